/*
 * Checks the statistics page. computeJobStatistics derives total area, minimum board count and
 * price from a job's elements and a StatisticsSettings. refreshJobStatistics also leaves each
 * band's used length on the job. statisticsRows turns the result into the three-column rows shown
 * on screen. The helpers build settings holding only a usable board size, and a job whose single
 * element has a chosen area. The cases pin the row layout, the per-material and per-band lines,
 * and how areas round half to even.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/screens/job_statistics.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// Unit suffix that every area text ends with; the rows are compared to it byte for byte.
const std::string kM2 = " m\xB2";

// Leaves all other statistics settings at their defaults.
StatisticsSettings usableBoard(std::int32_t length, std::int32_t width)
{
    StatisticsSettings s;
    s.usableBoardLength = length;
    s.usableBoardWidth = width;
    return s;
}

// A job whose only element covers `area` square metres (1000 mm wide, quantity 1).
Job jobWithArea(double area)
{
    Job job;
    // Length is area * 1000 mm on a 1000 mm width, so area 4.6 becomes 4600 x 1000 mm; the cast
    // truncates any fraction of a millimetre.
    job.elements.push_back(makeElement(static_cast<std::int32_t>(area * 1000), 1000));
    return job;
}

} // namespace

TEST(JobStatistics, MinimumBoardsOnATwoSquareMetreBoard)
{
    struct Case {
        double area;
        long boards;
    };
    // Whole ratios above 1 round half to even before the extra board: 2 -> 3, 3 -> 3, 4 -> 5.
    for (const Case& c : {Case{0, 1}, Case{2.0, 1}, Case{4.0, 3}, Case{4.6, 3}, Case{6.0, 3}, Case{8.0, 5},
                          Case{2.2, 2}, Case{10.0, 5}}) {
        // The usable board is 2000 x 1000 mm, 2 m²: area 4.6 gives a ratio of 2.3 and 3 boards,
        // area 2.2 gives 1.1 and 2 boards, and ratios up to 1, including an empty job, give 1.
        const JobStatistics s = computeJobStatistics(jobWithArea(c.area), usableBoard(2000, 1000));
        EXPECT_DOUBLE_EQ(s.area, c.area);
        EXPECT_EQ(s.minimumBoards, c.boards) << "area " << c.area;
    }
    // A usable length of 0 leaves no board area to divide by; the count is then 1.
    EXPECT_EQ(computeJobStatistics(jobWithArea(7.5), usableBoard(0, 1000)).minimumBoards, 1);
}

TEST(JobStatistics, SummaryRows)
{
    Job job;
    // 1000 x 500 twice is 1.0 m² and 600 x 600 once is 0.36 m², so 2 elements, 3 pieces, 1.36 m².
    job.elements = {makeElement(1000, 500, "A", 2), makeElement(600, 600, "B", 1)};
    // A usable board of 2780 x 2050 is over 5.6 m², so row 03 reads one board.
    StatisticsSettings settings = usableBoard(2780, 2050);
    settings.boardLength = 2800;
    settings.boardWidth = 2070;
    settings.pricePerSquareMetre = 12.5;
    const JobStatistics s = refreshJobStatistics(job, settings);
    const std::vector<StatisticsRow> rows = statisticsRows(job, s, settings);
    ASSERT_EQ(rows.size(), 14u);
    // Row 04 shows the full board size, not the usable one; row 06 is price times area, 12.5 x
    // 1.36 = 17.00; with no materials or bands each section is only its title between blank rows.
    const std::vector<StatisticsRow> expected = {
        {"RB.", "NAZIV", "VREDNOST"},
        {},
        {"01", "Ukupan broj elemenata:", "2 [3]"},
        {"02", "Ukupna povrsina elemenata:", "1.36" + kM2},
        {"03", "Minimalan broj tabli:", "1"},
        {"04", "Dimenzije osnovne table:", "2800 mm  x  2070 mm"},
        {"05", "Cena materijala po /m\xB2:", "12.50"},
        {"06", "Ukupna cena svih elemenata:", "17.00"},
        {},
        {"", "PLOCASTI MATERIJALI", ""},
        {},
        {},
        {"", "KANT TRAKE", ""},
        {},
    };
    EXPECT_EQ(rows, expected);
}

TEST(JobStatistics, EmptyJobWithoutMaterial)
{
    Job job;
    const StatisticsSettings settings;
    // A default StatisticsSettings has no board and no price, yet the minimum board row still
    // reads 1.
    const std::vector<StatisticsRow> rows = statisticsRows(job, refreshJobStatistics(job, settings), settings);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[2][2], "0 [0]");
    EXPECT_EQ(rows[3][2], "0.00" + kM2);
    EXPECT_EQ(rows[4][2], "1");
    EXPECT_EQ(rows[5][2], "0 mm  x  0 mm");
    EXPECT_EQ(rows[6][2], "0.00");
    EXPECT_EQ(rows[7][2], "0.00");
}

TEST(JobStatistics, AreaAndPriceFollowTheRoundingExponent)
{
    Job job;
    job.materials = {makeBoard("M1", "One")};
    // 1.36 m² in total, all of it on material 1.
    job.elements = {makeElement({.length = 1000, .width = 500, .quantity = 2, .materialIndex = 1}),
                    makeElement({.length = 600, .width = 600, .quantity = 1, .materialIndex = 1})};
    StatisticsSettings settings;
    settings.roundingExponent = -1;
    settings.pricePerSquareMetre = 10;
    const JobStatistics s = computeJobStatistics(job, settings);
    // Exponent -1 rounds 1.36 to 1.4, and the price is taken on the rounded area: 10 x 1.4 = 14.
    EXPECT_DOUBLE_EQ(s.area, 1.4);
    EXPECT_DOUBLE_EQ(s.totalPrice, 14.0);
    // Per material only the 5-decimal rounding applies.
    ASSERT_EQ(s.materials.size(), 1u);
    EXPECT_DOUBLE_EQ(s.materials[0].area, 1.36);
}

TEST(JobStatistics, MaterialAndBandLines)
{
    Job job;
    job.materials = {makeBoard("IVERAL18", "Iveral bela"), makeBoard("MDF19", "MDF")};
    // Band numbers 3, 12 and 4 are what the bracketed codes show later, padded to two digits.
    job.edgeBands = {makeBand(3, "KT22", "Bela 22"), makeBand(12, "KT42", "Siva 42"),
                     makeBand(4, "KT0", "Nekoriscena")};
    job.elements = {
        // Band 3 on both length sides: (20 + 1000) * 2 * 3 = 6120 mm.
        makeElement({.length = 1000, .width = 500, .quantity = 3, .edges = {3, 3, 0, 0}, .materialIndex = 2}),
        makeElement({.length = 500, .width = 400, .quantity = 1, .edges = {0, 0, 12, 12}, .materialIndex = 2}),
        makeElement({.length = 300, .width = 300, .quantity = 4, .materialIndex = 0}),
        makeElement({.length = 300, .width = 300, .quantity = 1, .materialIndex = 9}),
    };
    StatisticsSettings settings;
    // The allowance is added to each banded side's length before multiplying by the number of
    // sides and the quantity.
    settings.edgeBandAllowance = 20;
    const std::vector<StatisticsRow> rows = statisticsRows(job, refreshJobStatistics(job, settings), settings);
    // Fourteen fixed rows plus one per material (2) and one per band (3).
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[11], (StatisticsRow{"07", "[01]:  IVERAL18 (Iveral bela)", "0 (0) = 0.00" + kM2}));
    // Material 2 holds the first two elements: 2 lines, 4 pieces, 1.5 + 0.2 = 1.70 m²; material 1
    // has none but is still listed, and the elements on index 0 and index 9 count on neither line.
    EXPECT_EQ(rows[12], (StatisticsRow{"08", "[02]:  MDF19 (MDF)", "2 (4) = 1.70" + kM2}));
    EXPECT_EQ(rows[14][1], "KANT TRAKE");
    EXPECT_EQ(rows[16], (StatisticsRow{"09", "[03]:  KT22 (Bela 22)", "6.12 m"}));
    // Band 12 on both width sides: (20 + 400) * 2 * 1 = 840 mm.
    EXPECT_EQ(rows[17], (StatisticsRow{"10", "[12]:  KT42 (Siva 42)", "0.84 m"}));
    // A band no element uses is still listed with zero length; band rows keep the order of
    // job.edgeBands and number on from material row 08.
    EXPECT_EQ(rows[18], (StatisticsRow{"11", "[04]:  KT0 (Nekoriscena)", "0.00 m"}));
    // The refresh leaves the lengths on the bands, where other pages read them.
    EXPECT_NEAR(job.edgeBands[0].usedLength(), 6.12, 1e-9); // stored as a 48-bit real
}

// Areas are rounded on the exact total in mm², halves to the even neighbour at both steps:
// a sum of doubles lands a hair above or below a half and would decide it by chance.
TEST(JobStatistics, AreaHalvesRoundToEvenOnTheExactTotal)
{
    struct Case {
        std::vector<ElementFields> elements;
        std::int8_t roundingExponent;
        double materialArea; // five decimals
        double area;         // with the rounding exponent
        std::string areaText;
    };
    const Case cases[] = {
        // 505005 mm²: 0.505005 -> 0.50500 -> 0.50
        {{{.length = 1000, .width = 500, .materialIndex = 1}, {.length = 143, .width = 35, .materialIndex = 1}},
         -2, 0.505, 0.50, "0.50"},
        // 2005005 mm²: 2.005005 -> 2.00500 -> 2.00
        {{{.length = 2000, .width = 1000, .materialIndex = 1}, {.length = 143, .width = 35, .materialIndex = 1}},
         -2, 2.005, 2.00, "2.00"},
        // 35 mm² and 15 mm²: a half at the fifth decimal goes to the even digit
        {{{.length = 7, .width = 5, .materialIndex = 1}}, -5, 0.00004, 0.00004, "0.00"},
        {{{.length = 5, .width = 1, .quantity = 3, .materialIndex = 1}}, -5, 0.00002, 0.00002, "0.00"},
        {{{.length = 5, .width = 5, .quantity = 3, .materialIndex = 1}}, -5, 0.00008, 0.00008, "0.00"},
        // 1025 mm²: 0.001025 -> 0.00102 (2 is even)
        {{{.length = 41, .width = 25, .materialIndex = 1}}, -5, 0.00102, 0.00102, "0.00"},
        // Ten thousand tenths of a m² are exactly 1000 m².
        {{{.length = 1000, .width = 100, .quantity = 10000, .materialIndex = 1}}, -2, 1000.0, 1000.0, "1000.00"},
    };
    for (const Case& c : cases) {
        Job job;
        job.materials = {makeBoard("M1", "One")};
        for (const ElementFields& f : c.elements)
            job.elements.push_back(makeElement(f));
        StatisticsSettings settings;
        settings.roundingExponent = c.roundingExponent;
        // Area texts carry two decimals whatever the exponent, so the -5 cases print 0.00 even
        // though their area is non-zero.
        const JobStatistics s = computeJobStatistics(job, settings);
        const std::vector<StatisticsRow> rows = statisticsRows(job, s, settings);
        ASSERT_EQ(s.materials.size(), 1u);
        // Exact equality: the rounded values must be the doubles nearest to the decimal results.
        EXPECT_EQ(s.materials[0].area, c.materialArea) << c.areaText;
        EXPECT_EQ(s.area, c.area) << c.areaText;
        EXPECT_EQ(rows[3][2], c.areaText + kM2);
        // Takes the material row's text from '=' on; it must show the same rounded area as summary
        // row 02.
        EXPECT_EQ(rows[11][2].substr(rows[11][2].find('=')), "= " + c.areaText + kM2);
    }
}
