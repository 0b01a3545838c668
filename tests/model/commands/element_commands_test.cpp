// The element commands of the job window and the rules of typed values: every command reverts to
// the same file bytes, and the quick entry keeps the list exactly as a full sort would.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "model/commands/bulk_element_commands.h"
#include "model/commands/entry_commands.h"
#include "model/lists/merge.h"
#include "model/commands/element_commands.h"
#include "model/screens/grid_editing_rules.h"
#include "model/screens/element_grid_text.h"
#include "model/lists/element_list.h"
#include "model/commands/merge_commands.h"
#include "model/files/job_file.h"
#include "support/element_builders.h"
#include "support/reference_algorithms.h"
#include "util/numeric.h"

namespace korvadel {
namespace {

using test::makeElement;
using test::makeInfo;

TEST(TypedValues, CellsTakeTheWholeTextOrKeepTheValueTheyHad)
{
    const Element e = makeElement(1000, 500, "POLICA", 3);
    struct Case {
        int column;
        const char* typed;
        int unit;
        CellEditOutcome outcome;
        std::int32_t value; // length, width or quantity after the edit
    };
    // Sizes are stored in millimetres: 12,5 cm gives 125 and 0,6 m gives 600. A comma or a dot
    // separates decimals, but only one separator is allowed.
    const Case cases[] = {
        {kColumnLength, "12,5", length_unit::Centimetres, CellEditOutcome::Changed, 125},
        {kColumnLength, "12.35", length_unit::Centimetres, CellEditOutcome::Changed, 124}, // half to even
        {kColumnLength, "720,5", length_unit::Millimetres, CellEditOutcome::Changed, 720},
        {kColumnLength, "555 ", length_unit::Millimetres, CellEditOutcome::Changed, 555},
        {kColumnWidth, "0,6", length_unit::Metres, CellEditOutcome::Changed, 600},
        {kColumnWidth, "1.2.3", length_unit::Metres, CellEditOutcome::Refused, 500}, // one separator only
        {kColumnLength, "7a8", length_unit::Millimetres, CellEditOutcome::Refused, 1000},
        {kColumnLength, "65535", length_unit::Millimetres, CellEditOutcome::Changed, 65535},
        {kColumnLength, "72005", length_unit::Millimetres, CellEditOutcome::Refused, 1000}, // not 6469
        {kColumnWidth, "70000", length_unit::Millimetres, CellEditOutcome::Refused, 500},
        {kColumnLength, "0", length_unit::Millimetres, CellEditOutcome::Zero, 1000},
        {kColumnLength, "0,4", length_unit::Millimetres, CellEditOutcome::Zero, 1000},
        {kColumnLength, "", length_unit::Millimetres, CellEditOutcome::Unchanged, 1000},
        {kColumnQuantity, "3 ", length_unit::Millimetres, CellEditOutcome::Unchanged, 3},
        {kColumnQuantity, "12", length_unit::Millimetres, CellEditOutcome::Changed, 12},
        {kColumnQuantity, "1,5", length_unit::Millimetres, CellEditOutcome::Refused, 3},
        {kColumnQuantity, "65536", length_unit::Millimetres, CellEditOutcome::Refused, 3},
        {kColumnQuantity, "0", length_unit::Millimetres, CellEditOutcome::Zero, 3},
    };
    for (const Case& c : cases) {
        const CellEdit edit = editElementCell(e, c.column, c.typed, c.unit);
        EXPECT_EQ(edit.outcome, c.outcome) << '"' << c.typed << '"';
        const Element& a = edit.after;
        // Reads back the field the column edits. A refused or zero edit must leave the old value.
        EXPECT_EQ(c.column == kColumnLength  ? a.length()
                  : c.column == kColumnWidth ? a.width()
                                             : a.quantity(),
                  c.value)
            << '"' << c.typed << '"';
    }
}

TEST(TypedValues, CellsRefuseWhatTheirFieldCannotHold)
{
    const Element e = makeElement(1000, 500, "POLICA", 3);
    // Quantity goes up to 65535, and 70000 does not fit.
    EXPECT_EQ(editElementCell(e, kColumnQuantity, "70000", 1).outcome, CellEditOutcome::Refused);
    EXPECT_EQ(editElementCell(e, kColumnQuantity, "3", 1).outcome, CellEditOutcome::Unchanged);
    // The area column takes no typing at all.
    EXPECT_EQ(editElementCell(e, kColumnArea, "1", 1).outcome, CellEditOutcome::ReadOnly);
    EXPECT_EQ(editElementCell(e, kColumnTexture, "+", 1).outcome, CellEditOutcome::Unchanged);
    const CellEdit label = editElementCell(e, kColumnLabel, "Bocna stranica desna sa rupama", 1);
    ASSERT_EQ(label.outcome, CellEditOutcome::Changed);
    // The label is cut to its first 25 characters, and the edit still counts as Changed.
    EXPECT_EQ(label.after.label(), "Bocna stranica desna sa r");
}

TEST(SortOrder, GoesBeforeAgreesWithTheReferenceOrder)
{
    // 300 random elements from seed 17. Each mode compares the 299 pairs of neighbours in this
    // unsorted list.
    const ElementList list = test::randomElements(300, 17);
    for (int mode = 0; mode <= 13; ++mode) {
        if (mode == 4 || mode == 5 || mode == 10 || mode == 11)
            continue; // their rotation step comes first
        for (std::size_t i = 0; i + 1 < list.size(); ++i)
            ASSERT_EQ(goesBefore(list[i], list[i + 1], mode), test::referenceComesAfter(list[i + 1], list[i], mode))
                << "mode " << mode << " pair " << i;
    }
}

class ElementCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Five information records are drawn for the random elements.
        test::RandomJobShape shape;
        shape.infoCount = 5;
        job.elements = test::randomElements(200, 4242, shape);
        // A blank record and record 7 ("nobody") sit among ids 1 to 5. The deletion test expects
        // neither to survive.
        job.addInfo = {AddInfoRecord{},    makeInfo(1, {"a"}), makeInfo(2, {"b"}), makeInfo(7, {"nobody"}),
                       makeInfo(3, {"c"}), makeInfo(4, {"d"}), makeInfo(5, {"e"})};
    }

    // The encoded job file. Comparing these bytes means every stored field, not only the lists,
    // must come back after a revert.
    [[nodiscard]] std::vector<std::uint8_t> image() const { return encodeJobFile(job).value(); }

    // Applies, reverts and applies again: the revert restores the file bytes, the second apply
    // gives what the first did. Returns the job after the first apply.
    Job roundTrip(JobCommand& command)
    {
        // The file bytes before, and after the first apply, are the two states the revert and the
        // second apply must reproduce.
        const std::vector<std::uint8_t> before = image();
        command.apply(job);
        const Job applied = job;
        const std::vector<std::uint8_t> after = image();
        command.revert(job);
        EXPECT_EQ(image(), before) << command.name();
        command.apply(job);
        EXPECT_EQ(image(), after) << command.name();
        return applied;
    }

    Job job;
};

TEST_F(ElementCommandsTest, EveryCommandRevertsExactly)
{
    Element changed = job.elements[10];
    changed.setEdges({3, 3, 0, 1});
    // Position 11 is 1-based and replaces elements[10].
    EditElementCommand edit(11, changed);
    EXPECT_EQ(roundTrip(edit).elements[10].bytes(), changed.bytes());

    AppendElementCommand append(unitElement());
    EXPECT_EQ(roundTrip(append).elements.back().bytes(), unitElement().bytes());

    // The range runs past the 200 elements, and the revert must still restore the file exactly.
    SetPriorityCommand priority(ElementSet::range(190, 500), PriorityChange::Toggle);
    (void)roundTrip(priority);
    SetPriorityCommand setAll(ElementSet::range(1, 1000), PriorityChange::Set);
    (void)roundTrip(setAll);
}

TEST_F(ElementCommandsTest, DeleteDropsUnusedInformationAndRenumbers)
{
    const Job before = job;
    // Positions 20 to 120 inclusive, 101 elements. As 1-based positions they are indices 19 to
    // 119, the part erased from expected below.
    DeleteElementsCommand remove(ElementSet::range(20, 120));
    const Job after = roundTrip(remove);
    ASSERT_EQ(after.elements.size(), before.elements.size() - 101);
    // The kept records are numbered 1, 2, 3 ... and every element still has its own texts.
    ElementList expected = before.elements;
    expected.erase(expected.begin() + 19, expected.begin() + 120);
    for (std::size_t i = 0; i < after.addInfo.size(); ++i)
        EXPECT_EQ(after.addInfo[i].id(), i + 1);
    for (std::size_t i = 0; i < after.elements.size(); ++i) {
        const std::uint16_t oldId = expected[i].addInfoId();
        const std::uint16_t newId = after.elements[i].addInfoId();
        if (oldId == 0) {
            EXPECT_EQ(newId, 0);
            continue;
        }
        ASSERT_NE(newId, 0) << i;
        const AddInfoRecord* was = nullptr;
        // Keeps the first record carrying the element's old id.
        for (const AddInfoRecord& r : before.addInfo)
            if (r.id() == oldId && was == nullptr)
                was = &r;
        ASSERT_NE(was, nullptr);
        // The renumbered id points into the new list by position: record n sits at index n - 1.
        EXPECT_EQ(after.addInfo[newId - 1].field(1), was->field(1));
    }
    // Record 7 and the blank record had no element.
    EXPECT_LE(after.addInfo.size(), 5u);
}

TEST_F(ElementCommandsTest, ElementsApartAreRemovedAloneAndComeBackInTheirPlaces)
{
    // Rows a sort spread out, past the end of the list as well: only those elements go.
    const Job before = job;
    // The job has 200 elements, so 201 and 500 name nothing and are dropped from what is removed.
    DeleteElementsCommand remove(ElementSet::of({3, 4, 7, 10, 200, 201, 500}));
    const Job after = roundTrip(remove);
    EXPECT_EQ(remove.removed(), ElementSet::of({3, 4, 7, 10, 200}));
    // Compared without the information id, which the removal renumbers.
    const auto key = [](const Element& e) { return std::tuple(e.length(), e.width(), e.quantity(), e.label()); };
    std::vector<decltype(key(Element{}))> expected;
    for (std::size_t i = 0; i < before.elements.size(); ++i)
        if (i != 2 && i != 3 && i != 6 && i != 9 && i != 199)
            expected.push_back(key(before.elements[i]));
    std::vector<decltype(key(Element{}))> kept;
    for (const Element& e : after.elements)
        kept.push_back(key(e));
    EXPECT_EQ(kept, expected);

    // The priority of elements apart: those between keep theirs.
    const Job untoggled = job;
    // Position 300 is past the end. Only indices 1 and 4 change, and elements between them keep
    // their flag.
    SetPriorityCommand priority(ElementSet::of({2, 5, 300}), PriorityChange::Toggle);
    const Job toggled = roundTrip(priority);
    for (std::size_t i = 0; i < toggled.elements.size(); ++i)
        EXPECT_EQ(toggled.elements[i].priority() != untoggled.elements[i].priority(), i == 1 || i == 4) << i;
}

TEST_F(ElementCommandsTest, QuickEntryMergesInsertsOrSortsAsAFullSortWould)
{
    // The reference: add to the first equal element whose summed quantity fits, otherwise append,
    // then fully sort by length.
    const auto expect = [](ElementList list, const Element& e, bool merge) {
        bool merged = false;
        if (merge) {
            for (Element& x : list) {
                if (test::referenceSameElement(x, e) && canAddQuantity(x.quantity(), e.quantity())) {
                    x.setQuantity(static_cast<std::uint16_t>(x.quantity() + e.quantity()));
                    merged = true;
                    break;
                }
            }
        }
        if (!merged)
            list.push_back(e);
        test::referenceSort(list, static_cast<int>(SortMode::LengthDescending));
        return list;
    };
    const auto same = [](const ElementList& a, const ElementList& b) {
        // Element equality compares the stored bytes.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](const Element& x, const Element& y) { return x.bytes() == y.bytes(); });
    };

    // An unsorted list is sorted as a whole, an equal element merged.
    Element twin = job.elements[33];
    twin.setQuantity(2);
    // The command is given the job at construction, so its plan can be read before any apply:
    // whether it sorts everything and which element it merges into.
    QuickEntryCommand mergeUnsorted(job, twin, true, true);
    // The random list is not in length order, so a whole sort is needed.
    EXPECT_TRUE(mergeUnsorted.sortsWholeList());
    EXPECT_NE(mergeUnsorted.mergedInto(), 0);
    const ElementList wanted = expect(job.elements, twin, true);
    EXPECT_TRUE(same(roundTrip(mergeUnsorted).elements, wanted));

    // A sorted list takes the new element in its place without sorting again.
    sortElements(job.elements, SortMode::LengthDescending);
    const Element fresh = makeElement(1234, 333, "NOVI", 4);
    QuickEntryCommand insert(job, fresh, true, true);
    EXPECT_FALSE(insert.sortsWholeList());
    EXPECT_EQ(insert.mergedInto(), 0);
    const ElementList wantedSorted = expect(job.elements, fresh, true);
    const Job inserted = roundTrip(insert);
    EXPECT_TRUE(same(inserted.elements, wantedSorted));
    // insertedAt is a 1-based position in the resulting list.
    EXPECT_EQ(inserted.elements[static_cast<std::size_t>(insert.insertedAt() - 1)].bytes(), fresh.bytes());

    // Past 65535 pieces the equal elements stay apart; without sorting the element goes last.
    job.elements.push_back(makeElement(999, 111, "PUN", 65535));
    const Element more = makeElement(999, 111, "PUN", 1);
    QuickEntryCommand apart(job, more, true, false);
    EXPECT_EQ(apart.mergedInto(), 0);
    // With sorting off, the element goes after every existing one.
    EXPECT_EQ(apart.insertedAt(), static_cast<long>(job.elements.size()) + 1);
    EXPECT_EQ(roundTrip(apart).elements.back().bytes(), more.bytes());
}

TEST(QuickEntry, SizesAreReadAsTheEntryFormReadsThem)
{
    Job job;
    JobMaterial board;
    // A board IVERAL18 is set as the job's current material, at position 1.
    board.setCode("IVERAL18");
    job.materials.push_back(board);
    job.currentMaterialPosition = 1;
    job.currentMaterialCode = "IVERAL18";
    struct Case {
        const char* length;
        int unit;
        QuickEntryFault fault;
        std::int32_t millimetres;
    };
    // The whole text is the number, or nothing is added (with a beep).
    const Case cases[] = {
        {"600", length_unit::Millimetres, QuickEntryFault::None, 600},
        {"555 ", length_unit::Millimetres, QuickEntryFault::None, 555},
        {"720,5", length_unit::Millimetres, QuickEntryFault::None, 720}, // half to even
        {"721.5", length_unit::Millimetres, QuickEntryFault::None, 722},
        {"12.5", length_unit::Centimetres, QuickEntryFault::None, 125},
        {"1,5", length_unit::Centimetres, QuickEntryFault::None, 15},
        {"0,6", length_unit::Metres, QuickEntryFault::None, 600},
        {"12a", length_unit::Millimetres, QuickEntryFault::OutOfRange, 0},
        {"1,2,3", length_unit::Metres, QuickEntryFault::OutOfRange, 0},
        {"-5", length_unit::Millimetres, QuickEntryFault::OutOfRange, 0},
        {"72005", length_unit::Millimetres, QuickEntryFault::OutOfRange, 0},
        {"99999999999", length_unit::Millimetres, QuickEntryFault::OutOfRange, 0},
        {"0", length_unit::Millimetres, QuickEntryFault::Zero, 0},
        {"", length_unit::Millimetres, QuickEntryFault::Zero, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The width is given in the same unit as the length, so only the length decides each case.
        const char* width = c.unit == length_unit::Metres ? "0,3" : "300";
        const QuickEntry entry = buildQuickElement(job, {c.length, width, "1", c.unit, false});
        EXPECT_EQ(entry.fault, c.fault);
        if (c.fault == QuickEntryFault::None) {
            EXPECT_EQ(entry.element.length(), c.millimetres);
        }
    }
    // Pieces are whole: read and written back, or refused and left as typed.
    const struct {
        const char* quantity;
        QuickEntryFault fault;
        std::optional<std::int32_t> read;
    } pieces[] = {
        {"3 ", QuickEntryFault::None, 3},
        {"1,5", QuickEntryFault::OutOfRange, std::nullopt},
        {"3a", QuickEntryFault::OutOfRange, std::nullopt},
        {"65536", QuickEntryFault::OutOfRange, std::nullopt},
        {"65535", QuickEntryFault::None, 65535},
        {"0", QuickEntryFault::Zero, 0},
    };
    for (const auto& p : pieces) {
        const QuickEntry entry = buildQuickElement(job, {"600", "300", p.quantity, length_unit::Millimetres, false});
        EXPECT_EQ(entry.fault, p.fault) << p.quantity;
        EXPECT_EQ(entry.quantityRead, p.read) << p.quantity;
    }
}

TEST(ElementLimit, CommandsThatAddAnElementRefuseTheOneBeyondTheLimit)
{
    Job job;
    // One element short of the limit.
    job.elements.assign(kMaxJobElements - 1, makeElement(100, 100, "x"));
    AppendElementCommand last(unitElement());
    last.apply(job);
    EXPECT_FALSE(last.refused());
    ASSERT_EQ(job.elements.size(), kMaxJobElements);

    AppendElementCommand beyond(unitElement());
    beyond.apply(job);
    // Applying the refused append and then reverting it leaves the count at the limit.
    EXPECT_TRUE(beyond.refused());
    beyond.revert(job);
    EXPECT_EQ(job.elements.size(), kMaxJobElements);

    const Element other = makeElement(300, 200, "y");
    for (const bool sortAfter : {false, true}) {
        QuickEntryCommand quick(job, other, true, sortAfter);
        // The refusal is known from construction, before any apply, whether or not the command
        // sorts afterwards.
        EXPECT_TRUE(quick.refused());
        quick.apply(job);
        quick.revert(job);
        EXPECT_EQ(job.elements.size(), kMaxJobElements);
    }
    // An equal element only takes the pieces: nothing is added.
    QuickEntryCommand same(job, makeElement(100, 100, "x"), true, false);
    EXPECT_FALSE(same.refused());
    same.apply(job);
    EXPECT_EQ(job.elements.size(), kMaxJobElements);
    // The equal element merges into the first element, whose quantity becomes 2, so the limit is
    // no obstacle.
    EXPECT_EQ(job.elements[0].quantity(), 2);
}

// Every one of the job's 65535 information numbers taken: elements that bring texts of their own
// are refused with the message, never stored without their texts; elements without texts still
// come in.
TEST(InfoNumbers, CommandsRefuseTextsTheJobHasNoNumberFor)
{
    Job full;
    full.elements = {makeElement(100, 100, "x")};
    // Every id from 1 to 65535 is taken, so no new record can be numbered.
    full.addInfo.reserve(65535);
    for (std::uint32_t id = 1; id <= 65535; ++id)
        full.addInfo.push_back(makeInfo(static_cast<std::uint16_t>(id), {"a"}));
    auto source = std::make_shared<Job>();
    Element withText = makeElement(300, 200, "s");
    withText.setAddInfoId(1);
    source->elements = {withText};
    source->addInfo = {makeInfo(1, {"b"})};
    const BoardCatalogue boards;
    const EdgeBandCatalogue bands;
    const auto unchanged = [&](const Job& job) {
        return job.elements.size() == 1 && job.addInfo.size() == 65535 && job.elements[0].label() == "x";
    };

    Job merged = full;
    // mergeJob itself does not refuse: it brings the element in and reports one information record
    // dropped. It works on a copy, so full is untouched.
    EXPECT_EQ(mergeJob(merged, *source, boards, bands).infoDropped, 1u);

    // The source is shared, and the recall below sees the later change to it.
    RecallElementsCommand recall(source, boards, bands, false);
    recall.apply(full);
    EXPECT_TRUE(recall.refused());
    EXPECT_EQ(recall.refusalMessage(), kNoInfoNumbersMessage);
    EXPECT_TRUE(unchanged(full));

    MergeJobCommand merge(*source, boards, bands, false);
    merge.apply(full);
    EXPECT_TRUE(merge.refused());
    EXPECT_EQ(merge.refusalMessage(), kNoInfoNumbersMessage);
    EXPECT_TRUE(unchanged(full));

    // Refused like the others, but its message is not compared here.
    ImportElementsCommand import(*source, boards, bands);
    import.apply(full);
    EXPECT_TRUE(import.refused());
    EXPECT_TRUE(unchanged(full));

    // The element brings a record of its own. It is numbered 0 and would need a free id.
    AddElementCommand add(withText, makeInfo(0, {"b"}), true, {});
    add.apply(full);
    EXPECT_TRUE(add.refused());
    EXPECT_EQ(add.refusalMessage(), kNoInfoNumbersMessage);
    EXPECT_TRUE(unchanged(full));

    // Without texts of their own, elements still come in.
    source->elements[0].setAddInfoId(0);
    RecallElementsCommand plain(source, boards, bands, false);
    plain.apply(full);
    EXPECT_FALSE(plain.refused());
    EXPECT_EQ(full.elements.size(), 2u);
}

TEST(SortElementsCommand, ReportsWhereEachElementCameFromAndKeepsTheLinkBytes)
{
    Job job;
    // Lengths 300, 900 and 600 at indices 0, 1 and 2.
    for (int length : {300, 900, 600})
        job.elements.push_back(makeElement(length, 100));
    job.elements[1].setLink(7); // whatever the slot held stays
    SortElementsCommand command(SortMode::LengthDescending);
    command.apply(job);
    // origin lists, for each new position, the 0-based index the element came from: 900 from 1,
    // 600 from 2 and 300 from 0.
    EXPECT_EQ(command.origin(), (std::vector<std::uint32_t>{1, 2, 0}));
    EXPECT_EQ(job.elements[0].length(), 900);
    // The link value 7 moves with the 900 mm element to the front.
    EXPECT_EQ(job.elements[0].link(), 7u);
    EXPECT_EQ(job.elements[1].link(), 0u);
}

} // namespace
} // namespace korvadel
