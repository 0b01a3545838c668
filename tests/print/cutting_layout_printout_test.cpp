#include "print/cutting_layout_printout.h"

#include <gtest/gtest.h>

#include "model/settings_block.h"
#include "support/element_builders.h"
#include "support/recording_canvas.h"

namespace korvadel::print {
namespace {

// One 1000 x 500 board with trims of 20 all round and two parts, one turned and one with grain.
layout::JobLayout twoPartBoard()
{
    layout::JobLayout l;
    layout::MaterialLayout m;
    m.position = 1;
    m.code = "IV18";
    m.label = "Iverica";
    m.sheet = {1000, 500, 20, 20, 20, 20, 4};
    m.boards = 1;
    l.materials.push_back(m);
    layout::LayoutBoard b;
    b.parts = {{1, 20, 20, 400, 300, false, true}, {2, 424, 20, 300, 460, true, false}};
    l.boards.push_back(b);
    return l;
}

TEST(CuttingLayoutPrintout, BoardPartsAndHatchStayOnTheBoardAndPartsShowNumberAndSize)
{
    test::RecordingCanvas canvas(7016, 4961); // A4 landscape at 600 dpi
    const layout::JobLayout l = twoPartBoard();
    const Rect area{100, 200, 5100, 3200}; // 5 pixels a millimetre across, the height to spare
    drawLayoutBoard(canvas, l, 0, area);
    // The board is 5000 x 2500 pixels, centred across; the trimmed area starts 100 pixels in.
    const Rect usable{100 + 100, 200 + 100, 100 + 4900, 200 + 2400};
    int hatchLines = 0;
    for (const test::CanvasOp& op : canvas.ops) {
        if (op.kind != test::CanvasOp::Line || op.pen.colour == kBlack)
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
    // Each part with its number and the element's own length x width, the turned one too.
    EXPECT_NE(canvas.findText("1"), nullptr);
    EXPECT_NE(canvas.findText("400 x 300"), nullptr);
    EXPECT_NE(canvas.findText("2"), nullptr);
    EXPECT_NE(canvas.findText("460 x 300"), nullptr);
    // The grain part is tinted; the other white over the hatch.
    bool tinted = false;
    for (const test::CanvasOp& op : canvas.ops)
        if (op.kind == test::CanvasOp::Fill && op.rect == Rect{200, 300, 2200, 1800})
            tinted = op.brush.colour != kWhite;
    EXPECT_TRUE(tinted);
}

TEST(CuttingLayoutPrintout, OnePageABoardAndAPageSayingSoWithoutBoards)
{
    Job job;
    job.customerName = "Petrovi\xE6";
    layout::JobLayout l = twoPartBoard();
    l.boards.push_back(l.boards[0]);
    SettingsBlock settings;
    test::RecordingCanvas canvas(7016, 4961);
    EXPECT_EQ(printCuttingLayout(canvas, job, l, settings), PrintOutcome::Printed);
    EXPECT_EQ(canvas.pages, 2);
    EXPECT_NE(canvas.findText("K R O J N A   L I S T A", 2), nullptr);
    const std::string caption = cuttingLayoutCaption(job, l, 1);
    EXPECT_NE(caption.find("Petrovi\u0107"), std::string::npos) << caption;
    EXPECT_NE(caption.find("tabla 2 / 2"), std::string::npos) << caption;
    EXPECT_NE(caption.find("rez 4 mm, obrez 20/20/20/20 mm"), std::string::npos) << caption;

    test::RecordingCanvas empty(7016, 4961);
    EXPECT_EQ(printCuttingLayout(empty, job, {}, settings), PrintOutcome::Printed);
    EXPECT_EQ(empty.pages, 1);
    EXPECT_NE(empty.findText("Nema tabli za krojenje."), nullptr);

    test::RecordingCanvas cancelled(7016, 4961);
    cancelled.abortAtQuestion = 2;
    EXPECT_EQ(printCuttingLayout(cancelled, job, l, settings), PrintOutcome::Cancelled);
}

} // namespace
} // namespace korvadel::print
