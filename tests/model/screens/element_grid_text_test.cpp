/*
 * Checks the texts the element grid shows for each row and column of a job, the column headers,
 * and the area text. Rows are 1-based positions in job.elements, and any row or column outside the
 * grid gives an empty text. Lengths follow the chosen unit, and the texture and priority marks
 * differ in edit mode. Material cells show the code of the 1-based material index when it is in
 * range. The area text is compared against FormatDecimal, both on chosen half-way cases and on
 * 20000 random sizes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "model/screens/element_grid_text.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "util/numeric.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// Three elements over two materials. The first uses material 2, the second points past the list
// with index 5, and the third has no material (index 0). The second also carries the largest
// quantity a 16-bit field holds, plus texture, priority and an info id.
Job sampleJob()
{
    Job job;
    job.materials = {makeBoard("IVERAL18", "Iveral bela 18"), makeBoard("MDF19", "MDF 19")};
    job.elements.push_back(makeElement({.length = 1234,
                                        .width = 567,
                                        .quantity = 2,
                                        .label = "BOK \xC8"
                                                 "ELO",
                                        .edges = {3, 0, 12, 1},
                                        .materialIndex = 2}));
    // Fields not named keep the builder's defaults; the third element relies on these for texture,
    // priority, label and material index 0.
    job.elements.push_back(makeElement({.length = 600,
                                        .width = 400,
                                        .quantity = 65535,
                                        .texture = 1,
                                        .priority = 1,
                                        .materialIndex = 5,
                                        .addInfoId = 7}));
    job.elements.push_back(makeElement({.length = 5, .width = 5}));
    return job;
}

} // namespace

TEST(ElementGridText, CellTexts)
{
    const Job job = sampleJob();
    struct Case {
        long row;
        int column;
        bool editMode;
        std::string expected;
    };
    // The edges {3, 0, 12, 1} split into the length pair "3, 0" and the width pair "12, 1". Area
    // worked example: 1234 x 567 = 699678 mm², which is 0.699678 m² and shows as 0.70.
    const Case cases[] = {
        {1, kColumnRb, false, "1"},
        {3, kColumnRb, false, "3"},
        {1, kColumnLength, false, "1234"},
        {1, kColumnLengthBands, false, "3, 0"},
        {1, kColumnWidth, false, "567"},
        {1, kColumnWidthBands, false, "12, 1"},
        {1, kColumnLabel, false,
         "BOK \xC8"
         "ELO"},
        {3, kColumnLabel, false, ""},
        // One piece, not the whole quantity.
        {1, kColumnArea, false, "0.70 m\xB2"},
        {2, kColumnArea, false, "0.24 m\xB2"},
        {3, kColumnArea, false, "0.00 m\xB2"},
        {1, kColumnTexture, false, "-"},
        {1, kColumnTexture, true, ""},
        {2, kColumnTexture, false, "+"},
        {2, kColumnTexture, true, "+"},
        {1, kColumnPriority, false, ""},
        {1, kColumnPriority, true, ""},
        {2, kColumnPriority, false, "*"},
        {2, kColumnPriority, true, "+"},
        {1, kColumnInfoId, false, ""},
        {2, kColumnInfoId, false, "7"},
        {2, kColumnQuantity, false, "65535"},
        {1, kColumnMaterial, false, "MDF19"},
        {2, kColumnMaterial, false, "INDEX - 5"},
        {3, kColumnMaterial, false, "INDEX - 0"},
        // Outside the grid.
        {0, kColumnRb, false, ""},
        {4, kColumnRb, false, ""},
        {1, -1, false, ""},
        {1, kElementGridColumnCount, false, ""},
    };
    // Every case uses millimetres, so length and width texts are the stored integers.
    for (const Case& c : cases)
        EXPECT_EQ(elementCellText(job, c.row, c.column, length_unit::Millimetres, c.editMode), c.expected)
            << "row " << c.row << " column " << c.column << " edit " << c.editMode;
}

TEST(ElementGridText, LengthsFollowTheUnit)
{
    const Job job = sampleJob();
    struct Case {
        int unit;
        std::string length;
        std::string width;
    };
    // Centimetres and metres divide by 10 and 1000 and keep only the digits needed: 1234 becomes
    // 123.4 or 1.234, and 567 becomes 0.567 with a leading zero.
    for (const Case& c :
         {Case{length_unit::Millimetres, "1234", "567"}, Case{length_unit::Centimetres, "123.4", "56.7"},
          Case{length_unit::Metres, "1.234", "0.567"}}) {
        EXPECT_EQ(elementCellText(job, 1, kColumnLength, c.unit, false), c.length) << "unit " << c.unit;
        EXPECT_EQ(elementCellText(job, 1, kColumnWidth, c.unit, false), c.width) << "unit " << c.unit;
    }
}

TEST(ElementGridText, Headers)
{
    EXPECT_EQ(elementGridHeader(kColumnRb), "RB");
    // An out-of-range column gives an empty header, just as it gives empty cell texts.
    EXPECT_EQ(elementGridHeader(kColumnWidthBands), "KT");
    EXPECT_EQ(elementGridHeader(kColumnMaterial), "MATERIJAL");
    EXPECT_EQ(elementGridHeader(kElementGridColumnCount), "");
}

// The area text is built from the exact product; it must give the general formatter's digits,
// halves to even included.
TEST(ElementGridText, AreaTextMatchesTheDecimalFormatter)
{
    // Reference text: the product is taken in double, divided into square metres and formatted to
    // two decimals, then the unit suffix is added.
    auto formatted = [](std::int32_t length, std::int32_t width) {
        return FormatDecimal(0, 2, static_cast<double>(length) * width / 1000000.0) + " m\xB2";
    };
    struct Case {
        std::int32_t length;
        std::int32_t width;
        std::string expected;
    };
    // 5000 mm² is 0.005 m², exactly half a hundredth, which makes the rounding mode visible. The
    // two extreme products, near 4.6e18, still fit in 64 bits, and their expected text comes from
    // the formatter itself.
    const Case cases[] = {
        {100, 50, "0.00 m\xB2"},  // exactly half a hundredth: to the even 0
        {100, 150, "0.02 m\xB2"}, // 0.015 to the even 2
        {100, 250, "0.02 m\xB2"}, // 0.025 to the even 2
        {100, 251, "0.03 m\xB2"},
        {1234, 567, "0.70 m\xB2"},
        {-100, 150, "-0.02 m\xB2"},
        {-100, 50, "0.00 m\xB2"}, // rounds to zero: no sign
        {-5, 0, "0.00 m\xB2"},
        {2147483647, 2147483647, formatted(2147483647, 2147483647)},
        {-2147483647 - 1, 2147483647, formatted(-2147483647 - 1, 2147483647)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(areaText(c.length, c.width), c.expected) << c.length << " x " << c.width;

    // Around the largest product the exact path takes, and a spread of every size a list holds.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::int32_t length;
        std::int32_t width;
        switch (i % 4) {
        // Widths in steps of 50 mm make many products odd multiples of 5000 mm², exact halves of a
        // hundredth of a square metre.
        case 0: // workshop sizes, many of them on exact halves
            length = static_cast<std::int32_t>(random() % 3000);
            width = static_cast<std::int32_t>(50 * (random() % 60));
            break;
        case 1:
            // Casting a 32-bit random value to int32 can give a negative length, so signed
            // products are covered too.
            length = static_cast<std::int32_t>(random());
            width = static_cast<std::int32_t>(random() % 100000);
            break;
        case 2: // products near 10^15
            // 31622776 is just below the square root of 10^15, so products of two values within
            // 1000 of it fall on both sides of 10^15.
            length = 31622776 + static_cast<std::int32_t>(random() % 2000) - 1000;
            width = 31622776 + static_cast<std::int32_t>(random() % 2000) - 1000;
            break;
        default:
            length = static_cast<std::int32_t>(random());
            width = static_cast<std::int32_t>(random());
            break;
        }
        // ASSERT stops the loop at the first mismatch instead of reporting thousands of failures.
        ASSERT_EQ(areaText(length, width), formatted(length, width)) << length << " x " << width;
    }
}
