#include <gtest/gtest.h>

#include <sys/stat.h>

#include "model/files/catalogue_files.h"
#include "support/catalogue_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using korvadel::scratch::ScratchFolder;
using korvadel::test::codesOf;
using korvadel::test::makeBoard;
using korvadel::test::makeEdgeBand;
using korvadel::test::writeFileBytes;
using korvadel::test::writeRecords;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace

TEST(CatalogueFiles, TwoProgramsEditingAtOnceLoseNoChange)
{
    const ScratchFolder dir;
    BoardMaterial legacy = makeBoard("B", "with stock", 2800, 2070, 0, 2);
    legacy.setNumber(17);
    legacy.bytes()[118] = 0x5A; // bytes no field names
    writeRecords(dir.file("Table.T01"), BoardCatalogue{makeBoard("A", "a", 2800, 2070, 0, 1), legacy});
    writeFileBytes(dir.file("TableKT.csv"), bytesOf("A,BE1\r\n\"B\",\"BE2\",BE3\r\n"));

    const CatalogueSetRead first = readCatalogueSet(dir.path());
    const CatalogueSetRead second = readCatalogueSet(dir.path());
    ASSERT_TRUE(first.failures.empty());
    EXPECT_TRUE(first.set.recommendedCrLf);

    CatalogueSet mineA = first.set;
    mineA.boards[0].setPricePerSquareMetre(1.5);
    mineA.boards.push_back(makeBoard("NEW-A", "added by A"));
    mineA.recommended[0].bandCodes.push_back("BE9");
    const CatalogueSave savedA = saveCatalogueChanges(dir.path(), first.set, mineA);
    ASSERT_TRUE(savedA.ok());
    EXPECT_TRUE(savedA.mergedWithOthers.empty());
    EXPECT_EQ(savedA.saved, (std::vector<CatalogueKind>{CatalogueKind::Boards, CatalogueKind::Recommended}));

    // The second program still works on what it read: its save takes the first one's changes in.
    CatalogueSet mineB = second.set;
    mineB.boards[0].setPricePerSquareMetre(1.7); // the same field as A: refused, and told
    mineB.boards[1].setLabel("renamed by B");
    mineB.boards.push_back(makeBoard("NEW-B", "added by B"));
    const CatalogueSave savedB = saveCatalogueChanges(dir.path(), second.set, mineB);
    ASSERT_TRUE(savedB.ok());
    EXPECT_EQ(savedB.mergedWithOthers, std::vector<CatalogueKind>{CatalogueKind::Boards});
    ASSERT_EQ(savedB.conflicts.size(), 1u);
    EXPECT_EQ(savedB.conflicts[0].field, "price");

    const CatalogueSetRead after = readCatalogueSet(dir.path());
    EXPECT_EQ(codesOf(after.set.boards), (std::vector<std::string>{"A", "B", "NEW-B", "NEW-A"}));
    EXPECT_EQ(after.set.boards[0].pricePerSquareMetre(), 1.5);
    EXPECT_EQ(after.set.boards[1].label(), "renamed by B");
    EXPECT_EQ(after.set.boards[1].number(), 17);
    EXPECT_EQ(after.set.boards[1].bytes()[118], 0x5A);
    EXPECT_EQ(after.set.boards, savedB.written.boards);
    // The file's other lines stay as they were written; only the changed one is written anew.
    EXPECT_EQ(dir.read("TableKT.csv"), bytesOf("A,BE1,BE9\r\n\"B\",\"BE2\",BE3\r\n"));
    EXPECT_FALSE(dir.exists("KTraka.T01")); // unchanged catalogues are not written
}

TEST(CatalogueFiles, NothingChangedWritesNothingAndADamagedFileIsNotEdited)
{
    const ScratchFolder dir;
    writeRecords(dir.file("KTraka.T01"), EdgeBandCatalogue{makeEdgeBand("BE1", "a")});
    ::chmod(dir.file("KTraka.T01").c_str(), 0444); // a write would have to make it writable first
    const CatalogueSetRead read = readCatalogueSet(dir.path());
    const CatalogueSave same = saveCatalogueChanges(dir.path(), read.set, read.set);
    EXPECT_TRUE(same.ok());
    EXPECT_TRUE(same.saved.empty());

    std::vector<std::uint8_t> damaged(BoardMaterial::kSize + 7, 1);
    writeFileBytes(dir.file("Table.T01"), damaged);
    const CatalogueSetRead broken = readCatalogueSet(dir.path());
    EXPECT_FALSE(broken.isReadable(CatalogueKind::Boards));
    ASSERT_EQ(broken.failures.size(), 1u);
    EXPECT_EQ(broken.failures[0].code, rc::FileCorrupted);
    EXPECT_TRUE(broken.isReadable(CatalogueKind::Bands));

    // A save over the damaged file refuses instead of writing the one record it could read.
    CatalogueSet mine = broken.set;
    mine.boards.push_back(makeBoard("X", "x"));
    const CatalogueSave refused = saveCatalogueChanges(dir.path(), broken.set, mine);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(dir.read("Table.T01"), damaged);
}
