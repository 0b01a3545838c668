/*
 * Builds the texts and the page top shared by the cutting layout pages, and groups the boards that
 * are cut alike. boardGroups keys each board by material, offcut id and its sorted part
 * placements, so boards with the same parts in the same places fall into one group, then numbers
 * the whole boards of each material in group order. cuttingLayoutCaption turns such a group into
 * its page caption. boardPlan pairs a board's cut plan with the leftovers flagged as offcuts, and
 * sizeList and join make the comma lists of sizes the pages print. pageTop draws the header, title
 * bar and caption a page begins with and leaves the default font set.
 */
#include "print/cutting_layout_common.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <tuple>

#include "model/settings/settings_block.h"
#include "print/print_frame.h"
#include "util/codec.h"
#include "util/numeric.h"
#include "util/ui_text.h"

namespace korvadel::print {

namespace cutting {

// Length first, then width: size(1200, 400) gives "1200 x 400". No unit is added, so callers
// append " mm" where they need it.
std::string size(std::int64_t length, std::int64_t width)
{
    return std::to_string(length) + " x " + std::to_string(width);
}

// The kerf comes first, then the two length trims and the two width trims separated by slashes;
// the fixed words come from uiText under "Printouts".
std::string trimsText(const layout::Sheet& sheet)
{
    return uiText("Printouts", "rez ") + std::to_string(sheet.kerf) + uiText("Printouts", " mm, obrez ") + std::to_string(sheet.trimLength1) + "/" +
           std::to_string(sheet.trimLength2) + "/" + std::to_string(sheet.trimWidth1) + "/" +
           std::to_string(sheet.trimWidth2) + uiText("Printouts", " mm");
}

std::string materialTitle(const layout::MaterialLayout& m)
{
    return fromWindows1250(m.code) + " (" + fromWindows1250(m.label) + ") " + size(m.sheet.length, m.sheet.width) +
           uiText("Printouts", " mm");
}

BoardPlan boardPlan(const layout::JobLayout& layout, std::size_t board, const layout::LayoutSettings& settings)
{
    // The offcuts are pointers into p.plan.leftovers of this same object, so they refer to it and
    // live only as long as it does; a leftover without the offcut flag is left out.
    BoardPlan p{layout::boardCutPlan(layout, board, settings), {}};
    for (const layout::Leftover& l : p.plan.leftovers)
        if (l.offcut)
            p.offcuts.push_back(&l);
    return p;
}

std::vector<std::string> sizeList(std::vector<std::pair<std::int32_t, std::int32_t>> sizes)
{
    // Largest first, because pairs compare by length and then by width, so equal sizes end up next
    // to each other and can be counted in one pass. Example: (800,350),(1200,400),(800,350) sorts
    // to (1200,400),(800,350),(800,350) and gives "1200 x 400" and "800 x 350 x 2".
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    std::vector<std::string> items;
    for (std::size_t i = 0; i < sizes.size();) {
        std::size_t j = i;
        // j stops at the end of the run equal to sizes[i]; the " x N" suffix is added only when
        // the run is longer than one.
        while (j < sizes.size() && sizes[j] == sizes[i])
            ++j;
        items.push_back(size(sizes[i].first, sizes[i].second) + (j - i > 1 ? " x " + std::to_string(j - i) : ""));
        i = j;
    }
    return items;
}

std::string join(const std::vector<std::string>& items, std::string_view separator)
{
    std::string text;
    for (const std::string& item : items) {
        // The separator goes only between items, so an empty list gives an empty string and a
        // single item comes back unchanged.
        if (!text.empty())
            text += separator;
        text += item;
    }
    return text;
}

int pageTop(Canvas& canvas, const SettingsBlock& settings, const std::string& jobLine, const std::string& caption,
            int& bottom)
{
    // Font, brush and pen are reset first, so the header does not inherit what the previous page
    // or caller left on the canvas.
    canvas.font = Font{};
    canvas.brush = Brush{kWhite, false};
    canvas.pen = Pen{kBlack, 1};
    const int width = canvas.pageWidth();
    int y = pageHeader(canvas, 0, 0, userTexts(settings));
    y += cmToPixels(canvas, Axis::Vertical, 0.3);
    const std::string title = uiText("Printouts", "K R O J N A   L I S T A");
    const int titleHeight = cmToPixels(canvas, Axis::Vertical, 0.8);
    canvas.font = Font{};
    canvas.font.bold = true;
    // A grey bar across the full page width, titleHeight high; the title is fitted into its left
    // third.
    canvas.brush = Brush{Rgb{192, 192, 192}, false};
    canvas.fillRect({0, y, width, y + titleHeight});
    // The title at the left, whose the sheet is at the right, so that a page on its own says it.
    const int pad = cmToPixels(canvas, Axis::Horizontal, 0.2);
    canvas.font.size = fitFontSize(canvas, title, width / 3, titleHeight, 0);
    const Point t = centreText(canvas, title, {0, y, width / 3, y + titleHeight});
    canvas.textOut(t.x, t.y, title);
    if (!jobLine.empty()) {
        // A clear brush, so the job line's text does not paint a white box over the grey bar.
        canvas.brush.clear = true;
        // The job line gets the width left after the title's third and a pad at each side, and is
        // right-aligned against the right pad.
        canvas.font.size = fitFontSize(canvas, jobLine, width - width / 3 - 2 * pad, titleHeight, 14);
        const Extent e = canvas.textExtent(jobLine);
        canvas.textOut(width - pad - e.width, y + (titleHeight - e.height) / 2, jobLine);
    }
    y += titleHeight + cmToPixels(canvas, Axis::Vertical, 0.2);

    canvas.brush = Brush{kWhite, true};
    canvas.font = Font{};
    const int captionHeight = cmToPixels(canvas, Axis::Vertical, 0.6);
    canvas.font.size = fitFontSize(canvas, caption, width, captionHeight, 12);
    canvas.textOut(0, y, caption);
    y += captionHeight + cmToPixels(canvas, Axis::Vertical, 0.2);
    // bottom lies 0.3 cm above the y that pageFooter returns, and is the lowest y the page's
    // content may use.
    bottom = pageFooter(canvas, 0, width, canvas.pageHeight()) - cmToPixels(canvas, Axis::Vertical, 0.3);
    // The default font is left set; this is why SummaryWriter::room saves and restores its font
    // around this call.
    canvas.font = Font{};
    return y;
}

} // namespace cutting

using namespace cutting;

std::vector<BoardGroup> boardGroups(const layout::JobLayout& layout)
{
    // An offcut from stock is a board of its own, never one of a group.
    using Key = std::tuple<std::size_t, std::string, std::vector<std::array<std::int64_t, 6>>>;
    std::map<Key, std::size_t> seen; // to the group's index
    std::vector<BoardGroup> groups;
    for (std::size_t i = 0; i < layout.boards.size(); ++i) {
        const layout::LayoutBoard& b = layout.boards[i];
        // Each part becomes (rb, x, y, dx, dy, rotated). Sorting them makes the key independent of
        // the order the parts are stored in, so only the same parts in the same places match.
        std::vector<std::array<std::int64_t, 6>> parts;
        parts.reserve(b.parts.size());
        for (const layout::LayoutPart& p : b.parts)
            parts.push_back({static_cast<std::int64_t>(p.rb), p.x, p.y, p.dx, p.dy, p.rotated ? 1 : 0});
        std::sort(parts.begin(), parts.end());
        // try_emplace keeps the index of the first board: a new key opens a group at board i with
        // count 1, and a key seen before only raises that group's count. Groups stay in the order
        // each pattern first appears.
        const auto [at, added] =
            seen.try_emplace(Key{b.material, b.offcut ? b.offcut->id : std::string(), std::move(parts)}, groups.size());
        if (added)
            groups.push_back({i, 1, 1, 1});
        else
            ++groups[at->second].count;
    }
    // Whole boards numbered in print order within each material; an offcut goes by its id.
    std::map<std::size_t, std::size_t> numbered;
    // Numbers follow group order, not board order, so each group gets a range with no gaps.
    // Example: whole boards A, B, A of one material give A first 1 count 2, B first 3, and both
    // get ofMaterial 3. Offcut groups are skipped and keep first 1.
    for (BoardGroup& g : groups) {
        if (layout.boards[g.board].offcut)
            continue;
        std::size_t& next = numbered[layout.boards[g.board].material];
        g.first = next + 1;
        next += g.count;
    }
    // ofMaterial is the material's count of whole boards; for a material with only offcuts,
    // operator[] inserts 0.
    for (BoardGroup& g : groups)
        g.ofMaterial = numbered[layout.boards[g.board].material];
    return groups;
}

std::string cuttingLayoutCaption(const layout::JobLayout& layout, const BoardGroup& group)
{
    // at() throws std::out_of_range on a bad index, which the catch in printCuttingLayout turns
    // into a failed print.
    const layout::LayoutBoard& b = layout.boards.at(group.board);
    const layout::MaterialLayout& m = layout.materials.at(b.material);
    // Areas are summed as double, so the products of large sizes cannot overflow an integer.
    double parts = 0;
    for (const layout::LayoutPart& p : b.parts)
        parts += static_cast<double>(p.dx) * static_cast<double>(p.dy);
    const layout::Sheet& sheet = layout.boardSheet(group.board);
    // Yield = 100 x part area / usable area, and a usable area of 0 gives 0 instead of a division
    // by zero. Example: parts covering 2 400 000 on a usable 2800 x 2070 (5 796 000) give 41.4 %.
    const double usable = static_cast<double>(sheet.usableLength()) * static_cast<double>(sheet.usableWidth());
    std::string text;
    if (b.offcut) {
        text += fromWindows1250(m.code) + " (" + fromWindows1250(m.label) + ")" + uiText("Printouts", "  |  OSTATAK ") + b.offcut->id + " " +
                size(sheet.length, sheet.width) + " mm" + (b.offcut->where.empty() ? "" : uiText("Printouts", ", stoji: ") + b.offcut->where);
    } else {
        text += materialTitle(m) + uiText("Printouts", "  |  tabla ") + std::to_string(group.first);
        // A group of several boards shows its range and its count: first 3, count 2, ofMaterial 5
        // gives "tabla 3-4 / 5  x 2".
        if (group.count > 1)
            text += "-" + std::to_string(group.first + group.count - 1);
        text += " / " + std::to_string(group.ofMaterial);
        if (group.count > 1)
            text += "  x " + std::to_string(group.count);
    }
    text += uiText("Printouts", "  |  elemenata: ") + std::to_string(b.parts.size()) +
            uiText("Printouts", "  |  iskoriscenje: ") + FormatDecimal(0, 1, usable > 0 ? 100.0 * parts / usable : 0) + " %  |  " +
            trimsText(sheet);
    return text;
}

} // namespace korvadel::print
