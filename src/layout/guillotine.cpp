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
    // first gets the depth-first search over cutting trees of any depth, with an eighth of the steps.
    if (!result.cancelled && best.bins.size() > bound && base.size() <= kStripSearchMaxPieces &&
        packer.stages() == 0) {
        search.steps = options.effort / 8;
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

    // Improvement: the order search from each kept start in turn, then the repacks of the least
    // filled board, within the steps the beam search leaves.
    const std::uint64_t searchFrom = packer.steps();
    Random random(0x4B6F72766164656CULL ^ base.size());
    searchOrders(packer, orders, starts, best, bound, searchFrom, options.effort / 8, random, result.cancelled);
    repackBoards(packer, orders, best, bound, searchFrom + options.effort / 2, random, result.cancelled);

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
