/*
 * Checks the three-way merge of catalogues, which combines a base list, this program's edited list
 * and the list now on disk record by record (matched by code, ignoring letter case) and field by
 * field. The tests pin down which side wins each field, which conflicts are reported and in what
 * order, and the order of the merged records. tookOthers tells whether anything from the disk side
 * entered the result.
 */
#include <gtest/gtest.h>

#include "model/lists/catalogue_merge.h"
#include "support/catalogue_builders.h"

using namespace korvadel;
using korvadel::test::codesOf;
using korvadel::test::makeBoard;
using Kind = CatalogueConflict::Kind;

namespace {

// Width 2070 and the zero argument stay fixed, so only code, price, length and label can differ
// between the three sides.
BoardMaterial board(std::string_view code, double price, std::int32_t length = 2800, std::string_view label = "L")
{
    return makeBoard(code, label, length, 2070, 0, price);
}

} // namespace

TEST(CatalogueMerge, EachSidesChangesMeetByCodeAndField)
{
    const BoardCatalogue base{board("A", 1), board("B", 2), board("C", 3), board("D", 4)};
    // Here: A's price, B deleted, E added. There: A's length, C's price, D deleted, F added.
    const BoardCatalogue mine{board("A", 10), board("C", 3), board("D", 4), board("E", 5)};
    const BoardCatalogue disk{board("A", 1, 3000), board("B", 2), board("C", 30), board("F", 6)};

    // Each field changed on one side only is taken: A gets price 10 from here and length 3000 from
    // disk, C gets price 30, B and D drop out, and E (here) and F (disk) come in, with F after
    // this side's records.
    const CatalogueMerge<BoardMaterial> merged = mergeCatalogue(base, mine, disk);
    EXPECT_TRUE(merged.conflicts.empty());
    EXPECT_TRUE(merged.tookOthers);
    EXPECT_EQ(codesOf(merged.merged), (std::vector<std::string>{"A", "C", "E", "F"}));
    EXPECT_EQ(merged.merged[0].pricePerSquareMetre(), 10);
    EXPECT_EQ(merged.merged[0].length(), 3000);
    EXPECT_EQ(merged.merged[1].pricePerSquareMetre(), 30);
}

TEST(CatalogueMerge, WhatBothChangedStaysAsTheFileHasItAndIsTold)
{
    const BoardCatalogue base{board("A", 1), board("B", 2), board("C", 3)};
    const BoardCatalogue mine{board("a", 10, 2500), board("C", 3), board("N", 7)};           // B deleted here
    const BoardCatalogue disk{board("A", 11), board("B", 20), board("N", 8)};                // C deleted there
    const CatalogueMerge<BoardMaterial> merged = mergeCatalogue(base, mine, disk);

    // The conflicts are A (price changed on both sides), N (added on both sides with different
    // prices) and B (deleted here while its price changed on disk). C was deleted there while
    // unchanged here, so it goes without a conflict.
    ASSERT_EQ(merged.conflicts.size(), 3u);
    // A: the code's letter case and the length were changed here only; the price on both sides.
    EXPECT_EQ(merged.conflicts[0].kind, Kind::BothChanged);
    // The text uses the code as spelled on this side, "a", not the base's "A".
    EXPECT_EQ(merged.conflicts[0].text(), "a, price: changed by another program meanwhile; this change is not saved");
    EXPECT_EQ(merged.conflicts[1].kind, Kind::AddedBoth);
    EXPECT_EQ(merged.conflicts[2].kind, Kind::ChangedThere);
    // B, deleted here but changed on disk, returns with its disk price, after this side's records.
    EXPECT_EQ(codesOf(merged.merged), (std::vector<std::string>{"a", "N", "B"}));
    EXPECT_EQ(merged.merged[0].pricePerSquareMetre(), 11);
    EXPECT_EQ(merged.merged[0].length(), 2500);
    // N, added on both sides, keeps the disk price 8.
    EXPECT_EQ(merged.merged[1].pricePerSquareMetre(), 8);
    EXPECT_EQ(merged.merged[2].pricePerSquareMetre(), 20);

    // Changed here what the other deleted: the deletion stays and is told.
    const CatalogueMerge<BoardMaterial> gone = mergeCatalogue(base, BoardCatalogue{board("A", 5)}, BoardCatalogue{});
    ASSERT_EQ(gone.conflicts.size(), 1u);
    EXPECT_EQ(gone.conflicts[0].kind, Kind::DeletedThere);
    EXPECT_TRUE(gone.merged.empty());
}

TEST(CatalogueMerge, NothingChangedThereGivesThisProgramsListInItsOrder)
{
    const BoardCatalogue base{board("A", 1), board("B", 2), board("C", 3)};
    const BoardCatalogue mine{board("C", 3), board("X", 9), board("A", 1)};
    // Passing base as the disk side means nothing changed there, so no disk record is taken.
    const CatalogueMerge<BoardMaterial> merged = mergeCatalogue(base, mine, base);
    EXPECT_FALSE(merged.tookOthers);
    EXPECT_EQ(codesOf(merged.merged), codesOf(mine));

    const RecommendedBandsList rows{{"A", {"B1"}, ""}};
    const RecommendedBandsList mineRows{{"A", {"B2"}, ""}};
    const RecommendedBandsList diskRows{{"A", {"B3"}, ""}};
    // RecommendedBands rows go through the same template: the band list changed on both sides, so
    // the disk's B3 stays and one conflict is reported.
    const CatalogueMerge<RecommendedBands> both = mergeCatalogue(rows, mineRows, diskRows);
    ASSERT_EQ(both.conflicts.size(), 1u);
    EXPECT_EQ(both.merged.front().bandCodes, (std::vector<std::string>{"B3"}));
}
