/*
 * Plans and builds the barcode at the bottom of a label. labelBarcodeText makes the text to
 * encode. planBarcode first tries a Code 128 symbol across the zone that labelZones reserves, and
 * falls back to a QR code in the bottom-right corner. barcodeBoxes turns the chosen plan into
 * filled rectangles, measured from the symbol's top left. Both encoders go through zint, and each
 * call creates and frees its own symbol. planBarcode and barcodeBoxes therefore encode separately
 * and must be given the same text. Sizes in dots come from millimetres at the device's dpi.
 */
#include "print/label_barcode.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "print/print_frame.h"

namespace korvadel::print {

namespace {

constexpr std::size_t kBarcodeJobChars = 12;
constexpr int kQuietModules = 10;  // each side of a Code 128 symbol
constexpr int kQrQuietModules = 4; // around a QR code

} // namespace

std::string labelBarcodeText(std::string_view jobCode, long number, std::string_view check)
{
    std::string out;
    // The job code keeps printable ASCII (33–126) and turns every other byte into "_", at most 12
    // characters. For example, "ŽK 5" with number 3 and check "x" gives "_K_5/3/x".
    for (const char c : jobCode) {
        if (out.size() == kBarcodeJobChars)
            break;
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && (u & 0xC0u) == 0x80u)
            continue; // the rest of a UTF-8 sequence: its lead byte gave one "_"
        out += (u >= 33 && u <= 126) ? c : '_';
    }
    out += "/" + std::to_string(number);
    if (!check.empty())
        out += "/" + std::string(check);
    return out;
}

std::string captionWithoutCheck(std::string_view barcode)
{
    const auto first = barcode.find('/');
    // The caption keeps the text up to the second "/", so "_K_5/3/x" becomes "_K_5/3". Without a
    // second "/", the whole text is kept.
    const auto second = first == std::string_view::npos ? first : barcode.find('/', first + 1);
    return std::string(barcode.substr(0, second));
}

BarcodePlan planBarcode(std::string_view text, int width, int height, int dpiX, int dpiY)
{
    const auto dots = [](double mm, int dpi) { return roundPixels(mm / 25.4 * dpi); };
    const LabelZones zones = labelZones(height, dpiX, dpiY);
    const int pad = zones.pad;
    // The side margin is rounded up and is at least one dot.
    const int edge = std::max(1, static_cast<int>(std::ceil(kLabelEdgeMm / 25.4 * dpiX)));
    // Bars are 0.25–0.5 mm per module and at least 2 dots; at 300 dpi that is 3 to 6 dots.
    const int smallest = std::max(2, dots(0.25, dpiX));
    const int largest = std::max(smallest, dots(0.5, dpiX));
    BarcodePlan plan;
    const int captionHeight = std::max(1, zones.barcodeHeight / 4);
    const int zoneTop = height - pad - zones.barcodeHeight;

    const BarcodeBars bars = code128Bars(text);
    if (bars.modules > 0) {
        // The module is the width left after the margins, divided over the bars plus ten quiet
        // modules on each side, and capped at the largest size. For example, width 600, margin 6
        // and 90 modules give 588 / 110 = 5.
        const int module = std::min(largest, (width - 2 * edge) / (bars.modules + 2 * kQuietModules));
        if (module >= smallest) {
            plan.kind = BarcodePlan::Kind::Code128;
            plan.module = module;
            const int left = (width - module * bars.modules) / 2;
            // The bars run from the zone's top down to the caption. The caption, a quarter of the
            // zone high, spans the label between the pads.
            plan.symbol = Rect{left, zoneTop, left + module * bars.modules, height - pad - captionHeight};
            plan.caption = Rect{pad, height - pad - captionHeight, width - pad, height - pad};
            plan.fullTextBottom = zoneTop - pad / 2;
            // Zero leaves no room beside the Code 128 symbol for side text.
            plan.sideTextRight = 0;
            return plan;
        }
    }
    const auto rows = qrModules(text);
    // A text zint cannot encode returns the plan as default-constructed.
    if (rows.empty())
        return plan;
    const int n = static_cast<int>(rows.size());
    // A QR code is found by its corner marks, which readers want a little larger than bars.
    const int smallestSquare = std::max(3, dots(0.375, dpiX));
    // As large as the barcode zone takes it, within the module's bounds.
    for (int module = std::clamp(zones.barcodeHeight / n, smallestSquare, std::max(largest, smallestSquare));
         module >= smallestSquare; --module) {
        const int side = n * module;
        const int quiet = kQrQuietModules * module;
        // The code sits in the bottom-right corner, inset by its quiet zone or by the pad,
        // whichever is larger.
        const int right = width - std::max(quiet, pad);
        const int bottom = height - std::max(quiet, pad);
        const int top = bottom - side;
        const int left = right - side;
        // Two lines at the whole width above the code, and room for the code's text beside it.
        if (top - quiet < pad + 2 * zones.lineHeight || left - quiet - pad < width / 4)
            continue;
        plan.kind = BarcodePlan::Kind::Qr;
        plan.module = module;
        plan.symbol = Rect{left, top, right, bottom};
        plan.fullTextBottom = top - quiet;
        plan.sideTextRight = left - quiet;
        // The caption is one line high, at the bottom left, ending at the code's quiet zone.
        plan.caption = Rect{pad, height - pad - zones.lineHeight, left - quiet, height - pad};
        return plan;
    }
    // If no module size leaves room for the texts, the plan is returned as default-constructed.
    return plan;
}

std::vector<Rect> barcodeBoxes(const BarcodePlan& plan, std::string_view text)
{
    std::vector<Rect> boxes;
    const int m = plan.module;
    // Code 128 bars span the whole symbol height. QR rows merge each run of dark modules into one
    // rectangle.
    if (plan.kind == BarcodePlan::Kind::Code128) {
        for (const BarcodeBars::Bar& bar : code128Bars(text).bars)
            boxes.push_back(Rect{bar.start * m, 0, (bar.start + bar.width) * m, plan.symbol.height()});
    } else if (plan.kind == BarcodePlan::Kind::Qr) {
        const auto rows = qrModules(text);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size();) {
                std::size_t end = c;
                while (end < rows[r].size() && rows[r][end])
                    ++end;
                if (end > c)
                    boxes.push_back(Rect{static_cast<int>(c) * m, static_cast<int>(r) * m, static_cast<int>(end) * m,
                                         static_cast<int>(r + 1) * m});
                // The scan skips past a run, or past one light module.
                c = end == c ? c + 1 : end;
            }
    }
    return boxes;
}

std::vector<std::vector<bool>> qrModules(std::string_view text)
{
    std::vector<std::vector<bool>> rows;
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol || text.empty())
        return rows;
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = 2; // error correction level M
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) >= ZINT_ERROR)
        return rows;
    for (int r = 0; r < symbol->rows; ++r) {
        std::vector<bool> row;
        for (int c = 0; c < symbol->width; ++c)
            row.push_back((symbol->encoded_data[r][c / 8] >> (c % 8) & 1) != 0);
        rows.push_back(std::move(row));
    }
    return rows;
}

BarcodeBars code128Bars(std::string_view text)
{
    BarcodeBars out;
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol || text.empty())
        return out;
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->input_mode = DATA_MODE;
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())) >=
            ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr || symbol->width <= 0)
        return out;
    // Vector units per module (2 at scale 1).
    const double unit = symbol->vector->width / symbol->width;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r != nullptr; r = r->next)
        out.bars.push_back({static_cast<int>(std::lround(r->x / unit)), static_cast<int>(std::lround(r->width / unit))});
    out.modules = symbol->width;
    return out;
}

LabelZones labelZones(int height, int dpiX, int dpiY)
{
    const auto dots = [](double mm, int dpi) { return roundPixels(mm / 25.4 * dpi); };
    LabelZones zones;
    // For example, a 600-dot label at 300 dpi gives a pad of 18, an inner height of 564, a barcode
    // height of 180 and a text height of 375. The line height is then min(62, 59) = 59, since
    // lines are capped at 5 mm.
    zones.pad = dots(1.5, dpiX);
    const int inner = height - 2 * zones.pad;
    zones.barcodeHeight = inner * 32 / 100;
    zones.textHeight = inner - zones.barcodeHeight - zones.pad / 2;
    // Six lines: the five fixed ones and at least one of information texts.
    zones.lineHeight = std::min(zones.textHeight / 6, dots(5, dpiY));
    return zones;
}

} // namespace korvadel::print
