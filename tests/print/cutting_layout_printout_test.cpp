#include "print/cutting_layout_printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

#include "model/settings/settings_block.h"
#include "print/cutting_layout_board.h"
#include "print/cutting_layout_common.h"
#include "print/cutting_layout_summary.h"
#include "support/element_builders.h"
#include "support/recording_canvas.h"

namespace korvadel::print {
namespace {

// One 1000 x 500 board with trims of 20 all round, kerf 4: a grain part, a turned one, a thin
// one, a tiny one and a small grain part.
layout::JobLayout sampleBoard()
{
    layout::JobLayout l;
    layout::MaterialLayout m;
    m.position = 1;
    m.code = "IV18";
    m.label = "Iverica";
    m.sheet = {1000, 500, 20, 20, 20, 20, 4};
    m.boards = 1;
    m.pieces = 5;
    l.materials.push_back(m);
    layout::LayoutBoard b;
    b.parts = {{1, 20, 20, 400, 300, false, true},
               {2, 424, 20, 300, 460, true, false},
               {3, 728, 20, 40, 460, true, false},
               {4, 772, 20, 10, 10, false, false},
               {5, 20, 324, 150, 100, false, true}};
    l.boards.push_back(b);
    return l;
}

Job sampleJob()
{
    Job job;
    job.edgeBands = {test::makeBand(1, "ABS2", "ABS 2 mm"), test::makeBand(2, "PVC04", "PVC 0.45 mm")};
    job.elements.push_back(test::makeElement({.length = 400, .width = 300, .label = "Polica", .texture = 1}));
    // Banded on its top (a length side) and its left (a width side).
    job.elements.push_back(test::makeElement({.length = 460, .width = 300, .label = "Bok", .edges = {1, 0, 2, 0}}));
    job.elements.push_back(test::makeElement({.length = 460, .width = 40, .label = "Letvica"}));
    job.elements.push_back(test::makeElement({.length = 10, .width = 10}));
    job.elements.push_back(test::makeElement({.length = 150, .width = 100, .texture = 1}));
    return job;
}

Rect textBox(const test::RecordingCanvas& canvas, const test::CanvasOp& op)
{
    const Extent e = canvas.extentIn(op.font, op.text);
    if (op.kind == test::CanvasOp::TurnedText)
        return {op.x, op.y - e.width, op.x + e.height, op.y};
    return {op.x, op.y, op.x + e.width, op.y + e.height};
}

TEST(CuttingLayoutPrintout, ABoardShowsPartsBandsGrainCutsOffcutsAndCallouts)
{
    test::RecordingCanvas canvas(7016, 4961); // A4 landscape at 600 dpi
    const layout::JobLayout l = sampleBoard();
    const Job job = sampleJob();
    layout::LayoutSettings settings;
    settings.offcutMinLength = 150;
    settings.offcutMinWidth = 150;
    const Rect area{100, 200, 5100, 4000}; // 5 pixels a millimetre across, the height to spare
    drawLayoutBoard(canvas, job, l, 0, settings, area);

    // The hatch of the waste stays on the trimmed board.
    const Rect usable{100 + 100, 200 + 100, 100 + 4900, 200 + 2400};
    int hatchLines = 0;
    for (const test::CanvasOp& op : canvas.ops) {
        if (op.kind != test::CanvasOp::Line || op.pen.colour != Rgb{150, 150, 150})
            continue;
        ++hatchLines;
        for (const auto& [x, y] : {std::pair{op.rect.left, op.rect.top}, std::pair{op.rect.right, op.rect.bottom}}) {
            EXPECT_GE(x, usable.left);
            EXPECT_LE(x, usable.right);
            EXPECT_GE(y, usable.top);
            EXPECT_LE(y, usable.bottom);
        }
    }
    EXPECT_GT(hatchLines, 10);

    // Number, the element's own length x width (the turned one too) and the label where it fits.
    for (const char* text : {"1", "400 x 300", "Polica", "2", "460 x 300", "Bok"})
        EXPECT_NE(canvas.findText(text), nullptr) << text;
    // The thin part's texts run along it, turned.
    const test::CanvasOp* thin = canvas.findText("460 x 40");
    ASSERT_NE(thin, nullptr);
    EXPECT_EQ(thin->kind, test::CanvasOp::TurnedText);
    // The tiny part gets a callout under the board, a leader line from the part to it.
    const test::CanvasOp* callout = canvas.findText("4: 10 x 10");
    ASSERT_NE(callout, nullptr);
    EXPECT_GT(callout->y, 200 + 2500);

    // The piece of RB 2 lies turned at (424, 20): its top band (1) on its left side on the board,
    // its left band (2) along the board's bottom of it. The two bands look different: the first
    // a solid blue bar, the second a dashed orange one.
    const Rect part2{100 + 424 * 5, 200 + 20 * 5, 100 + 724 * 5, 200 + 480 * 5};
    std::vector<Rect> first;
    std::vector<Rect> second;
    for (const test::CanvasOp& op : canvas.ops) {
        if (op.kind == test::CanvasOp::Fill && op.brush.colour == Rgb{0, 70, 190})
            first.push_back(op.rect);
        if (op.kind == test::CanvasOp::Fill && op.brush.colour == Rgb{230, 120, 0})
            second.push_back(op.rect);
    }
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].left, part2.left);
    EXPECT_EQ(first[0].bottom, part2.bottom);
    EXPECT_EQ(first[0].height(), part2.height());
    EXPECT_LT(first[0].width(), 100);
    ASSERT_GT(second.size(), 3u) << "dashes";
    int covered = 0;
    for (const Rect& dash : second) {
        EXPECT_EQ(dash.bottom, part2.bottom);
        EXPECT_GE(dash.left, part2.left);
        EXPECT_LE(dash.right, part2.right);
        covered += dash.width();
    }
    EXPECT_LT(covered, part2.width() * 3 / 4);
    EXPECT_GT(covered, part2.width() / 2);

    // The cuts carry their numbers (in red, not to be read as parts): across the board first
    // here, as the parts span its trimmed width, then inside each strip.
    std::vector<std::string> cutNumbers;
    for (const test::CanvasOp* op : canvas.texts())
        if (op->font.colour == Rgb{200, 0, 0})
            cutNumbers.push_back(op->text);
    EXPECT_EQ(cutNumbers, (std::vector<std::string>{"1", "1.1", "1.2", "1.2.1", "2", "3", "4", "4.1"}));
    // Leftovers from 150 x 150 mm are offcuts with their sizes, not hatched: the one right of the
    // parts is; 246 x 100 mm beside part 5 and the 400 x 52 mm sliver under it stay waste.
    EXPECT_NE(canvas.findText("460 x 194"), nullptr);
    EXPECT_EQ(canvas.findText("246 x 100"), nullptr);
    EXPECT_EQ(canvas.findText("400 x 52"), nullptr);

    // The grain strokes never cross a text.
    std::vector<Rect> texts;
    for (const test::CanvasOp* op : canvas.texts())
        texts.push_back(textBox(canvas, *op));
    int strokes = 0;
    for (const test::CanvasOp& op : canvas.ops) {
        if (op.kind != test::CanvasOp::Line || op.pen.colour != Rgb{150, 100, 30})
            continue;
        ++strokes;
        for (const Rect& t : texts)
            EXPECT_FALSE(op.rect.top >= t.top && op.rect.top < t.bottom && op.rect.left < t.right &&
                         op.rect.right > t.left)
                << "stroke at " << op.rect.left << "," << op.rect.top;
    }
    EXPECT_GE(strokes, 3) << "the large grain part shows its grain";
}

TEST(CuttingLayoutPrintout, FirstPageSumsUpThenBoardsCutAlikePrintOnce)
{
    Job job = sampleJob();
    job.customerName = "Petrovi\xE6";
    job.elements.push_back(test::makeElement({.length = 1200, .width = 300, .quantity = 2, .texture = 1}));
    layout::JobLayout l = sampleBoard();
    l.materials[0].grain = true;
    l.materials[0].boards = 3;
    l.boards.push_back(l.boards[0]);
    layout::LayoutBoard other;
    other.parts = {{1, 20, 20, 400, 300, false, true}};
    l.boards.push_back(other);
    l.notPlaced = {{6, layout::NotPlacedReason::TooLarge, 0, true}, {6, layout::NotPlacedReason::TooLarge, 0, true}};
    l.materials[0].notPlaced = 2;

    job.jobCode = "K7MX4A";
    SettingsBlock settings;
    test::RecordingCanvas canvas(7016, 4961);
    EXPECT_EQ(printCuttingLayout(canvas, job, l, settings, {"Kuhinja Petrovic", "14.12.2026."}), PrintOutcome::Printed);
    EXPECT_EQ(canvas.pages, 3);
    const auto onPage = [&](int page, std::string_view part) {
        for (const test::CanvasOp* op : canvas.texts(page))
            if (op->text.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(onPage(1, "Tabli: 3 (razlicitih rasporeda: 2)"));
    EXPECT_TRUE(onPage(1, "Ostaci od 300 x 300 mm: "));
    EXPECT_TRUE(onPage(1, "Nije smesteno: 2"));
    const std::string tooLarge = "RB 6 (2 kom): veci od table posle obreza 960 x 460 mm (po smeru godova)";
    EXPECT_TRUE(onPage(1, tooLarge));
    EXPECT_EQ(notPlacedLine(l), tooLarge);

    const std::vector<BoardGroup> groups = boardGroups(l);
    ASSERT_EQ(groups.size(), 2u);
    const std::string caption = cuttingLayoutCaption(l, groups[0]);
    // Every page says whose sheet it is; a board's page keys the bands on it.
    for (int page = 1; page <= 3; ++page)
        EXPECT_NE(canvas.findText("Nalog K7MX4A  |  Kupac: Petrovi\u0107  |  Posao: Kuhinja Petrovic  |  14.12.2026.",
                                  page),
                  nullptr)
            << page;
    EXPECT_NE(canvas.findText("Kant trake:", 2), nullptr);
    EXPECT_NE(canvas.findText("1 ABS2 ABS 2 mm", 2), nullptr);
    EXPECT_NE(canvas.findText("2 PVC04 PVC 0.45 mm", 2), nullptr);
    EXPECT_EQ(canvas.findText("Kant trake:", 3), nullptr) << "the third board has no banded part";
    EXPECT_NE(caption.find("tabla 1-2 / 3  x 2"), std::string::npos) << caption;
    EXPECT_NE(caption.find("rez 4 mm, obrez 20/20/20/20 mm"), std::string::npos) << caption;
    EXPECT_TRUE(onPage(2, "tabla 1-2 / 3  x 2"));
    EXPECT_TRUE(onPage(3, "tabla 3 / 3"));
    EXPECT_NE(canvas.findText("K R O J N A   L I S T A", 3), nullptr);

    test::RecordingCanvas empty(7016, 4961);
    EXPECT_EQ(printCuttingLayout(empty, job, {}, settings), PrintOutcome::Printed);
    EXPECT_EQ(empty.pages, 1);
    EXPECT_NE(empty.findText("Nema tabli za krojenje."), nullptr);

    test::RecordingCanvas cancelled(7016, 4961);
    cancelled.abortAtQuestion = 2;
    EXPECT_EQ(printCuttingLayout(cancelled, job, l, settings), PrintOutcome::Cancelled);
}

// A crowded board as the page draws it (A4 landscape at 600 dpi): dozens of small parts in
// narrow stacks, and parts too small for their size, which show only their number.
TEST(CuttingLayoutPrintout, OnACrowdedBoardCutNumbersKeepClearOfTextsAndEachOther)
{
    Job job;
    JobMaterial board;
    board.setCode("IV18");
    board.setLength(2750);
    board.setWidth(1830);
    job.materials = {board};
    const std::vector<std::array<std::int32_t, 3>> sizes = {
        {165, 113, 9}, {187, 118, 8}, {146, 120, 6}, {165, 101, 6}, {109, 111, 5}, {249, 89, 5}, {60, 40, 2},
        {1159, 496, 1}, {930, 408, 1}, {634, 514, 1}, {619, 502, 1}, {1106, 455, 1}, {1021, 397, 1}};
    for (const auto& [length, width, quantity] : sizes)
        job.elements.push_back(test::makeElement({.length = length,
                                                  .width = width,
                                                  .quantity = static_cast<std::uint16_t>(quantity),
                                                  .materialIndex = 1}));
    const layout::LayoutSettings settings{4, {10, 10, 10, 10}, 3};
    const layout::JobLayout l = layout::layoutJob(job, settings, {3'000'000, nullptr});
    ASSERT_FALSE(l.boards.empty());
    test::RecordingCanvas canvas(7016, 4961);
    drawLayoutBoard(canvas, job, l, 0, settings, {200, 700, 6816, 4700});

    std::vector<const test::CanvasOp*> numbers;
    std::vector<Rect> texts;
    for (const test::CanvasOp* op : canvas.texts()) {
        if (op->font.colour == Rgb{200, 0, 0})
            numbers.push_back(op);
        else
            texts.push_back(textBox(canvas, *op));
    }
    ASSERT_GT(numbers.size(), 60u);
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    // A number covers a text or a number drawn before it only where its line leaves no room even
    // for the smallest size, on the line or beside it: a few, in the narrowest stacks.
    std::size_t covering = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const Rect box = textBox(canvas, *numbers[i]);
        bool covers = std::any_of(texts.begin(), texts.end(), [&](const Rect& t) { return overlap(box, t); });
        for (std::size_t j = 0; j < i; ++j)
            covers = covers || overlap(box, textBox(canvas, *numbers[j]));
        if (covers) {
            ++covering;
            EXPECT_EQ(numbers[i]->font.size, 5) << numbers[i]->text;
        }
    }
    EXPECT_LE(covering, numbers.size() / 8);

    // The smallest parts show their number; their sizes are listed under the board once per
    // element, with no line across the parts.
    const test::CanvasOp* listed = canvas.findText("7: 60 x 40");
    ASSERT_NE(listed, nullptr);
    EXPECT_GT(listed->y, 4000);
    int tagged = 0;
    for (const test::CanvasOp* op : canvas.texts())
        tagged += op->text == "7" && op->y < listed->y ? 1 : 0;
    EXPECT_EQ(tagged, 2);
    for (const test::CanvasOp& op : canvas.ops) {
        if (op.kind == test::CanvasOp::Line && op.pen.colour == kBlack && op.pen.width == 1) {
            ADD_FAILURE() << "a line from a part to its text under the board";
        }
    }
}

// Each band kind has a bar of its own: six looks before they repeat, a band by its place in the
// job's band list.
TEST(CuttingLayoutPrintout, BandsAreToldApartByTheirBars)
{
    std::set<std::vector<std::tuple<int, int, int, int, int>>> looks;
    for (int style = 0; style < kBandStyles; ++style) {
        test::RecordingCanvas canvas(7016, 4961);
        drawBandBar(canvas, {100, 100, 1100, 114}, true, style);
        std::vector<std::tuple<int, int, int, int, int>> look;
        for (const test::CanvasOp& op : canvas.ops)
            if (op.kind == test::CanvasOp::Fill || op.kind == test::CanvasOp::Line) {
                const Rgb c = op.kind == test::CanvasOp::Fill ? op.brush.colour : op.pen.colour;
                look.emplace_back((c.r << 16) | (c.g << 8) | c.b, op.rect.left, op.rect.top, op.rect.right,
                                  op.rect.bottom);
            }
        EXPECT_FALSE(look.empty()) << style;
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(kBandStyles));
    Job job;
    job.edgeBands = {test::makeBand(7, "A"), test::makeBand(3, "B")};
    EXPECT_EQ(bandStyle(job, 7), 0);
    EXPECT_EQ(bandStyle(job, 3), 1);
}

// The page counts the stages of the plan it draws as the setting does: the cut that trims a part
// alone in its piece after the last stage belongs to that stage.
TEST(CuttingLayoutPrintout, ABoardPageCountsNoMoreStagesThanTheSettingAllows)
{
    const layout::JobLayout l = sampleBoard();
    const Job job = sampleJob();
    for (const auto& [stages, line] : {std::pair{2, "faza: 2 + obrezivanje"}, std::pair{0, "faza: 3"}}) {
        SettingsBlock settings;
        settings.setCuttingStages(stages);
        test::RecordingCanvas canvas(7016, 4961);
        EXPECT_EQ(printCuttingLayout(canvas, job, l, settings), PrintOutcome::Printed);
        bool found = false;
        for (const test::CanvasOp* op : canvas.texts(2))
            found = found || op->text.find(line) != std::string::npos;
        EXPECT_TRUE(found) << line;
    }
}

TEST(CuttingLayoutPrintout, ABoardThatCannotBeCutEdgeToEdgeIsSaidSoWithoutCutNumbers)
{
    layout::JobLayout l;
    layout::MaterialLayout m;
    m.code = "IV18";
    m.sheet = {300, 300, 0, 0, 0, 0, 0};
    m.boards = 1;
    m.pieces = 5;
    l.materials.push_back(m);
    layout::LayoutBoard pinwheel;
    pinwheel.parts = {{1, 0, 0, 200, 100, false, false},
                      {1, 200, 0, 100, 200, false, false},
                      {1, 100, 200, 200, 100, false, false},
                      {1, 0, 100, 100, 200, false, false},
                      {2, 100, 100, 100, 100, false, false}};
    l.boards.push_back(pinwheel);
    Job job;
    job.elements = {test::makeElement(200, 100, {}, 4), test::makeElement(100, 100)};
    test::RecordingCanvas canvas(7016, 4961);
    EXPECT_EQ(printCuttingLayout(canvas, job, l, SettingsBlock{}), PrintOutcome::Printed);
    const auto onPage = [&](int page, std::string_view part) {
        for (const test::CanvasOp* op : canvas.texts(page))
            if (op->text.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(onPage(1, "se ne mogu seci od ivice do ivice"));
    EXPECT_TRUE(onPage(2, "raspored se ne moze seci od ivice do ivice"));
    for (const test::CanvasOp* op : canvas.texts())
        EXPECT_NE(op->font.colour, (Rgb{200, 0, 0})) << op->text;
}

TEST(CuttingLayoutPrintout, TheStatusLineNamesTheFirstPartsNotPlacedAndCountsTheRest)
{
    Job job;
    for (int i = 0; i < 6; ++i)
        job.elements.push_back(test::makeElement(100, 0));
    layout::JobLayout l;
    for (std::size_t rb = 1; rb <= 6; ++rb)
        l.notPlaced.push_back({rb, layout::NotPlacedReason::NoSize});
    l.notPlaced.push_back({6, layout::NotPlacedReason::NoMaterial});
    EXPECT_EQ(notPlacedLine(l, 2), "RB 1: duzina ili sirina nije veca od 0; RB 2: duzina ili sirina nije veca od "
                                        "0; i jos 5");
    EXPECT_EQ(notPlacedEntries(l).back(), "RB 6: nema materijala, a nijedan nije tekuci");
}

} // namespace
} // namespace korvadel::print
