#include "print/label_zpl.h"

#include <algorithm>
#include <cstdio>

#include "print/print_frame.h"

namespace korvadel::print {

namespace {

constexpr int kQuietModules = 10;
constexpr int kLargestModule = 10; // what ^BY takes
// Font 0 is a condensed face: its letters average about half the font height; a little more
// keeps a full line of wide letters inside the label.
constexpr int kCharWidthPercent = 55;
// A wrapped block loses up to a word at the end of each line but its last.
constexpr std::size_t kWrapLoss = 8;
constexpr std::string_view kGrainText = "<-->";

std::size_t codePoints(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

// The first `count` characters of a UTF-8 text, never half a character.
std::string firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u && seen++ == count)
            return std::string(text.substr(0, i));
    return std::string(text);
}

class ZplLabel {
  public:
    explicit ZplLabel(const LabelLayout& layout)
        : width_(zplDots(layout.rollWidthMm, layout.dpi)), height_(zplDots(layout.rollHeightMm, layout.dpi)),
          darkness_(layout.darkness), zones_(labelZones(height_, layout.dpi, layout.dpi))
    {
        fontHeight_ = std::max(10, zones_.lineHeight * 9 / 10);
        charWidth_ = std::max(1, fontHeight_ * kCharWidthPercent / 100);
        left_ = zones_.pad;
        top_ = zones_.pad;
        innerWidth_ = width_ - 2 * zones_.pad;
        lineCapacity_ = static_cast<std::size_t>(std::max(1, innerWidth_ / charWidth_));
    }

    void write(const LabelContent& label, std::string& out) const
    {
        out += "^XA\n^CI28\n^PW" + std::to_string(width_) + "\n^LL" + std::to_string(height_) + "\n^LH0,0\n";
        char darkness[8];
        std::snprintf(darkness, sizeof darkness, "%02d", darkness_);
        out += std::string("~SD") + darkness + "\n";

        const int lines = std::max(1, zones_.textHeight / std::max(1, zones_.lineHeight));
        int line = 0;
        for (const LabelLine& head : labelHeadLines(label)) {
            if (line == lines)
                break;
            const int y = top_ + line * zones_.lineHeight;
            std::size_t room = lineCapacity_;
            if (head.grain) {
                const std::size_t mark = kGrainText.size();
                room = room > mark + 1 ? room - mark - 1 : 1;
                field(left_ + innerWidth_ - static_cast<int>(mark) * charWidth_, y, std::string(kGrainText), out);
            }
            field(left_, y, firstCharacters(head.text, room), out);
            ++line;
        }
        // The information texts share the lines left, wrapped as the printer breaks them.
        const int rest = lines - line;
        if (rest > 0 && !label.info.empty()) {
            std::string info;
            for (const std::string& text : label.info)
                info += (info.empty() ? "" : " | ") + text;
            const auto restLines = static_cast<std::size_t>(rest);
            const std::size_t budget =
                lineCapacity_ * restLines - std::min(lineCapacity_ - 1, kWrapLoss) * (restLines - 1);
            if (codePoints(info) > budget)
                info = firstCharacters(info, budget);
            std::string escaped;
            for (const char c : info)
                escaped += c == '\\' ? std::string("\\\\") : std::string(1, c); // the block's own escape
            out += "^FO" + std::to_string(left_) + "," + std::to_string(top_ + line * zones_.lineHeight) + font() +
                   "^FB" + std::to_string(innerWidth_) + "," + std::to_string(rest) + ",0,L,0^FH^FD" +
                   zplFieldText(escaped) + "^FS\n";
        }
        barcode(label.barcode, out);
        out += "^XZ\n";
    }

  private:
    [[nodiscard]] std::string font() const
    {
        return "^A0N," + std::to_string(fontHeight_) + "," + std::to_string(fontHeight_);
    }

    void field(int x, int y, const std::string& text, std::string& out) const
    {
        out += "^FO" + std::to_string(x) + "," + std::to_string(y) + font() + "^FH^FD" + zplFieldText(text) + "^FS\n";
    }

    void barcode(const std::string& text, std::string& out) const
    {
        const BarcodeBars symbol = code128Bars(text);
        if (symbol.modules == 0)
            return;
        const int module = std::clamp(innerWidth_ / (symbol.modules + 2 * kQuietModules), 1, kLargestModule);
        const int x = left_ + std::max(0, (innerWidth_ - module * symbol.modules) / 2);
        const int zoneTop = height_ - zones_.pad - zones_.barcodeHeight;
        // The printer sets the text below the bars in about a quarter of the zone.
        const int bars = std::max(1, zones_.barcodeHeight - std::max(1, zones_.barcodeHeight / 4));
        out += "^BY" + std::to_string(module) + ",3," + std::to_string(bars) + "\n^FO" + std::to_string(x) + "," +
               std::to_string(zoneTop) + "^BCN," + std::to_string(bars) + ",Y,N,N^FD" + zplBarcodeData(text) + "^FS\n";
    }

    int width_;
    int height_;
    int darkness_;
    LabelZones zones_;
    int fontHeight_ = 0;
    int charWidth_ = 0;
    int left_ = 0;
    int top_ = 0;
    int innerWidth_ = 0;
    std::size_t lineCapacity_ = 0;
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

std::string zplBarcodeData(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '>')
            out += ">0";
        else if (c == '^')
            out += "><";
        else if (c == '~')
            out += ">=";
        else
            out += c;
    }
    return out;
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
