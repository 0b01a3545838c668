#pragma once
// Hints as the program writes them: the text before "|" is the tooltip, the text after it is
// shown in the status bar; a hint without "|" serves as both.

#include <QString>

class QAction;
class QWidget;

namespace korvadel {

struct HintParts {
    QString tooltip;
    QString statusText;
};

[[nodiscard]] HintParts splitHint(const QString& hint);
void setHint(QWidget* widget, const QString& hint);
void setHint(QAction* action, const QString& hint);

// Hints appear soon after the pointer stops and go away soon, so that they do not hide the grids.
inline constexpr int kHintShowDelayMs = 50;
inline constexpr int kHintHideDelayMs = 600;
// Makes the application's hints appear after kHintShowDelayMs; safe to call again.
void applyHintShowDelay();

} // namespace korvadel
