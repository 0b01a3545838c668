#include "print/cutting_layout_board.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "print/cutting_layout_common.h"
#include "print/print_frame.h"
#include "util/codec.h"
#include "util/ui_text.h"

namespace korvadel::print {

using namespace cutting;


namespace {

constexpr Rgb kTrimGrey{200, 200, 200};
constexpr Rgb kHatch{150, 150, 150};
constexpr Rgb kGrainTint{255, 244, 214};
constexpr Rgb kGrainStroke{150, 100, 30};
constexpr Rgb kOffcutTint{226, 242, 226};
constexpr Rgb kOffcutFrame{40, 120, 40};
constexpr Rgb kCut{200, 0, 0};
// Part texts below this size are not drawn: the part gets a callout.
constexpr int kSmallestText = 5;
constexpr int kLargestPartText = 14;
constexpr int kLargestNumberOnly = 8;
constexpr int kCutNumberSize = 7;
constexpr int kSmallestCutNumber = 5;
constexpr int kCalloutSize = 7;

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

bool overlaps(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

const Element* elementOf(const Job& job, std::size_t rb)
{
    return rb >= 1 && rb <= job.elements.size() ? &job.elements[rb - 1] : nullptr;
}

// Texts stacked in a box, each line bold or not, turned or not, in one size.
struct TextBlock {
    std::vector<std::string> lines;
    std::vector<bool> bold;
    bool turned = false;
    int size = 0; // 0: it does not fit
    Rect box;     // what the texts cover
};

// The largest size up to `largest` at which the lines fit the box stacked (across it when
// turned); the block's size stays 0 when that is below kSmallestText.
TextBlock fitBlock(Canvas& canvas, std::vector<std::string> lines, std::vector<bool> bold, bool turned, const Rect& box,
                   int largest = kLargestPartText)
{
    TextBlock block{std::move(lines), std::move(bold), turned, 0, {}};
    const int along = turned ? box.height() : box.width();
    const int across = turned ? box.width() : box.height();
    const int share = across / static_cast<int>(block.lines.size());
    if (along <= 0 || share <= 0)
        return block;
    int fitted = largest;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        canvas.font.bold = block.bold[i];
        fitted = std::min(fitted, fitFontSize(canvas, block.lines[i], along, share, largest));
    }
    canvas.font.bold = false;
    if (fitted < kSmallestText)
        return block;
    block.size = fitted;
    // The box the lines take, centred.
    int widest = 0;
    int lineHeight = 0;
    canvas.font.size = fitted;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        canvas.font.bold = block.bold[i];
        const Extent e = canvas.textExtent(block.lines[i]);
        widest = std::max(widest, e.width);
        lineHeight = std::max(lineHeight, e.height);
    }
    canvas.font.bold = false;
    const int stack = lineHeight * static_cast<int>(block.lines.size());
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    block.box = turned ? Rect{cx - stack / 2, cy - widest / 2, cx - stack / 2 + stack, cy - widest / 2 + widest}
                       : Rect{cx - widest / 2, cy - stack / 2, cx - widest / 2 + widest, cy - stack / 2 + stack};
    return block;
}

void drawBlock(Canvas& canvas, const TextBlock& block)
{
    canvas.brush = Brush{kWhite, true};
    canvas.font.size = block.size;
    int offset = 0;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        canvas.font.bold = block.bold[i];
        const Extent e = canvas.textExtent(block.lines[i]);
        if (block.turned) {
            const int cy = (block.box.top + block.box.bottom) / 2;
            canvas.textOutTurned(block.box.left + offset, cy + e.width / 2, block.lines[i]);
        } else {
            const int cx = (block.box.left + block.box.right) / 2;
            canvas.textOut(cx - e.width / 2, block.box.top + offset, block.lines[i]);
        }
        offset += e.height;
    }
    canvas.font.bold = false;
}

// The texts of a part: number, size and label as they fit, turned along a part higher than
// wide; none (size 0) when even one line would be unreadable.
TextBlock partTexts(Canvas& canvas, const std::string& number, const std::string& dimensions, const std::string& label,
                    const Rect& inner)
{
    // Across the page unless turned gives a larger text.
    const auto best = [&](const std::vector<std::string>& lines, const std::vector<bool>& bold) {
        TextBlock across = fitBlock(canvas, lines, bold, false, inner);
        TextBlock turned = fitBlock(canvas, lines, bold, true, inner);
        return turned.size > across.size ? turned : across;
    };
    TextBlock two = best({number, dimensions}, {true, true});
    if (!label.empty()) {
        // The label only where it leaves the number and size readable.
        TextBlock three = best({number, dimensions, label}, {true, true, false});
        if (three.size != 0 && three.size >= std::min(two.size, 8))
            return three;
    }
    if (two.size != 0)
        return two;
    return best({number + ": " + dimensions}, {true});
}

struct Callout {
    Point at; // the part's centre
    std::string text;
    std::size_t rb = 0;
    // The part shows its number, so the text under the board needs no line to it.
    bool numbered = false;
};

// Where a board is drawn: its scale and corner.
struct Placement {
    double scale = 0;
    int left = 0;
    int top = 0;
    [[nodiscard]] Point at(std::int64_t x, std::int64_t y) const
    {
        return {left + roundPixels(static_cast<double>(x) * scale), top + roundPixels(static_cast<double>(y) * scale)};
    }
    [[nodiscard]] Rect rect(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy) const
    {
        const Point a = at(x, y);
        const Point c = at(x + dx, y + dy);
        return {a.x, a.y, c.x, c.y};
    }
};

Placement place(const layout::Sheet& sheet, const Rect& area)
{
    Placement p;
    p.scale =
        std::min(static_cast<double>(area.width()) / sheet.length, static_cast<double>(area.height()) / sheet.width);
    p.left = area.left + roundPixels((area.width() - sheet.length * p.scale) / 2);
    p.top = area.top;
    return p;
}

int bandWidth(const Canvas& canvas)
{
    return std::max(2, cmToPixels(canvas, Axis::Horizontal, 0.06));
}

// The bands on the sides of a part on the board (0: none): top, bottom, left, right as drawn.
// The element's top and bottom run along its length: along the board's length unless it is
// turned, then they are its left and right (its left its bottom, its right its top).
std::array<std::uint8_t, 4> sideBands(const Job& job, const layout::LayoutPart& p)
{
    const Element* e = elementOf(job, p.rb);
    if (e == nullptr)
        return {};
    const std::array<std::uint8_t, 4> b = e->edges();
    if (p.rotated)
        return {b[3], b[2], b[0], b[1]};
    return b;
}

std::array<bool, 4> bandedSides(const Job& job, const layout::LayoutPart& p)
{
    const std::array<std::uint8_t, 4> b = sideBands(job, p);
    return {b[0] != 0, b[1] != 0, b[2] != 0, b[3] != 0};
}

// The part's rectangle less its frame and band marks: where its texts go.
Rect innerOf(const Canvas& canvas, const Rect& r, const std::array<bool, 4>& banded = {})
{
    const int pad = std::max(1, cmToPixels(canvas, Axis::Horizontal, 0.02));
    const int band = bandWidth(canvas);
    return {r.left + pad + (banded[2] ? band : 0), r.top + pad + (banded[0] ? band : 0),
            r.right - pad - (banded[3] ? band : 0), r.bottom - pad - (banded[1] ? band : 0)};
}

std::string partLabel(const Job& job, std::size_t rb)
{
    const Element* e = elementOf(job, rb);
    return e != nullptr ? fromWindows1250(std::string(e->labelView())) : std::string();
}

// A part's number alone, where its size does not fit beside it: no larger than the texts of the
// parts around it usually are, so that cut numbers find room beside it.
TextBlock numberOnly(Canvas& canvas, const std::string& number, const Rect& inner)
{
    TextBlock across = fitBlock(canvas, {number}, {true}, false, inner, kLargestNumberOnly);
    TextBlock turned = fitBlock(canvas, {number}, {true}, true, inner, kLargestNumberOnly);
    return turned.size > across.size ? turned : across;
}

// Parts whose texts do not fit them at the placement, for callouts.
std::vector<Callout> calloutsAt(Canvas& canvas, const Job& job, const layout::LayoutBoard& b, const Placement& at)
{
    std::vector<Callout> callouts;
    const Font saved = canvas.font;
    for (const layout::LayoutPart& p : b.parts) {
        const Rect r = at.rect(p.x, p.y, p.dx, p.dy);
        const std::int32_t length = p.rotated ? p.dy : p.dx;
        const std::int32_t width = p.rotated ? p.dx : p.dy;
        const std::string line = std::to_string(p.rb) + ": " + size(length, width);
        const Rect inner = innerOf(canvas, r, bandedSides(job, p));
        if (fitBlock(canvas, {line}, {true}, false, inner).size == 0 &&
            fitBlock(canvas, {line}, {true}, true, inner).size == 0)
            callouts.push_back({{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, line, p.rb,
                                numberOnly(canvas, std::to_string(p.rb), inner).size != 0});
    }
    canvas.font = saved;
    return callouts;
}

// Rows of callout texts from `top` down, left to right in the order of their parts across.
struct CalloutRow {
    std::vector<std::pair<const Callout*, Rect>> items;
};
// A part that shows its number is listed once per element by it, without a line, after the
// parts too small even for their number, whose texts stand under them with a line each.
std::vector<CalloutRow> arrangeCallouts(Canvas& canvas, std::vector<Callout>& callouts, const Rect& band)
{
    std::sort(callouts.begin(), callouts.end(), [](const Callout& a, const Callout& b) {
        if (a.numbered != b.numbered)
            return b.numbered;
        if (a.numbered)
            return std::tie(a.rb, a.text, a.at.x, a.at.y) < std::tie(b.rb, b.text, b.at.x, b.at.y);
        return std::tie(a.at.x, a.at.y) < std::tie(b.at.x, b.at.y);
    });
    canvas.font = Font{};
    canvas.font.size = kCalloutSize;
    const int gap = cmToPixels(canvas, Axis::Horizontal, 0.2);
    std::vector<CalloutRow> rows;
    int x = band.right; // a new row first
    int y = band.top - 1;
    const Callout* listed = nullptr;
    for (const Callout& c : callouts) {
        if (c.numbered && listed != nullptr && listed->numbered && listed->text == c.text)
            continue;
        listed = &c;
        const Extent e = canvas.textExtent(c.text);
        // Those with a line stand under their parts where they can; the list runs on.
        int left = c.numbered ? x : std::max(x, c.at.x - e.width / 2);
        if (left + e.width > band.right) {
            rows.emplace_back();
            y = band.top + static_cast<int>(rows.size() - 1) * (e.height + gap / 2);
            left = c.numbered ? band.left : std::max(band.left, std::min(c.at.x - e.width / 2, band.right - e.width));
        }
        rows.back().items.push_back({&c, Rect{left, y, left + e.width, y + e.height}});
        x = left + e.width + gap;
    }
    return rows;
}

// A cut's number in a small red box on its line, near where the saw enters: from `from` along
// the line (down it when `down`), the first place that covers no text or number drawn yet, in a
// smaller size where the usual one finds none, else beside the line, touching it. Where no place
// is free, the one that covers the least; just ahead of where the saw enters is one of them, for
// a cut too short for its number.
void drawCutNumber(Canvas& canvas, const std::string& number, Point from, bool down, int length,
                   std::vector<Rect>& taken)
{
    canvas.font = Font{};
    canvas.font.bold = true;
    canvas.font.colour = kCut;
    const int pad = std::max(1, cmToPixels(canvas, Axis::Horizontal, 0.03));
    const int inset = cmToPixels(canvas, Axis::Horizontal, 0.08);
    const auto covered = [&](const Rect& box) {
        std::int64_t area = 0;
        for (const Rect& t : taken)
            if (overlaps(t, box))
                area += std::int64_t{std::min(t.right, box.right) - std::max(t.left, box.left)} *
                        (std::min(t.bottom, box.bottom) - std::max(t.top, box.top));
        return area;
    };
    Rect box;
    int boxSize = 0;
    std::int64_t least = -1;
    // On the line first, in each size; then beside it, touching it, on either side.
    for (const int side : {0, -1, 1}) {
        for (const int size : {kCutNumberSize, kCutNumberSize - 1, kSmallestCutNumber}) {
            canvas.font.size = size;
            const Extent e = canvas.textExtent(number);
            const int w = e.width + 2 * pad;
            const int h = e.height;
            // The box's corner across the line: centred on it, or beside it.
            const int across = side == 0 ? -(down ? w : h) / 2 : side < 0 ? -(down ? w : h) : 0;
            const auto boxAt = [&](int offset) {
                return down ? Rect{from.x + across, from.y + offset, from.x + across + w, from.y + offset + h}
                            : Rect{from.x + offset, from.y + across, from.x + offset + w, from.y + across + h};
            };
            const int extent = down ? h : w;
            const int step = std::max(1, extent / 4);
            std::vector<int> offsets;
            for (int offset = inset; offset + extent <= length; offset += step)
                offsets.push_back(offset);
            if (side == 0)
                offsets.push_back(-extent - inset);
            for (const int offset : offsets) {
                const Rect candidate = boxAt(offset);
                const std::int64_t area = covered(candidate);
                if (least < 0 || area < least) {
                    least = area;
                    box = candidate;
                    boxSize = size;
                }
                if (area == 0)
                    break;
            }
            if (least == 0)
                break;
        }
        if (least == 0)
            break;
    }
    taken.push_back(box);
    canvas.font.size = boxSize;
    canvas.brush = Brush{kWhite, false};
    canvas.fillRect(box);
    canvas.pen = Pen{kCut, 1};
    frame(canvas, box);
    canvas.brush = Brush{kWhite, true};
    canvas.textOut(box.left + pad, box.top, number);
    canvas.font = Font{};
}

// Bands told apart by their bar: a colour and a pattern each, in the order of the job's band list
// (a band the list lacks by its number), so that one band looks alike on every page. No red (the
// cuts), green (the offcuts) or brown (the grain).
constexpr std::array<Rgb, kBandStyles> kBandColours = {
    Rgb{0, 70, 190}, Rgb{230, 120, 0}, Rgb{120, 40, 170}, Rgb{0, 140, 140}, Rgb{0, 0, 0}, Rgb{200, 0, 160}};

// Runs of the bar, as pairs of (on, off) in bar thicknesses; solid, dashed, dotted, hollow (drawn
// apart), dash-dot, long dashes.
std::vector<std::pair<double, double>> bandPattern(int style)
{
    switch (style) {
    case 1:
        return {{5, 2.5}};
    case 2:
        return {{1, 1}};
    case 4:
        return {{5, 1.5}, {1, 1.5}};
    case 5:
        return {{12, 2}};
    default:
        return {};
    }
}

} // namespace

int bandStyle(const Job& job, std::uint8_t id)
{
    for (std::size_t i = 0; i < job.edgeBands.size(); ++i)
        if (job.edgeBands[i].id() == id)
            return static_cast<int>(i % kBandStyles);
    return id == 0 ? 0 : (id - 1) % kBandStyles;
}

void drawBandBar(Canvas& canvas, const Rect& bar, bool alongX, int style)
{
    const Rgb colour = kBandColours[static_cast<std::size_t>(style % kBandStyles)];
    canvas.brush = Brush{colour, false};
    if (style % kBandStyles == 3) {
        // Hollow: its outline only.
        canvas.pen = Pen{colour, std::max(1, (alongX ? bar.height() : bar.width()) / 4)};
        frame(canvas, {bar.left, bar.top, bar.right - 1, bar.bottom - 1});
        return;
    }
    const std::vector<std::pair<double, double>> runs = bandPattern(style % kBandStyles);
    if (runs.empty()) {
        canvas.fillRect(bar);
        return;
    }
    const int thickness = std::max(1, alongX ? bar.height() : bar.width());
    const int length = alongX ? bar.width() : bar.height();
    int at = 0;
    for (std::size_t k = 0; at < length; k = (k + 1) % runs.size()) {
        const int on = std::max(1, roundPixels(runs[k].first * thickness));
        const int off = std::max(1, roundPixels(runs[k].second * thickness));
        const int end = std::min(length, at + on);
        canvas.fillRect(alongX ? Rect{bar.left + at, bar.top, bar.left + end, bar.bottom}
                               : Rect{bar.left, bar.top + at, bar.right, bar.top + end});
        at = end + off;
    }
}

std::vector<std::uint8_t> bandsOnBoard(const Job& job, const layout::LayoutBoard& board)
{
    std::vector<std::uint8_t> ids;
    for (const layout::LayoutPart& p : board.parts)
        for (const std::uint8_t id : sideBands(job, p))
            if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
    // In the order of the band list, as the key reads.
    const auto place = [&](std::uint8_t id) {
        for (std::size_t i = 0; i < job.edgeBands.size(); ++i)
            if (job.edgeBands[i].id() == id)
                return i;
        return job.edgeBands.size() + id;
    };
    std::sort(ids.begin(), ids.end(), [&](std::uint8_t a, std::uint8_t b) { return place(a) < place(b); });
    return ids;
}

std::string bandKeyText(const Job& job, std::uint8_t id)
{
    for (const JobEdgeBand& band : job.edgeBands)
        if (band.id() == id) {
            std::string text = std::to_string(id) + " " + fromWindows1250(band.code());
            if (!band.label().empty())
                text += " " + fromWindows1250(band.label());
            return text;
        }
    return std::to_string(id);
}

int drawBandKey(Canvas& canvas, const Job& job, const std::vector<std::uint8_t>& ids, int left, int top, int right,
                bool draw)
{
    if (ids.empty())
        return 0;
    canvas.font = Font{};
    canvas.font.size = 8;
    const int lineHeight = canvas.textExtent("Ag").height;
    const int sample = cmToPixels(canvas, Axis::Horizontal, 1.2);
    const int gap = cmToPixels(canvas, Axis::Horizontal, 0.25);
    const int thickness = bandWidth(canvas);
    const std::string head = "Kant trake:";
    canvas.brush = Brush{kWhite, true};
    canvas.font.bold = true;
    if (draw)
        canvas.textOut(left, top, head);
    int x = left + canvas.textExtent(head).width + gap;
    canvas.font.bold = false;
    int y = top;
    for (const std::uint8_t id : ids) {
        const std::string text = bandKeyText(job, id);
        const int width = sample + gap / 2 + canvas.textExtent(text).width;
        if (x + width > right && x > left + gap) {
            x = left + gap;
            y += lineHeight;
        }
        if (draw) {
            const int barTop = y + lineHeight / 2 - thickness / 2;
            drawBandBar(canvas, {x, barTop, x + sample, barTop + thickness}, true, bandStyle(job, id));
            canvas.brush = Brush{kWhite, true};
            canvas.textOut(x + sample + gap / 2, y, text);
        }
        x += width + gap;
    }
    canvas.font = Font{};
    return y + lineHeight - top;
}

void drawLayoutBoard(Canvas& canvas, const Job& job, const layout::JobLayout& layout, std::size_t board,
                     const layout::LayoutSettings& settings, const Rect& area)
{
    const layout::LayoutBoard& b = layout.boards.at(board);
    const layout::Sheet& sheet = layout.boardSheet(board);
    if (sheet.length <= 0 || sheet.width <= 0 || area.width() <= 0 || area.height() <= 0)
        return;
    // Parts too small for their texts get a callout under the board: room for them first.
    Placement at = place(sheet, area);
    std::vector<Callout> callouts = calloutsAt(canvas, job, b, at);
    if (!callouts.empty()) {
        const int boardBottom = at.at(0, sheet.width).y;
        Rect band{area.left, boardBottom + cmToPixels(canvas, Axis::Vertical, 0.3), area.right, area.bottom};
        const std::size_t rows = arrangeCallouts(canvas, callouts, band).size();
        canvas.font = Font{};
        canvas.font.size = kCalloutSize;
        const int rowHeight = canvas.textExtent("0").height + cmToPixels(canvas, Axis::Horizontal, 0.1);
        const int reserve = cmToPixels(canvas, Axis::Vertical, 0.4) + static_cast<int>(rows) * rowHeight;
        if (boardBottom + reserve > area.bottom) {
            at = place(sheet, {area.left, area.top, area.right, std::max(area.top + 1, area.bottom - reserve)});
            callouts = calloutsAt(canvas, job, b, at);
        }
    }
    const Rect whole = at.rect(0, 0, sheet.length, sheet.width);
    const Rect usable = at.rect(sheet.trimLength1, sheet.trimWidth1, sheet.usableLength(), sheet.usableWidth());
    const BoardPlan plan = boardPlan(layout, board, settings);

    canvas.brush = Brush{kTrimGrey, false};
    canvas.fillRect(whole);
    canvas.brush = Brush{kWhite, false};
    canvas.fillRect(usable);
    // Waste is what stays hatched once the parts and offcuts are drawn over it.
    canvas.pen = Pen{kHatch, std::max(1, cmToPixels(canvas, Axis::Horizontal, 0.01))};
    hatch(canvas, usable, cmToPixels(canvas, Axis::Horizontal, 0.25));

    const int penWidth = std::max(1, cmToPixels(canvas, Axis::Horizontal, 0.02));
    // Texts drawn and the parts with a callout, which cut numbers keep clear of where they can.
    std::vector<Rect> taken;
    for (const Callout& c : callouts)
        if (!c.numbered)
            taken.push_back({c.at.x - 1, c.at.y - 1, c.at.x + 1, c.at.y + 1});
    for (const layout::Leftover* l : plan.offcuts) {
        const Rect r = at.rect(l->area.x, l->area.y, l->area.dx, l->area.dy);
        canvas.brush = Brush{kOffcutTint, false};
        canvas.fillRect(r);
        canvas.pen = Pen{kOffcutFrame, penWidth};
        frame(canvas, r);
        canvas.font = Font{};
        canvas.font.colour = kOffcutFrame;
        // Longer side first, as the offcut lists give it.
        const std::string dimensions = size(l->length(), l->width());
        TextBlock block =
            fitBlock(canvas, {uiText("Printouts", "ostatak"), dimensions}, {false, false}, r.height() > r.width(), innerOf(canvas, r));
        if (block.size == 0)
            block = fitBlock(canvas, {dimensions}, {false}, r.height() > r.width(), innerOf(canvas, r));
        if (block.size != 0) {
            canvas.font.colour = kOffcutFrame;
            drawBlock(canvas, block);
            taken.push_back(block.box);
        }
        canvas.font = Font{};
    }

    const int band = bandWidth(canvas);
    for (const layout::LayoutPart& p : b.parts) {
        const Rect r = at.rect(p.x, p.y, p.dx, p.dy);
        canvas.brush = Brush{p.followsGrain ? kGrainTint : kWhite, false};
        canvas.fillRect(r);
        // A bar inside each banded side, in its band's own style.
        const std::array<std::uint8_t, 4> ids = sideBands(job, p);
        const std::array<bool, 4> banded = bandedSides(job, p);
        const std::array<Rect, 4> bars = {
            Rect{r.left, r.top, r.right, r.top + band}, Rect{r.left, r.bottom - band, r.right, r.bottom},
            Rect{r.left, r.top, r.left + band, r.bottom}, Rect{r.right - band, r.top, r.right, r.bottom}};
        for (std::size_t side = 0; side < 4; ++side)
            if (banded[side])
                drawBandBar(canvas, bars[side], side < 2, bandStyle(job, ids[side]));
        canvas.pen = Pen{kBlack, penWidth};
        frame(canvas, r);
        // The element's own length and width, whichever way it lies.
        const std::int32_t length = p.rotated ? p.dy : p.dx;
        const std::int32_t width = p.rotated ? p.dx : p.dy;
        canvas.font = Font{};
        const TextBlock texts = partTexts(canvas, std::to_string(p.rb), size(length, width), partLabel(job, p.rb),
                                          innerOf(canvas, r, banded));
        const TextBlock shown = texts.size != 0 ? texts : numberOnly(canvas, std::to_string(p.rb), innerOf(canvas, r, banded));
        if (shown.size != 0) {
            drawBlock(canvas, shown);
            taken.push_back(shown.box);
        }
        if (p.followsGrain) {
            // Three strokes along the board's length, the way the grain runs, in a corner the
            // texts leave free.
            const int stroke = std::min(r.width() / 3, cmToPixels(canvas, Axis::Horizontal, 0.8));
            const int gap = std::max(2, std::min(r.height() / 12, cmToPixels(canvas, Axis::Vertical, 0.12)));
            const int inset = band + gap;
            const std::array<Rect, 4> corners = {
                Rect{r.left + inset, r.bottom - inset - 3 * gap, r.left + inset + stroke, r.bottom - inset},
                Rect{r.left + inset, r.top + inset, r.left + inset + stroke, r.top + inset + 3 * gap},
                Rect{r.right - inset - stroke, r.bottom - inset - 3 * gap, r.right - inset, r.bottom - inset},
                Rect{r.right - inset - stroke, r.top + inset, r.right - inset, r.top + inset + 3 * gap}};
            for (const Rect& c : corners) {
                if (c.left < r.left || c.right > r.right || c.top < r.top || c.bottom > r.bottom || stroke < 2 ||
                    (shown.size != 0 && overlaps(c, shown.box)))
                    continue;
                canvas.pen = Pen{kGrainStroke, penWidth};
                for (int k = 0; k < 3; ++k)
                    canvas.line(c.left, c.top + gap / 2 + k * gap, c.right, c.top + gap / 2 + k * gap);
                taken.push_back(c);
                break;
            }
        }
    }

    // The cuts: a line where the saw runs, its number where it enters.
    if (plan.plan.guillotine) {
        canvas.pen = Pen{kCut, std::max(1, cmToPixels(canvas, Axis::Horizontal, 0.015))};
        for (const layout::Cut& c : plan.plan.cuts) {
            const double middle = c.at + sheet.kerf / 2.0;
            const Point from = c.alongLength ? at.at(c.from, 0) : at.at(0, c.from);
            const Point to = c.alongLength ? at.at(c.to, 0) : at.at(0, c.to);
            if (c.alongLength) {
                const int y = at.top + roundPixels(middle * at.scale);
                canvas.line(from.x, y, to.x, y);
            } else {
                const int x = at.left + roundPixels(middle * at.scale);
                canvas.line(x, from.y, x, to.y);
            }
        }
        for (const layout::Cut& c : plan.plan.cuts) {
            const double middle = c.at + sheet.kerf / 2.0;
            const int length = roundPixels((c.to - c.from) * at.scale);
            if (c.alongLength)
                drawCutNumber(canvas, c.number, {at.at(c.from, 0).x, at.top + roundPixels(middle * at.scale)}, false,
                              length, taken);
            else
                drawCutNumber(canvas, c.number, {at.left + roundPixels(middle * at.scale), at.at(0, c.from).y}, true,
                              length, taken);
        }
    }

    canvas.pen = Pen{kBlack, penWidth * 2};
    frame(canvas, whole);

    if (!callouts.empty()) {
        const Rect below{area.left, whole.bottom + cmToPixels(canvas, Axis::Vertical, 0.3), area.right, area.bottom};
        const std::vector<CalloutRow> rows = arrangeCallouts(canvas, callouts, below);
        canvas.font = Font{};
        canvas.font.size = kCalloutSize;
        canvas.font.bold = true;
        canvas.brush = Brush{kWhite, true};
        canvas.pen = Pen{kBlack, 1};
        for (const CalloutRow& row : rows)
            for (const auto& [c, box] : row.items) {
                if (!c->numbered)
                    canvas.line(c->at.x, c->at.y, (box.left + box.right) / 2, box.top);
                canvas.textOut(box.left, box.top, c->text);
            }
    }
    canvas.brush = Brush{kWhite, false};
    canvas.pen = Pen{kBlack, 1};
    canvas.font = Font{};
}

} // namespace korvadel::print
