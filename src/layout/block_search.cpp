#include "layout/block_search.h"

#include "layout/bit_mix.h"
#include "layout/tiling_search.h"

#include <algorithm>
#include <unordered_set>

namespace korvadel::layout {

namespace {

using i64 = std::int64_t;

// The steps of the shortest round (each round gets this times the next restartLength), and how
// far the order of the joins is shuffled after the first: scores weighed by up to one plus this.
constexpr std::uint64_t kShortestRound = 5000;
constexpr double kNoise = 1.0;
// With slack, blocks whose sides differ by up to this many millimetres may be joined, the
// shorter one leaving a sliver of waste beside it.
constexpr i64 kSliver = 30;

class Blocks {
  public:
    explicit Blocks(const StripSearch& s) : s_(s), k_(s.kerf), length_(s.length + s.kerf), width_(s.width + s.kerf)
    {
        slack_ = static_cast<i64>(s.lowerBound) * length_ * width_;
        for (std::uint32_t i = 0; i < s.which.size(); ++i) {
            const Piece& p = s.pieces[s.which[i]];
            Node leaf;
            leaf.a = p.length + k_;
            leaf.b = p.width + k_;
            leaf.turns = p.mayTurn;
            leaf.piece = i;
            leaf.pieces = mix(0xB10C0000ULL + i);
            leaf.key = keyOf(leaf);
            nodes_.push_back(leaf);
            open_.push_back(static_cast<std::int32_t>(i));
            slack_ -= leaf.a * leaf.b;
        }
        for (const std::int32_t n : open_)
            state_ += nodes_[static_cast<std::size_t>(n)].key;
    }

    // One more round with `budget` steps more; whether it found a layout. The dead ends found
    // stay known to the next round.
    bool attempt(std::uint64_t budget)
    {
        if (slack_ < 0)
            return false;
        limit_ = used_ + budget;
        const bool found = descend(slack_);
        ++round_;
        return found;
    }

    [[nodiscard]] std::uint64_t stepsUsed() const { return used_; }

    // The layout found: each block left on a board of its own, on the real board.
    [[nodiscard]] std::vector<StripBoard> boards() const
    {
        std::vector<StripBoard> out;
        for (const std::int32_t n : open_) {
            const Node& block = nodes_[static_cast<std::size_t>(n)];
            StripBoard board;
            place(n, 0, 0, !(block.a <= length_ && block.b <= width_), board);
            out.push_back(std::move(board));
        }
        return out;
    }

  private:
    struct Node {
        i64 a = 0; // along the board's length, grown by the kerf
        i64 b = 0;
        bool turns = false; // every piece in it may turn
        std::int32_t first = -1; // the blocks joined; -1 for a piece
        std::int32_t second = -1;
        bool firstTurned = false; // in this block's frame
        bool secondTurned = false;
        bool sideBySide = false; // the second beside the first along a, else above it along b
        // The stages that cut it into its pieces, the first along the joining cut (0 for a piece).
        int stages = 0;
        std::uint32_t piece = 0; // position in `which`, for a piece
        std::uint64_t pieces = 0; // the pieces in it, as a sum of their drawn numbers
        std::uint64_t key = 0;
    };
    struct Join {
        std::uint32_t i; // positions in open_
        std::uint32_t j;
        bool iTurned;
        bool jTurned;
        bool sideBySide;
        i64 a;
        i64 b;
        i64 waste;
        double score; // lower first
        int stages;
    };
    struct Side {
        i64 value;
        std::uint32_t at; // position in open_
        bool turned;
    };

    static constexpr std::size_t kMaxDead = 1 << 20;

    [[nodiscard]] static std::uint64_t keyOf(const Node& n)
    {
        return mix(n.pieces ^ mix(static_cast<std::uint64_t>(n.a * 1000003 + n.b) ^ (n.turns ? 0x5A5AULL : 0)));
    }

    [[nodiscard]] bool cancelled() const { return s_.cancel && s_.cancel->load(std::memory_order_relaxed); }

    // The stages a block needs when the cut that parts it from its neighbour (side by side: along
    // the width) comes first: one for the block itself, unless its own join runs the same way and
    // its cuts come in that stage too.
    [[nodiscard]] static int stagesBelow(const Node& n, bool turned, bool sideBySide)
    {
        if (n.first < 0)
            return 1;
        return (n.sideBySide != turned) == sideBySide ? n.stages : n.stages + 1;
    }

    // Whether every block left goes on a board within the stages allowed, first cuts along the
    // length (one above another in a block's frame).
    [[nodiscard]] bool withinStages() const
    {
        if (s_.maxStages <= 0)
            return true;
        for (const std::int32_t n : open_) {
            const Node& block = nodes_[static_cast<std::size_t>(n)];
            const bool transposed = !(block.a <= length_ && block.b <= width_);
            if (block.first >= 0 && stagesBelow(block, transposed, false) > s_.maxStages)
                return false;
        }
        return true;
    }

    [[nodiscard]] bool fits(i64 a, i64 b, bool turns) const
    {
        return (a <= length_ && b <= width_) || (turns && b <= length_ && a <= width_);
    }

    // Every join of two open blocks whose sides match (or, with slack, all but match), fitting a
    // board, each scored: exact before slivers, the rarer the side the sooner (two pieces a cut
    // parted rarely share a side by chance), a block that reaches a board's side and the larger
    // block sooner.
    void joins(i64 budget, std::vector<Join>& out)
    {
        out.clear();
        const i64 tolerance = budget > 0 && s_.maxStages == 0 ? kSliver : 0;
        for (const bool sideBySide : {true, false}) {
            // Side by side the blocks share b; one above the other they share a.
            std::vector<Side>& sides = sides_;
            sides.clear();
            for (std::uint32_t at = 0; at < open_.size(); ++at) {
                const Node& n = nodes_[static_cast<std::size_t>(open_[at])];
                sides.push_back({sideBySide ? n.b : n.a, at, false});
                if (n.turns && n.a != n.b)
                    sides.push_back({sideBySide ? n.a : n.b, at, true});
            }
            used_ += sides.size();
            std::sort(sides.begin(), sides.end(), [](const Side& x, const Side& y) {
                return std::tie(x.value, x.at, x.turned) < std::tie(y.value, y.at, y.turned);
            });
            std::size_t same = 0; // the sides of the value at x
            for (std::size_t x = 0; x < sides.size(); ++x) {
                if (x == 0 || sides[x].value != sides[x - 1].value) {
                    same = 0;
                    for (std::size_t y = x; y < sides.size() && sides[y].value == sides[x].value; ++y)
                        ++same;
                }
                for (std::size_t y = x + 1; y < sides.size() && sides[y].value - sides[x].value <= tolerance; ++y) {
                    const Side& p = sides[x];
                    const Side& q = sides[y];
                    if (p.at == q.at)
                        continue;
                    ++used_;
                    const Node& np = nodes_[static_cast<std::size_t>(open_[p.at])];
                    const Node& nq = nodes_[static_cast<std::size_t>(open_[q.at])];
                    const bool turns = np.turns && nq.turns;
                    // Two blocks that may both turn: one above the other is the same as side by
                    // side, turned.
                    if (!sideBySide && turns)
                        continue;
                    const i64 pa = p.turned ? np.b : np.a;
                    const i64 pb = p.turned ? np.a : np.b;
                    const i64 qa = q.turned ? nq.b : nq.a;
                    const i64 qb = q.turned ? nq.a : nq.b;
                    // The shorter side is p's (sorted): its block leaves the sliver.
                    const i64 waste = (q.value - p.value) * (sideBySide ? pa : pb);
                    if (waste > budget)
                        continue;
                    const i64 a = sideBySide ? pa + qa : q.value;
                    const i64 b = sideBySide ? q.value : pb + qb;
                    if (!fits(a, b, turns))
                        continue;
                    const int stages = std::max(stagesBelow(np, p.turned, sideBySide), stagesBelow(nq, q.turned, sideBySide));
                    if (s_.maxStages > 0 && stages > s_.maxStages)
                        continue;
                    double score = static_cast<double>(same);
                    if (waste > 0)
                        score += 1000.0;
                    if (a == length_ || b == width_ || (turns && (a == width_ || b == length_)))
                        score -= 0.5;
                    score -= static_cast<double>(a * b) / static_cast<double>(length_ * width_);
                    if (round_ > 0)
                        score = (score + 2.0) *
                                (1.0 + kNoise * static_cast<double>(mix(state_ ^ (round_ * 0x9E37ULL) ^
                                                                        (std::uint64_t{p.at} << 32) ^ (q.at * 4ULL) ^
                                                                        (sideBySide ? 2ULL : 0ULL) ^ (p.turned ? 1ULL : 0ULL)) >>
                                                                    11) *
                                               0x1p-53);
                    out.push_back({p.at, q.at, p.turned, q.turned, sideBySide, a, b, waste, score, stages});
                }
            }
        }
        std::sort(out.begin(), out.end(), [](const Join& x, const Join& y) {
            return std::tie(x.score, x.i, x.j, x.sideBySide, x.iTurned, x.jTurned) <
                   std::tie(y.score, y.i, y.j, y.sideBySide, y.iTurned, y.jTurned);
        });
    }

    bool descend(i64 budget)
    {
        if (open_.size() <= s_.lowerBound)
            return withinStages();
        if (used_ > limit_ || cancelled())
            return false;
        if (dead_.contains(state_))
            return false;
        std::vector<Join> ways;
        joins(budget, ways);
        for (const Join& way : ways) {
            const std::int32_t first = open_[way.i];
            const std::int32_t second = open_[way.j];
            const Node& f = nodes_[static_cast<std::size_t>(first)];
            const Node& g = nodes_[static_cast<std::size_t>(second)];
            Node joined;
            joined.a = way.a;
            joined.b = way.b;
            joined.turns = f.turns && g.turns;
            joined.first = first;
            joined.second = second;
            joined.firstTurned = way.iTurned;
            joined.secondTurned = way.jTurned;
            joined.sideBySide = way.sideBySide;
            joined.stages = way.stages;
            joined.pieces = f.pieces + g.pieces;
            joined.key = keyOf(joined);
            const std::uint64_t before = state_;
            state_ = state_ - f.key - g.key + joined.key;
            nodes_.push_back(joined);
            // The joined block takes the first's place, the last open block the second's.
            open_[way.i] = static_cast<std::int32_t>(nodes_.size() - 1);
            open_[way.j] = open_.back();
            open_.pop_back();
            if (descend(budget - way.waste))
                return true;
            open_.push_back(open_[way.j]);
            open_[way.j] = second;
            open_[way.i] = first;
            nodes_.pop_back();
            state_ = before;
            if (used_ > limit_ || cancelled())
                return false;
        }
        if (dead_.size() < kMaxDead)
            dead_.insert(state_);
        return false;
    }

    // The pieces of block `n` with its corner at x, y, transposed or not, on the real board.
    void place(std::int32_t n, i64 x, i64 y, bool transposed, StripBoard& board) const
    {
        const Node& node = nodes_[static_cast<std::size_t>(n)];
        if (node.first < 0) {
            const i64 dx = (transposed ? node.b : node.a) - k_;
            const i64 dy = (transposed ? node.a : node.b) - k_;
            board.parts.push_back({s_.which[node.piece], static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                                   static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy), transposed});
            board.used += dx * dy;
            // A cut along each side that does not lie on the board's edge.
            board.cut += (x + dx < s_.length ? dy : 0) + (y + dy < s_.width ? dx : 0);
            return;
        }
        const Node& first = nodes_[static_cast<std::size_t>(node.first)];
        const bool firstTransposed = node.firstTurned != transposed;
        place(node.first, x, y, firstTransposed, board);
        // The second lies beyond the first along the joining side, in the block's frame along a
        // when side by side; transposed, along the other axis of the board.
        const bool alongX = node.sideBySide != transposed;
        const i64 firstX = firstTransposed ? first.b : first.a;
        const i64 firstY = firstTransposed ? first.a : first.b;
        place(node.second, alongX ? x + firstX : x, alongX ? y : y + firstY, node.secondTurned != transposed, board);
    }

    const StripSearch& s_;
    i64 k_;
    i64 length_;
    i64 width_;
    i64 slack_ = 0;
    std::vector<Node> nodes_;
    std::vector<std::int32_t> open_;
    std::uint64_t state_ = 0; // the open blocks, as a sum of their keys
    std::unordered_set<std::uint64_t> dead_;
    std::vector<Side> sides_; // joins()'s sides, kept for their room
    std::uint64_t used_ = 0;
    std::uint64_t limit_ = 0;
    std::uint64_t round_ = 0;
};

} // namespace

std::vector<StripBoard> blockSearch(const StripSearch& search, std::uint64_t* stepsUsed)
{
    if (stepsUsed)
        *stepsUsed = 0;
    if (search.which.empty() || search.which.size() > kStripSearchMaxPieces || search.length <= 0 ||
        search.width <= 0 || search.lowerBound == 0 || search.lowerBound > kStripSearchMaxPieces ||
        (search.length + search.kerf) * (search.width + search.kerf) > (std::int64_t{1} << 40))
        return {};
    Blocks blocks(search);
    std::vector<StripBoard> boards;
    const std::uint64_t used = restartRounds(search, kShortestRound, 1, [&](std::uint64_t, std::uint64_t budget) {
        const std::uint64_t before = blocks.stepsUsed();
        const bool found = blocks.attempt(budget);
        if (found)
            boards = blocks.boards();
        return std::pair{found, blocks.stepsUsed() - before};
    });
    if (stepsUsed)
        *stepsUsed = used;
    return boards;
}

} // namespace korvadel::layout
