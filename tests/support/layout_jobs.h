#pragma once
// Seeded jobs for cutting layouts: cabinet parts (sides, shelves, backs, fronts, strips) on
// 2800 x 2070 boards, some materials with grain and some parts with texture.

#include <cstddef>
#include <cstdint>

#include "model/records/job.h"

namespace korvadel::test {

// About `pieces` pieces (quantities add up to exactly that) on `materials` materials; the first
// material has grain, the others alternate. The current material is the first.
[[nodiscard]] Job makeWorkshopLayoutJob(std::size_t pieces, std::size_t materials, std::uint32_t seed);

} // namespace korvadel::test
