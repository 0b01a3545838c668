#pragma once
// A part label's barcode of the job's code, the element number and the part's check
// ("CODE/RB/CHECK"): Code 128 where it fits the label's width with modules of at least 0.25 mm
// (two dots of a 203 dpi printer), else a QR code, both from libzint, planned for a label's size
// in device pixels; and the zones a label is divided into, the same on every output.

#include <string>
#include <string_view>
#include <vector>

#include "print/canvas.h"

namespace korvadel::print {

// The barcode's text: the job's code in printable ASCII (at most 12 characters, others as "_"),
// "/", the element number and, when given, "/" and the part's check (model/files/job_code.h).
[[nodiscard]] std::string labelBarcodeText(std::string_view jobCode, long number, std::string_view check = {});
// The barcode's text without the part's check ("CODE/RB"): what a person reads where the whole
// text does not fit beside a small symbol.
[[nodiscard]] std::string captionWithoutCheck(std::string_view barcode);

// The bars of a Code 128 symbol: left edge and width of each, in modules, and the symbol's width
// in modules (quiet zones not included). Empty when the text cannot be encoded.
struct BarcodeBars {
    struct Bar {
        int start = 0;
        int width = 0;
    };
    std::vector<Bar> bars;
    int modules = 0;
};
[[nodiscard]] BarcodeBars code128Bars(std::string_view text);

// Where a label's barcode goes, in device pixels relative to the label's top left corner.
// Code 128 across the bottom when the symbol with its quiet zones of ten modules fits the
// label's width, else a QR code in the bottom right corner with the texts beside it. The module
// is a whole number of pixels, at least 0.25 mm and two pixels. Nothing comes nearer than 0.5 mm
// to the label's edge.
struct BarcodePlan {
    enum class Kind { None, Code128, Qr };
    Kind kind = Kind::None;
    int module = 0;
    Rect symbol;            // the bars (Code 128) or the square (QR), quiet zones around it
    Rect caption;           // the code in plain text: under the bars, or left of the QR code
    int fullTextBottom = 0; // text lines at the label's whole width end here
    int sideTextRight = 0;  // below that (QR only) they end here, left of the code
};
[[nodiscard]] BarcodePlan planBarcode(std::string_view text, int width, int height, int dpiX, int dpiY);

// The modules of a QR code of `text` (rows of dark/light), empty when it cannot be encoded.
[[nodiscard]] std::vector<std::vector<bool>> qrModules(std::string_view text);

// The dark boxes of the planned barcode of `text`, in device pixels relative to the symbol's top
// left corner: each bar of Code 128, each run of dark modules in a row of the QR code.
[[nodiscard]] std::vector<Rect> barcodeBoxes(const BarcodePlan& plan, std::string_view text);

// Nothing is printed nearer than this to a label's edge.
inline constexpr double kLabelEdgeMm = 0.5;

// How a label of `height` device pixels is divided, the same on every output: the padding
// inside its edge, the barcode zone at the bottom (bars and the text below them), the text zone
// above it and the height of one text line.
struct LabelZones {
    int pad = 0;
    int barcodeHeight = 0;
    int textHeight = 0;
    int lineHeight = 0;
};
[[nodiscard]] LabelZones labelZones(int height, int dpiX, int dpiY);

} // namespace korvadel::print
