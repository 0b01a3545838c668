#include "layout/guillotine.h"

#include "layout/pack_phases.h"
#include "layout/pack_placing.h"
#include "layout/strip_search.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvadel::layout {

using namespace packing;

std::size_t sheetLowerBound(std::span<const Piece> pieces, const Sheet& sheet)
{
    const i64 L = sheet.usableLength();
    const i64 W = sheet.usableWidth();
    if (L <= 0 || W <= 0)
        return 0;
    const i64 k = sheet.kerf;
    const auto big = [&](i64 dx, i64 dy) { return 2 * dx + k > L && 2 * dy + k > W; };
    const double board = static_cast<double>(L) * static_cast<double>(W);
    // A whisker below a whole number is that number: the product of two sides is exact in a double.
    const auto boardsFor = [&](double area) { return static_cast<std::size_t>(std::ceil(area / board - 1e-9)); };
    double area = 0;
    // The parts over half the board both ways, each on a board of its own: the widest gap beside
    // one (along either side, in either turning) and the room its board has left.
    std::vector<std::pair<i64, double>> alone;
    // The others: their shorter side and area.
    std::vector<std::pair<i64, double>> others;
    for (const Piece& p : pieces) {
        const bool straight = p.length > 0 && p.width > 0 && p.length <= L && p.width <= W;
        const bool turned = p.mayTurn && p.length > 0 && p.width > 0 && p.width <= L && p.length <= W;
        if (!straight && !turned)
            continue;
        const double a = static_cast<double>(p.length) * static_cast<double>(p.width);
        area += a;
        if ((!straight || big(p.length, p.width)) && (!turned || big(p.width, p.length))) {
            i64 gap = -1;
            if (straight)
                gap = std::max({gap, L - p.length - k, W - p.width - k});
            if (turned)
                gap = std::max({gap, L - p.width - k, W - p.length - k});
            alone.emplace_back(gap, board - a);
        } else {
            others.emplace_back(std::min(p.length, p.width), a);
        }
    }
    std::size_t bound = std::max(boardsFor(area), alone.size());
    // The others with both sides at least q fit beside no part alone whose gaps are all narrower
    // than q: those boards take none of them, and the room left on the other boards of parts
    // alone is all they find there. Each q among the others' shorter sides.
    std::sort(alone.begin(), alone.end());
    std::sort(others.begin(), others.end());
    double othersArea = 0; // of the others with both sides at least q
    for (const auto& o : others)
        othersArea += o.second;
    double room = 0; // left on the boards of the parts alone with a gap of at least q
    for (const auto& a : alone)
        room += a.second;
    std::size_t blocked = 0; // the parts alone with a gap under q, the first in order of gap
    for (std::size_t i = 0; i < others.size();) {
        const i64 q = others[i].first;
        while (blocked < alone.size() && alone[blocked].first < q)
            room -= alone[blocked++].second;
        if (othersArea > room)
            bound = std::max(bound, alone.size() + boardsFor(othersArea - room));
        for (; i < others.size() && others[i].first == q; ++i)
            othersArea -= others[i].second;
    }
    return bound;
}

namespace {

// The pieces a window of boards holds at most, for the beam search: enough for it to mix sizes, few
// enough that a narrow beam still gets far on its share of the steps.
constexpr std::size_t kWindowPieces = 160;

// The width of the corrected passes: wide enough to hold a tight layout's variants, narrow enough
// for many passes.
constexpr std::size_t kCorrectedWidth = 256;

// The least filled boards, in windows of up to kWindowPieces pieces from the emptiest up, each laid
// out by the beam search on one board fewer; a window it fits replaces its boards. Each window has an
// equal share of `steps`, at least enough for a few narrow passes; windows past the steps are left
// as they are.
template <class SolutionOf>
void rebuildWindows(Packer& packer, StripSearch search, Solution& best, std::size_t bound, std::uint64_t steps,
                    const SolutionOf& solutionOf, bool& cancelled)
{
    std::vector<std::size_t> byFill(best.bins.size());
    for (std::size_t b = 0; b < byFill.size(); ++b)
        byFill[b] = b;
    std::stable_sort(byFill.begin(), byFill.end(),
                     [&](std::size_t a, std::size_t b) { return best.bins[a].used < best.bins[b].used; });
    // Windows in order, each a run of boards by fill.
    std::vector<std::pair<std::size_t, std::size_t>> windows; // [first, last) into byFill
    for (std::size_t at = 0; at < byFill.size();) {
        std::size_t pieces = 0;
        std::size_t end = at;
        while (end < byFill.size() && (end == at || pieces + best.bins[byFill[end]].parts.size() <= kWindowPieces))
            pieces += best.bins[byFill[end++]].parts.size();
        if (end - at >= 2)
            windows.emplace_back(at, end);
        at = end;
    }
    if (windows.empty())
        return;
    // A few narrow passes: more windows at a narrow beam saved more boards than fewer at a wide one.
    constexpr std::uint64_t kLeastPerWindow = 500'000;
    const std::uint64_t share = std::max(kLeastPerWindow, steps / windows.size());
    const std::uint64_t limit = packer.steps() + steps;
    std::vector<std::uint32_t> which;
    std::vector<Piece> windowPieces;
    std::vector<std::size_t> gone;
    std::vector<Bin> added;
    double spreadChange = 0;
    for (const auto& [first, last] : windows) {
        if (packer.steps() + share > limit || best.bins.size() - gone.size() + added.size() <= bound)
            break;
        if (packer.cancelled()) {
            cancelled = true;
            break;
        }
        which.clear();
        windowPieces.clear();
        for (std::size_t i = first; i < last; ++i)
            for (const Placed& p : best.bins[byFill[i]].parts) {
                which.push_back(p.piece);
                windowPieces.push_back(search.pieces[p.piece]);
            }
        if (which.size() > kStripSearchMaxPieces)
            continue;
        const Sheet usable{static_cast<std::int32_t>(search.length), static_cast<std::int32_t>(search.width), 0, 0, 0, 0,
                           static_cast<std::int32_t>(search.kerf)};
        search.which = which;
        search.maxBoards = last - first - 1;
        search.lowerBound = sheetLowerBound(windowPieces, usable);
        search.steps = share;
        if (search.lowerBound > search.maxBoards)
            continue;
        std::uint64_t used = 0;
        std::vector<StripBoard> boards = stripSearch(search, &used);
        packer.charge(used);
        if (boards.empty() || boards.size() >= last - first)
            continue;
        Solution found = solutionOf(boards);
        for (std::size_t i = first; i < last; ++i) {
            gone.push_back(byFill[i]);
            spreadChange -= packer.fillSquared(best.bins[byFill[i]]);
        }
        spreadChange += found.spread;
        for (Bin& bin : found.bins)
            added.push_back(std::move(bin));
    }
    if (gone.empty())
        return;
    std::vector<bool> replaced(best.bins.size(), false);
    for (const std::size_t b : gone)
        replaced[b] = true;
    std::vector<Bin> kept;
    kept.reserve(best.bins.size() - gone.size() + added.size());
    for (std::size_t b = 0; b < best.bins.size(); ++b)
        if (!replaced[b])
            kept.push_back(std::move(best.bins[b]));
    for (Bin& bin : added)
        kept.push_back(std::move(bin));
    best.bins = std::move(kept);
    best.spread += spreadChange;
}

} // namespace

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

    // The starts (layout/pack_phases.h); the search starts from the few best.
    const auto orders = startOrders(packed, base);
    std::vector<Start> starts = runStarts(packer, orders, bound, options.effort, result.cancelled);
    if (starts.empty())
        return result;
    Solution best = starts.front().solution;

    const auto solutionOf = [&](std::vector<StripBoard>& boards) {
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
        return found;
    };
    StripSearch search;
    search.pieces = packed;
    search.which = base;
    search.length = usableL;
    search.width = usableW;
    search.kerf = sheet.kerf;
    search.stacks = packer.stages() != 2;
    search.maxBoards = best.bins.size() - 1;
    search.lowerBound = bound;
    search.cancel = options.cancel;

    // With no stage limit, a job of a few hundred pieces that may fill its boards all but exactly
    // first gets the depth-first searches for boards cut whole, with over half the steps: a board
    // saved there is worth the time, and a job that does not fill its boards all but exactly skips
    // them.
    if (!result.cancelled && best.bins.size() > bound && base.size() <= kStripSearchMaxPieces &&
        packer.stages() == 0) {
        search.steps = options.effort / 16 * 9;
        std::uint64_t stepsUsed = 0;
        std::vector<StripBoard> boards = wholeBoardSearch(search, &stepsUsed);
        packer.charge(stepsUsed);
        if (!boards.empty())
            best = solutionOf(boards);
        if (packer.cancelled())
            result.cancelled = true;
    }

    // A job of a few hundred pieces also gets the beam search, which builds the boards one by one
    // as tight as it can; it helps most where a board is saved only by a near perfect fit. It has
    // half the steps; the order search an eighth, the repacks the rest.
    if (!result.cancelled && best.bins.size() > bound && base.size() <= kStripSearchMaxPieces) {
        search.steps = options.effort / 2;
        std::uint64_t stepsUsed = 0;
        std::vector<StripBoard> boards = stripSearch(search, &stepsUsed);
        packer.charge(stepsUsed);
        if (!boards.empty())
            best = solutionOf(boards);
        if (packer.cancelled())
            result.cancelled = true;
    }

    // With a stage limit, a job that may fill its boards all but exactly and that the beam search
    // left above its bound gets the block search within the stages, with an eighth of the steps:
    // past about forty parts the depth-first search over strips and stacks rarely finds the one
    // layout that fits.
    if (!result.cancelled && best.bins.size() > bound && base.size() <= kStripSearchMaxPieces &&
        packer.stages() > 0) {
        search.steps = options.effort / 8;
        search.maxStages = packer.stages();
        std::uint64_t stepsUsed = 0;
        std::vector<StripBoard> boards = wholeBoardSearch(search, &stepsUsed);
        search.maxStages = 0;
        packer.charge(stepsUsed);
        if (!boards.empty())
            best = solutionOf(boards);
        if (packer.cancelled())
            result.cancelled = true;
    }

    // Improvement: the order search from each kept start in turn, then the repacks of the least
    // filled board, within the steps the beam search leaves.
    const std::uint64_t searchFrom = packer.steps();
    Random random(0x4B6F72766164656CULL ^ base.size());
    searchOrders(packer, orders, starts, best, bound, searchFrom, options.effort / 8, random, result.cancelled);
    repackBoards(packer, orders, best, bound, searchFrom + options.effort / 2, random, result.cancelled);

    // A job the beam search takes that is still above its bound: passes of a middle width that
    // weigh the pieces the last pass left over more, a quarter of the steps. On tight jobs the
    // beam mostly dies with one large piece left that no width nor guide places in time.
    if (!result.cancelled && best.bins.size() > bound && base.size() <= kStripSearchMaxPieces) {
        search.steps = options.effort / 4;
        search.maxBoards = best.bins.size() - 1;
        search.correctedWidth = kCorrectedWidth;
        std::uint64_t stepsUsed = 0;
        std::vector<StripBoard> boards = stripSearch(search, &stepsUsed);
        search.correctedWidth = 0;
        packer.charge(stepsUsed);
        if (!boards.empty())
            best = solutionOf(boards);
        if (packer.cancelled())
            result.cancelled = true;
    }

    // A material too large for the beam search gets it window by window: the least filled boards'
    // pieces, a few hundred at a time, laid out anew on one board fewer (the steps the beam
    // search would have had).
    if (!result.cancelled && best.bins.size() > bound && base.size() > kStripSearchMaxPieces)
        rebuildWindows(packer, search, best, bound, options.effort / 2, solutionOf, result.cancelled);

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
