/*
 * Tests the element list: counting and area, one-based positions, byte-exact copies, rotation, the
 * rules for when two elements are the same, the merging of duplicates and the sort modes. Merging
 * and sorting are each run in two forms, the library function and a reference version from the
 * test support, through parameterised suites. Both forms are then compared byte for byte on large
 * random lists. sameBytes names the first differing element with describe, so a failure on
 * thousands of elements stays readable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/lists/element_list.h"
#include "model/lists/side_lists.h"
#include "support/element_builders.h"
#include "support/reference_algorithms.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// Length and width pair, so that sort expectations can be written as short lists.
struct Size {
    std::int32_t length;
    std::int32_t width;
    friend bool operator==(const Size&, const Size&) = default;
};

std::vector<Size> sizesOf(const ElementList& list)
{
    std::vector<Size> out;
    for (const Element& e : list)
        out.push_back({e.length(), e.width()});
    return out;
}

std::vector<std::string> labelsOf(const ElementList& list)
{
    std::vector<std::string> out;
    for (const Element& e : list)
        out.push_back(e.label());
    return out;
}

std::vector<std::uint16_t> quantitiesOf(const ElementList& list)
{
    std::vector<std::uint16_t> out;
    for (const Element& e : list)
        out.push_back(e.quantity());
    return out;
}

// Prints the main fields and then every raw byte, so a difference outside the named fields is
// still visible.
std::string describe(const Element& e)
{
    std::string s = std::to_string(e.length()) + "x" + std::to_string(e.width()) + " '" + e.label() + "' q" +
                    std::to_string(e.quantity()) + " t" + std::to_string(e.texture()) + " bytes";
    for (std::uint8_t b : e.bytes())
        s += " " + std::to_string(b);
    return s;
}

// Byte-for-byte list comparison that names the first differing element.
::testing::AssertionResult sameBytes(const ElementList& actual, const ElementList& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size();
    // Elements are named by one-based position in the failure message, matching the positions nth
    // uses.
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i].bytes() != expected[i].bytes())
            return ::testing::AssertionFailure()
                   << "element " << i + 1 << " differs:\n  " << describe(actual[i]) << "\n  " << describe(expected[i]);
    return ::testing::AssertionSuccess();
}

} // namespace

// --- counting and positions ------------------------------------------------------------------

TEST(ElementList, CountsAndArea)
{
    const ElementList list{makeElement({.length = 1000, .width = 500, .quantity = 3, .materialIndex = 2}),
                           makeElement({.length = 1234, .width = 567, .quantity = 1, .materialIndex = 1}),
                           makeElement({.length = 600, .width = 400, .quantity = 65535, .materialIndex = 2})};
    // The area sums length × width × quantity in mm², converts to m² and rounds to five decimals:
    // 1000 × 500 × 3 = 1,500,000 mm² is 1.5 m².
    EXPECT_EQ(count(list), 3u);
    // 3 + 1 + 65535 = 65539 needs more than 16 bits, so the total must be counted in a wider type.
    EXPECT_EQ(totalQuantity(list), 3u + 1u + 65535u); // no 16-bit wrap
    EXPECT_EQ(countWithMaterial(list, 2), 2u);
    EXPECT_EQ(countWithMaterial(list, 7), 0u);
    // 1.5 + 0.699678 + 0.24 * 65535, rounded to 5 decimals
    EXPECT_DOUBLE_EQ(totalArea(list), 15730.59968);
    EXPECT_DOUBLE_EQ(totalArea({makeElement(1000, 500, "", 3)}), 1.5);
    // 1000 × 500 + 143 × 35 = 505,005 mm², which is 0.505005 m². That is an exact half at the
    // fifth decimal, and the expected 0.505 is its even neighbour.
    EXPECT_EQ(totalArea({}), 0.0);
    // 0.505005 m²: the half at the fifth decimal goes to the even neighbour on the exact total
    EXPECT_DOUBLE_EQ(totalArea({makeElement(1000, 500, "", 1), makeElement(143, 35, "", 1)}), 0.505);
    // 35 mm² is 0.000035 m², again an exact half; its even neighbour is 0.00004.
    EXPECT_DOUBLE_EQ(totalArea({makeElement(5, 7, "", 1)}), 0.00004); // 35 mm²
    EXPECT_EQ(count({}), 0u);
}

TEST(ElementList, NthAndLastUseOneBasedPositions)
{
    ElementList list{makeElement(1, 1, "a"), makeElement(2, 2, "b"), makeElement(3, 3, "c")};
    const struct {
        long position;
        const char* label; // nullptr: no element
    } cases[] = {{-1, nullptr}, {0, nullptr}, {1, "a"}, {3, "c"}, {4, nullptr}, {1000, nullptr}};
    for (const auto& c : cases) {
        const Element* e = nth(list, c.position);
        if (c.label == nullptr)
            EXPECT_EQ(e, nullptr) << c.position;
        else
            EXPECT_EQ(e ? e->label() : "<null>", c.label) << c.position;
    }
    ASSERT_NE(last(list), nullptr);
    EXPECT_EQ(last(list)->label(), "c");
    ElementList empty;
    EXPECT_EQ(last(empty), nullptr);
    EXPECT_EQ(nth(empty, 1), nullptr);
}

TEST(ElementList, CopiesKeepEveryByteAndConcatenateEmptiesTheSource)
{
    // sameBytes compares every byte, so copyList must keep bytes beyond the named fields too.
    ElementList list = randomElements(40, 3, {.reservedBytesShare = 0.5});
    const ElementList copy = copyList(list);
    EXPECT_TRUE(sameBytes(copy, list));

    const ElementList ofMaterial = copyWithMaterial(list, 2);
    ElementList expected;
    for (const Element& e : list)
        if (e.materialIndex() == 2)
            expected.push_back(e);
    // The random list must hold material 2, or the copyWithMaterial check would pass on two empty
    // lists.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(sameBytes(ofMaterial, expected));

    Element& appended = appendCopy(list, makeElement(9, 9, "new"));
    // appendCopy returns the element now stored at the end of the list.
    EXPECT_EQ(&appended, last(list));

    for (bool emptyTarget : {true, false}) {
        ElementList target = emptyTarget ? ElementList{} : ElementList{makeElement(1, 1, "t")};
        ElementList source{makeElement(2, 2, "s1"), makeElement(3, 3, "s2")};
        // concatenate moves the source's elements to the end of the target in order and leaves the
        // source empty, whether or not the target started empty.
        concatenate(target, source);
        EXPECT_TRUE(source.empty());
        const std::vector<std::string> expectedLabels =
            emptyTarget ? std::vector<std::string>{"s1", "s2"} : std::vector<std::string>{"t", "s1", "s2"};
        EXPECT_EQ(labelsOf(target), expectedLabels);
    }
    freeAll(list);
    EXPECT_TRUE(list.empty());
}

TEST(ElementList, RotateSwapsSizesAndMovesLengthBandsToTheWidthSides)
{
    // Rotating swaps the sides and the two band pairs: {1, 2, 3, 4} becomes {3, 4, 1, 2}, and a
    // second rotation restores the original.
    Element e = makeElement({.length = 1000, .width = 500, .edges = {1, 2, 3, 4}});
    rotate(e);
    EXPECT_EQ(e.length(), 500);
    EXPECT_EQ(e.width(), 1000);
    EXPECT_EQ(e.edges(), (std::array<std::uint8_t, 4>{3, 4, 1, 2}));
    rotate(e);
    EXPECT_EQ(e.edges(), (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

// --- equality ---------------------------------------------------------------------------------

TEST(ElementList, SameElementRules)
{
    const ElementFields base{.length = 500,
                             .width = 300,
                             .quantity = 2,
                             .label = "BOK",
                             .edges = {1, 2, 3, 4},
                             .priority = 0,
                             .materialIndex = 1,
                             .addInfoId = 4};
    auto with = [&](auto change) {
        ElementFields f = base;
        change(f);
        return makeElement(f);
    };
    // Builds the changed element and then rotates it, so its sides and bands both move, unlike a
    // plain swap of length and width.
    auto rotated = [&](auto change) {
        Element e = with(change);
        rotate(e);
        return e;
    };
    const Element a = makeElement(base);
    const Element textured = with([](ElementFields& f) { f.texture = 1; });
    const struct {
        const char* what;
        Element other;
        bool same;
        bool sameIgnoringInfo;
    } cases[] = {
        {"identical", makeElement(base), true, true},
        {"other quantity and material", with([](ElementFields& f) { f.quantity = 9, f.materialIndex = 3; }), true,
         true},
        {"rotated copy", rotated([](ElementFields&) {}), true, true},
        {"rotated without its bands", with([](ElementFields& f) { f.length = 300, f.width = 500; }), false, false},
        {"rotated copy with texture", rotated([](ElementFields& f) { f.texture = 1; }), false, false},
        {"texture differs", textured, false, false},
        {"label case", with([](ElementFields& f) { f.label = "bok"; }), false, false},
        {"label prefix", with([](ElementFields& f) { f.label = "BOK "; }), false, false},
        {"priority", with([](ElementFields& f) { f.priority = 1; }), false, false},
        {"mark flag", with([](ElementFields& f) { f.markFlag = 1; }), false, false},
        {"information id", with([](ElementFields& f) { f.addInfoId = 5; }), false, true},
        {"one band", with([](ElementFields& f) { f.edges[3] = 0; }), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sameElement(a, c.other), c.same) << c.what;
        // Both argument orders are checked, so the rule is symmetric.
        EXPECT_EQ(sameElement(c.other, a), c.same) << c.what;
        EXPECT_EQ(sameElementIgnoringInfo(a, c.other), c.sameIgnoringInfo) << c.what;
        // The reference implementation must agree case by case.
        EXPECT_EQ(referenceSameElement(a, c.other), c.same) << c.what;
    }
    // Both textured and unrotated: equal; texture values must match exactly.
    EXPECT_TRUE(sameElement(textured, with([](ElementFields& f) { f.texture = 1; })));
    // Two textured, unrotated elements are the same only when their texture values are equal.
    EXPECT_FALSE(sameElement(textured, with([](ElementFields& f) { f.texture = 2; })));
}

TEST(ElementList, FindSameAndFindSameWithInfo)
{
    ElementList list{makeElement(100, 100, "A"),
                     makeElement({.length = 500, .width = 300, .label = "B", .addInfoId = 1}),
                     makeElement({.length = 500, .width = 300, .label = "B", .addInfoId = 2}),
                     makeElement({.length = 500, .width = 300, .label = "B", .addInfoId = 9})};
    const Element probe = makeElement({.length = 300, .width = 500, .label = "B", .addInfoId = 2});
    // The probe is B turned through a quarter turn with information id 2, so only the element with
    // id 2 matches, at one-based position 3.
    const FoundElement found = findSame(list, probe);
    EXPECT_EQ(found.element, &list[2]);
    EXPECT_EQ(found.position, 3);
    const FoundElement none = findSame(list, makeElement(1, 2, "Z"));
    EXPECT_EQ(none.element, nullptr);
    // A miss gives a null element and position -1.
    EXPECT_EQ(none.position, -1);

    const AddInfoList info{makeInfo(1, {"x"}), makeInfo(2, {"y", "z"})};
    const struct {
        AddInfoRecord contents;
        const Element* expected;
    } cases[] = {
        {makeInfo(77, {"y", "z"}), &list[2]}, // the id of the contents plays no part
        {makeInfo(0, {"x"}), &list[1]},
        {makeInfo(0, {}), &list[3]}, // id 9 has no record: compared as an all-zero record
        {makeInfo(0, {"y"}), nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findSameWithInfo(list, info, probe, c.contents), c.expected) << c.contents.field(1);

    // anyUsesInfo looks only at the ids the elements carry; id 9 has no record in any list but is
    // still in use.
    EXPECT_TRUE(anyUsesInfo(list, 9));
    EXPECT_FALSE(anyUsesInfo(list, 3));
}

// --- merging ------------------------------------------------------------------------------------

TEST(ElementList, CanAddQuantityStopsAt65535)
{
    const struct {
        std::uint16_t existing, added;
        bool ok;
    } cases[] = {{0, 0, true},     {1, 2, true},      {65535, 0, true},
                 {65534, 1, true}, {65535, 1, false}, {40000, 30000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(canAddQuantity(c.existing, c.added), c.ok) << c.existing << "+" << c.added;
}

using MergeFunction = std::function<void(ElementList&)>;

// Each parameter is one merge implementation, so both run the same expectations.
class MergeDuplicates : public ::testing::TestWithParam<MergeFunction> {};

TEST_P(MergeDuplicates, FirstOccurrenceKeepsItsPlaceAndFieldsAndTakesTheSum)
{
    // The third BOK is the first one rotated, including bands {1, 0, 2, 0} turned into {2, 0, 1,
    // 0}, so it merges: 2 + 3 = 5. The textured 300x700 DNO is not turned and stays apart. The
    // last DNO joins the first: 1 + 4 = 5. Lower-case "bok" stays separate.
    ElementList list{
        makeElement(
            {.length = 500, .width = 300, .quantity = 2, .label = "BOK", .edges = {1, 0, 2, 0}, .materialIndex = 1}),
        makeElement({.length = 700, .width = 300, .quantity = 1, .label = "DNO", .texture = 1}),
        makeElement(
            {.length = 300, .width = 500, .quantity = 3, .label = "BOK", .edges = {2, 0, 1, 0}, .materialIndex = 4}),
        makeElement(
            {.length = 300, .width = 700, .quantity = 1, .label = "DNO", .texture = 1}), // textured: no rotation
        makeElement({.length = 500, .width = 300, .quantity = 5, .label = "bok", .edges = {1, 0, 2, 0}}),
        makeElement({.length = 700, .width = 300, .quantity = 4, .label = "DNO", .texture = 1}),
    };
    const Element first = list[0];
    GetParam()(list);
    EXPECT_EQ(labelsOf(list), (std::vector<std::string>{"BOK", "DNO", "DNO", "bok"}));
    EXPECT_EQ(quantitiesOf(list), (std::vector<std::uint16_t>{5, 5, 1, 5}));
    Element expectedFirst = first;
    expectedFirst.setQuantity(5);
    // The kept element retains its own material index 1 and bands; only the quantity changes.
    EXPECT_EQ(list[0], expectedFirst); // its own sides, bands and material index
}

TEST_P(MergeDuplicates, QuantitiesThatWouldPass65535StayApart)
{
    const struct {
        std::vector<std::uint16_t> in;
        std::vector<std::uint16_t> out;
    } cases[] = {
        {{65000, 535}, {65535}},
        {{65000, 536}, {65000, 536}},
        {{65000, 1000, 100, 65000}, {65000, 1100, 65000}}, // the newer entry takes what follows
        {{65535, 0, 1}, {65535, 1}},
        {{30000, 30000, 30000, 30000}, {60000, 60000}},
    };
    for (const auto& c : cases) {
        ElementList list;
        for (std::uint16_t q : c.in)
            list.push_back(makeElement(600, 400, "P", q));
        GetParam()(list);
        EXPECT_EQ(quantitiesOf(list), c.out) << ::testing::PrintToString(c.in);
    }
}

// Both the library merge and the reference merge run through the same suite.
INSTANTIATE_TEST_SUITE_P(FastAndReference, MergeDuplicates,
                         ::testing::Values(MergeFunction(mergeDuplicates), MergeFunction(referenceMergeDuplicates)));

TEST(ElementList, MergeDuplicatesMatchesTheQuadraticMergeOnRandomLists)
{
    const struct {
        const char* what;
        RandomJobShape shape;
    } shapes[] = {
        {"workshop mix", {}},
        {"many repeats", {.repeatShare = 0.7, .infoShare = 0.3}},
        {"square parts and large quantities",
         {.repeatShare = 0.5, .largeQuantityShare = 0.3, .minSize = 300, .maxSize = 600, .sizeStep = 150}},
        {"everything textured", {.textureShare = 1.0, .repeatShare = 0.6}},
        {"nothing textured", {.textureShare = 0.0, .repeatShare = 0.6}},
    };
    for (const auto& s : shapes) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            const ElementList input = randomElements(3000, seed, s.shape);
            ElementList fast = input;
            ElementList reference = input;
            mergeDuplicates(fast);
            referenceMergeDuplicates(reference);
            EXPECT_TRUE(sameBytes(fast, reference)) << s.what << " seed " << seed;
            // The random mixes hold duplicates, so a merge that changed nothing would fail here
            // rather than pass trivially.
            EXPECT_LT(fast.size(), input.size()) << s.what << " seed " << seed; // the mix does hold duplicates
        }
    }
}

TEST(ElementList, SameElementMatchesTheRuleOnRandomPairs)
{
    // Repeats and rotations make many of the pairs near misses.
    const ElementList list =
        randomElements(400, 11, {.repeatShare = 0.6, .minSize = 100, .maxSize = 400, .sizeStep = 100});
    // All 400 × 400 ordered pairs are checked, including each element against itself.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = 0; j < list.size(); ++j)
            ASSERT_EQ(sameElement(list[i], list[j]), referenceSameElement(list[i], list[j]))
                << describe(list[i]) << "\n"
                << describe(list[j]);
}

// --- sorting ------------------------------------------------------------------------------------

using SortFunction = std::function<void(ElementList&, int)>;

class SortElements : public ::testing::TestWithParam<SortFunction> {
  protected:
    // The list is taken by value, so each call sorts a fresh copy of the input.
    ElementList sorted(ElementList list, int mode) const
    {
        GetParam()(list, mode);
        return list;
    }
};

TEST_P(SortElements, OrdersByTheModesKeys)
{
    // The input order is 600x400, 800x300, 600x500. Mode 6 sorts length descending and puts
    // 600x500 before 600x400, against input order, so width descending decides ties. Mode 7 sorts
    // width descending, mode 2 length ascending, and mode 3 width ascending.
    const ElementList sizes{makeElement(600, 400), makeElement(800, 300), makeElement(600, 500)};
    EXPECT_EQ(sizesOf(sorted(sizes, 6)), (std::vector<Size>{{800, 300}, {600, 500}, {600, 400}}));
    EXPECT_EQ(sizesOf(sorted(sizes, 7)), (std::vector<Size>{{600, 500}, {600, 400}, {800, 300}}));
    EXPECT_EQ(sizesOf(sorted(sizes, 2)), (std::vector<Size>{{600, 400}, {600, 500}, {800, 300}}));
    EXPECT_EQ(sizesOf(sorted(sizes, 3)), (std::vector<Size>{{800, 300}, {600, 400}, {600, 500}}));
    // Unknown modes sort as mode 2.
    for (int mode : {13, 99, -1})
        EXPECT_EQ(sizesOf(sorted(sizes, mode)), sizesOf(sorted(sizes, 2))) << mode;

    // Labels: ordinal bytes, no case folding, a prefix first, bytes above 127 after ASCII.
    const ElementList labels{makeElement(1, 1, "AB"), makeElement(1, 1, "a"), makeElement(1, 1, "\xC8"),
                             makeElement(1, 1, "A"), makeElement(1, 1, "")};
    // Mode 0 sorts by label in plain byte order.
    EXPECT_EQ(labelsOf(sorted(labels, 0)), (std::vector<std::string>{"", "A", "AB", "a", "\xC8"}));

    // Signed lengths, unsigned legacy keys and material indexes.
    const ElementList keys{
        makeElement({.length = 5, .width = 1, .label = "p", .materialIndex = 0x8000, .legacyKey = 0x8000}),
        makeElement({.length = -5, .width = 1, .label = "n", .materialIndex = 1, .legacyKey = 1})};
    // Mode 2 compares lengths as signed values, so -5 comes before 5.
    EXPECT_EQ(labelsOf(sorted(keys, 2)), (std::vector<std::string>{"n", "p"}));
    // In modes 1 and 12, the element holding 0x8000 in the material index and legacy key comes
    // after the one holding 1, so those values compare unsigned.
    EXPECT_EQ(labelsOf(sorted(keys, 1)), (std::vector<std::string>{"n", "p"}));
    EXPECT_EQ(labelsOf(sorted(keys, 12)), (std::vector<std::string>{"n", "p"}));

    // Area, then label, then quantity; 1000x300 and 600x500 have equal areas.
    const ElementList areas{makeElement(1000, 300, "B", 2), makeElement(600, 500, "A", 9),
                            makeElement(1000, 300, "A", 3), makeElement(100, 100, "Z", 1)};
    // All three larger parts cover 300,000 mm², so label and then quantity decide among them: A
    // with 3 before A with 9, then B.
    for (int mode : {8, 9}) {
        const ElementList byArea = sorted(areas, mode);
        EXPECT_EQ(labelsOf(byArea), (std::vector<std::string>{"Z", "A", "A", "B"})) << mode;
        EXPECT_EQ(quantitiesOf(byArea), (std::vector<std::uint16_t>{1, 3, 9, 2})) << mode;
    }
}

TEST_P(SortElements, EqualKeysKeepTheirOrder)
{
    ElementList list;
    for (int i = 0; i < 6; ++i)
        list.push_back(makeElement(600 - 100 * (i % 2), 400, std::to_string(i)));
    EXPECT_EQ(labelsOf(sorted(list, 6)), (std::vector<std::string>{"0", "2", "4", "1", "3", "5"}));
    EXPECT_EQ(labelsOf(sorted(list, 2)), (std::vector<std::string>{"1", "3", "5", "0", "2", "4"}));
}

TEST_P(SortElements, RotationStepTurnsOnlyElementsWithoutTexture)
{
    const Element free = makeElement({.length = 1000, .width = 500, .edges = {1, 2, 0, 0}});
    const Element grained = makeElement({.length = 1000, .width = 500, .edges = {1, 2, 0, 0}, .texture = 1});
    const struct {
        int mode;
        Element in;
        Size size;
        std::array<std::uint8_t, 4> edges;
    } cases[] = {
        {4, free, {500, 1000}, {0, 0, 1, 2}},    {11, free, {500, 1000}, {0, 0, 1, 2}},
        {4, grained, {1000, 500}, {1, 2, 0, 0}}, {5, free, {1000, 500}, {1, 2, 0, 0}},
        {10, free, {1000, 500}, {1, 2, 0, 0}},   {2, free, {1000, 500}, {1, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        const ElementList one = sorted({c.in}, c.mode);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(sizesOf(one)[0], c.size) << c.mode;
        EXPECT_EQ(one[0].edges(), c.edges) << c.mode;
    }
    Element tall = free;
    rotate(tall);
    // Modes 5 and 10 turn an upright 500x1000 element back to 1000x500, so they leave the longer
    // side as the length.
    EXPECT_EQ(sizesOf(sorted({tall}, 5))[0], (Size{1000, 500}));
    EXPECT_EQ(sizesOf(sorted({tall}, 10))[0], (Size{1000, 500}));
    // An empty list stays empty in a rotating mode.
    EXPECT_TRUE(sorted({}, 4).empty());
}

INSTANTIATE_TEST_SUITE_P(FastAndReference, SortElements,
                         ::testing::Values(SortFunction([](ElementList& l, int m) { sortElements(l, m); }),
                                           SortFunction(referenceSort)));

TEST(ElementList, SortMatchesTheInsertionSortInEveryMode)
{
    const RandomJobShape shapes[] = {
        {.legacyKeyShare = 0.5, .reservedBytesShare = 0.2},
        {.repeatShare = 0.6, .minSize = -200, .maxSize = 600, .sizeStep = 200}, // many equal keys, negatives
    };
    for (std::size_t s = 0; s < std::size(shapes); ++s) {
        // Each shape is 2500 elements. The second shape's sizes start at -200, so negative lengths
        // and many equal keys are present.
        const ElementList input = randomElements(2500, 100 + static_cast<std::uint32_t>(s), shapes[s]);
        // Modes -1 to 14 include the unknown values at both ends, which sort as mode 2.
        for (int mode = -1; mode <= 14; ++mode) {
            ElementList fast = input;
            ElementList reference = input;
            sortElements(fast, mode);
            referenceSort(reference, mode);
            EXPECT_TRUE(sameBytes(fast, reference)) << "shape " << s << " mode " << mode;
        }
    }
}
