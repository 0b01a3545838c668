// The table printout: the grid's cells in a ruled table, the header row on top of every page,
// the watermark behind and the footer below.

#include <algorithm>
#include <exception>

#include "model/screens/element_grid_text.h"
#include "model/settings/settings_block.h"
#include "print/print_frame.h"
#include "print/printouts.h"
#include "util/codec.h"

namespace korvadel::print {

namespace {

// Figures with a unit carry byte 0xB2 as the square sign of the Western code page; every other
// byte is Windows-1250.
std::string figureText(std::string_view bytes)
{
    // Walks the bytes and converts each run between 0xB2 bytes from Windows-1250, writing the
    // UTF-8 superscript two (C2 B2) in place of each 0xB2; a text without that byte is converted
    // whole.
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) == 0xB2) {
            out += fromWindows1250(bytes.substr(start, i - start));
            out += "\xC2\xB2";
            start = i + 1;
        }
    }
    out += fromWindows1250(bytes.substr(start));
    return out;
}

} // namespace

TableRequest elementTableRequest(int columnCount, long firstRow, long lastRow)
{
    TableRequest request;
    request.firstColumn = 1;
    request.lastColumn = columnCount;
    request.firstRow = firstRow;
    request.lastRow = lastRow;
    // One alignment digit per column, all '5'; std::max turns a negative count into an empty
    // string.
    request.alignments.assign(static_cast<std::size_t>(std::max(columnCount, 0)), '5');
    // The sixth column, index 5, gets '4' only when the grid has that many columns.
    if (columnCount >= 6)
        request.alignments[5] = '4';
    request.rowHeightCm = 0.4;
    return request;
}

TableGrid elementTableGrid(const Job& job, int lengthUnit, bool editMode, std::vector<int> columnWidths)
{
    TableGrid grid;
    grid.columnWidths = std::move(columnWidths);
    // The lambda holds the job by reference, so the returned grid must not outlive it; row 0 is
    // the header, and grid row r asks for index r - 1.
    grid.cellText = [&job, lengthUnit, editMode](long row, int column) {
        if (row == 0)
            return fromWindows1250(elementGridHeader(column));
        const std::string text = elementCellText(job, row - 1, column, lengthUnit, editMode);
        // Only the area column goes through figureText, because its unit carries the 0xB2 byte.
        return column == kColumnArea ? figureText(text) : fromWindows1250(text);
    };
    return grid;
}

PrintOutcome printTable(Canvas& canvas, const TableGrid& grid, const TableRequest& request,
                        const SettingsBlock& settings, const std::string& watermarkPath)
{
    try {
        if (!canvas.beginDocument(kTableJobTitle)) {
            canvas.abortDocument();
            return PrintOutcome::Failed;
        }
        canvas.font = Font{};
        canvas.brush = Brush{kWhite, false};
        canvas.pen = Pen{kBlack, 1};

        const int marginX = cmToPixels(canvas, Axis::Horizontal, 1.5);
        const int marginY = cmToPixels(canvas, Axis::Vertical, 1.5);
        const Rect content{marginX, marginY, canvas.pageWidth() - marginX, canvas.pageHeight() - marginY};
        // Caps every cell's font at the size fitFontSize gives for "AAA" in a 0.5 cm line across
        // the content width.
        const int cap = fitFontSize(canvas, "AAA", content.width(), cmToPixels(canvas, Axis::Vertical, 0.5), 0);
        const int barX = cmToPixels(canvas, Axis::Horizontal, 0.03);
        const int barY = cmToPixels(canvas, Axis::Vertical, 0.03);
        const int rowHeight = std::max(1, cmToPixels(canvas, Axis::Vertical, request.rowHeightCm));
        // Body rows per page, one more than fit below the first 1 cm; for example, a 3000-pixel
        // content height, 118-pixel centimetre and 47-pixel rows give 2882 / 47 + 1 = 62. The
        // result is at least 1.
        const long rowsPerPage =
            std::max(1, (content.height() - cmToPixels(canvas, Axis::Vertical, 1.0)) / rowHeight + 1);

        // Printed widths in proportion to the grid's; each cell overlaps the previous one's right
        // border bar.
        struct Column {
            int gridColumn;
            int left;
            int width;
            int alignment;
        };
        std::vector<Column> columns;
        long widthSum = 0;
        // Columns past the grid's widths, or with negative widths, count as 0 in the sum.
        for (int n = request.firstColumn; n <= request.lastColumn; ++n) {
            const auto c = static_cast<std::size_t>(n - 1);
            widthSum += c < grid.columnWidths.size() ? std::max(grid.columnWidths[c], 0) : 0;
        }
        int x = content.left;
        for (int n = request.firstColumn; n <= request.lastColumn; ++n) {
            const auto c = static_cast<std::size_t>(n - 1);
            const int gridWidth = c < grid.columnWidths.size() ? std::max(grid.columnWidths[c], 0) : 0;
            const int count = request.lastColumn - request.firstColumn + 1;
            // Printed widths are proportional to the grid's: widths 50 and 150 on 2000 pixels give
            // 500 and 1500. When every width is 0, the columns share the width equally.
            const int width = widthSum > 0 ? roundPixels(static_cast<double>(content.width()) * gridWidth / widthSum)
                                           : content.width() / count;
            const char digit = c < request.alignments.size() ? request.alignments[c] : '5';
            // A missing alignment, or a character outside '1' to '9', falls back to 5.
            columns.push_back({n - 1, x, width, digit >= '1' && digit <= '9' ? digit - '0' : 5});
            x += width - barX;
        }

        // A nonzero blackTablePrint setting prints body text in black; otherwise it is grey. The
        // header row is always black and bold.
        const Rgb textColour = settings.blackTablePrint() != 0 ? kBlack : Rgb{128, 128, 128};
        const auto drawRow = [&](long row, int y, bool header) {
            for (const Column& column : columns) {
                CellStyle style;
                style.maxSize = cap;
                style.barTopBottom = barY;
                style.barLeftRight = barX;
                // The text's full height, descenders included, lies between the row's bars.
                style.fitHeight = rowHeight - 2 * barY;
                style.alignment = header ? 5 : column.alignment;
                style.textColour = header ? kBlack : textColour;
                style.bold = header;
                framedCell(canvas, grid.cellText(row, column.gridColumn),
                           {column.left, y, column.left + column.width, y + rowHeight}, style);
            }
        };

        long row = request.firstRow;
        bool firstPage = true;
        // A do-while loop, so at least one page with its header row is printed even when firstRow
        // is past lastRow.
        do {
            // Every page after the first needs newPage; if it fails, the job is aborted and
            // reported as Failed.
            if (!firstPage && !canvas.newPage()) {
                canvas.abortDocument();
                return PrintOutcome::Failed;
            }
            firstPage = false;
            // The watermark is stretched over the content area before the cells, so the cells are
            // drawn on top of it.
            if (!watermarkPath.empty())
                canvas.stretchImage(content, watermarkPath);
            pageFooter(canvas, content.left, content.right, content.bottom);
            int y = content.top;
            drawRow(0, y, true);
            // Rows advance by rowHeight - barY, so each row's top bar overlaps the previous row's
            // bottom bar.
            y += rowHeight - barY;
            for (long k = 0; k < rowsPerPage && row <= request.lastRow; ++k, ++row) {
                drawRow(row, y, false);
                y += rowHeight - barY;
            }
        } while (row <= request.lastRow);

        return finishDocument(canvas);
    } catch (const std::exception&) {
        // A printing error ends the job quietly.
        canvas.abortDocument();
        return PrintOutcome::Failed;
    }
}

} // namespace korvadel::print
