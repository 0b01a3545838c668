#pragma once
// Copies a grid to the clipboard as tab-separated text: the selected rectangle when the grid
// takes range selections and `wholeGrid` is off, otherwise every cell, the header row included.

class QTableView;

namespace korvadel {

class UiServices;

void copyGridToClipboard(const QTableView* grid, UiServices& ui, bool wholeGrid);

} // namespace korvadel
