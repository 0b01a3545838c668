#include "print/label_printout.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <sstream>

#include "model/settings/settings_block.h"
#include "model/lists/side_lists.h"
#include "print/print_frame.h"
#include "util/atomic_file.h"
#include "util/codec.h"
#include "util/readable_file.h"

namespace korvadel::print {

namespace {

constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;
constexpr std::size_t kBarcodeJobChars = 12;
constexpr int kQuietModules = 10;  // each side of a Code 128 symbol
constexpr int kQrQuietModules = 4; // around a QR code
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

// The font size (up to `cap`) at which `text` fits `width`, at least 1.
int sizeForWidth(Canvas& canvas, std::string_view text, int width, int cap)
{
    int size = cap;
    while (size > 1) {
        canvas.font.size = size;
        if (canvas.textExtent(text).width <= width)
            break;
        --size;
    }
    return size;
}

class LabelPainter {
  public:
    LabelPainter(Canvas& canvas, const LabelLayout& layout) : canvas_(canvas)
    {
        const Rect box = labelRect(canvas, layout, 0);
        width_ = box.width();
        height_ = box.height();
        const LabelZones zones = labelZones(height_, canvas.resolutionX(), canvas.resolutionY());
        pad_ = zones.pad;
        lineHeight_ = zones.lineHeight;
        canvas_.font = Font{};
        fontSize_ = sizeForLineHeight(canvas, lineHeight_ + 1, kLargestLabelFont);
    }

    void draw(const LabelContent& label, const Rect& box)
    {
        const BarcodePlan plan =
            planBarcode(label.barcode, box.width(), box.height(), canvas_.resolutionX(), canvas_.resolutionY());
        const int left = box.left + pad_;
        const int fullBottom = box.top + plan.fullTextBottom;
        const int sideBottom = plan.kind == BarcodePlan::Kind::Qr ? box.top + plan.caption.top : fullBottom;
        canvas_.brush.clear = true;
        int y = box.top + pad_;
        // The right end of the next line, 0 when no line fits any more.
        const auto lineRight = [&] {
            if (y + lineHeight_ <= fullBottom)
                return box.right - pad_;
            if (y + lineHeight_ <= sideBottom)
                return box.left + plan.sideTextRight;
            return 0;
        };
        const auto textLine = [&](const LabelLine& line, int right) {
            canvas_.font.size = fontSize_;
            canvas_.font.bold = line.bold;
            std::string text;
            if (line.whole) {
                int size = fontSize_;
                text = fitWholeLine(
                    line, right - left,
                    [this](std::string_view t, int at) {
                        canvas_.font.size = at;
                        return canvas_.textExtent(t).width;
                    },
                    size, 1);
                canvas_.font.size = size;
            } else {
                text = fitLabelLine(line, right - left,
                                    [this](std::string_view t) { return canvas_.textExtent(t).width; });
            }
            canvas_.textRect(Rect{left, y, right, y + lineHeight_}, left, y, text);
            y += lineHeight_;
        };
        for (LabelLine line : labelHeadLines(label, plan.kind == BarcodePlan::Kind::Qr)) {
            int right = lineRight();
            if (right == 0)
                break;
            if (line.grain) {
                const int mark = std::min(mmX(canvas_, 12), (right - left) / 4);
                grainMark(right - mark, right, y + lineHeight_ / 2);
                right -= mark + mmX(canvas_, 1);
            }
            textLine(line, right);
        }
        // One line per text while there is room; the last line takes the rest.
        for (std::size_t i = 0; i < label.info.size(); ++i) {
            const int right = lineRight();
            if (right == 0)
                break;
            std::string text = label.info[i];
            const int saved = y;
            y += lineHeight_;
            const bool last = lineRight() == 0;
            y = saved;
            if (last)
                for (std::size_t j = i + 1; j < label.info.size(); ++j)
                    text += " | " + label.info[j];
            textLine(LabelLine{.text = text}, right);
        }
        canvas_.font.bold = false;
        barcode(label.barcode, plan, box);
    }

  private:
    // A double arrow along the length: the part keeps its grain direction.
    void grainMark(int left, int right, int y)
    {
        const int pen = std::max(1, mmX(canvas_, 0.3));
        const int head = std::max(1, std::min((right - left) / 6, lineHeight_ / 2 - pen));
        left += pen;
        right -= pen;
        canvas_.pen = Pen{kBlack, pen};
        canvas_.line(left, y, right, y);
        canvas_.line(left, y, left + head, y - head);
        canvas_.line(left, y, left + head, y + head);
        canvas_.line(right, y, right - head, y - head);
        canvas_.line(right, y, right - head, y + head);
    }

    void barcode(const std::string& text, const BarcodePlan& plan, const Rect& box)
    {
        if (plan.kind == BarcodePlan::Kind::None)
            return;
        const Brush saved = canvas_.brush;
        canvas_.brush = Brush{kBlack, false};
        const int x0 = box.left + plan.symbol.left;
        const int y0 = box.top + plan.symbol.top;
        for (const Rect& dark : barcodeBoxes(plan, text))
            canvas_.fillRect(Rect{x0 + dark.left, y0 + dark.top, x0 + dark.right, y0 + dark.bottom});
        canvas_.brush = Brush{kWhite, true};
        const Rect caption{box.left + plan.caption.left, box.top + plan.caption.top, box.left + plan.caption.right,
                           box.top + plan.caption.bottom};
        canvas_.font.bold = false;
        canvas_.font.size = sizeForLineHeight(canvas_, caption.height() + 1, kLargestLabelFont);
        canvas_.font.size = sizeForWidth(canvas_, text, caption.width(), canvas_.font.size);
        const Extent extent = canvas_.textExtent(text);
        const int x = plan.kind == BarcodePlan::Kind::Code128 ? caption.left + (caption.width() - extent.width) / 2
                                                              : caption.left;
        canvas_.textRect(caption, x, caption.top, text);
        canvas_.brush = saved;
    }

    Canvas& canvas_;
    int width_ = 0;
    int height_ = 0;
    int pad_ = 0;
    int lineHeight_ = 0;
    int fontSize_ = 0;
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
        return labelBarcodeProblem(layout.rollWidthMm, layout.rollHeightMm, layout.zpl ? layout.dpi : 203);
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

std::vector<LabelLine> labelHeadLines(const LabelContent& label, bool numbersFirst)
{
    LabelLine heading{.text = label.heading, .bold = true};
    // A long customer name gives way to the job's name.
    if (const std::string tail = " - " + label.jobName;
        !label.jobName.empty() && label.heading.size() > tail.size() && label.heading.ends_with(tail)) {
        heading.text = label.heading.substr(0, label.heading.size() - tail.size());
        heading.keep = tail;
    }
    const auto replaced = [](std::string text, std::string_view from, std::string_view to) {
        if (const auto at = text.find(from); at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    const std::string numberLine = label.number + "   " + label.size;
    const std::string piecesShort = replaced(label.pieces, ", ukupno ", ", uk. ");
    std::vector<LabelLine> lines = {
        heading,
        {.text = numberLine,
         .bold = true,
         .whole = true,
         .shorter = {label.number + " " + label.size, replaced(label.number, "RB ", "") + " " + label.size}},
        {.text = label.pieces,
         .grain = label.grain,
         .whole = true,
         .shorter = {piecesShort, replaced(piecesShort, "KOM ", "")}}};
    if (numbersFirst)
        std::rotate(lines.begin(), lines.begin() + 1, lines.end());
    if (!label.text.empty())
        lines.push_back({.text = label.text, .bold = true});
    if (!label.material.empty())
        lines.push_back({.text = label.material});
    return lines;
}

std::string labelBarcodeText(std::string_view jobCode, long number)
{
    std::string out;
    for (const char c : jobCode) {
        if (out.size() == kBarcodeJobChars)
            break;
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && (u & 0xC0u) == 0x80u)
            continue; // the rest of a UTF-8 sequence: its lead byte gave one "_"
        out += (u >= 33 && u <= 126) ? c : '_';
    }
    return out + "/" + std::to_string(number);
}

std::string fitAtWord(std::string_view text, int width, const TextWidth& measure)
{
    if (measure(text) <= width)
        return std::string(text);
    const auto trimmed = [](std::string_view t) {
        while (!t.empty() && std::string_view(" |,;:-/").find(t.back()) != std::string_view::npos)
            t.remove_suffix(1);
        return t;
    };
    // Whole words: the longest start that ends before a blank.
    std::string_view best;
    for (std::size_t i = text.find(' '); i != std::string_view::npos; i = text.find(' ', i + 1)) {
        const std::string_view candidate = trimmed(text.substr(0, i));
        if (candidate.empty())
            continue;
        if (measure(candidate) > width)
            break;
        best = candidate;
    }
    if (!best.empty())
        return std::string(best);
    // One word longer than the line: as many whole characters as fit.
    std::size_t fits = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u)
            continue;
        if (measure(text.substr(0, i)) > width)
            break;
        fits = i;
    }
    return std::string(text.substr(0, fits));
}

std::string fitLabelLine(const LabelLine& line, int width, const TextWidth& measure)
{
    const std::string all = line.text + line.keep;
    if (line.whole || measure(all) <= width)
        return all;
    if (line.keep.empty())
        return fitAtWord(line.text, width, measure);
    const int kept = measure(line.keep);
    if (kept < width) {
        const std::string head = fitAtWord(line.text, width - kept, measure);
        if (!head.empty())
            return head + line.keep;
    }
    std::string_view keep = line.keep;
    while (!keep.empty() && (keep.front() == ' ' || keep.front() == '-'))
        keep.remove_prefix(1);
    return fitAtWord(keep, width, measure);
}

std::string fitWholeLine(const LabelLine& line, int width, const std::function<int(std::string_view, int)>& measure,
                         int& size, int smallest)
{
    if (measure(line.text, size) <= width)
        return line.text;
    for (const std::string& form : line.shorter)
        if (measure(form, size) <= width)
            return form;
    const std::string& shortest = line.shorter.empty() ? line.text : line.shorter.back();
    while (size > smallest && measure(shortest, size) > width)
        --size;
    if (measure(shortest, size) <= width)
        return shortest;
    return fitAtWord(shortest, width, [&](std::string_view t) { return measure(t, size); });
}

BarcodePlan planBarcode(std::string_view text, int width, int height, int dpiX, int dpiY)
{
    const auto dots = [](double mm, int dpi) { return roundPixels(mm / 25.4 * dpi); };
    const LabelZones zones = labelZones(height, dpiX, dpiY);
    const int pad = zones.pad;
    const int edge = std::max(1, static_cast<int>(std::ceil(kLabelEdgeMm / 25.4 * dpiX)));
    const int smallest = std::max(2, dots(0.25, dpiX));
    const int largest = std::max(smallest, dots(0.5, dpiX));
    BarcodePlan plan;
    const int captionHeight = std::max(1, zones.barcodeHeight / 4);
    const int zoneTop = height - pad - zones.barcodeHeight;

    const BarcodeBars bars = code128Bars(text);
    if (bars.modules > 0) {
        const int module = std::min(largest, (width - 2 * edge) / (bars.modules + 2 * kQuietModules));
        if (module >= smallest) {
            plan.kind = BarcodePlan::Kind::Code128;
            plan.module = module;
            const int left = (width - module * bars.modules) / 2;
            plan.symbol = Rect{left, zoneTop, left + module * bars.modules, height - pad - captionHeight};
            plan.caption = Rect{pad, height - pad - captionHeight, width - pad, height - pad};
            plan.fullTextBottom = zoneTop - pad / 2;
            plan.sideTextRight = 0;
            return plan;
        }
    }
    const auto rows = qrModules(text);
    if (rows.empty())
        return plan;
    const int n = static_cast<int>(rows.size());
    // A QR code is found by its corner marks, which readers want a little larger than bars.
    const int smallestSquare = std::max(3, dots(0.375, dpiX));
    // As large as the barcode zone takes it, within the module's bounds.
    for (int module = std::clamp(zones.barcodeHeight / n, smallestSquare, std::max(largest, smallestSquare));
         module >= smallestSquare; --module) {
        const int side = n * module;
        const int quiet = kQrQuietModules * module;
        const int right = width - std::max(quiet, pad);
        const int bottom = height - std::max(quiet, pad);
        const int top = bottom - side;
        const int left = right - side;
        // Two lines at the whole width above the code, and room for the code's text beside it.
        if (top - quiet < pad + 2 * zones.lineHeight || left - quiet - pad < width / 4)
            continue;
        plan.kind = BarcodePlan::Kind::Qr;
        plan.module = module;
        plan.symbol = Rect{left, top, right, bottom};
        plan.fullTextBottom = top - quiet;
        plan.sideTextRight = left - quiet;
        plan.caption = Rect{pad, height - pad - zones.lineHeight, left - quiet, height - pad};
        return plan;
    }
    return plan;
}

std::vector<Rect> barcodeBoxes(const BarcodePlan& plan, std::string_view text)
{
    std::vector<Rect> boxes;
    const int m = plan.module;
    if (plan.kind == BarcodePlan::Kind::Code128) {
        for (const BarcodeBars::Bar& bar : code128Bars(text).bars)
            boxes.push_back(Rect{bar.start * m, 0, (bar.start + bar.width) * m, plan.symbol.height()});
    } else if (plan.kind == BarcodePlan::Kind::Qr) {
        const auto rows = qrModules(text);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size();) {
                std::size_t end = c;
                while (end < rows[r].size() && rows[r][end])
                    ++end;
                if (end > c)
                    boxes.push_back(Rect{static_cast<int>(c) * m, static_cast<int>(r) * m, static_cast<int>(end) * m,
                                         static_cast<int>(r + 1) * m});
                c = end == c ? c + 1 : end;
            }
    }
    return boxes;
}

std::vector<std::vector<bool>> qrModules(std::string_view text)
{
    std::vector<std::vector<bool>> rows;
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol || text.empty())
        return rows;
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = 2; // error correction level M
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) >= ZINT_ERROR)
        return rows;
    for (int r = 0; r < symbol->rows; ++r) {
        std::vector<bool> row;
        for (int c = 0; c < symbol->width; ++c)
            row.push_back((symbol->encoded_data[r][c / 8] >> (c % 8) & 1) != 0);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string labelBarcodeProblem(double widthMm, double heightMm, int dpi)
{
    // The longest text a job's labels carry: a code of six characters and element 65535.
    const std::string text = "ACEFGH/65535";
    const auto fits = [&](double w, double h) {
        return planBarcode(text, roundPixels(w / 25.4 * dpi), roundPixels(h / 25.4 * dpi), dpi, dpi).kind !=
               BarcodePlan::Kind::None;
    };
    if (fits(widthMm, heightMm))
        return {};
    for (double more = 1; more <= 500; more += 1)
        for (const auto& [w, h] : {std::pair{widthMm, heightMm + more}, std::pair{widthMm + more, heightMm},
                                   std::pair{widthMm + more, heightMm + more}})
            if (fits(w, h))
                return "Na etiketu " + number(widthMm) + " x " + number(heightMm) +
                       " mm ne staje bar-kod; najmanja etiketa na koju staje je " + number(w) + " x " + number(h) +
                       " mm.";
    return "Na etiketu " + number(widthMm) + " x " + number(heightMm) + " mm ne staje bar-kod.";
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

void forEachLabel(const Job& job, const LabelRequest& request, const SettingsBlock& settings, const LabelSink& each)
{
    std::vector<std::size_t> positions = request.elements;
    if (positions.empty())
        for (std::size_t i = 0; i < job.elements.size(); ++i)
            positions.push_back(i);
    std::string heading = fromWindows1250(request.customerName);
    heading += heading.empty() ? request.jobName : " - " + request.jobName;
    // A job without a code yet (only a caller that has none) goes by its name.
    const std::string_view barcodeJob = request.jobCode.empty() ? std::string_view(request.jobName) : request.jobCode;

    for (const std::size_t i : positions) {
        if (i >= job.elements.size())
            continue;
        const Element& e = job.elements[i];
        const long rb = static_cast<long>(i + 1);
        const auto cells = elementListCells(e, rb, settings, job.edgeBands);
        LabelContent base;
        base.heading = heading;
        base.jobName = request.jobName;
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
        base.barcode = labelBarcodeText(barcodeJob, rb);

        const long quantity = e.quantity();
        if (request.every <= 0 || quantity == 0) {
            base.pieces = "KOM " + std::to_string(quantity);
            if (!each(base))
                return;
            continue;
        }
        const long count = (quantity + request.every - 1) / request.every;
        for (long k = 0; k < count; ++k) {
            const long pieces = std::min<long>(request.every, quantity - k * request.every);
            base.pieces = "KOM " + std::to_string(pieces) + " (" + std::to_string(k + 1) + "/" + std::to_string(count) +
                          ", ukupno " + std::to_string(quantity) + ")";
            if (!each(base))
                return;
        }
    }
}

std::vector<LabelContent> labelContents(const Job& job, const LabelRequest& request, const SettingsBlock& settings)
{
    std::vector<LabelContent> labels;
    forEachLabel(job, request, settings, [&labels](const LabelContent& label) {
        labels.push_back(label);
        return true;
    });
    return labels;
}

LabelSource labelSource(const Job& job, const LabelRequest& request, const SettingsBlock& settings)
{
    return [&job, request, &settings](const LabelSink& each) { forEachLabel(job, request, settings, each); };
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
    return printLabels(
        canvas,
        [&labels](const LabelSink& each) {
            for (const LabelContent& label : labels)
                if (!each(label))
                    return;
        },
        layout);
}

PrintOutcome printLabels(Canvas& canvas, const LabelSource& labels, const LabelLayout& layout)
{
    try {
        if (!canvas.beginDocument(kLabelJobTitle)) {
            canvas.abortDocument();
            return PrintOutcome::Failed;
        }
        LabelPainter painter(canvas, layout);
        const int perPage = layout.labelsPerPage();
        std::size_t i = 0;
        PrintOutcome stopped = PrintOutcome::Printed;
        labels([&](const LabelContent& label) {
            const int k = static_cast<int>(i % static_cast<std::size_t>(perPage));
            if (k == 0 && i > 0 && !canvas.newPage()) {
                stopped = PrintOutcome::Failed;
                return false;
            }
            if (canvas.aborted()) {
                stopped = PrintOutcome::Cancelled;
                return false;
            }
            painter.draw(label, labelRect(canvas, layout, k));
            ++i;
            return true;
        });
        if (stopped == PrintOutcome::Failed) {
            canvas.abortDocument();
            return PrintOutcome::Failed;
        }
        if (stopped == PrintOutcome::Cancelled) {
            (void)canvas.endDocument();
            return PrintOutcome::Cancelled;
        }
        return finishDocument(canvas);
    } catch (const std::exception&) {
        canvas.abortDocument();
        return PrintOutcome::Failed;
    }
}

} // namespace korvadel::print
