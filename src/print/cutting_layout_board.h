#pragma once
// A board of the cutting layout printout: every part with its number, size and label where they
// fit (turned along a thin part; else its number alone and its size listed under the board, or,
// too small even for its number, a callout under it with a line), its banded sides marked in the
// style of their band (bandStyle, with drawBandKey's key beside the board) and the grain shown
// beside the texts; the cuts with their numbers in the order the saw makes them, each where it
// covers no text (smaller, or beside its line, where it must), offcuts with their sizes, waste
// hatched and the trims grey.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/job_layout.h"
#include "model/records/job.h"
#include "print/canvas.h"

namespace korvadel::print {

// Board `board` scaled to fit `area`, its length across, with its cuts as `settings` (first-cut
// direction, offcut minimum) has them; callouts go under the board.
void drawLayoutBoard(Canvas& canvas, const Job& job, const layout::JobLayout& layout, std::size_t board,
                     const layout::LayoutSettings& settings, const Rect& area);

// How many bands are told apart by their bar before the styles repeat.
inline constexpr int kBandStyles = 6;
// The style (0 .. kBandStyles - 1) of band `id`: its place in the job's band list.
[[nodiscard]] int bandStyle(const Job& job, std::uint8_t id);
// A band's bar: solid, dashed, dotted, hollow, dash-dot or long dashes, each in a colour of its
// own; `alongX` for a bar that runs across the page.
void drawBandBar(Canvas& canvas, const Rect& bar, bool alongX, int style);
// The bands on the sides of the board's parts, in the order of the job's band list.
[[nodiscard]] std::vector<std::uint8_t> bandsOnBoard(const Job& job, const layout::LayoutBoard& board);
// "2 PVC04 PVC 0.4 mm": the band's number in the list, its code and name (UTF-8).
[[nodiscard]] std::string bandKeyText(const Job& job, std::uint8_t id);
// "Kant trake:" and a sample bar with its text per band, in rows from (left, top) within `right`;
// returns the height it takes (0 for no bands). With `draw` false it only measures.
int drawBandKey(Canvas& canvas, const Job& job, const std::vector<std::uint8_t>& ids, int left, int top, int right,
                bool draw = true);

} // namespace korvadel::print
