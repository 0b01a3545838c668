/*
 * Exercises the job's material list: the picker line and catalogue filter, the add, delete and
 * replace commands, choosing the current material, the material grid, and the statistics page.
 * Element material indices are 1-based into job.materials, with 0 meaning none, and the commands
 * must renumber them consistently. Each command is run through expectExactRevert: apply, check,
 * revert to the exact earlier job, then apply again. JobSettings combines the program's
 * SettingsBlock with the job's current material, and the tests confirm that it and the statistics
 * page only read that block.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/screens/job_materials.h"
#include "model/commands/material_commands.h"
#include "model/settings/settings_block.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/job_assertions.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// Area suffix that the grid texts end with.
const std::string kM2 = " m\xB2";

// The number argument lets the picker sort by number, and it shows in the picker line.
BoardMaterial board(std::string_view code, std::string_view label, std::int32_t number = 0)
{
    BoardMaterial b = makeBoard(code, label);
    b.setNumber(number);
    return b;
}

// Elements with the given material indices, one piece 1000 x 500 each.
Job jobWithMaterials(std::initializer_list<std::string_view> codes, std::initializer_list<std::uint16_t> indices)
{
    // Each material's label is its code plus " ploca", which the grid and statistics rows show.
    Job job;
    for (std::string_view code : codes)
        job.materials.push_back(board(code, std::string(code) + " ploca"));
    for (std::uint16_t k : indices)
        job.elements.push_back(makeElement({.length = 1000, .width = 500, .materialIndex = k}));
    return job;
}

std::vector<std::uint16_t> indicesOf(const Job& job)
{
    std::vector<std::uint16_t> v;
    for (const Element& e : job.elements)
        v.push_back(e.materialIndex());
    return v;
}

std::vector<std::string> materialCodes(const Job& job)
{
    return codesOf(job.materials);
}

// Applies, checks, reverts to the job as it was, applies again to the same result.
void expectExactRevert(Job& job, JobCommand& command, const std::function<void(const Job&)>& check)
{
    // Copies are taken so that both the revert and the second apply can be compared against a
    // fixed state.
    const Job before = job;
    command.apply(job);
    check(job);
    const Job applied = job;
    command.revert(job);
    // The revert must restore the three current-material fields as well as the lists.
    expectSameLists(job, before);
    EXPECT_EQ(job.currentMaterialCode, before.currentMaterialCode);
    EXPECT_EQ(job.currentMaterialLabel, before.currentMaterialLabel);
    EXPECT_EQ(job.currentMaterialPosition, before.currentMaterialPosition);
    // Applying again after a revert must reproduce the first result, so the command's stored state
    // has to survive the round trip.
    command.apply(job);
    expectSameLists(job, applied);
}

} // namespace

TEST(MaterialChoice, LineFormatFollowsTheDisplayOrder)
{
    struct Case {
        std::string code, label;
        std::int32_t number;
        std::uint8_t order;
        std::string line;
    };
    const std::string label40(40, 'L');
    // Order 1 puts the label first; orders 0 and 2 put the code first. Only the number follows in
    // brackets.
    const Case cases[] = {
        {"IVERAL18", "Iveral bela", 12, 0, "IVERAL18 (Iveral bela) [12]"},
        {"IVERAL18", "Iveral bela", 12, 2, "IVERAL18 (Iveral bela) [12]"},
        {"IVERAL18", "Iveral bela", 12, 1, "Iveral bela (IVERAL18) [12]"},
        {"MDF", "", 0, 0, "MDF () [0]"},
        // Full-width fields: 10 + 2 + 40 = 52 characters, then ") [" reaches 55.
        {"ABCDEFGHIJ", label40, 7, 0, "ABCDEFGHIJ (" + label40 + ") [7]"},
        {"ABCDEFGHIJ", label40, 7, 1, label40 + " (ABCDEFGHIJ) [7]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(materialChoiceLine(board(c.code, c.label, c.number), c.order), c.line) << c.line;
}

TEST(MaterialChoice, FilterSortAndFallBackToTheWholeCatalogue)
{
    const BoardCatalogue boards = {board("MDF19", "Medijapan", 3),
                                   board("IV18",
                                         "Iveral \x8A"
                                         "ljiva",
                                         1),
                                   board("iv25", "Iveral bela", 2)};
    struct Case {
        std::string codeFilter, labelFilter;
        std::uint8_t order;
        std::vector<std::string> codes;
        bool dropped;
    };
    // Order 0 sorts codes by byte, so upper-case "IV18" and "MDF19" come before lower-case "iv25".
    // Order 1 sorts by label and order 2 by number, 1 to 3.
    const Case cases[] = {
        {"", "", 0, {"IV18", "MDF19", "iv25"}, false}, // byte order
        {"", "", 1, {"iv25", "IV18", "MDF19"}, false}, // by name
        {"", "", 2, {"IV18", "iv25", "MDF19"}, false}, // by number
        {"Iv", "", 0, {"IV18", "iv25"}, false},
        {"",
         "\x9A"
         "LJ",
         0,
         {"IV18"},
         false}, // š / Š fold together
        {"IV", "medij", 0, {"IV18", "MDF19", "iv25"}, true},
        {"XYZ", "", 0, {"IV18", "MDF19", "iv25"}, true},
    };
    for (const Case& c : cases) {
        const CatalogueChoice choice = buildCatalogueChoice(boards, c.codeFilter, c.labelFilter, c.order);
        EXPECT_EQ(choice.codes, c.codes) << c.codeFilter << "/" << c.labelFilter;
        EXPECT_EQ(codesOf(choice.entries), c.codes);
        EXPECT_EQ(choice.filtersDropped, c.dropped);
        // codes, entries and labels are parallel lists of the same length, and every entry in the
        // choice has mark 1.
        ASSERT_EQ(choice.labels.size(), c.codes.size());
        for (const BoardMaterial& b : choice.entries)
            EXPECT_EQ(b.mark(), 1);
    }
    // An empty catalogue reports dropped filters even though none were set.
    const CatalogueChoice none = buildCatalogueChoice({}, "", "", 0);
    EXPECT_TRUE(none.filtersDropped);
    EXPECT_TRUE(none.entries.empty());
    // findCodeLine returns a 0-based index. "AB" finds "ab" (index 1) ignoring case, ahead of the
    // longer "ABC-1", and an empty search text finds nothing.
    EXPECT_EQ(findCodeLine({"ABC-1", "ab", "ABD"}, "AB"), 1);
    EXPECT_EQ(findCodeLine({"ABC-1", "ab", "ABD"}, "abd"), 2);
    EXPECT_EQ(findCodeLine({"ABC-1", "ab", "ABD"}, ""), -1);
}

TEST(MaterialCommands, AddGivesTheFirstMaterialToElementsWithoutOne)
{
    struct Case {
        std::vector<std::uint16_t> indices;
        std::vector<std::uint16_t> after;
    };
    // In the shown cases, a job whose elements all have no material gets material 1 on each of
    // them. If any element already has an index, as with {0, 2, 0}, every index stays as it was.
    // An empty element list still gets the material.
    const Case cases[] = {{{0, 0, 0}, {1, 1, 1}}, {{0, 2, 0}, {0, 2, 0}}, {{}, {}}};
    for (const Case& c : cases) {
        Job job;
        for (std::uint16_t k : c.indices)
            job.elements.push_back(makeElement({.length = 100, .width = 100, .materialIndex = k}));
        auto command = makeAddMaterial(job, board("IV18", "Iveral"));
        ASSERT_NE(command, nullptr);
        expectExactRevert(job, *command, [&](const Job& j) {
            EXPECT_EQ(indicesOf(j), c.after);
            EXPECT_EQ(materialCodes(j), std::vector<std::string>{"IV18"});
        });
    }
    // A second material leaves the elements alone, even those without one.
    Job job = jobWithMaterials({"IV18"}, {0, 0});
    // With a material already in place the new one is appended and the elements are left alone.
    auto second = makeAddMaterial(job, board("MDF", "Medijapan"));
    expectExactRevert(job, *second, [](const Job& j) {
        EXPECT_EQ(indicesOf(j), (std::vector<std::uint16_t>{0, 0}));
        EXPECT_EQ(materialCodes(j), (std::vector<std::string>{"IV18", "MDF"}));
    });
    // The same code in another letter case (Windows-1250 letters included) is already there.
    Job named = jobWithMaterials({"\x8A"
                                  "PER"},
                                 {});
    // The code compares ignoring case, non-ASCII letters included, so the command is refused with
    // null and the job is untouched.
    EXPECT_EQ(makeAddMaterial(named, board("\x9A"
                                           "per",
                                           "x")),
              nullptr);
}

TEST(MaterialCommands, DeleteIsRefusedWhileElementsUseTheMaterialUnlessForced)
{
    // Material B (position 2) is used by the second and sixth elements; material C is current at
    // position 3.
    Job job = jobWithMaterials({"A", "B", "C"}, {1, 2, 3, 0, 3, 2});
    job.currentMaterialCode = "C";
    job.currentMaterialPosition = 3;
    EXPECT_EQ(checkDeleteMaterial(job, 2, false), DeleteMaterialCheck::InUse);
    // Positions are 1-based, so with three materials only 1 to 3 exist.
    EXPECT_EQ(checkDeleteMaterial(job, 0, true), DeleteMaterialCheck::NoSuchMaterial);
    EXPECT_EQ(checkDeleteMaterial(job, 4, true), DeleteMaterialCheck::NoSuchMaterial);
    EXPECT_EQ(checkDeleteMaterial(job, 2, true), DeleteMaterialCheck::Ok);
    DeleteMaterialCommand forced(2, true);
    expectExactRevert(job, forced, [](const Job& j) {
        // B's elements lose their material (0), C's index 3 moves down to 2, and A's 1 stays.
        EXPECT_EQ(indicesOf(j), (std::vector<std::uint16_t>{1, 0, 2, 0, 2, 0}));
        EXPECT_EQ(materialCodes(j), (std::vector<std::string>{"A", "C"}));
    });

    // An unused material goes without force; indices beyond the list move down as well.
    Job unused = jobWithMaterials({"A", "B"}, {2, 65535, 1});
    // Material 1 is used by the third element here, so deleting it without force is refused.
    EXPECT_EQ(checkDeleteMaterial(unused, 1, false), DeleteMaterialCheck::InUse);
    Job spare = jobWithMaterials({"A", "B", "C"}, {1, 3, 65535});
    EXPECT_EQ(checkDeleteMaterial(spare, 2, false), DeleteMaterialCheck::Ok);
    DeleteMaterialCommand plain(2, false);
    expectExactRevert(spare, plain, [](const Job& j) {
        // No element uses material 2. Index 3 moves down to 2, and 65535, beyond the list, still
        // moves down, to 65534.
        EXPECT_EQ(indicesOf(j), (std::vector<std::uint16_t>{1, 2, 65534}));
    });
}

TEST(MaterialCommands, DeleteAllKeepsTheElementIndices)
{
    Job job = jobWithMaterials({"A", "B"}, {1, 2, 0});
    DeleteAllMaterialsCommand command;
    // Element indices are not touched even though no material remains for them to point at.
    expectExactRevert(job, command, [](const Job& j) {
        EXPECT_TRUE(j.materials.empty());
        EXPECT_EQ(indicesOf(j), (std::vector<std::uint16_t>{1, 2, 0}));
    });
}

TEST(MaterialCommands, ReplaceOntoAnExistingMaterialMergesAndRenumbers)
{
    Job job = jobWithMaterials({"A", "B", "C"}, {1, 2, 3, 1, 0});
    // The replacement entry is the job's own C. The check passes because it differs from A, the
    // material being replaced.
    ASSERT_TRUE(checkReplaceMaterial(job, &job.materials[2], 1).message.empty());
    ReplaceMaterialCommand command(1, board("c", "C iz kataloga"));
    // "c" matches C ignoring case, so A merges into C. A's elements (index 1) go to C, and after A
    // is removed the indices shift: B 2→1 and C 3→2. Result: {2, 1, 2, 2, 0}.
    expectExactRevert(job, command, [](const Job& j) {
        EXPECT_EQ(indicesOf(j), (std::vector<std::uint16_t>{2, 1, 2, 2, 0}));
        EXPECT_EQ(materialCodes(j), (std::vector<std::string>{"B", "C"}));
    });
    // Onto an earlier material: the elements of 3 join 1.
    Job later = jobWithMaterials({"A", "B", "C"}, {3, 2, 1});
    // Replacing C (3) with A merges C's elements into 1, and removing C leaves B's index 2
    // unchanged.
    ReplaceMaterialCommand backwards(3, board("A", "A"));
    expectExactRevert(later, backwards, [](const Job& j) {
        EXPECT_EQ(indicesOf(j), (std::vector<std::uint16_t>{1, 2, 1}));
        EXPECT_EQ(materialCodes(j), (std::vector<std::string>{"A", "B"}));
    });
}

TEST(MaterialCommands, ReplaceInPlaceTakesTheEntryAndTheCurrentCode)
{
    Job job = jobWithMaterials({"A", "B"}, {1, 2});
    job.currentMaterialCode = "A";
    job.currentMaterialPosition = 1;
    // NEW is not in the job, so position 2 takes the entry in place and no index moves.
    ReplaceMaterialCommand command(2, board("NEW", "Nova ploca", 5));
    expectExactRevert(job, command, [](const Job& j) {
        EXPECT_EQ(indicesOf(j), (std::vector<std::uint16_t>{1, 2}));
        EXPECT_EQ(materialCodes(j), (std::vector<std::string>{"A", "NEW"}));
        EXPECT_EQ(j.materials[1].label(), "Nova ploca");
        // Although the current position was 1, the test expects the job's current code to become
        // the new entry's code.
        EXPECT_EQ(j.currentMaterialCode, "NEW");
    });
    // A code that differs from the material's own only in letter case renames it in place
    // rather than merging the material into itself.
    Job renamed = jobWithMaterials({"A", "b", "C"}, {1, 2, 3});
    ReplaceMaterialCommand rename(2, board("B", "B"));
    expectExactRevert(renamed, rename, [](const Job& j) {
        EXPECT_EQ(indicesOf(j), (std::vector<std::uint16_t>{1, 2, 3}));
        EXPECT_EQ(materialCodes(j), (std::vector<std::string>{"A", "B", "C"}));
    });
}

TEST(MaterialCommands, ReplaceChecksNameEveryFault)
{
    const Job job = jobWithMaterials({"A", "B"}, {});
    const BoardMaterial same = board("B", "B");
    const BoardMaterial other = board("X", "X");
    struct Case {
        const BoardMaterial* entry;
        int position;
        ReplaceMaterialFault fault;
        std::string message;
    };
    // Positions outside 1 to 2 report NoMaterial. An entry with exactly the code of the material
    // at the position reports SameMaterial. Each fault has a fixed message, with its carriage
    // return at the start or the end.
    const Case cases[] = {
        {nullptr, 1, ReplaceMaterialFault::NoReplacement,
         "Niste ispravno izabrali materijal kojim zelite da zamenite selektovani materijal!"},
        {&other, 0, ReplaceMaterialFault::NoMaterial,
         "\rNiste ispravno selektovali materijal koji zelite da zamenite!"},
        {&other, 3, ReplaceMaterialFault::NoMaterial,
         "\rNiste ispravno selektovali materijal koji zelite da zamenite!"},
        {&same, 2, ReplaceMaterialFault::SameMaterial, "Selektovani materijali su jednaki!\r"},
        {&other, 2, ReplaceMaterialFault::None, ""},
        // The same code in another case is not the same material here (exact comparison).
        {&job.materials[0], 1, ReplaceMaterialFault::SameMaterial, "Selektovani materijali su jednaki!\r"},
    };
    for (const Case& c : cases) {
        const ReplaceMaterialCheck check = checkReplaceMaterial(job, c.entry, c.position);
        EXPECT_EQ(check.fault, c.fault) << c.message;
        EXPECT_EQ(check.message, c.message);
    }
    // Exact comparison: "B" against "b" is no fault here, while the add and replace commands match
    // codes ignoring case.
    Job lower = jobWithMaterials({"b"}, {});
    EXPECT_EQ(checkReplaceMaterial(lower, &same, 1).fault, ReplaceMaterialFault::None);
}

// Choosing a material changes only the job; what it gives, under the trims selected, is the job's
// settings (and the program's block keeps what it held).
TEST(CurrentMaterial, TheJobsSettingsCarryItsMaterialUnderTheSelectedTrims)
{
    Job job;
    // The builder arguments after the label are length, width, grain default and price per square
    // metre.
    BoardMaterial m = makeBoard("IV18", "Iveral bela", 2800, 2070, 1, 12.5);
    job.materials = {makeBoard("A", "A"), m};
    const BoardCatalogue boards = {makeBoard("X", "X"), makeBoard("Y", "Y"), makeBoard("iv18", "Iveral")};
    struct Case {
        std::uint8_t selector;
        std::int32_t usableLength, usableWidth;
    };
    // Selector 0 uses trim set 1: 2800-10-10 = 2780 and 2070-2-2 = 2066. Selector 1 uses set 2:
    // 2800-5-5 = 2790 and 2070-15-15 = 2040. Selector 7 trims nothing.
    for (const Case& c : {Case{0, 2780, 2066}, Case{1, 2790, 2040}, Case{7, 2800, 2070}}) {
        SettingsBlock s;
        s.setTrimSet(1, {10, 10, 2, 2});
        s.setTrimSet(2, {5, 5, 15, 15});
        s.setTrimSetSelector(c.selector);
        const SettingsBlock program = s;
        chooseCurrentMaterial(job, 2);
        const JobSettings js(s, job, boards);
        EXPECT_EQ(js.usableBoardLength(), c.usableLength);
        EXPECT_EQ(js.usableBoardWidth(), c.usableWidth);
        EXPECT_EQ(js.boardLength(), 2800);
        EXPECT_EQ(js.boardWidth(), 2070);
        EXPECT_EQ(js.pricePerSquareMetre(), 12.5);
        EXPECT_TRUE(js.grainDefault());
        EXPECT_EQ(js.cataloguePosition(), 4); // third catalogue entry, plus 1
        EXPECT_EQ(js.materialLabel(), "Iveral bela");
        EXPECT_EQ(job.currentMaterialCode, "IV18");
        EXPECT_EQ(job.currentMaterialPosition, 2);
        // JobSettings only reads the program's block: its bytes are unchanged after building the
        // settings.
        EXPECT_EQ(s.bytes(), program.bytes());
    }
    SettingsBlock s;
    chooseCurrentMaterial(job, 1);
    // Material 1 ("A") was built without grain, and its code is not in the catalogue.
    EXPECT_FALSE(JobSettings(s, job, boards).grainDefault());
    EXPECT_EQ(JobSettings(s, job, boards).cataloguePosition(), 0); // code not in the catalogue

    // No material at the position: the current material is cleared, everything zero and grain on.
    chooseCurrentMaterial(job, 3);
    EXPECT_EQ(job.currentMaterialCode, "");
    EXPECT_EQ(job.currentMaterialLabel, "");
    EXPECT_EQ(job.currentMaterialPosition, 3);
    const JobSettings none(s, job, boards);
    EXPECT_FALSE(none.hasCurrentMaterial());
    EXPECT_EQ(none.materialLabel(), "");
    EXPECT_EQ(none.usableBoardLength(), 0);
    EXPECT_EQ(none.boardLength(), 0);
    EXPECT_EQ(none.pricePerSquareMetre(), 0);
    EXPECT_TRUE(none.grainDefault());
}

TEST(CurrentMaterial, FoundAgainByItsCodeAfterTheListChanged)
{
    // The current code is C at position 3; erasing A shifts C to position 2.
    Job job = jobWithMaterials({"A", "B", "C"}, {});
    job.currentMaterialCode = "C";
    job.currentMaterialPosition = 3;
    job.materials.erase(job.materials.begin());
    // The code is searched again: the new position is returned and the label is refreshed from the
    // entry.
    EXPECT_EQ(findCurrentMaterialAgain(job), 2);
    EXPECT_EQ(job.currentMaterialLabel, "C ploca");
    job.materials.pop_back();
    // Once the code is gone, code, label and position are all cleared, with 0 meaning no current
    // material.
    EXPECT_EQ(findCurrentMaterialAgain(job), 0);
    EXPECT_EQ(job.currentMaterialCode, "");
    EXPECT_EQ(job.currentMaterialLabel, "");
    EXPECT_EQ(job.currentMaterialPosition, 0);
}

TEST(MaterialGrid, RowsFollowTheCatalogueAndMarkMissingCodes)
{
    // Material 1 has elements 1 and 2, and the second of them is set to 3 pieces. GONE has one
    // element, and the last element has no material.
    Job job = jobWithMaterials({"A", "GONE"}, {1, 1, 2, 0});
    job.elements[1].setQuantity(3);
    BoardMaterial updated = makeBoard("a", "A nova", 2440, 1830);
    // "a" matches "A" ignoring case, so the job's entry takes the catalogue's code, label and
    // sizes. GONE has no match and keeps its data.
    const std::vector<bool> found = followCatalogue(job.materials, {updated});
    EXPECT_EQ(found, (std::vector<bool>{true, false}));
    EXPECT_EQ(job.materials[0].label(), "A nova");
    EXPECT_EQ(job.materials[0].length(), 2440);
    const std::vector<MaterialGridRow> rows = materialGridRows(job, found);
    ASSERT_EQ(rows.size(), 2u);
    // "2 (4)" means 2 elements with 4 pieces in all (1 + 3). At 0.5 m² per 1000 x 500 piece, that
    // gives 2.00 m². Codes not found carry "(?)".
    EXPECT_EQ(rows[0], (MaterialGridRow{"01", "a", "A nova", "2 (4)", "2.00" + kM2}));
    EXPECT_EQ(rows[1], (MaterialGridRow{"02", "GONE(?)", "GONE ploca", "1 (1)", "0.50" + kM2}));
}

// The page counts boards on the job's own usable size, whatever another job left in the program's
// block (the usable size it held before this job's material was made current).
TEST(StatisticsPage, CountsBoardsOnTheJobsOwnUsableSizeWhateverTheBlockHolds)
{
    // Eight pieces of 0.5 m² each add up to 4.00 m².
    Job job = jobWithMaterials({"A"}, {1, 1, 1, 1, 1, 1, 1, 1}); // 4.00 m²
    job.materials[0].setLength(2010);
    job.materials[0].setWidth(1000);
    job.materials[0].setPricePerSquareMetre(7.5);
    job.currentMaterialPosition = 1;
    SettingsBlock s;
    s.setRoundingExponent(-2);
    s.setBoardLength(3000); // another job's material
    s.setBoardWidth(2000);
    s.setUsableBoardLength(2980);
    s.setUsableBoardWidth(2000);
    s.setBoardPricePerSquareMetre(20);
    // Selector 0 picks trim set 1, so the job's 2010 x 1000 board becomes 2000 x 1000 usable.
    s.setTrimSet(1, {5, 5, 0, 0});
    s.setTrimSetSelector(0);
    const SettingsBlock program = s;
    const std::vector<StatisticsRow> rows = refreshStatisticsPage(job, JobSettings(s, job, {}));
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[4][2], "3");                   // 4 m² on 2.00 m² boards (2000 x 1000)
    EXPECT_EQ(rows[5][2], "2010 mm  x  1000 mm"); // the job's board, not the block's
    EXPECT_EQ(rows[6][2], "7.50");
    // Total price: 4.00 m² at 7.50 per m² is 30.00.
    EXPECT_EQ(rows[7][2], "30.00");
    EXPECT_EQ(s.bytes(), program.bytes()); // a refresh leaves the program's block alone
    EXPECT_EQ(rows[11][1], "[01]:  A (A ploca)");
    // Among the cells checked, only row 11, column 1 holds stored text.
    EXPECT_TRUE(isStoredTextCell(11, 1));
    EXPECT_FALSE(isStoredTextCell(6, 1));
    EXPECT_FALSE(isStoredTextCell(11, 2));
}
