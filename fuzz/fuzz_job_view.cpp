// What the job window shows of any job file the reader accepts: every cell of the element grid
// and the statistics page with the bands' used lengths. An input is eight bytes of settings
// (rounding exponent, edge-band allowance, length unit, edit mode) and then the file.

#include <numeric>

#include "fuzz_support.h"
#include "model/screens/element_grid_text.h"
#include "model/files/job_file.h"
#include "model/screens/job_statistics.h"
#include "util/bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvadel;
    if (size < 8)
        return 0;
    StatisticsSettings settings;
    settings.roundingExponent = static_cast<std::int8_t>(data[0]);
    settings.edgeBandAllowance = getI32(data + 1);
    settings.pricePerSquareMetre = 12.5;
    settings.usableBoardLength = 2780;
    settings.usableBoardWidth = 2050;
    settings.boardLength = 2800;
    settings.boardWidth = 2070;
    const int lengthUnit = data[5] % 4;
    const bool editMode = data[6] & 1;

    JobFileContents contents;
    if (parseJobFile(std::span<const std::uint8_t>(data + 8, size - 8), contents) != rc::Ok)
        return 0;
    Job& job = contents.job;

    const long rows = static_cast<long>(job.elements.size());
    for (long row = 0; row <= rows + 1; ++row)
        for (int column = -1; column <= kElementGridColumnCount; ++column) {
            const std::string cell = elementCellText(job, row, column, lengthUnit, editMode);
            if (row < 1 || row > rows || column < 0 || column >= kElementGridColumnCount)
                FUZZ_CHECK(cell.empty());
        }

    const JobStatistics statistics = refreshJobStatistics(job, settings);
    FUZZ_CHECK(statistics.elementCount == job.elements.size());
    const std::uint64_t pieces = std::accumulate(job.elements.begin(), job.elements.end(), std::uint64_t{0},
                                                 [](std::uint64_t sum, const Element& e) { return sum + e.quantity(); });
    FUZZ_CHECK(statistics.totalQuantity == pieces);
    FUZZ_CHECK(statistics.area < 0 || statistics.minimumBoards >= 1); // negative sizes give a negative area
    FUZZ_CHECK(statistics.materials.size() == job.materials.size());
    const auto lines = statisticsRows(job, statistics, settings);
    FUZZ_CHECK(lines.size() >= 2);
    return 0;
}
