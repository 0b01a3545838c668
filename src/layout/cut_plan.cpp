#include "layout/cut_plan.h"

#include <algorithm>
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
    CutPlan plan;

    // One piece of board along an axis: from..to, the parts in it (none: a leftover).
    struct Piece {
        std::int32_t from = 0;
        std::int32_t to = 0;
        std::vector<std::size_t> parts;
    };
    struct Split {
        std::vector<Piece> pieces;
        std::vector<std::int32_t> cuts; // where each kerf begins; cut k follows piece k
    };

    static std::int32_t start(const CutArea& a, bool acrossX) { return acrossX ? a.x : a.y; }
    static std::int32_t end(const CutArea& a, bool acrossX) { return acrossX ? a.x + a.dx : a.y + a.dy; }

    // The pieces that cuts at right angles to the axis (x when `acrossX`) give: every cut runs
    // where no part lies, the kerf after a part's end.
    Split split(const CutArea& region, const std::vector<std::size_t>& inside, bool acrossX) const
    {
        std::vector<std::size_t> order = inside;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::pair{start(parts[a], acrossX), end(parts[a], acrossX)} <
                   std::pair{start(parts[b], acrossX), end(parts[b], acrossX)};
        });
        Split s;
        const std::int32_t regionEnd = end(region, acrossX);
        std::int32_t cursor = start(region, acrossX);
        std::size_t i = 0;
        while (i < order.size()) {
            const std::int32_t groupStart = start(parts[order[i]], acrossX);
            // Waste or an offcut ahead of the parts, taken off by a cut that ends where they begin.
            if (groupStart - kerf > cursor) {
                s.pieces.push_back({cursor, groupStart - kerf, {}});
                s.cuts.push_back(groupStart - kerf);
                cursor = groupStart;
            }
            Piece piece{cursor, end(parts[order[i]], acrossX), {}};
            while (i < order.size() && start(parts[order[i]], acrossX) < piece.to) {
                piece.to = std::max(piece.to, end(parts[order[i]], acrossX));
                piece.parts.push_back(order[i]);
                ++i;
            }
            cursor = piece.to;
            s.pieces.push_back(std::move(piece));
            if (cursor < regionEnd) {
                s.cuts.push_back(cursor);
                cursor += kerf;
            }
        }
        if (cursor < regionEnd)
            s.pieces.push_back({cursor, regionEnd, {}});
        return s;
    }

    static CutArea pieceArea(const CutArea& region, const Piece& piece, bool acrossX)
    {
        return acrossX ? CutArea{piece.from, region.y, piece.to - piece.from, region.dy}
                       : CutArea{region.x, piece.from, region.dx, piece.to - piece.from};
    }

    // Cuts the region: along `preferX` first when that cuts anything. False when it cannot be cut
    // edge to edge.
    bool cut(const CutArea& region, const std::vector<std::size_t>& inside, bool preferAcrossX,
             const std::string& prefix, int stage)
    {
        if (inside.empty()) {
            if (region.dx > 0 && region.dy > 0)
                plan.leftovers.push_back({region});
            return true;
        }
        bool acrossX = preferAcrossX;
        Split s = split(region, inside, acrossX);
        if (s.cuts.empty()) {
            acrossX = !acrossX;
            s = split(region, inside, acrossX);
        }
        if (s.cuts.empty())
            return inside.size() == 1; // one part, its piece cut to size
        plan.stages = std::max(plan.stages, stage);
        for (std::size_t k = 0; k < s.pieces.size() || k < s.cuts.size(); ++k) {
            const std::string number = prefix.empty() ? std::to_string(k + 1) : prefix + "." + std::to_string(k + 1);
            // The cut takes the piece off what is left; then the piece is cut up.
            if (k < s.cuts.size()) {
                // A cut across x lies at an x and runs along the board's width.
                const std::int32_t from = acrossX ? region.y : region.x;
                const std::int32_t to = acrossX ? region.y + region.dy : region.x + region.dx;
                plan.cuts.push_back({number, stage, !acrossX, s.cuts[k], from, to});
            }
            if (k < s.pieces.size() &&
                !cut(pieceArea(region, s.pieces[k], acrossX), s.pieces[k].parts, !acrossX, number, stage + 1))
                return false;
        }
        return true;
    }
};

} // namespace

CutPlan planCuts(std::span<const CutArea> parts, const Sheet& sheet, bool firstCutsAlongLength)
{
    Planner planner{parts, sheet.kerf, {}};
    std::vector<std::size_t> all(parts.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    const CutArea usable{sheet.trimLength1, sheet.trimWidth1, static_cast<std::int32_t>(sheet.usableLength()),
                         static_cast<std::int32_t>(sheet.usableWidth())};
    // Cuts along the length lie at a y: they cut across the y axis.
    if (!planner.cut(usable, all, !firstCutsAlongLength, std::string(), 1))
        return CutPlan{false, {}, {}, 0};
    return std::move(planner.plan);
}

CutPlan planCuts(const LayoutBoard& board, const Sheet& sheet, bool firstCutsAlongLength)
{
    std::vector<CutArea> parts;
    parts.reserve(board.parts.size());
    for (const LayoutPart& p : board.parts)
        parts.push_back({p.x, p.y, p.dx, p.dy});
    return planCuts(parts, sheet, firstCutsAlongLength);
}

} // namespace korvadel::layout
