#include "entry/entry_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "entry/element_preview.h"
#include "model/commands/band_list_commands.h"
#include "model/lists/entry_rules.h"
#include "model/settings/settings_block.h"
#include "model/lists/side_lists.h"
#include "model/settings/user_interface_block.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "widgets/job_window_host.h"

namespace korvadel {

// Drawing: the element preview follows the typed sizes and the field that has the focus.

bool EntryDialog::drawingOn() const
{
    return speedButton4_ != nullptr && speedButton4_->isChecked();
}

void EntryDialog::redraw()
{
    if (!drawingOn() || paintBox1_ == nullptr)
        return;
    PreviewInput input;
    input.lengthText = edit1_->text();
    input.widthText = edit5_->text();
    input.lengthUnit = host_.settings().lengthUnit();
    input.boardLength = host_.settings().usableBoardLength();
    input.boardWidth = host_.settings().usableBoardWidth();
    input.texture = texture_;
    QWidget* focus = QApplication::focusWidget();
    if (focus == edit1_)
        input.focus = PreviewFocus::Length;
    else if (focus == edit5_)
        input.focus = PreviewFocus::Width;
    else if (focus == edit2_)
        input.focus = PreviewFocus::Top;
    else if (focus == edit3_)
        input.focus = PreviewFocus::Bottom;
    else if (focus == edit4_)
        input.focus = PreviewFocus::Left;
    else if (focus == edit6_)
        input.focus = PreviewFocus::Right;
    else if (focus == checkBox1_ && !checkBox1_->isChecked())
        input.focus = PreviewFocus::TextureUnticked;
    drawElementPreview(paintBox1_->surface(), input);
    paintBox1_->update();
}

} // namespace korvadel
