/*
 * Turns 1-based positions into ElementSet's 0-based indexes, kept ascending and without
 * duplicates; runs and clippedTo rely on that order.
 */
#include "model/lists/element_set.h"

#include <algorithm>

namespace korvadel {

ElementSet ElementSet::range(long first, long last)
{
    ElementSet set;
    // A first below 1 is raised to 1, so range(-3, 2) holds indexes 0 and 1.
    first = std::max(first, 1L);
    if (last < first)
        return set;
    set.indexes_.reserve(static_cast<std::size_t>(last - first + 1));
    for (long p = first; p <= last; ++p)
        set.indexes_.push_back(static_cast<std::uint32_t>(p - 1));
    return set;
}

ElementSet ElementSet::of(std::vector<long> positions)
{
    std::sort(positions.begin(), positions.end());
    // Sorting and removing repeats come before positions below 1 are dropped, so {3, 0, 3, 1}
    // becomes indexes {0, 2}.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    ElementSet set;
    set.indexes_.reserve(positions.size());
    for (const long p : positions)
        if (p >= 1)
            set.indexes_.push_back(static_cast<std::uint32_t>(p - 1));
    return set;
}

std::vector<std::pair<long, long>> ElementSet::runs() const
{
    std::vector<std::pair<long, long>> runs;
    for (const std::uint32_t i : indexes_) {
        const long p = static_cast<long>(i) + 1;
        if (!runs.empty() && runs.back().second == p - 1)
            runs.back().second = p;
        else
            runs.emplace_back(p, p);
    }
    return runs;
}

ElementSet ElementSet::clippedTo(std::size_t count) const
{
    ElementSet set;
    // Works only because indexes ascend: with count 5, indexes 0..4 (positions 1..5) stay and the
    // rest go.
    const auto end = std::lower_bound(indexes_.begin(), indexes_.end(), count);
    set.indexes_.assign(indexes_.begin(), end);
    return set;
}

} // namespace korvadel
