#pragma once
// What every printout draws with: centimetres to device pixels, font sizes that make a text fit a
// box, centring, the framed table cell, the page footer and the user's page header.

#include <array>
#include <string>
#include <string_view>

#include "model/records/job.h"
#include "print/canvas.h"

namespace korvadel {
class SettingsBlock;
}

namespace korvadel::print {

// The margin round every page the printouts draw on: a printer's page set-up and korvadel-tab's
// PDF files both leave it, so that the window and the tool lay out the same pages, and no text
// starts at the paper's edge. It lies inside what common office printers can reach.
inline constexpr double kPageMarginMm = 5.0;

// Rounds halves to the even neighbour, as every position of a printout does.
[[nodiscard]] int roundPixels(double value);

enum class Axis { Vertical = 0, Horizontal = 1 };

// round(cm / 2.54 * dpi) with the resolution of that axis.
[[nodiscard]] int cmToPixels(const Canvas& canvas, Axis axis, double cm);

// The largest size from 1 upward at which the text is narrower than maxWidth and lower than
// maxHeight at every size up to it, capped by maxSize (0 = no cap); at least 1. An empty text
// gives the current size. The canvas font size is left as it was.
[[nodiscard]] int fitFontSize(Canvas& canvas, std::string_view text, int maxWidth, int maxHeight, int maxSize);

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Where the text starts so that it is centred in the box, in the current font.
[[nodiscard]] Point centreText(Canvas& canvas, std::string_view text, const Rect& box);

// Alignment codes 1..9 read like a numeric keypad from the top: 1 top-left ... 5 centred ... 9
// bottom-right. Other codes centre.
struct CellStyle {
    int fontSize = 0; // 0: fitted to the cell width and fitHeight
    int maxSize = 0;
    int barTopBottom = 0; // thickness of the top and bottom border bars
    int barLeftRight = 0;
    int fitHeight = 0;
    int alignment = 5;
    Rgb borderColour = kBlack;
    Rgb textColour = kBlack;
    bool bold = false;
};

// Four border bars inside the cell, then the text on a clear background (what lies below, the
// watermark, stays visible). Leaves the brush clear and the font as the cell set it.
void framedCell(Canvas& canvas, std::string_view text, const Rect& cell, const CellStyle& style);

// The three footer lines, the first underlined ("Korvadel pro input, verzija " and the
// program's version), the third bold.
[[nodiscard]] std::array<std::string, 3> footerLines();

// The footer lines between leftX and rightX, beginning 0.75 cm above bottomY; returns the y at
// which they begin. Font style and size are restored.
int pageFooter(Canvas& canvas, int leftX, int rightX, int bottomY);

// The four user texts of the settings, unscrambled with the settings' key, as UTF-8.
[[nodiscard]] std::array<std::string, 4> userTexts(const SettingsBlock& settings);

// What a printout says of the job beside its own figures (UTF-8).
struct JobDetails {
    std::string jobName; // the job window's caption: the file's name
    std::string date;    // "14.12.2026."
};

// "Nalog K7MX4A  |  Kupac: ...  |  Posao: ...  |  14.12.2026.": the job's code, customer, name and
// the date, each left out when there is none (UTF-8). The cutting sheet and the element list
// print it on every page.
[[nodiscard]] std::string jobLine(const Job& job, const JobDetails& details);

// The user's header at (x, y): text 1 in a bold, underlined box on light grey, ", " and text 4
// beside it, then text 2 " - " text 3 on the next line from the page's left edge. Returns the y
// below it.
int pageHeader(Canvas& canvas, int x, int y, const std::array<std::string, 4>& texts);

} // namespace korvadel::print
