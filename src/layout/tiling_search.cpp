#include "layout/tiling_search.h"

#include "layout/bit_mix.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <span>
#include <tuple>
#include <unordered_set>

namespace korvadel::layout {

namespace {

using i64 = std::int64_t;

struct Rect {
    i64 x;
    i64 y;
    i64 dx;
    i64 dy;
};

// Whether the parts of a piece of board come out by cuts edge to edge: a cut through it that
// misses every part, then the same on either side. Any such cut will do, as a layout that can be
// cut edge to edge still can be after any cut through it. Sizes are grown by the kerf, so parts
// touch where a cut runs between them.
bool cuttable(std::span<Rect> rects, std::uint64_t& steps)
{
    if (rects.size() <= 1)
        return true;
    steps += rects.size();
    for (const bool alongX : {true, false}) {
        const auto start = [alongX](const Rect& r) { return alongX ? r.x : r.y; };
        const auto end = [alongX](const Rect& r) { return alongX ? r.x + r.dx : r.y + r.dy; };
        std::sort(rects.begin(), rects.end(), [&](const Rect& a, const Rect& b) { return start(a) < start(b); });
        i64 reach = end(rects[0]);
        for (std::size_t i = 1; i < rects.size(); ++i) {
            if (start(rects[i]) >= reach)
                return cuttable(rects.first(i), steps) && cuttable(rects.subspan(i), steps);
            reach = std::max(reach, end(rects[i]));
        }
    }
    return false;
}

// The steps of the shortest round of the search; each round gets this times the next
// restartLength, on either side of the board in turn.
constexpr std::uint64_t kShortestRound = 20'000;

class Tiling {
  public:
    Tiling(const StripSearch& s, bool turned) : s_(s), turned_(turned)
    {
        const i64 k = s.kerf;
        length_ = (turned ? s.width : s.length) + k;
        width_ = (turned ? s.length : s.width) + k;
        std::map<std::tuple<i64, i64, bool>, std::uint32_t> byShape;
        i64 total = 0;
        for (std::uint32_t i = 0; i < s.which.size(); ++i) {
            const Piece& p = s.pieces[s.which[i]];
            const i64 pl = turned ? p.width : p.length;
            const i64 pw = turned ? p.length : p.width;
            const auto shape = std::make_tuple(pl + k, pw + k, p.mayTurn && p.length != p.width);
            auto [at, added] = byShape.try_emplace(shape, static_cast<std::uint32_t>(types_.size()));
            if (added)
                types_.push_back({std::get<0>(shape), std::get<1>(shape), std::get<2>(shape), {}});
            types_[at->second].members.push_back(i);
            total += std::get<0>(shape) * std::get<1>(shape);
            drawn_.push_back(mix(0x711E0000ULL + i));
        }
        counts_.assign(types_.size(), 0);
        slack_ = static_cast<i64>(s.lowerBound) * length_ * width_ - total;
    }

    // One more round of the search, with `budget` steps more; whether it found a layout. The
    // dead ends found stay known to the next round.
    bool attempt(std::uint64_t budget)
    {
        if (slack_ < 0)
            return false;
        limit_ = used_ + budget;
        const bool found = descend({{0, length_, 0}}, 0, slack_, 0, 0);
        ++round_;
        return found;
    }

    // The layout found, on the real board.
    [[nodiscard]] std::vector<StripBoard> boards() const
    {
        std::vector<StripBoard> out;
        const i64 k = s_.kerf;
        for (const Found& f : placed_) {
            if (f.board >= out.size())
                out.resize(f.board + 1);
            StripBoard& board = out[f.board];
            const i64 x = turned_ ? f.y : f.x;
            const i64 y = turned_ ? f.x : f.y;
            const i64 dx = (turned_ ? f.dy : f.dx) - k;
            const i64 dy = (turned_ ? f.dx : f.dy) - k;
            board.parts.push_back({s_.which[f.piece], static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                                   static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy), f.rotated});
            board.used += dx * dy;
            // A cut along each side that does not lie on the board's edge.
            board.cut += (x + dx < s_.length ? dy : 0) + (y + dy < s_.width ? dx : 0);
        }
        return out;
    }

    [[nodiscard]] std::uint64_t stepsUsed() const { return used_; }

  private:
    // A stretch of the skyline: from x, w long, at height y. Neighbours differ in height.
    struct Segment {
        i64 x;
        i64 w;
        i64 y;
    };
    struct Type {
        i64 length;
        i64 width;
        bool turns; // may turn, and turned it is another shape
        std::vector<std::uint32_t> members;
    };
    struct Found {
        std::uint32_t board;
        std::uint32_t piece;
        i64 x, y, dx, dy;
        bool rotated;
    };
    struct Way {
        std::uint32_t type;
        bool rotated;
        bool waste;  // the lowest edge given up up to its lower neighbour
        double size; // larger first
    };

    static constexpr std::size_t kMaxDead = 1 << 20;
    // How far the order of the ways is shuffled after the first round: sizes are weighed by up to
    // one plus this.
    static constexpr double kNoise = 1.0;
    // Boards longer or wider than this (in millimetres) go without the check of sums.
    static constexpr i64 kMaxSums = 1 << 16;

    [[nodiscard]] bool cancelled() const { return s_.cancel && s_.cancel->load(std::memory_order_relaxed); }

    static void merge(std::vector<Segment>& sky)
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < sky.size(); ++i) {
            if (kept > 0 && sky[kept - 1].y == sky[i].y)
                sky[kept - 1].w += sky[i].w;
            else
                sky[kept++] = sky[i];
        }
        sky.resize(kept);
    }

    [[nodiscard]] std::uint64_t keyOf(const std::vector<Segment>& sky, std::uint32_t board, i64 budget,
                                      std::uint64_t placed) const
    {
        std::uint64_t h = mix(placed) ^ mix((std::uint64_t{board} << 40) ^ static_cast<std::uint64_t>(budget));
        for (const Segment& seg : sky)
            h = mix(h ^ static_cast<std::uint64_t>(seg.x * 1000003 + seg.y));
        return h;
    }

    // The sums up to `limit` that pieces left make, each piece at most once, across the board
    // (`across`) or up it, in the turns it may take; bit i of `sums_` says whether i is one.
    void reachable(bool across, i64 limit)
    {
        const std::size_t words = static_cast<std::size_t>(limit / 64 + 1);
        sums_.assign(words, 0);
        sums_[0] = 1;
        const auto shifted = [&](const std::vector<std::uint64_t>& from, i64 by) {
            const auto whole = static_cast<std::size_t>(by / 64);
            const auto bit = static_cast<unsigned>(by % 64);
            for (std::size_t i = words; i-- > whole;) {
                std::uint64_t v = from[i - whole] << bit;
                if (bit != 0 && i > whole)
                    v |= from[i - whole - 1] >> (64 - bit);
                sums_[i] |= v;
            }
        };
        for (std::uint32_t t = 0; t < types_.size(); ++t) {
            const Type& type = types_[t];
            const i64 one = across ? type.length : type.width;
            const i64 other = across ? type.width : type.length;
            for (std::size_t left = type.members.size() - counts_[t]; left > 0; --left) {
                used_ += words / 8 + 1;
                before_ = sums_;
                if (one <= limit)
                    shifted(before_, one);
                if (type.turns && other <= limit)
                    shifted(before_, other);
            }
        }
        if (limit % 64 != 63)
            sums_.back() &= (std::uint64_t{1} << (limit % 64 + 1)) - 1;
    }

    // How far `target` lies above the largest sum of `sums_` not above it.
    [[nodiscard]] i64 shortOf(i64 target) const
    {
        for (i64 v = target; v >= 0; --v) {
            const auto word = static_cast<std::size_t>(v / 64);
            const std::uint64_t bits = sums_[word] & (v % 64 == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (v % 64 + 1)) - 1);
            if (bits != 0)
                return target - (static_cast<i64>(word) * 64 + 63 - std::countl_zero(bits));
            v = static_cast<i64>(word) * 64;
        }
        return target;
    }

    // Every low edge (lower than both neighbours) must be covered across by the pieces standing
    // on it, and the board above every edge by pieces one above the other. Where the pieces left
    // cannot make a width exactly, every line across it up to the lower neighbour crosses waste
    // of at least what they fall short; where they cannot make a height, every line up it does.
    // The rows over the low edges lie apart, and so do the columns over the edges: either sum of
    // waste must fit the slack.
    bool sumsAllow(const std::vector<Segment>& sky, i64 budget)
    {
        if (length_ > kMaxSums || width_ > kMaxSums)
            return true;
        const auto isLow = [&](std::size_t i) {
            return (i == 0 || sky[i - 1].y > sky[i].y) && (i + 1 == sky.size() || sky[i + 1].y > sky[i].y);
        };
        i64 widest = 0;
        for (std::size_t i = 0; i < sky.size(); ++i)
            if (isLow(i))
                widest = std::max(widest, sky[i].w);
        reachable(true, widest);
        i64 rows = 0;
        for (std::size_t i = 0; i < sky.size(); ++i) {
            if (!isLow(i))
                continue;
            const i64 left = i > 0 ? sky[i - 1].y : width_;
            const i64 right = i + 1 < sky.size() ? sky[i + 1].y : width_;
            rows += shortOf(sky[i].w) * (std::min(left, right) - sky[i].y);
            if (rows > budget)
                return false;
        }
        reachable(false, width_);
        i64 columns = 0;
        for (const Segment& seg : sky) {
            if (seg.y >= width_)
                continue;
            columns += shortOf(width_ - seg.y) * seg.w;
            if (columns > budget)
                return false;
        }
        return true;
    }

    bool boardCuttable(std::uint32_t board)
    {
        std::vector<Rect> rects;
        for (const Found& f : placed_)
            if (f.board == board)
                rects.push_back({f.x, f.y, f.dx, f.dy});
        return cuttable(rects, used_);
    }

    bool descend(std::vector<Segment> sky, std::uint32_t board, i64 budget, std::uint64_t placed, std::size_t depth)
    {
        if (depth == s_.which.size())
            return boardCuttable(board);
        if (used_ > limit_ || ((depth & 7) == 0 && cancelled()))
            return false;
        if (sky.size() == 1 && sky[0].y == width_) {
            if (!boardCuttable(board) || board + 1 >= s_.lowerBound)
                return false;
            return descend({{0, length_, 0}}, board + 1, budget, placed, depth);
        }
        const std::uint64_t key = keyOf(sky, board, budget, placed);
        if (dead_.contains(key))
            return false;

        if (!sumsAllow(sky, budget)) {
            if (dead_.size() < kMaxDead)
                dead_.insert(key);
            return false;
        }

        std::size_t low = 0;
        for (std::size_t i = 1; i < sky.size(); ++i)
            if (sky[i].y < sky[low].y)
                low = i;
        const Segment seg = sky[low];
        const i64 left = low > 0 ? sky[low - 1].y : width_;
        const i64 right = low + 1 < sky.size() ? sky[low + 1].y : width_;
        // The least a piece left takes across and up: a gap narrower or lower is waste.
        i64 leastAcross = length_ + width_;
        i64 leastUp = length_ + width_;
        for (std::uint32_t t = 0; t < types_.size(); ++t) {
            if (counts_[t] == types_[t].members.size())
                continue;
            const Type& type = types_[t];
            leastAcross = std::min(leastAcross, type.turns ? std::min(type.length, type.width) : type.length);
            leastUp = std::min(leastUp, type.turns ? std::min(type.length, type.width) : type.width);
        }

        std::vector<Way> ways;
        for (std::uint32_t t = 0; t < types_.size(); ++t) {
            const Type& type = types_[t];
            if (counts_[t] == type.members.size())
                continue;
            for (int turn = 0; turn < 2; ++turn) {
                if (turn == 1 && !type.turns)
                    break;
                ++used_;
                const i64 dx = turn ? type.width : type.length;
                const i64 dy = turn ? type.length : type.width;
                const i64 top = seg.y + dy;
                if (dx > seg.w || top > width_)
                    continue;
                // What is sure to stay empty beside the piece and above it must fit the slack.
                const i64 gap = seg.w - dx;
                const i64 gapWaste = gap > 0 && gap < leastAcross ? gap * (std::min(top, right) - seg.y) : 0;
                const i64 room = width_ - top;
                const i64 roomWaste = room > 0 && room < leastUp ? dx * room : 0;
                if (gapWaste + roomWaste > budget)
                    continue;
                // The larger pieces first; after the first round, the order a little shuffled.
                double size = static_cast<double>(dx * dy);
                if (round_ > 0)
                    size *= 1.0 + kNoise * static_cast<double>(mix(key ^ round_ * 0x9E37ULL ^ (t * 2 + turn)) >> 11) * 0x1p-53;
                ways.push_back({t, turn == 1, false, size});
            }
        }
        std::sort(ways.begin(), ways.end(), [](const Way& a, const Way& b) {
            return std::tie(b.size, a.type, a.rotated) < std::tie(a.size, b.type, b.rotated);
        });
        const i64 level = std::min(left, right);
        const i64 wasted = seg.w * (level - seg.y);
        if (wasted <= budget)
            ways.push_back({0, false, true, 0});

        for (const Way& way : ways) {
            std::vector<Segment> next = sky;
            if (way.waste) {
                next[low].y = level;
                merge(next);
                if (descend(std::move(next), board, budget - wasted, placed, depth))
                    return true;
            } else {
                const Type& type = types_[way.type];
                const i64 dx = way.rotated ? type.width : type.length;
                const i64 dy = way.rotated ? type.length : type.width;
                next[low] = {seg.x, dx, seg.y + dy};
                if (dx < seg.w)
                    next.insert(next.begin() + static_cast<long>(low) + 1, Segment{seg.x + dx, seg.w - dx, seg.y});
                merge(next);
                const std::uint32_t piece = type.members[counts_[way.type]];
                placed_.push_back({board, piece, seg.x, seg.y, dx, dy, way.rotated});
                ++counts_[way.type];
                const bool done = descend(std::move(next), board, budget, placed + drawn_[piece], depth + 1);
                if (done)
                    return true;
                --counts_[way.type];
                placed_.pop_back();
            }
            if (used_ > limit_ || cancelled())
                return false;
        }
        if (dead_.size() < kMaxDead)
            dead_.insert(key);
        return false;
    }

    const StripSearch& s_;
    std::uint64_t limit_ = 0;
    std::uint64_t round_ = 0;
    bool turned_ = false; // the board and the pieces turned, the skyline rising along the length
    i64 length_ = 0;
    i64 width_ = 0;
    i64 slack_ = 0;
    std::vector<Type> types_;
    std::vector<std::uint64_t> drawn_;
    std::vector<std::size_t> counts_;
    std::vector<Found> placed_;
    std::unordered_set<std::uint64_t> dead_;
    std::vector<std::uint64_t> sums_;
    std::vector<std::uint64_t> before_;
    std::uint64_t used_ = 0;
};

} // namespace

std::uint64_t restartLength(std::uint64_t i)
{
    if (i == 0)
        return 1;
    for (;;) {
        std::uint64_t k = 1;
        while ((std::uint64_t{1} << k) - 1 < i)
            ++k;
        if (i == (std::uint64_t{1} << k) - 1)
            return std::uint64_t{1} << (k - 1);
        i -= (std::uint64_t{1} << (k - 1)) - 1;
    }
}


std::vector<StripBoard> tilingSearch(const StripSearch& search, std::uint64_t* stepsUsed)
{
    if (stepsUsed)
        *stepsUsed = 0;
    if (search.which.empty() || search.which.size() > kStripSearchMaxPieces || search.length <= 0 ||
        search.width <= 0 || search.lowerBound == 0 || search.lowerBound > kStripSearchMaxPieces ||
        (search.length + search.kerf) * (search.width + search.kerf) > (std::int64_t{1} << 40))
        return {};
    // Rounds on the board as it lies and turned in turn: a search that took a wrong way early (a
    // piece of another board) rarely finds its way back, a new order soon does. A round that
    // takes no step found no room for the pieces at all (more than the boards hold).
    std::array<Tiling, 2> runs{Tiling(search, false), Tiling(search, true)};
    std::vector<StripBoard> boards;
    const std::uint64_t used = restartRounds(search, kShortestRound, 2, [&](std::uint64_t i, std::uint64_t budget) {
        Tiling& run = runs[i % 2];
        const std::uint64_t before = run.stepsUsed();
        const bool found = run.attempt(budget);
        if (found)
            boards = run.boards();
        return std::pair{found, run.stepsUsed() - before};
    });
    if (stepsUsed)
        *stepsUsed = used;
    return boards;
}

} // namespace korvadel::layout
