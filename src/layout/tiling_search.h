#pragma once
// With no stage limit, for pieces that fill their boards all but exactly (parts cut from whole
// boards): a depth-first search that tiles the boards one by one from the lowest, leftmost open
// edge of what is placed (a skyline). A piece goes into that edge's corner, or the edge is given
// up as waste up to its lower neighbour while the slack allows. A full board is kept only when it
// can be cut edge to edge. On boards and pieces grown by the kerf, as the strip search's
// depth-first searches, so that on boards cut whole nearly every wrong way fails at once.

#include <cstdint>
#include <vector>

#include "layout/strip_search.h"

namespace korvadel::layout {

// A layout on `lowerBound` boards, or empty when none was found in `steps`; `stacks` and
// `maxBoards` play no part. `stepsUsed`, when given, receives the steps taken.
[[nodiscard]] std::vector<StripBoard> tilingSearch(const StripSearch& search, std::uint64_t* stepsUsed = nullptr);

} // namespace korvadel::layout
