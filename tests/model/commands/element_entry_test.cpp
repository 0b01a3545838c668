/*
 * Tests the element-entry path: prepareEntry turns typed text into a checked Element and an
 * information record, and applyAutomaticOversize adds catalogue allowances to banded sides.
 * AddElementCommand and CorrectElementCommand put the result into a Job and undo it again.
 * followElement and keepUntouchedValues keep a correction tied to its element and to the values
 * the user left alone. Each command case first goes through expectExactRevert, then applies once
 * more to check outcome, index and lists. The support builders make the fixtures, and findSame
 * with referenceSort give the expected lists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/commands/element_entry.h"
#include "model/lists/element_list.h"
#include "model/lists/side_lists.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/job_assertions.h"
#include "support/reference_algorithms.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// Only band ids 1 and 2 exist in the job, so a side that names any other id fails the band check.
JobEdgeBandList bands12()
{
    return {makeBand(1, "K1"), makeBand(2, "K2")};
}

// Only the size texts are set; bands, label, texture and info keep their defaults, and the
// quantity text defaults to "1".
EntryFields typed(std::string length, std::string width, std::string quantity = "1")
{
    EntryFields f;
    f.length = std::move(length);
    f.width = std::move(width);
    f.quantity = std::move(quantity);
    return f;
}

// Apply, revert, apply again: the revert gives back the job byte for byte and the second apply
// repeats the first.
template <typename Command> void expectExactRevert(Job job, Command& command)
{
    // The job arrives by value, so the caller's copy stays untouched and each later step starts
    // from the original.
    const Job before = job;
    command.apply(job);
    const Job after = job;
    command.revert(job);
    expectSameLists(job, before);
    // Reapplying the same command object checks that whatever it kept during the first apply and
    // revert still leads to the identical result.
    command.apply(job);
    expectSameLists(job, after);
}

// Ids and texts (with their stored lengths) of an information list; the slack after a text is free.
std::vector<std::string> describe(const AddInfoList& info)
{
    std::vector<std::string> out;
    for (const AddInfoRecord& r : info) {
        std::string line = std::to_string(r.id());
        // Record fields are numbered from 1 to kFieldCount, the same numbering that field() and
        // storedLength() use in the tests below.
        for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
            line += "|" + r.field(f) + "/" + std::to_string(r.storedLength(f));
        out.push_back(line);
    }
    return out;
}

} // namespace

// Each row runs prepareEntry with the two-band list and material index 3. The all-zero row reports
// QuantityNotPositive, not ZeroDimension, so the quantity is checked before the sizes.
TEST(EntryPrepare, ChecksRunInOrderAndStopAtTheFirstFault)
{
    const struct {
        EntryFields fields;
        // Unit factor as the rows use it: 1 takes the text as it is (555), 2 multiplies by 10 (0.4
        // gives 4) and 3 by 1000 (0,6 gives 600).
        int unit;
        EntryCheck check;
        // Index of the first side whose band text names no job band, or -1 when every side passes.
        int badBand;
        std::optional<std::int32_t> quantityRead; // nullopt: refused, the field keeps its text
        // Which size was refused: 0 for length, 1 for width, -1 when none. 72005, 65,536 at unit 3
        // (65536) and 12a4 refuse the length, and 70000 refuses the width.
        int badSize = -1;
        std::int32_t length = 0; // when Ok
    } cases[] = {
        {typed("600", "400", "abc"), 1, EntryCheck::QuantityTooLarge, -1, std::nullopt}, // not read as 0
        {typed("600", "400", "1,5"), 1, EntryCheck::QuantityTooLarge, -1, std::nullopt}, // nor as 105
        {typed("600", "400", ""), 1, EntryCheck::QuantityNotPositive, -1, 0},
        {typed("0", "0", "0"), 1, EntryCheck::QuantityNotPositive, -1, 0},
        {typed("600", "400", "70000"), 1, EntryCheck::QuantityTooLarge, -1, std::nullopt},
        {typed("600", "", "2"), 1, EntryCheck::ZeroDimension, -1, 2},
        {typed("0.4", "40", "2"), 2, EntryCheck::Ok, -1, 2, -1, 4}, // 0.4 cm is 4 mm
        {typed("0.04", "40", "2"), 2, EntryCheck::ZeroDimension, -1, 2},
        {typed(" 555 ", "400", " 3 "), 1, EntryCheck::Ok, -1, 3, -1, 555},
        {typed("720,5", "400", "1"), 1, EntryCheck::Ok, -1, 1, -1, 720}, // halves to even
        {typed("0,6", ",4", "1"), 3, EntryCheck::Ok, -1, 1, -1, 600},
        {typed("72005", "400", "1"), 1, EntryCheck::SizeRefused, -1, 1, 0}, // would show as 6469
        {typed("600", "70000", "1"), 1, EntryCheck::SizeRefused, -1, 1, 1},
        {typed("65,536", "400", "1"), 3, EntryCheck::SizeRefused, -1, 1, 0},
        {typed("12a4", "400", "1"), 1, EntryCheck::SizeRefused, -1, 1, 0},
        {[] {
             EntryFields f = typed("600", "400");
             // Sides 1 and 2 both name unknown bands (3 and 7), yet only the first, index 1, is
             // reported.
             f.bands = {"1", "3", "7", "2"};
             return f;
         }(),
         1, EntryCheck::BadBand, 1, 1},
        {[] {
             EntryFields f = typed("600", "400");
             // "0" and an empty text both mean no band, so these sides pass the band check.
             f.bands = {"0", "", "2", "1"};
             return f;
         }(),
         1, EntryCheck::Ok, -1, 1},
    };
    for (const auto& c : cases) {
        const PreparedEntry p = prepareEntry(c.fields, c.unit, bands12(), 3);
        // The streamed length and quantity texts tell a failing row apart from the others.
        EXPECT_EQ(p.check, c.check) << c.fields.length << "/" << c.fields.quantity;
        EXPECT_EQ(p.badBand, c.badBand);
        EXPECT_EQ(p.quantityRead, c.quantityRead);
        EXPECT_EQ(p.badSize, c.badSize);
        // Rows with a zero expected length, such as the band rows, skip the length check even when
        // they are Ok.
        if (c.check == EntryCheck::Ok && c.length != 0) {
            EXPECT_EQ(p.element.length(), c.length);
        }
    }
}

TEST(EntryPrepare, BuildsAZeroFilledElementFromTheFields)
{
    EntryFields f = typed("12.35", "40.05", "3");
    f.bands = {"1", "", "2", "0"};
    // Thirty characters, five more than the element keeps; the expected label below holds the
    // first 25.
    f.label = std::string(30, 'x');
    f.texture = true;
    f.info[0] = "boja";
    // info is indexed from 0 while record fields are numbered from 1, so info[19] lands in field
    // 20.
    f.info[19] = "kraj";
    // Unit 2: 12.35 becomes 123.5 and 40.05 becomes 400.5 before rounding, and the last argument,
    // 4, becomes the element's material index.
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
    // The prepared record has no id yet; in the command tests a stored record receives a nonzero
    // id.
    EXPECT_EQ(p.info.id(), 0);
}

TEST(EntryOversize, AddsTheCatalogueAllowanceOfBandedSides)
{
    const JobEdgeBandList bands = {makeBand(1, "ABS2"), makeBand(2, "ABS1"), makeBand(3, "GONE")};
    // The job band ABS2 finds the catalogue entry abs2, so names match without regard to case.
    // Traced through the results below, band 1 adds 2 per side and band 2 adds 1.
    const EdgeBandCatalogue catalogue = {makeEdgeBand("abs2", "A", 2, 22, 0, 2),
                                         makeEdgeBand("ABS1", "B", 1, 22, 0, 1)};

    Element e = makeElement({.length = 600, .width = 400, .edges = {1, 0, 1, 0}});
    // With edges {1,0,1,0}, side 0 adds band 1's 2 to the width and side 2 adds 2 to the length:
    // 602 by 402.
    EXPECT_TRUE(applyAutomaticOversize(e, bands, catalogue));
    EXPECT_EQ(e.length(), 602);
    EXPECT_EQ(e.width(), 402);

    Element all = makeElement({.length = 600, .width = 400, .edges = {1, 2, 2, 3}});
    EXPECT_TRUE(applyAutomaticOversize(all, bands, catalogue)); // band 3 is not in the catalogue: 0
    // Width 400 + 2 (side 0, band 1) + 1 (side 1, band 2) = 403; length 600 + 1 (side 2, band 2) +
    // 0 (side 3, band 3) = 601.
    EXPECT_EQ(all.length(), 601);
    EXPECT_EQ(all.width(), 403);

    // A side whose band the job does not have: no allowance at all.
    Element missing = makeElement({.length = 600, .width = 400, .edges = {1, 0, 9, 0}});
    // The call returns false and leaves both sizes as they were, even though side 0's band is
    // known.
    EXPECT_FALSE(applyAutomaticOversize(missing, bands, catalogue));
    EXPECT_EQ(missing.length(), 600);
    EXPECT_EQ(missing.width(), 400);

    // Nor one that would make a size the grid cannot show.
    Element longest = makeElement({.length = 65534, .width = 400, .edges = {0, 0, 1, 0}});
    // 65534 + 2 from side 2 would give 65536, one past the largest size 65535, so the call refuses
    // and changes nothing.
    EXPECT_FALSE(applyAutomaticOversize(longest, bands, catalogue));
    EXPECT_EQ(longest.length(), 65534);
}

TEST(AddElement, AppendsOrAddsToAnEqualElementAndRevertsExactly)
{
    Job job;
    job.elements = {makeElement({.length = 600, .width = 400, .quantity = 2, .label = "a", .edges = {1, 2, 0, 0}}),
                    makeElement(500, 300, "b")};
    // Rotated and with the bands moved along: equal to the first element.
    const Element rotated =
        makeElement({.length = 400, .width = 600, .quantity = 5, .label = "a", .edges = {0, 0, 1, 2}});

    AddElementCommand merge(rotated, AddInfoRecord{}, false, {.mergeEqual = true});
    // expectExactRevert works on a copy, so the apply that follows starts from the original two
    // elements: 2 + 5 = 7 at index 0.
    expectExactRevert(job, merge);
    merge.apply(job);
    EXPECT_EQ(merge.outcome(), AddElementCommand::Outcome::Merged);
    EXPECT_EQ(merge.index(), 0u);
    EXPECT_EQ(job.elements[0].quantity(), 7);
    EXPECT_EQ(job.elements.size(), 2u);

    // With merging off, the equal element goes to the end unchanged, at index 2.
    AddElementCommand append(rotated, AddInfoRecord{}, false, {.mergeEqual = false});
    append.apply(job);
    EXPECT_EQ(append.outcome(), AddElementCommand::Outcome::Inserted);
    EXPECT_EQ(append.index(), 2u);
    EXPECT_EQ(job.elements.back(), rotated);

    // A sum beyond 65535 keeps the elements apart.
    job.elements[0].setQuantity(65535);
    AddElementCommand full(rotated, AddInfoRecord{}, false, {.mergeEqual = true});
    // 65535 + 5 does not fit the quantity, so the command inserts instead of merging and the list
    // grows from 3 to 4.
    full.apply(job);
    EXPECT_EQ(full.outcome(), AddElementCommand::Outcome::Inserted);
    EXPECT_EQ(job.elements.size(), 4u);
}

TEST(AddElement, InformationReusesTheBlankRecordThenAppendsWithTheLowestFreeId)
{
    Job job;
    job.addInfo = {AddInfoRecord{}, makeInfo(2, {"x"})};
    const AddInfoRecord info = makeInfo(0, {"boja", "", "hrast"});

    AddElementCommand first(makeElement(600, 400), info, true, {});
    expectExactRevert(job, first);
    // The blank record at index 0 is reused. Id 2 is taken, so the lowest free id is 1, and
    // storedLength(1) is 4, the length of boja.
    first.apply(job);
    ASSERT_EQ(job.addInfo.size(), 2u);
    EXPECT_EQ(job.addInfo[0].id(), 1);
    EXPECT_EQ(job.addInfo[0].field(3), "hrast");
    EXPECT_EQ(job.addInfo[0].storedLength(1), 4);
    EXPECT_EQ(job.elements[0].addInfoId(), 1);

    AddElementCommand second(makeElement(600, 400), info, true, {.mergeEqual = true});
    // No blank record is left and ids 1 and 2 are in use, so a new record with id 3 is appended at
    // index 2.
    second.apply(job);
    ASSERT_EQ(job.addInfo.size(), 3u);
    EXPECT_EQ(job.addInfo[2].id(), 3);
    // Its own record makes it a different element: no merge.
    EXPECT_EQ(job.elements.size(), 2u);
    EXPECT_EQ(job.elements[1].addInfoId(), 3);

    // An information list out of id order is sorted by the lowest-free-id search: still reverted.
    Job unsorted;
    unsorted.addInfo = {makeInfo(5, {"e"}), makeInfo(0), makeInfo(1, {"a"})};
    AddElementCommand third(makeElement(600, 400), info, true, {});
    // expectExactRevert compares the reverted job with its snapshot, so the reordering done during
    // the id search must be undone as well.
    expectExactRevert(unsorted, third);
}

TEST(AddElement, SortAfterEntryEqualsAFullStableSortOfTheListWithTheElementAppended)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Job job;
        job.elements = randomElements(300, seed);
        // Even seeds start from a list already in kSortAfterEntryMode order and odd seeds from
        // random order, so both sorting paths are exercised.
        const bool alreadySorted = seed % 2 == 0;
        if (alreadySorted)
            referenceSort(job.elements, kSortAfterEntryMode);
        const ElementList extra = randomElements(8, seed + 1000);
        for (const Element& e : extra) {
            for (const bool merge : {false, true}) {
                Job expected = job;
                // The reference: merge by findSame, else append; then the insertion sort.
                if (FoundElement same = findSame(expected.elements, e);
                    merge && same.element != nullptr && canAddQuantity(same.element->quantity(), e.quantity()))
                    same.element->setQuantity(static_cast<std::uint16_t>(same.element->quantity() + e.quantity()));
                else
                    expected.elements.push_back(e);
                // The expected list is the whole list ordered by the reference sort, whichever
                // path the command takes to reach it.
                referenceSort(expected.elements, kSortAfterEntryMode);

                AddElementCommand command(e, AddInfoRecord{}, false, {.mergeEqual = merge, .sortAfterEntry = true});
                // Each command gets a fresh copy of job, so the extra elements are tried one at a
                // time and never pile up.
                Job actual = job;
                command.apply(actual);
                ASSERT_EQ(actual.elements, expected.elements) << "seed " << seed;
                // An ordered list is never sorted from scratch.
                if (alreadySorted) {
                    EXPECT_NE(command.outcome(), AddElementCommand::Outcome::Resorted);
                    // index() names the position the entry ended up in, after any merge and any
                    // move.
                    EXPECT_TRUE(sameElement(actual.elements[command.index()], e));
                }
                command.revert(actual);
                // After a merge or an insertion and a sort, revert must restore the original order
                // and quantities exactly.
                ASSERT_EQ(actual.elements, job.elements);
            }
        }
    }
}

TEST(CorrectElement, KeepsMaterialPriorityAndReconcilesTheInformationRecord)
{
    const Element original = makeElement(
        {.length = 600, .width = 400, .quantity = 2, .label = "a", .priority = 1, .materialIndex = 3, .addInfoId = 2});
    const Element values = makeElement({.length = 700, .width = 500, .quantity = 4, .label = "b", .materialIndex = 1});
    const AddInfoRecord none{};
    const AddInfoRecord some = makeInfo(0, {"novo"});

    struct Case {
        const char* name;
        AddInfoList info;
        // The corrected element's addInfoId before the command; 0 means it has no record.
        std::uint16_t elementId;
        bool anyInfo;
        AddInfoList expectedInfo;
        std::uint16_t expectedId;
        bool recreated;
    };
    // In the first row the information list is empty, so no record is looked up or made: id 2 is
    // kept and infoRecreated stays false.
    const Case cases[] = {
        {"empty list keeps the id", {}, 2, true, {}, 2, false},
        {"cleared record is removed",
         {makeInfo(1, {"x"}), makeInfo(2, {"y"})},
         2,
         false,
         {makeInfo(1, {"x"})},
         0,
         false},
        {"cleared first record stays blank",
         {makeInfo(2, {"y"}), makeInfo(3, {"z"})},
         2,
         false,
         {AddInfoRecord{}, makeInfo(3, {"z"})},
         0,
         false},
        {"record takes the new texts",
         {makeInfo(1, {"x"}), makeInfo(2, {"y", "w"})},
         2,
         true,
         {makeInfo(1, {"x"}), makeInfo(2, {"novo"})},
         2,
         false},
        {"missing record is made anew",
         {makeInfo(1, {"x"})},
         2,
         true,
         {makeInfo(1, {"x"}), makeInfo(2, {"novo"})},
         2,
         true},
        {"no record before: as a new element",
         {AddInfoRecord{}, makeInfo(1, {"x"})},
         0,
         true,
         {makeInfo(2, {"novo"}), makeInfo(1, {"x"})},
         2,
         false},
        {"no record before and none now", {makeInfo(1, {"x"})}, 0, false, {makeInfo(1, {"x"})}, 0, false},
    };
    for (const Case& c : cases) {
        Job job;
        Element e = original;
        e.setAddInfoId(c.elementId);
        job.elements = {makeElement(100, 100), e};
        job.addInfo = c.info;
        // Index 1 is element e. The final false leaves sorting off, and the information record
        // passed in depends on anyInfo.
        CorrectElementCommand command(1, values, c.anyInfo ? some : none, c.anyInfo, false);
        expectExactRevert(job, command);
        command.apply(job);
        EXPECT_EQ(describe(job.addInfo), describe(c.expectedInfo)) << c.name;
        EXPECT_EQ(command.infoRecreated(), c.recreated) << c.name;

        // Material index and priority come from the element being corrected, not from values; the
        // record id comes from reconciling the information list.
        Element expected = values;
        expected.setMaterialIndex(3);
        expected.setPriority(1);
        expected.setAddInfoId(c.expectedId);
        EXPECT_EQ(job.elements[1], expected) << c.name;
    }
}

TEST(CorrectElement, NeverMergesAndSortsWhenAsked)
{
    Job job;
    job.elements = {makeElement(900, 100, "a"), makeElement(500, 100, "a"), makeElement(300, 100, "a")};
    // Equal to the second element afterwards, yet kept apart.
    CorrectElementCommand same(2, makeElement(500, 100, "a"), AddInfoRecord{}, false, true);
    expectExactRevert(job, same);
    same.apply(job);
    ASSERT_EQ(job.elements.size(), 3u);
    EXPECT_EQ(job.elements[2].length(), 500);
    // The corrected list reads 900, 500, 500 and is already ordered, so no sort happens and the
    // two equal elements stay apart.
    EXPECT_FALSE(same.resorted());

    CorrectElementCommand longer(2, makeElement(950, 100, "a"), AddInfoRecord{}, false, true);
    expectExactRevert(job, longer);
    longer.apply(job);
    // 950 at the end is out of order; after the sort the list reads 950, 900, 500.
    EXPECT_TRUE(longer.resorted());
    EXPECT_EQ(job.elements[0].length(), 950);
    EXPECT_EQ(job.elements[2].length(), 500);
}

TEST(CorrectElement, FillingTheInformationPageFindsTheRecord)
{
    const AddInfoList info = {makeInfo(4, {"a", "b"})};
    bool missing = true;
    // The returned texts are indexed from 0, so [1] is the record's second field, b.
    EXPECT_EQ(infoTextsOf(makeElement({.length = 1, .width = 1, .addInfoId = 4}), info, missing)[1], "b");
    EXPECT_FALSE(missing);
    // Id 5 is absent from a non-empty list: the texts come back empty and missing is set.
    EXPECT_EQ(infoTextsOf(makeElement({.length = 1, .width = 1, .addInfoId = 5}), info, missing)[0], "");
    EXPECT_TRUE(missing);
    // With no information list at all, an absent record is not reported as missing.
    EXPECT_EQ(infoTextsOf(makeElement({.length = 1, .width = 1, .addInfoId = 5}), {}, missing)[0], "");
    EXPECT_FALSE(missing);
}

TEST(AddElement, AFullListTakesOnlyQuantities)
{
    ElementList list(kMaxJobElements, makeElement(100, 100, "x"));
    const Element same = makeElement(100, 100, "x");
    const Element other = makeElement(200, 100, "x");
    // At kMaxJobElements, only an entry that merges into an existing element fits: it needs no
    // record of its own and merging must be on.
    EXPECT_TRUE(entryFits(list, same, false, true));
    EXPECT_FALSE(entryFits(list, same, true, true)); // its information makes it an element of its own
    EXPECT_FALSE(entryFits(list, same, false, false));
    EXPECT_FALSE(entryFits(list, other, false, true));
    list.pop_back();
    // Once one slot is free, even an entry with information and without merging fits.
    EXPECT_TRUE(entryFits(list, other, true, false));

    // The command refuses the same on its own (the tool and every window rely on it).
    Job job;
    job.elements.assign(kMaxJobElements, makeElement(100, 100, "x"));
    AddElementCommand apart(other, AddInfoRecord{}, false, {.mergeEqual = true});
    apart.apply(job);
    // A refused apply leaves the list as it was, and reverting it changes nothing either.
    EXPECT_TRUE(apart.refused());
    EXPECT_EQ(job.elements.size(), kMaxJobElements);
    apart.revert(job);
    EXPECT_EQ(job.elements.size(), kMaxJobElements);
    AddElementCommand merged(same, AddInfoRecord{}, false, {.mergeEqual = true});
    merged.apply(job);
    EXPECT_FALSE(merged.refused());
    // The equal element still merges into the full list: 1 + 1 = 2 at index 0.
    EXPECT_EQ(job.elements[0].quantity(), 2);
}

TEST(EntryCorrection, FollowsItsElementThroughAChangedList)
{
    const Element a = makeElement(900, 100, "A");
    const Element b = makeElement(800, 100, "B");
    const Element c = makeElement(700, 100, "C");
    const Element d = makeElement(600, 100, "D");
    const Element x = makeElement(500, 100, "X");
    // changed differs from c only in quantity; the row that uses it still expects index 2.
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
    // followElement finds, in after, the element that was at index in before, or nullopt when it
    // is gone or the index is out of range. In the row with two equal c elements, the second c
    // maps to the second c, index 2.
    for (const auto& t : cases)
        EXPECT_EQ(followElement(t.before, t.index, t.after), t.expected) << t.what;
}

TEST(EntryCorrection, UntouchedFieldsKeepTheElementsValues)
{
    // Band 100 shown cut to two characters reads as band 10, which the job does not have.
    const JobEdgeBandList bands = {makeBand(1, "K1"), makeBand(100, "K100")};
    const Element current = makeElement(
        {.length = 1234, .width = 400, .quantity = 3, .label = "Polica", .edges = {100, 1, 0, 0}, .texture = 1});
    EntryFields f = typed("123.4", "45", "3");
    f.bands = {"10", "1", "", ""};
    f.label = "Polica";
    f.texture = true;
    PreparedEntry kept = prepareEntry(f, 2, bands, 0);
    ASSERT_EQ(kept.check, EntryCheck::BadBand);
    // The two band flags cover sides 0 and 1. Marking them untouched restores band 100 from
    // current and clears the BadBand that the text 10 raised.
    UntouchedFields untouched{.length = true, .quantity = true, .label = true, .texture = true, .bands = {true, true}};
    keepUntouchedValues(kept, current, untouched, bands);
    // The check runs again on the restored values and now passes.
    EXPECT_EQ(kept.check, EntryCheck::Ok);
    EXPECT_EQ(kept.element.edges(), (std::array<std::uint8_t, 4>{100, 1, 0, 0}));
    EXPECT_EQ(kept.element.length(), 1234);
    EXPECT_EQ(kept.element.width(), 450); // typed over: taken as typed

    // A side typed over is checked as typed; a side left alone whose band is gone still fails.
    f.bands = {"10", "", "", ""};
    PreparedEntry typedOver = prepareEntry(f, 2, bands, 0);
    // Only side 1 is untouched, so side 0 is checked as typed and 10 fails again at side 0.
    keepUntouchedValues(typedOver, current, UntouchedFields{.bands = {false, true}}, bands);
    EXPECT_EQ(typedOver.check, EntryCheck::BadBand);
    EXPECT_EQ(typedOver.badBand, 0);
    f.bands = {"1", "1", "", ""};
    PreparedEntry gone = prepareEntry(f, 2, bands, 0);
    // The band list passed in lacks band 100, which current keeps on side 0, so restoring that
    // side still fails at index 0.
    keepUntouchedValues(gone, current, UntouchedFields{.bands = {true, true}}, {makeBand(1, "K1")});
    EXPECT_EQ(gone.check, EntryCheck::BadBand);
    EXPECT_EQ(gone.badBand, 0);
}
