/*
 * Sorts key presses, releases and shortcut overrides into undo, redo or neither, by key and by
 * exact modifier set.
 */
#include "widgets/undo_keys.h"

#include <QKeyEvent>

namespace korvadel {

UndoKey undoKeyOf(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
        event->type() != QEvent::ShortcutOverride)
        return UndoKey::None;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Only these four modifiers are compared, so keypad or other bits do not spoil a match. Any
    // extra one of the four does: Ctrl+Alt+Z gives None.
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key->key() == Qt::Key_Z && mods == Qt::ControlModifier)
        return UndoKey::Undo;
    if ((key->key() == Qt::Key_Y && mods == Qt::ControlModifier) ||
        (key->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)))
        return UndoKey::Redo;
    return UndoKey::None;
}

} // namespace korvadel
