#pragma once
// The figures of the job window's statistics page: element and piece counts, total area and
// price, the minimum number of boards, per-material sums, and the page's rows as text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/job.h"

namespace korvadel {

// The settings the page reads: price, board size and usable size are those of the job's own
// current material (statisticsSettings in job_materials.h takes them from its JobSettings).
struct StatisticsSettings {
    std::int8_t roundingExponent = -2; // money and area are rounded to multiples of 10^this
    double pricePerSquareMetre = 0;
    std::int32_t usableBoardLength = 0;
    std::int32_t usableBoardWidth = 0;
    std::int32_t boardLength = 0;
    std::int32_t boardWidth = 0;
    std::int32_t edgeBandAllowance = 0; // millimetres added to every banded side
};

struct MaterialFigures {
    std::size_t elementCount = 0;
    std::uint64_t quantity = 0;
    double area = 0; // square metres, rounded to 5 decimals
};

struct JobStatistics {
    std::size_t elementCount = 0;
    std::uint64_t totalQuantity = 0;
    double area = 0;       // rounded with the rounding exponent
    double totalPrice = 0; // the current material's price applied to the area of every element
    long minimumBoards = 1;
    std::vector<MaterialFigures> materials; // one per job material, in list order
};

// Boards needed for `area` square metres when one board gives `boardArea`: one more than the
// ratio rounded down, except that a whole odd ratio gives itself (ratio - 0.5 is a half, which
// goes to the even neighbour): 2.3 -> 3, 2 -> 3, 3 -> 3, 4 -> 5. 1 when boardArea is 0.
[[nodiscard]] long minimumBoardCount(double area, double boardArea);

// One pass over the elements; the bands' used lengths are not read.
[[nodiscard]] JobStatistics computeJobStatistics(const Job& job, const StatisticsSettings& settings);

// What the page does when it is refreshed: every band's used length is recomputed on the job,
// then the figures are taken.
JobStatistics refreshJobStatistics(Job& job, const StatisticsSettings& settings);

using StatisticsRow = std::array<std::string, 3>; // "RB.", "NAZIV", "VREDNOST"

// Every row of the page, the header first and the empty row under it second; stored bytes
// (the "²" of the area unit is byte 0xB2). Band lines show the bands' used lengths as stored.
[[nodiscard]] std::vector<StatisticsRow> statisticsRows(const Job& job, const JobStatistics& statistics,
                                                        const StatisticsSettings& settings);

} // namespace korvadel
