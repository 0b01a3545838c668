#pragma once
// The grid copy helper: a grid's cells as text for the clipboard, cells separated by tabs and
// rows by "\r" alone.

#include <QString>

class QTableView;

namespace korvadel {

// The selected rectangle; with `wholeGrid`, or when nothing is selected, every cell with the
// header row first.
[[nodiscard]] QString gridText(const QTableView* grid, bool wholeGrid);

} // namespace korvadel
