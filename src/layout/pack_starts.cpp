#include "layout/pack_phases.h"

#include <algorithm>
#include <array>
#include <limits>

namespace korvadel::layout::packing {

namespace {

// The best starts the search starts from, each with its share of the steps.
constexpr std::size_t kSearchStarts = 3;

i64 longSide(const Piece& p)
{
    return std::max(p.length, p.width);
}
i64 shortSide(const Piece& p)
{
    return std::min(p.length, p.width);
}

} // namespace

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

std::vector<Start> runStarts(Packer& packer, const std::vector<std::vector<std::uint32_t>>& orders, std::size_t bound,
                             std::uint64_t effort, bool& cancelled)
{
    constexpr auto unlimited = std::numeric_limits<std::uint64_t>::max();
    std::vector<Start> starts; // best first
    // A huge job stops trying starts once they have cost this much (the first always runs).
    const std::uint64_t startBudget = 2 * effort + 1'000'000;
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
            cancelled = true;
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
            cancelled = true;
            break;
        }
    }
    return starts;
}

} // namespace korvadel::layout::packing
