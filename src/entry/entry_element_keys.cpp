/*
 * Moves the focus through the entry fields, decides when Enter confirms, checks band fields as
 * they are left, cleans size and quantity text as it is typed, and handles the keys, focus
 * changes, drags and drops that the dialog forwards to controlEvent. Band fields are checked by
 * leaveBandField: directly through leaveField on Enter or Tab, or on a zero-delay timer after
 * FocusOut when the focus left by mouse or shortcut. justChecked_ marks a field that leaveField
 * has just checked, so the FocusOut that follows does not check it a second time. dragSource_ and
 * dragStart_ carry a left press in a band field over to the MouseMove that may start a drag.
 */
#include "entry/entry_element_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <limits>

#include "entry/entry_band_list.h"
#include "entry/entry_dialog.h"
#include "entry/entry_info_page.h"
#include "model/commands/band_list_commands.h"
#include "model/lists/entry_rules.h"
#include "model/lists/side_lists.h"
#include "model/settings/settings_block.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/numeric.h"
#include "widgets/job_window_host.h"

namespace korvadel {

// The field flow: focus order, Enter and Tab, band fields as they are left, the live filter,
// and the keys, drags and drops of the page's controls, which the dialog's eventFilter hands on.

void EntryElementPage::focusAndSelect(QWidget* w)
{
    // Selecting all the text means the next keystroke replaces the field's contents.
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

// A widget that is not in the chain starts from the last position, so the first step wraps to the
// first field. Disabled fields are skipped; for example, in order 1 with grain off, leaving the
// quantity goes to the label. If nothing is enabled, the focus stays where it is.
void EntryElementPage::moveFocusOn(QWidget* from)
{
    const std::vector<QWidget*> chain = entryOrder();
    const auto at = std::find(chain.begin(), chain.end(), from);
    const std::size_t start = at == chain.end() ? chain.size() - 1 : static_cast<std::size_t>(at - chain.begin());
    for (std::size_t step = 1; step <= chain.size(); ++step) {
        QWidget* next = chain[(start + step) % chain.size()];
        if (next->isEnabled()) {
            focusAndSelect(next);
            return;
        }
    }
}

bool EntryElementPage::isBandField(const QObject* o) const
{
    return o == topBandField_ || o == bottomBandField_ || o == leftBandField_ || o == rightBandField_;
}

// Returns false for the info page's controls, so they handle Enter themselves; in every other case
// the key is taken. In order 2 only the right band field confirms. In order 1 the last enabled
// field among label, grain box and quantity confirms: with labels off and grain on, Enter in the
// grain box confirms, while in the quantity field it moves on.
bool EntryElementPage::handleEnter(QWidget* focus)
{
    if (focus == nullptr || dialog_.infoPage()->ownsControl(focus))
        return false;
    const bool labelOn = labelField_->isEnabled();
    const bool textureOn = textureBox_->isEnabled();
    bool confirms = false;
    if (entryOrder2Button_->isChecked())
        confirms = focus == rightBandField_;
    else
        confirms = (focus == labelField_ && labelOn) || (focus == textureBox_ && !labelOn) ||
                   (focus == quantityField_ && !labelOn && !textureOn);
    if (confirms) {
        confirmEntry();
        return true;
    }
    leaveField(focus);
    return true;
}

void EntryElementPage::tabFrom(QWidget* from, bool backwards)
{
    const std::vector<QWidget*> order = tabOrder();
    const auto at = std::find(order.begin(), order.end(), from);
    const std::size_t count = order.size();
    // When from is not in the list, going forward starts at the last position so the focus wraps
    // to the first widget, and going backward starts at 0 so it wraps to the last.
    std::size_t start = static_cast<std::size_t>(at - order.begin());
    if (at == order.end())
        start = backwards ? 0 : count - 1;
    for (std::size_t step = 1; step <= count; ++step) {
        QWidget* next = order[backwards ? (start + count - step) % count : (start + step) % count];
        // Unlike moveFocusOn, a target must also be visible within the dialog, since the Tab list
        // includes widgets beyond the entry fields.
        if (next->isEnabled() && next->isVisibleTo(&dialog_)) {
            focusAndSelect(next);
            return;
        }
    }
}

// A refused band value keeps the focus in its field. A target from splitting a two-digit value
// overrides the usual move.
void EntryElementPage::leaveField(QWidget* focus, bool tab)
{
    if (auto* field = qobject_cast<QLineEdit*>(focus); field != nullptr && isBandField(field)) {
        bool refused = false;
        QWidget* target = leaveBandField(field, refused);
        if (refused)
            return;
        // Marks the field as checked, so the FocusOut caused by moving on does not check it again.
        justChecked_ = field;
        if (target != nullptr) {
            focusAndSelect(target);
            return;
        }
    }
    if (tab)
        tabFrom(focus, false);
    else
        moveFocusOn(focus);
}

// Returns the widget to focus next, or nullptr for the usual move. refused is set when the band
// number is not usable. An empty field is accepted as no band.
QWidget* EntryElementPage::leaveBandField(QLineEdit* field, bool& refused)
{
    refused = false;
    const QString text = field->text();
    if (text.isEmpty())
        return nullptr;
    const bool order2 = entryOrder2Button_->isChecked();
    const auto refuse = [&] {
        host_.ui().beep();
        field->selectAll();
        field->setFocus(Qt::OtherFocusReason);
        refused = true;
        return nullptr;
    };
    // Two digits typed into the upper or left field are the bands of both sides, while the job
    // has no band above 9 to mean; what a correction filled in and the operator left alone is
    // one band, whatever it reads like.
    const bool typed = !correctionIndex_ || touched(field);
    // Example: "23" typed into the top field of a job with at most 9 bands sets top 2 and bottom
    // 3, then moves to width in order 1 or to the left band in order 2.
    const bool twoDigits = text.size() == 2 && text.at(0).isDigit() && text.at(1).isDigit();
    if (typed && twoDigits && bandList_->bands().size() <= 9 && (field == topBandField_ || field == leftBandField_)) {
        QLineEdit* opposite = field == topBandField_ ? bottomBandField_ : rightBandField_;
        const int first = text.at(0).digitValue();
        const int second = text.at(1).digitValue();
        if (!isUsableBandNumber(first, bandList_->bands()))
            return refuse();
        field->setText(QString::number(first));
        // A second digit that is not a usable band is still placed in the opposite field, which
        // takes the focus; it is checked when that field is left.
        if (!isUsableBandNumber(second, bandList_->bands())) {
            opposite->setText(text.mid(1, 1));
            return opposite;
        }
        opposite->setText(QString::number(second));
        if (field == topBandField_)
            return order2 ? static_cast<QWidget*>(leftBandField_) : widthField_;
        return order2 ? static_cast<QWidget*>(rightBandField_) : quantityField_;
    }
    // Any other text is parsed as one number and written back in its parsed form.
    const std::int32_t number = ParseInteger(toStored(text));
    if (!isUsableBandNumber(number, bandList_->bands()))
        return refuse();
    field->setText(QString::number(number));
    return nullptr;
}

// Does nothing while the live filter is switched off in settings.
void EntryElementPage::liveFilter(QLineEdit* field)
{
    if (host_.settings().liveFilterOff() != 0)
        return;
    const int unit = host_.settings().lengthUnit();
    const std::string before = toStored(field->text());
    // Pieces are whole; a length keeps every decimal typed, since reading it rounds them all to
    // the millimetre as the quick entry line does (typedElementSize): a cut here would truncate.
    const int decimals = field == quantityField_ ? 0 : std::numeric_limits<int>::max();
    const std::string cleaned = CleanNumericText(before, decimals, unit);
    // A change is always signalled with a beep, and the cursor goes to the end of the cleaned
    // text.
    if (cleaned != before) {
        field->setText(fromStored(cleaned));
        host_.ui().beep();
    } else if (field->hasSelectedText()) {
        return; // what the operator selected is replaced by what is typed next
    }
    field->setCursorPosition(static_cast<int>(field->text().size()));
}

// --- events -------------------------------------------------------------------------------------

bool EntryElementPage::controlEvent(QObject* watched, QEvent* event)
{
    // Returns true when the event has been handled here and must not reach the control.
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
        const bool backtab =
            key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
        // The toggles and buttons: Enter presses them as Space does; Tab goes on.
        if (auto* button = qobject_cast<QAbstractButton*>(watched); button != nullptr && watched != textureBox_) {
            if (enter) {
                button->click();
                return true;
            }
            if (tab || backtab) {
                tabFrom(button, backtab);
                return true;
            }
            return false;
        }
        // handleEnter returns false for info page controls, which lets their Enter through.
        if (enter)
            return handleEnter(widget);
        if (tab) {
            leaveField(widget, true);
            return true;
        }
        if (backtab && widget != nullptr) {
            tabFrom(widget, true);
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Only sizes and quantity are filtered, and release of navigation keys is ignored, so
        // moving through the fields does not run the filter.
        if ((watched == lengthField_ || watched == widthField_ || watched == quantityField_) && k != Qt::Key_Tab &&
            k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Shift && k != Qt::Key_Backtab)
            liveFilter(static_cast<QLineEdit*>(watched));
        return false;
    }
    case QEvent::FocusIn:
        // Coming back to a field starts a new visit, whose leaving is checked again.
        if (watched == justChecked_)
            justChecked_ = nullptr;
        redraw();
        return false;
    case QEvent::FocusOut: {
        auto* focus = static_cast<QFocusEvent*>(event);
        // Deferred to the event loop, so redraw, which reads QApplication::focusWidget, runs after
        // the focus has moved to its new widget.
        if (watched == lengthField_ || watched == widthField_)
            QTimer::singleShot(0, this, [this] { redraw(); });
        if (!isBandField(watched))
            return false;
        auto* field = static_cast<QLineEdit*>(watched);
        if (justChecked_ == field) {
            justChecked_ = nullptr;
            return false;
        }
        // Focus lost to another window or to a popup returns to the same field, so no check is
        // made.
        if (focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason)
            return false;
        // Left by the mouse or a shortcut: checked once the focus has settled.
        QPointer<QLineEdit> guarded(field);
        QTimer::singleShot(0, this, [this, guarded] {
            if (guarded.isNull())
                return;
            bool refused = false;
            if (QWidget* target = leaveBandField(guarded, refused); target != nullptr)
                focusAndSelect(target);
        });
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A drag can start only from a band field that holds an id.
        if (isBandField(watched) && !static_cast<QLineEdit*>(watched)->text().isEmpty()) {
            dragSource_ = widget;
            dragStart_ = mouse->position().toPoint();
        } else {
            dragSource_ = nullptr;
        }
        return false;
    }
    case QEvent::MouseMove: {
        // A band field's id dragged onto another band field.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton) || dragSource_ != widget || !isBandField(watched))
            return false;
        // The pointer must move at least 5 pixels (Manhattan length) from the press before a drag
        // starts, so a plain click in the field stays a click.
        if ((mouse->position().toPoint() - dragStart_).manhattanLength() < 5)
            return false;
        // Cleared before exec, so one press starts at most one drag.
        dragSource_ = nullptr;
        auto* drag = new QDrag(widget);
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(EntryBandList::kBandIdMimeType),
                      static_cast<QLineEdit*>(watched)->text().toUtf8());
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        if (!isBandField(watched))
            return false;
        auto* drag = static_cast<QDropEvent*>(event);
        // Only band-id data is accepted, and never from the field being dropped on. The event is
        // taken either way, so a band field's own drop handling never sees it.
        if (drag->mimeData()->hasFormat(QString::fromLatin1(EntryBandList::kBandIdMimeType)) &&
            drag->source() != watched) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        if (!isBandField(watched))
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        const QString format = QString::fromLatin1(EntryBandList::kBandIdMimeType);
        // A drop in any other format is swallowed without changing the field.
        if (!drop->mimeData()->hasFormat(format))
            return true;
        auto* field = static_cast<QLineEdit*>(watched);
        field->setText(QString::fromUtf8(drop->mimeData()->data(format)));
        drop->acceptProposedAction();
        // The dialog is activated and the field focused, so typing continues in the field that
        // received the id.
        dialog_.activateWindow();
        focusAndSelect(field);
        return true;
    }
    default:
        return false;
    }
}

} // namespace korvadel
