#pragma once
// The classic two-dimensional bin-packing instances (`<name>_items.csv` and `<name>_bins.csv`,
// each line ID,WIDTH,HEIGHT) as pieces on one board size, turning allowed, no kerf, no trims.

#include <cstddef>
#include <string>
#include <vector>

#include "layout/guillotine.h"

namespace korvadel::test {

struct BinPackingInstance {
    std::string name;
    layout::Sheet sheet;
    std::vector<layout::Piece> pieces;
    std::size_t bestKnown = 0; // 0 when the folder's best_known.csv does not list it
};

// Reads instance `name` from `folder`; throws std::runtime_error when a file is missing or bad.
[[nodiscard]] BinPackingInstance readBinPackingInstance(const std::string& folder, const std::string& name);

// Every instance that best_known.csv in `folder` lists, in its order.
[[nodiscard]] std::vector<BinPackingInstance> readBinPackingInstances(const std::string& folder);

} // namespace korvadel::test
