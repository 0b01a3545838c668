// The controls of the job window's five pages, named and captioned as the rest of the program
// (and its tests) refer to them.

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
#include "jobwindow/materials_page.h"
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
    pages_->addTab(buildElementsPage(), QStringLiteral("Elementi"));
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

QWidget* JobWindow::buildElementsPage()
{
    auto* page = named(new QWidget, "TabSheet1");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* topBar = named(new QWidget(page), "Panel1");
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(0, 0, 0, 0);
    materialChoice_ = named(new MaterialChoiceBox(host_.gridColours(), topBar), "ComboBox2");
    materialChoice_->setMaxVisibleItems(15);
    materialChoice_->setMinimumContentsLength(40);
    materialChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setHint(materialChoice_, QStringLiteral("Izbor materijala sa spiska selektovanih materijala (Selekcija se vrsi na "
                                            "stranici \"izbor materijala\")"));
    editModeBox_ = named(new QCheckBox(QStringLiteral("EDIT"), topBar), "CheckBox3");
    setHint(editModeBox_, QStringLiteral("Ukljuci/iskljuci mod za direktnu izmenu podataka u tabeli"));
    top->addWidget(materialChoice_, 1);
    top->addWidget(editModeBox_);
    layout->addWidget(topBar);

    elementGridModel_ = new ElementGridModel(job_, [this] { return host_.settings().lengthUnit(); });
    elementGrid_ = createGrid(
        {QStringLiteral("SG1"),
         QVector<int>(kElementGridInitialWidths.begin(), kElementGridInitialWidths.end()),
         {QStringLiteral("65535"), QStringLiteral("2800.0"), QStringLiteral("255, 255"), QStringLiteral("2070.0"),
          QStringLiteral("255, 255"), QStringLiteral("Polica gornja"), QStringLiteral("5.80 m²"), QString(), QString(),
          QString(), QString(), QStringLiteral("INDEX - 10")},
         {ElementGridModel::Label}},
        elementGridModel_, host_.gridColours(), page);
    // Until the control background setting is applied.
    QPalette p = elementGrid_->palette();
    p.setColor(QPalette::Base, QColor(254, 239, 237));
    elementGrid_->setPalette(p);
    layout->addWidget(elementGrid_, 1);

    elementsBottomBar_ = named(new QWidget(page), "Panel2");
    elementsBottomBar_->setAutoFillBackground(true);
    auto* bottom = new QHBoxLayout(elementsBottomBar_);
    bottom->setContentsMargins(2, 2, 2, 2);
    lengthField_ = named(new QLineEdit(elementsBottomBar_), "Edit1");
    widthField_ = named(new QLineEdit(elementsBottomBar_), "Edit5");
    quantityField_ = named(new QLineEdit(elementsBottomBar_), "Edit6");
    quantityField_->setMaxLength(4);
    for (QLineEdit* e : {lengthField_, widthField_})
        e->setFixedWidth(70);
    quantityField_->setFixedWidth(44);
    followGrainBox_ = named(new QCheckBox(QStringLiteral("Prati teksturu"), elementsBottomBar_), "CheckBox1");
    unitIndicator_ = new UnitIndicator(
        [this] { return host_.settings().lengthUnit(); },
        [this] { return colourFromSetting(host_.settings().selectedTextBackgroundColour(), palette()); },
        elementsBottomBar_);
    unitIndicator_->setFixedSize(56, 26);
    bottom->addWidget(lengthField_);
    bottom->addWidget(named(new QLabel(QStringLiteral("x"), elementsBottomBar_), "Label1"));
    bottom->addWidget(widthField_);
    bottom->addSpacing(8);
    bottom->addWidget(quantityField_);
    bottom->addWidget(named(new QLabel(QStringLiteral("kom"), elementsBottomBar_), "Label2"));
    bottom->addSpacing(8);
    bottom->addWidget(followGrainBox_);
    bottom->addStretch(1);
    bottom->addWidget(unitIndicator_);
    layout->addWidget(elementsBottomBar_);
    return page;
}

QWidget* JobWindow::buildMaterialsPage()
{
    auto* page = named(new QWidget, "TabSheet2");
    materialsPage_ = new korvadel::MaterialsPage(*this, host_, page);
    catalogueChoice_ = materialsPage_->catalogueChoice();
    materialGrid_ = materialsPage_->grid();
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
