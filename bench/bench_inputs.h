#pragma once
// Seeded inputs for the benchmarks: whole jobs with a workshop's mix of elements, board and
// edge-band catalogues, and scratch files.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/records/job.h"

namespace korvadel::bench {

inline constexpr std::uint32_t kSeed = 20260611;
// The largest job a file can hold: its element count is 16 bits.
inline constexpr std::size_t kMaxElements = 65535;

// A job of n elements: about 60 % without texture, labels from a small vocabulary so that
// equal and rotated equal elements occur, 2-5 materials and 2-6 bands (drawn from the seed),
// a handful of information records and billing items, customer data and a note.
[[nodiscard]] Job makeJob(std::size_t n, std::uint32_t seed = kSeed);

// A board catalogue of n records whose codes include every material code makeJob uses.
[[nodiscard]] BoardCatalogue makeBoardCatalogue(std::size_t n, std::uint32_t seed = kSeed);
// An edge-band catalogue that holds every band code makeJob uses, and a few more.
[[nodiscard]] EdgeBandCatalogue makeEdgeBandCatalogue();

// The source of a merge: a job of n elements that shares band and material codes with makeJob's
// jobs and brings one band and one material that only the catalogues know. With unknownCodes it
// also brings one of each that nobody knows, so every element using them is repaired and listed
// in the merge report.
[[nodiscard]] Job makeIncomingJob(std::size_t n, std::uint32_t seed, bool unknownCodes);

// A scratch folder for the files the benchmarks read and write: $KORVADEL_BENCH_DIR when set,
// otherwise a new folder under the system's temporary folder. Created on first use.
[[nodiscard]] const std::string& scratchFolder();
// Removes the scratch folder when this run created it; a configured one belongs to the caller.
void removeScratchFolder();

} // namespace korvadel::bench
