/*
 * Runs the order search from each kept start in turn. Each round changes its current piece order,
 * decodes it and keeps the trial unless the current layout is strictly better, and copies each
 * kept layout into `best` when it beats it. The rounds share `orderSteps` equally, and each runs
 * until the packer's running step count passes its own limit. A decode that aborts ends the round;
 * a cancel, or reaching `bound`, ends them all.
 */
#include "layout/pack_phases.h"

#include <algorithm>
#include <utility>

namespace korvadel::layout::packing {

void searchOrders(Packer& packer, const std::vector<std::vector<std::uint32_t>>& orders, std::vector<Start>& starts,
                  Solution& best, std::size_t bound, std::uint64_t searchFrom, std::uint64_t orderSteps, Random& random,
                  bool& cancelled)
{

    std::vector<std::size_t> position(packer.pieceCount());
    for (std::size_t round = 0; round < starts.size(); ++round) {
        // The limits are cumulative: with searchFrom 1000, orderSteps 9000 and three starts, the
        // rounds stop at 4000, 7000 and 10000.
        const std::uint64_t limit = searchFrom + orderSteps / starts.size() * (round + 1);
        std::vector<std::uint32_t> order = orders[starts[round].order];
        Rules rules = starts[round].rules;
        // The start's solution is moved out, so `starts` no longer holds it afterwards.
        Solution current = std::move(starts[round].solution);
        while (!cancelled && best.bins.size() > bound && packer.steps() < limit) {
            std::vector<std::uint32_t> trial = order;
            const std::size_t n = trial.size();
            packer.charge(2 * n + current.bins.size());
            if (random.below(3) != 0 && current.bins.size() > 1) {
                // The least filled board's pieces are the ones that keep it open.
                std::size_t emptiest = 0;
                for (std::size_t b = 1; b < current.bins.size(); ++b)
                    if (current.bins[b].used < current.bins[emptiest].used)
                        emptiest = b;
                // This is rebuilt for every trial because kept trials reorder the pieces; it maps
                // each piece to its place in the trial.
                for (std::size_t i = 0; i < n; ++i)
                    position[trial[i]] = i;
                const auto& parts = current.bins[emptiest].parts;
                const std::uint32_t piece = parts[random.below(parts.size())].piece;
                const std::size_t from = position[piece];
                // `to` lies in 0..from; the rotate moves the piece there and shifts the ones
                // between back, so [a,b,c,d] with from 3 and to 1 gives [a,d,b,c].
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
                cancelled = packer.cancelled();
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
                cancelled = true;
        }
        if (cancelled || best.bins.size() <= bound)
            break;
    }
}

} // namespace korvadel::layout::packing
