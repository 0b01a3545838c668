#pragma once
// The undo and redo keys, claimed by every key filter of a job window and of the entry form
// before a control's own text undo sees them.

class QEvent;

namespace korvadel {

enum class UndoKey { None, Undo, Redo };

// Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo. Key presses, releases and shortcut overrides
// count: the release must not reach a control either (the grid acts on released keys).
[[nodiscard]] UndoKey undoKeyOf(const QEvent* event);

} // namespace korvadel
