#pragma once
// The packer's search (layout/guillotine.h), phase by phase: the starts, every start order under
// every rule; the order search from the best few of them; the repacks of the least filled board
// with a few others on one board fewer. Each phase keeps to its share of the steps, stops at the
// lower bound and sets `cancelled` when the packer's cancel flag is up.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "layout/bit_mix.h"
#include "layout/guillotine.h"
#include "layout/pack_placing.h"

namespace korvadel::layout::packing {

// Small, fixed and the same on every platform, so the search repeats itself exactly.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        const std::uint64_t z = state_;
        state_ += 0x9E3779B97F4A7C15ULL;
        return mix(z);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

  private:
    std::uint64_t state_;
};

// A start kept for the search: its solution, its order (into the start orders) and its rules.
struct Start {
    Solution solution;
    std::size_t order = 0;
    Rules rules;
};

// The starting orders, each largest first by its own measure; ties by index keep them stable.
[[nodiscard]] std::vector<std::vector<std::uint32_t>> startOrders(std::span<const Piece> pieces,
                                                                  std::vector<std::uint32_t> base);

// Constructive phase: every start order under every rule. The few best starts are kept for the
// search to start from, best first. A huge job stops trying starts once they have cost about
// twice `effort` (the first always runs).
[[nodiscard]] std::vector<Start> runStarts(Packer& packer, const std::vector<std::vector<std::uint32_t>>& orders,
                                           std::size_t bound, std::uint64_t effort, bool& cancelled);

// Improvement, from each kept start in turn with an equal share of `orderSteps` steps, counted
// from `searchFrom`: a piece of the least filled board moves forward, or two pieces swap, now and
// then under another rule; a change is kept when the layout needs no more boards and its load is
// no more even (the sum of squared fills, which rises as the least filled board empties). `best`
// takes each layout better than itself. Stops at the lower bound or when the steps run out.
void searchOrders(Packer& packer, const std::vector<std::vector<std::uint32_t>>& orders, std::vector<Start>& starts,
                  Solution& best, std::size_t bound, std::uint64_t searchFrom, std::uint64_t orderSteps, Random& random,
                  bool& cancelled);

// Then the boards themselves: the least filled board and one to four others (drawn), their
// pieces packed anew on one board fewer, in a drawn order under drawn rules. When they fit, a
// board is saved; when they need as many boards as before and load them less evenly (so the
// least filled one holds less), that is kept too, and the next try starts from it. Stops at the
// lower bound or when the packer's steps reach `limit`.
void repackBoards(Packer& packer, const std::vector<std::vector<std::uint32_t>>& orders, Solution& best,
                  std::size_t bound, std::uint64_t limit, Random& random, bool& cancelled);

} // namespace korvadel::layout::packing
