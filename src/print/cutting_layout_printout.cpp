#include "print/cutting_layout_printout.h"

#include <algorithm>

#include "print/print_frame.h"
#include "util/codec.h"
#include "util/numeric.h"

namespace korvadel::print {

namespace {

constexpr Rgb kTrimGrey{200, 200, 200};
constexpr Rgb kHatch{150, 150, 150};
constexpr Rgb kGrainTint{255, 244, 214};

// 45-degree lines `step` apart, clipped to the rectangle.
void hatch(Canvas& canvas, const Rect& r, int step)
{
    if (r.width() <= 0 || r.height() <= 0 || step <= 0)
        return;
    for (int c = r.left - r.bottom; c < r.right - r.top; c += step) {
        const int from = std::max(r.left, r.top + c);
        const int to = std::min(r.right, r.bottom + c);
        if (from < to)
            canvas.line(from, from - c, to, to - c);
    }
}

void frame(Canvas& canvas, const Rect& r)
{
    canvas.line(r.left, r.top, r.right, r.top);
    canvas.line(r.right, r.top, r.right, r.bottom);
    canvas.line(r.right, r.bottom, r.left, r.bottom);
    canvas.line(r.left, r.bottom, r.left, r.top);
}

// Up to two lines centred in the box, in the largest size up to `maxSize` that fits; nothing when
// that would be unreadable.
void centredLines(Canvas& canvas, const std::string& first, const std::string& second, const Rect& box, int maxSize)
{
    const int pad = std::max(1, box.width() / 20);
    const Rect inner{box.left + pad, box.top + pad, box.right - pad, box.bottom - pad};
    const int lineHeight = inner.height() / 2;
    const int size = std::min(fitFontSize(canvas, first, inner.width(), lineHeight, maxSize),
                              fitFontSize(canvas, second, inner.width(), lineHeight, maxSize));
    if (size < 4)
        return;
    canvas.font.size = size;
    const int middle = (inner.top + inner.bottom) / 2;
    const Point a = centreText(canvas, first, {inner.left, middle - lineHeight, inner.right, middle});
    canvas.textOut(a.x, a.y, first);
    const Point b = centreText(canvas, second, {inner.left, middle, inner.right, middle + lineHeight});
    canvas.textOut(b.x, b.y, second);
}

} // namespace

std::string cuttingLayoutCaption(const Job& job, const layout::JobLayout& layout, std::size_t board)
{
    const layout::LayoutBoard& b = layout.boards.at(board);
    const layout::MaterialLayout& m = layout.materials.at(b.material);
    std::size_t first = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < layout.boards.size(); ++i) {
        if (layout.boards[i].material != b.material)
            continue;
        if (count == 0)
            first = i;
        ++count;
    }
    double parts = 0;
    for (const layout::LayoutPart& p : b.parts)
        parts += static_cast<double>(p.dx) * static_cast<double>(p.dy);
    const double usable = static_cast<double>(m.sheet.usableLength()) * static_cast<double>(m.sheet.usableWidth());
    std::string text;
    if (!job.customerName.empty())
        text += fromWindows1250(job.customerName) + "  |  ";
    text += fromWindows1250(m.code) + " (" + fromWindows1250(m.label) + ") " + std::to_string(m.sheet.length) + " x " +
            std::to_string(m.sheet.width) + " mm  |  tabla " + std::to_string(board - first + 1) + " / " +
            std::to_string(count) + "  |  elemenata: " + std::to_string(b.parts.size()) +
            "  |  iskoriscenje: " + FormatDecimal(0, 1, usable > 0 ? 100.0 * parts / usable : 0) + " %  |  rez " +
            std::to_string(m.sheet.kerf) + " mm, obrez " + std::to_string(m.sheet.trimLength1) + "/" +
            std::to_string(m.sheet.trimLength2) + "/" + std::to_string(m.sheet.trimWidth1) + "/" +
            std::to_string(m.sheet.trimWidth2) + " mm";
    return text;
}

void drawLayoutBoard(Canvas& canvas, const layout::JobLayout& layout, std::size_t board, const Rect& area)
{
    const layout::LayoutBoard& b = layout.boards.at(board);
    const layout::Sheet& sheet = layout.materials.at(b.material).sheet;
    if (sheet.length <= 0 || sheet.width <= 0 || area.width() <= 0 || area.height() <= 0)
        return;
    const double scale =
        std::min(static_cast<double>(area.width()) / sheet.length, static_cast<double>(area.height()) / sheet.width);
    const int left = area.left + roundPixels((area.width() - sheet.length * scale) / 2);
    const int top = area.top;
    const auto at = [&](std::int64_t x, std::int64_t y) {
        return Point{left + roundPixels(static_cast<double>(x) * scale),
                     top + roundPixels(static_cast<double>(y) * scale)};
    };
    const auto rect = [&](std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy) {
        const Point a = at(x, y);
        const Point c = at(x + dx, y + dy);
        return Rect{a.x, a.y, c.x, c.y};
    };
    const Rect whole = rect(0, 0, sheet.length, sheet.width);
    const Rect usable = rect(sheet.trimLength1, sheet.trimWidth1, sheet.usableLength(), sheet.usableWidth());

    canvas.brush = Brush{kTrimGrey, false};
    canvas.fillRect(whole);
    canvas.brush = Brush{kWhite, false};
    canvas.fillRect(usable);
    // Waste is what stays hatched once the parts are drawn over it.
    canvas.pen = Pen{kHatch, std::max(1, cmToPixels(canvas, Axis::Horizontal, 0.01))};
    hatch(canvas, usable, cmToPixels(canvas, Axis::Horizontal, 0.25));

    const int penWidth = std::max(1, cmToPixels(canvas, Axis::Horizontal, 0.02));
    for (const layout::LayoutPart& p : b.parts) {
        const Rect r = rect(p.x, p.y, p.dx, p.dy);
        canvas.brush = Brush{p.followsGrain ? kGrainTint : kWhite, false};
        canvas.fillRect(r);
        canvas.pen = Pen{kBlack, penWidth};
        frame(canvas, r);
        if (p.followsGrain) {
            // Three strokes along the board's length, the way the grain runs.
            const int stroke = std::min(r.width() / 3, cmToPixels(canvas, Axis::Horizontal, 0.8));
            const int gap = std::max(2, std::min(r.height() / 12, cmToPixels(canvas, Axis::Vertical, 0.12)));
            for (int k = 1; k <= 3; ++k)
                canvas.line(r.left + gap, r.bottom - k * gap, r.left + gap + stroke, r.bottom - k * gap);
        }
        // The element's own length and width, whichever way it lies.
        const std::int32_t length = p.rotated ? p.dy : p.dx;
        const std::int32_t width = p.rotated ? p.dx : p.dy;
        canvas.brush = Brush{kWhite, true};
        canvas.font = Font{};
        canvas.font.bold = true;
        centredLines(canvas, std::to_string(p.rb), std::to_string(length) + " x " + std::to_string(width), r, 14);
    }
    canvas.pen = Pen{kBlack, penWidth * 2};
    frame(canvas, whole);
    canvas.brush = Brush{kWhite, false};
    canvas.pen = Pen{kBlack, 1};
    canvas.font = Font{};
}

PrintOutcome printCuttingLayout(Canvas& canvas, const Job& job, const layout::JobLayout& layout,
                                const SettingsBlock& settings)
{
    try {
        if (!canvas.beginDocument(kCuttingLayoutJobTitle)) {
            canvas.abortDocument();
            return PrintOutcome::Failed;
        }
        const std::size_t pages = std::max<std::size_t>(layout.boards.size(), 1);
        for (std::size_t page = 0; page < pages; ++page) {
            if (page > 0 && !canvas.newPage()) {
                canvas.abortDocument();
                return PrintOutcome::Failed;
            }
            if (canvas.aborted()) {
                (void)canvas.endDocument();
                return PrintOutcome::Cancelled;
            }
            canvas.font = Font{};
            canvas.brush = Brush{kWhite, false};
            canvas.pen = Pen{kBlack, 1};
            const int width = canvas.pageWidth();
            const int margin = cmToPixels(canvas, Axis::Horizontal, 1.0);
            int y = pageHeader(canvas, 0, 0, userTexts(settings));
            y += cmToPixels(canvas, Axis::Vertical, 0.3);
            const std::string title = "K R O J N A   L I S T A";
            const int titleHeight = cmToPixels(canvas, Axis::Vertical, 0.8);
            canvas.font = Font{};
            canvas.font.bold = true;
            canvas.brush = Brush{Rgb{192, 192, 192}, false};
            canvas.fillRect({0, y, width, y + titleHeight});
            canvas.font.size = fitFontSize(canvas, title, width, titleHeight, 0);
            const Point t = centreText(canvas, title, {0, y, width, y + titleHeight});
            canvas.textOut(t.x, t.y, title);
            y += titleHeight + cmToPixels(canvas, Axis::Vertical, 0.2);

            canvas.brush = Brush{kWhite, true};
            canvas.font = Font{};
            const std::string caption = layout.boards.empty() ? std::string("Nema tabli za krojenje.")
                                                              : cuttingLayoutCaption(job, layout, page);
            const int captionHeight = cmToPixels(canvas, Axis::Vertical, 0.6);
            canvas.font.size = fitFontSize(canvas, caption, width, captionHeight, 12);
            canvas.textOut(0, y, caption);
            y += captionHeight + cmToPixels(canvas, Axis::Vertical, 0.3);

            const int footerTop = pageFooter(canvas, 0, width, canvas.pageHeight());
            if (!layout.boards.empty())
                drawLayoutBoard(canvas, layout, page, {margin, y, width - margin, footerTop - margin / 2});
        }
        return finishDocument(canvas);
    } catch (const std::exception&) {
        canvas.abortDocument();
        return PrintOutcome::Failed;
    }
}

} // namespace korvadel::print
