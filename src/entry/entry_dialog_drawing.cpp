/*
 * Draws the element preview from what is typed in the length and width fields, the attached job's
 * usable board size (or the program's, with no job attached), the length unit and the texture
 * picture, and marks the size or band side whose field has the focus. The drawing goes into the
 * preview's surface, and the widget is then asked to repaint. Nothing is drawn while the drawing
 * toggle is absent or unticked, or while there is no preview.
 */
#include "entry/entry_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "entry/element_preview.h"
#include "model/commands/band_list_commands.h"
#include "model/lists/entry_rules.h"
#include "model/screens/job_settings.h"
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
    // An absent toggle counts as drawing off, so redraw can be called before the toggle exists.
    return drawingToggle_ != nullptr && drawingToggle_->isChecked();
}

void EntryDialog::redraw()
{
    if (!drawingOn() || preview_ == nullptr)
        return;
    PreviewInput input;
    input.lengthText = lengthField_->text();
    input.widthText = widthField_->text();
    input.lengthUnit = host_.settings().lengthUnit();
    // With no job window attached, the board sizes come from the program's settings with no
    // current material.
    const JobSettings settings = jobSettings();
    input.boardLength = settings.usableBoardLength();
    input.boardWidth = settings.usableBoardWidth();
    input.texture = texture_;
    // The focused field picks the highlighted part. The texture box counts only while it is
    // unticked; any other focus leaves input.focus as PreviewInput sets it.
    QWidget* focus = QApplication::focusWidget();
    if (focus == lengthField_)
        input.focus = PreviewFocus::Length;
    else if (focus == widthField_)
        input.focus = PreviewFocus::Width;
    else if (focus == topBandField_)
        input.focus = PreviewFocus::Top;
    else if (focus == bottomBandField_)
        input.focus = PreviewFocus::Bottom;
    else if (focus == leftBandField_)
        input.focus = PreviewFocus::Left;
    else if (focus == rightBandField_)
        input.focus = PreviewFocus::Right;
    else if (focus == textureBox_ && !textureBox_->isChecked())
        input.focus = PreviewFocus::TextureUnticked;
    // update() only schedules the repaint of the surface drawn just now; without it the new
    // picture would show at the next paint only.
    drawElementPreview(preview_->surface(), input);
    preview_->update();
}

} // namespace korvadel
