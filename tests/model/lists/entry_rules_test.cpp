/*
 * Checks the rules that turn the grid's typed fields into an element, and the helpers used when an
 * entry is corrected. Most tests run a table of rows through one call and compare each outcome
 * field. prepareEntry gets the job band list from bands12, a unit and a material index, and
 * returns a check, the failing band or size, the quantity read and the element.
 * keepUntouchedValues, applyAutomaticOversize and partExceedsBoard then work on a prepared entry
 * or an element against band and material lists built here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/lists/entry_rules.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// The job has bands 1 and 2 only, so any other number typed on a side is a BadBand case.
JobEdgeBandList bands12()
{
    return {makeBand(1, "K1"), makeBand(2, "K2")};
}

// Quantity defaults to "1" so rows that only test sizes get past the quantity check.
EntryFields typed(std::string length, std::string width, std::string quantity = "1")
{
    EntryFields f;
    f.length = std::move(length);
    f.width = std::move(width);
    f.quantity = std::move(quantity);
    return f;
}

} // namespace

TEST(EntryPrepare, ChecksRunInOrderAndStopAtTheFirstFault)
{
    // unit is the second prepareEntry argument, and the rows show how it scales: 1 keeps
    // millimetres, 2 turns "0.4" into 4, and 3 turns "0,6" into 600. badBand and badSize are
    // indexes of the first failing side or size (0 length, 1 width), or -1 when there is none.
    const struct {
        EntryFields fields;
        int unit;
        EntryCheck check;
        int badBand;
        std::optional<std::int32_t> quantityRead; // nullopt: refused, the field keeps its text
        // Defaults to -1 so rows that never reach the size check can leave it out.
        int badSize = -1;
        std::int32_t length = 0; // when Ok
    } cases[] = {
        {typed("600", "400", "abc"), 1, EntryCheck::QuantityTooLarge, -1, std::nullopt}, // not read as 0
        {typed("600", "400", "1,5"), 1, EntryCheck::QuantityTooLarge, -1, std::nullopt}, // nor as 105
        {typed("600", "400", ""), 1, EntryCheck::QuantityNotPositive, -1, 0},
        {typed("0", "0", "0"), 1, EntryCheck::QuantityNotPositive, -1, 0},
        {typed("600", "400", "70000"), 1, EntryCheck::QuantityTooLarge, -1, std::nullopt},
        {typed("600", "", "2"), 1, EntryCheck::ZeroDimension, -1, 2, 1}, // the width is typed next
        {typed("0.4", "40", "2"), 2, EntryCheck::Ok, -1, 2, -1, 4}, // 0.4 cm is 4 mm
        {typed("0.04", "40", "2"), 2, EntryCheck::ZeroDimension, -1, 2, 0},
        {typed(" 555 ", "400", " 3 "), 1, EntryCheck::Ok, -1, 3, -1, 555},
        {typed("720,5", "400", "1"), 1, EntryCheck::Ok, -1, 1, -1, 720}, // halves to even
        {typed("0,6", ",4", "1"), 3, EntryCheck::Ok, -1, 1, -1, 600},
        {typed("72005", "400", "1"), 1, EntryCheck::SizeRefused, -1, 1, 0}, // would show as 6469
        {typed("600", "70000", "1"), 1, EntryCheck::SizeRefused, -1, 1, 1},
        {typed("65,536", "400", "1"), 3, EntryCheck::SizeRefused, -1, 1, 0},
        {typed("12a4", "400", "1"), 1, EntryCheck::SizeRefused, -1, 1, 0},
        {[] {
             // Side "3" is the first that bands12 lacks, so badBand is its index 1 even though "7"
             // also fails; the quantity was already read as 1.
             EntryFields f = typed("600", "400");
             f.bands = {"1", "3", "7", "2"};
             return f;
         }(),
         1, EntryCheck::BadBand, 1, 1},
        {[] {
             // "0" and an empty field both mean no band, so only ids missing from the job fail.
             EntryFields f = typed("600", "400");
             f.bands = {"0", "", "2", "1"};
             return f;
         }(),
         1, EntryCheck::Ok, -1, 1},
    };
    // The quantity is checked before the sizes: the "0","0","0" row reports QuantityNotPositive
    // and leaves badSize at -1.
    for (const auto& c : cases) {
        // The last argument becomes the element's material index, as the next test shows with 4.
        const PreparedEntry p = prepareEntry(c.fields, c.unit, bands12(), 3);
        EXPECT_EQ(p.check, c.check) << c.fields.length << "/" << c.fields.quantity;
        EXPECT_EQ(p.badBand, c.badBand);
        EXPECT_EQ(p.quantityRead, c.quantityRead);
        EXPECT_EQ(p.badSize, c.badSize);
        // Rows with length 0 skip the size comparison even when the check is Ok.
        if (c.check == EntryCheck::Ok && c.length != 0) {
            EXPECT_EQ(p.element.length(), c.length);
        }
    }
}

TEST(EntryPrepare, BuildsAZeroFilledElementFromTheFields)
{
    // Unit 2 reads these as centimetres: 12.35 becomes 123.5 mm and 40.05 becomes 400.5 mm before
    // rounding.
    EntryFields f = typed("12.35", "40.05", "3");
    // Empty and "0" sides both become edge 0 in the element.
    f.bands = {"1", "", "2", "0"};
    // The expected element shows the 30-character label stored cut to 25.
    f.label = std::string(30, 'x');
    f.texture = true;
    // The info array is 0-based and field and storedLength count from 1, so slot 0 is field 1 and
    // slot 19 is field 20.
    f.info[0] = "boja";
    f.info[19] = "kraj";
    const PreparedEntry p = prepareEntry(f, 2, bands12(), 4);
    ASSERT_EQ(p.check, EntryCheck::Ok);

    Element expected = makeElement({.length = 124, // 123.5 mm, half to even
                                    .width = 400,  // 400.5 mm
                                    .quantity = 3,
                                    .label = std::string(25, 'x'),
                                    .edges = {1, 0, 2, 0},
                                    .texture = 1,
                                    .materialIndex = 4});
    EXPECT_EQ(p.element, expected);
    EXPECT_TRUE(p.anyInfo);
    EXPECT_EQ(p.info.field(1), "boja");
    EXPECT_EQ(p.info.storedLength(20), 4);
    // The prepared record still carries id 0 even though anyInfo is set.
    EXPECT_EQ(p.info.id(), 0);
}

TEST(EntryOversize, AddsTheCatalogueAllowanceOfBandedSides)
{
    // Band 3 is in the job but not in the catalogue, unlike band 9 used below, which is in
    // neither.
    const JobEdgeBandList bands = {makeBand(1, "ABS2"), makeBand(2, "ABS1"), makeBand(3, "GONE")};
    // "abs2" still matches the job's "ABS2": the results show band 1 adding 2 per side and band 2
    // adding 1.
    const EdgeBandCatalogue catalogue = {makeEdgeBand("abs2", "A", 2, 22, 0, 2),
                                         makeEdgeBand("ABS1", "B", 1, 22, 0, 1)};

    // Sides 0 and 2 each add 2, giving 602 x 402. With the next element, {1,2,2,3} gives +1 length
    // and +3 width, so sides 0 and 1 go to the width and sides 2 and 3 to the length.
    Element e = makeElement({.length = 600, .width = 400, .edges = {1, 0, 1, 0}});
    EXPECT_TRUE(applyAutomaticOversize(e, bands, catalogue));
    EXPECT_EQ(e.length(), 602);
    EXPECT_EQ(e.width(), 402);

    Element all = makeElement({.length = 600, .width = 400, .edges = {1, 2, 2, 3}});
    EXPECT_TRUE(applyAutomaticOversize(all, bands, catalogue)); // band 3 is not in the catalogue: 0
    EXPECT_EQ(all.length(), 601);
    EXPECT_EQ(all.width(), 403);

    // A side whose band the job does not have: no allowance at all.
    Element missing = makeElement({.length = 600, .width = 400, .edges = {1, 0, 9, 0}});
    // The call is all or nothing: one side naming an unknown band leaves both sizes untouched and
    // returns false.
    EXPECT_FALSE(applyAutomaticOversize(missing, bands, catalogue));
    EXPECT_EQ(missing.length(), 600);
    EXPECT_EQ(missing.width(), 400);

    // Nor one that would make a size the grid cannot show.
    Element longest = makeElement({.length = 65534, .width = 400, .edges = {0, 0, 1, 0}});
    // 65534 + 2 would be 65536, one past what a 16-bit size holds, so nothing changes.
    EXPECT_FALSE(applyAutomaticOversize(longest, bands, catalogue));
    EXPECT_EQ(longest.length(), 65534);
}

TEST(CorrectElement, FillingTheInformationPageFindsTheRecord)
{
    const AddInfoList info = {makeInfo(4, {"a", "b"})};
    // missing starts true so the first lookup is seen to clear it.
    bool missing = true;
    EXPECT_EQ(infoTextsOf(makeElement({.length = 1, .width = 1, .addInfoId = 4}), info, missing)[1], "b");
    EXPECT_FALSE(missing);
    // Id 5 is not in a non-empty list, so the texts come back empty and missing is set.
    EXPECT_EQ(infoTextsOf(makeElement({.length = 1, .width = 1, .addInfoId = 5}), info, missing)[0], "");
    EXPECT_TRUE(missing);
    // With no records at all, the same id is not reported as missing.
    EXPECT_EQ(infoTextsOf(makeElement({.length = 1, .width = 1, .addInfoId = 5}), {}, missing)[0], "");
    EXPECT_FALSE(missing);
}

TEST(EntryCorrection, FollowsItsElementThroughAChangedList)
{
    const Element a = makeElement(900, 100, "A");
    const Element b = makeElement(800, 100, "B");
    const Element c = makeElement(700, 100, "C");
    const Element d = makeElement(600, 100, "D");
    const Element x = makeElement(500, 100, "X");
    // Differs from c only in quantity, yet it is still followed at its own index.
    Element changed = c;
    changed.setQuantity(7);
    const struct {
        const char* what;
        ElementList before;
        std::size_t index;
        ElementList after;
        std::optional<std::size_t> expected;
    } cases[] = {
        {"an entry after it undone", {a, b, c, d, x}, 2, {a, b, c, d}, 2},
        {"an element before it removed", {a, b, c, d}, 2, {a, c, d}, 1},
        {"elements put back before it", {a, c, d}, 1, {x, a, b, c, d}, 3},
        {"the list in another order", {a, b, c, d}, 2, {d, c, b, a}, 1},
        {"its own values changed", {a, b, c, d}, 2, {a, b, changed, d}, 2},
        {"the second of two equal ones", {a, c, b, c}, 3, {a, c, c}, 2},
        {"itself removed", {a, b, c, d}, 2, {a, b, d}, std::nullopt},
        {"the only element removed", {c}, 0, {}, std::nullopt},
        {"an index beyond the list", {a}, 1, {a}, std::nullopt},
    };
    // Each row names its case in the failure message.
    for (const auto& t : cases)
        EXPECT_EQ(followElement(t.before, t.index, t.after), t.expected) << t.what;
}

TEST(EntryCorrection, UntouchedFieldsKeepTheElementsValues)
{
    // Band 100 shown cut to two characters reads as band 10, which the job does not have.
    const JobEdgeBandList bands = {makeBand(1, "K1"), makeBand(100, "K100")};
    // The element holds band 100 on side 0, which the grid shows cut to "10".
    const Element current = makeElement(
        {.length = 1234, .width = 400, .quantity = 3, .label = "Polica", .edges = {100, 1, 0, 0}, .texture = 1});
    // In centimetres "123.4" is 1234 mm, the element's own length; "45" becomes 450 and replaces
    // the width 400.
    EntryFields f = typed("123.4", "45", "3");
    f.bands = {"10", "1", "", ""};
    f.label = "Polica";
    f.texture = true;
    // Fails only because of side 0: "10" is not a band of the job.
    PreparedEntry kept = prepareEntry(f, 2, bands, 0);
    ASSERT_EQ(kept.check, EntryCheck::BadBand);
    // The flagged fields take the current element's values and the checks run again, so side 0
    // gets 100 back and the result is Ok. Width is not flagged, so the typed 450 stands.
    UntouchedFields untouched{.length = true, .quantity = true, .label = true, .texture = true, .bands = {true, true}};
    keepUntouchedValues(kept, current, untouched, bands);
    EXPECT_EQ(kept.check, EntryCheck::Ok);
    EXPECT_EQ(kept.element.edges(), (std::array<std::uint8_t, 4>{100, 1, 0, 0}));
    EXPECT_EQ(kept.element.length(), 1234);
    EXPECT_EQ(kept.element.width(), 450); // typed over: taken as typed

    // A side typed over is checked as typed; a side left alone whose band is gone still fails.
    f.bands = {"10", "", "", ""};
    PreparedEntry typedOver = prepareEntry(f, 2, bands, 0);
    // Side 0 is not flagged, so its typed "10" is checked and fails at index 0.
    keepUntouchedValues(typedOver, current, UntouchedFields{.bands = {false, true}}, bands);
    EXPECT_EQ(typedOver.check, EntryCheck::BadBand);
    EXPECT_EQ(typedOver.badBand, 0);
    f.bands = {"1", "1", "", ""};
    PreparedEntry gone = prepareEntry(f, 2, bands, 0);
    // Side 0 is flagged and takes the element's band 100, but this list holds only band 1, so it
    // still fails.
    keepUntouchedValues(gone, current, UntouchedFields{.bands = {true, true}}, {makeBand(1, "K1")});
    EXPECT_EQ(gone.check, EntryCheck::BadBand);
    EXPECT_EQ(gone.badBand, 0);
}

// A part is set against the board of its own material less the trims, turned unless it follows
// the grain; without a board to set it against nothing is said.
TEST(EntryBoardExcess, APartLargerThanItsBoardIsNamedInTheUnitShown)
{
    // The last makeBoard argument marks grain: B1 has it, B2 does not. B3 has no size, so it gives
    // nothing to compare against. Material indexes count from 1, so 0, 3 and the out-of-range 9
    // are all silent.
    const JobMaterialList materials = {makeBoard("B1", "Iveral", 2800, 2070, 1), makeBoard("B2", "Lesonit", 2800, 2070, 0),
                                       makeBoard("B3", "Bez mere", 0, 0)};
    const TrimSet trims{10, 10, 10, 10}; // 2780 x 2050 left
    const struct {
        std::int32_t length, width;
        std::uint8_t texture;
        std::uint16_t material;
        bool exceeds;
    } cases[] = {
        {2780, 2050, 1, 1, false}, {2781, 400, 0, 1, true},  {400, 2051, 0, 2, false}, // turned it fits
        {400, 2051, 1, 1, true},   {400, 2051, 1, 2, false}, // grain only where the board has it
        {2100, 2100, 0, 2, true},  {8000, 4000, 0, 0, false}, {8000, 4000, 0, 3, false}, {8000, 4000, 0, 9, false},
    };
    // 2781 x 400 exceeds on B1 because 2781 is over both 2780 and 2050, whichever way it lies. 400
    // x 2051 with texture only exceeds on B1, the board with grain.
    for (const auto& c : cases) {
        const Element e = makeElement({.length = c.length, .width = c.width, .texture = c.texture, .materialIndex = c.material});
        EXPECT_EQ(partExceedsBoard(e, materials, trims).has_value(), c.exceeds) << c.length << "x" << c.width << " m" << c.material;
    }
    const Element typedInCm = makeElement({.length = 8000, .width = 4000, .texture = 1, .materialIndex = 1});
    // The excess carries the board's trimmed size for the question text.
    const std::optional<BoardExcess> excess = partExceedsBoard(typedInCm, materials, trims);
    ASSERT_TRUE(excess);
    // Unit 2 shows millimetres as centimetres with one decimal: 8000 becomes 800.0 and the trimmed
    // 2780 x 2050 becomes 278.0 x 205.0, with the grain remark because the part follows it.
    EXPECT_EQ(partExceedsBoardQuestion(typedInCm, *excess, 2),
              "Element 800.0 x 400.0 cm je veci od table svog materijala (278.0 x 205.0 cm posle obreza, po smeru "
              "godova).\rProverite jedinicu mere (cm). Da li ipak zelite da ga unesete?");
    // Unit 1 prints whole millimetres.
    EXPECT_EQ(partExceedsBoardQuestion(typedInCm, *excess, 1).substr(0, 23), "Element 8000 x 4000 mm ");
}
