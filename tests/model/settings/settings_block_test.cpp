/*
 * Pins the byte layout of SettingsBlock and UserInterfaceBlock. Each setter writes its
 * little-endian value or count-prefixed text at a fixed offset and leaves every other byte alone.
 * The tests check this by filling a block with a known pattern and comparing it after one write.
 * Readers that interpret a stored value map out-of-range values to a default, while the
 * stored-value readers return what was written. Other cases cover the trim sets and their
 * selector, the caps on text lengths, the start stamp, window placement slots and the column width
 * arrays.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/settings/settings_block.h"
#include "model/settings/user_interface_block.h"

using namespace korvadel;

namespace {

// One setter call and the bytes it must leave from offset on; every byte outside that span must
// stay as it was.
struct FieldCase {
    const char* name;
    std::size_t offset;
    std::function<void(SettingsBlock&)> set;
    std::vector<std::uint8_t> expected; // bytes at offset afterwards
};

} // namespace

TEST(SettingsBlock, EachFieldLandsAtItsOffsetAndTouchesNothingElse)
{
    // Multi-byte values are little-endian: 2780 is 0x0ADC, stored DC 0A 00 00, and -2 as 32 bits
    // is FE FF FF FF; price 1.0 is the 8-byte IEEE double 0x3FF0000000000000; texts are a count
    // byte followed by the characters.
    const std::vector<FieldCase> cases = {
        {"writeBack", 0, [](SettingsBlock& s) { s.setWriteBackFlag(7); }, {7}},
        {"usableLength", 19, [](SettingsBlock& s) { s.setUsableBoardLength(2780); }, {0xDC, 0x0A, 0, 0}},
        {"usableWidth", 23, [](SettingsBlock& s) { s.setUsableBoardWidth(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"boardLength", 58, [](SettingsBlock& s) { s.setBoardLength(2800); }, {0xF0, 0x0A, 0, 0}},
        {"boardWidth", 62, [](SettingsBlock& s) { s.setBoardWidth(2070); }, {0x16, 0x08, 0, 0}},
        {"price", 82, [](SettingsBlock& s) { s.setBoardPricePerSquareMetre(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"sortAfterEntry", 174, [](SettingsBlock& s) { s.setSortAfterEntry(1); }, {1}},
        {"lengthUnit", 175, [](SettingsBlock& s) { s.setLengthUnit(3); }, {3, 0, 0, 0}},
        {"edgeBanding", 185, [](SettingsBlock& s) { s.setEdgeBandingEnabled(1); }, {1}},
        {"trimSelector", 222, [](SettingsBlock& s) { s.setTrimSetSelector(1); }, {1}},
        {"labels", 227, [](SettingsBlock& s) { s.setElementLabelsEnabled(1); }, {1}},
        {"grain", 237, [](SettingsBlock& s) { s.setGrainDefault(1); }, {1}},
        {"wallpaper", 238, [](SettingsBlock& s) { s.setShowWallpaper(1); }, {1}},
        {"printBands", 436, [](SettingsBlock& s) { s.setPrintEdgeBanding(1); }, {1}},
        {"printMm", 437, [](SettingsBlock& s) { s.setPrintInMillimetres(1); }, {1}},
        {"blackText", 444, [](SettingsBlock& s) { s.setBlackTablePrint(1); }, {1}},
        {"cataloguePos", 497, [](SettingsBlock& s) { s.setMaterialCataloguePosition(0x0102); }, {2, 1}},
        {"materialLabel",
         499,
         [](SettingsBlock& s) { s.setMaterialLabel("IVERICA"); },
         {7, 'I', 'V', 'E', 'R', 'I', 'C', 'A'}},
        {"autoOversize", 972, [](SettingsBlock& s) { s.setAutoOversize(1); }, {1}},
        {"askNewWindow", 988, [](SettingsBlock& s) { s.setAskNewWindow(1); }, {1}},
        {"liveFilterOff", 1813, [](SettingsBlock& s) { s.setLiveFilterOff(1); }, {1}},
        {"symbolic", 2217, [](SettingsBlock& s) { s.setSymbolicEdgeNotation(1); }, {1}},
        {"controlsColour",
         2238,
         [](SettingsBlock& s) { s.setControlsBackgroundColour(0x00C0FFEE); },
         {0xEE, 0xFF, 0xC0, 0}},
        {"mainColour", 2242, [](SettingsBlock& s) { s.setMainWindowBackgroundColour(0x8000000C); }, {0x0C, 0, 0, 0x80}},
        {"boardSort", 2246, [](SettingsBlock& s) { s.setBoardSortOrder(2); }, {2}},
        {"selectedText", 2251, [](SettingsBlock& s) { s.setSelectedTextColour(0x00FFFFFF); }, {0xFF, 0xFF, 0xFF, 0}},
        {"selectedBack",
         2255,
         [](SettingsBlock& s) { s.setSelectedTextBackgroundColour(0x00935400); },
         {0x00, 0x54, 0x93, 0}},
        {"allowance", 3354, [](SettingsBlock& s) { s.setEdgeBandAllowance(2); }, {2, 0, 0, 0}},
        {"clearLength", 3358, [](SettingsBlock& s) { s.setClearLengthAfterEntry(1); }, {1}},
        {"clearWidth", 3359, [](SettingsBlock& s) { s.setClearWidthAfterEntry(1); }, {1}},
        {"clearQuantity", 3360, [](SettingsBlock& s) { s.setClearQuantityAfterEntry(1); }, {1}},
        {"clearLabel", 3361, [](SettingsBlock& s) { s.setClearLabelAfterEntry(1); }, {1}},
        {"merge", 3362, [](SettingsBlock& s) { s.setMergeEqualElements(1); }, {1}},
        {"clearBands", 3363, [](SettingsBlock& s) { s.setClearBandsAfterEntry(1); }, {1}},
        {"rounding", 3474, [](SettingsBlock& s) { s.setRoundingExponent(-2); }, {0xFE}},
        {"otherSort", 3825, [](SettingsBlock& s) { s.setOtherMaterialSortOrder(3); }, {3}},
        {"entryOrder", 3826, [](SettingsBlock& s) { s.setEntryOrder(2); }, {2}},
        {"proposeName", 4053, [](SettingsBlock& s) { s.setProposeFileName(1); }, {1}},
        {"userText1", 4473, [](SettingsBlock& s) { s.setScrambledUserText(1, "A"); }, {1, 'A'}},
        {"userText2", 4574, [](SettingsBlock& s) { s.setScrambledUserText(2, "B"); }, {1, 'B'}},
        {"userText3", 4725, [](SettingsBlock& s) { s.setScrambledUserText(3, "C"); }, {1, 'C'}},
        {"userText4", 4826, [](SettingsBlock& s) { s.setScrambledUserText(4, "D"); }, {1, 'D'}},
        {"key", 6790, [](SettingsBlock& s) { s.setScrambleKey("K"); }, {1, 'K'}},
        {"stampA", 5795, [](SettingsBlock& s) { s.setStartStampA(100); }, {100, 0, 0, 0}},
        {"stampB", 5830, [](SettingsBlock& s) { s.setStartStampB(15000); }, {0x98, 0x3A, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsBlock block;
        for (std::size_t i = 0; i < SettingsBlock::kSize; ++i)
            block.bytes()[i] = static_cast<std::uint8_t>(i * 7 + 3);
        const SettingsBlock before = block;
        c.set(block);
        for (std::size_t i = 0; i < SettingsBlock::kSize; ++i) {
            const bool inField = i >= c.offset && i < c.offset + c.expected.size();
            const std::uint8_t want = inField ? c.expected[i - c.offset] : before.bytes()[i];
            // ASSERT stops a case at its first wrong byte and reports the index.
            ASSERT_EQ(block.bytes()[i], want) << "byte " << i;
        }
    }
}

TEST(SettingsBlock, TrimSetSelectorPicksSetOneSetTwoOrNone)
{
    SettingsBlock s;
    // Each trim takes two bytes, so set 1 sits at 66, 68, 70 and 72.
    s.setTrimSet(1, {10, 11, 12, 13});
    s.setTrimSet(2, {20, 21, 22, 23});
    // Set 1 lies at 66..73 in the order length, length, width, width; set 2 at 74..81.
    EXPECT_EQ(s.bytes()[66], 10);
    EXPECT_EQ(s.bytes()[70], 12);
    EXPECT_EQ(s.bytes()[74], 20);
    EXPECT_EQ(s.bytes()[80], 23);

    const struct {
        std::uint8_t selector;
        TrimSet expected;
    } cases[] = {{0, {10, 11, 12, 13}}, {1, {20, 21, 22, 23}}, {2, {}}, {255, {}}};
    for (const auto& c : cases) {
        s.setTrimSetSelector(c.selector);
        EXPECT_EQ(s.activeTrims(), c.expected) << int(c.selector);
    }
    // The length total is the first two trims, 10 + 11; the width total is the last two, 12 + 13.
    EXPECT_EQ(TrimSet({10, 11, 12, 13}).lengthTotal(), 21);
    EXPECT_EQ(TrimSet({10, 11, 12, 13}).widthTotal(), 25);
}

TEST(SettingsBlock, LengthUnitFallsBackToMillimetres)
{
    const struct {
        std::int32_t stored;
        int unit;
        double factor;
    } cases[] = {{1, 1, 1.0}, {2, 2, 0.1}, {3, 3, 0.001}, {0, 1, 1.0}, {4, 1, 1.0}, {-2, 1, 1.0}};
    for (const auto& c : cases) {
        SettingsBlock s;
        s.setLengthUnit(c.stored);
        EXPECT_EQ(s.lengthUnit(), c.unit) << c.stored;
        EXPECT_EQ(s.unitFactor(), c.factor) << c.stored;
        EXPECT_EQ(s.storedLengthUnit(), c.stored);
    }
}

TEST(SettingsBlock, OutOfRangeChoicesCountAsTheDefault)
{
    SettingsBlock s;
    for (std::uint8_t v : {0, 1, 2, 3}) {
        s.setOtherMaterialSortOrder(v);
        EXPECT_EQ(s.otherMaterialSortOrder(), v);
    }
    // 4 lies past the valid range 0..3: the effective order reads 0, while the stored reader keeps
    // 4.
    s.setOtherMaterialSortOrder(4);
    EXPECT_EQ(s.otherMaterialSortOrder(), 0);
    EXPECT_EQ(s.storedOtherMaterialSortOrder(), 4);

    // Only a stored 2 selects entry order 2; 0, 1 and 3 all read as 1.
    const std::pair<std::uint8_t, int> orders[] = {{0, 1}, {1, 1}, {2, 2}, {3, 1}};
    for (const auto& [stored, effective] : orders) {
        s.setEntryOrder(stored);
        EXPECT_EQ(s.entryOrder(), effective) << int(stored);
    }
}

TEST(SettingsBlock, OpenWidthTextsReadTheirStoredLengthAndWriteAtMostOneHundred)
{
    SettingsBlock s;
    // Written by another tool: 200 characters, beyond what we would write ourselves.
    s.bytes()[6790] = 200;
    for (int i = 0; i < 200; ++i)
        s.bytes()[6791 + static_cast<std::size_t>(i)] = 'k';
    // Reading honours the stored count, even above what the setters write.
    EXPECT_EQ(s.scrambleKey(), std::string(200, 'k'));

    s.setScrambleKey(std::string(300, 'x'));
    // The key and user texts 1 and 4 are cut to 100 characters, user text 2 to 150.
    EXPECT_EQ(s.scrambleKey(), std::string(100, 'x'));
    s.setScrambledUserText(4, std::string(300, 'y'));
    EXPECT_EQ(s.scrambledUserText(4), std::string(100, 'y'));
    s.setScrambledUserText(2, std::string(300, 'z'));
    EXPECT_EQ(s.scrambledUserText(2), std::string(150, 'z'));
    s.setScrambledUserText(1, std::string(300, 'w'));
    EXPECT_EQ(s.scrambledUserText(1), std::string(100, 'w'));

    // Scrambled bytes may hold anything, including 0.
    const std::string opaque("\x00\xff\x80", 3);
    s.setScrambledUserText(3, opaque);
    // The length comes from the count byte, not from a terminator, so a 0 byte inside the text
    // survives.
    EXPECT_EQ(s.scrambledUserText(3), opaque);
}

TEST(SettingsBlock, StartStampWritesTitleVersionAndNumbers)
{
    SettingsBlock s;
    s.stampProgramStart();
    EXPECT_EQ(s.programTitle(), "Korvadel pro input");
    EXPECT_EQ(s.versionCaption(), "Verzija 1.");
    EXPECT_EQ(s.startStampA(), 100);
    EXPECT_EQ(s.startStampB(), 15000);
    // 18 and 10 equal the lengths of the expected title and caption.
    EXPECT_EQ(s.bytes()[5429], 18);
    EXPECT_EQ(s.bytes()[5819], 10);
}

TEST(UserInterfaceBlock, PlacementsSitInTheirSlots)
{
    WindowPlacement p;
    p.setValid(1);
    p.setWidth(800);
    p.setHeight(600);
    p.setLeft(-10);
    p.setTop(20);
    p.setState(WindowPlacement::Maximised);
    p.setSnapDistance(5);
    // Width sits at bytes 1..4, height at 5..8, left at 9..12 and top at 13..16, little-endian;
    // the state is byte 17, where Maximised is stored as 2, and the snap distance is byte 18.
    EXPECT_EQ(p.bytes()[1], 0x20); // 800 = 0x320
    EXPECT_EQ(p.bytes()[2], 0x03);
    EXPECT_EQ(p.bytes()[5], 0x58); // 600 = 0x258
    EXPECT_EQ(p.bytes()[6], 0x02);
    EXPECT_EQ(p.bytes()[9], 0xF6); // -10
    EXPECT_EQ(p.bytes()[13], 20);
    EXPECT_EQ(p.bytes()[17], 2);
    EXPECT_EQ(p.bytes()[18], 5);

    const std::pair<PlacementSlot, std::size_t> slots[] = {{PlacementSlot::MainWindow, 0},
                                                           {PlacementSlot::JobWindow, 630},
                                                           {PlacementSlot::EntryDialog, 756},
                                                           {PlacementSlot::EdgeBandPicker, 882}};
    for (const auto& [slot, at] : slots) {
        UserInterfaceBlock ui;
        // Filling with 0xAA lets the loop see any byte outside the slot change.
        ui.bytes().fill(0xAA);
        ui.setPlacement(slot, p);
        for (std::size_t i = 0; i < UserInterfaceBlock::kSize; ++i) {
            const bool inside = i >= at && i < at + WindowPlacement::kSize;
            ASSERT_EQ(ui.bytes()[i], inside ? p.bytes()[i - at] : 0xAA) << at << " byte " << i;
        }
        EXPECT_EQ(ui.placement(slot), p);
        // left() reads the value back as a signed -10.
        EXPECT_EQ(ui.placement(slot).left(), -10);
    }
}

TEST(UserInterfaceBlock, ColumnWidthsStoreAtMostFifteenAndKeepTheRest)
{
    UserInterfaceBlock ui;
    const std::vector<std::uint16_t> seventeen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    ui.setColumnWidths(ColumnWidthSlot::ElementGrid, seventeen);
    // Index 14 is the fifteenth and last stored width.
    EXPECT_EQ(ui.columnWidth(ColumnWidthSlot::ElementGrid, 14), 15);
    EXPECT_EQ(ui.bytes()[8436 + 30], 0) << "the 16th width would run into the statistics grid's array";

    const std::vector<std::uint16_t> three = {300, 0, 77};
    // Writing fewer widths changes only the first ones.
    ui.setColumnWidths(ColumnWidthSlot::ElementGrid, three);
    const auto w = ui.columnWidths(ColumnWidthSlot::ElementGrid);
    EXPECT_EQ(w[0], 300);
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(w[2], 77);
    EXPECT_EQ(w[3], 4) << "widths after the saved columns stay as they were";
    // Indexes outside 0..14 read as 0.
    EXPECT_EQ(ui.columnWidth(ColumnWidthSlot::ElementGrid, 15), 0);
    EXPECT_EQ(ui.columnWidth(ColumnWidthSlot::ElementGrid, -1), 0);
    // Each width takes two bytes, low byte first: 300 is 0x012C.
    EXPECT_EQ(ui.bytes()[8436], 300 & 0xFF);
    EXPECT_EQ(ui.bytes()[8437], 300 >> 8);

    // Each grid's width array sits at its own fixed offset.
    const std::pair<ColumnWidthSlot, std::size_t> slots[] = {{ColumnWidthSlot::EdgeBandPicker, 8406},
                                                             {ColumnWidthSlot::StatisticsGrid, 8466},
                                                             {ColumnWidthSlot::BillingGrid, 9282},
                                                             {ColumnWidthSlot::MaterialGrid, 10461}};
    for (const auto& [slot, offset] : slots) {
        const std::vector<std::uint16_t> one = {0x1234};
        ui.setColumnWidths(slot, one);
        EXPECT_EQ(ui.bytes()[offset], 0x34);
        EXPECT_EQ(ui.bytes()[offset + 1], 0x12);
    }
}

TEST(UserInterfaceBlock, EditModeAndPickerPanelHeight)
{
    UserInterfaceBlock ui;
    ui.setElementGridEditMode(1);
    // Four bytes, little-endian, from 10653 to 10656.
    ui.setPickerPanelHeight(0x01020304);
    EXPECT_EQ(ui.bytes()[9558], 1);
    EXPECT_EQ(ui.bytes()[10653], 0x04);
    EXPECT_EQ(ui.bytes()[10656], 0x01);
    EXPECT_EQ(ui.pickerPanelHeight(), 0x01020304);
}
