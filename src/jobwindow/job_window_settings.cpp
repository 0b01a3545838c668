// A job window taking over changed settings while it is open.

#include <QSplitter>
#include <QTableView>

#include "jobwindow/job_window.h"
#include "jobwindow/job_window_host.h"
#include "jobwindow/unit_indicator.h"
#include "model/settings_block.h"
#include "platform/colours.h"

namespace korvadel {

void JobWindow::applySettings()
{
    colourControls();
    QPalette sp = customerSplitter_->palette();
    sp.setColor(QPalette::Window, colourFromSetting(host_.settings().selectedTextBackgroundColour(), palette()));
    sp.setColor(QPalette::Button, sp.color(QPalette::Window));
    customerSplitter_->handle(1)->setPalette(sp);
    refreshAll();
    paintBox1_->update();
    for (QTableView* grid : {sg1_, sg2_, sg3_, sg4_})
        grid->viewport()->update();
}

} // namespace korvadel
