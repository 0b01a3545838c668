#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <tuple>

#include <string>

#include "model/files/job_code.h"
#include "model/settings/settings_block.h"
#include "print/label_barcode.h"
#include "print/label_layout.h"
#include "print/label_printout.h"
#include "print/label_texts.h"
#include "print/print_frame.h"
#include "support/element_builders.h"
#include "support/recording_canvas.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::print;
using namespace korvadel::test;

namespace {

SettingsBlock labelSettings()
{
    SettingsBlock settings;
    settings.setPrintInMillimetres(1);
    settings.setPrintEdgeBanding(1);
    return settings;
}

// Elements with 10, 3 and 4 pieces.
Job labelJob()
{
    Job job;
    job.customerName = "Kupac";
    job.edgeBands = {makeBand(1, "KT1")};
    JobMaterial m;
    m.setCode("IV18");
    m.setLabel("Iveral bela");
    job.materials.push_back(m);
    job.addInfo = {makeInfo(1, {"", "rupe za sarke"})};
    job.elements = {makeElement({.length = 720, .width = 560, .quantity = 10, .label = "Bok", .edges = {1, 1, 0, 0},
                                 .texture = 1, .materialIndex = 1, .addInfoId = 1}),
                    makeElement(400, 300, "Polica", 3), makeElement(800, 100, "Cokla", 4)};
    return job;
}

// The texts printed below the bars, one per label.
std::vector<const CanvasOp*> barcodeCaptions(const RecordingCanvas& canvas)
{
    std::vector<const CanvasOp*> out;
    for (const CanvasOp* op : canvas.texts())
        if ((op->kind == CanvasOp::Text || op->kind == CanvasOp::ClippedText) && op->text.starts_with("N/"))
            out.push_back(op);
    return out;
}

} // namespace

TEST(Labels, OnePerElementOrOnePerNPieces)
{
    const Job job = labelJob();
    struct Case {
        int every;
        std::vector<std::size_t> elements;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {0, {}, {"KOM 10", "KOM 3", "KOM 4"}},
        {0, {2}, {"KOM 4"}},
        {4, {}, {"KOM 4 (1/3, ukupno 10)", "KOM 4 (2/3, ukupno 10)", "KOM 2 (3/3, ukupno 10)", "KOM 3 (1/1, ukupno 3)",
                 "KOM 4 (1/1, ukupno 4)"}},
    };
    for (const Case& c : cases) {
        const auto labels = labelContents(job, {job.customerName, "Nalog 7", c.elements, c.every}, labelSettings());
        std::vector<std::string> pieces;
        for (const LabelContent& l : labels)
            pieces.push_back(l.pieces);
        EXPECT_EQ(pieces, c.pieces) << c.every;
        // Counted without building them, the same number.
        EXPECT_EQ(labelCount(job, {job.customerName, "Nalog 7", c.elements, c.every}), labels.size()) << c.every;
    }
    // n = 1: a label for every piece.
    EXPECT_EQ(labelContents(job, {"", "x", {}, 1}, labelSettings()).size(), 17u);

    const LabelContent first = labelContents(job, {job.customerName, "Nalog 7", {}, 0}, labelSettings()).front();
    EXPECT_EQ(first.heading, "Kupac - Nalog 7");
    EXPECT_EQ(first.number, "RB 1");
    EXPECT_EQ(first.size.substr(0, 3), "720");
    EXPECT_NE(first.size.find(" x 560"), std::string::npos);
    EXPECT_EQ(first.material, "IV18 Iveral bela");
    EXPECT_TRUE(first.grain);
    EXPECT_EQ(first.info, std::vector<std::string>{"rupe za sarke"});
    // The element number and the part's check follow the job's code (or, for a caller without a
    // code, its name).
    EXPECT_EQ(first.barcode, "Nalog_7/1/" + partCheck(job, job.elements[0]));
    EXPECT_EQ(labelBarcodeText("Dugačko ime naloga", 12), "Duga_ko_ime_/12");
    EXPECT_EQ(
        labelContents(job, {job.customerName, "13.12.2026. - Kupac", {}, 0, "K7MX4A"}, labelSettings())[1].barcode,
        "K7MX4A/2/" + partCheck(job, job.elements[1]));
}

TEST(Labels, SheetPositionsAndPageBreak)
{
    const Job job = labelJob();
    const auto labels = labelContents(job, {"", "N", {}, 1}, labelSettings()); // 17 labels
    LabelLayout layout;
    layout.columns = 2;
    layout.rows = 4;
    layout.marginLeftMm = 10;
    layout.marginTopMm = 20;
    layout.gapXMm = 5;
    layout.gapYMm = 2;
    RecordingCanvas canvas;
    ASSERT_EQ(printLabels(canvas, labels, layout), PrintOutcome::Printed);
    EXPECT_EQ(canvas.pages, 3); // 8 + 8 + 1

    // 600 dpi: 10 mm = 236 px; second column starts 10 + 70 + 5 mm in; second row 20 + 37 + 2 mm down.
    EXPECT_EQ(labelRect(canvas, layout, 0), (Rect{236, 472, 1890, 1346}));
    EXPECT_EQ(labelRect(canvas, layout, 1).left, 2008);
    EXPECT_EQ(labelRect(canvas, layout, 2).top, 1394);
    EXPECT_EQ(labelRect(canvas, layout, 7).top, 3236); // 137 mm, not three rounded steps

    // Each label's texts lie inside its own box, on the page it belongs to.
    const auto captions = barcodeCaptions(canvas);
    ASSERT_EQ(captions.size(), labels.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(captions[i]->page, static_cast<int>(i / 8 + 1));
        const Rect box = labelRect(canvas, layout, static_cast<int>(i % 8));
        EXPECT_GE(captions[i]->x, box.left);
        EXPECT_LT(captions[i]->y, box.bottom);
        EXPECT_GT(captions[i]->y, box.top);
    }
    // The bars: black fills inside the first label's box, not wider than it.
    const Rect box = labelRect(canvas, layout, 0);
    int bars = 0;
    for (const CanvasOp& op : canvas.ops)
        if (op.kind == CanvasOp::Fill && op.page == 1 && op.rect.left >= box.left && op.rect.right <= box.right &&
            op.rect.bottom <= box.bottom && op.brush.colour == kBlack) {
            ++bars;
            EXPECT_GT(op.rect.width(), 0);
        }
    EXPECT_GT(bars, 10);
}

TEST(Labels, RollPrintsOnePerPage)
{
    const Job job = labelJob();
    LabelLayout layout;
    layout.roll = true;
    RecordingCanvas canvas(2362, 1181); // 100 x 50 mm at 600 dpi
    ASSERT_EQ(printLabels(canvas, labelContents(job, {"", "N", {}, 4}, labelSettings()), layout), PrintOutcome::Printed);
    EXPECT_EQ(canvas.pages, 5);
    EXPECT_EQ(labelRect(canvas, layout, 0), (Rect{0, 0, 2362, 1181}));
    EXPECT_NE(canvas.findText("KOM 2 (3/3, ukupno 10)", 3), nullptr);
}

TEST(Labels, Code128BarsComeFromTheSymbol)
{
    const BarcodeBars bars = code128Bars("N/1");
    // Start, 3 characters, check character: 11 modules each, and the 13-module stop.
    EXPECT_EQ(bars.modules, 5 * 11 + 13);
    int end = 0;
    for (const BarcodeBars::Bar& b : bars.bars) {
        EXPECT_GE(b.start, end); // left to right, never overlapping
        EXPECT_GT(b.width, 0);
        end = b.start + b.width;
    }
    EXPECT_EQ(end, bars.modules); // the stop pattern ends with a bar
    EXPECT_EQ(bars.bars.size(), 5u * 3 + 4); // three bars per character, four in the stop
    EXPECT_EQ(code128Bars("").modules, 0);
}

TEST(Labels, NarrowLabelsGetAQrCodeAndTooSmallOnesTheSizeThatWorks)
{
    // 203 dpi: Code 128 with modules of two dots or more where it fits with its quiet zones,
    // else a QR code in the corner, its modules two dots too.
    const auto plan = [](double w, double h) {
        return planBarcode("K7MX4A/65535/ACEF", roundPixels(w / 25.4 * 203), roundPixels(h / 25.4 * 203), 203, 203);
    };
    EXPECT_EQ(plan(100, 50).kind, BarcodePlan::Kind::Code128);
    EXPECT_GE(plan(100, 50).module, 2);
    EXPECT_EQ(plan(40, 25).kind, BarcodePlan::Kind::Qr);
    EXPECT_EQ(plan(20, 15).kind, BarcodePlan::Kind::Qr);
    EXPECT_EQ(plan(20, 15).module, 3); // 0.375 mm: a QR code's corner marks want a little more
    EXPECT_EQ(plan(10, 8).kind, BarcodePlan::Kind::None);
    // Too small for either: refused with the smallest size that takes one, which does.
    const std::string problem = labelBarcodeProblem(18, 9, 203);
    EXPECT_TRUE(problem.starts_with("Na etiketu 18 x 9 mm ne staje bar-kod; najmanja etiketa na koju staje je "))
        << problem;
    double w = 0;
    double h = 0;
    ASSERT_EQ(std::sscanf(problem.c_str() + problem.rfind("je ") + 3, "%lf x %lf", &w, &h), 2) << problem;
    EXPECT_EQ(labelBarcodeProblem(w, h, 203), "");
    if (h > 9) {
        EXPECT_NE(labelBarcodeProblem(w, h - 1, 203), "");
    }
    if (w > 18) {
        EXPECT_NE(labelBarcodeProblem(w - 1, h, 203), "");
    }
    EXPECT_EQ(labelBarcodeProblem(20, 15, 300), "");

    // Drawn on a PDF page: the QR code's modules are squares of 0.25 mm or more, inside the label.
    const Job job = labelJob();
    LabelLayout layout;
    layout.roll = true;
    layout.rollWidthMm = 20;
    layout.rollHeightMm = 15;
    RecordingCanvas canvas(472, 354); // 20 x 15 mm at 600 dpi
    ASSERT_EQ(printLabels(canvas, labelContents(job, {"", "N", {0}, 0, "K7MX4A"}, labelSettings()), layout),
              PrintOutcome::Printed);
    int modules = 0;
    for (const CanvasOp& op : canvas.ops)
        if (op.kind == CanvasOp::Fill && op.brush.colour == kBlack) {
            ++modules;
            EXPECT_GE(op.rect.height(), 6); // 0.25 mm at 600 dpi
            EXPECT_GE(op.rect.left, 12);    // 0.5 mm
            EXPECT_LE(op.rect.right, 472 - 12);
            EXPECT_LE(op.rect.bottom, 354 - 12);
        }
    EXPECT_GT(modules, 21);
}

TEST(Labels, LayoutIsCheckedAndRemembered)
{
    EXPECT_EQ(labelLayoutProblem(LabelLayout{}), "");
    LabelLayout tooMany;
    tooMany.rows = 9;
    EXPECT_NE(labelLayoutProblem(tooMany), "");
    LabelLayout roll;
    roll.roll = true;
    roll.rollWidthMm = 5;
    EXPECT_NE(labelLayoutProblem(roll), "");
    // The grids that A4 holds at the smallest label size are accepted; one more is refused with
    // the range that fits.
    for (const auto& [columns, rows, fits] : {std::tuple{10, 19, true}, std::tuple{11, 1, false},
                                              std::tuple{1, 20, false}, std::tuple{20, 40, false}}) {
        LabelLayout grid;
        grid.columns = columns;
        grid.rows = rows;
        grid.marginLeftMm = grid.marginTopMm = grid.gapXMm = grid.gapYMm = 0;
        grid.labelWidthMm = 210.0 / columns;
        grid.labelHeightMm = 297.0 / rows;
        const std::string problem = labelLayoutProblem(grid);
        EXPECT_EQ(problem.empty(), fits) << columns << "x" << rows << ": " << problem;
        if (!fits) {
            EXPECT_EQ(problem, "Na A4 list staje najvise 10 kolona i 19 redova etiketa (najmanje 20 x 15 mm).");
        }
    }

    korvadel::scratch::ScratchFolder dir;
    const std::string path = dir.file("Etikete.txt");
    EXPECT_EQ(readLabelLayout(path), LabelLayout{});
    LabelLayout custom;
    custom.roll = true;
    custom.rollWidthMm = 58.5;
    custom.rollHeightMm = 40;
    custom.columns = 2;
    ASSERT_TRUE(writeLabelLayout(path, custom));
    EXPECT_EQ(readLabelLayout(path), custom);
    custom.zpl = true;
    custom.dpi = 300;
    custom.darkness = 25;
    ASSERT_TRUE(writeLabelLayout(path, custom));
    EXPECT_EQ(readLabelLayout(path), custom);
}

// The heading gives way word by word: the customer's name first, then the job's name, and never
// leaves the start of a word behind ("A", "Jov", "Mark" read as other names).
TEST(LabelTexts, HeadingsLoseWholeWordsNeverHalfOfOne)
{
    // One pixel a character.
    const TextWidth measure = [](std::string_view t) {
        return static_cast<int>(std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    const LabelLine named{.text = "Ana Jovanovi\u0107", .bold = true, .keep = " - 14.12.2026."};
    const LabelLine marko{.text = "Marko", .bold = true, .keep = " - Primer kuhinja"};
    const struct {
        const LabelLine& line;
        int width;
        std::string expected;
    } cases[] = {
        {named, 40, "Ana Jovanovi\u0107 - 14.12.2026."},
        {named, 20, "Ana - 14.12.2026."},
        {named, 16, "14.12.2026."}, // "A - 14.12.2026." before
        {named, 8, ""},             // not even the date: nothing, rather than "14.12.20"
        {marko, 20, "Primer kuhinja"},
        {marko, 10, "Primer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitLabelLine(c.line, c.width, measure), c.expected) << c.line.text << " in " << c.width;
    EXPECT_EQ(fitAtWord("Jovanovi\u0107 - Stolarija", 5, measure), "");
    EXPECT_EQ(fitAtWord("Bok levi", 5, measure), "Bok");
}
