/*
 * Tests the catalogue editing rules on board, edge band, other material and recommended-band
 * records. setCatalogueField returns no value when it takes the text and a reason when it refuses
 * it. A refused field keeps its old value, which catalogueFieldText then shows. checkCatalogue
 * compares an edited list with the list as read and reports only rows that changed. changedPrice
 * rounds a percentage change to the program's decimals, and unusedCatalogueCode suggests a code
 * that is not taken yet.
 */
#include <gtest/gtest.h>

#include "model/lists/catalogue_editing.h"
#include "support/catalogue_builders.h"

using namespace korvadel;
using korvadel::test::makeBoard;
using korvadel::test::makeEdgeBand;
using korvadel::test::makeOther;
using F = CatalogueFieldId;

TEST(CatalogueEditing, FieldsTakeWhatTheRecordsCanHoldAndNameWhyNot)
{
    // The single rule is the number of price decimals: with 2, "10,5" shows as "10.50" and "1.234"
    // is refused, while with 0 a price of 1.20 shows as "1.2".
    const CatalogueRules rules{2};
    const std::string longLabel(41, 'x');
    struct Case {
        F field;
        const char* text;
        bool taken;
        const char* shown; // the field's text afterwards
    };
    const Case boardCases[] = {
        {F::Code, " IV22-NEW ", true, "IV22-NEW"},
        {F::Code, "", false, "IV18"},
        {F::Code, "ABCDEFGHIJK", false, "IV18"}, // 11 characters: a job keeps 10
        {F::Label, longLabel.c_str(), false, "Bela"},
        {F::Length, "65535", true, "65535"},
        {F::Length, "0", false, "2800"},
        {F::Length, "65536", false, "2800"},
        {F::Width, "12.5", false, "2070"},
        {F::Grain, "da", true, "1"},
        {F::Grain, "2", false, "0"},
        {F::Price, "10,5", true, "10.50"},
        {F::Price, "0", true, "0.00"},
        {F::Price, "-1", false, "9.80"},
        {F::Price, "1.234", false, "9.80"},
        {F::Price, "1.2300", true, "1.23"}, // trailing zeros are no decimals
        {F::Price, "abc", false, "9.80"},
        {F::Stock, "5", false, "0"},
    };
    // Each case starts from a fresh board, so a refused text leaves the builder's value, for
    // example Length "0" still shows "2800".
    for (const Case& c : boardCases) {
        BoardMaterial board = makeBoard("IV18", "Bela", 2800, 2070, 0, 9.80);
        const std::optional<std::string> why = setCatalogueField(board, c.field, c.text, rules);
        // An empty optional means the text was taken, so its presence must match the case's
        // refusal.
        EXPECT_EQ(!why.has_value(), c.taken) << c.text;
        EXPECT_EQ(catalogueFieldText(board, c.field, rules), c.shown) << c.text;
    }

    EdgeBandType band = makeEdgeBand("BE2", "Bela", 2.0, 22, 0.5);
    // A comma is read as the decimal point, so "0,45" is taken as 0.45. A thickness or band width
    // of 0 is refused, unlike a board price of 0.
    EXPECT_FALSE(setCatalogueField(band, F::Thickness, "0,45", rules));
    EXPECT_EQ(band.thickness(), 0.45);
    EXPECT_TRUE(setCatalogueField(band, F::Thickness, "0", rules));
    EXPECT_TRUE(setCatalogueField(band, F::BandWidth, "0", rules));

    // A price of another program's making stays while it is not changed, also when typed again.
    OtherMaterial item = makeOther("SARKA", "Sarka", "kom", 0.165);
    EXPECT_EQ(catalogueFieldText(item, F::Price, rules), "0.165");
    // "0.165" has three decimals, more than the rule allows, yet it is taken because it equals the
    // stored price. "0.166" is refused.
    EXPECT_FALSE(setCatalogueField(item, F::Price, "0.165", rules));
    EXPECT_TRUE(setCatalogueField(item, F::Price, "0.166", rules));
    // An 11-character unit and a 16-character code are refused, while a 15-character code is
    // taken.
    EXPECT_TRUE(setCatalogueField(item, F::Unit, "kilogrami-x", rules)); // 11 characters
    EXPECT_TRUE(setCatalogueField(item, F::Code, std::string(16, 'C'), rules));
    EXPECT_FALSE(setCatalogueField(item, F::Code, std::string(15, 'C'), rules));

    // Prices of the 48-bit reals show as typed, not as their binary value.
    EXPECT_FALSE(setCatalogueField(item, F::Price, "1.20", rules));
    EXPECT_EQ(catalogueFieldText(item, F::Price, rules), "1.20");
    // The stored value is the same in both calls, and only the decimals rule changes what is
    // shown.
    EXPECT_EQ(catalogueFieldText(item, F::Price, CatalogueRules{0}), "1.2");

    RecommendedBands row;
    // Commas, blanks and semicolons all separate codes. The 16 single-letter codes on the next
    // line are refused.
    EXPECT_FALSE(setCatalogueField(row, F::Bands, "BE1, BE2;BE3", rules));
    EXPECT_EQ(row.bandCodes, (std::vector<std::string>{"BE1", "BE2", "BE3"}));
    EXPECT_TRUE(setCatalogueField(row, F::Bands, "A B C D E F G H I J K L M N O P", rules));
}

TEST(CatalogueEditing, CodesMustBeUniqueAsThePickersCompareThemInChangedRowsOnly)
{
    // The base list holds two rows coded "X". They raise no problem because rows unchanged from
    // base are not checked.
    const BoardCatalogue base{makeBoard("\xC8" "EP", "a"), makeBoard("X", "b"), makeBoard("X", "legacy twin")};
    // Records as read are not judged again, even the twin an older program stored.
    EXPECT_TRUE(checkCatalogue(base, base).empty());

    BoardCatalogue edited = base;
    edited.push_back(makeBoard("\xE8" "ep", "lower-case twin")); // "čep" in Windows-1250
    edited.push_back(makeBoard("", "no code"));
    // Rows are numbered from 1. The added twin that differs only in letter case is reported
    // against row 1, and the empty code is reported on its own row.
    const std::vector<CatalogueProblem> problems = checkCatalogue(edited, base);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].text(), "row 4, code: \"\xE8" "ep\" is already the code of row 1");
    EXPECT_EQ(problems[1].text(), "row 5, code: must not be empty");
}

TEST(CatalogueEditing, PriceChangesRoundToTheProgramsDecimals)
{
    const CatalogueRules cents{2};
    // 9.80 plus 10% is 10.78. For 0.125 at 0%, the half goes to the even 0.12. Minus 100% gives 0,
    // and minus 101% gives no value. 10.4 plus 5% is 10.92, which rounds to 11 with no decimals.
    EXPECT_EQ(changedPrice(9.80, 10, cents), 10.78);
    EXPECT_EQ(changedPrice(0.125, 0, cents), 0.12); // halves to even
    EXPECT_EQ(changedPrice(10, -100, cents), 0.0);
    EXPECT_EQ(changedPrice(10, -101, cents), std::nullopt);
    EXPECT_EQ(changedPrice(10.4, 5, CatalogueRules{0}), 11.0);
    // The wanted code clashes with a stored code that differs only in case. The suggestion keeps 8
    // characters and adds "-2", so it stays at 10 characters.
    EXPECT_EQ(unusedCatalogueCode(BoardCatalogue{makeBoard("ABCDEFGHIJ", "")}, "abcdefghij"), "abcdefgh-2");
}
