#pragma once
// The cutting layout printout ("Krojna lista"), a sheet to cut from (the caller sets the pages
// landscape): a first page with, per material, the boards, yield, cut length, offcuts and every
// part not placed with its reason; then each board cut alike printed once with "x N", under the
// user's header and a job line. On a board every part carries its number, size and label where
// they fit (turned along a thin part, else in a callout under the board), its banded sides
// marked and the grain shown beside the texts; the cuts carry their numbers in the order the saw
// makes them, offcuts their sizes, waste is hatched and the trims grey. The window's view, its
// printing and `korvadel-tab layout --pdf` all draw through this.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "layout/job_layout.h"
#include "model/records/job.h"
#include "print/printouts.h"

namespace korvadel::print {

inline constexpr std::string_view kCuttingLayoutJobTitle = "Korvadel pro - krojna lista";

// The pieces not placed, one entry per element and reason in grid order: "RB 7: <reason>", or
// "RB 7 (2 kom): <reason>" for two pieces of it (the reason from layout::notPlacedReason).
[[nodiscard]] std::vector<std::string> notPlacedEntries(const layout::JobLayout& layout);

// The same for a status line: at most `shown` entries joined by "; ", then how many more.
[[nodiscard]] std::string notPlacedLine(const layout::JobLayout& layout, std::size_t shown = 4);

// Boards of one material cut alike (the same parts in the same places), printed once. The boards
// of a material are numbered in print order: the group covers numbers first .. first + count - 1
// of `ofMaterial`.
struct BoardGroup {
    std::size_t board = 0; // index into JobLayout::boards of the first of them
    std::size_t count = 1;
    std::size_t first = 1;
    std::size_t ofMaterial = 1;
};
[[nodiscard]] std::vector<BoardGroup> boardGroups(const layout::JobLayout& layout);

// The job line of a group of boards (UTF-8): customer, material, board numbers of how many,
// "x N" for more than one, its parts and yield, kerf and trims.
[[nodiscard]] std::string cuttingLayoutCaption(const Job& job, const layout::JobLayout& layout,
                                               const BoardGroup& group);

// Board `board` scaled to fit `area`, its length across, with its cuts as `settings` (first-cut
// direction, offcut minimum) has them; callouts go under the board.
void drawLayoutBoard(Canvas& canvas, const Job& job, const layout::JobLayout& layout, std::size_t board,
                     const layout::LayoutSettings& settings, const Rect& area);

// The first page, then every group of boards on a page of its own; a layout without boards
// prints the first page only, saying so.
PrintOutcome printCuttingLayout(Canvas& canvas, const Job& job, const layout::JobLayout& layout,
                                const SettingsBlock& settings);

} // namespace korvadel::print
