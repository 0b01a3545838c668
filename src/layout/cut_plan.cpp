#include "layout/cut_plan.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace korvadel::layout {

bool Leftover::isOffcut(std::int32_t minLength, std::int32_t minWidth) const
{
    return length() >= std::max(minLength, minWidth) && width() >= std::min(minLength, minWidth);
}

namespace {

struct Planner {
    std::span<const CutArea> parts;
    std::int32_t kerf = 0;
    int maxStages = 0;
    CutPlan plan;

    // One piece of board along an axis: from..to, the parts in it (none: a leftover).
    struct Piece {
        std::int32_t from = 0;
        std::int32_t to = 0;
        std::vector<std::size_t> parts;
    };
    // A piece and the cut that takes it off what is left, in the saw's order. A cut may come
    // without a piece (it shaves off a sliver narrower than the kerf) and the last piece without
    // a cut.
    struct Step {
        std::optional<Piece> piece;
        std::optional<std::int32_t> cut; // where the kerf begins
    };

    static std::int32_t start(const CutArea& a, bool acrossX) { return acrossX ? a.x : a.y; }
    static std::int32_t end(const CutArea& a, bool acrossX) { return acrossX ? a.x + a.dx : a.y + a.dy; }

    // The steps that cuts at right angles to the axis (x when `acrossX`) give. A cut runs only
    // where its whole kerf misses every part: parts closer than the kerf along the axis stay in
    // one piece. Each part group is cut free flush with both its ends, so its piece is no larger
    // than the parts in it; a cut may then reach back into an earlier cut's kerf, or past the
    // region's end, where no board is left.
    std::vector<Step> split(const CutArea& region, const std::vector<std::size_t>& inside, bool acrossX) const
    {
        std::vector<std::size_t> order = inside;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::pair{start(parts[a], acrossX), end(parts[a], acrossX)} <
                   std::pair{start(parts[b], acrossX), end(parts[b], acrossX)};
        });
        std::vector<Step> steps;
        const std::int32_t regionEnd = end(region, acrossX);
        std::int32_t cursor = start(region, acrossX);
        std::size_t i = 0;
        while (i < order.size()) {
            const std::int32_t groupStart = start(parts[order[i]], acrossX);
            // Board ahead of the parts: a leftover when it is wider than the kerf, taken off by a
            // cut that ends where they begin.
            if (groupStart > cursor) {
                Step ahead;
                if (groupStart - kerf > cursor)
                    ahead.piece = Piece{cursor, groupStart - kerf, {}};
                ahead.cut = groupStart - kerf;
                steps.push_back(std::move(ahead));
                cursor = groupStart;
            }
            Piece piece{cursor, end(parts[order[i]], acrossX), {}};
            while (i < order.size() && start(parts[order[i]], acrossX) < piece.to + kerf) {
                piece.to = std::max(piece.to, end(parts[order[i]], acrossX));
                piece.parts.push_back(order[i]);
                ++i;
            }
            cursor = piece.to;
            Step step{std::move(piece), std::nullopt};
            if (cursor < regionEnd) {
                step.cut = cursor;
                cursor += kerf;
            }
            steps.push_back(std::move(step));
        }
        if (cursor < regionEnd)
            steps.push_back({Piece{cursor, regionEnd, {}}, std::nullopt});
        return steps;
    }

    static bool anyCut(const std::vector<Step>& steps)
    {
        return std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.cut.has_value(); });
    }

    static CutArea pieceArea(const CutArea& region, const Piece& piece, bool acrossX)
    {
        return acrossX ? CutArea{piece.from, region.y, piece.to - piece.from, region.dy}
                       : CutArea{region.x, piece.from, region.dx, piece.to - piece.from};
    }

    // Cuts the region: along `preferAcrossX` first when that cuts anything. `parentStage` is the
    // stage of the cut that gave the region (0 for the whole board) and `parentAcrossX` its
    // direction: a cut parallel to it needs no turn of the piece and belongs to the same stage.
    // False when the region cannot be cut edge to edge.
    bool cut(const CutArea& region, const std::vector<std::size_t>& inside, bool preferAcrossX,
             const std::string& prefix, int parentStage, bool parentAcrossX)
    {
        if (inside.empty()) {
            if (region.dx > 0 && region.dy > 0)
                plan.leftovers.push_back({region});
            return true;
        }
        bool acrossX = preferAcrossX;
        std::vector<Step> steps = split(region, inside, acrossX);
        if (!anyCut(steps)) {
            acrossX = !acrossX;
            steps = split(region, inside, acrossX);
        }
        if (!anyCut(steps))
            return inside.size() == 1; // one part, its piece cut to size
        const int stage = parentStage == 0 ? 1 : acrossX == parentAcrossX ? parentStage : parentStage + 1;
        // Past the last stage allowed only a part alone in its piece may still be cut to size.
        const bool trim = maxStages > 0 && stage == maxStages + 1 && inside.size() == 1;
        if (trim)
            plan.trims = true;
        else
            plan.stages = std::max(plan.stages, stage);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const std::string number = prefix.empty() ? std::to_string(k + 1) : prefix + "." + std::to_string(k + 1);
            // The cut takes the piece off what is left; then the piece is cut up.
            if (steps[k].cut) {
                // A cut across x lies at an x and runs along the board's width.
                const std::int32_t from = acrossX ? region.y : region.x;
                const std::int32_t to = acrossX ? region.y + region.dy : region.x + region.dx;
                plan.cuts.push_back({number, trim ? maxStages : stage, !acrossX, *steps[k].cut, from, to, trim});
            }
            if (steps[k].piece && !cut(pieceArea(region, *steps[k].piece, acrossX), steps[k].piece->parts, !acrossX,
                                       number, stage, acrossX))
                return false;
        }
        return true;
    }
};

} // namespace

CutPlan planCuts(std::span<const CutArea> parts, const Sheet& sheet, bool firstCutsAlongLength, int maxStages)
{
    Planner planner{parts, sheet.kerf, maxStages, {}};
    std::vector<std::size_t> all(parts.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    const CutArea usable{sheet.trimLength1, sheet.trimWidth1, static_cast<std::int32_t>(sheet.usableLength()),
                         static_cast<std::int32_t>(sheet.usableWidth())};
    // Cuts along the length lie at a y: they cut across the y axis.
    if (!planner.cut(usable, all, !firstCutsAlongLength, std::string(), 0, false))
        return CutPlan{false, {}, {}, 0, false};
    return std::move(planner.plan);
}

CutPlan planCuts(const LayoutBoard& board, const Sheet& sheet, bool firstCutsAlongLength, int maxStages)
{
    std::vector<CutArea> parts;
    parts.reserve(board.parts.size());
    for (const LayoutPart& p : board.parts)
        parts.push_back({p.x, p.y, p.dx, p.dy});
    return planCuts(parts, sheet, firstCutsAlongLength, maxStages);
}

CutPlan boardCutPlan(const JobLayout& layout, std::size_t board, const LayoutSettings& settings)
{
    const LayoutBoard& b = layout.boards.at(board);
    CutPlan plan = planCuts(b, layout.boardSheet(board), settings.firstCutsAlongLength, settings.maxStages);
    for (Leftover& l : plan.leftovers)
        l.offcut = l.isOffcut(settings.offcutMinLength, settings.offcutMinWidth);
    return plan;
}

} // namespace korvadel::layout
