#pragma once
// The program's icon, drawn in code so that no image plugin is needed: a board with its
// cutting plan (the same figure as the installed SVG).

#include <QIcon>
#include <QPixmap>

namespace korvadel {

[[nodiscard]] QPixmap programPixmap(int size);
[[nodiscard]] QIcon programIcon();

} // namespace korvadel
