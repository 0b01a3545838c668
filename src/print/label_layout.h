#pragma once
// Where labels go: on an A4 sheet in columns and rows, one per page of a roll printer, or as ZPL
// to a thermal printer's roll; remembered in the program folder as a small key = value file.

#include <string>
#include <string_view>

namespace korvadel::print {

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

// Empty when a barcode fits a label of this size at `dpi` (the printer's, or 203 for a PDF),
// else the message naming the smallest size that takes one.
[[nodiscard]] std::string labelBarcodeProblem(double widthMm, double heightMm, int dpi);

} // namespace korvadel::print
