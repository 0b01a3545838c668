#pragma once
// Checks a packing from the outside, knowing nothing of how it was made: every piece once (or
// listed as too large, when it truly fits in no allowed turn), each part its piece's size and
// turned only when allowed, inside the trimmed board, parts a kerf apart, and every board
// cuttable by straight cuts from edge to edge, each cut a kerf wide.

#include <span>
#include <string>
#include <vector>

#include "layout/guillotine.h"

namespace korvadel::test {

// The faults found, empty for a valid packing.
[[nodiscard]] std::vector<std::string> layoutFaults(std::span<const layout::Piece> pieces, const layout::Sheet& sheet,
                                                    const layout::PackResult& result);

// Whether the rectangles can be separated by edge-to-edge cuts of width `kerf`, recursively.
struct Rect {
    long long x, y, dx, dy;
};
[[nodiscard]] bool guillotineCuttable(std::vector<Rect> rects, long long kerf);

// The cutting stages a board's parts need when the first cuts run along x (each at one y, through
// the whole board), or along y: every stage cuts each piece of board at all the places in its
// direction that miss every part, the directions take turns, and a part alone in its piece needs
// no further stage (the cut that trims it off counts as none). -1 when no edge-to-edge cuts
// separate the parts.
[[nodiscard]] int cuttingStages(std::vector<Rect> rects, long long kerf, bool firstAlongX);

} // namespace korvadel::test
