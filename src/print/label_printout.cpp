#include "print/label_printout.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <sstream>

#include "model/settings_block.h"
#include "model/side_lists.h"
#include "print/print_frame.h"
#include "util/atomic_file.h"
#include "util/codec.h"
#include "util/readable_file.h"

namespace korvadel::print {

namespace {

constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;
constexpr std::size_t kBarcodeJobChars = 12;
constexpr int kQuietModules = 10; // each side of the symbol
constexpr int kLargestLabelFont = 14;

int mmX(const Canvas& canvas, double mm)
{
    return cmToPixels(canvas, Axis::Horizontal, mm / 10.0);
}

int mmY(const Canvas& canvas, double mm)
{
    return cmToPixels(canvas, Axis::Vertical, mm / 10.0);
}

std::string number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The largest font size (up to the cap) whose line height stays below `height`.
int sizeForLineHeight(Canvas& canvas, int height, int cap)
{
    return fitFontSize(canvas, "Ag", 1 << 30, height, cap);
}

class LabelPainter {
  public:
    LabelPainter(Canvas& canvas, const LabelLayout& layout) : canvas_(canvas)
    {
        const LabelZones zones =
            labelZones(labelRect(canvas, layout, 0).height(), canvas.resolutionX(), canvas.resolutionY());
        pad_ = zones.pad;
        barcodeHeight_ = zones.barcodeHeight;
        textHeight_ = zones.textHeight;
        lineHeight_ = zones.lineHeight;
        canvas_.font = Font{};
        fontSize_ = sizeForLineHeight(canvas, lineHeight_ + 1, kLargestLabelFont);
        captionHeight_ = std::max(1, barcodeHeight_ / 4);
        captionSize_ = sizeForLineHeight(canvas, captionHeight_ + 1, 10);
    }

    void draw(const LabelContent& label, const Rect& box)
    {
        const Rect inner{box.left + pad_, box.top + pad_, box.right - pad_, box.bottom - pad_};
        canvas_.brush.clear = true;
        int y = inner.top;
        const auto textLine = [&](const std::string& text, bool bold) {
            if (y + lineHeight_ > inner.top + textHeight_)
                return false;
            canvas_.font.size = fontSize_;
            canvas_.font.bold = bold;
            canvas_.textRect(Rect{inner.left, y, inner.right, y + lineHeight_}, inner.left, y, text);
            y += lineHeight_;
            return true;
        };
        for (const LabelLine& line : labelHeadLines(label)) {
            const int lineY = y;
            if (textLine(line.text, line.bold) && line.grain)
                grainMark(inner.right - mmX(canvas_, 12), inner.right, lineY + lineHeight_ / 2);
        }
        // One line per text while there is room; the last line takes the rest.
        for (std::size_t i = 0; i < label.info.size(); ++i) {
            std::string text = label.info[i];
            if (y + 2 * lineHeight_ > inner.top + textHeight_)
                for (std::size_t j = i + 1; j < label.info.size(); ++j)
                    text += " | " + label.info[j];
            if (!textLine(text, false))
                break;
        }
        canvas_.font.bold = false;
        barcode(label.barcode, Rect{inner.left, inner.bottom - barcodeHeight_, inner.right, inner.bottom});
    }

  private:
    // A double arrow along the length: the part keeps its grain direction.
    void grainMark(int left, int right, int y)
    {
        const int head = std::max(2, (right - left) / 6);
        canvas_.pen = Pen{kBlack, std::max(1, mmX(canvas_, 0.3))};
        canvas_.line(left, y, right, y);
        canvas_.line(left, y, left + head, y - head);
        canvas_.line(left, y, left + head, y + head);
        canvas_.line(right, y, right - head, y - head);
        canvas_.line(right, y, right - head, y + head);
    }

    void barcode(const std::string& text, const Rect& zone)
    {
        const BarcodeBars symbol = code128Bars(text);
        if (symbol.modules == 0)
            return;
        // Whole device pixels per module, so every bar has the same width on a label printer.
        const int module = std::max(1, zone.width() / (symbol.modules + 2 * kQuietModules));
        const int left = zone.left + (zone.width() - module * symbol.modules) / 2;
        const int barsBottom = zone.bottom - captionHeight_;
        const Brush saved = canvas_.brush;
        canvas_.brush = Brush{kBlack, false};
        for (const BarcodeBars::Bar& bar : symbol.bars)
            canvas_.fillRect(Rect{left + bar.start * module, zone.top, left + (bar.start + bar.width) * module, barsBottom});
        canvas_.brush = Brush{kWhite, true};
        canvas_.font.size = captionSize_;
        const Extent extent = canvas_.textExtent(text);
        canvas_.textOut(zone.left + (zone.width() - extent.width) / 2, barsBottom, text);
        canvas_.brush = saved;
    }

    Canvas& canvas_;
    int pad_ = 0;
    int barcodeHeight_ = 0;
    int textHeight_ = 0;
    int lineHeight_ = 0;
    int fontSize_ = 0;
    int captionHeight_ = 0;
    int captionSize_ = 0;
};

} // namespace

std::string labelLayoutProblem(const LabelLayout& layout)
{
    if (layout.zpl) {
        if (layout.dpi != 203 && layout.dpi != 300)
            return "Rezolucija stampaca mora biti 203 ili 300 dpi.";
        if (layout.darkness < 0 || layout.darkness > 30)
            return "Zatamnjenje mora biti izmedju 0 i 30.";
    }
    if (layout.onRoll()) {
        if (!(layout.rollWidthMm >= 20 && layout.rollHeightMm >= 15 && layout.rollWidthMm <= 500 &&
              layout.rollHeightMm <= 500))
            return "Etiketa mora biti izmedju 20 x 15 i 500 x 500 mm.";
        return {};
    }
    static_assert(kMaxSheetColumns * 20 <= kA4WidthMm && kMaxSheetRows * 15 <= kA4HeightMm);
    if (layout.columns < 1 || layout.rows < 1 || layout.columns > kMaxSheetColumns || layout.rows > kMaxSheetRows)
        return "Na A4 list staje najvise " + std::to_string(kMaxSheetColumns) + " kolona i " +
               std::to_string(kMaxSheetRows) + " redova etiketa (najmanje 20 x 15 mm).";
    if (!(layout.labelWidthMm >= 20 && layout.labelHeightMm >= 15))
        return "Etiketa mora biti najmanje 20 x 15 mm.";
    if (!(layout.marginLeftMm >= 0 && layout.marginTopMm >= 0 && layout.gapXMm >= 0 && layout.gapYMm >= 0))
        return "Margine i razmaci ne mogu biti negativni.";
    const double width = layout.marginLeftMm + layout.columns * layout.labelWidthMm + (layout.columns - 1) * layout.gapXMm;
    const double height = layout.marginTopMm + layout.rows * layout.labelHeightMm + (layout.rows - 1) * layout.gapYMm;
    if (width > kA4WidthMm + 0.01 || height > kA4HeightMm + 0.01)
        return "Etikete ne staju na A4 list.";
    return {};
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
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const auto trim = [](std::string s) {
            while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
                s.pop_back();
            while (!s.empty() && s.front() == ' ')
                s.erase(0, 1);
            return s;
        };
        values[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    LabelLayout read = layout;
    const auto real = [&](const char* key, double& into) {
        if (const auto it = values.find(key); it != values.end()) {
            std::istringstream s(it->second);
            double v = 0;
            if (s >> v)
                into = v;
        }
    };
    const auto whole = [&](const char* key, int& into) {
        double v = into;
        real(key, v);
        into = static_cast<int>(v);
    };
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
    return writeFileAtomically(
               path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               WriteFailureCodes{rc::FileAccessError, rc::DiscFull, rc::UnexpectedError}) == rc::Ok;
}

std::vector<LabelLine> labelHeadLines(const LabelContent& label)
{
    std::vector<LabelLine> lines = {{label.heading, true, false},
                                    {label.number + "   " + label.size, true, false},
                                    {label.pieces, false, label.grain}};
    if (!label.text.empty())
        lines.push_back({label.text, true, false});
    if (!label.material.empty())
        lines.push_back({label.material, false, false});
    return lines;
}

std::string labelBarcodeText(std::string_view jobName, long number)
{
    std::string out;
    for (const char c : jobName) {
        if (out.size() == kBarcodeJobChars)
            break;
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && (u & 0xC0u) == 0x80u)
            continue; // the rest of a UTF-8 sequence: its lead byte gave one "_"
        out += (u >= 33 && u <= 126) ? c : '_';
    }
    return out + "/" + std::to_string(number);
}

namespace {

// A label line shows a text on one line: breaks and tabs become blanks.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return text;
}

} // namespace

std::vector<LabelContent> labelContents(const Job& job, const LabelRequest& request, const SettingsBlock& settings)
{
    std::vector<std::size_t> positions = request.elements;
    if (positions.empty())
        for (std::size_t i = 0; i < job.elements.size(); ++i)
            positions.push_back(i);
    std::string heading = fromWindows1250(request.customerName);
    heading += heading.empty() ? request.jobName : " - " + request.jobName;

    std::vector<LabelContent> labels;
    for (const std::size_t i : positions) {
        if (i >= job.elements.size())
            continue;
        const Element& e = job.elements[i];
        const long rb = static_cast<long>(i + 1);
        const auto cells = elementListCells(e, rb, settings, job.edgeBands);
        LabelContent base;
        base.heading = heading;
        base.number = "RB " + std::to_string(rb);
        base.size = cells[1] + " x " + cells[2];
        base.text = oneLine(fromWindows1250(e.labelView()));
        if (e.materialIndex() >= 1 && e.materialIndex() <= job.materials.size()) {
            const JobMaterial& m = job.materials[e.materialIndex() - 1u];
            base.material = fromWindows1250(m.code()) + " " + fromWindows1250(m.label());
        }
        base.grain = e.texture() != 0;
        if (e.addInfoId() != 0)
            if (const AddInfoRecord* info = findInfo(job.addInfo, e.addInfoId()))
                for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
                    if (!info->fieldView(f).empty())
                        base.info.push_back(oneLine(fromWindows1250(info->fieldView(f))));
        base.barcode = labelBarcodeText(request.jobName, rb);

        const long quantity = e.quantity();
        if (request.every <= 0 || quantity == 0) {
            base.pieces = "KOM " + std::to_string(quantity);
            labels.push_back(std::move(base));
            continue;
        }
        const long count = (quantity + request.every - 1) / request.every;
        for (long k = 0; k < count; ++k) {
            LabelContent label = base;
            const long pieces = std::min<long>(request.every, quantity - k * request.every);
            label.pieces = "KOM " + std::to_string(pieces) + " (" + std::to_string(k + 1) + "/" +
                           std::to_string(count) + ", ukupno " + std::to_string(quantity) + ")";
            labels.push_back(std::move(label));
        }
    }
    return labels;
}

std::size_t labelCount(const Job& job, const LabelRequest& request)
{
    const auto count = [&](std::size_t i) -> std::size_t {
        if (i >= job.elements.size())
            return 0;
        const std::size_t quantity = job.elements[i].quantity();
        if (request.every <= 0 || quantity == 0)
            return 1;
        return (quantity + static_cast<std::size_t>(request.every) - 1) / static_cast<std::size_t>(request.every);
    };
    std::size_t total = 0;
    if (request.elements.empty()) {
        for (std::size_t i = 0; i < job.elements.size(); ++i)
            total += count(i);
    } else {
        for (const std::size_t i : request.elements)
            total += count(i);
    }
    return total;
}

BarcodeBars code128Bars(std::string_view text)
{
    BarcodeBars out;
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol || text.empty())
        return out;
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->input_mode = DATA_MODE;
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())) >=
            ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr || symbol->width <= 0)
        return out;
    // Vector units per module (2 at scale 1).
    const double unit = symbol->vector->width / symbol->width;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r != nullptr; r = r->next)
        out.bars.push_back({static_cast<int>(std::lround(r->x / unit)), static_cast<int>(std::lround(r->width / unit))});
    out.modules = symbol->width;
    return out;
}

LabelZones labelZones(int height, int dpiX, int dpiY)
{
    const auto dots = [](double mm, int dpi) { return roundPixels(mm / 25.4 * dpi); };
    LabelZones zones;
    zones.pad = dots(1.5, dpiX);
    const int inner = height - 2 * zones.pad;
    zones.barcodeHeight = inner * 32 / 100;
    zones.textHeight = inner - zones.barcodeHeight - zones.pad / 2;
    // Six lines: the five fixed ones and at least one of information texts.
    zones.lineHeight = std::min(zones.textHeight / 6, dots(5, dpiY));
    return zones;
}

Rect labelRect(const Canvas& canvas, const LabelLayout& layout, int k)
{
    if (layout.onRoll())
        return Rect{0, 0, mmX(canvas, layout.rollWidthMm), mmY(canvas, layout.rollHeightMm)};
    const int column = k % layout.columns;
    const int row = k / layout.columns;
    const double left = layout.marginLeftMm + column * (layout.labelWidthMm + layout.gapXMm);
    const double top = layout.marginTopMm + row * (layout.labelHeightMm + layout.gapYMm);
    return Rect{mmX(canvas, left), mmY(canvas, top), mmX(canvas, left + layout.labelWidthMm),
                mmY(canvas, top + layout.labelHeightMm)};
}

PrintOutcome printLabels(Canvas& canvas, const std::vector<LabelContent>& labels, const LabelLayout& layout)
{
    try {
        if (!canvas.beginDocument(kLabelJobTitle)) {
            canvas.abortDocument();
            return PrintOutcome::Failed;
        }
        LabelPainter painter(canvas, layout);
        const int perPage = layout.labelsPerPage();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const int k = static_cast<int>(i % static_cast<std::size_t>(perPage));
            if (k == 0 && i > 0 && !canvas.newPage()) {
                canvas.abortDocument();
                return PrintOutcome::Failed;
            }
            if (canvas.aborted()) {
                (void)canvas.endDocument();
                return PrintOutcome::Cancelled;
            }
            painter.draw(labels[i], labelRect(canvas, layout, k));
        }
        return finishDocument(canvas);
    } catch (const std::exception&) {
        canvas.abortDocument();
        return PrintOutcome::Failed;
    }
}

} // namespace korvadel::print
