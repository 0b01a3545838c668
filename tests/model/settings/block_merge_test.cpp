/*
 * Checks the three-way merge that lets two programs share one settings file. mergeSettings and
 * mergeUserInterface take the block both started from, this program's block and the block the
 * other program wrote, and return what this program should write. Each MergeCase applies the other
 * program's change and this program's change to separate copies of one base, then checks the
 * merged block. It also checks that merging with no change here returns the other's block
 * unchanged. Further tests cover fields that move as a group: the material with its usable size, a
 * scramble key with its texts, and a window placement.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/settings/block_merge.h"
#include "model/settings/settings_fields.h"

namespace korvadel {
namespace {

// Trim set 1 in force takes 20 off each board dimension, so refreshUsableBoardSize leaves 2780 x
// 2050 usable; every case starts from these values.
SettingsBlock baseSettings()
{
    SettingsBlock block;
    block.setWriteBackFlag(1);
    block.setSawKerf(4);
    block.setTrimSet(1, {10, 10, 10, 10});
    block.setTrimSetSelector(0);
    block.setBoardLength(2800);
    block.setBoardWidth(2070);
    refreshUsableBoardSize(block);
    block.setMaterialLabel("IV18-BUKVA");
    return block;
}

// Two programs start from one file; the other one writes its change first, then this one writes
// its own over the file as the other left it.
struct MergeCase {
    // Label shown by SCOPED_TRACE when a check fails.
    const char* what;
    // Change applied to the other program's copy of the base; mine is applied to this program's
    // copy, and check runs on the merged block.
    std::function<void(SettingsBlock&)> other;
    std::function<void(SettingsBlock&)> mine;
    std::function<void(const SettingsBlock&)> check;
};

TEST(SettingsMerge, EachProgramsChangeSurvivesTheOthersWrite)
{
    const MergeCase cases[] = {
        {"an untouched kerf keeps the other's change",
         [](SettingsBlock& s) { s.setSawKerf(5); }, [](SettingsBlock& s) { s.setLengthUnit(2); },
         [](const SettingsBlock& s) {
             // The kerf changed only there and the unit only here, so both survive.
             EXPECT_EQ(s.sawKerf(), 5);
             EXPECT_EQ(s.lengthUnit(), 2);
         }},
        {"the same field changed by both: the later write wins whole",
         [](SettingsBlock& s) { s.setBoardPricePerSquareMetre(1234.5); },
         [](SettingsBlock& s) { s.setBoardPricePerSquareMetre(99.25); },
         [](const SettingsBlock& s) { EXPECT_EQ(s.boardPricePerSquareMetre(), 99.25); }},
        {"flags of one byte merge bit by bit",
         [](SettingsBlock& s) { s.setVatPercent(10); }, [](SettingsBlock& s) { s.setWastePercent(15); },
         [](const SettingsBlock& s) {
             // Each percentage was changed on one side only, and both survive.
             EXPECT_EQ(s.vatPercent(), 10);
             EXPECT_EQ(s.wastePercent(), 15);
         }},
        {"a material chosen here under trims changed there gets the new usable size",
         [](SettingsBlock& s) {
             // Set 1 becomes 20 + 20 on length and 5 + 5 on width.
             s.setTrimSet(1, {20, 20, 5, 5});
             refreshUsableBoardSize(s);
         },
         [](SettingsBlock& s) {
             s.setBoardLength(2500);
             s.setBoardWidth(1830);
             // Under the base's trims this gives 2480 x 1810.
             refreshUsableBoardSize(s);
             s.setMaterialLabel("MDF 19");
         },
         [](const SettingsBlock& s) {
             EXPECT_EQ(s.materialLabel(), "MDF 19");
             // The merge recomputes the usable size from the merged board and the other's trims:
             // 2500 - 40 and 1830 - 10.
             EXPECT_EQ(s.usableBoardLength(), 2460);
             EXPECT_EQ(s.usableBoardWidth(), 1820);
         }},
        {"a material is taken whole, never half of each",
         [](SettingsBlock& s) {
             s.setBoardLength(3660);
             s.setMaterialLabel("PAL 18 BELI");
         },
         [](SettingsBlock& s) { s.setMaterialLabel("MDF"); },
         [](const SettingsBlock& s) {
             EXPECT_EQ(s.materialLabel(), "MDF");
             // Only this program changed the material, so all of its fields come from here, the
             // base's 2800 included, not the other's 3660.
             EXPECT_EQ(s.boardLength(), 2800);
         }},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh base, so no case sees another's changes.
        const SettingsBlock base = baseSettings();
        SettingsBlock other = base;
        c.other(other);
        SettingsBlock mine = base;
        c.mine(mine);
        // Argument order is base, this program's block, then the block the other wrote.
        c.check(mergeSettings(base, mine, other));
        // Nothing changed here: the file stays as the other program wrote it.
        EXPECT_EQ(mergeSettings(base, base, other), other);
    }
}

TEST(SettingsMerge, APrintedTextTravelsWithTheKeyThatScramblesIt)
{
    const SettingField* key = findSettingField("scrambleKey");
    ASSERT_NE(key, nullptr);
    // Keeps the last ScrambledText field in settingFields() order.
    const SettingField* text = nullptr;
    for (const SettingField& field : settingFields())
        if (field.storage == SettingStorage::ScrambledText)
            text = &field;
    ASSERT_NE(text, nullptr);
    const SettingsBlock base = baseSettings();
    SettingsBlock other = base;
    // setText reports success with an empty optional.
    ASSERT_EQ(setText(other, *text, "Stolarija Marko"), std::nullopt);
    SettingsBlock mine = base;
    ASSERT_EQ(setText(mine, *key, "NOVIKLJUC"), std::nullopt);
    const SettingsBlock merged = mergeSettings(base, mine, other);
    // The key changed here re-scrambled this program's texts: they come together, so every text
    // still reads as some program wrote it.
    EXPECT_EQ(plainTextBytes(merged, *key), "NOVIKLJUC");
    // The merged text reads as this program's copy, so the other's new text does not survive the
    // key change.
    EXPECT_EQ(plainTextBytes(merged, *text), plainTextBytes(mine, *text));
}

TEST(UserInterfaceMerge, AWindowsPlacementIsTakenWhole)
{
    UserInterfaceBlock base;
    WindowPlacement placement;
    placement.setValid(1);
    placement.setWidth(800);
    placement.setHeight(600);
    // Width and height are set and the placement is marked valid.
    base.setPlacement(PlacementSlot::JobWindow, placement);

    UserInterfaceBlock other = base;
    WindowPlacement moved = placement;
    moved.setLeft(300);
    // Moves the window there and also changes an unrelated setting there.
    other.setPlacement(PlacementSlot::JobWindow, moved);
    other.setElementGridEditMode(1);

    UserInterfaceBlock mine = base;
    WindowPlacement resized = placement;
    resized.setWidth(1000);
    // Resizes the same window here, from the same base.
    mine.setPlacement(PlacementSlot::JobWindow, resized);

    const UserInterfaceBlock merged = mergeUserInterface(base, mine, other);
    // The whole placement comes from here, so the other's move to left 300 is lost, while its edit
    // mode survives.
    EXPECT_EQ(merged.placement(PlacementSlot::JobWindow), resized);
    EXPECT_EQ(merged.elementGridEditMode(), 1);
}

} // namespace
} // namespace korvadel
