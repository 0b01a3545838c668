/*
 * Draws part labels onto a canvas, page by page. printLabels opens the document and builds one
 * LabelPainter, which fixes the font size, padding and line height from the first label's
 * rectangle. It then pulls labels from a source and places each by its index on the page through
 * labelRect, starting a new page whenever that index wraps to zero. LabelPainter::draw plans the
 * barcode first, because the plan decides how far down full-width lines may run and where side
 * lines stop; it then draws the head lines, the information texts and finally the barcode with its
 * caption. A failure aborts the document, a cancel ends it, and otherwise finishDocument closes
 * it.
 */
#include "print/label_printout.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

#include "print/label_barcode.h"
#include "print/print_frame.h"

namespace korvadel::print {

namespace {

// Upper bound passed to every font-size search on a label.
constexpr int kLargestLabelFont = 14;

int mmX(const Canvas& canvas, double mm)
{
    // Millimetres to the centimetres cmToPixels takes, so 12 mm becomes 1.2 cm.
    return cmToPixels(canvas, Axis::Horizontal, mm / 10.0);
}

int mmY(const Canvas& canvas, double mm)
{
    return cmToPixels(canvas, Axis::Vertical, mm / 10.0);
}

// The largest font size (up to the cap) whose line height stays below `height`.
int sizeForLineHeight(Canvas& canvas, int height, int cap)
{
    // "Ag" has both an ascender and a descender, so its height stands for a full line. The huge
    // width leaves height as the only limit.
    return fitFontSize(canvas, "Ag", 1 << 30, height, cap);
}

// The font size (up to `cap`) at which `text` fits `width`, at least 1.
int sizeForWidth(Canvas& canvas, std::string_view text, int width, int cap)
{
    // Steps down one size at a time from the cap. It returns 1 without measuring at 1, so the text
    // may still be too wide; callers set the font size from the returned value.
    int size = cap;
    while (size > 1) {
        canvas.font.size = size;
        if (canvas.textExtent(text).width <= width)
            break;
        --size;
    }
    return size;
}

class LabelPainter {
  public:
    // Every label of a layout has the same size, so label 0's rectangle sets the width, height and
    // zones used for all of them.
    LabelPainter(Canvas& canvas, const LabelLayout& layout) : canvas_(canvas)
    {
        const Rect box = labelRect(canvas, layout, 0);
        width_ = box.width();
        height_ = box.height();
        const LabelZones zones = labelZones(height_, canvas.resolutionX(), canvas.resolutionY());
        pad_ = zones.pad;
        lineHeight_ = zones.lineHeight;
        canvas_.font = Font{};
        // The +1 is needed because the search keeps the line height below its argument, so the
        // text may use the whole line height.
        fontSize_ = sizeForLineHeight(canvas, lineHeight_ + 1, kLargestLabelFont);
    }

    void draw(const LabelContent& label, const Rect& box)
    {
        // Planned per label, because the barcode text, and with it the symbol's size and kind, can
        // differ from label to label.
        const BarcodePlan plan =
            planBarcode(label.barcode, box.width(), box.height(), canvas_.resolutionX(), canvas_.resolutionY());
        const int left = box.left + pad_;
        const int fullBottom = box.top + plan.fullTextBottom;
        // With a QR code, side lines may run down to the caption's top. Otherwise both bottoms
        // coincide, so a line is either full width or does not fit.
        const int sideBottom = plan.kind == BarcodePlan::Kind::Qr ? box.top + plan.caption.top : fullBottom;
        canvas_.brush.clear = true;
        int y = box.top + pad_;
        // The right end of the next line, 0 when no line fits any more.
        const auto lineRight = [&] {
            if (y + lineHeight_ <= fullBottom)
                return box.right - pad_;
            if (y + lineHeight_ <= sideBottom)
                return box.left + plan.sideTextRight;
            return 0;
        };
        const auto textLine = [&](const LabelLine& line, int right) {
            canvas_.font.size = fontSize_;
            canvas_.font.bold = line.bold;
            std::string text;
            // Whole lines keep all their content by trying shorter forms and then smaller sizes in
            // fitWholeLine, which lowers `size` toward 1. Other lines are cut at a word at the
            // current size.
            if (line.whole) {
                int size = fontSize_;
                text = fitWholeLine(
                    line, right - left,
                    [this](std::string_view t, int at) {
                        canvas_.font.size = at;
                        return canvas_.textExtent(t).width;
                    },
                    size, 1);
                // fitWholeLine may have lowered the size, so the drawn size must be set from it.
                canvas_.font.size = size;
            } else {
                text = fitLabelLine(line, right - left,
                                    [this](std::string_view t) { return canvas_.textExtent(t).width; });
            }
            canvas_.textRect(Rect{left, y, right, y + lineHeight_}, left, y, text);
            y += lineHeight_;
        };
        // With a QR code, labelHeadLines puts the number and pieces lines ahead of the heading.
        for (LabelLine line : labelHeadLines(label, plan.kind == BarcodePlan::Kind::Qr)) {
            int right = lineRight();
            // Once no line fits, the remaining head lines are dropped and the information loop
            // below stops at once.
            if (right == 0)
                break;
            if (line.grain) {
                // The grain mark takes at most 12 mm or a quarter of the line, at the line's right
                // end. For example, with 400 pixels at 203 dpi, 12 mm ≈ 96 pixels and 400 / 4 =
                // 100, so 96 is used; the text then stops 1 mm before the mark.
                const int mark = std::min(mmX(canvas_, 12), (right - left) / 4);
                grainMark(right - mark, right, y + lineHeight_ / 2);
                right -= mark + mmX(canvas_, 1);
            }
            textLine(line, right);
        }
        // One line per text while there is room; the last line takes the rest.
        for (std::size_t i = 0; i < label.info.size(); ++i) {
            const int right = lineRight();
            if (right == 0)
                break;
            std::string text = label.info[i];
            // Looks one line ahead: when no further line would fit after this one, this line is
            // the last and carries all the remaining texts joined with " | ".
            const int saved = y;
            y += lineHeight_;
            const bool last = lineRight() == 0;
            y = saved;
            if (last)
                for (std::size_t j = i + 1; j < label.info.size(); ++j)
                    text += " | " + label.info[j];
            textLine(LabelLine{.text = text}, right);
        }
        canvas_.font.bold = false;
        barcode(label.barcode, plan, box);
    }

  private:
    // A double arrow along the length: the part keeps its grain direction.
    void grainMark(int left, int right, int y)
    {
        // The pen is 0.3 mm wide and at least 1 pixel. Arrowheads are at most a sixth of the
        // mark's length and at most half the line height less the pen, and at least 1 pixel, so
        // they stay inside the line.
        const int pen = std::max(1, mmX(canvas_, 0.3));
        const int head = std::max(1, std::min((right - left) / 6, lineHeight_ / 2 - pen));
        // Ends are moved in by the pen width so that the strokes stay within left..right.
        left += pen;
        right -= pen;
        canvas_.pen = Pen{kBlack, pen};
        canvas_.line(left, y, right, y);
        canvas_.line(left, y, left + head, y - head);
        canvas_.line(left, y, left + head, y + head);
        canvas_.line(right, y, right - head, y - head);
        canvas_.line(right, y, right - head, y + head);
    }

    void barcode(const std::string& text, const BarcodePlan& plan, const Rect& box)
    {
        if (plan.kind == BarcodePlan::Kind::None)
            return;
        // The brush is saved and restored so that draw's text brush is unchanged after the
        // barcode.
        const Brush saved = canvas_.brush;
        canvas_.brush = Brush{kBlack, false};
        const int x0 = box.left + plan.symbol.left;
        const int y0 = box.top + plan.symbol.top;
        // barcodeBoxes gives boxes relative to the symbol, so they are offset by the label's
        // origin and then by the symbol's.
        for (const Rect& dark : barcodeBoxes(plan, text))
            canvas_.fillRect(Rect{x0 + dark.left, y0 + dark.top, x0 + dark.right, y0 + dark.bottom});
        canvas_.brush = Brush{kWhite, true};
        const Rect caption{box.left + plan.caption.left, box.top + plan.caption.top, box.left + plan.caption.right,
                           box.top + plan.caption.bottom};
        canvas_.font.bold = false;
        // The largest size whose line fits the caption's height comes first; the size is then
        // lowered until the text fits the caption's width.
        canvas_.font.size = sizeForLineHeight(canvas_, caption.height() + 1, kLargestLabelFont);
        canvas_.font.size = sizeForWidth(canvas_, text, caption.width(), canvas_.font.size);
        const Extent extent = canvas_.textExtent(text);
        // A Code 128 caption is centred under the bars; a QR caption starts at the left of its box
        // beside the code.
        const int x = plan.kind == BarcodePlan::Kind::Code128 ? caption.left + (caption.width() - extent.width) / 2
                                                              : caption.left;
        canvas_.textRect(caption, x, caption.top, text);
        canvas_.brush = saved;
    }

    // Held by reference: the painter must not outlive the canvas it was built with.
    Canvas& canvas_;
    int width_ = 0;
    int height_ = 0;
    int pad_ = 0;
    int lineHeight_ = 0;
    int fontSize_ = 0;
};

} // namespace

// Labels run row by row. With 3 columns, k = 4 is column 1, row 1, and its left edge is margin + 1
// × (width + gap). Each edge is converted separately, so labels without a gap share an edge. On a
// roll, k is ignored and the label is the whole page.
Rect labelRect(const Canvas& canvas, const LabelLayout& layout, int k)
{
    if (layout.onRoll())
        return Rect{0, 0, mmX(canvas, layout.rollWidthMm), mmY(canvas, layout.rollHeightMm)};
    const int column = k % layout.columns;
    const int row = k / layout.columns;
    const double left = layout.marginLeftMm + column * (layout.labelWidthMm + layout.gapXMm);
    const double top = layout.marginTopMm + row * (layout.labelHeightMm + layout.gapYMm);
    return Rect{mmX(canvas, left), mmY(canvas, top), mmX(canvas, left + layout.labelWidthMm),
                mmY(canvas, top + layout.labelHeightMm)};
}

PrintOutcome printLabels(Canvas& canvas, const std::vector<LabelContent>& labels, const LabelLayout& layout)
{
    // The list is turned into a source; the loop stops as soon as the sink returns false.
    return printLabels(
        canvas,
        [&labels](const LabelSink& each) {
            for (const LabelContent& label : labels)
                if (!each(label))
                    return;
        },
        layout);
}

PrintOutcome printLabels(Canvas& canvas, const LabelSource& labels, const LabelLayout& layout)
{
    try {
        // The document is aborted even when it could not be begun.
        if (!canvas.beginDocument(kLabelJobTitle)) {
            canvas.abortDocument();
            return PrintOutcome::Failed;
        }
        LabelPainter painter(canvas, layout);
        const int perPage = layout.labelsPerPage();
        std::size_t i = 0;
        PrintOutcome stopped = PrintOutcome::Printed;
        labels([&](const LabelContent& label) {
            // k is the label's place on its page. A new page starts before each label whose place
            // wraps to 0, except the first label, so no empty page is left at the end.
            const int k = static_cast<int>(i % static_cast<std::size_t>(perPage));
            if (k == 0 && i > 0 && !canvas.newPage()) {
                stopped = PrintOutcome::Failed;
                return false;
            }
            // Cancellation is checked before each label is drawn; returning false stops the
            // source.
            if (canvas.aborted()) {
                stopped = PrintOutcome::Cancelled;
                return false;
            }
            painter.draw(label, labelRect(canvas, layout, k));
            ++i;
            return true;
        });
        if (stopped == PrintOutcome::Failed) {
            canvas.abortDocument();
            return PrintOutcome::Failed;
        }
        // A cancel ends the document with endDocument instead of aborting it, and its result is
        // not checked.
        if (stopped == PrintOutcome::Cancelled) {
            (void)canvas.endDocument();
            return PrintOutcome::Cancelled;
        }
        return finishDocument(canvas);
    } catch (const std::exception&) {
        canvas.abortDocument();
        return PrintOutcome::Failed;
    }
}

} // namespace korvadel::print
