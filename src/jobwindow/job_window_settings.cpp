// A job window taking over changed settings while it is open.

#include <QSignalBlocker>
#include <QTableView>

#include "jobwindow/customer_data_page.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "jobwindow/unit_indicator.h"
#include "model/screens/job_materials.h"
#include "model/settings/settings_block.h"
#include "model/settings/settings_fields.h"
#include "platform/colours.h"
#include "platform/stored_text.h"
#include "widgets/job_window_host.h"

namespace korvadel {

void JobWindow::applySettings()
{
    colourControls();
    customerPage_->setSplitterColour(colourFromSetting(host_.settings().selectedTextBackgroundColour(), palette()));

    // Printouts read the settings as this window last applied its material: they take the new
    // settings with that material.
    if (printSettings_) {
        SettingsBlock snapshot = host_.settings();
        takeCurrentMaterial(*printSettings_, snapshot);
        *printSettings_ = snapshot;
    }

    // The choice lists follow the board sort order. The material choice is rebuilt here rather
    // than through fillMaterialChoice, which would write this window's current material into the
    // settings every window shares; the statistics, which do that too, are left to the active
    // window (the others refresh theirs when activated).
    fillCatalogueChoice();
    QVector<MaterialChoiceBox::Line> lines;
    for (const JobMaterial& m : job_.materials)
        lines.push_back({fromStored(materialChoiceLine(m, host_.settings().boardSortOrder())), {}, {}});
    const int current = materialChoice_->currentIndex();
    materialChoice_->setLines(lines);
    {
        const QSignalBlocker block(materialChoice_);
        materialChoice_->setCurrentIndex(current);
    }
    refreshElementGrid();
    refreshMaterialGrid();
    refreshBillingGrid();
    unitIndicator()->update();
    for (QTableView* grid : {elementGrid(), statisticsGrid(), billingGrid_, materialGrid_})
        grid->viewport()->update();
}

} // namespace korvadel
