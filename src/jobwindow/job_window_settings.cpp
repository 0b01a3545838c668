// A job window's settings: the job's own (the program's with its current material), and changed
// program settings taken over while it is open.

#include <QTableView>

#include "jobwindow/customer_data_page.h"
#include "jobwindow/cutting_layout.h"
#include "jobwindow/job_window.h"
#include "jobwindow/materials_page.h"
#include "jobwindow/unit_indicator.h"
#include "model/screens/job_settings.h"
#include "model/settings/settings_block.h"
#include "platform/colours.h"
#include "widgets/job_window_host.h"

namespace korvadel {

JobSettings JobWindow::jobSettings() const
{
    return JobSettings(host_.settings(), job_, host_.boardCatalogue());
}

void JobWindow::refreshMaterialGrid()
{
    materialsPage_->refreshGrid();
}

void JobWindow::fillMaterialChoice()
{
    materialsPage_->fillMaterialChoice();
}

void JobWindow::applyChosenMaterial()
{
    materialsPage_->applyChosenMaterial();
}

QMenu* JobWindow::materialMenu() const
{
    return materialsPage_->popupMenu();
}

void JobWindow::applySettings()
{
    colourControls();
    customerPage_->setSplitterColour(colourFromSetting(host_.settings().selectedTextBackgroundColour(), palette()));

    materialsPage_->applySettings();
    refreshElementGrid();
    refreshBillingGrid();
    // Rounding, trims and allowance may have changed; each window computes its own figures.
    refreshStatistics();
    // The kerf, trims or stages may have changed: an open "Krojna lista" follows them.
    if (auto* layout = findChild<CuttingLayout*>(QString(), Qt::FindDirectChildrenOnly))
        layout->settingsChanged();
    unitIndicator()->update();
    for (QTableView* grid : {elementGrid(), statisticsGrid(), billingGrid_, materialGrid_})
        grid->viewport()->update();
}

} // namespace korvadel
