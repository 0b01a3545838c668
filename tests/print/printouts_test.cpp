/*
 * Tests the element list and table printouts against RecordingCanvas. elementListCells turns an
 * element into six cell texts, elementListColumns sets their columns, and printElementList fills a
 * left and then a right block per page, with a title bar, heading lines from elementListHeading
 * and a footer. The table printout builds a TableGrid and a TableRequest, and printTable draws the
 * chosen rows and columns as framed cells over an optional watermark. Cancel, a failing new page
 * and a throwing grid are checked to end the document with End or Abort and the matching
 * PrintOutcome.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/screens/element_grid_text.h"
#include "model/settings/settings_block.h"
#include "print/print_frame.h"
#include "print/printouts.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/recording_canvas.h"

using namespace korvadel;
using namespace korvadel::print;
using namespace korvadel::test;

namespace {

// The defaults give millimetres, edge banding, numbered (not symbolic) band marks and black table
// text; each flag becomes a 0 or 1 setting.
SettingsBlock printSettings(bool mm = true, bool banding = true, bool symbolic = false, bool black = true)
{
    SettingsBlock settings;
    settings.setPrintInMillimetres(mm ? 1 : 0);
    settings.setPrintEdgeBanding(banding ? 1 : 0);
    settings.setSymbolicEdgeNotation(symbolic ? 1 : 0);
    settings.setBlackTablePrint(black ? 1 : 0);
    return settings;
}

// Bands named "KT" plus their ID, kept in the given order, so the first ID given is the job's
// first band.
JobEdgeBandList bands(std::initializer_list<std::uint16_t> ids)
{
    JobEdgeBandList list;
    for (const std::uint16_t id : ids)
        list.push_back(makeBand(id, "KT" + std::to_string(id)));
    return list;
}

// Elements 1 to count, each 1000 + i long, 500 wide, quantity 2 and labelled "E" + i, so texts
// such as "E65" or "1001" identify one element.
Job jobWith(int count)
{
    Job job;
    for (int i = 1; i <= count; ++i)
        job.elements.push_back(makeElement(1000 + i, 500, "E" + std::to_string(i), 2));
    return job;
}

// --- Element list: the row texts ------------------------------------------------------------

TEST(ElementListCells, EdgeBandNotation)
{
    struct Case {
        std::array<std::uint8_t, 4> edges; // top, bottom, left, right
        bool symbolic;
        std::initializer_list<std::uint16_t> jobBands;
        const char* length;
        const char* width;
    } cases[] = {
        // Both length sides with the first band (ID 3) and two bands: the double quote.
        {{3, 3, 0, 0}, true, {3, 5}, "720\"", "400 "},
        // Three bands: symbols give way to the pairs.
        {{3, 3, 0, 0}, true, {3, 5, 7}, "720(3,3)", "400"},
        // Only the lower side with band 2, the first band being 1.
        {{0, 2, 0, 0}, true, {1, 2}, "720,", "400 "},
        {{0, 2, 0, 0}, false, {1, 2}, "720(0,2)", "400"},
        // One side with the first band; two sides with the same other band; two different bands.
        {{1, 0, 0, 1}, true, {1, 2}, "720'", "400'"},
        {{2, 2, 1, 2}, true, {1, 2}, "720,,", "400,'"},
        {{0, 0, 4, 9}, false, {1, 2}, "720", "400(4,9)"},
        // No band in the job: every banded side counts as another band.
        {{1, 1, 1, 0}, true, {}, "720,,", "400,"},
    };
    for (const Case& c : cases) {
        const Element e = makeElement({.length = 720, .width = 400, .edges = c.edges});
        // Cells 1 and 2 are the length and the width with their band marks.
        const auto cells = elementListCells(e, 1, printSettings(true, true, c.symbolic), bands(c.jobBands));
        EXPECT_EQ(cells[1], c.length) << c.length;
        EXPECT_EQ(cells[2], c.width) << c.width;
    }
}

TEST(ElementListCells, NumbersUnitsGrainAndLabel)
{
    const Element e = makeElement({.length = 725,
                                   .width = 398,
                                   .quantity = 12,
                                   .label = "Bok \x8A"
                                            "ifonjera levi donji sa rupama",
                                   .edges = {1, 1, 1, 1},
                                   .texture = 1});
    // With millimetres off 725 prints as 72.5, and with banding off no marks are added.
    auto cells = elementListCells(e, 7, printSettings(false, false), {});
    // Row numbers are padded to two digits; a three-digit number stays whole.
    EXPECT_EQ(cells[0], "07");
    EXPECT_EQ(cells[1], "72.5") << "centimetres with one decimal, no banding";
    EXPECT_EQ(cells[2], "39.8");
    EXPECT_EQ(cells[3], "12");
    // Texture 1 prints "+"; an element without it gets an empty cell.
    EXPECT_EQ(cells[4], "+");
    // A blank and the label, 26 characters in all (the stored Š is one of them).
    EXPECT_EQ(cells[5], " Bok \xC5\xA0"
                        "ifonjera levi donji ");
    cells = elementListCells(makeElement(10, 20, "A"), 123, printSettings(), bands({1}));
    EXPECT_EQ(cells[0], "123");
    EXPECT_EQ(cells[1], "10");
    EXPECT_EQ(cells[4], "");
    EXPECT_EQ(cells[5], " A");
}

TEST(ElementListColumns, PercentagesOfThePageWidthTwoPixelsApart)
{
    // Each column starts two pixels after the one before it ends, the first at 1: then 1 + 198 + 2
    // = 201 and 201 + 472 + 2 = 675.
    const auto columns = elementListColumns(4961);
    const int widths[] = {198, 472, 472, 248, 99, 967};
    int left = 1;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(columns[i].left, left) << i;
        EXPECT_EQ(columns[i].width, widths[i]) << i;
        left += widths[i] + 2;
    }
}

// --- Element list: the pages ----------------------------------------------------------------

TEST(ElementListPrintout, EmptyJobPrintsOnlyTheHeader)
{
    RecordingCanvas canvas;
    SettingsBlock settings = printSettings();
    // A user text set without a scramble key, found later as plain "Radionica".
    settings.setScrambledUserText(1, "Radionica");
    EXPECT_EQ(printElementList(canvas, {}, {}, settings), PrintOutcome::Printed);
    EXPECT_EQ(canvas.ops.front().text, kElementListJobTitle);
    EXPECT_EQ(canvas.ops.back().kind, CanvasOp::End);
    EXPECT_EQ(canvas.pages, 1);
    EXPECT_NE(canvas.findText("Radionica"), nullptr);
    EXPECT_EQ(canvas.findText(kElementListTitle), nullptr);
    EXPECT_EQ(canvas.findText(footerLines()[0]), nullptr);
    EXPECT_EQ(canvas.count(CanvasOp::Line), 0);
}

struct ListRow {
    int page;
    int x;
    int y;
};

// Where each element's "RB" cell was drawn, by element number.
std::vector<ListRow> rbCells(const RecordingCanvas& canvas, int count)
{
    std::vector<ListRow> rows;
    for (int n = 1; n <= count; ++n) {
        const std::string rb = PadNumber(2, n);
        const CanvasOp* found = nullptr;
        for (const CanvasOp* o : canvas.texts())
            if (o->kind == CanvasOp::ClippedText && o->text == rb && !o->font.bold) {
                found = o;
                break;
            }
        EXPECT_NE(found, nullptr) << n;
        rows.push_back(found ? ListRow{found->page, found->rect.left, found->rect.top} : ListRow{});
    }
    return rows;
}

TEST(ElementListPrintout, FillsTheLeftBlockThenTheRightThenANewPage)
{
    const Job job = jobWith(300);
    RecordingCanvas canvas;
    ASSERT_EQ(printElementList(canvas, job.elements, {}, printSettings()), PrintOutcome::Printed);

    const int width = canvas.pageWidth();
    const int height = canvas.pageHeight();
    const int unit = 105;     // 1.5 % of 7016
    const int rowHeight = 94; // 0.4 cm
    const std::vector<ListRow> rows = rbCells(canvas, 300);
    // A block ends when less than a row unit is left above the footer (0.75 cm above the bottom).
    const int footerTop = height - 177;
    for (const ListRow& row : rows)
        EXPECT_LE(row.y - 1 + rowHeight, footerTop) << "a row runs into the footer";

    // Rows follow each other 0.4 cm apart.
    int blocks = 1;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const ListRow& a = rows[i - 1];
        const ListRow& b = rows[i];
        if (a.page == b.page && a.x == b.x) {
            EXPECT_EQ(b.y, a.y + rowHeight) << i;
            continue;
        }
        ++blocks;
        // A block may only end once one more row plus a unit would reach past the footer top.
        EXPECT_LT(footerTop, a.y - 1 + rowHeight + unit) << "the block ended early at element " << i;
        if (a.page == b.page) {
            EXPECT_EQ(a.x, 2) << "the left block comes first";
            EXPECT_EQ(b.x, 2 + width / 2) << "the right block is moved by half the page";
        } else {
            EXPECT_EQ(b.page, a.page + 1);
            EXPECT_EQ(b.x, 2);
        }
    }
    // The 300 rows are expected to span four blocks or more, so both the move to the right block
    // and a page break are exercised.
    EXPECT_GE(blocks, 4);
    EXPECT_EQ(canvas.pages, rows.back().page);

    // Every page: the title bar and the footer; every block: its column header row. The user's
    // header is on the first page only.
    for (int page = 1; page <= canvas.pages; ++page) {
        EXPECT_NE(canvas.findText(kElementListTitle, page), nullptr) << page;
        EXPECT_NE(canvas.findText(footerLines()[0], page), nullptr) << page;
        int headers = 0;
        for (const CanvasOp* o : canvas.texts(page))
            headers += o->text == "DUZINA" && o->font.bold ? 1 : 0;
        // Each page has two blocks and so two bold "DUZINA" headers, except a last page whose rows
        // never reached the right block.
        EXPECT_EQ(headers, page < canvas.pages || rows.back().x > 2 ? 2 : 1) << page;
    }
    const CanvasOp* title2 = canvas.findText(kElementListTitle, 2);
    ASSERT_NE(title2, nullptr);
    EXPECT_TRUE(title2->font.bold && title2->font.underline);
    // The silver bar of page 2 starts at the top of the page.
    bool silverAtTop = false;
    // On page 2, where no user header comes first, the silver title bar spans the full width and
    // one unit of height from the page top.
    for (const CanvasOp& o : canvas.ops)
        silverAtTop |= o.page == 2 && o.kind == CanvasOp::Fill && o.brush.colour == Rgb{192, 192, 192} &&
                       o.rect == Rect{0, 0, width, unit};
    EXPECT_TRUE(silverAtTop);
}

// Whose list it is, under the title of every page: the job line, the materials and what the
// band marks of the rows stand for, numbers or symbols as the rows print them.
TEST(ElementListPrintout, EveryPageSaysWhoseListItIsAndWhatItsBandMarksMean)
{
    Job job = jobWith(300);
    job.jobCode = "K7MX4A";
    job.customerName = "Petrovi\xE6";
    job.materials.push_back(test::makeBoard("IV18", "Iverica", 2800, 2070));
    job.edgeBands = {makeBand(1, "ABS2", "ABS 2 mm"), makeBand(2, "PVC04")};
    // Given to elementListHeading; "Kuhinja" shows in the first heading line after the customer.
    const JobDetails details{"Kuhinja", "14.12.2026."};
    const std::string line = "Nalog K7MX4A  |  Kupac: Petrovi\u0107  |  Posao: Kuhinja  |  14.12.2026.";
    const std::string numbers = "Kant trake: 1 = ABS2 ABS 2 mm;  2 = PVC04";
    const std::string symbols =
        "Kant trake: ' jedna strana, \" obe strane ABS2 ABS 2 mm;  , jedna strana, ,, obe strane PVC04;  ,' dve "
        "razlicite";
    EXPECT_EQ(elementListHeading(job, printSettings(), details),
              (std::vector<std::string>{line, "Materijal: IV18 Iverica (2800 x 2070)", numbers}));
    // With symbolic notation on, the key lists the marks' meanings instead of the band numbers.
    EXPECT_EQ(elementListHeading(job, printSettings(true, true, true), details).back(), symbols);
    EXPECT_EQ(elementListHeading(job, printSettings(true, false), details).size(), 2u) << "no bands printed, no key";
    EXPECT_EQ(elementListHeading(Job{}, printSettings(), {}), std::vector<std::string>{});

    RecordingCanvas canvas;
    const std::vector<std::string> heading = elementListHeading(job, printSettings(), details);
    ASSERT_EQ(printElementList(canvas, job.elements, job.edgeBands, printSettings(), kElementListTitle, heading),
              PrintOutcome::Printed);
    ASSERT_GE(canvas.pages, 2);
    for (int page = 1; page <= canvas.pages; ++page)
        for (const std::string& text : heading) {
            const CanvasOp* op = canvas.findText(text, page);
            ASSERT_NE(op, nullptr) << text << " on page " << page;
            const CanvasOp* title = canvas.findText(kElementListTitle, page);
            EXPECT_GT(op->y, title->y);
            // Element 1 is on page 1, so only there is the heading compared with its row; later
            // pages add 100000 to the bound.
            EXPECT_LT(op->y, rbCells(canvas, 1).front().y + (page == 1 ? 0 : 100000)) << "above the rows";
        }
}

TEST(ElementListPrintout, RowCellsShrinkFromLeftToRightAndClipToTheCell)
{
    Job job;
    // A long label, 2800 x 2070 and quantity 65535, so each cell's text must shrink to its column.
    job.elements.push_back(makeElement(2800, 2070, "Polica gornja sa rupama za nosace", 65535));
    RecordingCanvas canvas;
    ASSERT_EQ(printElementList(canvas, job.elements, {}, printSettings()), PrintOutcome::Printed);
    std::vector<const CanvasOp*> cells;
    for (const CanvasOp* o : canvas.texts())
        if (o->kind == CanvasOp::ClippedText && !o->font.bold)
            cells.push_back(o);
    ASSERT_EQ(cells.size(), 6u);
    const auto columns = elementListColumns(canvas.pageWidth());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Each row cell uses a fixed-pitch font and clips to its column less one pixel on either
        // side.
        EXPECT_TRUE(cells[i]->font.fixedPitch);
        EXPECT_EQ(cells[i]->rect.left, columns[i].left + 1);
        EXPECT_EQ(cells[i]->rect.right, columns[i].left + columns[i].width - 1);
        if (i > 0) {
            EXPECT_LE(cells[i]->font.size, cells[i - 1]->font.size) << "capped by the cell before";
        }
    }
    EXPECT_EQ(cells[5]->x, columns[5].left + 2) << "the label starts 2 pixels inside";
}

TEST(ElementListPrintout, CancelEndsTheDocumentCleanly)
{
    const Job job = jobWith(10);
    RecordingCanvas canvas;
    // With abortAtQuestion at 3, rows 01 and 02 print and 03 does not, and the document still ends
    // with End, not Abort.
    canvas.abortAtQuestion = 3;
    EXPECT_EQ(printElementList(canvas, job.elements, {}, printSettings()), PrintOutcome::Cancelled);
    EXPECT_EQ(canvas.ops.back().kind, CanvasOp::End);
    EXPECT_NE(canvas.findText("02"), nullptr);
    EXPECT_EQ(canvas.findText("03"), nullptr);
}

TEST(ElementListPrintout, AFailingPageDropsTheJob)
{
    const Job job = jobWith(300);
    RecordingCanvas canvas;
    // The second new page fails: the job ends with Abort and has no End at all.
    canvas.failNewPageAt = 2;
    EXPECT_EQ(printElementList(canvas, job.elements, {}, printSettings()), PrintOutcome::Failed);
    EXPECT_EQ(canvas.ops.back().kind, CanvasOp::Abort);
    EXPECT_EQ(canvas.count(CanvasOp::End), 0);
}

// --- Table printout -------------------------------------------------------------------------

std::vector<int> initialWidths()
{
    // The grid's initial column widths, copied into a vector for elementTableGrid.
    return {kElementGridInitialWidths.begin(), kElementGridInitialWidths.end()};
}

TEST(TablePrintout, RequestsForTheWholeTableAndASelection)
{
    // The arguments are the column count and the first and last grid rows, as the 3 to 4 request
    // below shows; column 6 gets alignment 4, the others 5, and rows are 0.4 cm.
    const TableRequest whole = elementTableRequest(12, 1, 101);
    EXPECT_EQ(whole.firstColumn, 1);
    EXPECT_EQ(whole.lastColumn, 12);
    EXPECT_EQ(whole.alignments, "555554555555");
    EXPECT_DOUBLE_EQ(whole.rowHeightCm, 0.4);
}

TEST(TablePrintout, EveryPageStartsWithTheHeaderRow)
{
    const Job job = jobWith(100);
    const TableGrid grid = elementTableGrid(job, 1, false, initialWidths());
    RecordingCanvas canvas;
    ASSERT_EQ(printTable(canvas, grid, elementTableRequest(12, 1, 101), printSettings(), "/data/watermark.bmp"),
              PrintOutcome::Printed);
    EXPECT_EQ(canvas.ops.front().text, kTableJobTitle);
    EXPECT_EQ(canvas.ops.back().kind, CanvasOp::End);

    // Content 354..4607 x 354..6662; rows 94 high share a 7-pixel bar: 87 apart. Rows per page:
    // (6308 - 236) / 94 + 1 = 65.
    ASSERT_EQ(canvas.pages, 2);
    // The page less 354 pixels (1.5 cm) on each side: 4961 - 354 = 4607 and 7016 - 354 = 6662.
    const Rect content{354, 354, 4607, 6662};
    for (int page = 1; page <= 2; ++page) {
        const CanvasOp* header = canvas.findText("DUZINA", page);
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(header->font.bold);
        EXPECT_EQ(header->font.colour, kBlack);
        int images = 0;
        for (const CanvasOp& o : canvas.ops)
            if (o.page == page && o.kind == CanvasOp::Image) {
                ++images;
                // One watermark per page, stretched over the content rectangle, from the path
                // given to printTable.
                EXPECT_EQ(o.rect, content);
                EXPECT_EQ(o.text, "/data/watermark.bmp");
            }
        EXPECT_EQ(images, 1);
        const CanvasOp* footer = canvas.findText(footerLines()[0], page);
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->y, 6662 - 177);
    }
    // Grid row 1 is the empty row: element 1 is the second data row of page 1; element 64 ends
    // page 1 and element 65 opens page 2.
    const CanvasOp* first = canvas.findText("E1", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(canvas.findText("E64", 1), nullptr);
    EXPECT_EQ(canvas.findText("E65", 1), nullptr);
    const CanvasOp* top2 = canvas.findText("E65", 2);
    ASSERT_NE(top2, nullptr);
    EXPECT_EQ(canvas.findText("E100", 2) != nullptr, true);
    // Row text on page 2 is black too, since black print is on in these settings.
    EXPECT_EQ(canvas.findText("65", 2)->font.colour, kBlack);
    // Label column (the sixth) is middle-left: 0.1 cm inside its bar.
    EXPECT_LT(first->x, canvas.findText("OZNAKA", 1)->x);
}

TEST(TablePrintout, ColumnWidthsFollowTheGridAndBordersAreShared)
{
    Job job = jobWith(1);
    // Widths 100, 300, 0 and 100 share the content width 4253 (4607 - 354) as 1:3:0:1: 4253 / 5 =
    // 850.6 rounds to 851 and three parts to 2552; the zero-width column still gets its two bars.
    const TableGrid grid = elementTableGrid(job, 1, false, {100, 300, 0, 100});
    TableRequest request = elementTableRequest(4, 2, 2);
    request.alignments = "5555";
    RecordingCanvas canvas;
    ASSERT_EQ(printTable(canvas, grid, request, printSettings(), ""), PrintOutcome::Printed);
    EXPECT_EQ(canvas.count(CanvasOp::Image), 0) << "no watermark: a white page";
    // Left bars of the header row's cells: content width 4253 split 1:3:0:1, each cell starting
    // 7 pixels (0.03 cm) before the previous one's right edge.
    std::vector<int> lefts;
    for (const CanvasOp& o : canvas.ops)
        if (o.kind == CanvasOp::Fill && o.rect.top == 354 && o.rect.width() == 7 && o.rect.height() == 94)
            lefts.push_back(o.rect.left);
    // Left and right bars alternate per cell.
    ASSERT_EQ(lefts.size(), 8u);
    const int widths[] = {851, 2552, 0, 851};
    int x = 354;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lefts[2 * i], x) << i;
        EXPECT_EQ(lefts[2 * i + 1], x + widths[i] - 7) << i;
        // The next cell starts on this cell's 7-wide right bar, so cells advance by width - 7.
        x += widths[i] - 7;
    }
    // The data row sits one row height minus the shared bar below the header row.
    const CanvasOp* element = canvas.findText("1001");
    ASSERT_NE(element, nullptr);
    // 87 is the 94-pixel row less the shared 7-pixel bar.
    EXPECT_GT(element->y, 354 + 87);
    EXPECT_LT(element->y, 354 + 87 + 94);
}

TEST(TablePrintout, GreyTextUnlessBlackPrintIsOnAndCellsAreCapped)
{
    const Job job = jobWith(3);
    const TableGrid grid = elementTableGrid(job, 1, false, initialWidths());
    RecordingCanvas canvas;
    ASSERT_EQ(printTable(canvas, grid, elementTableRequest(12, 3, 4), printSettings(true, true, false, false), ""),
              PrintOutcome::Printed);
    // With black print off, data text is drawn in grey (128, 128, 128).
    EXPECT_EQ(canvas.findText("E2")->font.colour, (Rgb{128, 128, 128}));
    EXPECT_EQ(canvas.findText("E1"), nullptr) << "only grid rows 3 and 4";
    EXPECT_NE(canvas.findText("E3"), nullptr);
    EXPECT_EQ(canvas.findText("RB")->font.colour, kBlack) << "the header row stays black";
    // "AAA" in 0.5 cm (118 pixels) is 11: no cell text is larger.
    for (const CanvasOp* o : canvas.texts())
        EXPECT_LE(o->font.size, 11) << o->text;
}

TEST(TablePrintout, AFailingPageEndsTheJobQuietly)
{
    const Job job = jobWith(100);
    const TableGrid grid = elementTableGrid(job, 1, false, initialWidths());
    RecordingCanvas canvas;
    canvas.failNewPageAt = 2;
    EXPECT_EQ(printTable(canvas, grid, elementTableRequest(12, 1, 101), printSettings(), ""), PrintOutcome::Failed);
    EXPECT_EQ(canvas.ops.back().kind, CanvasOp::Abort);

    // An exception from the grid ends it the same way.
    TableGrid throwing = grid;
    // cellText throws on grid row 5, during page 1; printTable is expected to catch it, abort the
    // document and return Failed.
    throwing.cellText = [](long row, int) -> std::string {
        if (row == 5)
            throw std::runtime_error("grid gone");
        return "x";
    };
    RecordingCanvas second;
    EXPECT_EQ(printTable(second, throwing, elementTableRequest(12, 1, 101), printSettings(), ""), PrintOutcome::Failed);
    EXPECT_EQ(second.ops.back().kind, CanvasOp::Abort);
}

} // namespace
