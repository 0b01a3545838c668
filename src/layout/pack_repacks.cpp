/*
 * Repeatedly takes the least filled board of `best` and one to four drawn others, gathers their
 * pieces, and orders them by a drawn start order with a few moved forward. It decodes them under
 * drawn rules on one board fewer and, failing that, on as many boards. A result that holds every
 * piece replaces the chosen boards: a smaller count always, the same count only when its sum of
 * squared fills is no lower. The ranks are built once, and only when the loop will run.
 */
#include "layout/pack_phases.h"

#include <algorithm>
#include <utility>

namespace korvadel::layout::packing {

void repackBoards(Packer& packer, const std::vector<std::vector<std::uint32_t>>& orders, Solution& best,
                  std::size_t bound, std::uint64_t limit, Random& random, bool& cancelled)
{

    std::vector<std::vector<std::uint32_t>> ranks; // per start order, each piece's place in it
    if (!cancelled && best.bins.size() > bound && packer.steps() < limit)
        for (const auto& o : orders) {
            ranks.emplace_back(packer.pieceCount(), 0);
            for (std::size_t i = 0; i < o.size(); ++i)
                ranks.back()[o[i]] = static_cast<std::uint32_t>(i);
        }
    std::vector<std::uint32_t> group;
    std::vector<std::size_t> chosen;
    while (!cancelled && best.bins.size() > bound && best.bins.size() > 1 && packer.steps() < limit) {
        std::size_t emptiest = 0;
        for (std::size_t b = 1; b < best.bins.size(); ++b)
            if (best.bins[b].used < best.bins[emptiest].used)
                emptiest = b;
        // below(k) gives 0..k-1, so with three boards `others` is 1 or 2; it never exceeds the
        // boards besides the emptiest, so the draws below find enough distinct ones.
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
        // Zero to three moves, each taking a piece to a drawn earlier place.
        for (std::size_t k = random.below(4); k > 0; --k) {
            const std::size_t from = random.below(group.size());
            const std::size_t to = random.below(from + 1);
            std::rotate(group.begin() + static_cast<long>(to), group.begin() + static_cast<long>(from),
                        group.begin() + static_cast<long>(from) + 1);
        }
        const Rules rules{static_cast<FitRule>(random.below(3)), static_cast<SplitRule>(random.below(4)),
                          random.below(2) == 1};
        // `others` boards is one fewer than the `others + 1` chosen; pieces that find no room add
        // to leftArea.
        Solution fewer = packer.decode(group, rules, limit, others);
        if (fewer.aborted) {
            cancelled = packer.cancelled();
            break;
        }
        Solution* kept = nullptr;
        Solution same;
        if (fewer.leftArea == 0) {
            kept = &fewer;
        } else {
            same = packer.decode(group, rules, limit, others + 1);
            if (same.aborted) {
                cancelled = packer.cancelled();
                break;
            }
            if (same.leftArea == 0 && same.spread >= before)
                kept = &same;
        }
        if (kept) {
            // Erasing from the highest index down keeps the lower indices pointing at the chosen
            // boards.
            std::sort(chosen.begin(), chosen.end());
            for (std::size_t i = chosen.size(); i-- > 0;)
                best.bins.erase(best.bins.begin() + static_cast<long>(chosen[i]));
            // The spread is adjusted by the difference rather than summed again; the new boards go
            // to the end.
            best.spread += kept->spread - before;
            for (Bin& bin : kept->bins)
                best.bins.push_back(std::move(bin));
        }
        if (packer.cancelled())
            cancelled = true;
    }
}

} // namespace korvadel::layout::packing
