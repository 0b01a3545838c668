// The additional-material picker's own list: filters with the fallback to the whole catalogue,
// completion over the code and label indexes, the grid texts, the stock colour rule and the
// reveal effect's steps.

#include <gtest/gtest.h>

#include "model/screens/other_material_choice.h"
#include "support/catalogue_builders.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// Takes the material by value and returns the changed copy, so one base material serves every
// stock case.
OtherMaterial withStock(OtherMaterial m, double stock, double critical)
{
    m.setStock(stock);
    m.setCriticalStock(critical);
    return m;
}

OtherMaterialCatalogue sampleCatalogue()
{
    OtherMaterialCatalogue c = {makeOther("VIJAK-35", "Vijak 3.5 x 35"), makeOther("VIJAK-3", "Vijak 3 x 16"),
                                makeOther("SARKA-110", "\x8A"
                                                       "arka 110"),
                                makeOther("NOGA-10", "Noga")};
    // Clears every mark so the tests can see that assign sets them to 1.
    for (OtherMaterial& m : c)
        m.setMark(0);
    return c;
}

TEST(OtherMaterialChoice, FiltersIgnoringCaseAndFallsBackToTheWholeCatalogue)
{
    const OtherMaterialCatalogue catalogue = sampleCatalogue();
    OtherMaterialChoice choice;
    // With no filter text, assign keeps the whole catalogue in its order and returns true.
    EXPECT_TRUE(choice.assign(catalogue));
    EXPECT_EQ(codesOf(choice.entries()), codesOf(catalogue));
    for (const OtherMaterial& m : choice.entries())
        EXPECT_EQ(m.mark(), 1);

    EXPECT_TRUE(choice.assign(catalogue, "vijak", ""));
    // Entries keep catalogue order, VIJAK-35 before VIJAK-3.
    EXPECT_EQ(codesOf(choice.entries()), (std::vector<std::string>{"VIJAK-35", "VIJAK-3"}));
    EXPECT_TRUE(choice.assign(catalogue, "",
                              "\x9A"
                              "ARKA")); // š matches Š
    EXPECT_EQ(codesOf(choice.entries()), (std::vector<std::string>{"SARKA-110"}));
    // Code and label filters apply together: both SARKA-110 and NOGA-10 contain 0, but only one
    // label matches NOGA.
    EXPECT_TRUE(choice.assign(catalogue, "0", "NOGA"));
    EXPECT_EQ(codesOf(choice.entries()), (std::vector<std::string>{"NOGA-10"}));

    // No match returns false but still fills the list with the whole catalogue, marked as on a
    // match.
    EXPECT_FALSE(choice.assign(catalogue, "NEMA", ""));
    EXPECT_EQ(choice.size(), catalogue.size());
    for (const OtherMaterial& m : choice.entries())
        EXPECT_EQ(m.mark(), 1);
    OtherMaterialChoice empty;
    // An empty catalogue leaves nothing to fall back to: false and no entries.
    EXPECT_FALSE(empty.assign({}, "", ""));
    EXPECT_EQ(empty.size(), 0u);
}

TEST(OtherMaterialChoice, CompletesCodesAndLabelsFromItsIndexes)
{
    OtherMaterialChoice choice;
    choice.assign(sampleCatalogue());
    struct Case {
        const char* typed;
        bool byLabel;
        int position;
        const char* completed;
    };
    // Positions are 1-based, matching entry(), and -1 means no completion; on a match the typed
    // text is replaced by the entry's own spelling unless the match was exact, and the trailing
    // space in vijak 3 rules out Vijak 3.5 x 35.
    const Case cases[] = {
        {"VI", false, 2, "VIJAK-3"},        // the shortest completion, not the first
        {"vijak-35", false, 1, "vijak-35"}, // an exact match keeps what was typed
        {"n", false, 4, "NOGA-10"},
        {"X", false, -1, "X"},
        {"", false, -1, ""},
        {"vijak 3 ", true, 2, "Vijak 3 x 16"},
        {"\x9A", true, 3,
         "\x8A"
         "arka 110"},
    };
    for (const Case& c : cases) {
        std::string typed = c.typed;
        EXPECT_EQ(c.byLabel ? choice.searchLabel(typed) : choice.searchCode(typed), c.position) << c.typed;
        EXPECT_EQ(typed, c.completed);
    }
    // findCode ignores case and returns the same pointer that entry() gives for that position.
    EXPECT_EQ(choice.findCode("noga-10"), choice.entry(4));
    EXPECT_EQ(choice.findCode(""), nullptr);
    // entry() counts from 1; 0 and one past the four entries both give nullptr.
    EXPECT_EQ(choice.entry(0), nullptr);
    EXPECT_EQ(choice.entry(5), nullptr);
}

TEST(OtherMaterialChoice, GridTextsAndStockColours)
{
    const OtherMaterial m = withStock(makeOther("VIJAK-3", "Vijak"), 12.344, 5);
    // The row number is zero-padded to three digits; longer numbers are printed whole.
    EXPECT_EQ(pickerCellText(m, 7, kPickerRb), "007");
    EXPECT_EQ(pickerCellText(m, 1234, kPickerRb), "1234");
    EXPECT_EQ(pickerCellText(m, 7, kPickerCode), "VIJAK-3");
    EXPECT_EQ(pickerCellText(m, 7, kPickerLabel), "Vijak");
    // Stock is printed with two decimals: 12.344 becomes 12.34.
    EXPECT_EQ(pickerCellText(m, 7, kPickerStock), "12.34");
    EXPECT_EQ(pickerGridHeader(kPickerLabel), "OZNAKA MAT.");

    const std::tuple<double, double, bool> stocks[] = {
        {0, 0, true}, {5, 5, true}, {4, 5, true}, {6, 5, false}, {1, 0, false}};
    for (const auto& [stock, critical, low] : stocks)
        EXPECT_EQ(lowOnStock(withStock(m, stock, critical)), low) << stock << " / " << critical;
}

TEST(RevealPlan, SmallestStepWhosePauseReachesFifteenMilliseconds)
{
    struct Case {
        int rows, duration, step, pause;
    };
    // Reveals are rows / step and the pause is duration / reveals, both truncated: 40 rows at step
    // 3 give 13 reveals and 200 / 13 = 15 ms, while step 2 would give 20 reveals and only 10 ms.
    const Case cases[] = {
        {10, 200, 1, 20},                    // 200 / 10
        {20, 200, 2, 20},                    // 200 / 20 = 10, then 200 / 10
        {40, 200, 3, 15},                    // 200 / 13
        {40, 100, 6, 16},                    // 100 / 6
        {1, 100, 1, 100}, {500, 200, 11, 4}, // never 15 ms: the last step tried
        {3, 100, 1, 33},
    };
    for (const Case& c : cases) {
        const RevealPlan plan = revealPlan(c.rows, c.duration);
        EXPECT_EQ(plan.step, c.step) << c.rows << " rows, " << c.duration << " ms";
        EXPECT_EQ(plan.pauseMs, c.pause) << c.rows << " rows, " << c.duration << " ms";
    }
}

} // namespace
