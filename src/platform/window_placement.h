#pragma once
// Restoring and saving a window's stored placement (size, position, state).

#include <QRect>
#include <QSize>

#include "model/settings/user_interface_block.h"

namespace korvadel {

struct PlacedGeometry {
    QRect geometry;
    bool maximised = false;
};

// An invalid record centres the default size in `container`. Otherwise the stored width and
// height apply when they lie between 2 and the screen's size minus 1, the stored left and top
// when they lie on the screen; the rest keeps the default. A stored minimised state comes back
// as normal.
[[nodiscard]] PlacedGeometry restoredGeometry(const WindowPlacement& placement, const QRect& defaultGeometry,
                                              const QSize& screen, const QSize& container);

// The primary screen's size; a program started without any screen gets a common desktop size
// instead, so that placing its windows never fails.
[[nodiscard]] QSize primaryScreenSize();

// Marks the record valid and saves the state; size and position only while not maximised
// (zero otherwise). The snap distance stays as it was.
void storeWindowPlacement(WindowPlacement& placement, const QRect& geometry, Qt::WindowStates states);

} // namespace korvadel
