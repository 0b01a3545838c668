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

} // namespace korvadel::test
