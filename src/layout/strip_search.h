#pragma once
// A beam search that builds a layout board by board, piece by piece, the way a panel saw cuts
// in three stages: strips across the board, stacks side by side in a strip, pieces one above the
// other in a stack (each trimmed to its own width). Only the last strip of the last board and its
// last stack stay open, so every node is a complete cutting plan so far. Nodes are ranked by the
// board area they have closed off unused per unit of area placed; the beam widens (1, 2, 4, ...)
// while steps are left. It serves jobs of up to a few hundred pieces, where a board saved by a
// tight fit matters most.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "layout/guillotine.h"

namespace korvadel::layout {

struct StripBoard {
    std::vector<Placement> parts; // on the usable board: x and y from its corner, trims left out
    std::int64_t used = 0; // area of its parts
    std::int64_t cut = 0;  // millimetres of saw cuts inside the board
};

struct StripSearch {
    std::span<const Piece> pieces;
    std::span<const std::uint32_t> which; // the pieces to lay out, each fitting the board
    std::int64_t length = 0;              // the usable board; the strips run along the length
    std::int64_t width = 0;
    std::int64_t kerf = 0;
    bool stacks = true; // pieces may stand one above another (a third stage)
    // For the block search: the most stages its boards may need, first cuts along the length
    // (0: any number).
    int maxStages = 0;
    // A layout is wanted on at most this many boards; the search stops once it has one on
    // `lowerBound` boards.
    std::size_t maxBoards = 0;
    std::size_t lowerBound = 0;
    std::uint64_t steps = 0; // the work allowed, in child nodes looked at
    // When not 0, passes of this one width instead of the widening beam, each weighing the pieces
    // the passes before it left over more (the guide's piece size is their weighted area).
    std::size_t correctedWidth = 0;
    const std::atomic<bool>* cancel = nullptr;
};

// The fewest boards found, at most `maxBoards`; empty when none was found in the steps allowed.
// `stepsUsed`, when given, receives the steps the search took.
[[nodiscard]] std::vector<StripBoard> stripSearch(const StripSearch& search, std::uint64_t* stepsUsed = nullptr);

// With no stage limit: a search for a layout on `lowerBound` boards, for pieces that fill their
// boards all but exactly (parts cut from whole boards): the tiling search (tiling_search.h) with
// two thirds of the steps, the block search (block_search.h) with the rest, then a depth-first
// search over cutting trees of any depth with what they leave. With `maxStages`, the block
// search alone, within that many stages.
// Empty when it found none in `steps`; `stacks` and `maxBoards` play no part.
[[nodiscard]] std::vector<StripBoard> wholeBoardSearch(const StripSearch& search, std::uint64_t* stepsUsed = nullptr);

// The most pieces the search takes on.
inline constexpr std::size_t kStripSearchMaxPieces = 400;

} // namespace korvadel::layout
