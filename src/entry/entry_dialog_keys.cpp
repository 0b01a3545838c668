/*
 * Moves the form's keyboard focus from field to field and checks each band field as it is left.
 * Enter, Tab and Shift+Tab follow entryOrder or tabOrder, skipping disabled controls, and Enter
 * confirms the entry on the last field that entry order 2 or the enabled fields make last.
 * eventFilter sees every control's events first: page switching and the undo keys, then the
 * information grid's keys, the band list's keys, the live filter of the size fields, and the focus
 * events that redraw the preview and check band fields left by the mouse. It also runs the drags
 * of band ids from the list or a band field onto a band field, and the drops of catalogue codes on
 * the list. justChecked_ and dragSource_ carry state from one event to the next.
 */
#include "entry/entry_dialog.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "entry/edge_band_picker.h"
#include "model/commands/band_list_commands.h"
#include "model/commands/element_entry.h"
#include "model/settings/settings_block.h"
#include "model/lists/side_lists.h"
#include "model/settings/user_interface_block.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "widgets/job_editor.h"
#include "widgets/job_window_host.h"
#include "widgets/undo_keys.h"

namespace korvadel {

// The field flow: focus order, Enter and Tab, band fields as they are left, the live filter,
// and the keys, drags and drops every control of the form hands to eventFilter.

namespace {

// The same text as EntryBandList::kBandIdMimeType; a drag started here carries a band id as UTF-8
// text.
constexpr auto kBandMime = "application/x-korvadel-band";

} // namespace

// Selecting the whole text lets the next key typed replace a line edit's value.
void EntryDialog::focusAndSelect(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

// A widget not in the chain starts the search at the last index, so the first widget tried is
// chain[0]: with five widgets, start is 4 and (4 + 1) % 5 = 0. `from` itself is tried last.
// Disabled widgets are skipped, and nothing moves when none is enabled.
void EntryDialog::moveFocusOn(QWidget* from)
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

bool EntryDialog::isBandField(const QObject* o) const
{
    return bandSide(o) >= 0;
}

// Sides are 0 top, 1 bottom, 2 left, 3 right; -1 for anything else.
int EntryDialog::bandSide(const QObject* o) const
{
    if (o == topBandField_)
        return 0;
    if (o == bottomBandField_)
        return 1;
    if (o == leftBandField_)
        return 2;
    if (o == rightBandField_)
        return 3;
    return -1;
}

// Enter in the information grid or its cell editors is left to them (false). With entry order 2
// the right band field confirms. Otherwise the label field confirms while enabled, the texture box
// when the label field is disabled, and the quantity field when both are disabled. Any other field
// is left as by Enter, so this returns true.
bool EntryDialog::handleEnter(QWidget* focus)
{
    if (focus == nullptr || focus == infoGrid_ || infoGrid_->isAncestorOf(focus))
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

// Unlike moveFocusOn, hidden widgets are skipped too. A widget not in the order starts at the last
// index going forwards and at 0 going backwards: with six widgets, going back from index 0 tries
// (0 + 6 - 1) % 6 = 5 first.
void EntryDialog::tabFrom(QWidget* from, bool backwards)
{
    const std::vector<QWidget*> order = tabOrder();
    const auto at = std::find(order.begin(), order.end(), from);
    const std::size_t count = order.size();
    std::size_t start = static_cast<std::size_t>(at - order.begin());
    if (at == order.end())
        start = backwards ? 0 : count - 1;
    for (std::size_t step = 1; step <= count; ++step) {
        QWidget* next = order[backwards ? (start + count - step) % count : (start + step) % count];
        if (next->isEnabled() && next->isVisibleTo(this)) {
            focusAndSelect(next);
            return;
        }
    }
}

// A refused band field keeps the focus. justChecked_ marks the field as already checked, so the
// FocusOut this move causes does not check it again.
void EntryDialog::leaveField(QWidget* focus, bool tab)
{
    if (auto* field = qobject_cast<QLineEdit*>(focus); field != nullptr && isBandField(field)) {
        bool refused = false;
        QWidget* target = leaveBandField(field, refused);
        if (refused)
            return;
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

// Returns the widget the focus should jump to, or null to follow the usual order. An empty field
// is never checked.
QWidget* EntryDialog::leaveBandField(QLineEdit* field, bool& refused)
{
    refused = false;
    const QString text = field->text();
    if (text.isEmpty())
        return nullptr;
    const bool order2 = entryOrder2Button_->isChecked();
    // The beep, the selection and the focus back on the field show the refusal; the null it
    // returns becomes leaveBandField's result.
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
    const bool twoDigits = text.size() == 2 && text.at(0).isDigit() && text.at(1).isDigit();
    // With four bands, typing "23" into the upper field gives top 2 and bottom 3, and the focus
    // goes to the width field (the left band field in entry order 2). With "27", 7 is no usable
    // band: the bottom field gets "7" and the focus, and is checked in its turn when it is left.
    if (typed && twoDigits && bands_.size() <= 9 && (field == topBandField_ || field == leftBandField_)) {
        QLineEdit* opposite = field == topBandField_ ? bottomBandField_ : rightBandField_;
        const int first = text.at(0).digitValue();
        const int second = text.at(1).digitValue();
        if (!isUsableBandNumber(first, bands_))
            return refuse();
        field->setText(QString::number(first));
        if (!isUsableBandNumber(second, bands_)) {
            opposite->setText(text.mid(1, 1));
            return opposite;
        }
        opposite->setText(QString::number(second));
        if (field == topBandField_)
            return order2 ? static_cast<QWidget*>(leftBandField_) : widthField_;
        return order2 ? static_cast<QWidget*>(rightBandField_) : quantityField_;
    }
    // Any other text must parse to a usable band number; the field then shows that number as
    // QString::number writes it.
    const std::int32_t number = ParseInteger(toStored(text));
    if (!isUsableBandNumber(number, bands_))
        return refuse();
    field->setText(QString::number(number));
    return nullptr;
}

// Runs after each key release in the length, width and quantity fields, so the text already holds
// the key just typed. A setting other than 0 turns it off.
void EntryDialog::liveFilter(QLineEdit* field)
{
    if (host_.settings().liveFilterOff() != 0)
        return;
    const int unit = host_.settings().lengthUnit();
    const std::string before = toStored(field->text());
    // Pieces are whole; a length keeps the decimals of its unit, and in millimetres one, which
    // rounds to the whole millimetre.
    const int decimals = field == quantityField_ ? 0 : std::max(1, decimalsForUnit(unit));
    const std::string cleaned = CleanNumericText(before, decimals, unit);
    // Cleaned text replaces the field's text, with a beep for the change. An unchanged text with a
    // selection is left as it is.
    if (cleaned != before) {
        field->setText(fromStored(cleaned));
        host_.ui().beep();
    } else if (field->hasSelectedText()) {
        return; // what the operator selected is replaced by what is typed next
    }
    // The cursor goes to the end, so typing goes on after the cleaned text.
    field->setCursorPosition(static_cast<int>(field->text().size()));
}

// --- events -------------------------------------------------------------------------------------

void EntryDialog::switchPage()
{
    // 1 - index toggles between the two pages, 0 and 1.
    pages_->setCurrentIndex(1 - pages_->currentIndex());
    // The keys go on in the page now shown: its grid, or the first field of the entry.
    if (pages_->currentIndex() == 1)
        infoGrid_->setFocus(Qt::ShortcutFocusReason);
    else
        focusAndSelect(entryOrder().front());
}

// The page and undo keys are handled before any control's own handling, so they work from the
// information grid and the band list too.
bool EntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab switch the two pages from every field (the main window's
    // Ctrl+Tab, the next job window, does not reach past the form).
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress ||
        event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            (key->modifiers() & Qt::ControlModifier) != 0) {
            // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress to the field
            // instead of firing another window's shortcut; the release is swallowed as well.
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            else if (event->type() == QEvent::KeyPress)
                switchPage();
            return true;
        }
    }
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z undo and redo in the attached job, from every field.
    if (const UndoKey undoKey = undoKeyOf(event); undoKey != UndoKey::None) {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyRelease)
            return true;
        // A correction follows its element through the change (jobRestored).
        if (JobEditor* window = attached()) {
            if (undoKey == UndoKey::Undo)
                window->undo();
            else
                window->redo();
        }
        return true;
    }
    // Null when the watched object is no widget; the branches below check for that where they need
    // a widget.
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the grid's command keys are taken here; every other key goes on to the grid and its
        // editors.
        if (watched == infoGrid_ || (widget != nullptr && infoGrid_->isAncestorOf(widget))) {
            if (!isInfoCommandKey(key))
                break;
            infoCommandKeyPress(key);
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
        const bool backtab =
            key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
        // Delete removes the highlighted band, Shift+Delete the whole list.
        if (watched == bandList_) {
            if (key->key() == Qt::Key_Delete) {
                if ((key->modifiers() & Qt::ShiftModifier) != 0)
                    deleteAllBands();
                else
                    deleteSelectedBand();
                return true;
            }
            // The popup menu from the keyboard: the menu key, or Shift+F10.
            if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
                showBandMenu();
                return true;
            }
            if (tab || backtab) {
                tabFrom(bandList_, backtab);
                return true;
            }
            break;
        }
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
            break;
        }
        if (enter)
            return handleEnter(widget);
        // Plain Tab checks a band field as it is left; Shift+Tab only moves back, and the FocusOut
        // that follows checks the field.
        if (tab) {
            leaveField(widget, true);
            return true;
        }
        if (backtab && widget != nullptr) {
            tabFrom(widget, true);
            return true;
        }
        if (watched == labelField_ && key->text() == QStringLiteral(","))
            return true;
        break;
    }
    // A release of the keys that move the focus runs no filter; the character just typed is in the
    // text on every other key.
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == infoGrid_ || (widget != nullptr && infoGrid_->isAncestorOf(widget))) {
            if (isInfoCommandKey(key))
                return true;
            infoKeyRelease(key);
            break;
        }
        const int k = key->key();
        if ((watched == lengthField_ || watched == widthField_ || watched == quantityField_) && k != Qt::Key_Tab &&
            k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Shift && k != Qt::Key_Backtab)
            liveFilter(static_cast<QLineEdit*>(watched));
        break;
    }
    // The band list's focus redraws nothing, since it changes no part of the preview.
    case QEvent::FocusIn:
        // Coming back to a field starts a new visit, whose leaving is checked again.
        if (watched == justChecked_)
            justChecked_ = nullptr;
        if (watched != bandList_ && watched != bandList_->viewport())
            redraw();
        break;
    // The redraw of a size field waits a turn of the event loop, until the focus has moved, so
    // that it marks the new field.
    case QEvent::FocusOut: {
        auto* focus = static_cast<QFocusEvent*>(event);
        if (watched == lengthField_ || watched == widthField_)
            QTimer::singleShot(0, this, [this] { redraw(); });
        if (!isBandField(watched))
            break;
        auto* field = static_cast<QLineEdit*>(watched);
        if (justChecked_ == field) {
            justChecked_ = nullptr;
            break;
        }
        // Switching windows or opening a popup leaves the field unchecked; it is checked when
        // really left.
        if (focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason)
            break;
        // Left by the mouse or a shortcut: checked once the focus has settled.
        QPointer<QLineEdit> guarded(field);
        // QPointer guards against the field being destroyed before the deferred check runs. A
        // refusal puts the focus back on the field.
        QTimer::singleShot(0, this, [this, guarded] {
            if (guarded.isNull())
                return;
            bool refused = false;
            if (QWidget* target = leaveBandField(guarded, refused); target != nullptr)
                focusAndSelect(target);
        });
        break;
    }
    // A drag can start only from the list's viewport or from a band field that holds text; any
    // other press forgets an earlier start.
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (watched == bandList_->viewport()) {
            dragSource_ = bandList_;
            dragStart_ = mouse->position().toPoint();
        } else if (isBandField(watched) && !static_cast<QLineEdit*>(watched)->text().isEmpty()) {
            dragSource_ = widget;
            dragStart_ = mouse->position().toPoint();
        } else {
            dragSource_ = nullptr;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool fromList = watched == bandList_->viewport() && dragSource_ == bandList_;
        const bool fromField = dragSource_ == widget && isBandField(watched);
        if (!(mouse->buttons() & Qt::LeftButton) || !(fromList || fromField))
            break;
        // A move of fewer than 5 pixels (Manhattan distance) from the press starts no drag.
        if ((mouse->position().toPoint() - dragStart_).manhattanLength() < 5)
            break;
        QString payload;
        if (fromList) {
            const int line = selectedBandLine();
            // The highlighted line counts from 0, so one is added; with no line highlighted (-1),
            // record 0 is asked for.
            const JobEdgeBand* band = nthRecord(bands_, line + 1);
            if (band == nullptr)
                break;
            payload = QString::number(band->id());
        } else {
            payload = static_cast<QLineEdit*>(watched)->text();
        }
        // Cleared before exec, which blocks until the drop, so that later moves start no second
        // drag.
        dragSource_ = nullptr;
        auto* drag = new QDrag(widget);
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(kBandMime), payload.toUtf8());
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
        // The field's move is consumed, keeping the line edit from starting its own text drag; the
        // list's goes on.
        return fromField;
    }
    // Drag events are always consumed here: the list accepts only catalogue band codes, and a band
    // field accepts band ids. The drag's source is the widget it started from, so a field refuses
    // its own id.
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        if (watched == bandList_->viewport()) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (EdgeBandPicker::bandCodeFromMime(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (!isBandField(watched))
            break;
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasFormat(QString::fromLatin1(kBandMime)) && drag->source() != watched) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        return true;
    }
    // A band field takes the dropped id as its text and gets the focus; the id is checked when the
    // field is left, like a typed one.
    case QEvent::Drop: {
        if (watched == bandList_->viewport()) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (const auto code = EdgeBandPicker::bandCodeFromMime(drop->mimeData())) {
                drop->acceptProposedAction();
                addBandByCode(*code);
            }
            return true;
        }
        if (!isBandField(watched))
            break;
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(QString::fromLatin1(kBandMime)))
            return true;
        auto* field = static_cast<QLineEdit*>(watched);
        field->setText(QString::fromUtf8(drop->mimeData()->data(QString::fromLatin1(kBandMime))));
        drop->acceptProposedAction();
        activateWindow();
        focusAndSelect(field);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace korvadel
