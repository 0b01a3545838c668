// The element grid's commands on many elements: their effects, their guards and that each
// reverts to the same job file, byte for byte.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "model/commands/bulk_element_commands.h"
#include "model/files/job_file.h"
#include "util/typed_number.h"
#include "support/catalogue_builders.h"
#include "support/command_checks.h"
#include "support/element_builders.h"
#include "support/job_assertions.h"

using namespace korvadel;
using namespace korvadel::test;

TEST(BulkSelection, RowsNameElementPositions)
{
    // Row 0 is the empty row. Rows 1 to 5 name the five elements.
    const Job job = jobOf({part(1, 1), part(2, 2), part(3, 3), part(4, 4), part(5, 5)});
    struct Case {
        GridRows rows;
        std::vector<long> positions; // the elements, in list order
        bool onlyElements;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, true}, // every element
        {{0, 1, 2}, {1, 2}, false},               // the empty row with two elements
        {{0}, {}, false},                         // only the empty row
        {{2}, {2}, true},                         // one element
        {{4, 5, 6, 7}, {4, 5}, false},            // past the end
        {{6, 8}, {}, false},                      // nothing but rows past the end
        {{}, {}, false},                          // no selection
        {{5, 1, 3}, {1, 3, 5}, true},             // apart and out of order: list order, nothing between
        {{3, 4, 7, 10}, {3, 4}, false},           // rows a sort spread out, some past the end
        {{2, 2, 4}, {2, 4}, true},                // a row named twice counts once
    };
    for (const Case& c : cases) {
        // Positions come back once each, in list order. Row 0 and rows past the last element add
        // nothing.
        const ElementSet elements = selectedElements(job, c.rows);
        EXPECT_EQ(elements, ElementSet::of(c.positions)) << ::testing::PrintToString(c.rows);
        // True only when the selection is nonempty and every row names an element. Row 0, a row
        // past the end or no rows at all make it false.
        EXPECT_EQ(selectionHoldsOnlyElements(job, c.rows), c.onlyElements) << ::testing::PrintToString(c.rows);
    }
    // An empty job has no row 1, so even a single row is no element.
    EXPECT_FALSE(selectionHoldsOnlyElements(Job{}, {1}));
    EXPECT_TRUE(selectedElements(Job{}, {0, 1, 2, 3}).empty());
    // runs() groups neighbouring positions into inclusive first-last pairs, and a lone position
    // gives a pair like {5, 5}.
    EXPECT_EQ(ElementSet::of({2, 3, 5, 7, 8, 9}).runs(), (std::vector<std::pair<long, long>>{{2, 3}, {5, 5}, {7, 9}}));
    // range() includes both ends, and the order positions are given in does not matter. A first
    // bound above the second gives nothing.
    EXPECT_EQ(ElementSet::range(3, 5), ElementSet::of({5, 4, 3}));
    EXPECT_TRUE(ElementSet::range(2, 1).empty());
}

TEST(BulkTexture, SetAndClearOnTheGivenElementsOnly)
{
    struct Case {
        std::vector<long> positions;
        bool on;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, true, {1, 1, 1, 1}}, {{2, 3}, true, {1, 1, 1, 0}}, {{1, 2, 3, 4}, false, {0, 0, 0, 0}},
        {{3, 4}, false, {1, 0, 0, 0}},      {{2, 4}, true, {1, 1, 1, 1}}, {{1, 3}, false, {0, 0, 0, 0}},
        {{}, true, {1, 0, 1, 0}}, // no elements: nothing changes
    };
    for (const Case& c : cases) {
        // The fifth argument of part is the texture flag, so elements 1 and 3 start textured. Each
        // case builds its job afresh.
        Job job = jobOf({part(1, 1, 1, {}, 1), part(2, 2), part(3, 3, 1, {}, 1), part(4, 4)});
        SetTextureCommand command(ElementSet::of(c.positions), c.on);
        // The lambda checks the texture flags of every element. Those outside the positions must
        // keep their starting flags.
        expectExactRevert(job, command, [&c](const Job& j) {
            std::vector<int> flags;
            for (const Element& e : j.elements)
                flags.push_back(e.texture());
            EXPECT_EQ(flags, c.expected);
        });
    }
}

TEST(BulkTexture, CounterTextureTurnsTexturedElementsWithTheirBands)
{
    // The first and third elements are textured, the second is not.
    Job job = jobOf(
        {part(800, 400, 1, {1, 2, 3, 0}, 1), part(800, 400, 1, {1, 2, 3, 0}, 0), part(600, 300, 1, {4, 0, 0, 5}, 1)});
    CounterTextureCommand all(allElements(job));
    expectExactRevert(job, all, [](const Job& j) {
        EXPECT_EQ(j.elements[0].length(), 400);
        EXPECT_EQ(j.elements[0].width(), 800);
        // Length and width trade places, and sides 0 and 2 swap, as do sides 1 and 3: {1, 2, 3, 0}
        // becomes {3, 0, 1, 2}, and {4, 0, 0, 5} becomes {0, 5, 4, 0}.
        EXPECT_EQ(j.elements[0].edges(), (std::array<std::uint8_t, 4>{3, 0, 1, 2}));
        EXPECT_EQ(j.elements[1].length(), 800); // without texture: unchanged
        EXPECT_EQ(j.elements[1].edges(), (std::array<std::uint8_t, 4>{1, 2, 3, 0}));
        EXPECT_EQ(j.elements[2].edges(), (std::array<std::uint8_t, 4>{0, 5, 4, 0}));
    });

    Job selected = jobOf({part(800, 400, 1, {}, 1), part(600, 300, 1, {}, 1)});
    // Only position 2 turns. Element 1 is textured too, but it is not selected and keeps 800 x
    // 400.
    CounterTextureCommand second(ElementSet::of({2}));
    expectExactRevert(selected, second, [](const Job& j) {
        EXPECT_EQ(sizes(j), (std::vector<std::pair<int, int>>{{800, 400}, {300, 600}}));
    });
}

TEST(BulkMultiply, FactorAnswers)
{
    using N = FactorAnswer::Next;
    struct Case {
        const char* answer;
        const char* defaultText;
        N next;
        const char* newDefault;
        std::uint32_t factor;
    };
    // A refused answer clears the default text, while a 0 answer asks again with the same default.
    // Only the empty answer stops. A whole number with blanks around it is read.
    const Case cases[] = {
        {"2x", "1", N::AskAgain, "", 0},             // refused: asked again, empty
        {"1,5", "1", N::AskAgain, "", 0},            // no whole number: never read as 15
        {"2", "1", N::Multiply, "", 2},              //
        {" 4 ", "1", N::Multiply, "", 4},            // blanks around are no part of it
        {"", "1", N::Stop, "", 0},                   // emptied: cancelled
        {"abc", "1", N::AskAgain, "", 0},            // asked again, then an empty answer stops
        {"0", "7", N::AskAgain, "7", 0},             // 0 asks again with the same default
        {"000", "1", N::AskAgain, "1", 0},           //
        {"-3", "1", N::AskAgain, "", 0},             // no sign
        {"65535", "1", N::Multiply, "", 65535},      //
        {"4294967298", "1", N::Multiply, "", 65536}, // does not wrap around to 2
    };
    for (const Case& c : cases) {
        const FactorAnswer a = readFactorAnswer(c.answer, c.defaultText);
        EXPECT_EQ(a.next, c.next) << c.answer;
        if (c.next == N::AskAgain) {
            EXPECT_EQ(a.defaultText, c.newDefault) << c.answer;
        }
        if (c.next == N::Multiply) {
            EXPECT_EQ(a.factor, c.factor) << c.answer;
        }
    }
    // Billing quantities are no 16-bit numbers: their factor goes as far as its caller allows.
    EXPECT_EQ(readFactorAnswer("100000", "1", 1'000'000'000).factor, 100000u);
}

TEST(BulkMultiply, QuantitiesOfTheSpanAndTheLimit)
{
    // Quantities 3, 1000 and 1. Each selected element's quantity times the factor must stay at or
    // under 65535.
    Job job = jobOf({part(1, 1, 3), part(2, 2, 1000), part(3, 3, 1)});
    struct Case {
        std::vector<long> positions;
        std::uint32_t factor;
        bool allowed;
    };
    const Case cases[] = {
        {{1, 2, 3}, 65, true},                        // 65000 fits
        {{1, 2, 3}, 66, false},                       // 66000 does not
        {{3}, 65535, true},                           // 1 x 65535
        {{1}, 21845, true},                           // 3 x 21845 = 65535
        {{1}, 21846, false},                          // 65538
        {{1, 3}, 21845, true},                        // element 2 in between is not asked
        {{1, 2, 3}, 65536, false}, {{}, 65536, true}, // nothing to multiply
    };
    for (const Case& c : cases)
        EXPECT_EQ(canMultiplyQuantities(job, ElementSet::of(c.positions), c.factor), c.allowed)
            << c.positions.size() << " x" << c.factor;

    // Only positions 2 and 3 double: 1000 becomes 2000 and 1 becomes 2. Element 1 keeps 3.
    MultiplyQuantitiesCommand selected(ElementSet::range(2, 3), 2);
    expectExactRevert(job, selected, [](const Job& j) {
        EXPECT_EQ(j.elements[0].quantity(), 3);
        EXPECT_EQ(j.elements[1].quantity(), 2000);
        EXPECT_EQ(j.elements[2].quantity(), 2);
    });
}

TEST(BulkPriority, TogglesAndCombinesEqualElementsWhenAsked)
{
    // 500 x 300 with quantity 2 and priority set. Element 3 has the same size with quantity 5 and
    // no priority.
    Element withPriority = part(500, 300, 2);
    withPriority.setPriority(1);
    const Job original = jobOf({withPriority, part(700, 200, 1), part(500, 300, 5), part(300, 500, 1, {}, 0, "Y")});

    // Without combining: elements 2 and 3 swap their flags.
    Job job = original;
    // The two elements named are toggled. Element 4 has a different size and label and is left
    // out.
    TogglePriorityCommand plain(ElementSet::range(2, 3), false);
    expectExactRevert(job, plain, [](const Job& j) {
        ASSERT_EQ(j.elements.size(), 4u);
        EXPECT_EQ(j.elements[1].priority(), 1);
        EXPECT_EQ(j.elements[2].priority(), 1);
        EXPECT_EQ(j.elements[3].priority(), 0);
    });
    EXPECT_FALSE(plain.merged());

    // Combining: element 3 now equals element 1 and adds its quantity to it.
    job = original;
    TogglePriorityCommand merging(ElementSet::range(2, 3), true);
    // Once toggled, element 3 equals element 1 and gives its 5 pieces to it (2 + 5 = 7), and its
    // row goes away. The old element 4 moves to index 2.
    expectExactRevert(job, merging, [](const Job& j) {
        ASSERT_EQ(j.elements.size(), 3u);
        EXPECT_EQ(j.elements[0].quantity(), 7);
        EXPECT_EQ(j.elements[1].priority(), 1);
        EXPECT_EQ(j.elements[2].priority(), 0);
    });
    // merged() reports the command's last apply.
    EXPECT_TRUE(merging.merged());

    // Combining asked for, but nothing equal: the toggle alone.
    job = original;
    TogglePriorityCommand nothingEqual(ElementSet::of({2}), true);
    // Toggling element 2 alone matches no other element, so all four rows stay.
    expectExactRevert(job, nothingEqual, [](const Job& j) { EXPECT_EQ(j.elements.size(), 4u); });
    EXPECT_FALSE(nothingEqual.merged());
}

TEST(BulkSort, TheFiveCommandsOrders)
{
    // part's last two arguments are the label and the material index: B/2, C/1, A/3 and AB/1.
    const Job original = jobOf({part(500, 300, 4, {}, 0, "B", 2), part(700, 200, 1, {}, 0, "C", 1),
                                part(500, 400, 2, {}, 0, "A", 3), part(200, 700, 3, {}, 0, "AB", 1)});
    struct Case {
        SortMode mode;
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {SortMode::LengthDescending, {{700, 200}, {500, 400}, {500, 300}, {200, 700}}},
        {SortMode::WidthDescending, {{200, 700}, {500, 400}, {500, 300}, {700, 200}}},
        // 0.15, 0.14, 0.20, 0.14 m²: equal areas by label
        {SortMode::AreaSame, {{200, 700}, {700, 200}, {500, 300}, {500, 400}}},
        {SortMode::Label, {{500, 400}, {200, 700}, {500, 300}, {700, 200}}},
        {SortMode::MaterialIndex, {{200, 700}, {700, 200}, {500, 300}, {500, 400}}},
    };
    for (const Case& c : cases) {
        Job job = original;
        SortElementsCommand command(c.mode);
        expectExactRevert(job, command, [&c](const Job& j) { EXPECT_EQ(sizes(j), c.expected); });
    }

    // Two 500 mm elements are entered with 500 x 300 first, yet 500 x 400 comes out first.
    Job three = jobOf({part(500, 300), part(700, 200), part(500, 400)});
    SortElementsCommand byLength(SortMode::LengthDescending);
    byLength.apply(three);
    EXPECT_EQ(sizes(three), (std::vector<std::pair<int, int>>{{700, 200}, {500, 400}, {500, 300}}));
}

TEST(BulkOversize, BandedSidesTakeTheCatalogueAllowance)
{
    Job job = jobOf({part(1000, 500, 1, {1, 1, 0, 0}), // length sides: width + 4
                     part(1000, 500, 1, {0, 0, 2, 1}), // width sides: length + 3 + 2
                     part(1000, 500, 1, {3, 9, 0, 0}), // band 3 not in the catalogue, 9 not in the job
                     part(1000, 500)});                // no bands
    // Band 1's code "kt22" still finds catalogue entry "KT22", so letter case is ignored. Band 3's
    // code "XY" is in no catalogue entry.
    job.edgeBands = {makeBand(1, "kt22"), makeBand(2, "KT40"), makeBand(3, "XY")};
    const EdgeBandCatalogue catalogue = {makeEdgeBand("KT22", "bela", 2.0, 22, 0.0, 2),
                                         makeEdgeBand("KT40", "siva", 2.0, 40, 0.0, 3)};
    // One change for each element that gets larger. The third and fourth elements yield none.
    const std::vector<OversizeChange> changes = bandOversize(job, catalogue);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(checkOversize(job, changes).fault, OversizeFault::None);
    OversizeCommand command(changes);
    // Positions 1 and 2, the two elements whose bands the catalogue knows.
    EXPECT_EQ(command.changed(), ElementSet::range(1, 2));
    expectExactRevert(job, command, [](const Job& j) {
        // Each banded side adds its band's allowance: 2 + 2 from band 1 on the length sides, and 3
        // from band 2 plus 2 from band 1 on the width sides.
        EXPECT_EQ(sizes(j), (std::vector<std::pair<int, int>>{{1000, 504}, {1005, 500}, {1000, 500}, {1000, 500}}));
    });
}

TEST(BulkOversize, TypedOversizeAndWhatIsRefused)
{
    // Element 2 is only 4 mm wide, so any shrink of 4 or more leaves it without a width.
    const Job original = jobOf({part(1000, 500), part(600, 4), part(300, 300)});
    struct Case {
        std::vector<long> positions;
        std::int32_t mm;
        OversizeFault fault;
        long position;
        std::vector<std::pair<int, int>> expected;
    };
    // The typed value is added to both the length and the width of each selected element.
    const Case cases[] = {
        {{1, 2, 3}, -3, OversizeFault::None, 0, {{997, 497}, {597, 1}, {297, 297}}},
        {{1, 2, 3}, 5, OversizeFault::None, 0, {{1005, 505}, {605, 9}, {305, 305}}},
        {{1, 2, 3}, -4, OversizeFault::TooSmall, 2, {}},                          // 600 x 0
        {{1, 3}, -4, OversizeFault::None, 0, {{996, 496}, {600, 4}, {296, 296}}}, // element 2 left alone
        {{3}, -300, OversizeFault::TooSmall, 3, {}},
        {{3}, -299, OversizeFault::None, 0, {{1000, 500}, {600, 4}, {1, 1}}},
        {{1, 2, 3}, 64535, OversizeFault::None, 0, {{65535, 65035}, {65135, 64539}, {64835, 64835}}},
        {{1, 2, 3}, 64536, OversizeFault::TooLarge, 1, {}}, // 65536 would show as 0
        {{2, 3}, 65000, OversizeFault::TooLarge, 2, {}},
        {{1}, std::numeric_limits<std::int32_t>::max() - 999, OversizeFault::TooLarge, 1, {}},
        {{1}, std::numeric_limits<std::int32_t>::min(), OversizeFault::TooSmall, 1, {}},
    };
    for (const Case& c : cases) {
        Job job = original;
        const std::vector<OversizeChange> changes = typedOversize(ElementSet::of(c.positions), c.mm);
        const OversizeCheck check = checkOversize(job, changes);
        EXPECT_EQ(check.fault, c.fault) << c.mm;
        EXPECT_EQ(check.position, c.position) << c.mm;
        if (c.fault != OversizeFault::None) {
            // A refusal message names the failing element's position.
            EXPECT_NE(check.message().find(std::to_string(c.position)), std::string::npos) << check.message();
            continue;
        }
        EXPECT_TRUE(check.message().empty());
        OversizeCommand command(changes);
        expectExactRevert(job, command, [&c](const Job& j) { EXPECT_EQ(sizes(j), c.expected); });
    }
    // A zero oversize gives no changes at all.
    EXPECT_TRUE(typedOversize(ElementSet::range(1, 3), 0).empty());
}

TEST(BulkOversize, TypedAnswers)
{
    struct Case {
        const char* answer;
        std::optional<std::int32_t> mm;
    };
    const Case cases[] = {
        {"0", 0},
        {"-3", -3},
        {"+12", 12},
        {" 7 ", 7},
        {"", 0},
        {"1a2", std::nullopt}, // no number: refused, not read as 102
        {"1,5", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt}, // would wrap around to a negative number
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readOversizeAnswer(c.answer), c.mm) << c.answer;
    // Which refusal is "too large" and which no number at all.
    EXPECT_TRUE(isNumberText("99999999999", false));
    EXPECT_FALSE(isNumberText("1a2", false));
}

TEST(BulkMaterial, SelectedElementsTakeTheMaterial)
{
    Job job = jobOf({part(1, 1, 1, {}, 0, "X", 1), part(2, 2, 1, {}, 0, "X", 2), part(3, 3, 1, {}, 0, "X", 1)});
    // Positions 2 and 3 take material 3. Element 1 keeps material 1.
    ChangeMaterialCommand command(ElementSet::range(2, 3), 3);
    expectExactRevert(job, command, [](const Job& j) {
        EXPECT_EQ(j.elements[0].materialIndex(), 1);
        EXPECT_EQ(j.elements[1].materialIndex(), 3);
        EXPECT_EQ(j.elements[2].materialIndex(), 3);
    });
}
