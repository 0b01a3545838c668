#pragma once
// The packer's constructive part (layout/guillotine.h): pieces placed one by one in a given order
// under a rule for the free rectangle to take and the cut to make, on the first board with room
// or the best of those, a new board when none has room.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "layout/guillotine.h"
#include "layout/pack_boards.h"

namespace korvadel::layout::packing {

// Where a piece goes inside a free rectangle: which rectangle to take and how to cut it.
enum class FitRule { BestArea, BestShortSide, BestLongSide };
enum class SplitRule { ShorterLeftover, LongerLeftover, MaxArea, MinArea };

struct Rules {
    FitRule fit = FitRule::BestArea;
    SplitRule split = SplitRule::ShorterLeftover;
    bool bestBoard = false; // false: the first open board the piece fits on
};

struct Solution {
    std::vector<Bin> bins;
    // Boards first; then the sum of squared fill ratios, higher when the load is uneven, which is
    // what lets a board run empty.
    double spread = 0;
    // Pieces that found no room when the boards were limited, and their area.
    std::vector<std::uint32_t> left;
    i64 leftArea = 0;
    bool aborted = false;
};

// Fewer boards, then a less even load.
inline bool better(const Solution& a, const Solution& b)
{
    if (a.bins.size() != b.bins.size())
        return a.bins.size() < b.bins.size();
    return a.spread > b.spread + 1e-12;
}

class Packer {
  public:
    // `usableL` and `usableW` are the trimmed board as the packer sees it: with the first cuts
    // along the board's width, the caller hands the board and the pieces in turned. A stage limit
    // above 3 packs in 3, which keeps it; a limit of 1 packs in 2.
    Packer(std::span<const Piece> pieces, i64 usableL, i64 usableW, i64 kerf, const PackOptions& options);

    [[nodiscard]] bool fits(const Piece& p) const
    {
        if (p.length <= 0 || p.width <= 0)
            return false;
        return (p.length <= usableL_ && p.width <= usableW_) ||
               (p.mayTurn && p.width <= usableL_ && p.length <= usableW_);
    }

    // Places the pieces in `order` one by one; stops early (aborted) when the step budget ends.
    // With `maxBoards` above 0 no further board is opened: a piece without room is left out.
    Solution decode(const std::vector<std::uint32_t>& order, const Rules& rules, std::uint64_t stepLimit,
                    std::size_t maxBoards = 0);

    [[nodiscard]] double fillSquared(const Bin& bin) const
    {
        const double fill =
            static_cast<double>(bin.used) / (static_cast<double>(usableL_) * static_cast<double>(usableW_));
        return fill * fill;
    }

    [[nodiscard]] std::uint64_t steps() const { return steps_; }
    [[nodiscard]] bool staged() const { return stages_ != 0; }
    [[nodiscard]] int stages() const { return stages_; }
    // Work done outside the packer, counted like its own.
    void charge(std::uint64_t steps) { steps_ += steps; }
    [[nodiscard]] bool cancelled() const { return options_.cancel && options_.cancel->load(std::memory_order_relaxed); }
    // The pieces handed in, placed or not.
    [[nodiscard]] std::size_t pieceCount() const { return pieces_.size(); }

  private:
    // What setting up a pass costs beside its pieces, in steps.
    static constexpr std::uint64_t kDecodeSteps = 64;
    // Boards with room that best-board placement weighs for a piece.
    static constexpr std::size_t kBestBoards = 64;

    struct Choice {
        std::size_t bin = 0;
        long rect = -1;
        bool rotated = false;
        std::array<i64, 2> score{};
    };

    std::array<i64, 2> score(const FreeRect& r, i64 dx, i64 dy, FitRule fit) const;
    Choice bestInBin(const Bin& bin, const Piece& p, FitRule fit);
    void place(Bin& bin, const Choice& c, std::uint32_t index, SplitRule split);
    void splitFree(Bin& bin, const FreeRect& r, i64 dx, i64 dy, SplitRule split);
    [[nodiscard]] bool useful(const FreeRect& f) const;
    void splitStaged(Bin& bin, const FreeRect& r, i64 dx, i64 dy);

    std::span<const Piece> pieces_;
    i64 usableL_;
    i64 usableW_;
    i64 kerf_;
    PackOptions options_;
    int stages_;
    i64 minSide_ = std::numeric_limits<i64>::max();
    i64 minArea_ = std::numeric_limits<i64>::max();
    BoardIndex index_;
    std::uint64_t steps_ = 0;

    std::uint64_t placed_ = 0;
};

} // namespace korvadel::layout::packing
