/*
 * Tests AddElementCommand, CorrectElementCommand and entryFits on a Job. Each command is applied,
 * reverted and applied again through expectExactRevert, then checked for merging, insertion index,
 * information-record ids and sorting. describe turns an information list into strings that can be
 * compared, and the reference sort and findSame give the expected lists. One case checks that a
 * correction repeating an element's values leaves its stored bytes alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/commands/entry_commands.h"
#include "model/lists/element_list.h"
#include "model/lists/entry_rules.h"
#include "model/lists/side_lists.h"
#include "support/element_builders.h"
#include "support/job_assertions.h"
#include "support/reference_algorithms.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// Apply, revert, apply again: the revert gives back the job byte for byte and the second apply
// repeats the first.
template <typename Command> void expectExactRevert(Job job, Command& command)
{
    // Snapshots taken around the first apply; the job is a copy, so the caller's job never
    // changes.
    const Job before = job;
    command.apply(job);
    const Job after = job;
    command.revert(job);
    expectSameLists(job, before);
    // Reapplying after revert must reproduce the first result, so nothing the command kept from
    // the earlier apply may alter it.
    command.apply(job);
    expectSameLists(job, after);
}

// Ids and texts (with their stored lengths) of an information list; the slack after a text is free.
std::vector<std::string> describe(const AddInfoList& info)
{
    std::vector<std::string> out;
    for (const AddInfoRecord& r : info) {
        std::string line = std::to_string(r.id());
        // Field numbers run from 1, the numbering that field() and storedLength() use.
        for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
            line += "|" + r.field(f) + "/" + std::to_string(r.storedLength(f));
        out.push_back(line);
    }
    return out;
}

} // namespace

TEST(AddElement, AppendsOrAddsToAnEqualElementAndRevertsExactly)
{
    Job job;
    job.elements = {makeElement({.length = 600, .width = 400, .quantity = 2, .label = "a", .edges = {1, 2, 0, 0}}),
                    makeElement(500, 300, "b")};
    // Rotated and with the bands moved along: equal to the first element.
    const Element rotated =
        makeElement({.length = 400, .width = 600, .quantity = 5, .label = "a", .edges = {0, 0, 1, 2}});

    AddElementCommand merge(rotated, AddInfoRecord{}, false, {.mergeEqual = true});
    // The rotated element has its sides and bands turned to match the first one, so it merges: 2 +
    // 5 = 7, with index 0.
    expectExactRevert(job, merge);
    merge.apply(job);
    EXPECT_EQ(merge.outcome(), AddElementCommand::Outcome::Merged);
    EXPECT_EQ(merge.index(), 0u);
    EXPECT_EQ(job.elements[0].quantity(), 7);
    EXPECT_EQ(job.elements.size(), 2u);

    AddElementCommand append(rotated, AddInfoRecord{}, false, {.mergeEqual = false});
    append.apply(job);
    EXPECT_EQ(append.outcome(), AddElementCommand::Outcome::Inserted);
    // Without merging the entry is appended as given, after the two originals.
    EXPECT_EQ(append.index(), 2u);
    EXPECT_EQ(job.elements.back(), rotated);

    // A sum beyond 65535 keeps the elements apart.
    job.elements[0].setQuantity(65535);
    AddElementCommand full(rotated, AddInfoRecord{}, false, {.mergeEqual = true});
    // 65535 + 5 exceeds the quantity limit, so it is inserted as a fourth element.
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
    first.apply(job);
    ASSERT_EQ(job.addInfo.size(), 2u);
    // The blank first record is reused with id 1, the lowest id not taken by the record with id 2.
    EXPECT_EQ(job.addInfo[0].id(), 1);
    EXPECT_EQ(job.addInfo[0].field(3), "hrast");
    EXPECT_EQ(job.addInfo[0].storedLength(1), 4);
    EXPECT_EQ(job.elements[0].addInfoId(), 1);

    AddElementCommand second(makeElement(600, 400), info, true, {.mergeEqual = true});
    second.apply(job);
    ASSERT_EQ(job.addInfo.size(), 3u);
    // With ids 1 and 2 taken and no blank left, the record gets id 3 and goes to the end.
    EXPECT_EQ(job.addInfo[2].id(), 3);
    // Its own record makes it a different element: no merge.
    EXPECT_EQ(job.elements.size(), 2u);
    EXPECT_EQ(job.elements[1].addInfoId(), 3);

    // An information list out of id order is sorted by the lowest-free-id search: still reverted.
    Job unsorted;
    unsorted.addInfo = {makeInfo(5, {"e"}), makeInfo(0), makeInfo(1, {"a"})};
    AddElementCommand third(makeElement(600, 400), info, true, {});
    // The search reorders the records to find a free id; revert must also restore the original
    // order 5, 0, 1.
    expectExactRevert(unsorted, third);
}

TEST(AddElement, SortAfterEntryEqualsAFullStableSortOfTheListWithTheElementAppended)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Job job;
        job.elements = randomElements(300, seed);
        // Even seeds begin sorted and odd seeds unsorted, so both sorting paths meet the same
        // reference.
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
                // The reference result is a full sort of the list after merging or appending; the
                // command must produce the same list.
                referenceSort(expected.elements, kSortAfterEntryMode);

                AddElementCommand command(e, AddInfoRecord{}, false, {.mergeEqual = merge, .sortAfterEntry = true});
                Job actual = job;
                command.apply(actual);
                ASSERT_EQ(actual.elements, expected.elements) << "seed " << seed;
                // An ordered list is never sorted from scratch.
                if (alreadySorted) {
                    // Starting from a sorted list, the entry is moved into place and the outcome
                    // is never Resorted.
                    EXPECT_NE(command.outcome(), AddElementCommand::Outcome::Resorted);
                    EXPECT_TRUE(sameElement(actual.elements[command.index()], e));
                }
                // Revert must give back the unmerged, unsorted original list.
                command.revert(actual);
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
        std::uint16_t elementId;
        bool anyInfo;
        AddInfoList expectedInfo;
        std::uint16_t expectedId;
        bool recreated;
    };
    // Rows: an empty list keeps id 2; a cleared record is removed, except at index 0 where a blank
    // stays; new texts replace old ones; a lost id 2 is made again; and an element with no record
    // gets the blank slot with id 2.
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
        // Element index 1; the last argument false turns sorting off.
        CorrectElementCommand command(1, values, c.anyInfo ? some : none, c.anyInfo, false);
        expectExactRevert(job, command);
        command.apply(job);
        EXPECT_EQ(describe(job.addInfo), describe(c.expectedInfo)) << c.name;
        EXPECT_EQ(command.infoRecreated(), c.recreated) << c.name;

        // Values supply size, quantity and label, while material index 3 and priority 1 stay from
        // the element being corrected.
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
    // The list stays 900, 500, 500: it is already ordered and the equal elements are not merged.
    EXPECT_FALSE(same.resorted());

    CorrectElementCommand longer(2, makeElement(950, 100, "a"), AddInfoRecord{}, false, true);
    expectExactRevert(job, longer);
    longer.apply(job);
    // 950 sorts to the front, leaving 500 last.
    EXPECT_TRUE(longer.resorted());
    EXPECT_EQ(job.elements[0].length(), 950);
    EXPECT_EQ(job.elements[2].length(), 500);
}

// A label shortened in a grid cell leaves the old characters behind its end in the record; a
// correction that types the element as it stands must keep them, byte for byte.
TEST(CorrectElement, AnUnchangedCorrectionLeavesTheRecordByteForByte)
{
    Job job;
    Element element = makeElement(720, 560, "Bok levi");
    // Shortening the label leaves bytes of the longer text after it in the element.
    element.setLabel("Bok");
    job.elements = {element};
    ASSERT_NE(job.elements[0].bytes()[Element::kLabelOffset + 5], 0) << "the fixture keeps slack behind the label";
    const Job before = job;
    // The same sizes and label must leave the element unchanged, stale bytes included.
    CorrectElementCommand unchanged(0, makeElement(720, 560, "Bok"), AddInfoRecord{}, false, false);
    unchanged.apply(job);
    EXPECT_EQ(job.elements, before.elements);

    CorrectElementCommand relabelled(0, makeElement(720, 560, "Dno"), AddInfoRecord{}, false, false);
    relabelled.apply(job);
    // A different label is written and read back as Dno.
    EXPECT_EQ(job.elements[0].label(), "Dno");
}

TEST(AddElement, AFullListTakesOnlyQuantities)
{
    ElementList list(kMaxJobElements, makeElement(100, 100, "x"));
    const Element same = makeElement(100, 100, "x");
    const Element other = makeElement(200, 100, "x");
    // A full list accepts only an element that merges without information and with merging on.
    EXPECT_TRUE(entryFits(list, same, false, true));
    EXPECT_FALSE(entryFits(list, same, true, true)); // its information makes it an element of its own
    EXPECT_FALSE(entryFits(list, same, false, false));
    EXPECT_FALSE(entryFits(list, other, false, true));
    list.pop_back();
    // After pop_back one slot is free, and any entry fits.
    EXPECT_TRUE(entryFits(list, other, true, false));

    // The command refuses the same on its own (the tool and every window rely on it).
    Job job;
    job.elements.assign(kMaxJobElements, makeElement(100, 100, "x"));
    AddElementCommand apart(other, AddInfoRecord{}, false, {.mergeEqual = true});
    apart.apply(job);
    // The command checks for room itself and refuses; both apply and revert leave the size at
    // kMaxJobElements.
    EXPECT_TRUE(apart.refused());
    EXPECT_EQ(job.elements.size(), kMaxJobElements);
    apart.revert(job);
    EXPECT_EQ(job.elements.size(), kMaxJobElements);
    AddElementCommand merged(same, AddInfoRecord{}, false, {.mergeEqual = true});
    merged.apply(job);
    EXPECT_FALSE(merged.refused());
    // The merging entry is still taken: quantity 1 + 1 = 2.
    EXPECT_EQ(job.elements[0].quantity(), 2);
}
