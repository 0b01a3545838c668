/*
 * Checks the table of named settings against the fixed-size SettingsBlock they live in. Each
 * numeric field is set from typed text, written with writeSettingsFile and read back with
 * readSettingsFile, then compared byte by byte against a patterned block, so any write outside the
 * field's own bytes shows up. Other tests cover refused values leaving the block untouched, header
 * texts kept scrambled under a key, field spans that never overlap, the values a zeroed block
 * decodes to, usable board size from the trims in force, and JobSettings laying one job's material
 * over the live block. The last tests cover the money fields with their flag bits and the
 * currency.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/settings/settings_fields.h"
#include "model/files/startup_files.h"
#include "model/screens/job_settings.h"
#include "support/catalogue_builders.h"
#include "support/scratch_folder.h"
#include "util/text_tools.h"

using namespace korvadel;
using korvadel::scratch::ScratchFolder;

namespace {

// A block whose every byte differs from its neighbours, with byte 0 set so that it is written.
SettingsBlock patternedBlock()
{
    // Neighbouring bytes differ, so a write that spills one byte past a field changes a value the
    // comparisons catch.
    SettingsBlock s = SettingsBlock::fromBytes(scratch::patternBytes(SettingsBlock::kSize, 3));
    s.setWriteBackFlag(1);
    // The key and the four header texts are emptied, so those regions hold empty strings rather
    // than pattern bytes; every other field keeps the pattern.
    s.setScrambleKey("");
    for (int n = 1; n <= 4; ++n)
        s.setScrambledUserText(n, "");
    return s;
}

// One row per numeric field: the name is looked up in the field table and the rest describes what
// setting it must do.
struct FieldCase {
    const char* name;
    // Checked against the table's own offset; only the bytes from here to offset + expected.size()
    // may change.
    std::size_t offset;
    const char* text;                                           // the value as typed to the tool
    std::vector<std::uint8_t> expected;                         // bytes at offset afterwards
    std::function<std::int64_t(const SettingsBlock&)> accessor; // how the program reads it
};

} // namespace

// Covers every non-text field outside the money page; the loop at the end fails for any such field
// the table gains without a case here.
TEST(SettingsFields, EachFieldLandsAtItsOffsetSurvivesSetupDatAndReadsBackTheSame)
{
    // Multi-byte values are little-endian: "300" gives 0x2C,0x01 (0x012C = 300), "258" gives 2,1
    // (2 + 256), "1000" gives 0xE8,0x03. A colour "#102030" stores red in the lowest byte, and
    // "system:13" stores 13 with 0x80 in the fourth byte. The roundingExponent "3" is stored as
    // 0xFD, the signed byte -3, which is why its accessor negates. The firstCutDirection accessor
    // maps along-the-length to 0, so typed "1" reads back as 1.
    const std::vector<FieldCase> cases = {
        {"lengthUnit", 175, "3", {3, 0, 0, 0}, [](const SettingsBlock& s) { return s.lengthUnit(); }},
        {"mergeEqualElements", 3362, "1", {1}, [](const SettingsBlock& s) { return s.mergeEqualElements(); }},
        {"sortAfterEntry", 174, "1", {1}, [](const SettingsBlock& s) { return s.sortAfterEntry(); }},
        {"clearLengthAfterEntry", 3358, "0", {0}, [](const SettingsBlock& s) { return s.clearLengthAfterEntry(); }},
        {"clearWidthAfterEntry", 3359, "1", {1}, [](const SettingsBlock& s) { return s.clearWidthAfterEntry(); }},
        {"clearQuantityAfterEntry", 3360, "1", {1}, [](const SettingsBlock& s) { return s.clearQuantityAfterEntry(); }},
        {"clearLabelAfterEntry", 3361, "1", {1}, [](const SettingsBlock& s) { return s.clearLabelAfterEntry(); }},
        {"clearBandsAfterEntry", 3363, "1", {1}, [](const SettingsBlock& s) { return s.clearBandsAfterEntry(); }},
        {"autoOversize", 972, "1", {1}, [](const SettingsBlock& s) { return s.autoOversize(); }},
        {"liveFilterOff", 1813, "1", {1}, [](const SettingsBlock& s) { return s.liveFilterOff(); }},
        {"entryOrder", 3826, "2", {2}, [](const SettingsBlock& s) { return s.entryOrder(); }},
        {"askNewWindow", 988, "0", {0}, [](const SettingsBlock& s) { return s.askNewWindow(); }},
        {"proposeFileName", 4053, "1", {1}, [](const SettingsBlock& s) { return s.proposeFileName(); }},
        {"trimSet1.length1", 66, "300", {0x2C, 0x01}, [](const SettingsBlock& s) { return s.trimSet(1).lengthTrim1; }},
        {"trimSet1.length2", 68, "9999", {0x0F, 0x27}, [](const SettingsBlock& s) { return s.trimSet(1).lengthTrim2; }},
        {"trimSet1.width1", 70, "7", {7, 0}, [](const SettingsBlock& s) { return s.trimSet(1).widthTrim1; }},
        {"trimSet1.width2", 72, "0", {0, 0}, [](const SettingsBlock& s) { return s.trimSet(1).widthTrim2; }},
        {"trimSet2.length1", 74, "5", {5, 0}, [](const SettingsBlock& s) { return s.trimSet(2).lengthTrim1; }},
        {"trimSet2.length2", 76, "6", {6, 0}, [](const SettingsBlock& s) { return s.trimSet(2).lengthTrim2; }},
        {"trimSet2.width1", 78, "258", {2, 1}, [](const SettingsBlock& s) { return s.trimSet(2).widthTrim1; }},
        {"trimSet2.width2", 80, "8", {8, 0}, [](const SettingsBlock& s) { return s.trimSet(2).widthTrim2; }},
        {"trimSetSelector", 222, "2", {2}, [](const SettingsBlock& s) { return s.trimSetSelector(); }},
        {"edgeBandAllowance",
         3354,
         "1000",
         {0xE8, 0x03, 0, 0},
         [](const SettingsBlock& s) { return s.edgeBandAllowance(); }},
        {"boardSortOrder", 2246, "6", {6}, [](const SettingsBlock& s) { return s.boardSortOrder(); }},
        {"otherMaterialSortOrder", 3825, "3", {3}, [](const SettingsBlock& s) { return s.otherMaterialSortOrder(); }},
        // Typed as decimals, stored as the exponent.
        {"roundingExponent", 3474, "3", {0xFD}, [](const SettingsBlock& s) { return -s.roundingExponent(); }},
        {"printEdgeBanding", 436, "1", {1}, [](const SettingsBlock& s) { return s.printEdgeBanding(); }},
        {"printInMillimetres", 437, "1", {1}, [](const SettingsBlock& s) { return s.printInMillimetres(); }},
        {"blackTablePrint", 444, "0", {0}, [](const SettingsBlock& s) { return s.blackTablePrint(); }},
        {"symbolicEdgeNotation", 2217, "1", {1}, [](const SettingsBlock& s) { return s.symbolicEdgeNotation(); }},
        {"selectedTextColour",
         2251,
         "#102030",
         {0x10, 0x20, 0x30, 0},
         [](const SettingsBlock& s) { return s.selectedTextColour(); }},
        {"selectedTextBackgroundColour",
         2255,
         "system:13",
         {13, 0, 0, 0x80},
         [](const SettingsBlock& s) { return s.selectedTextBackgroundColour(); }},
        {"controlsBackgroundColour",
         2238,
         "#FFFFF0",
         {0xFF, 0xFF, 0xF0, 0},
         [](const SettingsBlock& s) { return s.controlsBackgroundColour(); }},
        {"mainWindowBackgroundColour",
         2242,
         "#5a6e82",
         {0x5A, 0x6E, 0x82, 0},
         [](const SettingsBlock& s) { return s.mainWindowBackgroundColour(); }},
        {"showWallpaper", 238, "1", {1}, [](const SettingsBlock& s) { return s.showWallpaper(); }},
        // Stored plus one: 0 stands for the default of a block from before the setting.
        {"sawKerf", 7600, "0", {1}, [](const SettingsBlock& s) { return s.sawKerf(); }},
        {"firstCutDirection", 7601, "1", {1}, [](const SettingsBlock& s) { return s.firstCutsAlongLength() ? 0 : 1; }},
        {"cuttingStages", 7602, "3", {3}, [](const SettingsBlock& s) { return s.cuttingStages(); }},
        {"offcutMinimumLength",
         7603,
         "1200",
         {0xB0, 0x04},
         [](const SettingsBlock& s) { return s.offcutMinimumLength(); }},
        {"offcutMinimumWidth", 7605, "1", {1, 0}, [](const SettingsBlock& s) { return s.offcutMinimumWidth(); }},
        {"offcutTrim", 7607, "0", {1}, [](const SettingsBlock& s) { return s.offcutTrim(); }},
    };
    // Names tested so far: numeric fields here, bit switches below; the final loop checks the
    // table against this set.
    std::set<std::string> covered;
    for (const FieldCase& c : cases) {
        // Names the failing field in every assertion message from this iteration.
        SCOPED_TRACE(c.name);
        const SettingField* field = findSettingField(c.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->offset, c.offset);
        covered.insert(c.name);

        // A fresh folder per case, so a settings file left by an earlier case can never be the one
        // read back.
        ScratchFolder folder;
        const SettingsBlock before = patternedBlock();
        SettingsBlock changed = before;
        // A null result means the text was accepted; a refusal returns the reason as a string.
        ASSERT_EQ(setSettingFromText(changed, *field, c.text), std::nullopt);
        ASSERT_EQ(writeSettingsFile(folder.path(), changed), rc::Ok);
        SettingsBlock read;
        // The block read back comes from the file on disk, so the checks below cover the file
        // format as well as the setter.
        ASSERT_EQ(readSettingsFile(folder.file(kSettingsFileName), read), rc::Ok);

        // Every byte is checked, not just the field, so a setter or file round trip that disturbs
        // any other byte fails at that byte's index.
        for (std::size_t i = 0; i < SettingsBlock::kSize; ++i) {
            // For trimSet1.length1, offset 66 with two expected bytes covers bytes 66 and 67 only.
            const bool inField = i >= c.offset && i < c.offset + c.expected.size();
            const std::uint8_t want = inField ? c.expected[i - c.offset] : before.bytes()[i];
            ASSERT_EQ(read.bytes()[i], want) << "byte " << i;
        }
        // The number the user meant: colours go through parseColour, the rest through stoll. For
        // sawKerf "0" this is 0 even though the byte holds 1; for roundingExponent it is 3 while
        // the byte holds -3.
        const std::int64_t typed = field->kind == SettingKind::Colour ? *parseColour(c.text) : std::stoll(c.text);
        // The program's own accessor must decode the stored form back to the typed number.
        EXPECT_EQ(c.accessor(read), typed);
        // shownNumber, the table's generic numeric view, must agree with the accessor for every
        // field.
        EXPECT_EQ(shownNumber(read, *field), typed);
    }
    // A switch kept as one bit of a shared byte turns that bit on and off and no other.
    for (const char* name : {"finishedSizes", "stockOffcutsOff"}) {
        SCOPED_TRACE(name);
        const SettingField* field = findSettingField(name);
        ASSERT_NE(field, nullptr);
        covered.insert(name);
        const SettingsBlock before = patternedBlock();
        // Starting from all bits off and all bits on proves the setter touches only its mask and
        // leaves the other seven bits of the shared byte alone.
        for (const std::uint8_t start : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
            SettingsBlock changed = before;
            // The whole byte is overwritten with the start value; the pattern elsewhere stays for
            // the comparison below.
            changed.bytes()[field->offset] = start;
            // Picks the text that flips the bit: with start 0xFF the bit is on, so "0" is typed
            // and the byte must become 0xFF with only that bit cleared.
            const std::string text = (start & field->bitMask) != 0 ? "0" : "1";
            ASSERT_EQ(setSettingFromText(changed, *field, text), std::nullopt);
            // Checked in memory only; there is no file round trip for the bit switches.
            for (std::size_t i = 0; i < SettingsBlock::kSize; ++i) {
                if (i != field->offset) {
                    ASSERT_EQ(changed.bytes()[i], before.bytes()[i]) << "byte " << i;
                }
            }
            EXPECT_EQ(changed.bytes()[field->offset], start ^ field->bitMask);
            // shownNumber yields 0 or 1 for a bit switch, not the masked byte value.
            EXPECT_EQ(shownNumber(changed, *field), std::stoll(text));
        }
    }
    // Text fields are covered by the scramble test, and money-page fields by the quote test.
    for (const SettingField& f : settingFields()) {
        if (!f.isText() && f.page != SettingsPage::Money) {
            EXPECT_TRUE(covered.contains(std::string(f.name))) << f.name;
        }
    }
}

// Each refusal must leave the block exactly as it was and return a reason that names the field.
TEST(SettingsFields, ValuesTheFileCannotHoldOrThatMeanNothingAreRefusedAndChangeNothing)
{
    // Pairs of field name and typed text: out-of-range numbers, non-numbers, empty or fractional
    // text, malformed colours, over-long texts and texts with control characters.
    const std::vector<std::pair<const char*, const char*>> refused = {
        {"lengthUnit", "0"},
        {"lengthUnit", "4"},
        {"mergeEqualElements", "2"},
        {"entryOrder", "0"},
        {"entryOrder", "3"},
        {"trimSet1.length1", "-1"},
        {"trimSet2.width2", "10000"},
        {"trimSetSelector", "3"},
        {"edgeBandAllowance", "-1"},
        {"sawKerf", "-1"},
        {"sawKerf", "51"},
        {"firstCutDirection", "2"},
        {"cuttingStages", "1"},
        {"cuttingStages", "4"},
        {"offcutMinimumLength", "0"},
        {"offcutMinimumWidth", "10000"},
        {"boardSortOrder", "7"},
        {"otherMaterialSortOrder", "4"},
        {"roundingExponent", "-1"},
        {"roundingExponent", "7"},
        {"showWallpaper", "x"},
        {"lengthUnit", ""},
        {"lengthUnit", "1.5"},
        {"selectedTextColour", "#12345"},
        {"selectedTextColour", "red"},
        {"selectedTextColour", "system:31"},
        {"userText3", "(101 characters)"},
        {"userText1", "a\nb"},
        {"scrambleKey", "t\tajna"},
    };
    // 101 characters, one more than userText3 holds (the scramble test shows texts 1, 3 and 4 hold
    // 100).
    const std::string longText(101, 'a');
    for (const auto& [name, text] : refused) {
        SCOPED_TRACE(std::string(name) + " = " + text);
        const SettingField* field = findSettingField(name);
        ASSERT_NE(field, nullptr);
        SettingsBlock s = patternedBlock();
        const SettingsBlock before = s;
        // userText3 gets longText; every other row uses its listed text.
        const std::string value = std::string(name) == "userText3" ? longText : std::string(text);
        const std::optional<std::string> why = setSettingFromText(s, *field, value);
        ASSERT_TRUE(why.has_value());
        // The reason must contain the field name, so a message is readable without its context.
        EXPECT_NE(why->find(name), std::string::npos) << *why;
        // The check is all-or-nothing: a refused value changes no byte, not even a partial write.
        EXPECT_TRUE(s == before);
    }
    // Choices with a gap are named rather than given as a range.
    EXPECT_EQ(checkShownNumber(*findSettingField("cuttingStages"), 1), "cuttingStages: 1 is not one of 0, 2, 3");
    // A colour value with bits the program does not know.
    EXPECT_TRUE(checkShownNumber(*findSettingField("controlsBackgroundColour"), 0x01000000).has_value());
    // A character outside the stored code page is refused, not stored as "?".
    EXPECT_TRUE(checkText(*findSettingField("userText1"), "漢").has_value());
    // Latin letters with diacritics and a literal "?" are in the code page and pass; only
    // characters the code page cannot hold are refused.
    EXPECT_EQ(checkText(*findSettingField("userText1"), "Šećer? Đak"), std::nullopt);
}

// Texts 1 to 4 are stored scrambled with the stored key. formatSetting shows them unscrambled, and
// changing the key rescrambles them.
TEST(SettingsFields, HeaderTextsAreStoredScrambledAsThePrintoutsReadThem)
{
    SettingsBlock s = patternedBlock();
    const SettingField& key = *findSettingField("scrambleKey");
    // The key is set first, so the texts set next are scrambled under it.
    ASSERT_EQ(setText(s, key, "tajna"), std::nullopt);
    // The second text is 150 characters, the most text 2 holds.
    const std::vector<std::string> texts = {"Stolarija Čačak", std::string(150, 'x'), "Tel: 011/123", "PIB 1"};
    for (int n = 1; n <= 4; ++n) {
        const SettingField& field = *findSettingField("userText" + std::to_string(n));
        ASSERT_EQ(setText(s, field, texts[n - 1]), std::nullopt);
    }
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const SettingField& field = *findSettingField("userText" + std::to_string(n));
        // The table's offsets must match the block's own list of header-text offsets, entry n-1
        // for text n.
        EXPECT_EQ(field.offset, SettingsBlock::kUserTextOffsets[n - 1]);
        // The printout's reading: the stored bytes unscrambled with the stored key.
        const std::string printed = ScrambleText(s.scrambleKey(), s.scrambledUserText(n));
        // formatSetting unscrambles, so it shows exactly what was typed.
        EXPECT_EQ(formatSetting(s, field), texts[n - 1]);
        // plainTextBytes is the text in its stored code page; it must equal what the printout
        // recovers from the scrambled bytes.
        EXPECT_EQ(printed, plainTextBytes(s, field));
        // Under a non-empty key the stored bytes must differ from the plain text, proving
        // scrambling took place.
        EXPECT_NE(s.scrambledUserText(n), printed);
    }
    EXPECT_EQ(s.scrambleKey(), "tajna");
    EXPECT_EQ(formatSetting(s, key), "tajna");

    // A new key scrambles the texts anew; what they say stays.
    ASSERT_EQ(setText(s, key, "drugi kljuc"), std::nullopt);
    // Setting a new key rescrambled every stored text under it, so each still reads as typed.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(formatSetting(s, *findSettingField("userText" + std::to_string(n))), texts[n - 1]);
    // Without a key the texts are stored as they read.
    ASSERT_EQ(setText(s, key, ""), std::nullopt);
    // With the empty key the stored bytes are the plain text itself.
    EXPECT_EQ(s.scrambledUserText(3), "Tel: 011/123");
    // Text 2 holds 150 characters, the others 100.
    EXPECT_TRUE(setText(s, *findSettingField("userText2"), std::string(151, 'x')).has_value());
    // 101 characters is one over the limit of 100 for text 4.
    EXPECT_TRUE(setText(s, *findSettingField("userText4"), std::string(101, 'x')).has_value());
}

// Spans are half-open [offset, offset + storedSize), so fields that touch are allowed but fields
// that share a byte are not.
TEST(SettingsFields, TableFieldsDoNotOverlapAndShowEveryValueAsTheToolPrintsIt)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const SettingField& f : settingFields())
        spans.emplace_back(f.offset, f.offset + storedSize(f));
    // Sorted by start, so only neighbours need comparing.
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
        EXPECT_LE(spans[i - 1].second, spans[i].first) << "at " << spans[i].first;

    // A default-constructed block, which later comments treat as all zeros.
    SettingsBlock s;
    // Stored exponent -2 is shown as 2 decimals, the form in which it is typed.
    s.setRoundingExponent(-2);
    // A stored colour with the top bit set is shown as system:N, with N the low byte: 0x0F gives
    // 15.
    s.setMainWindowBackgroundColour(0xFF00000F);
    s.setLengthUnit(7); // stored as found, shown as stored
    EXPECT_EQ(formatSetting(s, *findSettingField("roundingExponent")), "2");
    EXPECT_EQ(formatSetting(s, *findSettingField("mainWindowBackgroundColour")), "system:15");
    // An untouched colour (zero) is shown as #000000.
    EXPECT_EQ(formatSetting(s, *findSettingField("selectedTextColour")), "#000000");
    EXPECT_EQ(formatSetting(s, *findSettingField("lengthUnit")), "7");

    // A block from before the cutting settings (zeros there) reads their defaults: first cuts
    // along the length, no stage limit, offcuts from 300 x 300 mm.
    const SettingsBlock old;
    EXPECT_TRUE(old.firstCutsAlongLength());
    EXPECT_EQ(old.cuttingStages(), 0);
    EXPECT_EQ(old.offcutMinimumLength(), 300);
    EXPECT_EQ(old.offcutMinimumWidth(), 300);
    // formatSetting shows the decoded default (300), not the raw zero.
    EXPECT_EQ(formatSetting(old, *findSettingField("offcutMinimumWidth")), "300");
    EXPECT_EQ(formatSetting(old, *findSettingField("cuttingStages")), "0");
    // Offcuts from stock: used, trimmed 10 mm a side, charged nothing.
    EXPECT_FALSE(old.stockOffcutsOff());
    // A raw 0 decodes to the default of 10, while a raw n + 1 decodes to n, so typed "0" is stored
    // as 1.
    EXPECT_EQ(old.offcutTrim(), 10);
    EXPECT_EQ(formatSetting(old, *findSettingField("offcutTrim")), "10");
    EXPECT_EQ(old.offcutPricePercent(), 0);
}

// A selector of 0 applies trim set 1, 1 applies set 2 and 2 applies none. The usable size is a
// stored value that refreshUsableBoardSize recomputes, not something derived when read.
TEST(SettingsFields, UsableBoardSizeFollowsTheTrimsInForce)
{
    SettingsBlock s;
    // Fields in the order lengthTrim1, lengthTrim2, widthTrim1, widthTrim2.
    s.setTrimSet(1, {10, 10, 5, 5});
    s.setTrimSet(2, {1, 2, 3, 4});
    // No material chosen: the usable size stays 0.
    refreshUsableBoardSize(s);
    // With board length still 0 (no material), refreshing leaves the usable size at 0 rather than
    // going negative.
    EXPECT_EQ(s.usableBoardLength(), 0);
    s.setBoardLength(2800);
    s.setBoardWidth(2070);
    refreshUsableBoardSize(s);
    // Selector 0 uses set 1: 2800 - 10 - 10 = 2780, and 2070 - 5 - 5 = 2060.
    EXPECT_EQ(s.usableBoardLength(), 2780);
    EXPECT_EQ(s.usableBoardWidth(), 2060);
    s.setTrimSetSelector(1);
    refreshUsableBoardSize(s);
    // Selector 1 uses set 2: 2800 - 1 - 2 = 2797, and 2070 - 3 - 4 = 2063.
    EXPECT_EQ(s.usableBoardLength(), 2797);
    EXPECT_EQ(s.usableBoardWidth(), 2063);
    s.setTrimSetSelector(2);
    refreshUsableBoardSize(s);
    // Selector 2 applies no trims, so the usable size equals the board size.
    EXPECT_EQ(s.usableBoardLength(), 2800);
    EXPECT_EQ(s.usableBoardWidth(), 2070);
}

// What a printout of a job reads: the settings as they now stand, with that job's own material
// (its usable size under the new trims), not the one another window left in the block.
TEST(SettingsFields, APrintoutTakesNewSettingsWithItsOwnJobsMaterial)
{
    Job job;
    // A board 2800 x 2070 with label "Iverica bela", 1 and price 12.5; the assertions below read
    // the 1 back as grainDefault and 12.5 as the price per square metre.
    job.materials = {korvadel::test::makeBoard("IV18", "Iverica bela", 2800, 2070, 1, 12.5)};
    // Points the job at its first material, the one laid over the block.
    job.currentMaterialPosition = 1;
    // Only the second catalogue entry's code matches the job's material, and then only with case
    // ignored.
    const BoardCatalogue boards = {korvadel::test::makeBoard("X", "X"), korvadel::test::makeBoard("iv18", "Iv")};

    SettingsBlock live; // another window's material, and new trims
    live.setBoardLength(1000);
    live.setMaterialLabel("Medijapan");
    // Selector left at 0, so set 1 is in force: 2800 - 1 - 2 = 2797 and 2070 - 3 - 4 = 2063 below.
    live.setTrimSet(1, {1, 2, 3, 4});
    live.setPrintEdgeBanding(1);
    // Builds its own block from live plus the job's material; board length and label come from the
    // job, not from live.
    const JobSettings printed(live, job, boards);
    const SettingsBlock& p = printed.block();
    EXPECT_EQ(p.boardLength(), 2800);
    EXPECT_EQ(p.boardWidth(), 2070);
    EXPECT_EQ(p.usableBoardLength(), 2797);
    EXPECT_EQ(p.usableBoardWidth(), 2063);
    EXPECT_EQ(p.boardPricePerSquareMetre(), 12.5);
    EXPECT_EQ(p.grainDefault(), 1);
    EXPECT_EQ(p.materialCataloguePosition(), 3);
    EXPECT_EQ(p.materialLabel(), "Iverica bela");
    // Settings unrelated to material still come from live.
    EXPECT_EQ(p.printEdgeBanding(), 1);
    // live itself is not modified by building JobSettings.
    EXPECT_EQ(live.materialLabel(), "Medijapan");
}

TEST(SettingsFields, QuoteFieldsLandAtTheirOffsetsAndMarkTheirFlagBit)
{
    // One money-page field: typed text, where its bytes land, the flag bit it must set, and the
    // value read back.
    struct QuoteCase {
        const char* name;
        const char* text;
        std::size_t offset;
        std::vector<std::uint8_t> expected;
        std::uint8_t flagBit; // set in byte 7632 afterwards; 0: the byte keeps its value
        double read;          // what the program reads afterwards
    };
    // The eight bytes of a double as the host stores it, used as the expected stored form.
    const auto f64 = [](double v) {
        std::vector<std::uint8_t> b(8);
        std::memcpy(b.data(), &v, 8); // little-endian hosts only, as the tests run
        return b;
    };
    // "0,85" shows that a decimal comma is accepted as well as a point. vatPercent sets flag bit
    // 1, wastePercent bit 2 and quoteValidDays bit 4; "0" for wastePercent still sets its bit.
    // roundingExponent "3" reads back as the stored -3.
    const std::vector<QuoteCase> cases = {
        {"cutPricePerMetre", "0,85", 7608, f64(0.85), 0, 0.85}, {"bandingPricePerMetre", "1.2", 7616, f64(1.2), 0, 1.2},
        {"vatPercent", "8.5", 7624, f64(8.5), 1, 8.5},          {"boardCharging", "1", 7633, {1}, 0, 1},
        {"quoteValidDays", "300", 7634, {0x2C, 0x01}, 4, 300},  {"wastePercent", "0", 7636, f64(0), 2, 0},
        {"roundingExponent", "3", 3474, {0xFD}, 0, -3},         {"offcutPricePercent", "35", 7647, {35}, 0, 35},
    };
    const auto readBack = [](const SettingsBlock& s, const std::string& name) -> double {
        if (name == "cutPricePerMetre")
            return s.cutPricePerMetre();
        if (name == "bandingPricePerMetre")
            return s.bandingPricePerMetre();
        if (name == "vatPercent")
            return s.vatPercent();
        if (name == "boardCharging")
            return s.boardCharging();
        if (name == "quoteValidDays")
            return s.quoteValidDays();
        if (name == "wastePercent")
            return s.wastePercent();
        if (name == "offcutPricePercent")
            return s.offcutPricePercent();
        // roundingExponent is the only case left for this fallback.
        return s.roundingExponent();
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingField* field = findSettingField(c.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->page, SettingsPage::Money);
        SettingsBlock before = patternedBlock();
        // High nibble set and low bits clear, so a set bit shows as a change and the high bits
        // show none is cleared: quoteValidDays must leave 0xF4.
        before.bytes()[SettingsBlock::kQuoteFlagsOffset] = 0xF0; // no field's bit set
        SettingsBlock changed = before;
        ASSERT_EQ(setSettingFromText(changed, *field, c.text), std::nullopt);
        // Every byte except the field and the flags byte must keep its pattern value.
        for (std::size_t i = 0; i < SettingsBlock::kSize; ++i) {
            std::uint8_t want = before.bytes()[i];
            if (i >= c.offset && i < c.offset + c.expected.size())
                want = c.expected[i - c.offset];
            else if (i == SettingsBlock::kQuoteFlagsOffset)
                want = static_cast<std::uint8_t>(want | c.flagBit);
            ASSERT_EQ(changed.bytes()[i], want) << "byte " << i;
        }
        // Exact comparison of doubles: the parsed text must give the same double as the literal.
        EXPECT_EQ(readBack(changed, c.name), c.read);
    }
}

// The quote's currency: three letters at most, zero-padded after the waste rate, the byte after
// it untouched; a block from before the setting (zeros there), like an emptied field, reads "RSD".
TEST(SettingsFields, CurrencyIsThreeLettersAfterTheWasteRateAndReadsRsdUntilSet)
{
    const SettingField* field = findSettingField("currency");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->page, SettingsPage::Money);
    // A zeroed block reads "RSD" both through the accessor and through formatSetting.
    SettingsBlock zeros;
    EXPECT_EQ(zeros.currency(), "RSD");
    EXPECT_EQ(formatSetting(zeros, *field), "RSD");

    const SettingsBlock before = patternedBlock();
    // Each typed text, the three bytes it must store, and how it reads back; a null reads marks a
    // refusal.
    const struct {
        const char* typed;
        std::vector<std::uint8_t> stored; // nothing: refused
        const char* reads;
    } cases[] = {
        {"EUR", {'E', 'U', 'R'}, "EUR"},
        {"KM", {'K', 'M', 0}, "KM"},
        {"", {0, 0, 0}, "RSD"},
        {"EURO", {}, nullptr},
        {"\u20AC\u20AC", {0x80, 0x80, 0}, "\u20AC\u20AC"}, // the euro sign is a byte of the code page
        {"\u0416", {}, nullptr},                            // not in the code page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SettingsBlock changed = before;
        const std::optional<std::string> why = setSettingFromText(changed, *field, c.typed);
        // Refused: no byte of the block may change.
        if (c.reads == nullptr) {
            EXPECT_NE(why, std::nullopt);
            EXPECT_EQ(changed.bytes(), before.bytes());
            continue;
        }
        ASSERT_EQ(why, std::nullopt);
        for (std::size_t i = 0; i < SettingsBlock::kSize; ++i) {
            // Only the three currency bytes may differ; shorter codes are padded with zero, so
            // "KM" stores K, M, 0.
            const bool inField = i >= SettingsBlock::kCurrencyOffset && i < SettingsBlock::kCurrencyOffset + 3;
            ASSERT_EQ(changed.bytes()[i], inField ? c.stored[i - SettingsBlock::kCurrencyOffset] : before.bytes()[i])
                << "byte " << i;
        }
        EXPECT_EQ(formatSetting(changed, *field), c.reads);
    }
    EXPECT_EQ(storedSize(*field), 3u);
    // The three bytes end one short of the block's size.
    EXPECT_EQ(SettingsBlock::kCurrencyOffset + storedSize(*field), SettingsBlock::kSize - 1)
        << "the block's last byte stays free";
}
