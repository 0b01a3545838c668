#pragma once
// The texts of the element grid SG1, built without the UI toolkit so the job window, printouts
// and benchmarks share one definition. Texts are stored bytes (Windows-1250): the area unit's
// "²" is byte 0xB2.

#include <array>
#include <cstdint>
#include <string>

#include "model/records/job.h"

namespace korvadel {

enum ElementGridColumn : int {
    kColumnRb = 0,
    kColumnLength,
    kColumnLengthBands,
    kColumnWidth,
    kColumnWidthBands,
    kColumnLabel,
    kColumnArea,
    kColumnTexture,
    kColumnPriority,
    kColumnInfoId,
    kColumnQuantity,
    kColumnMaterial,
    kElementGridColumnCount
};

// The widths the grid's columns start with, before the user drags them (pixels).
inline constexpr std::array<int, kElementGridColumnCount> kElementGridInitialWidths = {26, 48, 27, 51, 28, 60,
                                                                                       41, 41, 23, 38, 72, 50};

// The area of one piece in m² with two decimals and its unit, as column "POV" shows it.
[[nodiscard]] std::string areaText(std::int32_t length, std::int32_t width);

// "RB", "DUZINA", ...; empty for a column outside the grid.
[[nodiscard]] std::string elementGridHeader(int column);

// The text of one cell of element `row` (1-based position in the element list, which is the
// job window model's row). Empty for a row or column outside the grid. `editMode` changes the
// grain and priority marks as the grid's edit mode shows them.
[[nodiscard]] std::string elementCellText(const Job& job, long row, int column, int lengthUnit, bool editMode);

} // namespace korvadel
