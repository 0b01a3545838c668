#pragma once
// With no stage limit, for pieces that fill their boards all but exactly (parts cut from whole
// boards): a depth-first search that tiles the boards one by one from the lowest, leftmost open
// edge of what is placed (a skyline). A piece goes into that edge's corner, or the edge is given
// up as waste up to its lower neighbour while the slack allows. A full board is kept only when it
// can be cut edge to edge. On boards and pieces grown by the kerf, as the strip search's
// depth-first searches, so that on boards cut whole nearly every wrong way fails at once.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "layout/strip_search.h"

namespace korvadel::layout {

// A layout on `lowerBound` boards, or empty when none was found in `steps`; `stacks` and
// `maxBoards` play no part. `stepsUsed`, when given, receives the steps taken.
[[nodiscard]] std::vector<StripBoard> tilingSearch(const StripSearch& search, std::uint64_t* stepsUsed = nullptr);

// The i-th number (from 1) of 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ...: the lengths of
// the rounds of a depth-first search that starts over in a new order each round. One that took
// a wrong way early costs far more than one that did not, so many short rounds find a layout
// sooner than a few long ones, and the longer rounds still come for a layout that takes them.
[[nodiscard]] std::uint64_t restartLength(std::uint64_t i);

// Rounds of such a search within `search.steps`: `round(i, budget)` runs round i (from 0) with
// `shortest` times restartLength(i / `sides` + 1) steps at most (each length `sides` times, as a
// search that takes turns on its sides) and returns whether it found a layout and the steps it
// took. The rounds end with a layout, with a round that took no step (nothing left to try), on a
// cancel, or when the steps are spent; the steps used in all.
template <class Round>
std::uint64_t restartRounds(const StripSearch& search, std::uint64_t shortest, std::uint64_t sides, Round&& round)
{
    std::uint64_t used = 0;
    for (std::uint64_t i = 0; used < search.steps; ++i) {
        if (search.cancel && search.cancel->load(std::memory_order_relaxed))
            break;
        const std::uint64_t budget = std::min(shortest * restartLength(i / sides + 1), search.steps - used);
        const auto [found, taken] = round(i, budget);
        used += taken;
        if (found || taken == 0)
            break;
    }
    return used;
}

} // namespace korvadel::layout
