#pragma once
// The saw's cut plan as a spreadsheet (CSV, comma-separated, UTF-8), for a saw's own import or a
// person at a saw without one: one row per cut in the saw's order, numbered as the sheet numbers
// them (`boardCutPlan`), board after board as the sheet prints them; boards cut alike once, with
// their count.
//
//   material,board,count,number,stage,direction,position,from,to,length
//
// board: the first of the boards cut alike, numbered per material as the sheet numbers them;
// count: how many boards are cut so; direction: the axis the saw runs along ("x" along the board's
// length, "y" across it); position: where the kerf begins across the cut; from, to and length:
// along it. Millimetres from the board's corner, as in `korvadel-tab layout --json`.

#include <functional>
#include <string>
#include <string_view>

#include "layout/job_layout.h"

namespace korvadel::print {

// Row after row to `sink` (which stops the rows by returning false); false when it did.
bool writeCutListCsv(const layout::JobLayout& layout, const layout::LayoutSettings& settings,
                     const std::function<bool(std::string_view)>& sink);

// A field as RFC 4180 has it: in quotes, its quotes doubled, when it holds a comma, a quote or a
// line break.
[[nodiscard]] std::string csvField(std::string_view text);

} // namespace korvadel::print
