// Sizes typed as finished sizes: each banded side's band thickness comes off the size a part is
// cut at, on the layout, the sheet, the labels and the quote's areas, while the job keeps what
// was typed.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "layout/job_layout.h"
#include "layout/quote.h"
#include "model/lists/side_lists.h"
#include "model/settings/settings_block.h"
#include "print/cutting_layout_printout.h"
#include "print/label_texts.h"
#include "support/element_builders.h"
#include "support/recording_canvas.h"

namespace korvadel {
namespace {

JobMaterial board()
{
    JobMaterial m;
    m.setCode("IV18");
    m.setLabel("Iverica");
    m.setLength(2800);
    m.setWidth(2070);
    m.setPricePerSquareMetre(10);
    return m;
}

// A door of 716 x 596 with 2 mm band on all four sides.
Job doorJob(std::int32_t length = 716, std::int32_t width = 596, std::uint8_t band = 1)
{
    Job job;
    job.materials = {board()};
    job.currentMaterialPosition = 1;
    job.edgeBands = {test::makeBand(1, "ABS2", "ABS 2 mm", 0.5, 2)};
    job.elements = {test::makeElement(
        {.length = length, .width = width, .quantity = 2, .label = "Vrata", .edges = {band, band, band, band}})};
    return job;
}

double boardLineQuantity(const layout::Quote& quote)
{
    for (const layout::QuoteLine& line : quote.lines)
        if (line.kind == layout::QuoteLineKind::Board)
            return line.quantity;
    ADD_FAILURE() << "no board line";
    return 0;
}

double bandLineQuantity(const layout::Quote& quote)
{
    for (const layout::QuoteLine& line : quote.lines)
        if (line.kind == layout::QuoteLineKind::Band)
            return line.quantity;
    ADD_FAILURE() << "no band line";
    return 0;
}

TEST(FinishedSizes, ABandedDoorIsCutLabelledAndChargedLessItsBandsOnlyWithTheSetting)
{
    struct Case {
        bool finished;
        std::int32_t cutLength;
        std::int32_t cutWidth;
        const char* sheetLine;
    };
    const Case cases[] = {
        {false, 716, 596, "Dimenzije su mere za krojenje"},
        {true, 712, 592, "Dimenzije su gotove mere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished ? "finished sizes" : "cut sizes");
        SettingsBlock settings;
        settings.setPrintInMillimetres(1);
        settings.setPrintEdgeBanding(1);
        settings.setRoundingExponent(-2);
        settings.setFinishedSizes(c.finished);
        settings.setBoardCharging(1); // the parts' area, so that the quote shows the size too
        const Job job = doorJob();

        const layout::JobLayout cut = layout::layoutJob(job, layout::layoutSettings(settings));
        ASSERT_EQ(cut.boards.size(), 1u);
        ASSERT_EQ(cut.boards[0].parts.size(), 2u);
        for (const layout::LayoutPart& p : cut.boards[0].parts) {
            EXPECT_EQ(p.rotated ? p.dy : p.dx, c.cutLength);
            EXPECT_EQ(p.rotated ? p.dx : p.dy, c.cutWidth);
        }
        // The job keeps the typed size.
        EXPECT_EQ(job.elements[0].length(), 716);
        EXPECT_EQ(job.elements[0].width(), 596);

        const std::vector<print::LabelContent> labels = print::labelContents(job, {"", "Nalog", {}, 0}, settings);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].size.rfind(std::to_string(c.cutLength), 0), 0u) << labels[0].size;
        EXPECT_NE(labels[0].size.find(" x " + std::to_string(c.cutWidth)), std::string::npos) << labels[0].size;
        // The label's check is the typed part's, so a scan finds the part whatever the setting.
        SettingsBlock typedSizes = settings;
        typedSizes.setFinishedSizes(false);
        EXPECT_EQ(labels[0].barcode, print::labelContents(job, {"", "Nalog", {}, 0}, typedSizes)[0].barcode);

        // The parts' area is the cut area: the same as a door typed at the cut size without bands.
        const layout::Quote quote = layout::computeQuote(job, cut, layout::quoteSettings(settings));
        SettingsBlock plain = settings;
        plain.setFinishedSizes(false);
        const Job typedCut = doorJob(c.cutLength, c.cutWidth, 0);
        const layout::Quote expected = layout::computeQuote(
            typedCut, layout::layoutJob(typedCut, layout::layoutSettings(plain)), layout::quoteSettings(plain));
        EXPECT_DOUBLE_EQ(boardLineQuantity(quote), boardLineQuantity(expected));
        // The band covers the finished edge: its metres are the typed sizes' either way (two doors
        // of 2 x 716 + 2 x 596 mm, 5.248 m, rounded to the money's hundredths as a quantity is).
        EXPECT_DOUBLE_EQ(bandLineQuantity(quote), 5.25);

        test::RecordingCanvas canvas(7016, 4961);
        ASSERT_EQ(print::printCuttingLayout(canvas, job, cut, settings), print::PrintOutcome::Printed);
        bool said = false;
        for (const test::CanvasOp* op : canvas.texts(1))
            said = said || op->text.find(c.sheetLine) != std::string::npos;
        EXPECT_TRUE(said) << c.sheetLine;
    }
}

TEST(FinishedSizes, EachBandedSideLosesItsOwnBandsThickness)
{
    const JobEdgeBandList bands = {test::makeBand(1, "ABS2", "", 0, 2), test::makeBand(2, "ABS045", "", 0, 0.45),
                                   test::makeBand(3, "NOVA", "", 0, 0)};
    struct Case {
        const char* name;
        std::array<std::uint8_t, 4> edges; // top, bottom, left, right
        bool finished;
        std::int32_t length;
        std::int32_t width;
    };
    const Case cases[] = {
        {"top and bottom run along the length and come off the width", {1, 1, 0, 0}, true, 716, 592},
        {"left and right come off the length", {0, 0, 1, 1}, true, 712, 596},
        {"one side of 2 mm", {1, 0, 0, 0}, true, 716, 594},
        {"2 mm and 0.45 mm: 713.55 rounds to 714", {0, 0, 1, 2}, true, 714, 596},
        {"0.45 mm alone rounds away", {2, 0, 0, 0}, true, 716, 596},
        {"0.45 mm on both sides is 1 mm", {2, 2, 2, 2}, true, 715, 595},
        {"a band without a thickness", {3, 3, 3, 3}, true, 716, 596},
        {"a band the job does not have", {9, 9, 9, 9}, true, 716, 596},
        {"the setting off", {1, 1, 1, 1}, false, 716, 596},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Element typed = test::makeElement({.length = 716, .width = 596, .quantity = 3, .edges = c.edges});
        const Element cut = cutSizeElement(typed, bands, c.finished);
        EXPECT_EQ(cut.length(), c.length);
        EXPECT_EQ(cut.width(), c.width);
        EXPECT_EQ(cut.quantity(), 3);
        EXPECT_EQ(cut.edges(), typed.edges());
    }
    // A part smaller than its bands has no size left: the layout says so instead of cutting it.
    const Element strip = test::makeElement({.length = 300, .width = 3, .edges = {1, 1, 0, 0}});
    EXPECT_EQ(cutSizeElement(strip, bands, true).width(), 0);
    Job job = doorJob();
    job.elements = {strip};
    layout::LayoutSettings settings;
    settings.finishedSizes = true;
    const layout::JobLayout l = layout::layoutJob(job, settings);
    ASSERT_EQ(l.notPlaced.size(), 1u);
    EXPECT_EQ(l.notPlaced[0].reason, layout::NotPlacedReason::NoSize);
}

} // namespace
} // namespace korvadel
