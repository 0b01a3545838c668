#include "layout/guillotine.h"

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

constexpr std::size_t kOpenBoards = 100;

struct FreeRect {
    i64 x, y, w, h;
};

struct Placed {
    std::uint32_t piece;
    i64 x, y, dx, dy;
    bool rotated;
};

struct Bin {
    std::vector<FreeRect> free;
    std::vector<Placed> parts;
    i64 used = 0;
    i64 cut = 0;
    i64 maxFreeW = 0; // bounds over the free rectangles, to pass over full boards quickly
    i64 maxFreeH = 0;
};

struct Solution {
    std::vector<Bin> bins;
    // Boards first; then the sum of squared fill ratios, higher when the load is uneven, which is
    // what lets a board run empty.
    double spread = 0;
    bool aborted = false;
};

bool better(const Solution& a, const Solution& b)
{
    if (a.bins.size() != b.bins.size())
        return a.bins.size() < b.bins.size();
    return a.spread > b.spread + 1e-12;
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
    Packer(std::span<const Piece> pieces, const Sheet& sheet, const PackOptions& options)
        : pieces_(pieces), usableL_(sheet.usableLength()), usableW_(sheet.usableWidth()), kerf_(sheet.kerf),
          options_(options)
    {
    }

    [[nodiscard]] bool fits(const Piece& p) const
    {
        if (p.length <= 0 || p.width <= 0)
            return false;
        return (p.length <= usableL_ && p.width <= usableW_) ||
               (p.mayTurn && p.width <= usableL_ && p.length <= usableW_);
    }

    // Places the pieces in `order` one by one; stops early (aborted) when the step budget ends.
    Solution decode(const std::vector<std::uint32_t>& order, const Rules& rules, std::uint64_t stepLimit)
    {
        Solution s;
        s.bins.reserve(order.size() / 4 + 1);
        for (const std::uint32_t index : order) {
            const Piece& p = pieces_[index];
            Choice best;
            // Only the boards opened last are still open: on a job of thousands of boards a piece
            // would otherwise look at every full one.
            const std::size_t firstOpen = s.bins.size() > kOpenBoards ? s.bins.size() - kOpenBoards : 0;
            for (std::size_t b = firstOpen; b < s.bins.size(); ++b) {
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
            }
            if (best.rect < 0) {
                Bin bin;
                bin.free.push_back({0, 0, usableL_, usableW_});
                bin.maxFreeW = usableL_;
                bin.maxFreeH = usableW_;
                s.bins.push_back(std::move(bin));
                best = bestInBin(s.bins.back(), p, rules.fit);
                best.bin = s.bins.size() - 1;
            }
            place(s.bins[best.bin], best, index, rules.split);
            // A job of tens of thousands of pieces takes a while per pass: look for a cancel now and then.
            if (steps_ > stepLimit || ((++placed_ & 1023) == 0 && cancelled())) {
                s.aborted = true;
                return s;
            }
        }
        const double area = static_cast<double>(usableL_) * static_cast<double>(usableW_);
        for (const Bin& bin : s.bins) {
            const double fill = static_cast<double>(bin.used) / area;
            s.spread += fill * fill;
        }
        return s;
    }

    [[nodiscard]] std::uint64_t steps() const { return steps_; }
    [[nodiscard]] bool cancelled() const { return options_.cancel && options_.cancel->load(std::memory_order_relaxed); }

  private:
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
        const bool straight = p.length <= bin.maxFreeW && p.width <= bin.maxFreeH;
        const bool turned = p.mayTurn && p.width <= bin.maxFreeW && p.length <= bin.maxFreeH;
        ++steps_; // passing over a full board is work too, on jobs of thousands of boards
        if (!straight && !turned)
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
        bin.free[static_cast<std::size_t>(c.rect)] = bin.free.back();
        bin.free.pop_back();
        for (const FreeRect& f : {top, right})
            if (f.w > 0 && f.h > 0)
                bin.free.push_back(f);
        bin.maxFreeW = 0;
        bin.maxFreeH = 0;
        for (const FreeRect& f : bin.free) {
            bin.maxFreeW = std::max(bin.maxFreeW, f.w);
            bin.maxFreeH = std::max(bin.maxFreeH, f.h);
        }
    }

    std::span<const Piece> pieces_;
    i64 usableL_;
    i64 usableW_;
    i64 kerf_;
    PackOptions options_;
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
    Packer packer(pieces, sheet, options);
    std::vector<std::uint32_t> base;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (packer.fits(pieces[i]))
            base.push_back(static_cast<std::uint32_t>(i));
        else
            result.tooLarge.push_back(i);
    }
    if (base.empty())
        return result;

    const std::size_t bound = sheetLowerBound(pieces, sheet);
    constexpr auto unlimited = std::numeric_limits<std::uint64_t>::max();

    // Constructive phase: every start order under every rule.
    Solution best;
    std::vector<std::uint32_t> bestOrder;
    Rules bestRules;
    bool haveBest = false;
    // A huge job stops trying starts once they have cost this much (the first always runs).
    const std::uint64_t startBudget = 2 * options.effort + 1'000'000;
    const auto orders = startOrders(pieces, base);
    constexpr FitRule fits[] = {FitRule::BestArea, FitRule::BestShortSide, FitRule::BestLongSide};
    constexpr SplitRule splits[] = {SplitRule::ShorterLeftover, SplitRule::LongerLeftover, SplitRule::MaxArea,
                                    SplitRule::MinArea};
    // Each order under every rule: 3 rectangle rules x 4 split rules x first or best board.
    for (std::size_t start = 0; start < orders.size() * 24; ++start) {
        const Rules rules{fits[start / 8 % 3], splits[start / 2 % 4], start % 2 == 1};
        Solution s = packer.decode(orders[start / 24], rules, unlimited);
        if (s.aborted) {
            result.cancelled = true;
            break;
        }
        if (!haveBest || better(s, best)) {
            best = std::move(s);
            bestOrder = orders[start / 24];
            bestRules = rules;
            haveBest = true;
        }
        if (best.bins.size() <= bound || packer.steps() > startBudget)
            break;
        if (packer.cancelled()) {
            result.cancelled = true;
            break;
        }
    }

    // Improvement: move pieces of the least filled board forward, or swap two pieces, and keep
    // the change when the layout is no worse. Stops at the lower bound or when the steps run out.
    const std::uint64_t limit = packer.steps() + options.effort;
    Random random(0x4B6F72766164656CULL ^ base.size());
    std::vector<std::uint32_t> order = bestOrder;
    Solution current = best;
    std::vector<std::size_t> position(pieces.size());
    while (!result.cancelled && best.bins.size() > bound && packer.steps() < limit) {
        std::vector<std::uint32_t> trial = order;
        const std::size_t n = trial.size();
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
            const std::size_t a = random.below(n);
            const std::size_t b = random.below(n);
            std::swap(trial[a], trial[b]);
        }
        Rules rules = bestRules;
        if (random.below(8) == 0)
            rules.split = static_cast<SplitRule>(random.below(4));
        Solution s = packer.decode(trial, rules, limit);
        if (s.aborted) {
            result.cancelled = packer.cancelled();
            break;
        }
        if (!better(current, s)) {
            current = std::move(s);
            order = std::move(trial);
            bestRules = rules;
            if (better(current, best))
                best = current;
        }
        if (packer.cancelled())
            result.cancelled = true;
    }

    const i64 trimCuts = (sheet.trimLength1 > 0 ? sheet.width : 0) + (sheet.trimLength2 > 0 ? sheet.width : 0) +
                         (sheet.trimWidth1 > 0 ? sheet.length : 0) + (sheet.trimWidth2 > 0 ? sheet.length : 0);
    for (const Bin& bin : best.bins) {
        SheetLayout layout;
        layout.cutLength = bin.cut + trimCuts;
        for (const Placed& p : bin.parts)
            layout.parts.push_back({p.piece, static_cast<std::int32_t>(p.x + sheet.trimLength1),
                                    static_cast<std::int32_t>(p.y + sheet.trimWidth1), static_cast<std::int32_t>(p.dx),
                                    static_cast<std::int32_t>(p.dy), p.rotated});
        std::sort(layout.parts.begin(), layout.parts.end(),
                  [](const Placement& a, const Placement& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        result.sheets.push_back(std::move(layout));
    }
    return result;
}

} // namespace korvadel::layout
