/*
 * Checks mergeJob, which copies a source job's edge bands, materials, elements, information
 * records and billing items into a target job and returns a report. Bands and materials are
 * matched by code ignoring case; the ones the target lacks are taken from a catalogue or counted
 * as missing. Element sides and material indexes are then remapped to the target, and each element
 * that lost something is recorded as a repair. Elements equal to a target element with equal
 * information texts add their quantities while the sum fits. The last test runs random jobs
 * through mergeJob and through referenceMerge and requires the same lists and report counts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "model/lists/catalogue.h"
#include "model/lists/element_list.h"
#include "model/lists/merge.h"
#include "model/lists/side_lists.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/job_assertions.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// Every element gets the same label "X", so rows differ only in the given fields; materialIndex
// and addInfoId of 0 mean none.
Element part(std::int32_t length, std::int32_t width, std::uint16_t quantity, std::array<std::uint8_t, 4> edges = {},
             std::uint16_t materialIndex = 0, std::uint16_t addInfoId = 0, std::string_view label = "X")
{
    return makeElement({.length = length,
                        .width = width,
                        .quantity = quantity,
                        .label = std::string(label),
                        .edges = edges,
                        .materialIndex = materialIndex,
                        .addInfoId = addInfoId});
}

// The merge as written out step by step: linear searches through the list functions and a
// nextFreeInfoId call for every new information record. Quantities go to the first equal
// element that still has room, as mergeJob does.
MergeReport referenceMerge(Job& target, const Job& source, const BoardCatalogue& boards,
                           const EdgeBandCatalogue& bandCatalogue)
{
    // Only the counts and repairs are filled; the report text is left empty because the comparison
    // never reads it.
    MergeReport report;
    for (const JobEdgeBand& band : source.edgeBands) {
        // A band whose code the target already has is neither added nor counted.
        if (findBandByCode(target.edgeBands, band.code()))
            continue;
        if (const EdgeBandType* c = findEdgeBandByCode(bandCatalogue, band.code())) {
            // If addCatalogueBand refuses the band, neither count rises.
            if (addCatalogueBand(target.edgeBands, *c))
                ++report.bandsAdded;
        } else {
            ++report.bandsMissing;
        }
    }
    for (const JobMaterial& m : source.materials) {
        if (findBoardByCode(target.materials, m.code()))
            continue;
        if (const BoardMaterial* c = findBoardByCode(boards, m.code())) {
            // Appended at the end, so the positions existing target elements store as material
            // indexes stay valid.
            target.materials.push_back(*c);
            target.materials.back().setLink(0);
            ++report.materialsAdded;
        } else {
            ++report.materialsMissing;
        }
    }
    // n + 1 is the element's 1-based number as the repair lists show it, e.g. "05.".
    for (std::size_t n = 0; n < source.elements.size(); ++n) {
        const Element& in = source.elements[n];
        // Id 0 means no record. A record that cannot be found leaves contents with id 0, so the
        // copy arrives without information.
        const AddInfoRecord* found = in.addInfoId() ? findInfo(source.addInfo, in.addInfoId()) : nullptr;
        AddInfoRecord contents = found ? *found : AddInfoRecord{};
        Element copy = in;
        copy.setLink(0);
        int removed = 0;
        auto sides = copy.edges();
        for (auto& side : sides) {
            // Side 0, or an id the source does not have, is left as it is (the side 9 case).
            const JobEdgeBand* band = side ? findBandById(source.edgeBands, side) : nullptr;
            if (!band)
                continue;
            const JobEdgeBand* same = findBandByCode(target.edgeBands, band->code());
            // A target band stored with id 0 still counts as found: the side becomes 0 but is not
            // counted as removed.
            side = same ? static_cast<std::uint8_t>(same->id()) : 0;
            removed += same ? 0 : 1;
        }
        copy.setEdges(sides);
        bool reset = false;
        // Indexes count from 1 into source.materials; an index past its end is kept unchanged.
        if (copy.materialIndex() != 0 && copy.materialIndex() <= source.materials.size()) {
            const FoundBoard same =
                findBoardWithPosition(target.materials, source.materials[copy.materialIndex() - 1].code(), 1);
            // The returned position is the 1-based index stored in the element, or 0 when no
            // target board has the code.
            copy.setMaterialIndex(same.record ? static_cast<std::uint16_t>(same.position) : 0);
            reset = same.record == nullptr;
        }
        // A repair is recorded only when a side was cleared or the material was reset.
        if (removed || reset)
            report.repairs.push_back({n + 1, removed, reset});
        Element* room = nullptr;
        // The search also covers elements appended earlier in this loop, so a later equal source
        // element adds to them. A target element whose record is missing compares as having empty
        // texts.
        for (Element& e : target.elements) {
            const AddInfoRecord* own = findInfo(target.addInfo, e.addInfoId());
            if (sameElementIgnoringInfo(e, copy) && sameInfo(own ? *own : AddInfoRecord{}, contents) &&
                canAddQuantity(e.quantity(), copy.quantity())) {
                room = &e;
                break;
            }
        }
        if (room) {
            // canAddQuantity has just allowed this sum, so the 16-bit cast keeps the value.
            room->setQuantity(static_cast<std::uint16_t>(room->quantity() + copy.quantity()));
            continue;
        }
        // The source id is never reused: a record with texts gets the target's next free id.
        copy.setAddInfoId(0);
        if (contents.id() != 0) {
            contents.setId(nextFreeInfoId(target.addInfo));
            target.addInfo.push_back(contents);
            copy.setAddInfoId(contents.id());
        }
        target.elements.push_back(copy);
    }
    // Billing items are appended after the target's own, in source order.
    target.openItems.insert(target.openItems.end(), source.openItems.begin(), source.openItems.end());
    target.bookedItems.insert(target.bookedItems.end(), source.bookedItems.begin(), source.bookedItems.end());
    return report;
}

} // namespace

TEST(MergeJob, BandsAreMatchedByCodeIgnoringCase)
{
    Job target;
    target.edgeBands = {makeBand(7, "kt22")};
    Job source;
    source.edgeBands = {makeBand(3, "KT22")};
    // Side 9 names no band of the source and is kept as it is.
    source.elements = {part(600, 400, 1, {3, 3, 0, 9})};

    // Both catalogues are empty, so matching the code is what keeps the report empty.
    const MergeReport r = mergeJob(target, source, {}, {});
    EXPECT_EQ(r.text, "");
    ASSERT_EQ(target.elements.size(), 1u);
    // Source band 3 and target band 7 share the code ignoring case, so sides 3 become 7.
    EXPECT_EQ(target.elements[0].edges(), (std::array<std::uint8_t, 4>{7, 7, 0, 9}));
    EXPECT_EQ(target.edgeBands.size(), 1u);

    // A target band that a damaged file stored with id 0 still is the band of that code: its id
    // is taken, and no banding counts as removed.
    Job damaged;
    damaged.edgeBands = {makeBand(0, "KT22")};
    const MergeReport d = mergeJob(damaged, source, {}, {});
    EXPECT_EQ(d.text, "");
    EXPECT_TRUE(d.repairs.empty());
    // Sides take the id 0 of the matched band, yet no repair is listed.
    EXPECT_EQ(damaged.elements[0].edges(), (std::array<std::uint8_t, 4>{0, 0, 0, 9}));
}

TEST(MergeJob, MissingBandIsReportedAndItsSidesRemoved)
{
    Job target;
    Job source;
    source.edgeBands = {makeBand(3, "XY", "Traka XY")};
    // The second element has no bands, so it gets no repair line.
    source.elements = {part(600, 400, 2, {3, 3, 0, 0}), part(300, 200, 1)};

    // The catalogue has only "AB", so "XY" is missing and its two sides are cleared.
    const MergeReport r = mergeJob(target, source, {}, {makeEdgeBand("AB", "other", 0)});
    EXPECT_EQ(r.text, "Ukupan broj nepostojecih kant traka: 1! Sledece kant trake nedostaju:\r"
                      "Sifra: \"XY\", oznaka: \"Traka XY\"\r"
                      "Sve stranice ucitanih elemenata koje se kantuju tim trakama - nece biti kantovane!"
                      "Uklonjeno kantovanje sa sledecih elemenata:\r"
                      "01. element \"600 x 400\" - uklonjeno kantovanje sa 2 stranice!\r");
    EXPECT_EQ(r.bandsMissing, 1);
    EXPECT_EQ(r.bandsAdded, 0);
    ASSERT_EQ(r.repairs.size(), 1u);
    EXPECT_EQ(r.repairs[0].number, 1u);
    EXPECT_EQ(r.repairs[0].sidesRemoved, 2);
    EXPECT_FALSE(r.repairs[0].materialReset);
    EXPECT_EQ(target.elements[0].edges(), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST(MergeJob, BandFromTheCatalogueTakesTheFirstFreeId)
{
    Job target;
    // Ids 1, 2 and 4 are taken, so the first free id is 3.
    target.edgeBands = {makeBand(1, "A"), makeBand(2, "B"), makeBand(4, "D")};
    Job source;
    source.edgeBands = {makeBand(1, "abs22", "as in the job")};
    source.elements = {part(600, 400, 1, {1, 0, 1, 0})};
    // "abs22" matches "ABS22" ignoring case; the stored code, label and price are the catalogue's,
    // not the source band's.
    const EdgeBandCatalogue catalogue = {makeEdgeBand("X", "x", 0), makeEdgeBand("ABS22", "ABS 22x2", 2, 22, 1.25)};

    const MergeReport r = mergeJob(target, source, {}, catalogue);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.bandsAdded, 1);
    ASSERT_EQ(target.edgeBands.size(), 4u);
    EXPECT_EQ(target.edgeBands[3].id(), 3);
    // The source band's label "as in the job" is not used.
    EXPECT_EQ(target.edgeBands[3].code(), "ABS22");
    EXPECT_EQ(target.edgeBands[3].label(), "ABS 22x2");
    EXPECT_DOUBLE_EQ(target.edgeBands[3].price(), 1.25);
    EXPECT_EQ(target.elements[0].edges(), (std::array<std::uint8_t, 4>{3, 0, 3, 0}));
}

TEST(MergeJob, CatalogueValuesTheBandCannotHoldGiveWayToTheIncomingBands)
{
    // A damaged catalogue: a price or thickness the band record cannot store must not stop the
    // merge half way; the incoming band's own value stands in for it.
    const EdgeBandCatalogue catalogue = {
        makeEdgeBand("P1", "huge price", 2.0, 22, 1e300),
        makeEdgeBand("T1", "no thickness", std::numeric_limits<double>::quiet_NaN(), 22, 3.5),
    };
    Job target;
    Job source;
    // Per field, the catalogue value wins when the band can store it. P1 keeps the catalogue
    // thickness 2.0 but takes the source price 4.25 instead of 1e300. T1 keeps the catalogue price
    // 3.5 but takes the source thickness 1.5 instead of NaN.
    source.edgeBands = {makeBand(1, "P1", "in job", 4.25, 0.5), makeBand(2, "T1", "in job", 7.0, 1.5)};
    source.elements = {part(600, 400, 1, {1, 2, 0, 0})};

    const MergeReport r = mergeJob(target, source, {}, catalogue);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.bandsAdded, 2);
    ASSERT_EQ(target.edgeBands.size(), 2u);
    EXPECT_EQ(target.edgeBands[0].label(), "huge price");
    EXPECT_DOUBLE_EQ(target.edgeBands[0].price(), 4.25);
    EXPECT_DOUBLE_EQ(target.edgeBands[0].thickness(), 2.0);
    EXPECT_DOUBLE_EQ(target.edgeBands[1].price(), 3.5);
    EXPECT_DOUBLE_EQ(target.edgeBands[1].thickness(), 1.5);
    ASSERT_EQ(target.elements.size(), 1u);
    EXPECT_EQ(target.elements[0].edges(), (std::array<std::uint8_t, 4>{1, 2, 0, 0}));
}

TEST(MergeJob, EveryReportSectionInOrder)
{
    Job target;
    // M1 is second here, so a source element on "m1" (index 1) ends with index 2.
    target.materials = {makeBoard("M2", "Second"), makeBoard("M1", "First")};
    Job source;
    source.edgeBands = {makeBand(1, "B1", "Band one"), makeBand(2, "B2", "Band two")};
    // "NEW" comes from the catalogue as the third target material; "GONE" is missing, so elements
    // on index 3 are reset to 0.
    source.materials = {makeBoard("m1", "first"), makeBoard("NEW", "New"), makeBoard("GONE", "Gone")};
    // A hundred elements let the numbering reach "100." next to the zero-padded "05.".
    for (int i = 1; i <= 100; ++i)
        source.elements.push_back(part(1000 + i, 500, 1, {}, 1));
    // Both of its bands and its material are gone, so it appears in both repair sections.
    source.elements[4] = part(900, 300, 1, {1, 0, 2, 0}, 3); // number 05
    source.elements[99] = part(800, 200, 1, {}, 3);          // number 100
    source.elements[10] = part(700, 100, 1, {}, 7);          // no such source material: kept
    source.elements[11] = part(700, 101, 1, {}, 2);          // fetched from the catalogue

    // The band catalogue is empty, so both source bands are reported missing.
    const MergeReport r = mergeJob(target, source, {makeBoard("NEW", "New board")}, {});
    // The sections come in a fixed order: missing bands, missing materials, band repairs, material
    // repairs.
    EXPECT_EQ(r.text, "Ukupan broj nepostojecih kant traka: 2! Sledece kant trake nedostaju:\r"
                      "Sifra: \"B1\", oznaka: \"Band one\"\r"
                      "Sifra: \"B2\", oznaka: \"Band two\"\r"
                      "Sve stranice ucitanih elemenata koje se kantuju tim trakama - nece biti kantovane!"
                      "Ukupan broj nepostojecih materijala: 1! Sledeci materijali nedostaju:\r"
                      "Sifra: \"GONE\", oznaka: \"Gone\"\r"
                      "Svim elementima od tih materijala bice resetovan index materijala na \"0\"!"
                      "Uklonjeno kantovanje sa sledecih elemenata:\r"
                      "05. element \"900 x 300\" - uklonjeno kantovanje sa 2 stranice!\r"
                      "Uklonjen nepostojeci materijal sa elemenata:\r"
                      "05. element \"900 x 300\" - uklonjen index materijala!\r"
                      "100. element \"800 x 200\" - uklonjen index materijala!\r");
    EXPECT_EQ(r.bandsMissing, 2);
    EXPECT_EQ(r.materialsAdded, 1);
    EXPECT_EQ(r.materialsMissing, 1);
    ASSERT_EQ(target.materials.size(), 3u);
    EXPECT_EQ(target.materials[2].label(), "New board");
    EXPECT_EQ(target.elements[0].materialIndex(), 2); // m1 is the target's second material
    EXPECT_EQ(target.elements[10].materialIndex(), 7);
    // Source index 2 is "NEW", which now sits at target position 3.
    EXPECT_EQ(target.elements[11].materialIndex(), 3);
    EXPECT_EQ(target.elements[99].materialIndex(), 0);
}

TEST(MergeJob, EqualElementsAddQuantitiesWhenTheirInformationIsEqual)
{
    Job target;
    target.elements = {part(600, 400, 2, {}, 0, 4), part(500, 300, 1)};
    // Ids 0, 1 and 4 are taken.
    target.addInfo = {makeInfo(0), makeInfo(4, {"rupe"}), makeInfo(1, {"x"})};
    Job source;
    source.addInfo = {makeInfo(9, {"rupe"}), makeInfo(8, {"sarke"})};
    // Rotated 400 x 600 with "rupe" adds 3 to the 600 x 400 of 2, giving 5. "sarke" starts a new
    // element of 5 that the last row brings to 6. 300 x 500 adds 7 to 500 x 300, giving 8.
    source.elements = {
        part(400, 600, 3, {}, 0, 9), // rotated, same texts under another id
        part(600, 400, 5, {}, 0, 8), // other texts: a new element with a new id
        part(300, 500, 7),           // no information on either side
        part(600, 400, 1, {}, 0, 8), // equal to the element just added
    };
    const Job sourceBefore = source;

    const MergeReport r = mergeJob(target, source, {}, {});
    EXPECT_EQ(r.text, "");
    ASSERT_EQ(target.elements.size(), 3u);
    EXPECT_EQ(target.elements[0].quantity(), 5);
    EXPECT_EQ(target.elements[1].quantity(), 8);
    EXPECT_EQ(target.elements[2].quantity(), 6);
    // With 0, 1 and 4 taken, 2 is the smallest free id.
    EXPECT_EQ(target.elements[2].addInfoId(), 2); // the smallest free id
    ASSERT_EQ(target.addInfo.size(), 4u);
    std::vector<std::uint16_t> ids;
    for (const AddInfoRecord& i : target.addInfo)
        ids.push_back(i.id());
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{0, 1, 4, 2}));
    EXPECT_EQ(target.addInfo[3].field(1), "sarke");
    // The source is left as it was.
    expectSameLists(source, sourceBefore);
}

TEST(MergeJob, QuantitiesNeverPass65535)
{
    Job target;
    target.elements = {part(600, 400, 65000)};
    Job source;
    // 1000 would make 66000, so it becomes a new element. 500 fits the first, giving 65500. 64535
    // no longer fits the first but brings the new element to exactly 65535.
    source.elements = {part(600, 400, 1000), part(600, 400, 500), part(600, 400, 64535)};

    mergeJob(target, source, {}, {});
    ASSERT_EQ(target.elements.size(), 2u);
    EXPECT_EQ(target.elements[0].quantity(), 65500);
    EXPECT_EQ(target.elements[1].quantity(), 65535);
}

TEST(MergeJob, BillingItemsKeepTheirList)
{
    Job target;
    target.openItems = {makeItem("T", "t")};
    Job source;
    source.openItems = {makeItem("O1", "1"), makeItem("O2", "2")};
    source.bookedItems = {makeItem("B1", "b", 10, 2)};
    // The booked item's link does not survive the merge.
    source.bookedItems[0].setLink(123);

    mergeJob(target, source, {}, {});
    ASSERT_EQ(target.openItems.size(), 3u);
    EXPECT_EQ(target.openItems[1].label(), "O1");
    EXPECT_EQ(target.openItems[2].label(), "O2");
    ASSERT_EQ(target.bookedItems.size(), 1u);
    BillingItem expected = source.bookedItems[0];
    expected.setLink(0);
    // Apart from its link, the booked item arrives equal to the source's.
    EXPECT_EQ(target.bookedItems[0], expected);
}

TEST(MergeJob, EmptySourceChangesNothing)
{
    Job target;
    target.elements = {part(1, 2, 3)};
    target.addInfo = {makeInfo(5, {"z"}), makeInfo(1)};
    const Job before = target;
    // Non-empty catalogues add nothing, because only codes the source uses are looked up.
    const MergeReport r = mergeJob(target, Job{}, {makeBoard("A", "a")}, {makeEdgeBand("B", "b", 0)});
    EXPECT_EQ(r.text, "");
    EXPECT_TRUE(r.repairs.empty());
    expectSameLists(target, before);
}

TEST(MergeJob, AgreesWithTheStepByStepMerge)
{
    // Codes repeat ignoring case ("KT22" and "kt22") and are shared by bands and materials, so
    // matches and misses both occur.
    const std::vector<std::string> codes = {"KT22", "kt22", "ABS", "PVC", "XY", "Q9", "M1", "M2"};
    const std::vector<std::string> texts = {"", "a", "b", "rupe"};
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 dice(seed);
        auto pick = [&](const std::vector<std::string>& from) { return from[dice() % from.size()]; };
        auto info = [&](std::uint16_t id) { return makeInfo(id, {pick(texts), pick(texts), pick(texts)}); };
        RandomJobShape shape;
        shape.infoShare = 0.5;
        // Every fourth seed adds large quantities to reach the 65535 limit.
        shape.largeQuantityShare = seed % 4 == 0 ? 0.3 : 0.0;

        Job source;
        source.elements = randomElements(60, seed, shape);
        for (std::uint16_t id = 1; id <= 6; ++id)
            if (dice() % 5 != 0)
                source.edgeBands.push_back(makeBand(id, pick(codes), "band"));
        for (int m = 0; m < 3; ++m)
            source.materials.push_back(makeBoard(pick(codes), "material"));
        for (std::uint16_t id = 1; id <= 5; ++id)
            if (dice() % 4 != 0)
                source.addInfo.push_back(info(id));
        source.openItems = {makeItem("open", "o")};
        source.bookedItems = {makeItem("booked", "b")};

        Job target;
        target.elements = randomElements(40, seed + 1000, shape);
        for (std::uint16_t id : {2, 5, 9})
            if (dice() % 2 == 0)
                target.edgeBands.push_back(makeBand(id, pick(codes)));
        for (int m = 0; m < 2; ++m)
            target.materials.push_back(makeBoard(pick(codes), "target material"));
        // New records must skip the taken ids 0, 1, 2, 4 and 7.
        target.addInfo = {makeInfo(0)};
        for (std::uint16_t id : {4, 1, 2, 7})
            target.addInfo.push_back(info(id));

        const BoardCatalogue boards = {makeBoard(pick(codes), "catalogue board")};
        const EdgeBandCatalogue bands = {makeEdgeBand(pick(codes), "catalogue band", 0, 22, 2.5)};

        // The copy is taken before mergeJob changes the target, so both merges start from the same
        // lists.
        Job expected = target;
        const MergeReport want = referenceMerge(expected, source, boards, bands);
        const MergeReport got = mergeJob(target, source, boards, bands);
        expectSameLists(target, expected);
        // The report text is not compared, only the counts and repairs.
        EXPECT_EQ(got.bandsAdded, want.bandsAdded);
        EXPECT_EQ(got.bandsMissing, want.bandsMissing);
        EXPECT_EQ(got.materialsAdded, want.materialsAdded);
        EXPECT_EQ(got.materialsMissing, want.materialsMissing);
        ASSERT_EQ(got.repairs.size(), want.repairs.size());
        for (std::size_t i = 0; i < got.repairs.size(); ++i) {
            EXPECT_EQ(got.repairs[i].number, want.repairs[i].number);
            EXPECT_EQ(got.repairs[i].sidesRemoved, want.repairs[i].sidesRemoved);
            EXPECT_EQ(got.repairs[i].materialReset, want.repairs[i].materialReset);
        }
    }
}
