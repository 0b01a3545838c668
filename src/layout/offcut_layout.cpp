#include "layout/offcut_layout.h"

#include <algorithm>
#include <numeric>

namespace korvadel::layout {

namespace {

bool fits(const Piece& p, const Sheet& s)
{
    const auto fitsAs = [&](std::int64_t l, std::int64_t w) { return l <= s.usableLength() && w <= s.usableWidth(); };
    return p.length > 0 && p.width > 0 && (fitsAs(p.length, p.width) || (p.mayTurn && fitsAs(p.width, p.length)));
}

double partsArea(const SheetLayout& sheet)
{
    double area = 0;
    for (const Placement& p : sheet.parts)
        area += static_cast<double>(p.dx) * static_cast<double>(p.dy);
    return area;
}

// The pieces at `chosen` packed on `sheet`, piece indexes mapped back to the caller's.
PackResult packSubset(std::span<const Piece> pieces, const std::vector<std::size_t>& chosen, const Sheet& sheet,
                      const PackOptions& options)
{
    std::vector<Piece> subset;
    subset.reserve(chosen.size());
    for (const std::size_t i : chosen)
        subset.push_back(pieces[i]);
    PackResult packed = packPieces(subset, sheet, options);
    for (SheetLayout& s : packed.sheets)
        for (Placement& p : s.parts)
            p.piece = chosen[p.piece];
    for (std::size_t& i : packed.tooLarge)
        i = chosen[i];
    return packed;
}

} // namespace

PackWithOffcutsResult packWithOffcuts(std::span<const Piece> pieces, const Sheet& board,
                                      std::span<const OffcutSheet> offcuts, const PackOptions& options)
{
    PackWithOffcutsResult result;
    result.whole = packPieces(pieces, board, options);
    if (offcuts.empty() || result.whole.cancelled || result.whole.sheets.empty())
        return result;

    std::vector<bool> placed(pieces.size(), false);
    for (const std::size_t i : result.whole.tooLarge)
        placed[i] = true; // never placed anywhere; kept out of the offcuts as well
    // Larger offcuts first: they take the most of the parts, and a small one is kept for a
    // small part of a later job.
    std::vector<std::size_t> order(offcuts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto area = [](const Sheet& s) { return s.usableLength() * s.usableWidth(); };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return area(offcuts[a].sheet) > area(offcuts[b].sheet); });
    // An offcut holds a few parts: a short search is enough.
    PackOptions small = options;
    small.effort = std::min<std::uint64_t>(options.effort / 20, 2'000'000);
    std::vector<OffcutPacking> used;
    for (const std::size_t k : order) {
        const OffcutSheet& offcut = offcuts[k];
        if (offcut.sheet.usableLength() <= 0 || offcut.sheet.usableWidth() <= 0)
            continue;
        std::vector<std::size_t> candidates;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (!placed[i] && (pieces[i].mayTurn || offcut.takesGrainParts) && fits(pieces[i], offcut.sheet))
                candidates.push_back(i);
        if (candidates.empty())
            continue;
        PackResult packed = packSubset(pieces, candidates, offcut.sheet, small);
        if (packed.cancelled) {
            result.whole.cancelled = true;
            return result;
        }
        if (packed.sheets.empty())
            continue;
        // The fullest of its boards is what this one offcut can hold.
        const auto best = std::max_element(packed.sheets.begin(), packed.sheets.end(),
                                           [](const SheetLayout& a, const SheetLayout& b) { return partsArea(a) < partsArea(b); });
        for (const Placement& p : best->parts)
            placed[p.piece] = true;
        used.push_back({k, std::move(*best)});
        if (std::all_of(placed.begin(), placed.end(), [](bool b) { return b; }))
            break;
    }
    if (used.empty())
        return result;

    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!placed[i])
            rest.push_back(i);
    PackResult whole;
    if (!rest.empty())
        whole = packSubset(pieces, rest, board, options);
    if (whole.cancelled) {
        result.whole.cancelled = true;
        return result;
    }
    // More whole boards than without offcuts (the parts left over happened to pack worse): the
    // layout without them stands.
    if (whole.sheets.size() > result.whole.sheets.size())
        return result;
    whole.tooLarge = result.whole.tooLarge;
    result.whole = std::move(whole);
    result.offcuts = std::move(used);
    return result;
}

} // namespace korvadel::layout
