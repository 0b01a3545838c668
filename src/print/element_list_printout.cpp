// The element list printout: the user's header, a title bar on every page, and the elements in
// a left and a right block of six columns each.

#include <exception>

#include "model/settings/settings_block.h"
#include "print/print_frame.h"
#include "print/printouts.h"
#include "util/codec.h"
#include "util/numeric.h"
#include "util/ui_text.h"

namespace korvadel::print {

namespace {

// These are the six column titles, drawn by drawHeaderRow in the windows' language, in the same
// order as the cells of elementListCells.
constexpr std::array<const char*, 6> kHeaders = {
    KORVADEL_TEXT_NOOP("Printouts", "RB"),  KORVADEL_TEXT_NOOP("Printouts", "DUZINA"), KORVADEL_TEXT_NOOP("Printouts", "SIRINA"),
    KORVADEL_TEXT_NOOP("Printouts", "KOM"), KORVADEL_TEXT_NOOP("Printouts", "T"),      KORVADEL_TEXT_NOOP("Printouts", "OZNAKA")};
// The widths are percentages of the page width and add up to 49.54. One block of six columns, with
// its 2-pixel gaps, therefore fits in half the page, and the second block starts at pageWidth / 2.
constexpr std::array<double, 6> kWidthPercent = {4, 9.52, 9.52, 5, 2, 19.5};
// This label column is the only one drawn left-aligned in data rows.
constexpr std::size_t kLabelColumn = 5;
// Labels keep at most 26 bytes, including their leading blank. They are cut while still
// Windows-1250, one byte per letter, so no letter is split.
constexpr std::size_t kLabelCut = 26;

// The printout's symbol for the way a pair of sides is banded.
int pairCode(int first, int second, int firstBandId)
{
    // When both sides are banded, different bands give 5, both with the first band give 2, and
    // both with another band give 4.
    if (first != 0 && second != 0) {
        if (first != second)
            return 5;
        return first == firstBandId ? 2 : 4;
    }
    // When one side is banded, the band decides: the first band gives 1, any other gives 3. For
    // example, first 0 and second equal to firstBandId gives 1, which prints "'".
    if (first != 0 || second != 0)
        return (first != 0 ? first : second) == firstBandId ? 1 : 3;
    // Neither side is banded.
    return 0;
}

// This table is indexed by pairCode: 0 blank, 1 ', 2 ", 3 ,, 4 ,,, and 5 ,'.
constexpr std::array<std::string_view, 6> kSymbols = {" ", "'", "\"", ",", ",,", ",'"};

} // namespace

// The symbolic form always yields one symbol, even a blank. The numbered form gives the band
// numbers of the two sides, such as "(3,0)", or nothing when neither side is banded.
std::string edgeNotation(std::uint8_t first, std::uint8_t second, bool symbolic, int firstBandId)
{
    if (symbolic)
        return std::string(kSymbols[static_cast<std::size_t>(pairCode(first, second, firstBandId))]);
    if (first == 0 && second == 0)
        return {};
    return "(" + std::to_string(first) + "," + std::to_string(second) + ")";
}

std::array<std::string, 6> elementListCells(const Element& element, long number, const SettingsBlock& settings,
                                            const JobEdgeBandList& bands)
{
    const bool millimetres = settings.printInMillimetres() != 0;
    const auto dimension = [millimetres](std::int32_t mm) {
        // Without millimetres, the size is divided by ten, so 1234 is passed on as 123.4 to be
        // written with one decimal.
        return millimetres ? std::to_string(mm) : FormatDecimal(0, 1, mm / 10.0);
    };
    std::string length = dimension(element.length());
    std::string width = dimension(element.width());
    if (settings.printEdgeBanding() != 0) {
        // The symbols only tell the first band from "the other", so with three or more bands the
        // numbered form is used even when symbols are chosen.
        const bool symbolic = settings.symbolicEdgeNotation() != 0 && bands.size() < 3;
        // No band in the job: no side can be banded with "the first band".
        const int firstBandId = bands.empty() ? -1 : bands.front().id();
        // Top and bottom belong to the length, left and right to the width.
        length += edgeNotation(element.edgeTop(), element.edgeBottom(), symbolic, firstBandId);
        width += edgeNotation(element.edgeLeft(), element.edgeRight(), symbolic, firstBandId);
    }
    // The leading blank keeps the label off the column's left rule.
    std::string label = " " + element.label();
    if (label.size() > kLabelCut)
        label.resize(kLabelCut);
    return {PadNumber(2, number),
            std::move(length),
            std::move(width),
            std::to_string(element.quantity()),
            element.texture() != 0 ? "+" : "",
            fromWindows1250(label)};
}

std::array<ListColumn, 6> elementListColumns(int pageWidth)
{
    std::array<ListColumn, 6> columns{};
    // Columns start at x = 1, and each begins 2 pixels after the previous one ends. At page width
    // 4000, the first is 160 wide at 1 and the second starts at 163.
    int left = 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].left = left;
        columns[i].width = roundPixels(pageWidth * kWidthPercent[i] / 100.0);
        left += columns[i].width + 2;
    }
    return columns;
}

namespace {

class ElementListLayout {
  public:
    explicit ElementListLayout(Canvas& canvas)
        : canvas_(canvas), columns_(elementListColumns(canvas.pageWidth())),
          rowHeight_(cmToPixels(canvas, Axis::Vertical, 0.4))
    {
    }

    [[nodiscard]] int rowHeight() const { return rowHeight_; }

    // One row of the block that starts `offset` pixels right of the left block.
    void drawRow(int offset, int y, const std::array<std::string, 6>& cells, bool header)
    {
        const int left = offset + columns_.front().left;
        const int right = offset + columns_.back().left + columns_.back().width;
        // The horizontal rules are 1 pixel wide, and each column's two vertical borders are 2
        // pixels wide.
        canvas_.pen.width = 1;
        canvas_.line(left, y, right, y);
        canvas_.line(left, y + rowHeight_, right, y + rowHeight_);
        canvas_.pen.width = 2;
        for (const ListColumn& column : columns_) {
            canvas_.line(offset + column.left, y, offset + column.left, y + rowHeight_);
            canvas_.line(offset + column.left + column.width, y, offset + column.left + column.width, y + rowHeight_);
        }
        canvas_.pen.width = 1;

        // Text is fitted to 90% of the row's height. Each cell's fitted size is handed to the
        // fitting of the next cell, starting from 0.
        const int fitHeight = roundPixels(rowHeight_ * 0.9);
        int cap = 0;
        canvas_.font.bold = header;
        canvas_.font.underline = false;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Rect cell{offset + columns_[i].left, y, offset + columns_[i].left + columns_[i].width,
                            y + rowHeight_};
            const int size = fitFontSize(canvas_, cells[i], cell.width() - 2, fitHeight, cap);
            cap = size;
            canvas_.font.size = size;
            const Point centred = centreText(canvas_, cells[i], cell);
            // Data labels start 2 pixels in from the cell's left edge; every other cell, and the
            // label's title, is centred. The text is clipped to the cell inside its borders.
            const int x = !header && i == kLabelColumn ? cell.left + 2 : centred.x;
            canvas_.textRect({cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}, x, centred.y, cells[i]);
        }
    }

    void drawHeaderRow(int offset, int y)
    {
        std::array<std::string, 6> cells;
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i] = uiText("Printouts", kHeaders[i]);
        drawRow(offset, y, cells, true);
    }

  private:
    Canvas& canvas_;
    std::array<ListColumn, 6> columns_;
    int rowHeight_;
};

} // namespace

std::vector<std::string> elementListHeading(const Job& job, const SettingsBlock& settings, const JobDetails& details)
{
    std::vector<std::string> lines;
    // The lines are: the job line when it is not empty, then one line for all materials, then a
    // key to the edge notation when banding is printed and the job has bands.
    if (std::string line = jobLine(job, details); !line.empty())
        lines.push_back(std::move(line));
    std::string materials;
    // The materials are joined behind "Materijal: " with ";  ", each as code, label and size, for
    // example "Materijal: X1 Bela (2800 x 2070)".
    for (const JobMaterial& m : job.materials)
        materials += (materials.empty() ? "Materijal: " : ";  ") + fromWindows1250(m.code()) + " " +
                     fromWindows1250(m.label()) + " (" + std::to_string(m.length()) + " x " +
                     std::to_string(m.width()) + ")";
    if (!materials.empty())
        lines.push_back(std::move(materials));
    if (settings.printEdgeBanding() == 0 || job.edgeBands.empty())
        return lines;
    const auto band = [&](const JobEdgeBand& b) {
        std::string text = fromWindows1250(b.code());
        if (!b.label().empty())
            text += " " + fromWindows1250(b.label());
        return text;
    };
    std::string key = "Kant trake: ";
    // This is the same test elementListCells uses, so the key always describes the notation the
    // rows carry.
    if (settings.symbolicEdgeNotation() != 0 && job.edgeBands.size() < 3) {
        // The symbols of the rows: ' and " for the first band, , and ,, for the other.
        key += "' jedna strana, \" obe strane " + band(job.edgeBands.front());
        if (job.edgeBands.size() > 1)
            key += ";  , jedna strana, ,, obe strane " + band(job.edgeBands[1]) + ";  ,' dve razlicite";
    } else {
        // "(1,2)" after a size: the bands of its two sides by their numbers.
        for (std::size_t i = 0; i < job.edgeBands.size(); ++i)
            key += (i == 0 ? "" : ";  ") + std::to_string(job.edgeBands[i].id()) + " = " + band(job.edgeBands[i]);
    }
    lines.push_back(std::move(key));
    return lines;
}

PrintOutcome printElementList(Canvas& canvas, const ElementList& elements, const JobEdgeBandList& bands,
                              const SettingsBlock& settings, std::string_view title,
                              const std::vector<std::string>& heading)
{
    // The title in the windows' language (a caller's own title is looked up the same way).
    const std::string titleText = uiText("Printouts", std::string(title).c_str());
    // Failing to begin the document, failing to start a new page, or any exception from drawing
    // aborts the document and returns Failed; cancelling through the canvas returns Cancelled.
    try {
        if (!canvas.beginDocument(kElementListJobTitle)) {
            canvas.abortDocument();
            return PrintOutcome::Failed;
        }
        canvas.font = Font{};
        canvas.brush = Brush{kWhite, false};
        canvas.pen = Pen{kBlack, 1};
        const int pageWidth = canvas.pageWidth();
        const int pageHeight = canvas.pageHeight();
        // The unit, 1.5% of the page height, is the measure for the gaps and the title bar.
        const int unit = roundPixels(pageHeight * 1.5 / 100.0);

        // The user's header is drawn only on the first page; later pages start at y = 0 with the
        // title bar.
        int y = pageHeader(canvas, 0, 0, userTexts(settings));
        y = roundPixels(y + unit / 2.0);
        y = roundPixels(y + unit / 3.0);
        canvas.font.fixedPitch = true;

        ElementListLayout layout(canvas);
        const int titleHeight = roundPixels(1.4 * unit);
        // The right block starts at half the page width, matching the column widths.
        const int rightOffset = pageWidth / 2;
        int blockTop = y;
        // Rows end above the footer, which every page carries at its bottom: a full block would
        // otherwise run over the footer's lines.
        const int footerTop = pageHeight - cmToPixels(canvas, Axis::Vertical, 0.75);
        int offset = 0;
        bool pageStart = true;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (pageStart) {
                pageStart = false;
                // A grey bar one unit high sits behind the title, and the title is fitted into a
                // box 1.4 units high; the rows then begin two units below the bar's top.
                canvas.brush = Brush{Rgb{192, 192, 192}, false};
                canvas.fillRect({0, y, pageWidth, y + unit});
                canvas.font.bold = true;
                canvas.font.underline = true;
                const Rect titleBox{0, y, pageWidth, y + titleHeight};
                canvas.font.size = fitFontSize(canvas, titleText, pageWidth, titleHeight, 0);
                const Point at = centreText(canvas, titleText, titleBox);
                canvas.textOut(at.x, at.y, titleText);
                canvas.brush = Brush{kWhite, false};
                y = roundPixels(y + 2.0 * unit);
                // Whose list it is, on every page.
                if (!heading.empty()) {
                    // The heading is drawn in the default font, and the previous font is restored
                    // afterwards, so the rows keep their fixed pitch. The first heading line is
                    // bold.
                    const Font keep = canvas.font;
                    canvas.font = Font{};
                    canvas.brush.clear = true;
                    const int lineHeight = cmToPixels(canvas, Axis::Vertical, 0.45);
                    for (std::size_t k = 0; k < heading.size(); ++k) {
                        canvas.font.bold = k == 0;
                        canvas.font.size = fitFontSize(canvas, heading[k], pageWidth, lineHeight, 10);
                        canvas.textOut(0, y, heading[k]);
                        y += lineHeight;
                    }
                    y += cmToPixels(canvas, Axis::Vertical, 0.15);
                    canvas.font = keep;
                    canvas.brush = Brush{kWhite, false};
                }
                // The right block starts at this height, so its header row lines up with the left
                // block's.
                blockTop = y;
                pageFooter(canvas, 0, pageWidth, pageHeight);
                layout.drawHeaderRow(offset, y);
                y += layout.rowHeight();
            }
            // The abort check runs before every row, so a cancel takes effect within one row.
            if (canvas.aborted()) {
                (void)canvas.endDocument();
                return PrintOutcome::Cancelled;
            }
            layout.drawRow(offset, y, elementListCells(elements[i], static_cast<long>(i + 1), settings, bands), false);
            y += layout.rowHeight();

            // Drawing continues while at least one unit is left between the row's bottom and the
            // footer. The check is skipped after the last element, so no empty block or page
            // follows it.
            if (footerTop >= y + unit || i + 1 == elements.size())
                continue;
            // When the left block is full, the right block starts at the same top; when the right
            // block is full, a new page begins with the title bar.
            if (offset == 0) {
                offset = rightOffset;
                y = blockTop;
                layout.drawHeaderRow(offset, y);
                y += layout.rowHeight();
            } else {
                if (!canvas.newPage()) {
                    canvas.abortDocument();
                    return PrintOutcome::Failed;
                }
                offset = 0;
                y = 0;
                pageStart = true;
            }
        }
        return finishDocument(canvas);
    } catch (const std::exception&) {
        canvas.abortDocument();
        return PrintOutcome::Failed;
    }
}

} // namespace korvadel::print
