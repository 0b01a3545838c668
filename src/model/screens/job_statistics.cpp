/*
 * Computes the statistics page's figures and text rows from a job's elements, materials and bands.
 * computeJobStatistics makes one pass over the elements, summing area per job material and in
 * total through AreaSum. It then rounds the total, prices it and derives the board count from the
 * usable board size. refreshJobStatistics first recomputes the bands' used lengths, because
 * statisticsRows shows them and the computation does not touch them. The rows number material
 * lines and then band lines on from 07.
 */
#include "model/screens/job_statistics.h"

#include <cmath>
#include <limits>

#include "model/lists/element_list.h"
#include "model/lists/side_lists.h"
#include "util/numeric.h"
#include "util/ui_text.h"

namespace korvadel {

namespace {

// "[07]:  CODE (label)", the name column of a material or band line.
std::string lineName(std::size_t number, const std::string& code, const std::string& label)
{
    // For example, number 7, code "IVERAL18" and label "bela" give "[07]:  IVERAL18 (bela)".
    std::string name = "[";
    name += twoDigits(number);
    name += "]:  ";
    name += code;
    name += " (";
    name += label;
    name += ")";
    return name;
}

std::string squareMetres(double area)
{
    return FormatDecimal(0, 2, area) + " m\xB2";
}

} // namespace

long minimumBoardCount(double area, double boardArea)
{
    // A zero board area comes from a zero usable length or width, as JobSettings gives a job
    // without a current material.
    if (boardArea == 0)
        return 1;
    // Halves go to the even neighbour, which is what makes a whole ratio of 2 give 3 boards.
    const double boards = std::nearbyint(area / boardArea - 0.5) + 1;
    // Absurd sizes from a damaged file give counts beyond a long: stop at its limits.
    constexpr double kBeyondLong = 9223372036854775808.0; // 2^63
    // Written as a negated test so that a NaN ratio, which fails every comparison, also ends at
    // the maximum.
    if (!(boards < kBeyondLong))
        return std::numeric_limits<long>::max();
    // Negative counts arise when the usable size is negative, for example when the trims exceed
    // the board.
    if (boards < -kBeyondLong)
        return std::numeric_limits<long>::min();
    return static_cast<long>(boards);
}

JobStatistics computeJobStatistics(const Job& job, const StatisticsSettings& settings)
{
    JobStatistics s;
    s.elementCount = job.elements.size();
    s.materials.resize(job.materials.size());
    std::vector<AreaSum> materialSums(job.materials.size());
    AreaSum sum;
    for (const Element& e : job.elements) {
        sum.add(e);
        s.totalQuantity += e.quantity();
        const std::uint16_t k = e.materialIndex();
        // materialIndex is 1-based. An element with 0 or an index past the list still counts in
        // the totals but in no material's figures, so the per-material sums can fall short of the
        // totals.
        if (k >= 1 && k <= s.materials.size()) {
            MaterialFigures& m = s.materials[k - 1u];
            ++m.elementCount;
            m.quantity += e.quantity();
            materialSums[k - 1u].add(e);
        }
    }
    for (std::size_t k = 0; k < s.materials.size(); ++k)
        s.materials[k].area = materialSums[k].squareMetres();

    // With the default exponent of -2, the area is rounded to 0.01 m². The price is taken from
    // this rounded area, so it matches the area the page shows.
    s.area = roundToPowerOfTen(sum.squareMetres(), settings.roundingExponent);
    s.totalPrice = settings.pricePerSquareMetre * s.area;
    // The sizes are in millimetres, so they are divided by 1000 to get square metres. Example:
    // 2780 x 2050 gives 5.699 m². An area of 12 then gives a ratio of 2.1056, which rounds (less
    // 0.5) to 2 and so gives 3 boards.
    const double boardArea = (settings.usableBoardLength / 1000.0) * (settings.usableBoardWidth / 1000.0);
    s.minimumBoards = minimumBoardCount(s.area, boardArea);
    return s;
}

JobStatistics refreshJobStatistics(Job& job, const StatisticsSettings& settings)
{
    // This must run before the rows are built, because statisticsRows shows the used lengths as
    // stored.
    refreshUsedLengths(job.edgeBands, job.elements, settings.edgeBandAllowance);
    return computeJobStatistics(job, settings);
}

std::vector<StatisticsRow> statisticsRows(const Job& job, const JobStatistics& statistics,
                                          const StatisticsSettings& settings)
{
    std::vector<StatisticsRow> rows;
    // The 14 counts the fixed rows: the header, six figures and the empties and headings around
    // them make 11, and three more go before the bands.
    rows.reserve(job.materials.size() + job.edgeBands.size() + 14);
    rows.push_back({"RB.", "NAZIV", "VREDNOST"});
    rows.push_back({});
    rows.push_back({"01", KORVADEL_TEXT_NOOP("Grids", "Ukupan broj elemenata:"),
                    std::to_string(statistics.elementCount) + " [" + std::to_string(statistics.totalQuantity) + "]"});
    rows.push_back({"02", KORVADEL_TEXT_NOOP("Grids", "Ukupna povrsina elemenata:"), squareMetres(statistics.area)});
    rows.push_back({"03", KORVADEL_TEXT_NOOP("Grids", "Minimalan broj tabli:"), std::to_string(statistics.minimumBoards)});
    rows.push_back({"04", KORVADEL_TEXT_NOOP("Grids", "Dimenzije osnovne table:"),
                    std::to_string(settings.boardLength) + " mm  x  " + std::to_string(settings.boardWidth) + " mm"});
    rows.push_back({"05", "Cena materijala po /m\xB2:", FormatDecimal(0, 2, settings.pricePerSquareMetre)});
    rows.push_back({"06", KORVADEL_TEXT_NOOP("Grids", "Ukupna cena svih elemenata:"), FormatDecimal(0, 2, statistics.totalPrice)});
    rows.push_back({});
    rows.push_back({"", KORVADEL_TEXT_NOOP("Grids", "PLOCASTI MATERIJALI"), ""});
    rows.push_back({});
    // Numbering continues past row 06 across both lists. For example, three materials take 07 to
    // 09 and the first band takes 10.
    std::size_t number = 7;
    for (std::size_t k = 0; k < job.materials.size(); ++k) {
        const JobMaterial& material = job.materials[k];
        // Figures shorter than the material list give zero counts and a zero area instead of
        // reading out of range.
        const MaterialFigures figures = k < statistics.materials.size() ? statistics.materials[k] : MaterialFigures{};
        rows.push_back({twoDigits(number++), lineName(k + 1, material.code(), material.label()),
                        std::to_string(figures.elementCount) + " (" + std::to_string(figures.quantity) +
                            ") = " + squareMetres(figures.area)});
    }
    rows.push_back({});
    rows.push_back({"", KORVADEL_TEXT_NOOP("Grids", "KANT TRAKE"), ""});
    rows.push_back({});
    // A band line shows the band's id in its name, whereas a material line shows its 1-based list
    // position.
    for (const JobEdgeBand& band : job.edgeBands) {
        rows.push_back({twoDigits(number++), lineName(band.id(), band.code(), band.label()),
                        FormatDecimal(0, 2, band.usedLength()) + " m"});
    }
    return rows;
}

} // namespace korvadel
