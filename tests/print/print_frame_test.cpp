/*
 * Tests the page-frame drawing helpers against RecordingCanvas, which records each draw call as an
 * op with its position, font and brush and measures text by fixed rules. Centimetres turn into
 * pixels with each axis' own resolution. fitFontSize picks the largest size a text fits, and
 * framedCell, centreText, pageFooter and pageHeader use it to place text, with the canvas font
 * left as it was. userTexts reads the four header texts back from the settings, unscrambling them
 * with the stored key.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/program_version.h"
#include "model/settings/settings_block.h"
#include "print/print_frame.h"
#include "support/recording_canvas.h"
#include "util/text_tools.h"

using namespace korvadel;
using namespace korvadel::print;
using namespace korvadel::test;

namespace {

// The recording canvas at 600 dpi: a character is size * 25 / 6 pixels wide, a line 10 * size high.

TEST(PrintFrame, CentimetresBecomePixelsWithEachAxisResolution)
{
    // 600 dpi across and 300 down: 1.5 cm is 354.3 pixels across and 177.2 down, and 0.03 cm down
    // is 3.5, which becomes 4, so values are rounded, not truncated.
    const RecordingCanvas canvas(4000, 6000, 600, 300);
    EXPECT_EQ(cmToPixels(canvas, Axis::Horizontal, 1.5), 354);
    EXPECT_EQ(cmToPixels(canvas, Axis::Vertical, 1.5), 177);
    EXPECT_EQ(cmToPixels(canvas, Axis::Horizontal, 2.54), 600);
    EXPECT_EQ(cmToPixels(canvas, Axis::Vertical, 0.03), 4);
    EXPECT_EQ(cmToPixels(canvas, Axis::Horizontal, 0), 0);
}

// Both sides are strict: at size s a text is 10 * s high and s * 25 / 6 per character wide, and
// each must be less than its limit; a cap of 0 sets no cap, and the result does not go below 1.
TEST(PrintFrame, FitFontSizeIsTheLargestSizeThatFitsStrictly)
{
    struct Case {
        const char* text;
        int maxWidth;
        int maxHeight;
        int maxSize;
        int expected;
    } cases[] = {
        {"AAA", 100000, 118, 0, 11},   // height bound: 11 * 10 = 110 < 118, 120 is not
        {"AAA", 100000, 120, 0, 11},   // a text exactly as high as the box does not fit
        {"AAA", 100000, 121, 0, 12},   //
        {"AAA", 100000, 1000, 12, 12}, // the cap holds
        {"AB", 50, 1000, 0, 5},        // width bound: size 6 is 50 wide, not narrower than 50
        {"AAAA", 5, 1000, 0, 1},       // fits at no size: still 1
        {"AAAA", 1000, 5, 0, 1},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        canvas.font.size = 17;
        EXPECT_EQ(fitFontSize(canvas, c.text, c.maxWidth, c.maxHeight, c.maxSize), c.expected)
            << c.text << " in " << c.maxWidth << "x" << c.maxHeight << " cap " << c.maxSize;
        EXPECT_EQ(canvas.font.size, 17) << "the size is restored";
    }
    RecordingCanvas canvas;
    canvas.font.size = 23;
    EXPECT_EQ(fitFontSize(canvas, "", 10, 10, 5), 23) << "an empty text keeps the current size";
}

TEST(PrintFrame, FramedCellPlacesTheTextByItsNineAlignments)
{
    // Cell 1000..3000 x 2000..2500, bars 7 thick; "AB" at size 10 is 83 x 100. Insets: 0.1 cm = 24
    // across, 0.02 cm = 5 down.
    struct Case {
        int alignment;
        int x;
        int y;
    } cases[] = {
        {1, 1031, 2012}, {2, 1958, 2012}, {3, 2886, 2012}, //
        {4, 1031, 2200}, {5, 1958, 2200}, {6, 2886, 2200}, //
        {7, 1031, 2388}, {8, 1958, 2388}, {9, 2886, 2388}, //
        {0, 1958, 2200},                                   // not a code: centred
    };
    // Left alignment starts at 1000 + 7 + 24 = 1031 and right ends at 3000 - 31 = 2969, so the
    // 83-wide text starts at 2886; the centre gives 2000 - 41.5, kept as 1958. Down: 2000 + 7 + 5
    // = 2012, 2500 - 12 - 100 = 2388, and 2250 - 50 = 2200. Codes 1 to 3 are the top row, 4 to 6
    // the middle and 7 to 9 the bottom.
    const Rect cell{1000, 2000, 3000, 2500};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        CellStyle style;
        style.fontSize = 10;
        style.barTopBottom = 7;
        style.barLeftRight = 7;
        style.alignment = c.alignment;
        style.borderColour = {10, 20, 30};
        style.textColour = {128, 128, 128};
        style.bold = false;
        framedCell(canvas, "AB", cell, style);
        // Four bar fills come first and the text last.
        ASSERT_EQ(canvas.ops.size(), 5u);
        const CanvasOp& text = canvas.ops.back();
        EXPECT_EQ(text.x, c.x) << "alignment " << c.alignment;
        EXPECT_EQ(text.y, c.y) << "alignment " << c.alignment;
        EXPECT_TRUE(text.brush.clear) << "the watermark shows through";
        EXPECT_EQ(text.font.colour, (Rgb{128, 128, 128}));
    }
}

TEST(PrintFrame, FramedCellDrawsFourBarsInsideTheCellAndFitsItsText)
{
    RecordingCanvas canvas;
    CellStyle style;
    style.maxSize = 8;
    style.barTopBottom = 7;
    style.barLeftRight = 6;
    style.fitHeight = 94;
    style.borderColour = {1, 2, 3};
    style.bold = true;
    framedCell(canvas, "RB", {100, 200, 400, 294}, style);
    ASSERT_EQ(canvas.count(CanvasOp::Fill), 4);
    // Bars come bottom, top, left, right; top and bottom span the full width and are barTopBottom
    // (7) high, the sides span the full height and are barLeftRight (6) wide.
    const Rect bars[] = {{100, 287, 400, 294}, {100, 200, 400, 207}, {100, 200, 106, 294}, {394, 200, 400, 294}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(canvas.ops[static_cast<std::size_t>(i)].rect, bars[i]) << "bar " << i;
        EXPECT_EQ(canvas.ops[static_cast<std::size_t>(i)].brush, (Brush{{1, 2, 3}, false}));
    }
    const CanvasOp& text = canvas.ops.back();
    EXPECT_EQ(text.font.size, 8) << "fitted to 94 pixels (size 9) and capped at 8";
    EXPECT_TRUE(text.font.bold);

    RecordingCanvas empty;
    framedCell(empty, "", {100, 200, 400, 294}, style);
    EXPECT_EQ(empty.ops.size(), 4u) << "no text: the bars alone";
}

TEST(PrintFrame, CentreTextCentresTheExtentInTheBox)
{
    RecordingCanvas canvas;
    canvas.font.size = 10;                                                     // "AB": 83 x 100
    EXPECT_EQ(centreText(canvas, "AB", {0, 0, 1000, 300}), (Point{458, 100})); // 500 - 41.5 rounds to even
}

TEST(PrintFrame, FooterDrawsThreeFittedLinesAndRestoresTheFont)
{
    RecordingCanvas canvas;
    canvas.font.size = 31;
    canvas.font.bold = true;
    // Lines start at the x given (354) and the block ends at 6662, taking the 177 pixels (0.75 cm
    // at 600 dpi) above it; the return value is its top.
    const int top = pageFooter(canvas, 354, 4607, 6662);
    EXPECT_EQ(top, 6662 - 177);
    ASSERT_EQ(canvas.ops.size(), 3u);
    const int ys[] = {top, top + 57, top + 114}; // 0.24 cm is 57 pixels
    const std::array<std::string, 3> texts = {"Korvadel pro input, verzija " + std::string(programVersion()),
                                              "Korvadel Pro Input - unos podataka za optimizaciju krojenja",
                                              "https://www.korvadel.example/pro-input/"};
    for (std::size_t i = 0; i < 3; ++i) {
        const CanvasOp& line = canvas.ops[i];
        EXPECT_EQ(line.text, texts[i]);
        EXPECT_EQ(line.x, 354);
        EXPECT_EQ(line.y, ys[i]);
        EXPECT_EQ(line.font.size, 5) << "fitted to 57 pixels of height";
        EXPECT_EQ(line.font.underline, i == 0);
        EXPECT_EQ(line.font.bold, i == 2);
    }
    EXPECT_EQ(canvas.font.size, 31);
    EXPECT_TRUE(canvas.font.bold);
    EXPECT_FALSE(canvas.font.underline);
}

// Stores each text scrambled by ScrambleText under the key, where userTexts looks for it.
SettingsBlock settingsWithTexts(const std::string& key, const std::array<std::string, 4>& texts)
{
    SettingsBlock settings;
    settings.setScrambleKey(key);
    for (int n = 1; n <= 4; ++n)
        settings.setScrambledUserText(n, ScrambleText(key, texts[static_cast<std::size_t>(n - 1)]));
    return settings;
}

TEST(PrintFrame, UserTextsAreUnscrambledWithTheKey)
{
    const std::array<std::string, 4> texts = {"Radionica", "Ulica 1", "Tel 011", "PIB 1"};
    EXPECT_EQ(userTexts(settingsWithTexts("tajna", texts)), texts);

    // Without a key the stored texts print as they are stored.
    SettingsBlock plain;
    plain.setScrambledUserText(1, "Stolarija \x8A"
                                  "ipka");
    // With no key set, the stored single byte comes back as a two-byte UTF-8 sequence, and an
    // unset text is empty.
    EXPECT_EQ(userTexts(plain)[0], "Stolarija \xC5\xA0ipka");
    EXPECT_EQ(userTexts(plain)[3], "");
}

TEST(PrintFrame, HeaderLinesUpTheUserTexts)
{
    RecordingCanvas canvas;
    const std::array<std::string, 4> texts = {"Radionica", "Ulica 1", "Tel 011", "PIB 1"};
    // Drawn from the corner 0, 0; the return value is the header's bottom.
    const int bottom = pageHeader(canvas, 0, 0, texts);
    ASSERT_EQ(canvas.ops.size(), 3u);
    const CanvasOp& first = canvas.ops[0];
    const CanvasOp& second = canvas.ops[1];
    const CanvasOp& third = canvas.ops[2];

    // Text 1 in 6.5 cm x 0.75 cm (1535 x 177): 17 * 10 = 170 is the last height below 177.
    EXPECT_EQ(first.text, "Radionica");
    EXPECT_EQ(first.font.size, 17);
    EXPECT_TRUE(first.font.bold && first.font.underline);
    EXPECT_EQ(first.brush, (Brush{{248, 248, 248}, false}));
    EXPECT_EQ((Point{first.x, first.y}), (Point{0, 0}));

    // ", " and text 4 right after it, normal, on white, capped at 17, bottoms level.
    EXPECT_EQ(second.text, ", PIB 1");
    // Text 4 continues the first line where "Radionica" ends, at the first line's size.
    EXPECT_EQ(second.x, canvas.extentIn(first.font, "Radionica").width);
    EXPECT_FALSE(second.font.bold || second.font.underline);
    EXPECT_EQ(second.brush, (Brush{kWhite, false}));
    EXPECT_EQ(second.font.size, 17);
    EXPECT_EQ(second.y + 170, first.y + 170);

    // Texts 2 and 3 from the left edge in 0.65 cm (154 pixels): size 15, bottom two second-line
    // heights down.
    EXPECT_EQ(third.text, "Ulica 1 - Tel 011");
    EXPECT_EQ(third.x, 0);
    EXPECT_EQ(third.font.size, 15);
    // Two line heights of 170, so the second line's 150-high text has its bottom at 340 and its
    // top at 190.
    EXPECT_EQ(bottom, 2 * 170);
    EXPECT_EQ(third.y, bottom - 150);
}

TEST(PrintFrame, HeaderCapsLaterLinesAtTheFirstLinesSize)
{
    RecordingCanvas canvas;
    // A long first text fits only small; the other lines could be larger but are capped.
    const std::array<std::string, 4> texts = {std::string(60, 'X'), "A", "B", "C"};
    (void)pageHeader(canvas, 100, 50, texts);
    // If the 1535-pixel width applies here too, 60 characters at 250 pixels per size step allow at
    // most size 6, which then caps the other lines.
    const int cap = canvas.ops[0].font.size;
    EXPECT_LT(cap, 10);
    EXPECT_EQ(canvas.ops[1].font.size, cap);
    EXPECT_EQ(canvas.ops[2].font.size, cap);
    EXPECT_EQ(canvas.ops[0].x, 100);
    EXPECT_EQ(canvas.ops[0].y, 50);
}

} // namespace
