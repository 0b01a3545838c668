#pragma once
// What the pages of the cutting layout printout share: the boards cut alike, grouped to be
// printed once, and the job line of such a group; and, for the printout's own files, the board's
// cut plan as printed, the texts of sizes, trims and materials, and the top of every page.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/cut_plan.h"
#include "layout/job_layout.h"
#include "model/records/job.h"
#include "print/canvas.h"

namespace korvadel {
class SettingsBlock;
}

namespace korvadel::print {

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

// The caption of a group of boards (UTF-8): material, board numbers of how many,
// "x N" for more than one, its parts and yield, kerf and trims.
[[nodiscard]] std::string cuttingLayoutCaption(const layout::JobLayout& layout, const BoardGroup& group);

} // namespace korvadel::print

// The printout's own helpers, shared by its pages.
namespace korvadel::print::cutting {

// "1200 x 400"
[[nodiscard]] std::string size(std::int64_t length, std::int64_t width);
// "rez 4 mm, obrez 20/20/20/20 mm"
[[nodiscard]] std::string trimsText(const layout::Sheet& sheet);
// Code, name and board size (UTF-8).
[[nodiscard]] std::string materialTitle(const layout::MaterialLayout& m);

// The board's cut plan as printed: leftovers judged against the settings' offcut minimum.
struct BoardPlan {
    layout::CutPlan plan;
    std::vector<const layout::Leftover*> offcuts;
};

[[nodiscard]] BoardPlan boardPlan(const layout::JobLayout& layout, std::size_t board,
                                  const layout::LayoutSettings& settings);

// "1200 x 400, 800 x 350 x 2": sizes of a list, the same ones counted.
[[nodiscard]] std::vector<std::string> sizeList(std::vector<std::pair<std::int32_t, std::int32_t>> sizes);
// The items with `separator` between them.
[[nodiscard]] std::string join(const std::vector<std::string>& items, std::string_view separator);

// The header, the title bar with the job line in it, and the caption of a page; returns where
// the page's own content begins and sets `bottom` to where it must end.
int pageTop(Canvas& canvas, const SettingsBlock& settings, const std::string& jobLine, const std::string& caption,
            int& bottom);

} // namespace korvadel::print::cutting
