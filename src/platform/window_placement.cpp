/*
 * Maps a stored WindowPlacement record to a window geometry and back: restoredGeometry takes each
 * stored value only when it fits the given screen size, and storeWindowPlacement writes size and
 * position only for a window that is not maximised.
 */
#include "platform/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvadel {

PlacedGeometry restoredGeometry(const WindowPlacement& placement, const QRect& defaultGeometry, const QSize& screen,
                                const QSize& container)
{
    PlacedGeometry placed{defaultGeometry, false};
    // An unused record gives the default size centred in the container, its top-left pushed back
    // to 0; for example, 800 by 600 in a 600 by 400 container centres at left -100, which becomes
    // (0, 0).
    if (placement.valid() == 0) {
        QRect r(QPoint(0, 0), defaultGeometry.size());
        r.moveCenter(QRect(QPoint(0, 0), container).center());
        r.moveTopLeft(QPoint(std::max(0, r.left()), std::max(0, r.top())));
        placed.geometry = r;
        return placed;
    }
    QRect r = defaultGeometry;
    // Each value is checked on its own: a stored width too large keeps the default width while a
    // stored left on the screen still applies.
    if (placement.width() >= 2 && placement.width() < screen.width())
        r.setWidth(placement.width());
    if (placement.height() >= 2 && placement.height() < screen.height())
        r.setHeight(placement.height());
    if (placement.left() >= 0 && placement.left() < screen.width())
        r.moveLeft(placement.left());
    if (placement.top() >= 0 && placement.top() < screen.height())
        r.moveTop(placement.top());
    placed.geometry = r;
    placed.maximised = placement.state() == WindowPlacement::Maximised;
    return placed;
}

void storeWindowPlacement(WindowPlacement& placement, const QRect& geometry, Qt::WindowStates states)
{
    placement.setValid(1);
    const bool maximised = (states & Qt::WindowMaximized) != 0;
    placement.setWidth(maximised ? 0 : geometry.width());
    placement.setHeight(maximised ? 0 : geometry.height());
    placement.setLeft(maximised ? 0 : geometry.left());
    placement.setTop(maximised ? 0 : geometry.top());
    placement.setState(maximised                             ? WindowPlacement::Maximised
                       : (states & Qt::WindowMinimized) != 0 ? WindowPlacement::Minimised
                                                             : WindowPlacement::Normal);
}

QSize primaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize(1024, 768);
}

} // namespace korvadel
