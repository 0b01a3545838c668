/*
 * Splits the program's hint strings into tooltip and status-bar text, puts them on widgets and
 * actions, and installs a proxy around the application's style to shorten the wait before a
 * tooltip shows.
 */
#include "platform/hints.h"

#include <QAction>
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace korvadel {

HintParts splitHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {hint, hint};
    // Only the first bar splits: "Save|Saves the job" gives "Save" and "Saves the job", and
    // "a|b|c" gives "a" and "b|c".
    return {hint.left(bar), hint.mid(bar + 1)};
}

namespace {

// Widgets and actions carry a hint the same way.
template <typename Target> void applyHint(Target* target, const QString& hint)
{
    const HintParts parts = splitHint(hint);
    target->setToolTip(parts.tooltip);
    target->setStatusTip(parts.statusText);
}

// The application's own style with a shorter wait before a hint appears.
class HintTimingStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Only the wake-up delay is changed; every other hint comes from the wrapped style.
        if (hint == SH_ToolTip_WakeUpDelay)
            return kHintShowDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void applyHintShowDelay()
{
    // A style that is already the proxy is left alone, so repeated calls do not stack proxies.
    if (dynamic_cast<HintTimingStyle*>(QApplication::style()) != nullptr)
        return;
    // A fresh instance of the current style, created by its name, is wrapped; QApplication takes
    // ownership of the proxy.
    QApplication::setStyle(new HintTimingStyle(QStyleFactory::create(QApplication::style()->name())));
}

void setHint(QWidget* widget, const QString& hint)
{
    applyHint(widget, hint);
}

void setHint(QAction* action, const QString& hint)
{
    applyHint(action, hint);
}

} // namespace korvadel
