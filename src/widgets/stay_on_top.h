#pragma once
// A window that stays on top (the entry form, the band picker) would cover a modal dialog that
// another window opens (a picker, the save dialog, the settings): while such a dialog is up the
// window stops staying on top, and it takes that back when the dialog closes. A box the window
// opens itself, or a window it owns, comes up over it anyway and changes nothing.

class QEvent;
class QWidget;

namespace korvadel {

class StayOnTopYield {
  public:
    // Call from the window's event(): acts on WindowBlocked and WindowUnblocked.
    void handle(QWidget* window, const QEvent* event);
    [[nodiscard]] bool yielded() const { return yielded_; }

  private:
    bool yielded_ = false;
};

} // namespace korvadel
