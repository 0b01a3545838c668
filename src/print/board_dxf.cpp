#include "print/board_dxf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "layout/cut_plan.h"
#include "print/dxf_writer.h"
#include "util/atomic_file.h"
#include "util/codec.h"
#include "util/paths.h"

namespace korvadel::print {

namespace {

constexpr std::string_view kBoard = kDxfLayers[0];
constexpr std::string_view kTrim = kDxfLayers[1];
constexpr std::string_view kParts = kDxfLayers[2];
constexpr std::string_view kLabels = kDxfLayers[3];
constexpr std::string_view kCuts = kDxfLayers[4];
constexpr std::string_view kOffcuts = kDxfLayers[5];

// A text's width per character and the distance of its lines, in text heights: generous, so that
// a text fits in whatever font the reader draws it with.
constexpr double kCharWidth = 0.8;
constexpr double kLineDistance = 1.6;
constexpr double kLargestText = 40; // mm
constexpr double kReadableText = 8; // mm: below it a part gets its number and size on one line

struct Box {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    [[nodiscard]] bool overlaps(const Box& o) const
    {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// Texts stacked in a box, along it or turned: the height that fits.
struct TextFit {
    double height = 0;
    bool turned = false;
};

TextFit fitLines(const std::vector<std::string>& lines, double dx, double dy)
{
    std::size_t longest = 1;
    for (const std::string& l : lines)
        longest = std::max(longest, l.size());
    const auto fit = [&](double along, double across) {
        const double byLength = 0.9 * along / (static_cast<double>(longest) * kCharWidth);
        const double byLines = 0.9 * across / (static_cast<double>(lines.size()) * kLineDistance);
        return std::min({byLength, byLines, kLargestText});
    };
    const TextFit across{fit(dx, dy), false};
    const TextFit turned{fit(dy, dx), true};
    return turned.height > across.height ? turned : across;
}

// The lines centred on the box's centre, the first on top as one reads them; returns about what
// they cover.
Box drawLines(DxfWriter& dxf, std::string_view layer, const std::vector<std::string>& lines, const TextFit& fit,
              double x, double y, double dx, double dy)
{
    const DxfPoint centre{x + dx / 2, y + dy / 2};
    // Down the lines: -y across the board, +x when turned (the text reads upwards).
    const DxfPoint down = fit.turned ? DxfPoint{1, 0} : DxfPoint{0, -1};
    const double middle = (static_cast<double>(lines.size()) - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double offset = (static_cast<double>(i) - middle) * fit.height * kLineDistance;
        dxf.centredText(layer, {centre.x + down.x * offset, centre.y + down.y * offset}, fit.height,
                        fit.turned ? 90 : 0, lines[i]);
    }
    std::size_t longest = 0;
    for (const std::string& l : lines)
        longest = std::max(longest, l.size());
    double along = static_cast<double>(longest) * kCharWidth * fit.height / 2;
    double across = static_cast<double>(lines.size()) * kLineDistance * fit.height / 2;
    if (fit.turned)
        std::swap(along, across);
    return {centre.x - along, centre.y - across, centre.x + along, centre.y + across};
}

std::string sizeText(std::int64_t length, std::int64_t width)
{
    return std::to_string(length) + " x " + std::to_string(width);
}

// Number, size and label as they fit; number and size on one line where they would be too small.
Box partTexts(DxfWriter& dxf, const Job& job, const layout::LayoutPart& p)
{
    const std::int32_t length = p.rotated ? p.dy : p.dx;
    const std::int32_t width = p.rotated ? p.dx : p.dy;
    const std::string number = std::to_string(p.rb);
    const std::string dimensions = sizeText(length, width);
    std::string label;
    if (p.rb >= 1 && p.rb <= job.elements.size())
        label = std::string(job.elements[p.rb - 1].labelView());
    while (!label.empty() && label.back() == ' ')
        label.pop_back();
    const std::vector<std::string> two{number, dimensions};
    const TextFit twoFit = fitLines(two, p.dx, p.dy);
    if (!label.empty()) {
        const std::vector<std::string> three{number, dimensions, label};
        const TextFit threeFit = fitLines(three, p.dx, p.dy);
        if (threeFit.height >= std::min(twoFit.height, kReadableText))
            return drawLines(dxf, kLabels, three, threeFit, p.x, p.y, p.dx, p.dy);
    }
    if (twoFit.height >= kReadableText)
        return drawLines(dxf, kLabels, two, twoFit, p.x, p.y, p.dx, p.dy);
    const std::vector<std::string> one{number + ": " + dimensions};
    return drawLines(dxf, kLabels, one, fitLines(one, p.dx, p.dy), p.x, p.y, p.dx, p.dy);
}

// The bytes 0x80 to 0xFF of Windows-1250: each letter without its marks, "" for what is no letter.
constexpr std::array<std::string_view, 128> kPlainLetters = {
    "",   "",  "",  "",  "",  "",  "",  "",  "",  "",  "S", "",  "S", "T", "Z", "Z",  // 0x80
    "",   "",  "",  "",  "",  "",  "",  "",  "",  "",  "s", "",  "s", "t", "z", "z",  // 0x90
    "",   "",  "",  "L", "",  "A", "",  "",  "",  "",  "S", "",  "",  "",  "",  "Z",  // 0xA0
    "",   "",  "",  "l", "",  "",  "",  "",  "",  "a", "s", "",  "L", "",  "l", "z",  // 0xB0
    "R",  "A", "A", "A", "A", "L", "C", "C", "C", "E", "E", "E", "E", "I", "I", "D",  // 0xC0
    "Dj", "N", "N", "O", "O", "O", "O", "",  "R", "U", "U", "U", "U", "Y", "T", "ss", // 0xD0
    "r",  "a", "a", "a", "a", "l", "c", "c", "c", "e", "e", "e", "e", "i", "i", "d",  // 0xE0
    "dj", "n", "n", "o", "o", "o", "o", "",  "r", "u", "u", "u", "u", "y", "t", "",   // 0xF0
};

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string padded(std::size_t number, std::size_t digits)
{
    std::string text = std::to_string(number);
    if (text.size() < digits)
        text.insert(0, digits - text.size(), '0');
    return text;
}

} // namespace

std::string boardDxf(const Job& job, const layout::JobLayout& layout, const BoardGroup& group,
                     const layout::LayoutSettings& settings)
{
    const layout::LayoutBoard& b = layout.boards.at(group.board);
    const layout::Sheet& sheet = layout.materials.at(b.material).sheet;
    std::vector<DxfLayer> layers = {{kBoard, 7}, {kTrim, 8}, {kParts, 5}, {kLabels, 7}, {kCuts, 1}, {kOffcuts, 3}};
    DxfWriter dxf(layers, {0, 0}, {static_cast<double>(sheet.length), static_cast<double>(sheet.width)});

    dxf.rectangle(kBoard, 0, 0, sheet.length, sheet.width);
    dxf.rectangle(kTrim, sheet.trimLength1, sheet.trimWidth1, static_cast<double>(sheet.usableLength()),
                  static_cast<double>(sheet.usableWidth()));
    for (const layout::LayoutPart& p : b.parts)
        dxf.rectangle(kParts, p.x, p.y, p.dx, p.dy);
    // Where texts are, which the cut numbers keep clear of where they can.
    std::vector<Box> taken;
    for (const layout::LayoutPart& p : b.parts)
        taken.push_back(partTexts(dxf, job, p));

    const layout::CutPlan plan = layout::boardCutPlan(layout, group.board, settings);
    // The saw's cuts in its order, each numbered beside the line near where the saw enters, at the
    // first place along it that no number took yet (cuts meet where the saw enters them).
    // The numbers as large as the board allows, but on a short cut (among small parts) no longer
    // than half the cut.
    const double largest = std::clamp(std::min(sheet.length, sheet.width) / 70.0, 8.0, 40.0);
    for (const layout::Cut& c : plan.cuts) {
        const double middle = c.at + sheet.kerf / 2.0;
        const double h =
            std::clamp((c.to - c.from) / (2.0 * static_cast<double>(c.number.size()) * kCharWidth), 3.0, largest);
        const double length = static_cast<double>(c.number.size()) * kCharWidth * h;
        // Beside the line (`side` 1 above it or left of it, -1 the other side), from `along` on.
        const auto boxAt = [&](double along, double side) {
            const double near = side > 0 ? h / 2 : -1.5 * h;
            return c.alongLength ? Box{along, middle + near, along + length, middle + near + h}
                                 : Box{middle - near - h, along, middle - near, along + length};
        };
        std::vector<std::pair<double, double>> places;
        for (const double side : {1.0, -1.0})
            for (double at = c.from + h / 2; at + length <= c.to; at += h / 2)
                places.emplace_back(at, side);
        // A cut too short for its number anywhere free: just ahead of where the saw enters, else
        // just past where it leaves.
        for (const double side : {1.0, -1.0})
            places.emplace_back(c.from - h / 2 - length, side);
        for (const double side : {1.0, -1.0})
            places.emplace_back(c.to + h / 2, side);
        std::pair<double, double> place = places.front();
        for (const auto& [at, side] : places)
            if (std::none_of(taken.begin(), taken.end(), [&](const Box& t) { return t.overlaps(boxAt(at, side)); })) {
                place = {at, side};
                break;
            }
        taken.push_back(boxAt(place.first, place.second));
        const double beside = place.second > 0 ? h : -h;
        if (c.alongLength) {
            dxf.line(kCuts, {static_cast<double>(c.from), middle}, {static_cast<double>(c.to), middle});
            dxf.text(kCuts, {place.first, middle + beside}, h, 0, c.number);
        } else {
            dxf.line(kCuts, {middle, static_cast<double>(c.from)}, {middle, static_cast<double>(c.to)});
            dxf.text(kCuts, {middle - beside, place.first}, h, 90, c.number);
        }
    }
    for (const layout::Leftover& l : plan.leftovers) {
        if (!l.offcut)
            continue;
        dxf.rectangle(kOffcuts, l.area.x, l.area.y, l.area.dx, l.area.dy);
        // Longer side first, as the sheet's offcut lists give it.
        const std::vector<std::string> line{sizeText(l.length(), l.width())};
        drawLines(dxf, kOffcuts, line, fitLines(line, l.area.dx, l.area.dy), l.area.x, l.area.y, l.area.dx, l.area.dy);
    }
    return dxf.finish();
}

std::string safeNamePart(std::string_view text, std::string_view whenEmpty)
{
    constexpr std::size_t kLongest = 60;
    std::string name;
    bool gap = false;
    for (const char c : toWindows1250(text)) {
        const auto u = static_cast<unsigned char>(c);
        std::string_view piece;
        const char ascii[1] = {c};
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            piece = std::string_view(ascii, 1);
        else if (u >= 0x80)
            piece = kPlainLetters[u - 0x80];
        if (piece.empty()) {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        gap = false;
        name += piece;
        if (name.size() >= kLongest)
            break;
    }
    if (name.size() > kLongest)
        name.resize(kLongest);
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? std::string(whenEmpty) : name;
}

std::vector<std::string> boardDxfNames(std::string_view jobName, const layout::JobLayout& layout,
                                       const std::vector<BoardGroup>& groups)
{
    const std::string job = safeNamePart(jobName, "posao");
    std::vector<std::string> materials;
    std::map<std::string, int> uses;
    for (const layout::MaterialLayout& m : layout.materials) {
        materials.push_back(safeNamePart(fromWindows1250(m.code), "materijal-" + std::to_string(m.position)));
        ++uses[lowerAscii(materials.back())];
    }
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (uses[lowerAscii(materials[i])] > 1)
            materials[i] += "-" + std::to_string(layout.materials[i].position);
    std::vector<std::string> names;
    names.reserve(groups.size());
    for (const BoardGroup& g : groups) {
        const std::size_t digits = std::to_string(g.ofMaterial).size();
        std::string name =
            job + "_" + materials.at(layout.boards.at(g.board).material) + "_tabla-" + padded(g.first, digits);
        if (g.count > 1)
            name += "-" + padded(g.first + g.count - 1, digits) + "_x" + std::to_string(g.count);
        names.push_back(name + ".dxf");
    }
    return names;
}

DxfExport writeBoardDxfs(const std::string& folder, std::string_view jobName, const Job& job,
                         const layout::JobLayout& layout, const layout::LayoutSettings& settings,
                         const std::function<bool(std::size_t written)>& stop)
{
    DxfExport result;
    const std::vector<BoardGroup> groups = boardGroups(layout);
    const std::vector<std::string> names = boardDxfNames(jobName, layout, groups);
    result.total = groups.size();
    if (const ResultCode made = ensureDirectory(folder); made != rc::Ok) {
        result.code = made;
        result.failedPath = folder;
        return result;
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string path = joinPath(folder, names[i]);
        const std::string bytes = boardDxf(job, layout, groups[i], settings);
        AtomicFileWriter writer(path);
        ResultCode code = writer.open();
        if (code == rc::Ok && !writer.write(bytes.data(), bytes.size()))
            code = writer.status();
        if (code == rc::Ok)
            code = writer.commit();
        if (code != rc::Ok) {
            result.code = code;
            result.failedPath = path;
            result.failure = writer.failure();
            return result;
        }
        ++result.files;
        if (stop && stop(result.files)) {
            result.cancelled = result.files < result.total;
            return result;
        }
    }
    return result;
}

} // namespace korvadel::print
