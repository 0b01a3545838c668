/*
 * Checks the commands that edit a job's edge band list and its additional information records:
 * deleting one band or all of them, adding a band by catalogue code, changing a band's id, copying
 * one information field and filling every element with information. Most commands go through
 * expectExactRevert, which applies, reverts and applies again, so each one has to rebuild its
 * effect from the state it kept on its first apply. jobWithBands123 gives three bands with ids 1
 * to 3 and two elements whose sides name them. The catalogue knows K22 and K33 but not the band
 * OLD, and that gap is what separates an added band from a repaired one.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/commands/band_list_commands.h"
#include "model/lists/side_lists.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/job_assertions.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// Renders the list in its stored order, so one comparison checks each band's id, code and label
// and also where it sits.
std::vector<std::string> lines(const JobEdgeBandList& bands)
{
    std::vector<std::string> out;
    for (const JobEdgeBand& b : bands)
        out.push_back(bandListLine(b));
    return out;
}

// The job is taken by value, so the caller's job is left as it was. The command is applied twice,
// and the second apply after a revert must give the same lists as the first.
template <typename Command> void expectExactRevert(Job job, Command& command)
{
    const Job before = job;
    command.apply(job);
    const Job after = job;
    command.revert(job);
    expectSameLists(job, before);
    command.apply(job);
    expectSameLists(job, after);
}

// The third entry's price 0.5 and thickness 1.0 are the values a band added from it takes, as the
// checks after the add show.
const EdgeBandCatalogue kCatalogue = {makeEdgeBand("K22", "BELA 22/2", 2.0, 22, 1.5),
                                      makeEdgeBand("K33", "CRNA 33/1", 1.0, 33, 2.5),
                                      makeEdgeBand("\x8Ak1", "\x8AIROKA", 1.0, 40, 0.5)};

// Element 1 uses band 3 on two sides and band 1 on one. Element 2 uses band 2 on two sides and
// band 1 on one. Band 2 ("OLD") has no catalogue entry.
Job jobWithBands123()
{
    Job job;
    job.edgeBands = {makeBand(1, "K33", "CRNA 33/1"), makeBand(2, "OLD", "STARA"), makeBand(3, "K22", "BELA 22/2")};
    job.elements = {makeElement({.length = 600, .width = 400, .edges = {3, 1, 3, 0}}),
                    makeElement({.length = 500, .width = 300, .edges = {2, 2, 0, 1}})};
    return job;
}

} // namespace

// The id is padded to at least two digits and is never cut, so 123 prints whole. An empty label
// still prints its parentheses.
TEST(BandList, LinesShowTheIdWithTwoDigitsTheCodeAndTheName)
{
    EXPECT_EQ(bandListLine(makeBand(3, "K22", "BELA 22/2")), "03. K22 (BELA 22/2)");
    EXPECT_EQ(bandListLine(makeBand(123, "X", "")), "123. X ()");
}

TEST(BandList, DeletedIdIsReusedByTheNextBandWhichGoesLast)
{
    Job job = jobWithBands123();
    DeleteBandCommand del(2);
    // This works on a copy, so the apply that follows acts on the untouched fixture.
    expectExactRevert(job, del);
    del.apply(job);
    EXPECT_TRUE(del.deleted());
    // Sides that used the band lose their banding with it; the others keep theirs.
    EXPECT_EQ(job.elements[1].edges(), (std::array<std::uint8_t, 4>{0, 0, 0, 1}));
    EXPECT_EQ(job.elements[0].edges(), (std::array<std::uint8_t, 4>{3, 1, 3, 0}));

    // The code differs from the catalogue's only in its first byte, yet it is found. The new band
    // takes id 2, which the deletion freed, but it is appended after band 3 rather than put in id
    // order.
    AddBandByCodeCommand add(kCatalogue, "\x9Ak1", 0); // š: the letter case of Windows-1250
    expectExactRevert(job, add);
    add.apply(job);
    EXPECT_EQ(add.outcome(), AddBandByCodeCommand::Outcome::Added);
    EXPECT_EQ(lines(job.edgeBands),
              (std::vector<std::string>{"01. K33 (CRNA 33/1)", "03. K22 (BELA 22/2)", "02. \x8Ak1 (\x8AIROKA)"}));
    EXPECT_EQ(job.edgeBands.back().price(), 0.5);
    EXPECT_EQ(job.edgeBands.back().thickness(), 1.0);

    // No band sits at 9 in a list of three, so nothing is deleted and deleted() reports that.
    DeleteBandCommand outside(9);
    outside.apply(job);
    EXPECT_FALSE(outside.deleted());
    EXPECT_EQ(job.edgeBands.size(), 3u);

    DeleteAllBandsCommand all;
    expectExactRevert(job, all);
}

// No side is ever left naming a band the job has not: deleting a band, or the list, clears the
// sides that used it in the same step, which reverts both. The count is what the question names.
TEST(BandList, DeletingABandClearsTheSidesThatUseItInOneStep)
{
    Job job = jobWithBands123();
    // Band 3 is now on 6 sides: 2 on the first element and all 4 on the new one.
    job.elements.push_back(makeElement({.length = 300, .width = 200, .edges = {3, 3, 3, 3}}));
    EXPECT_EQ(bandSidesUsing(job.elements, 3), 6u);
    EXPECT_EQ(bandSidesUsing(job.elements, 2), 2u);
    EXPECT_EQ(bandSidesUsing(job.elements, 9), 0u);
    // The id is not cut to a byte before comparing: 259 would become 3 and match 6 sides, but it
    // matches none.
    EXPECT_EQ(bandSidesUsing(job.elements, 256 + 3), 0u); // a side holds one byte
    // This counts sides naming any band of the list: 6 for band 3, 2 for band 2 and 2 for band 1,
    // which gives 10.
    EXPECT_EQ(bandSidesUsing(job.elements, job.edgeBands), 10u);
    // The band is passed by pointer (the third band, id 3) together with the side count. Its line
    // and the count 6 both appear in the text, and lines are separated by \r.
    EXPECT_EQ(deleteUsedBandQuestion(&job.edgeBands[2], 6),
              "Kant traka 03. K22 (BELA 22/2) je postavljena na stranice elemenata (broj stranica: 6).\r"
              "Ako je obrisete, te stranice ostaju bez kantovanja.\r\rDa li zelite da je obrisete?");

    // Counts sides whose nonzero id matches no band of the job. 0 means an unbanded side and is
    // never counted.
    const auto dangling = [](const Job& j) {
        std::size_t count = 0;
        for (const Element& e : j.elements)
            for (const std::uint8_t side : e.edges())
                count += side != 0 && findBandById(j.edgeBands, side) == nullptr ? 1 : 0;
        return count;
    };
    DeleteBandCommand del(3);
    expectExactRevert(job, del);
    // A copy takes the deletion, so job still has band 3 for the delete-all part below.
    Job deleted = job;
    del.apply(deleted);
    EXPECT_EQ(deleted.edgeBands.size(), 2u);
    EXPECT_EQ(dangling(deleted), 0u);
    // With band 3 gone, only the two sides of band 1 and the two of band 2 are still banded.
    EXPECT_EQ(bandSidesUsing(deleted.elements, deleted.edgeBands), 4u);
    EXPECT_EQ(deleted.elements[2].edges(), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));

    DeleteAllBandsCommand all;
    expectExactRevert(job, all);
    all.apply(job);
    EXPECT_TRUE(job.edgeBands.empty());
    EXPECT_EQ(dangling(job), 0u);
}

TEST(BandList, AddByCodeBeepsForAPresentCodeAndRepairsAnUnknownSelectedBand)
{
    Job job = jobWithBands123();
    // Every case starts from the fixture. Selected 1 names K33, which the catalogue has, so the
    // code is added as a new band. Selected 2 names OLD, which it lacks, so OLD is repaired in
    // place.
    const struct {
        const char* code;
        long selected;
        AddBandByCodeCommand::Outcome outcome;
    } cases[] = {
        {"nope", 0, AddBandByCodeCommand::Outcome::NotInCatalogue},
        {"k22", 0, AddBandByCodeCommand::Outcome::AlreadyPresent}, // letter case does not matter
        {"\x8AK1", 1, AddBandByCodeCommand::Outcome::Added},       // band 1 is in the catalogue
        {"\x8AK1", 2, AddBandByCodeCommand::Outcome::Repaired},    // band 2 ("OLD") is not
    };
    for (const auto& c : cases) {
        AddBandByCodeCommand command(kCatalogue, c.code, c.selected);
        // Each case is also applied to a copy, so every case sees the same three bands.
        expectExactRevert(job, command);
        Job copy = job;
        command.apply(copy);
        EXPECT_EQ(command.outcome(), c.outcome) << c.code;
    }

    // The price is changed first to show that a repair keeps the band's own price. Code, label and
    // thickness come from the catalogue entry, while the id and the list size stay.
    JobEdgeBand old = job.edgeBands[1];
    old.setPrice(9.0);
    job.edgeBands[1] = old;
    AddBandByCodeCommand repair(kCatalogue, "\x8Ak1", 2);
    repair.apply(job);
    const JobEdgeBand& repaired = job.edgeBands[1];
    EXPECT_EQ(repaired.id(), 2);
    EXPECT_EQ(repaired.code(), "\x8Ak1");
    EXPECT_EQ(repaired.label(), "\x8AIROKA");
    EXPECT_EQ(repaired.thickness(), 1.0);
    EXPECT_EQ(repaired.price(), 9.0); // the price stays
    EXPECT_EQ(job.edgeBands.size(), 3u);
}

TEST(BandList, AFullListTakesNoMoreBands)
{
    Job job;
    // Ids 1 to 255 fill every nonzero value a one-byte side can name. None of the codes is K22, so
    // the refusal comes from the full list and not from a present code.
    for (int id = 1; id <= 255; ++id)
        job.edgeBands.push_back(makeBand(static_cast<std::uint16_t>(id), "X" + std::to_string(id)));
    AddBandByCodeCommand add(kCatalogue, "K22", 0);
    expectExactRevert(job, add);
    add.apply(job);
    EXPECT_EQ(add.outcome(), AddBandByCodeCommand::Outcome::ListFull);
    EXPECT_EQ(job.edgeBands.size(), 255u);
}

TEST(BandList, ChangeIdClassifiesTheNewId)
{
    const Job job = jobWithBands123();
    const struct {
        long position;
        std::int64_t id;
        BandIdChange expected;
    } cases[] = {
        {0, 5, BandIdChange::NoBand},     {4, 5, BandIdChange::NoBand},       {3, 3, BandIdChange::SameId},
        {3, 0, BandIdChange::OutOfRange}, {3, 255, BandIdChange::OutOfRange}, {3, 254, BandIdChange::Free},
        {3, 5, BandIdChange::Free},       {3, 1, BandIdChange::Taken},
    };
    // Position 3 holds band 3, so id 3 is SameId. Positions 0 and 4 lie outside a list of three.
    // Ids 1 to 254 are accepted, 1 is Taken by the first band, and 0 and 255 are OutOfRange.
    for (const auto& c : cases)
        EXPECT_EQ(classifyBandIdChange(job.edgeBands, c.position, c.id), c.expected) << c.position << " " << c.id;
}

TEST(BandList, ChangeIdToAFreeIdRenumbersEverySide)
{
    Job job = jobWithBands123();
    // The first argument is a list position: here position 3, holding band 3.
    ChangeBandIdCommand change(3, 5);
    expectExactRevert(job, change);
    change.apply(job);
    EXPECT_EQ(lines(job.edgeBands),
              (std::vector<std::string>{"01. K33 (CRNA 33/1)", "02. OLD (STARA)", "05. K22 (BELA 22/2)"}));
    // Both sides that named band 3 now name 5. Element 2 never used band 3 and keeps its sides.
    EXPECT_EQ(job.elements[0].edges(), (std::array<std::uint8_t, 4>{5, 1, 5, 0}));
    EXPECT_EQ(job.elements[1].edges(), (std::array<std::uint8_t, 4>{2, 2, 0, 1}));

    // Moving a band before the others sorts the list by id.
    ChangeBandIdCommand first(3, 4);
    first.apply(job);
    EXPECT_EQ(job.edgeBands[2].id(), 4);
}

TEST(BandList, ChangeIdToATakenIdLetsThatBandTakeOver)
{
    Job job = jobWithBands123();
    ChangeBandIdCommand change(3, 1);
    expectExactRevert(job, change);
    // Id 1 belongs to K33. That band leaves the list, and K22 takes its id and its place at the
    // front.
    change.apply(job);
    EXPECT_TRUE(change.changed());
    EXPECT_EQ(lines(job.edgeBands), (std::vector<std::string>{"01. K22 (BELA 22/2)", "02. OLD (STARA)"}));
    // Sides that named 3 and the side that named 1 now all name 1, so {3, 1, 3, 0} becomes {1, 1,
    // 1, 0}.
    EXPECT_EQ(job.elements[0].edges(), (std::array<std::uint8_t, 4>{1, 1, 1, 0}));
    EXPECT_EQ(job.elements[1].edges(), (std::array<std::uint8_t, 4>{2, 2, 0, 1}));
}

TEST(InfoFields, CopyOneFieldWithinTheMaterial)
{
    Job job;
    job.addInfo = {makeInfo(1, {"a", "b"}), makeInfo(2, {"c", "d"}), makeInfo(3, {"e", "f"})};
    // Elements of material 1 use records 1 and 3. Material 2 uses record 2. Ids 0 and 9 name no
    // record.
    job.elements = {makeElement({.length = 1, .width = 1, .materialIndex = 1, .addInfoId = 1}),
                    makeElement({.length = 1, .width = 1, .materialIndex = 2, .addInfoId = 2}),
                    makeElement({.length = 1, .width = 1, .materialIndex = 1, .addInfoId = 0}),
                    makeElement({.length = 1, .width = 1, .materialIndex = 1, .addInfoId = 3}),
                    makeElement({.length = 1, .width = 1, .materialIndex = 1, .addInfoId = 9})};
    // Copies text "novo" into field 2 of the records used by material 1. The records of other
    // materials and the record's other fields are left alone.
    CopyInfoFieldCommand copy(1, 2, "novo");
    expectExactRevert(job, copy);
    copy.apply(job);
    EXPECT_EQ(job.addInfo[0].field(2), "novo");
    // The stored length follows the new text: 4 bytes for "novo".
    EXPECT_EQ(job.addInfo[0].storedLength(2), 4);
    EXPECT_EQ(job.addInfo[1].field(2), "d");
    EXPECT_EQ(job.addInfo[2].field(2), "novo");
    EXPECT_EQ(job.addInfo[2].field(1), "e");
}

TEST(InfoFields, FillAllGivesEveryElementItsOwnCopy)
{
    Job job;
    // Ids alternate between 0 and 1, so several elements share record 1 and others have none.
    for (int i = 0; i < 7; ++i)
        job.elements.push_back(
            makeElement({.length = 100 + i, .width = 1, .addInfoId = static_cast<std::uint16_t>(i % 2)}));
    // Record 40 is used by no element, and it is gone afterwards too.
    job.addInfo = {makeInfo(0), makeInfo(1, {"x"}), makeInfo(40, {"y"})};
    FillAllInfoCommand fill(makeInfo(0, {"a", "b"}));
    expectExactRevert(job, fill);
    fill.apply(job);
    // The list is rebuilt to exactly one record per element. Element k gets a record numbered k
    // that holds the filled fields.
    ASSERT_EQ(job.addInfo.size(), 7u);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(job.elements[static_cast<std::size_t>(k - 1)].addInfoId(), k);
        EXPECT_EQ(job.addInfo[static_cast<std::size_t>(k - 1)].id(), k);
        EXPECT_EQ(job.addInfo[static_cast<std::size_t>(k - 1)].field(2), "b");
    }
}
