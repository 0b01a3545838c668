#pragma once
// With no stage limit, for pieces that fill their boards all but exactly (parts cut from whole
// boards): the cutting tree built from its leaves. Two pieces that a last cut parted share a
// whole side; joined they make a block, which a cut before parted from a block sharing a side
// with it, and so on up to the boards. The search joins blocks that share a side (or all but a
// few centimetres of it, within the slack) until as many blocks are left as the boards, each
// fitting a board. Where the sizes come from cuts of their own, sides rarely match by chance,
// and the joins are nearly forced however many parts there are; the tiling search, which places
// pieces one by one, loses its way past about thirty parts to a board.

#include <cstdint>
#include <vector>

#include "layout/strip_search.h"

namespace korvadel::layout {

// A layout on `lowerBound` boards, or empty when none was found in `steps`; `stacks` and
// `maxBoards` play no part. With `maxStages`, only trees a saw cuts in that many stages, first
// cuts along the length, and joins of blocks whose sides match exactly (a sliver would need a
// cut of its own). `stepsUsed`, when given, receives the steps taken.
[[nodiscard]] std::vector<StripBoard> blockSearch(const StripSearch& search, std::uint64_t* stepsUsed = nullptr);

} // namespace korvadel::layout
