#pragma once
// The searches' one hash step: a 64-bit number mixed so that every bit of the input moves about
// half of the output's (the finaliser of the SplitMix64 generator). Sums of mixed numbers name
// sets of pieces whatever their order; the random orders of the searches draw from it too.

#include <cstdint>

namespace korvadel::layout {

[[nodiscard]] constexpr std::uint64_t mix(std::uint64_t z)
{
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace korvadel::layout
