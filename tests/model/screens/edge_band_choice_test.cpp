// The edge-band picker's own list: filters with the fallback, the search that only moves the
// row, the two sorts, the recommended bands per material and the grid texts and stock colours.

#include <gtest/gtest.h>

#include "model/screens/edge_band_choice.h"
#include "model/files/table_kt.h"
#include "support/catalogue_builders.h"

using namespace korvadel;
using namespace korvadel::test;
using Codes = std::vector<std::string>;

namespace {

// The fourth and fifth builder arguments are width and price; the filters below take width before
// thickness. The last entry's lower-case code and non-ASCII label exercise case folding and byte
// order.
EdgeBandCatalogue sampleCatalogue()
{
    return {makeEdgeBand("K205", "Abs bela 22x2", 2.0, 22, 1.2),
            makeEdgeBand("K22", "Abs hrast 22x0.45", 0.45, 22, 0.4), makeEdgeBand("K2", "Pvc siva 42x2", 2.0, 42, 0.9),
            makeEdgeBand("m10",
                         "\x8A"
                         "ljiva 22x0.4",
                         0.4, 22, 0.5)};
}

} // namespace

// A filter that matches nothing is not an empty result: assign returns false and the list holds
// the whole catalogue in catalogue order.
TEST(EdgeBandChoice, FiltersByEveryFieldAndFallsBackToTheWholeCatalogue)
{
    const EdgeBandCatalogue catalogue = sampleCatalogue();
    struct Case {
        EdgeBandFilter filter;
        bool matched;
        Codes codes;
    };
    // Filter fields are code, label, width and thickness; empty text and zero numbers leave a
    // field unused. The fourth case needs all four fields to match: K22 fails on thickness and K2
    // on label, leaving K205.
    const Case cases[] = {
        {{}, true, {"K205", "K22", "K2", "m10"}},
        // Thickness compares exactly: 0.45 is not 0.4 and not 0.5.
        {{"", "", 0, 0.45}, true, {"K22"}},
        {{"", "", 22, 0}, true, {"K205", "K22", "m10"}},
        {{"K2", "ABS", 22, 2.0}, true, {"K205"}},
        // Ignoring letter case, Serbian letters included.
        {{"M",
          "\x9A"
          "LJ",
          0, 0},
         true,
         {"m10"}},
        {{"", "", 0, 0.3}, false, {"K205", "K22", "K2", "m10"}},
        {{"", "", -22, 0}, false, {"K205", "K22", "K2", "m10"}},
    };
    // A fresh choice for each case, so no earlier filter or ordering carries over.
    for (const Case& c : cases) {
        EdgeBandChoice choice;
        EXPECT_EQ(choice.assign(catalogue, c.filter), c.matched) << c.filter.code << c.filter.thickness;
        EXPECT_EQ(codesOf(choice.entries()), c.codes) << c.filter.code << c.filter.thickness;
    }
    // A single non-zero field is enough to make a filter active.
    EXPECT_FALSE(EdgeBandFilter{}.active());
    EXPECT_TRUE((EdgeBandFilter{"", "", 0, 0.45}).active());

    // An empty catalogue yields false even with no filter, and rows are numbered from 1, so
    // entry(1) is the first row and is null here.
    EdgeBandChoice empty;
    EXPECT_FALSE(empty.assign({}, {}));
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty.entry(1), nullptr);
}

// Search results are 1-based row numbers in the current order, with -1 when no code or label
// matches.
TEST(EdgeBandChoice, SearchFindsTheEqualEntryElseTheShortestLongerOne)
{
    EdgeBandChoice choice;
    (void)choice.assign(sampleCatalogue());
    EXPECT_EQ(choice.searchCode("K2"), 3); // K2 itself, though K205 and K22 come first
    // Codes compare ignoring case, so "k" finds K2, the shortest code that begins with it.
    EXPECT_EQ(choice.searchCode("k"), 3);  // the shortest beginning with K
    EXPECT_EQ(choice.searchCode("K20"), 1);
    EXPECT_EQ(choice.searchCode("X"), -1);
    EXPECT_EQ(choice.searchLabel("ABS H"), 2);
    // The label search also works with a non-ASCII first byte.
    EXPECT_EQ(choice.searchLabel("\x8A"), 4);

    // Without K2 the shorter of K22 and K205 wins.
    EdgeBandChoice withoutK2;
    (void)withoutK2.assign(sampleCatalogue(), {"K2", "ABS", 0, 0});
    EXPECT_EQ(codesOf(withoutK2.entries()), (Codes{"K205", "K22"}));
    EXPECT_EQ(withoutK2.searchCode("K2"), 2);
}

// Byte order puts upper-case codes before lower-case ones, so "m10" ends up last in both sorts.
TEST(EdgeBandChoice, SortsByCodeOrLabelInByteOrderAndSearchesTheNewOrder)
{
    EdgeBandCatalogue catalogue = sampleCatalogue();
    catalogue.push_back(makeEdgeBand("K1", "Abs bela 22x2"));
    EdgeBandChoice choice;
    (void)choice.assign(catalogue);
    choice.sort(EdgeBandSort::ByCode);
    // Plain byte comparison puts "K205" before "K22", because '0' sorts below '2'.
    EXPECT_EQ(codesOf(choice.entries()), (Codes{"K1", "K2", "K205", "K22", "m10"}));
    EXPECT_EQ(choice.searchCode("K22"), 4);
    choice.sort(EdgeBandSort::ByLabel);
    // K1 and K205 carry equal labels and K1 stays ahead of K205. The label whose first byte is
    // above 127 sorts after every ASCII label.
    EXPECT_EQ(codesOf(choice.entries()), (Codes{"K1", "K205", "K22", "K2", "m10"}));
    EXPECT_EQ(choice.searchCode("K22"), 3);
}

// Each recommended code becomes an edge-band record, paired with the catalogue entry whose code
// matches it ignoring case.
TEST(RecommendedBands, KnownCodesTakeNameAndThicknessUnknownOnesStayEmpty)
{
    const EdgeBandCatalogue catalogue = sampleCatalogue();
    const auto bands = recommendedBands({"k22", "NEPOZNATA-123", "", "M10"}, catalogue);
    ASSERT_EQ(bands.size(), 4u);
    // The record keeps the code as it was written, lower case included, while label and thickness
    // come from the catalogue.
    EXPECT_EQ(bands[0].band.code(), "k22");
    EXPECT_EQ(bands[0].band.label(), "Abs hrast 22x0.45");
    EXPECT_NEAR(bands[0].band.thickness(), 0.45, 1e-9);
    EXPECT_EQ(bands[0].band.id(), 0);
    ASSERT_TRUE(bands[0].catalogueEntry.has_value());
    // The price column reads from the catalogue entry, with two decimals.
    EXPECT_EQ(recommendedCellText(bands[0], 1, kBandPrice), "0.40");

    // Cut to the record's 10 characters, nothing else filled in.
    EXPECT_EQ(bands[1].band.code(), "NEPOZNATA-");
    EXPECT_FALSE(bands[1].catalogueEntry.has_value());
    // Without a catalogue entry, the thickness column still shows its zero as "0.00", while the
    // price and stock columns stay blank. Row numbers are zero-padded to three digits.
    const char* const unknown[] = {"002", "NEPOZNATA-", "", "0.00", "", ""};
    for (int c = 0; c < kBandColumnCount; ++c)
        EXPECT_EQ(recommendedCellText(bands[1], 2, c), unknown[c]) << c;
    EXPECT_EQ(bands[2].band.code(), "");
    EXPECT_FALSE(bands[2].catalogueEntry.has_value());
    EXPECT_EQ(bands[3].band.label(), "\x8A"
                                     "ljiva 22x0.4");
}

// Only the line whose first field is the material code counts. Its codes are taken in order and
// cut off after the fifteenth, so K16 to K20 and the OTHER line are ignored.
TEST(RecommendedBands, AtMostFifteenFromTheMaterialsLine)
{
    std::string text = "IVERAL18";
    for (int i = 1; i <= 20; ++i)
        text += ",K" + std::to_string(i);
    text += "\r\nOTHER,K2\r\n";
    const auto bands = recommendedBands(recommendedBandCodes(text, "IVERAL18"), sampleCatalogue());
    ASSERT_EQ(bands.size(), 15u);
    // Codes missing from the sample catalogue still take a slot; K2 is found and takes its
    // catalogue label.
    EXPECT_EQ(bands[1].band.code(), "K2");
    EXPECT_EQ(bands[1].band.label(), "Pvc siva 42x2");
    EXPECT_EQ(bands[14].band.code(), "K15");
    // Bytes that are not text do not stop the search.
    EXPECT_EQ(recommendedBandCodes(std::string("\xff\xfe\0\x01,K1\nMAT,K2", 14), "MAT"), Codes{"K2"});
}

// Grid columns run: row number, code, label, thickness, price and stock.
TEST(EdgeBandGrid, TextsAndLowStock)
{
    EdgeBandType band = makeEdgeBand("K22", "Abs hrast", 0.45, 22, 12.346);
    band.setStock(150.25f);
    // The price 12.346 rounds to two decimals, 12.35, and the stock is shown with three decimals.
    const char* const texts[] = {"007", "K22", "Abs hrast", "0.45", "12.35", "150.250"};
    for (int c = 0; c < kBandColumnCount; ++c)
        EXPECT_EQ(edgeBandCellText(band, 7, c), texts[c]) << c;
    EXPECT_EQ(edgeBandGridHeader(kBandStock), "STANJE [m]");
    EXPECT_EQ(edgeBandGridHeader(kBandLabel), "OZNAKA KANT TRAKE");

    struct Case {
        float stock;
        float critical;
        bool low;
    };
    // A critical stock of 0 never marks a band, whatever its stock.
    const Case cases[] = {{0, 0, false}, {-5, 0, false}, {10, 10, true}, {9, 10, true}, {11, 10, false}};
    for (const Case& c : cases) {
        band.setStock(c.stock);
        band.setCriticalStock(c.critical);
        EXPECT_EQ(bandLowOnStock(band), c.low) << c.stock << " " << c.critical;
    }
}
