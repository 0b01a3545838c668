/*
 * Draws the quote printout through one QuoteLayout, which keeps a running y cursor, the lowest y
 * that rows may reach and the page number. printQuote calls firstPage, table, totals, paragraphs
 * twice and closingLine, in that order. Each drawing step asks ensureSpace for room; when there is
 * none, it starts a new page with its footer, its number and a continuation title, plus the table
 * header again while the table is being drawn. Text is fitted with wrapText, which breaks at
 * blanks and splits an over-wide word between UTF-8 sequences. A cancelled device or a failed page
 * break unwinds by exception to printQuote, which turns it into a PrintOutcome.
 */
#include "print/quote_printout.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>
#include <vector>

#include "print/print_frame.h"
#include "util/codec.h"
#include "util/ui_text.h"

namespace korvadel::print {

namespace {

// Column order matches kHeaders and kWidthPercent; kLabelColumn, kPriceColumn and kAmountColumn
// index into it.
constexpr std::size_t kColumns = 7;
constexpr std::array<const char*, kColumns> kHeaders = {
    KORVADEL_TEXT_NOOP("Printouts", "RB"),       KORVADEL_TEXT_NOOP("Printouts", "SIFRA"),
    KORVADEL_TEXT_NOOP("Printouts", "NAZIV"),    KORVADEL_TEXT_NOOP("Printouts", "KOLICINA"),
    KORVADEL_TEXT_NOOP("Printouts", "J.M."),     KORVADEL_TEXT_NOOP("Printouts", "CENA"),
    KORVADEL_TEXT_NOOP("Printouts", "IZNOS")};
// Per cent of the page's width; the label takes what the figures leave.
constexpr std::array<double, kColumns> kWidthPercent = {5, 13, 36, 11, 6, 14, 15};
// Indices into the seven columns: the label is wrapped and left-aligned, and the price and amount
// headers get the currency appended.
constexpr std::size_t kLabelColumn = 2;
constexpr std::size_t kPriceColumn = 5;
constexpr std::size_t kAmountColumn = 6;
constexpr int kBodySize = 9;
constexpr Rgb kHeaderGrey{220, 220, 220};
constexpr Rgb kTitleGrey{192, 192, 192};

// The byte length of the UTF-8 sequence that begins with `lead`.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The text in lines no wider than `width` in the current font: broken at blanks, a word wider
// than a line broken between its letters. At least one line.
std::vector<std::string> wrapText(Canvas& canvas, std::string_view text, int width)
{
    // Words are the runs between single blanks; consecutive blanks yield empty words, which are
    // skipped, so runs of blanks collapse to one.
    std::vector<std::string> lines;
    std::string line;
    const auto fits = [&](const std::string& candidate) { return canvas.textExtent(candidate).width <= width; };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t blank = text.find(' ', i);
        const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
        std::string word(text.substr(i, end - i));
        // Step past the blank, or stop at the end when the word ran to the text's end.
        i = end == text.size() ? end : end + 1;
        if (word.empty())
            continue;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        // The word does not fit after what is on the line, so the line is closed and the word
        // starts a fresh one.
        if (!line.empty())
            lines.push_back(std::move(line));
        line.clear();
        // The word alone, broken where it must be.
        std::size_t k = 0;
        while (k < word.size()) {
            // The min keeps a truncated sequence at the word's end from reading past it.
            const std::size_t step = std::min(sequenceLength(static_cast<unsigned char>(word[k])), word.size() - k);
            std::string longer = line + word.substr(k, step);
            // The first piece of a line is always taken even when it alone is too wide, so each
            // pass advances and the loop always ends.
            if (!line.empty() && !fits(longer)) {
                lines.push_back(std::move(line));
                line = word.substr(k, step);
            } else {
                line = std::move(longer);
            }
            k += step;
        }
    }
    // An empty or all-blank text still yields one empty line, so callers always get a row height
    // of at least one line.
    if (!line.empty() || lines.empty())
        lines.push_back(std::move(line));
    return lines;
}

// Thrown by ensureSpace when the device cannot start a new page; printQuote aborts the job on it.
struct PrintFailed {};

class QuoteLayout {
  public:
    QuoteLayout(Canvas& canvas, const SettingsBlock& settings) : canvas_(canvas), settings_(settings)
    {
        // All geometry is in device pixels: 0.1 cm horizontal cell padding, 0.05 cm vertical
        // padding, and rules at least one pixel thick.
        width_ = canvas.pageWidth();
        pad_ = cmToPixels(canvas, Axis::Horizontal, 0.1);
        padV_ = cmToPixels(canvas, Axis::Vertical, 0.05);
        rule_ = std::max(1, cmToPixels(canvas, Axis::Horizontal, 0.01));
        int left = 0;
        // Each column's left edge is the running sum of rounded percentages; for example, a
        // 4960-pixel page gives the number column 248 pixels.
        for (std::size_t c = 0; c < kColumns; ++c) {
            columnLeft_[c] = left;
            left += roundPixels(width_ * kWidthPercent[c] / 100.0);
        }
        // Rounding can push the sum past the page; clamping to width_ - 1 keeps the rightmost rule
        // on the page.
        columnLeft_[kColumns] = std::min(left, width_ - 1);
    }

    // The first page: the user's header, the title, the customer and the job.
    void firstPage(const Job& job, const QuoteDetails& details)
    {
        // Must run first: startPage sets bottom_ and the page number that every later ensureSpace
        // relies on.
        startPage();
        y_ = pageHeader(canvas_, 0, 0, userTexts(settings_));
        y_ += cmToPixels(canvas_, Axis::Vertical, 0.3);
        titleBar(uiText("Printouts", "P O N U D A"), 0.8);

        std::vector<std::string> customer;
        std::string name = fromWindows1250(job.customerName);
        // A customer number of 0 means none, and the name is printed bare; otherwise it is
        // prefixed, as "(12) name".
        if (job.customerNumber != 0)
            name = "(" + std::to_string(job.customerNumber) + ") " + name;
        customer.push_back(uiText("Printouts", "Kupac: ") + name);
        if (!job.customerAddress.empty())
            customer.push_back(uiText("Printouts", "Adresa: ") + fromWindows1250(job.customerAddress));
        if (!job.customerPhone.empty())
            customer.push_back(uiText("Printouts", "Telefon: ") + fromWindows1250(job.customerPhone));
        const std::vector<std::string> jobLines = {uiText("Printouts", "Ponuda br. ") + details.number, uiText("Printouts", "Datum: ") + details.date};
        setFont(10, false);
        const int half = width_ / 2;
        const int top = y_;
        // The customer lines flow down the left half and the quote number and date down the right
        // half, each from the same top; the cursor then continues below whichever column ends
        // lower, plus 0.3 cm.
        int leftBottom = top;
        for (const std::string& text : customer)
            leftBottom = paragraphAt(text, 0, half - pad_, leftBottom);
        int rightBottom = top;
        for (const std::string& text : jobLines)
            rightBottom = paragraphAt(text, half, width_ - half, rightBottom);
        y_ = std::max(leftBottom, rightBottom) + cmToPixels(canvas_, Axis::Vertical, 0.3);
    }

    void table(const layout::Quote& quote)
    {
        // While this is set, a page break inside the table repeats the header row; it is cleared
        // afterwards so that breaks in totals and notes do not.
        inTable_ = true;
        // Set before headerRow, because the header writes the currency into the price and amount
        // captions.
        currency_ = quote.currency;
        headerRow();
        for (std::size_t i = 0; i < quote.lines.size(); ++i) {
            // Checked before each row; the Cancelled exception ends the job in printQuote with the
            // pages drawn so far kept.
            if (canvas_.aborted())
                throw Cancelled{};
            const layout::QuoteLine& line = quote.lines[i];
            row({std::to_string(i + 1), fromWindows1250(line.code), fromWindows1250(line.label),
                 layout::quoteQuantityText(line.quantity, quote.decimals), line.unit,
                 layout::quoteMoneyText(line.unitPrice, quote.decimals),
                 layout::quoteMoneyText(line.amount, quote.decimals)},
                false);
        }
        inTable_ = false;
    }

    void totals(const layout::Quote& quote)
    {
        const int gap = cmToPixels(canvas_, Axis::Vertical, 0.2);
        const std::array<std::pair<std::string, std::string>, 3> rows = {{
            {uiText("Printouts", "Osnovica (bez PDV):"), layout::quoteMoneyText(quote.subtotal, quote.decimals) + " " + quote.currency},
            {uiText("Printouts", "PDV ") + layout::quotePercentText(quote.vatPercent) + " %:",
             layout::quoteMoneyText(quote.vat, quote.decimals) + " " + quote.currency},
            {uiText("Printouts", "UKUPNO ZA NAPLATU:"), layout::quoteMoneyText(quote.total, quote.decimals) + " " + quote.currency},
        }};
        setFont(10, false);
        const int lineHeight = canvas_.textExtent("Ag").height;
        setFont(12, true);
        const int lastHeight = canvas_.textExtent("Ag").height;
        // Reserves room for the whole block of three rows at once, so the totals never split
        // across pages: two 10-point rows with padding, plus the last row's height and padding and
        // the 2·padV_ gap below its thick rule.
        ensureSpace(gap + 2 * (lineHeight + padV_) + lastHeight + 3 * padV_);
        y_ += gap;
        // The totals span from the quantity column's left edge to the table's right edge, with
        // labels at the left and values right-aligned.
        const int left = columnLeft_[3];
        const int right = columnLeft_[kColumns];
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const bool last = k + 1 == rows.size();
            setFont(last ? 12 : 10, last);
            const int height = canvas_.textExtent("Ag").height + padV_;
            if (last) {
                // Only the grand total gets a rule above it, drawn twice as thick as the table
                // rules.
                canvas_.pen = Pen{kBlack, 2 * rule_};
                canvas_.line(left, y_, right, y_);
                y_ += 2 * padV_;
            }
            canvas_.brush.clear = true;
            canvas_.textOut(left + pad_, y_, rows[k].first);
            const int valueWidth = canvas_.textExtent(rows[k].second).width;
            canvas_.textOut(right - pad_ - valueWidth, y_, rows[k].second);
            y_ += height;
        }
        y_ += cmToPixels(canvas_, Axis::Vertical, 0.4);
    }

    // A heading and its lines, each wrapped to the page's width.
    void paragraphs(const std::string& heading, const std::vector<std::string>& texts)
    {
        // With no lines, even the heading is left out.
        if (texts.empty())
            return;
        setFont(10, true);
        // Asks for two bold line heights so the heading is not left alone at the foot of a page.
        ensureSpace(2 * canvas_.textExtent("Ag").height);
        if (!heading.empty())
            y_ = paragraphAt(heading, 0, width_, y_);
        setFont(kBodySize, false);
        for (const std::string& text : texts) {
            // Each wrapped line checks for room on its own, so a long paragraph can continue on
            // the next page.
            for (const std::string& line : wrapText(canvas_, text, width_ - 2 * pad_)) {
                const int height = canvas_.textExtent("Ag").height;
                ensureSpace(height);
                canvas_.brush.clear = true;
                canvas_.textOut(pad_, y_, line);
                y_ += height;
            }
        }
        y_ += cmToPixels(canvas_, Axis::Vertical, 0.2);
    }

    void closingLine(const std::string& text)
    {
        setFont(10, true);
        ensureSpace(canvas_.textExtent("Ag").height);
        y_ = paragraphAt(text, 0, width_, y_);
    }

    struct Cancelled {};

  private:
    void setFont(int size, bool bold)
    {
        // Resetting to a default Font first keeps attributes from earlier drawing from carrying
        // over.
        canvas_.font = Font{};
        canvas_.font.size = size;
        canvas_.font.bold = bold;
    }

    // A page begins: its footer and number first, so the rows know where they end.
    void startPage()
    {
        // page_ starts at 0, so the first page is numbered 1.
        ++page_;
        canvas_.font = Font{};
        canvas_.brush = Brush{kWhite, false};
        canvas_.pen = Pen{kBlack, 1};
        // The footer is drawn from the page bottom up and returns its top; the page number sits
        // right-aligned just above it, and bottom_ lies 0.2 cm above the number.
        const int footerTop = pageFooter(canvas_, 0, width_, canvas_.pageHeight());
        setFont(8, false);
        const std::string number = uiText("Printouts", "strana ") + std::to_string(page_);
        const Extent extent = canvas_.textExtent(number);
        canvas_.brush.clear = true;
        canvas_.textOut(width_ - extent.width, footerTop - extent.height, number);
        bottom_ = footerTop - extent.height - cmToPixels(canvas_, Axis::Vertical, 0.2);
        y_ = 0;
    }

    void titleBar(std::string_view title, double heightCm)
    {
        const int height = cmToPixels(canvas_, Axis::Vertical, heightCm);
        setFont(10, true);
        canvas_.brush = Brush{kTitleGrey, false};
        canvas_.fillRect({0, y_, width_, y_ + height});
        // The bold 10-point start is replaced by whatever size fitFontSize finds for the bar's
        // width and height.
        canvas_.font.size = fitFontSize(canvas_, title, width_, height, 0);
        const Point at = centreText(canvas_, title, {0, y_, width_, y_ + height});
        canvas_.brush.clear = true;
        canvas_.textOut(at.x, at.y, title);
        y_ += height + cmToPixels(canvas_, Axis::Vertical, 0.2);
    }

    // Room for `height` below y, else the next page (its table header again inside the table).
    void ensureSpace(int height)
    {
        if (y_ + height <= bottom_)
            return;
        // A failed page break unwinds to printQuote as PrintFailed rather than drawing on past the
        // page.
        if (!canvas_.newPage())
            throw PrintFailed{};
        startPage();
        // Continuation pages get a thinner 0.5 cm bar, against 0.8 cm on the first page.
        titleBar(uiText("Printouts", "P O N U D A   (nastavak)"), 0.5);
        if (inTable_)
            headerRow();
    }

    // Text wrapped into [left, left + width) from y, in the current font; returns the y below.
    int paragraphAt(const std::string& text, int left, int width, int y)
    {
        canvas_.brush.clear = true;
        for (const std::string& line : wrapText(canvas_, text, width - 2 * pad_)) {
            canvas_.textOut(left + pad_, y, line);
            y += canvas_.textExtent("Ag").height;
        }
        return y;
    }

    void headerRow()
    {
        std::array<std::string, kColumns> cells;
        for (std::size_t c = 0; c < kColumns; ++c)
            cells[c] = uiText("Printouts", kHeaders[c]);
        // The amounts' columns say what they are in.
        cells[kPriceColumn] += " [" + currency_ + "]";
        cells[kAmountColumn] += " [" + currency_ + "]";
        row(cells, true);
    }

    void row(const std::array<std::string, kColumns>& cells, bool header)
    {
        // The font is set before wrapping, so widths are measured in the bold header face or the
        // regular body face.
        setFont(kBodySize, header);
        const int lineHeight = canvas_.textExtent("Ag").height;
        std::array<std::vector<std::string>, kColumns> lines;
        std::size_t most = 1;
        for (std::size_t c = 0; c < kColumns; ++c) {
            lines[c] = wrapText(canvas_, cells[c], columnLeft_[c + 1] - columnLeft_[c] - 2 * pad_);
            most = std::max(most, lines[c].size());
        }
        // A row is as tall as its longest wrapped cell; for example, a label that wraps to 3 lines
        // next to one-line cells gives 3·lineHeight + 2·padV_.
        const int height = static_cast<int>(most) * lineHeight + 2 * padV_;
        // Header rows skip ensureSpace, because ensureSpace itself draws the header on a new page
        // and would otherwise call back into row.
        if (!header) {
            ensureSpace(height);
            setFont(kBodySize, false); // a new page's header row left its bold font
        }
        const int top = y_;
        const int left = columnLeft_[0];
        const int right = columnLeft_[kColumns];
        if (header) {
            canvas_.brush = Brush{kHeaderGrey, false};
            canvas_.fillRect({left, top, right, top + height});
        }
        canvas_.pen = Pen{kBlack, rule_};
        canvas_.line(left, top, right, top);
        canvas_.line(left, top + height, right, top + height);
        // kColumns + 1 vertical rules: one at each column edge, including the table's right edge.
        for (std::size_t c = 0; c <= kColumns; ++c)
            canvas_.line(columnLeft_[c], top, columnLeft_[c], top + height);
        canvas_.brush.clear = true;
        for (std::size_t c = 0; c < kColumns; ++c) {
            const int cellLeft = columnLeft_[c] + pad_;
            const int cellRight = columnLeft_[c + 1] - pad_;
            // Labels and codes read from the left, figures line up on the right.
            const bool leftAligned = header || c == 1 || c == kLabelColumn || c == 4;
            int ly = top + padV_;
            for (const std::string& text : lines[c]) {
                const int textWidth = canvas_.textExtent(text).width;
                // Header cells are centred; codes, labels and units start at the cell's left; the
                // number, quantity, price and amount end at its right.
                const int x = header        ? roundPixels((cellLeft + cellRight) / 2.0 - textWidth / 2.0)
                              : leftAligned ? cellLeft
                                            : cellRight - textWidth;
                // Text is clipped to the cell inside its rules.
                canvas_.textRect({columnLeft_[c] + 1, top + 1, columnLeft_[c + 1] - 1, top + height - 1}, x, ly, text);
                ly += lineHeight;
            }
        }
        y_ = top + height;
    }

    Canvas& canvas_;
    const SettingsBlock& settings_;
    // Page width in pixels, which the column percentages and the title bar span.
    int width_ = 0;
    int pad_ = 0;
    int padV_ = 0;
    int rule_ = 1;
    // Left edges of the seven columns, with the table's right edge as the last entry.
    std::array<int, kColumns + 1> columnLeft_{};
    // Top of the next thing to draw; bottom_ is the lowest y a row may reach before a page break.
    int y_ = 0;
    int bottom_ = 0;
    int page_ = 0;
    bool inTable_ = false;
    std::string currency_;
};

} // namespace

PrintOutcome printQuote(Canvas& canvas, const Job& job, const layout::Quote& quote, const QuoteDetails& details,
                        const SettingsBlock& settings)
{
    try {
        // A device that cannot start the job is aborted and reported as Failed before any layout
        // is made.
        if (!canvas.beginDocument(kQuoteJobTitle)) {
            canvas.abortDocument();
            return PrintOutcome::Failed;
        }
        QuoteLayout layout(canvas, settings);
        layout.firstPage(job, details);
        layout.table(quote);
        layout.totals(quote);
        std::vector<std::string> warnings;
        for (const std::string& w : quote.warnings)
            warnings.push_back(fromWindows1250(w));
        layout.paragraphs(uiText("Printouts", "Upozorenja uz obracun:"), warnings);
        std::vector<std::string> note;
        // Empty note lines are dropped, and paragraphs prints nothing when none remain.
        for (const std::string& line : job.noteLines)
            if (!line.empty())
                note.push_back(fromWindows1250(line));
        layout.paragraphs(uiText("Printouts", "Napomena:"), note);
        layout.closingLine(layout::quoteValidityText(details.validDays));
        return finishDocument(canvas);
    } catch (const QuoteLayout::Cancelled&) {
        (void)canvas.endDocument();
        return PrintOutcome::Cancelled;
    } catch (const PrintFailed&) {
        canvas.abortDocument();
        return PrintOutcome::Failed;
    } catch (const std::exception&) {
        canvas.abortDocument();
        return PrintOutcome::Failed;
    }
}

} // namespace korvadel::print
