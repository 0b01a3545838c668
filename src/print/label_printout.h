#pragma once
// Part labels: one label per element (or one per n pieces of each element), each with the job,
// the element's number, size with its banding, pieces, label text, material, grain mark,
// information texts and a Code 128 barcode of the job and element number, drawn as bars on the
// canvas. Labels sit on an A4 sheet in columns and rows, or one per page of a roll printer; a
// thermal printer that speaks ZPL gets the same label as ZPL (print/label_zpl.h).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/job.h"
#include "print/canvas.h"
#include "print/printouts.h"

namespace korvadel {
class SettingsBlock;
}

namespace korvadel::print {

inline constexpr std::string_view kLabelJobTitle = "Korvadel pro - stampanje etiketa";

struct LabelLayout {
    bool roll = false;
    // A roll label for a Zebra (ZPL) printer: the roll's size, sent as ZPL at `dpi` with the
    // printer's darkness (0..30). Implies `roll`, which a preview or PDF of it uses.
    bool zpl = false;
    int dpi = 203;
    int darkness = 15;
    // A4 sheet.
    int columns = 3;
    int rows = 8;
    double labelWidthMm = 70;
    double labelHeightMm = 37;
    double marginLeftMm = 0;
    double marginTopMm = 0.5;
    double gapXMm = 0;
    double gapYMm = 0;
    // Roll: one label per page of this size.
    double rollWidthMm = 100;
    double rollHeightMm = 50;

    [[nodiscard]] bool onRoll() const { return roll || zpl; }
    [[nodiscard]] int labelsPerPage() const { return onRoll() ? 1 : columns * rows; }
    [[nodiscard]] double pageWidthMm() const { return onRoll() ? rollWidthMm : 210.0; }
    [[nodiscard]] double pageHeightMm() const { return onRoll() ? rollHeightMm : 297.0; }
    friend bool operator==(const LabelLayout&, const LabelLayout&) = default;
};

// The most labels across and down an A4 sheet: as many as the smallest label (20 x 15 mm) fits.
inline constexpr int kMaxSheetColumns = 10;
inline constexpr int kMaxSheetRows = 19;

// Empty when the layout is usable, else what is wrong with it (UTF-8): sizes must be positive
// and a sheet's labels must fit on A4.
[[nodiscard]] std::string labelLayoutProblem(const LabelLayout& layout);

// The layout remembered in the program folder as "key = value" lines; defaults for what is
// missing or unreadable.
inline constexpr std::string_view kLabelLayoutFileName = "Etikete.txt";
[[nodiscard]] LabelLayout readLabelLayout(const std::string& path);
bool writeLabelLayout(const std::string& path, const LabelLayout& layout);

// The texts of one label, UTF-8.
struct LabelContent {
    std::string heading;  // customer - job
    std::string number;   // "RB 7"
    std::string size;     // "720 x 560" with the banding marks
    std::string pieces;   // "KOM 4" or "KOM 4 (1/3, ukupno 10)"
    std::string text;     // the element's label text
    std::string material; // code and name
    bool grain = false;
    std::vector<std::string> info; // non-empty information texts, in field order
    std::string barcode;           // what the barcode encodes, also printed below it
};

struct LabelRequest {
    std::string customerName;           // stored bytes
    std::string jobName;                // UTF-8, the job file's name without ".tab"
    std::vector<std::size_t> elements;  // 0-based positions; empty: every element
    int every = 0;                      // 0: one label per element; n: one per n pieces
};

// The text lines above a label's barcode, in order: heading, number and size, pieces, label text
// and material (those two only when there is one). The information texts follow them, placed by
// each output as it has room.
struct LabelLine {
    std::string text;
    bool bold = false;
    bool grain = false; // the line beside which the grain mark goes
};
[[nodiscard]] std::vector<LabelLine> labelHeadLines(const LabelContent& label);

// The barcode's text: the job name in printable ASCII (at most 12 characters, others as "_"),
// "/", the element number.
[[nodiscard]] std::string labelBarcodeText(std::string_view jobName, long number);

[[nodiscard]] std::vector<LabelContent> labelContents(const Job& job, const LabelRequest& request,
                                                      const SettingsBlock& settings);

// How many labels labelContents would build, counted without building them.
[[nodiscard]] std::size_t labelCount(const Job& job, const LabelRequest& request);
// More labels than this are printed only when asked for (the window asks; korvadel-tab wants
// --max-labels): each is a page or a place on one, and a slip of "every" can mean millions.
inline constexpr std::size_t kLabelsWithoutAsking = 10000;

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

// Label k of a page (0-based, row by row), in device pixels.
[[nodiscard]] Rect labelRect(const Canvas& canvas, const LabelLayout& layout, int k);

PrintOutcome printLabels(Canvas& canvas, const std::vector<LabelContent>& labels, const LabelLayout& layout);

} // namespace korvadel::print
