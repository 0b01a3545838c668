/*
 * Checks, reads and writes the label layout, and tests whether the longest barcode text fits a
 * label. readLabelLayout parses "key = value" lines into a copy of the defaults and keeps that
 * copy only when labelLayoutProblem finds nothing wrong, so a file that fails any check falls back
 * to the defaults as a whole. writeLabelLayout writes the same keys back in one atomic file write.
 * labelLayoutProblem checks printer settings first, then the roll or sheet sizes, and ends with
 * labelBarcodeProblem, which asks planBarcode whether a symbol fits and, if none does, searches
 * for the nearest larger size that takes one.
 */
#include "print/label_layout.h"

#include <cstdint>
#include <map>
#include <span>
#include <sstream>
#include <utility>

#include "print/label_barcode.h"
#include "print/print_frame.h"
#include "util/atomic_file.h"
#include "util/readable_file.h"
#include "util/ui_text.h"

namespace korvadel::print {

namespace {

// The A4 page in millimetres: a sheet's margin, labels and gaps must stay within it.
constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;

std::string number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

// The first problem found is returned: printer settings before sizes, sizes before the barcode
// check.
std::string labelLayoutProblem(const LabelLayout& layout)
{
    // Only a ZPL layout sends dpi and darkness to a printer, so other layouts are not checked on
    // them.
    if (layout.zpl) {
        if (layout.dpi != 203 && layout.dpi != 300)
            return uiText("Printouts", "Rezolucija stampaca mora biti 203 ili 300 dpi.");
        if (layout.darkness < 0 || layout.darkness > 30)
            return uiText("Printouts", "Zatamnjenje mora biti izmedju 0 i 30.");
    }
    if (layout.onRoll()) {
        // Written as a negated conjunction so that a NaN size, for which every comparison is
        // false, is rejected too.
        if (!(layout.rollWidthMm >= 20 && layout.rollHeightMm >= 15 && layout.rollWidthMm <= 500 &&
              layout.rollHeightMm <= 500))
            return uiText("Printouts", "Etiketa mora biti izmedju 20 x 15 i 500 x 500 mm.");
        // A roll without ZPL has no printer resolution of its own, so its barcode is checked at
        // 203 dpi, as for a PDF.
        return labelBarcodeProblem(layout.rollWidthMm, layout.rollHeightMm, layout.zpl ? layout.dpi : 203);
    }
    // Compile-time proof that the caps fit A4 at the smallest label: 10 × 20 = 200 ≤ 210 mm and 19
    // × 15 = 285 ≤ 297 mm.
    static_assert(kMaxSheetColumns * 20 <= kA4WidthMm && kMaxSheetRows * 15 <= kA4HeightMm);
    if (layout.columns < 1 || layout.rows < 1 || layout.columns > kMaxSheetColumns || layout.rows > kMaxSheetRows)
        return uiText("Printouts", "Na A4 list staje najvise ") + std::to_string(kMaxSheetColumns) + uiText("Printouts", " kolona i ") +
               std::to_string(kMaxSheetRows) + uiText("Printouts", " redova etiketa (najmanje 20 x 15 mm).");
    if (!(layout.labelWidthMm >= 20 && layout.labelHeightMm >= 15))
        return uiText("Printouts", "Etiketa mora biti najmanje 20 x 15 mm.");
    if (!(layout.marginLeftMm >= 0 && layout.marginTopMm >= 0 && layout.gapXMm >= 0 && layout.gapYMm >= 0))
        return uiText("Printouts", "Margine i razmaci ne mogu biti negativni.");
    // One gap fewer than labels. With the defaults: 0 + 3 × 70 + 2 × 0 = 210 mm wide, and 0.5 + 8
    // × 37 + 7 × 0 = 296.5 mm high.
    const double width = layout.marginLeftMm + layout.columns * layout.labelWidthMm + (layout.columns - 1) * layout.gapXMm;
    const double height = layout.marginTopMm + layout.rows * layout.labelHeightMm + (layout.rows - 1) * layout.gapYMm;
    // The 0.01 mm allowance lets a sheet that exactly fills A4 pass despite rounding in the sums.
    if (width > kA4WidthMm + 0.01 || height > kA4HeightMm + 0.01)
        return uiText("Printouts", "Etikete ne staju na A4 list.");
    return labelBarcodeProblem(layout.labelWidthMm, layout.labelHeightMm, 203);
}

LabelLayout readLabelLayout(const std::string& path)
{
    LabelLayout layout;
    // A few lines of text; anything that is not a small regular file leaves the defaults.
    constexpr std::uint64_t kMaxLayoutFileSize = 64 * 1024;
    std::string text;
    (void)readWholeFile(path, kMaxLayoutFileSize, text);
    std::istringstream in(text);
    std::map<std::string, std::string> values;
    std::string line;
    // Lines without '=' are skipped. The split is at the first '=', so a value may itself contain
    // '='. A repeated key replaces the earlier value.
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const auto trim = [](std::string s) {
            // Trailing blanks and carriage returns (from CRLF lines) and leading blanks are
            // removed; tabs stay.
            while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
                s.pop_back();
            while (!s.empty() && s.front() == ' ')
                s.erase(0, 1);
            return s;
        };
        values[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    // Parsed into a copy so that a layout failing the final check can be dropped whole.
    LabelLayout read = layout;
    // An absent key, or a value that does not start with a number, leaves the field unchanged.
    // Extraction stops at the first non-numeric character, so "12abc" reads as 12.
    const auto real = [&](const char* key, double& into) {
        if (const auto it = values.find(key); it != values.end()) {
            std::istringstream s(it->second);
            double v = 0;
            if (s >> v)
                into = v;
        }
    };
    // Integers go through the real reader and are truncated toward zero, so "203.9" gives 203.
    const auto whole = [&](const char* key, int& into) {
        double v = into;
        real(key, v);
        into = static_cast<int>(v);
    };
    // "zpl" sets both flags, "roll" sets only roll, and any other value, such as "sheet", clears
    // both.
    if (const auto it = values.find("layout"); it != values.end()) {
        read.zpl = it->second == "zpl";
        read.roll = read.zpl || it->second == "roll";
    }
    whole("dpi", read.dpi);
    whole("darkness", read.darkness);
    whole("columns", read.columns);
    whole("rows", read.rows);
    real("label_width", read.labelWidthMm);
    real("label_height", read.labelHeightMm);
    real("margin_left", read.marginLeftMm);
    real("margin_top", read.marginTopMm);
    real("gap_x", read.gapXMm);
    real("gap_y", read.gapYMm);
    real("roll_width", read.rollWidthMm);
    real("roll_height", read.rollHeightMm);
    return labelLayoutProblem(read).empty() ? read : layout;
}

bool writeLabelLayout(const std::string& path, const LabelLayout& layout)
{
    std::string text = std::string("layout = ") + (layout.zpl ? "zpl" : layout.roll ? "roll" : "sheet") + "\n";
    text += "columns = " + std::to_string(layout.columns) + "\n";
    text += "rows = " + std::to_string(layout.rows) + "\n";
    text += "label_width = " + number(layout.labelWidthMm) + "\n";
    text += "label_height = " + number(layout.labelHeightMm) + "\n";
    text += "margin_left = " + number(layout.marginLeftMm) + "\n";
    text += "margin_top = " + number(layout.marginTopMm) + "\n";
    text += "gap_x = " + number(layout.gapXMm) + "\n";
    text += "gap_y = " + number(layout.gapYMm) + "\n";
    text += "roll_width = " + number(layout.rollWidthMm) + "\n";
    text += "roll_height = " + number(layout.rollHeightMm) + "\n";
    text += "dpi = " + std::to_string(layout.dpi) + "\n";
    text += "darkness = " + std::to_string(layout.darkness) + "\n";
    // The text's bytes are written unchanged; the result is true only when the write returns
    // rc::Ok.
    return writeFileAtomically(
               path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               WriteFailureCodes{rc::FileAccessError, rc::DiscFull, rc::UnexpectedError}) == rc::Ok;
}

std::string labelBarcodeProblem(double widthMm, double heightMm, int dpi)
{
    // The longest text a job's labels carry: a code of six characters, element 65535 and the
    // part's check.
    const std::string text = "ACEFGH/65535/ACEF";
    const auto fits = [&](double w, double h) {
        // Millimetres to device pixels at `dpi` on both axes: 100 mm at 203 dpi is 100 / 25.4 ×
        // 203 ≈ 799 pixels.
        return planBarcode(text, roundPixels(w / 25.4 * dpi), roundPixels(h / 25.4 * dpi), dpi, dpi).kind !=
               BarcodePlan::Kind::None;
    };
    if (fits(widthMm, heightMm))
        return {};
    // Grows the label in 1 mm steps, trying taller, then wider, then both at each step. The first
    // fit is therefore the smallest growth, and taller wins over wider at equal growth.
    for (double more = 1; more <= 500; more += 1)
        for (const auto& [w, h] : {std::pair{widthMm, heightMm + more}, std::pair{widthMm + more, heightMm},
                                   std::pair{widthMm + more, heightMm + more}})
            if (fits(w, h))
                return uiText("Printouts", "Na etiketu ") + number(widthMm) + " x " + number(heightMm) +
                       uiText("Printouts", " mm ne staje bar-kod; najmanja etiketa na koju staje je ") + number(w) + " x " + number(h) +
                       uiText("Printouts", " mm.");
    // No label up to 500 mm larger in either direction takes the barcode.
    return uiText("Printouts", "Na etiketu ") + number(widthMm) + " x " + number(heightMm) + uiText("Printouts", " mm ne staje bar-kod.");
}

} // namespace korvadel::print
