#include "layout/guillotine.h"

#include "layout/strip_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace korvadel::layout {

namespace {

using i64 = std::int64_t;

// Where a piece goes inside a free rectangle: which rectangle to take and how to cut it.
enum class FitRule { BestArea, BestShortSide, BestLongSide };
enum class SplitRule { ShorterLeftover, LongerLeftover, MaxArea, MinArea };

struct Rules {
    FitRule fit = FitRule::BestArea;
    SplitRule split = SplitRule::ShorterLeftover;
    bool bestBoard = false; // false: the first open board the piece fits on
};

// What a free rectangle is, when the cutting stages are limited: the rest of the board beyond the
// last strip (a piece there opens a strip), the rest of a strip beyond its last stack (a piece
// there opens a stack), or the rest of a stack above its last piece. Free: any cut.
enum class Level : std::uint8_t { Free, Board, Strip, Stack };

struct FreeRect {
    i64 x, y, w, h;
    Level level = Level::Free;
};

struct Placed {
    std::uint32_t piece;
    i64 x, y, dx, dy;
    bool rotated;
};

// What a board's free rectangles can hold at most: the longest and the widest, the largest
// short side and the largest area. Each is a bound a rectangle must meet for a piece to fit.
struct Room {
    i64 w = 0;
    i64 h = 0;
    i64 shortSide = 0;
    i64 area = 0;

    void add(const Room& r)
    {
        w = std::max(w, r.w);
        h = std::max(h, r.h);
        shortSide = std::max(shortSide, r.shortSide);
        area = std::max(area, r.area);
    }
    [[nodiscard]] bool admits(i64 dx, i64 dy, bool turn) const
    {
        return ((w >= dx && h >= dy) || (turn && w >= dy && h >= dx)) && shortSide >= std::min(dx, dy) &&
               area >= dx * dy;
    }
};

struct Bin {
    std::vector<FreeRect> free;
    std::vector<Placed> parts;
    i64 used = 0;
    i64 cut = 0;
    Room room; // bounds over the free rectangles, to pass over full boards quickly
};

// The boards' rooms in a tree, so that a piece finds the first board it may fit on without
// passing over the full ones, however many boards a job has.
class BoardIndex {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void clear()
    {
        size_ = 0;
        std::fill(tree_.begin(), tree_.end(), Room{});
    }

    void push(const Room& room)
    {
        if (size_ == capacity_) {
            std::vector<Room> old(tree_.begin() + static_cast<long>(capacity_),
                                  tree_.begin() + static_cast<long>(capacity_ + size_));
            capacity_ = std::max<std::size_t>(16, 2 * capacity_);
            tree_.assign(2 * capacity_, Room{});
            std::copy(old.begin(), old.end(), tree_.begin() + static_cast<long>(capacity_));
            for (std::size_t n = capacity_ - 1; n >= 1; --n) {
                tree_[n] = tree_[2 * n];
                tree_[n].add(tree_[2 * n + 1]);
            }
        }
        ++size_;
        update(size_ - 1, room);
    }

    void update(std::size_t board, const Room& room)
    {
        std::size_t n = capacity_ + board;
        tree_[n] = room;
        for (n /= 2; n >= 1; n /= 2) {
            tree_[n] = tree_[2 * n];
            tree_[n].add(tree_[2 * n + 1]);
        }
    }

    // The first board at or after `from` whose room admits dx x dy, or dy x dx when `turn`.
    std::size_t next(std::size_t from, i64 dx, i64 dy, bool turn, std::uint64_t& steps) const
    {
        if (from >= size_)
            return npos;
        return find(1, 0, capacity_, from, dx, dy, turn, steps);
    }

  private:
    std::size_t find(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from, i64 dx, i64 dy, bool turn,
                     std::uint64_t& steps) const
    {
        ++steps;
        if (hi <= from || !tree_[node].admits(dx, dy, turn))
            return npos;
        if (hi - lo == 1)
            return lo;
        const std::size_t mid = (lo + hi) / 2;
        const std::size_t left = find(2 * node, lo, mid, from, dx, dy, turn, steps);
        return left != npos ? left : find(2 * node + 1, mid, hi, from, dx, dy, turn, steps);
    }

    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Room> tree_; // the root at 1, board b's leaf at capacity_ + b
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

bool better(const Solution& a, const Solution& b)
{
    if (a.bins.size() != b.bins.size())
        return a.bins.size() < b.bins.size();
    return a.spread > b.spread + 1e-12;
}

// The best starts the search starts from, each with its share of the steps.
constexpr std::size_t kSearchStarts = 3;

// The stages the packer keeps to for a limit: none, 2 or 3.
int stagesFor(int maxStages)
{
    if (maxStages <= 0)
        return 0;
    return maxStages <= 2 ? 2 : 3;
}

// Small, fixed and the same on every platform, so the search repeats itself exactly.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

  private:
    std::uint64_t state_;
};

class Packer {
  public:
    // `usableL` and `usableW` are the trimmed board as the packer sees it: with the first cuts
    // along the board's width, the caller hands the board and the pieces in turned. A stage limit
    // above 3 packs in 3, which keeps it; a limit of 1 packs in 2.
    Packer(std::span<const Piece> pieces, i64 usableL, i64 usableW, i64 kerf, const PackOptions& options)
        : pieces_(pieces), usableL_(usableL), usableW_(usableW), kerf_(kerf), options_(options),
          stages_(stagesFor(options.maxStages))
    {
        for (const Piece& p : pieces) {
            if (p.length <= 0 || p.width <= 0)
                continue;
            minSide_ = std::min<i64>(minSide_, std::min(p.length, p.width));
            minArea_ = std::min<i64>(minArea_, i64{p.length} * p.width);
        }
    }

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
                    std::size_t maxBoards = 0)
    {
        Solution s;
        s.bins.reserve(order.size() / 4 + 1);
        index_.clear();
        steps_ += kDecodeSteps + order.size();
        for (const std::uint32_t index : order) {
            const Piece& p = pieces_[index];
            Choice best;
            // Every board stays open; the index passes over those that have no room for the piece.
            // Best-board placement weighs the first boards with room only, on a job of thousands.
            std::size_t looked = 0;
            for (std::size_t b = index_.next(0, p.length, p.width, p.mayTurn, steps_); b != BoardIndex::npos;
                 b = index_.next(b + 1, p.length, p.width, p.mayTurn, steps_)) {
                Choice c = bestInBin(s.bins[b], p, rules.fit);
                if (c.rect < 0)
                    continue;
                c.bin = b;
                if (!rules.bestBoard) {
                    best = c;
                    break;
                }
                if (best.rect < 0 || c.score < best.score)
                    best = c;
                if (++looked == kBestBoards)
                    break;
            }
            if (best.rect < 0 && maxBoards > 0 && s.bins.size() >= maxBoards) {
                s.left.push_back(index);
                s.leftArea += i64{p.length} * p.width;
                continue;
            }
            if (best.rect < 0) {
                Bin bin;
                bin.free.push_back({0, 0, usableL_, usableW_, stages_ == 0 ? Level::Free : Level::Board});
                bin.room = {usableL_, usableW_, std::min(usableL_, usableW_), usableL_ * usableW_};
                s.bins.push_back(std::move(bin));
                index_.push(bin.room);
                best = bestInBin(s.bins.back(), p, rules.fit);
                best.bin = s.bins.size() - 1;
            }
            Bin& bin = s.bins[best.bin];
            place(bin, best, index, rules.split);
            index_.update(best.bin, bin.room);
            // A job of tens of thousands of pieces takes a while per pass: look for a cancel now and then.
            if (steps_ > stepLimit || ((++placed_ & 1023) == 0 && cancelled())) {
                s.aborted = true;
                return s;
            }
        }
        for (const Bin& bin : s.bins)
            s.spread += fillSquared(bin);
        return s;
    }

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

    std::array<i64, 2> score(const FreeRect& r, i64 dx, i64 dy, FitRule fit) const
    {
        const i64 lw = r.w - dx;
        const i64 lh = r.h - dy;
        const i64 shortSide = std::min(lw, lh);
        const i64 longSide = std::max(lw, lh);
        switch (fit) {
        case FitRule::BestShortSide:
            return {shortSide, longSide};
        case FitRule::BestLongSide:
            return {longSide, shortSide};
        case FitRule::BestArea:
        default:
            return {r.w * r.h - dx * dy, shortSide};
        }
    }

    Choice bestInBin(const Bin& bin, const Piece& p, FitRule fit)
    {
        Choice best;
        ++steps_;
        if (!bin.room.admits(p.length, p.width, p.mayTurn))
            return best;
        steps_ += bin.free.size();
        for (std::size_t i = 0; i < bin.free.size(); ++i) {
            const FreeRect& r = bin.free[i];
            for (int turn = 0; turn < 2; ++turn) {
                if (turn == 1 && (!p.mayTurn || p.length == p.width))
                    break;
                const i64 dx = turn ? p.width : p.length;
                const i64 dy = turn ? p.length : p.width;
                if (dx > r.w || dy > r.h)
                    continue;
                const auto s = score(r, dx, dy, fit);
                if (best.rect < 0 || s < best.score) {
                    best.rect = static_cast<long>(i);
                    best.rotated = turn == 1;
                    best.score = s;
                }
            }
        }
        return best;
    }

    // The piece goes into the rectangle's corner; two guillotine cuts free it, the first across
    // the whole rectangle. What lies beyond a cut, less the kerf, stays free.
    void place(Bin& bin, const Choice& c, std::uint32_t index, SplitRule split)
    {
        const Piece& p = pieces_[index];
        const FreeRect r = bin.free[static_cast<std::size_t>(c.rect)];
        const i64 dx = c.rotated ? p.width : p.length;
        const i64 dy = c.rotated ? p.length : p.width;
        bin.parts.push_back({index, r.x, r.y, dx, dy, c.rotated});
        bin.used += dx * dy;

        bin.free[static_cast<std::size_t>(c.rect)] = bin.free.back();
        bin.free.pop_back();
        if (r.level == Level::Free)
            splitFree(bin, r, dx, dy, split);
        else
            splitStaged(bin, r, dx, dy);
        bin.room = {};
        for (const FreeRect& f : bin.free)
            bin.room.add({f.w, f.h, std::min(f.w, f.h), f.w * f.h});
    }

    // Two guillotine cuts free the piece, the first across the whole rectangle; on an empty board
    // that first cut runs along the length, so each board starts with a strip.
    void splitFree(Bin& bin, const FreeRect& r, i64 dx, i64 dy, SplitRule split)
    {
        const i64 lw = r.w - dx;
        const i64 lh = r.h - dy;
        bool acrossWidth = false; // first cut along x at y + dy, the full rectangle wide
        switch (split) {
        case SplitRule::ShorterLeftover:
            acrossWidth = lw <= lh;
            break;
        case SplitRule::LongerLeftover:
            acrossWidth = lw > lh;
            break;
        case SplitRule::MaxArea:
            acrossWidth = r.w * lh >= r.h * lw;
            break;
        case SplitRule::MinArea:
            acrossWidth = r.w * lh < r.h * lw;
            break;
        }
        if (bin.parts.size() == 1)
            acrossWidth = true;
        FreeRect top{};
        FreeRect right{};
        if (acrossWidth) {
            top = {r.x, r.y + dy + kerf_, r.w, lh - kerf_};
            right = {r.x + dx + kerf_, r.y, lw - kerf_, dy};
            bin.cut += (lh > 0 ? r.w : 0) + (lw > 0 ? dy : 0);
        } else {
            right = {r.x + dx + kerf_, r.y, lw - kerf_, r.h};
            top = {r.x, r.y + dy + kerf_, dx, lh - kerf_};
            bin.cut += (lw > 0 ? r.h : 0) + (lh > 0 ? dx : 0);
        }
        for (const FreeRect& f : {top, right})
            if (useful(f))
                bin.free.push_back(f);
    }

    // With the stages limited, the rectangle's kind decides the cuts. On the rest of the board the
    // piece opens a strip of its height (a first-stage cut), the rest of the strip beside it; in
    // a strip it opens a stack of its width (a second-stage cut), the rest of the stack above it
    // when there is a third stage (else a trim cut takes it off); in a stack a third-stage cut
    // frees it from the rest of the stack, and a trim cut takes off what the stack has beside it.
    // A rectangle that no piece of the job fits is waste from the start: the boards keep fewer.
    [[nodiscard]] bool useful(const FreeRect& f) const
    {
        return f.w > 0 && f.h > 0 && std::min(f.w, f.h) >= minSide_ && f.w * f.h >= minArea_;
    }

    void splitStaged(Bin& bin, const FreeRect& r, i64 dx, i64 dy)
    {
        const i64 lw = r.w - dx;
        const i64 lh = r.h - dy;
        FreeRect more{};
        FreeRect beside{};
        switch (r.level) {
        case Level::Board:
            more = {r.x, r.y + dy + kerf_, r.w, lh - kerf_, Level::Board};
            beside = {r.x + dx + kerf_, r.y, lw - kerf_, dy, Level::Strip};
            bin.cut += (lh > 0 ? r.w : 0) + (lw > 0 ? dy : 0);
            break;
        case Level::Strip:
            more = {r.x + dx + kerf_, r.y, lw - kerf_, r.h, Level::Strip};
            if (stages_ >= 3)
                beside = {r.x, r.y + dy + kerf_, dx, lh - kerf_, Level::Stack};
            bin.cut += (lw > 0 ? r.h : 0) + (lh > 0 ? dx : 0);
            break;
        case Level::Stack:
        case Level::Free:
            more = {r.x, r.y + dy + kerf_, r.w, lh - kerf_, Level::Stack};
            bin.cut += (lh > 0 ? r.w : 0) + (lw > 0 ? dy : 0);
            break;
        }
        for (const FreeRect& f : {more, beside})
            if (useful(f))
                bin.free.push_back(f);
    }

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

i64 longSide(const Piece& p)
{
    return std::max(p.length, p.width);
}
i64 shortSide(const Piece& p)
{
    return std::min(p.length, p.width);
}

// The starting orders, each largest first by its own measure; ties by index keep them stable.
std::vector<std::vector<std::uint32_t>> startOrders(std::span<const Piece> pieces, std::vector<std::uint32_t> base)
{
    using Key = std::array<i64, 2>;
    const std::array<Key (*)(const Piece&), 5> keys = {
        [](const Piece& p) {
            return Key{i64{p.length} * p.width, longSide(p)};
        },
        [](const Piece& p) {
            return Key{longSide(p), shortSide(p)};
        },
        [](const Piece& p) {
            return Key{i64{p.length} + p.width, longSide(p)};
        },
        [](const Piece& p) {
            return Key{p.length, p.width};
        },
        [](const Piece& p) {
            return Key{p.width, p.length};
        },
    };
    std::vector<std::vector<std::uint32_t>> orders;
    for (const auto key : keys) {
        std::vector<std::uint32_t> o = base;
        std::stable_sort(o.begin(), o.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return key(pieces[a]) > key(pieces[b]); });
        orders.push_back(std::move(o));
    }
    return orders;
}

} // namespace

std::size_t sheetLowerBound(std::span<const Piece> pieces, const Sheet& sheet)
{
    const i64 L = sheet.usableLength();
    const i64 W = sheet.usableWidth();
    if (L <= 0 || W <= 0)
        return 0;
    const auto big = [&](i64 dx, i64 dy) { return 2 * dx + sheet.kerf > L && 2 * dy + sheet.kerf > W; };
    double area = 0;
    std::size_t alone = 0;
    for (const Piece& p : pieces) {
        const bool straight = p.length > 0 && p.width > 0 && p.length <= L && p.width <= W;
        const bool turned = p.mayTurn && p.length > 0 && p.width > 0 && p.width <= L && p.length <= W;
        if (!straight && !turned)
            continue;
        area += static_cast<double>(p.length) * static_cast<double>(p.width);
        if ((!straight || big(p.length, p.width)) && (!turned || big(p.width, p.length)))
            ++alone;
    }
    const double boards = area / (static_cast<double>(L) * static_cast<double>(W));
    // A whisker below a whole number is that number: the product of two sides is exact in a double.
    const auto byArea = static_cast<std::size_t>(std::ceil(boards - 1e-9));
    return std::max(byArea, alone);
}

PackResult packPieces(std::span<const Piece> pieces, const Sheet& sheet, const PackOptions& options)
{
    PackResult result;
    // The packer's first cuts run along its length: for first cuts along the board's width it
    // packs the board and the pieces turned, and the placements are turned back at the end.
    const bool turnedBoard = !options.firstCutsAlongLength;
    std::vector<Piece> turnedPieces;
    if (turnedBoard)
        for (const Piece& p : pieces)
            turnedPieces.push_back({p.width, p.length, p.mayTurn});
    const std::span<const Piece> packed = turnedBoard ? std::span<const Piece>(turnedPieces) : pieces;
    const i64 usableL = turnedBoard ? sheet.usableWidth() : sheet.usableLength();
    const i64 usableW = turnedBoard ? sheet.usableLength() : sheet.usableWidth();
    Packer packer(packed, usableL, usableW, sheet.kerf, options);
    std::vector<std::uint32_t> base;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (packer.fits(packed[i]))
            base.push_back(static_cast<std::uint32_t>(i));
        else
            result.tooLarge.push_back(i);
    }
    if (base.empty())
        return result;

    const std::size_t bound = sheetLowerBound(pieces, sheet);
    constexpr auto unlimited = std::numeric_limits<std::uint64_t>::max();

    // Constructive phase: every start order under every rule. The few best starts are kept for
    // the search to start from.
    struct Start {
        Solution solution;
        std::size_t order = 0;
        Rules rules;
    };
    std::vector<Start> starts; // best first
    // A huge job stops trying starts once they have cost this much (the first always runs).
    const std::uint64_t startBudget = 2 * options.effort + 1'000'000;
    const auto orders = startOrders(packed, base);
    constexpr FitRule fits[] = {FitRule::BestArea, FitRule::BestShortSide, FitRule::BestLongSide};
    constexpr SplitRule splits[] = {SplitRule::ShorterLeftover, SplitRule::LongerLeftover, SplitRule::MaxArea,
                                    SplitRule::MinArea};
    // Each order under every rule: 3 rectangle rules x 4 split rules x first or best board.
    for (std::size_t start = 0; start < orders.size() * 24; ++start) {
        const Rules rules{fits[start / 8 % 3], splits[start / 2 % 4], start % 2 == 1};
        // With the stages limited the rectangle's kind decides the split: the split rules are one.
        if (packer.staged() && rules.split != SplitRule::ShorterLeftover)
            continue;
        Solution s = packer.decode(orders[start / 24], rules, unlimited);
        if (s.aborted) {
            result.cancelled = true;
            break;
        }
        auto at = starts.begin();
        while (at != starts.end() && !better(s, at->solution))
            ++at;
        if (at - starts.begin() < static_cast<long>(kSearchStarts)) {
            starts.insert(at, {std::move(s), start / 24, rules});
            if (starts.size() > kSearchStarts)
                starts.pop_back();
        }
        if (starts.front().solution.bins.size() <= bound || packer.steps() > startBudget)
            break;
        if (packer.cancelled()) {
            result.cancelled = true;
            break;
        }
    }
    if (starts.empty())
        return result;
    Solution best = starts.front().solution;

    // A job of a few hundred pieces also gets the beam search, which builds the boards one by one
    // as tight as it can; it helps most where a board is saved only by a near perfect fit. It has
    // half the steps; the order search an eighth, the repacks the rest.
    if (!result.cancelled && best.bins.size() > bound && base.size() <= kStripSearchMaxPieces) {
        StripSearch search;
        search.pieces = packed;
        search.which = base;
        search.length = usableL;
        search.width = usableW;
        search.kerf = sheet.kerf;
        search.stacks = packer.stages() != 2;
        search.maxBoards = best.bins.size() - 1;
        search.lowerBound = bound;
        search.steps = options.effort / 2;
        search.cancel = options.cancel;
        std::uint64_t stepsUsed = 0;
        std::vector<StripBoard> boards = stripSearch(search, &stepsUsed);
        packer.charge(stepsUsed);
        if (!boards.empty()) {
            Solution found;
            for (StripBoard& board : boards) {
                Bin bin;
                for (const Placement& p : board.parts)
                    bin.parts.push_back({static_cast<std::uint32_t>(p.piece), p.x, p.y, p.dx, p.dy, p.rotated});
                bin.used = board.used;
                bin.cut = board.cut;
                found.spread += packer.fillSquared(bin);
                found.bins.push_back(std::move(bin));
            }
            best = std::move(found);
        }
        if (packer.cancelled())
            result.cancelled = true;
    }

    // Improvement, from each kept start in turn with an equal share of the steps: a piece of the
    // least filled board moves forward, or two pieces swap, now and then under another rule; a
    // change is kept when the layout needs no more boards and its load is no more even (the sum
    // of squared fills, which rises as the least filled board empties). Stops at the lower bound
    // or when the steps run out.
    const std::uint64_t searchFrom = packer.steps();
    const std::uint64_t orderSteps = options.effort / 8;
    Random random(0x4B6F72766164656CULL ^ base.size());
    std::vector<std::size_t> position(packed.size());
    for (std::size_t round = 0; round < starts.size(); ++round) {
        const std::uint64_t limit = searchFrom + orderSteps / starts.size() * (round + 1);
        std::vector<std::uint32_t> order = orders[starts[round].order];
        Rules rules = starts[round].rules;
        Solution current = std::move(starts[round].solution);
        while (!result.cancelled && best.bins.size() > bound && packer.steps() < limit) {
            std::vector<std::uint32_t> trial = order;
            const std::size_t n = trial.size();
            packer.charge(2 * n + current.bins.size());
            if (random.below(3) != 0 && current.bins.size() > 1) {
                // The least filled board's pieces are the ones that keep it open.
                std::size_t emptiest = 0;
                for (std::size_t b = 1; b < current.bins.size(); ++b)
                    if (current.bins[b].used < current.bins[emptiest].used)
                        emptiest = b;
                for (std::size_t i = 0; i < n; ++i)
                    position[trial[i]] = i;
                const auto& parts = current.bins[emptiest].parts;
                const std::uint32_t piece = parts[random.below(parts.size())].piece;
                const std::size_t from = position[piece];
                const std::size_t to = random.below(from + 1);
                std::rotate(trial.begin() + static_cast<long>(to), trial.begin() + static_cast<long>(from),
                            trial.begin() + static_cast<long>(from) + 1);
            } else {
                std::swap(trial[random.below(n)], trial[random.below(n)]);
            }
            Rules trialRules = rules;
            if (random.below(8) == 0)
                trialRules.split = static_cast<SplitRule>(random.below(4));
            Solution s = packer.decode(trial, trialRules, limit);
            if (s.aborted) {
                result.cancelled = packer.cancelled();
                break;
            }
            if (!better(current, s)) {
                current = std::move(s);
                order = std::move(trial);
                rules = trialRules;
                if (better(current, best))
                    best = current;
            }
            if (packer.cancelled())
                result.cancelled = true;
        }
        if (result.cancelled || best.bins.size() <= bound)
            break;
    }

    // Then the boards themselves: the least filled board and one to four others (drawn), their
    // pieces packed anew on one board fewer, in a drawn order under drawn rules. When they fit, a
    // board is saved; when they need as many boards as before and load them less evenly (so the
    // least filled one holds less), that is kept too, and the next try starts from it.
    const std::uint64_t limit = searchFrom + options.effort / 2;
    std::vector<std::vector<std::uint32_t>> ranks; // per start order, each piece's place in it
    if (!result.cancelled && best.bins.size() > bound && packer.steps() < limit)
        for (const auto& o : orders) {
            ranks.emplace_back(packed.size(), 0);
            for (std::size_t i = 0; i < o.size(); ++i)
                ranks.back()[o[i]] = static_cast<std::uint32_t>(i);
        }
    std::vector<std::uint32_t> group;
    std::vector<std::size_t> chosen;
    while (!result.cancelled && best.bins.size() > bound && best.bins.size() > 1 && packer.steps() < limit) {
        std::size_t emptiest = 0;
        for (std::size_t b = 1; b < best.bins.size(); ++b)
            if (best.bins[b].used < best.bins[emptiest].used)
                emptiest = b;
        const std::size_t others = 1 + random.below(std::min<std::size_t>(4, best.bins.size() - 1));
        chosen.assign(1, emptiest);
        while (chosen.size() < others + 1) {
            const std::size_t b = random.below(best.bins.size());
            if (std::find(chosen.begin(), chosen.end(), b) == chosen.end())
                chosen.push_back(b);
        }
        group.clear();
        double before = 0;
        for (const std::size_t b : chosen) {
            for (const Placed& p : best.bins[b].parts)
                group.push_back(p.piece);
            before += packer.fillSquared(best.bins[b]);
        }
        // Largest first by a drawn measure, with a few pieces drawn forward.
        const auto& rank = ranks[random.below(ranks.size())];
        std::sort(group.begin(), group.end(), [&](std::uint32_t a, std::uint32_t b) { return rank[a] < rank[b]; });
        packer.charge(best.bins.size() + 8 * group.size());
        for (std::size_t k = random.below(4); k > 0; --k) {
            const std::size_t from = random.below(group.size());
            const std::size_t to = random.below(from + 1);
            std::rotate(group.begin() + static_cast<long>(to), group.begin() + static_cast<long>(from),
                        group.begin() + static_cast<long>(from) + 1);
        }
        const Rules rules{static_cast<FitRule>(random.below(3)), static_cast<SplitRule>(random.below(4)),
                          random.below(2) == 1};
        Solution fewer = packer.decode(group, rules, limit, others);
        if (fewer.aborted) {
            result.cancelled = packer.cancelled();
            break;
        }
        Solution* kept = nullptr;
        Solution same;
        if (fewer.leftArea == 0) {
            kept = &fewer;
        } else {
            same = packer.decode(group, rules, limit, others + 1);
            if (same.aborted) {
                result.cancelled = packer.cancelled();
                break;
            }
            if (same.leftArea == 0 && same.spread >= before)
                kept = &same;
        }
        if (kept) {
            std::sort(chosen.begin(), chosen.end());
            for (std::size_t i = chosen.size(); i-- > 0;)
                best.bins.erase(best.bins.begin() + static_cast<long>(chosen[i]));
            best.spread += kept->spread - before;
            for (Bin& bin : kept->bins)
                best.bins.push_back(std::move(bin));
        }
        if (packer.cancelled())
            result.cancelled = true;
    }

    const i64 trimCuts = (sheet.trimLength1 > 0 ? sheet.width : 0) + (sheet.trimLength2 > 0 ? sheet.width : 0) +
                         (sheet.trimWidth1 > 0 ? sheet.length : 0) + (sheet.trimWidth2 > 0 ? sheet.length : 0);
    for (const Bin& bin : best.bins) {
        SheetLayout layout;
        layout.cutLength = bin.cut + trimCuts;
        for (const Placed& p : bin.parts) {
            const i64 x = turnedBoard ? p.y : p.x;
            const i64 y = turnedBoard ? p.x : p.y;
            const i64 dx = turnedBoard ? p.dy : p.dx;
            const i64 dy = turnedBoard ? p.dx : p.dy;
            layout.parts.push_back({p.piece, static_cast<std::int32_t>(x + sheet.trimLength1),
                                    static_cast<std::int32_t>(y + sheet.trimWidth1), static_cast<std::int32_t>(dx),
                                    static_cast<std::int32_t>(dy), p.rotated});
        }
        std::sort(layout.parts.begin(), layout.parts.end(),
                  [](const Placement& a, const Placement& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        result.sheets.push_back(std::move(layout));
    }
    return result;
}

} // namespace korvadel::layout
