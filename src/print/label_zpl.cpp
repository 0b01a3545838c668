#include "print/label_zpl.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "print/label_barcode.h"
#include "print/print_frame.h"

namespace korvadel::print {

namespace {

// Advance widths of the printer's scalable font 0 (a bold condensed sans), in thousandths of the
// font height, for the printable ASCII characters from the blank on; each the wider of the font's
// own and a common condensed bold face, so a line measured here never runs past its end.
constexpr std::array<int, 95> kFontZeroWidths = {
    250, 333, 389, 500, 500, 833, 667, 250, 333, 333, 500, 500, 333, 800, 333, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 278, 278, 500, 500, 500, 501, 833, 592, 592, 592, 611, 547,
    501, 638, 611, 278, 456, 592, 501, 778, 611, 638, 556, 638, 611, 556, 501, 611, 556, 833, 556,
    556, 501, 333, 250, 333, 500, 500, 333, 500, 501, 456, 501, 500, 278, 501, 501, 278, 278, 456,
    278, 778, 501, 501, 501, 501, 333, 456, 278, 501, 456, 667, 456, 456, 410, 319, 250, 319, 500};
// Letters beyond ASCII (č, ć, š, ž, đ and the rest) as the widest capitals.
constexpr int kOtherLetterWidth = 667;
// Printers differ a little in how they round a scaled glyph.
constexpr int kWidthMarginPercent = 5;
// A line is set no smaller than this many dots.
constexpr int kSmallestFont = 10;
constexpr std::string_view kGrainText = "<-->";

class ZplLabel {
  public:
    explicit ZplLabel(const LabelLayout& layout)
        : width_(zplDots(layout.rollWidthMm, layout.dpi)), height_(zplDots(layout.rollHeightMm, layout.dpi)),
          dpi_(layout.dpi), darkness_(layout.darkness), zones_(labelZones(height_, layout.dpi, layout.dpi))
    {
        fontHeight_ = std::max(kSmallestFont, zones_.lineHeight * 9 / 10);
        left_ = zones_.pad;
        top_ = zones_.pad;
    }

    void write(const LabelContent& label, std::string& out) const
    {
        out += "^XA\n^CI28\n^PW" + std::to_string(width_) + "\n^LL" + std::to_string(height_) + "\n^LH0,0\n";
        char darkness[8];
        std::snprintf(darkness, sizeof darkness, "%02d", darkness_);
        out += std::string("~SD") + darkness + "\n";

        const BarcodePlan plan = planBarcode(label.barcode, width_, height_, dpi_, dpi_);
        const int sideBottom = plan.kind == BarcodePlan::Kind::Qr ? plan.caption.top : plan.fullTextBottom;
        int y = top_;
        const auto lineRight = [&] {
            if (y + zones_.lineHeight <= plan.fullTextBottom)
                return width_ - zones_.pad;
            if (y + zones_.lineHeight <= sideBottom)
                return plan.sideTextRight;
            return 0;
        };
        const auto textLine = [&](const LabelLine& line, int right) {
            const int room = right - left_;
            int height = fontHeight_;
            const std::string text = line.whole ? fitWholeLine(line, room, zplTextWidth, height, kSmallestFont)
                                                : fitLabelLine(line, room, measureAt(fontHeight_));
            field(left_, y, height, text, out);
            y += zones_.lineHeight;
        };
        for (const LabelLine& line : labelHeadLines(label, plan.kind == BarcodePlan::Kind::Qr)) {
            int right = lineRight();
            if (right == 0)
                break;
            if (line.grain) {
                const int mark = zplTextWidth(kGrainText, fontHeight_);
                field(right - mark, y, fontHeight_, std::string(kGrainText), out);
                right -= mark + zplDots(1, dpi_);
            }
            textLine(line, right);
        }
        // One line per information text while there is room; the last line takes the rest.
        for (std::size_t i = 0; i < label.info.size(); ++i) {
            const int right = lineRight();
            if (right == 0)
                break;
            std::string text = label.info[i];
            const int at = y;
            y += zones_.lineHeight;
            const bool last = lineRight() == 0;
            y = at;
            if (last)
                for (std::size_t j = i + 1; j < label.info.size(); ++j)
                    text += " | " + label.info[j];
            textLine(LabelLine{.text = text}, right);
        }
        barcode(label.barcode, plan, out);
        out += "^XZ\n";
    }

  private:
    static TextWidth measureAt(int height)
    {
        return [height](std::string_view text) { return zplTextWidth(text, height); };
    }

    static void field(int x, int y, int height, const std::string& text, std::string& out)
    {
        out += "^FO" + std::to_string(x) + "," + std::to_string(y) + "^A0N," + std::to_string(height) + "," +
               std::to_string(height) + "^FH^FD" + zplFieldText(text) + "^FS\n";
    }

    static void box(int x, int y, int w, int h, std::string& out)
    {
        // A filled box: its border as thick as its narrower side.
        out += "^FO" + std::to_string(x) + "," + std::to_string(y) + "^GB" + std::to_string(w) + "," +
               std::to_string(h) + "," + std::to_string(std::min(w, h)) + "^FS\n";
    }

    // The symbol as boxes of whole modules, exactly as planned: the printer's own barcode
    // commands choose their own code sets and sizes, which the quiet zones were not planned for.
    void barcode(const std::string& text, const BarcodePlan& plan, std::string& out) const
    {
        if (plan.kind == BarcodePlan::Kind::None)
            return;
        for (const Rect& dark : barcodeBoxes(plan, text))
            box(plan.symbol.left + dark.left, plan.symbol.top + dark.top, dark.right - dark.left,
                dark.bottom - dark.top, out);
        // The code in plain text, in its own field: the printer's line under the bars grows
        // with the module and would run off the label. Where the whole text does not fit even
        // at the smallest size, the part's check, which is for the scanner, is left out.
        std::string caption = text;
        int height = 0;
        for (const std::string& candidate : {text, captionWithoutCheck(text)}) {
            caption = candidate;
            height = std::max(kSmallestFont, plan.caption.height());
            while (height > kSmallestFont && zplTextWidth(caption, height) > plan.caption.width())
                --height;
            if (zplTextWidth(caption, height) <= plan.caption.width())
                break;
        }
        const int x = plan.kind == BarcodePlan::Kind::Code128
                          ? plan.caption.left + std::max(0, (plan.caption.width() - zplTextWidth(caption, height)) / 2)
                          : plan.caption.left;
        field(x, plan.caption.bottom - height, height, caption, out);
    }

    int width_;
    int height_;
    int dpi_;
    int darkness_;
    LabelZones zones_;
    int fontHeight_ = 0;
    int left_ = 0;
    int top_ = 0;
};

} // namespace

int zplDots(double mm, int dpi)
{
    return roundPixels(mm / 25.4 * dpi);
}

std::string zplFieldText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '^' || c == '~' || c == '_') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "_%02X", u);
            out += hex;
        } else {
            out += u < 0x20 || u == 0x7F ? ' ' : c;
        }
    }
    return out;
}

int zplTextWidth(std::string_view text, int height)
{
    long thousandths = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u >= 0x20 && u < 0x7F)
            thousandths += kFontZeroWidths[u - 0x20];
        else if (u >= 0xC0 || u < 0x20 || u == 0x7F)
            thousandths += kOtherLetterWidth; // a letter's lead byte (its other bytes add nothing)
    }
    return static_cast<int>((thousandths * height * (100 + kWidthMarginPercent) + 99999) / 100000);
}

void writeLabelsZpl(const LabelSource& labels, const LabelLayout& layout,
                    const std::function<bool(std::string_view)>& sink)
{
    const ZplLabel format(layout);
    std::string out;
    labels([&](const LabelContent& label) {
        out.clear();
        format.write(label, out);
        return sink(out);
    });
}

std::string labelsZpl(const std::vector<LabelContent>& labels, const LabelLayout& layout)
{
    const ZplLabel format(layout);
    std::string out;
    for (const LabelContent& label : labels)
        format.write(label, out);
    return out;
}

} // namespace korvadel::print
