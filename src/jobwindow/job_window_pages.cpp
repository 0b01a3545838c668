// The job window's pages: the tabs with their keys F2 to F6, the page classes, and the controls
// of the material choice and billing pages, named and captioned as the rest of the program (and
// its tests) refer to them.

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "jobwindow/billing_items_page.h"
#include "jobwindow/customer_data_page.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_statistics_page.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "jobwindow/unit_indicator.h"
#include "model/settings/settings_block.h"
#include "platform/colours.h"
#include "platform/hints.h"
#include "widgets/grid_view.h"
#include "widgets/job_window_host.h"
#include "widgets/string_grid_model.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

void JobWindow::buildPages()
{
    body_ = new QWidget(this);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = named(new QTabWidget(body_), "Pages1");
    pages_->setDocumentMode(false);
    pages_->tabBar()->setExpanding(false);
    layout->addWidget(pages_);
    elementsPage_ = new ElementListPage(*this, host_, keyPreview_);
    materialChoice_ = elementsPage_->materialChoice();
    pages_->addTab(elementsPage_, QStringLiteral("Elementi"));
    pages_->addTab(buildMaterialsPage(), QStringLiteral("Izbor materijala"));
    pages_->addTab(buildBillingPage(), QStringLiteral("Dodatni Materijal"));
    customerPage_ = new CustomerDataPage(*this, host_);
    pages_->addTab(customerPage_, QStringLiteral("Podaci o kupcu"));
    statisticsPage_ = new JobStatisticsPage(*this, host_);
    pages_->addTab(statisticsPage_, QStringLiteral("Statistika baze"));
    // F2 to F6 show the five pages, so that every page is reached without the mouse.
    for (int page = 0; page < pages_->count(); ++page) {
        const QKeySequence key(Qt::Key_F2 + page);
        pages_->setTabToolTip(page, key.toString(QKeySequence::NativeText));
        auto* shortcut = new QShortcut(key, body_);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // On the page shown already the key still goes to the page's first field (the name on
        // the customer page), as showing the page does.
        connect(shortcut, &QShortcut::activated, this, [this, page] {
            if (pages_->currentIndex() == page)
                pageShown();
            else
                pages_->setCurrentIndex(page);
        });
    }
    setWidget(body_);
}

QWidget* JobWindow::buildMaterialsPage()
{
    auto* page = named(new QWidget, "TabSheet2");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* titleBar = new QHBoxLayout;
    catalogueChoice_ = named(new MaterialChoiceBox(host_.gridColours(), page), "ComboBox1");
    catalogueChoice_->setMinimumContentsLength(50);
    catalogueChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setHint(catalogueChoice_, QStringLiteral("Selekcija materijala iz baze materijala (enter za selekciju)"));
    addMaterialButton_ = named(new QPushButton(QStringLiteral("DODAJ MATERIJAL"), page), "Button1");
    setHint(addMaterialButton_, QStringLiteral("Dodavanje materijala na spisak izabranih materijala"));
    titleBar->addWidget(catalogueChoice_, 1);
    titleBar->addWidget(addMaterialButton_);
    layout->addLayout(titleBar);

    auto* search = new QHBoxLayout;
    auto* searchLabel = named(new QLabel(QStringLiteral("PRETRAGA:"), page), "Label5");
    search->addWidget(searchLabel);
    codeSearchField_ = named(new QLineEdit(page), "Edit9");
    setHint(codeSearchField_,
            QStringLiteral("Pretraga po sifri materijala (odnosi se samo na selekciju, ukoliko su zadati "
                           "filteri)"));
    labelSearchField_ = named(new QLineEdit(page), "Edit10");
    setHint(labelSearchField_,
            QStringLiteral("Pretraga po oznaci materijala (odnosi se samo na selekciju, ukoliko su zadati "
                           "filteri)"));
    search->addWidget(codeSearchField_, 1);
    search->addWidget(labelSearchField_, 3);
    layout->addLayout(search);

    auto* filter = new QHBoxLayout;
    filterLabel_ = named(new QLabel(QStringLiteral("FILTER:"), page), "Label6");
    filter->addWidget(filterLabel_);
    codeFilterField_ = named(new QLineEdit(page), "Edit11");
    setHint(codeFilterField_,
            QStringLiteral("Filter za pretragu po sifri materijala (ukucajte pojam pa pritisnite enter)"));
    labelFilterField_ = named(new QLineEdit(page), "Edit12");
    setHint(labelFilterField_,
            QStringLiteral("Filter za pretragu po oznaci materijala (ukucajte pojam pa pritisnite enter)"));
    filter->addWidget(codeFilterField_, 1);
    filter->addWidget(labelFilterField_, 3);
    layout->addLayout(filter);
    // The two caption labels share one width so that the fields line up.
    const int captionWidth = std::max(filterLabel_->sizeHint().width(), searchLabel->sizeHint().width());
    filterLabel_->setFixedWidth(captionWidth);
    searchLabel->setFixedWidth(captionWidth);

    auto* title = named(boldLabel(QStringLiteral("SPISAK IZABRANIH MATERIJALA"), page), "Label7");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    materialGridModel_ = new StringGridModel({QStringLiteral("RB"), QStringLiteral("SIFRA"), QStringLiteral("OZNAKA"),
                                              QStringLiteral("ELEMENTI"), QStringLiteral("POVRSINA")});
    materialGrid_ = createGrid({QStringLiteral("SG4"), {30, 90, 260, 110, 100}, {}, {1, 2}}, materialGridModel_,
                               host_.gridColours(), page);
    setHint(materialGrid_, QStringLiteral("Spisak izabranih materijala za ovaj posao"));
    layout->addWidget(materialGrid_, 1);
    return page;
}

QWidget* JobWindow::buildBillingPage()
{
    auto* page = named(new QWidget, "TabSheet3");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    billingPage_ = new BillingItemsPage(*this, host_, page);
    billingGrid_ = billingPage_->grid();
    layout->addWidget(billingGrid_, 1);
    return page;
}

} // namespace korvadel
