#pragma once
// Part labels: one label per element (or one per n pieces of each element), each with the job,
// the element's number, size with its banding, pieces, label text, material, grain mark,
// information texts and a barcode of the job's code and the element number ("CODE/RB"), drawn
// on the canvas: Code 128 where it fits the label's width with modules of at least 0.25 mm (two
// dots of a 203 dpi printer), else a QR code. Labels sit on an A4 sheet in columns and rows, or one per page of a roll
// printer; a thermal printer that speaks ZPL gets the same label as ZPL (print/label_zpl.h).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/job.h"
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
    std::string jobName;  // the job's part of the heading, which a long customer name leaves whole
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
    std::string jobCode{};              // the job's code (model/files/job_code.h) for the barcode
};

// The text lines above a label's barcode, in order: heading, number and size, pieces, label text
// and material (those two only when there is one). The information texts follow them, placed by
// each output as it has room.
struct LabelLine {
    std::string text;
    bool bold = false;
    bool grain = false; // the line beside which the grain mark goes
    // A line of numbers is never cut inside a number: it takes a shorter wording, then a smaller
    // size, and only then loses whole words at its end.
    bool whole = false;
    std::vector<std::string> shorter{}; // its shorter wordings, shortest last
    // What must stay at the end of the line (the job's name after the customer's): the text
    // before it is cut first.
    std::string keep{};
};
// With `numbersFirst` (a label whose QR code leaves few lines at full width) the number and
// pieces lines come before the heading: the code beside the QR code names the job already.
[[nodiscard]] std::vector<LabelLine> labelHeadLines(const LabelContent& label, bool numbersFirst = false);

// The barcode's text: the job's code in printable ASCII (at most 12 characters, others as "_"),
// "/", the element number.
[[nodiscard]] std::string labelBarcodeText(std::string_view jobCode, long number);

// Measures a UTF-8 text in device pixels, in the font the line is set in.
using TextWidth = std::function<int(std::string_view)>;

// The start of `text` that fits `width`: whole words only (a first word too long for the line
// is cut between characters, never inside one), without the separator or blanks it ended on.
[[nodiscard]] std::string fitAtWord(std::string_view text, int width, const TextWidth& measure);

// A label line made to fit `width`: the text before `keep` is cut at a word (and dropped with
// its " - " when nothing of it fits), then `keep` itself; a whole line comes back as it is, for
// the caller to set smaller.
[[nodiscard]] std::string fitLabelLine(const LabelLine& line, int width, const TextWidth& measure);

[[nodiscard]] std::vector<LabelContent> labelContents(const Job& job, const LabelRequest& request,
                                                      const SettingsBlock& settings);

// The labels one at a time: `each` gets the labels labelContents would build, in order, and
// stops them by returning false. A run of millions of labels then never holds more than one.
using LabelSink = std::function<bool(const LabelContent&)>;
void forEachLabel(const Job& job, const LabelRequest& request, const SettingsBlock& settings, const LabelSink& each);
// A source of labels for the outputs: calls its argument with each label until it returns false.
using LabelSource = std::function<void(const LabelSink&)>;
[[nodiscard]] LabelSource labelSource(const Job& job, const LabelRequest& request, const SettingsBlock& settings);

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

// A whole line made to fit `width`: the first wording that fits at `size`; else the shortest
// at the largest smaller size, down to `smallest`, that fits; else that one cut at a word.
// `size` comes back as the size to set it in. `measure` measures a text at a size.
[[nodiscard]] std::string fitWholeLine(const LabelLine& line, int width,
                                       const std::function<int(std::string_view, int)>& measure, int& size,
                                       int smallest);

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

// Empty when a barcode fits a label of this size at `dpi` (the printer's, or 203 for a PDF),
// else the message naming the smallest size that takes one.
[[nodiscard]] std::string labelBarcodeProblem(double widthMm, double heightMm, int dpi);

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

// Label k of a page (0-based, row by row), in device pixels.
[[nodiscard]] Rect labelRect(const Canvas& canvas, const LabelLayout& layout, int k);

PrintOutcome printLabels(Canvas& canvas, const std::vector<LabelContent>& labels, const LabelLayout& layout);
// The same, drawing each label as the source gives it.
PrintOutcome printLabels(Canvas& canvas, const LabelSource& labels, const LabelLayout& layout);

} // namespace korvadel::print
