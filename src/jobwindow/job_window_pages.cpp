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
    elementsPage_ = new ElementListPage(*this, host_, keyPreview_);
    materialChoice_ = elementsPage_->materialChoice();
    pages_->addTab(elementsPage_, tr("Elementi"));
    pages_->addTab(buildMaterialsPage(), tr("Izbor materijala"));
    pages_->addTab(buildBillingPage(), tr("Dodatni Materijal"));
    customerPage_ = new CustomerDataPage(*this, host_);
    pages_->addTab(customerPage_, tr("Podaci o kupcu"));
    statisticsPage_ = new JobStatisticsPage(*this, host_);
    pages_->addTab(statisticsPage_, tr("Statistika baze"));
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
