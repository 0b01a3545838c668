/*
 * Shared drawing helpers for printouts. Font sizes are fitted by stepping a size up against the
 * canvas and measuring with textExtent, so the result depends on the bold and underline settings
 * at call time. For that reason framedCell, pageFooter and pageHeader set those settings before
 * they fit a size.
 */
#include "print/print_frame.h"

#include <algorithm>
#include <cmath>

#include "model/settings/settings_block.h"
#include "util/codec.h"
#include "util/program_version.h"
#include "util/text_tools.h"
#include "util/ui_text.h"

namespace korvadel::print {

namespace {

// A size no device draws; stops the fit on a canvas whose texts never grow.
constexpr int kLargestFontSize = 2000;

} // namespace

int roundPixels(double value)
{
    // std::nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

int cmToPixels(const Canvas& canvas, Axis axis, double cm)
{
    const int dpi = axis == Axis::Horizontal ? canvas.resolutionX() : canvas.resolutionY();
    // For example, 0.1 cm at 600 dpi is 0.1 / 2.54 * 600 = 23.62, which rounds to 24 pixels.
    return roundPixels(cm / 2.54 * dpi);
}

int fitFontSize(Canvas& canvas, std::string_view text, int maxWidth, int maxHeight, int maxSize)
{
    const int saved = canvas.font.size;
    if (text.empty())
        return saved;
    // Sizes are tried one step up at a time; the loop stops at the first size that reaches either
    // bound, passes the cap, or reaches kLargestFontSize.
    int size = 1;
    while (size < kLargestFontSize && (maxSize == 0 || size <= maxSize)) {
        canvas.font.size = size;
        const Extent extent = canvas.textExtent(text);
        if (extent.width >= maxWidth || extent.height >= maxHeight)
            break;
        ++size;
    }
    canvas.font.size = saved;
    // If size 12 is the first to reach the width, 11 comes back. With maxSize 10 the loop ends at
    // 11 and gives 10. If even size 1 is too big, the 0 is raised to 1.
    return std::max(1, size - 1);
}

Point centreText(Canvas& canvas, std::string_view text, const Rect& box)
{
    const Extent extent = canvas.textExtent(text);
    return {roundPixels(box.left + (box.right - box.left) / 2.0 - extent.width / 2.0),
            roundPixels(box.top + (box.bottom - box.top) / 2.0 - extent.height / 2.0)};
}

void framedCell(Canvas& canvas, std::string_view text, const Rect& cell, const CellStyle& style)
{
    canvas.pen.colour = style.borderColour;
    canvas.brush = Brush{style.borderColour, false};
    const int tb = style.barTopBottom;
    const int lr = style.barLeftRight;
    // The bars lie inside the cell: the bottom and top ones tb high across the full width, the
    // left and right ones lr wide over the full height.
    canvas.fillRect({cell.left, cell.bottom - tb, cell.right, cell.bottom});
    canvas.fillRect({cell.left, cell.top, cell.right, cell.top + tb});
    canvas.fillRect({cell.left, cell.top, cell.left + lr, cell.bottom});
    canvas.fillRect({cell.right - lr, cell.top, cell.right, cell.bottom});
    if (text.empty())
        return;

    canvas.font.bold = style.bold;
    canvas.font.size =
        style.fontSize != 0 ? style.fontSize : fitFontSize(canvas, text, cell.width(), style.fitHeight, style.maxSize);
    canvas.font.colour = style.textColour;
    const Extent extent = canvas.textExtent(text);

    // Keypad columns: 1, 4 and 7 start 0.1 cm inside the left bar; 3, 6 and 9 end 0.1 cm inside
    // the right bar. Rows work the same way with 0.02 cm from the top or bottom bar.
    int x = 0;
    switch (style.alignment) {
    case 1:
    case 4:
    case 7:
        x = cell.left + lr + cmToPixels(canvas, Axis::Horizontal, 0.1);
        break;
    case 3:
    case 6:
    case 9:
        x = cell.right - lr - cmToPixels(canvas, Axis::Horizontal, 0.1) - extent.width;
        break;
    default:
        x = roundPixels(cell.left + cell.width() / 2.0 - extent.width / 2.0);
        break;
    }
    int y = 0;
    switch (style.alignment) {
    case 1:
    case 2:
    case 3:
        y = cell.top + tb + cmToPixels(canvas, Axis::Vertical, 0.02);
        break;
    case 7:
    case 8:
    case 9:
        y = cell.bottom - tb - cmToPixels(canvas, Axis::Vertical, 0.02) - extent.height;
        break;
    default:
        y = roundPixels(cell.top + cell.height() / 2.0 - extent.height / 2.0);
        break;
    }
    // The brush is cleared so the text is drawn without a background fill over the bars or over
    // whatever lies below.
    canvas.brush.clear = true;
    canvas.textOut(x, y, text);
}

std::array<std::string, 3> footerLines()
{
    return {uiText("Printouts", "Korvadel pro input, verzija ") + std::string(programVersion()),
            uiText("Printouts", "Korvadel Pro Input - unos podataka za optimizaciju krojenja"), "https://www.korvadel.example/pro-input/"};
}

int pageFooter(Canvas& canvas, int leftX, int rightX, int bottomY)
{
    const int lineHeight = cmToPixels(canvas, Axis::Vertical, 0.24);
    // Three lines of 0.24 cm, starting 0.75 cm above bottomY, end 0.03 cm above it. Each line is
    // fitted separately to the width and to one line's height.
    const int top = bottomY - cmToPixels(canvas, Axis::Vertical, 0.75);
    const Font saved = canvas.font;
    int y = top;
    const std::array<std::string, 3> lines = footerLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        canvas.font.underline = i == 0;
        canvas.font.bold = i == 2;
        canvas.font.size = fitFontSize(canvas, lines[i], rightX - leftX, lineHeight, 0);
        canvas.textOut(leftX, y, lines[i]);
        y += lineHeight;
    }
    canvas.font.size = saved.size;
    canvas.font.bold = saved.bold;
    canvas.font.underline = saved.underline;
    return top;
}

std::array<std::string, 4> userTexts(const SettingsBlock& settings)
{
    const std::string key = settings.scrambleKey();
    std::array<std::string, 4> texts;
    // The texts are numbered 1 to 4 in the settings and stored at 0 to 3. Each is unscrambled with
    // the same key, then converted from Windows-1250.
    for (int n = 1; n <= 4; ++n)
        texts[static_cast<std::size_t>(n - 1)] = fromWindows1250(ScrambleText(key, settings.scrambledUserText(n)));
    return texts;
}

std::string jobLine(const Job& job, const JobDetails& details)
{
    std::string line;
    const auto add = [&line](const std::string& part) { line += (line.empty() ? "" : "  |  ") + part; };
    if (!job.jobCode.empty())
        add(uiText("Printouts", "Nalog ") + job.jobCode);
    if (!job.customerName.empty())
        add(uiText("Printouts", "Kupac: ") + fromWindows1250(job.customerName));
    if (!details.jobName.empty())
        add(uiText("Printouts", "Posao: ") + details.jobName);
    if (!details.date.empty())
        add(details.date);
    return line;
}

int pageHeader(Canvas& canvas, int x, int y, const std::array<std::string, 4>& texts)
{
    // 1. Text 1 sets the size cap of the whole header.
    canvas.font.bold = true;
    canvas.font.underline = true;
    canvas.font.fixedPitch = false;
    canvas.brush = Brush{Rgb{248, 248, 248}, false};
    // Text 1 is fitted to 6.5 by 0.75 cm while bold and underlined. Its size then caps both later
    // lines, so neither is drawn larger than it.
    const int cap = fitFontSize(canvas, texts[0], cmToPixels(canvas, Axis::Horizontal, 6.5),
                                cmToPixels(canvas, Axis::Vertical, 0.75), 0);
    canvas.font.size = cap;
    const Extent first = canvas.textExtent(texts[0]);
    canvas.textOut(x, y, texts[0]);

    // 2. Text 4 on the same line, its box ending where the first one's ends.
    canvas.font.bold = false;
    canvas.font.underline = false;
    canvas.brush = Brush{kWhite, false};
    const std::string second = ", " + texts[3];
    // The second text starts where the canvas pen stands after drawing text 1, and it may take the
    // rest of the page width.
    const int secondX = canvas.penX();
    canvas.font.size =
        fitFontSize(canvas, second, canvas.pageWidth() - secondX, cmToPixels(canvas, Axis::Vertical, 0.75), cap);
    const Extent secondExtent = canvas.textExtent(second);
    // It is shifted down by the difference in heights so that its bottom lines up with text 1's
    // bottom.
    canvas.textOut(secondX, y + first.height - secondExtent.height, second);

    // 3.
    y += secondExtent.height;

    // 4. Texts 2 and 3 from the left edge, ending one second-line height below.
    const std::string third = texts[1] + " - " + texts[2];
    canvas.font.size = fitFontSize(canvas, third, canvas.pageWidth(), cmToPixels(canvas, Axis::Vertical, 0.65), cap);
    const Extent thirdExtent = canvas.textExtent(third);
    // This is two second-line heights below the y that was passed in. The third line sits with its
    // bottom here, at x 0 whatever x was given.
    const int bottom = y + secondExtent.height;
    canvas.textOut(0, bottom - thirdExtent.height, third);
    return bottom;
}

} // namespace korvadel::print
