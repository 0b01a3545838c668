/*
 * Writes the first page of the cutting layout printout. It opens with a caption of totals and
 * cutting settings and a note on which sizes are printed. For each material it lists the boards,
 * distinct patterns, yield, cut length, parts, offcuts and pieces not placed, and last come the
 * pieces without a material. SummaryWriter keeps the running y and the page bottom; when a line
 * does not fit, it starts a new page with the same job line and caption, and it throws PageFailed
 * when it cannot. notPlacedEntries and notPlacedLine give the same merged entries as a list and as
 * one shortened line.
 */
#include "print/cutting_layout_summary.h"

#include <algorithm>
#include <stdexcept>

#include "model/settings/settings_block.h"
#include "print/print_frame.h"
#include "util/codec.h"
#include "util/numeric.h"
#include "util/ui_text.h"

namespace korvadel::print {

using namespace cutting;

namespace {


// A material value that asks notPlacedEntriesOf for the entries of every material; it differs from
// kNoMaterial, so the pieces without a material can still be asked for alone.
constexpr std::size_t kAllMaterials = layout::NotPlacedPiece::kNoMaterial - 1;

// The not-placed entries of one material (kNoMaterial: of the pieces without one).
std::vector<std::string> notPlacedEntriesOf(const layout::JobLayout& layout, std::size_t material)
{
    std::vector<std::string> entries;
    const std::vector<layout::NotPlacedPiece>& all = layout.notPlaced;
    // Only adjacent entries with the same rb, reason and material are merged, so the same rb split
    // by another entry gives two lines. Example: three adjacent entries for rb 5 with one reason
    // give "RB 5 (3 kom): " followed by the reason.
    for (std::size_t i = 0; i < all.size();) {
        std::size_t j = i + 1;
        while (j < all.size() && all[j].rb == all[i].rb && all[j].reason == all[i].reason &&
               all[j].material == all[i].material)
            ++j;
        // The filter is applied to whole runs after they are found; a run never mixes materials.
        if (material == kAllMaterials || all[i].material == material)
            entries.push_back(uiText("Printouts", "RB ") + std::to_string(all[i].rb) +
                              (j - i > 1 ? " (" + std::to_string(j - i) + uiText("Printouts", " kom)") : std::string()) + ": " +
                              layout::notPlacedReason(all[i], layout));
        i = j;
    }
    return entries;
}

// Thrown to leave writeSummary from inside a line when a new page cannot be started. It derives
// from std::runtime_error, so the catch of std::exception in printCuttingLayout aborts the
// document.
struct PageFailed : std::runtime_error {
    PageFailed() : std::runtime_error("page") {}
};

// Lines down the first page, onto more pages when they do not fit; long lines wrap at their
// items.
class SummaryWriter {
  public:
    SummaryWriter(Canvas& canvas, const SettingsBlock& settings, std::string jobLine, std::string caption)
        : canvas_(canvas), settings_(settings), jobLine_(std::move(jobLine)), caption_(std::move(caption))
    {
        // Constructing the writer draws the page top on the current page, so it must be made once
        // the page exists and before any line.
        y_ = pageTop(canvas_, settings_, jobLine_, caption_, bottom_);
    }

    void line(const std::string& text, bool bold = false, int indent = 0)
    {
        setFont(bold);
        // The line height is the height of "0" in the font just set, so bold and regular lines may
        // differ.
        const int h = canvas_.textExtent("0").height;
        room(h);
        canvas_.brush = Brush{kWhite, true};
        canvas_.textOut(margin() + indent, y_, text);
        y_ += h;
    }

    // The head, then the items separated by commas, wrapped at the items; the lines after the
    // first begin further in.
    void items(const std::string& head, const std::vector<std::string>& items, int indent)
    {
        setFont(false);
        const int right = canvas_.pageWidth() - margin();
        std::string text = head;
        int at = indent;
        bool empty = true; // no item on the line yet
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Every item except the last carries its comma. The first item always joins the head
            // on the first line, however wide, because a break needs an item already on the line.
            const std::string piece = items[i] + (i + 1 < items.size() ? "," : "");
            const std::string candidate = empty ? text + piece : text + " " + piece;
            // The line breaks when the candidate would pass the right margin, and continuation
            // lines start at twice the indent: with indent 0.6 cm, the first line starts 0.6 cm in
            // and the next ones 1.2 cm in. With no items, only the head is written.
            if (!empty && margin() + at + canvas_.textExtent(candidate).width > right) {
                line(text, false, at);
                setFont(false);
                text = piece;
                at = 2 * indent;
            } else {
                text = candidate;
            }
            empty = false;
        }
        line(text, false, at);
    }

    // Half a line of space with no check against bottom_; if it passes the bottom, the next line()
    // starts a new page.
    void space() { y_ += canvas_.textExtent("0").height / 2; }

  private:
    int margin() const { return cmToPixels(canvas_, Axis::Horizontal, 1.0); }
    void setFont(bool bold)
    {
        canvas_.font = Font{};
        canvas_.font.bold = bold;
    }
    void room(int h)
    {
        if (y_ + h <= bottom_)
            return;
        if (!canvas_.newPage())
            throw PageFailed();
        // pageTop resets the font to the default, so the caller's font is kept and put back, and
        // the line is drawn in the font it was measured with.
        const Font keep = canvas_.font;
        y_ = pageTop(canvas_, settings_, jobLine_, caption_, bottom_);
        canvas_.font = keep;
    }

    Canvas& canvas_;
    const SettingsBlock& settings_;
    std::string jobLine_;
    std::string caption_;
    int y_ = 0;
    int bottom_ = 0;
};

} // namespace

void writeSummary(Canvas& canvas, const Job& job, const layout::JobLayout& layout, const SettingsBlock& settings,
                  const layout::LayoutSettings& cutting, const std::vector<BoardGroup>& groups,
                  const JobDetails& details)
{
    // Example: 4 boards of 2 materials, 3 pieces not placed, first cuts along the length and
    // maxStages 0 give "Pregled: tabli 4, materijala 2, nije smesteno 3  |  prvi rezovi po duzini
    // table, faza rezanja bez ogranicenja".
    std::string caption = uiText("Printouts", "Pregled: tabli ") + std::to_string(layout.boards.size()) + uiText("Printouts", ", materijala ") +
               std::to_string(layout.materials.size());
    if (!layout.notPlaced.empty())
        caption += uiText("Printouts", ", nije smesteno ") + std::to_string(layout.notPlaced.size());
    caption += uiText("Printouts", "  |  prvi rezovi ") + (cutting.firstCutsAlongLength ? uiText("Printouts", "po duzini") : uiText("Printouts", "po sirini")) +
               uiText("Printouts", " table, faza rezanja ") +
               (cutting.maxStages == 0 ? uiText("Printouts", "bez ogranicenja") : std::to_string(cutting.maxStages));
    SummaryWriter out(canvas, settings, jobLine(job, details), caption);
    const int indent = cmToPixels(canvas, Axis::Horizontal, 0.6);
    // Which sizes the parts are cut at, so that nobody takes a band's thickness off twice or not at all.
    out.line(cutting.finishedSizes
                 ? uiText("Printouts", "Dimenzije su gotove mere: debljina kant trake je oduzeta od mera za krojenje.")
                 : uiText("Printouts", "Dimenzije su mere za krojenje: debljina kant trake nije oduzeta."),
             false);
    // A layout too large to compute and a layout without boards each get a bold notice; the
    // materials are still listed after it.
    if (layout.tooLarge)
        out.line(uiText("Printouts", "Krojna lista nije izracunata: ") + layout::tooLargeReason(layout) + ".", true);
    else if (layout.boards.empty())
        out.line(uiText("Printouts", "Nema tabli za krojenje."), true);

    for (std::size_t k = 0; k < layout.materials.size(); ++k) {
        const layout::MaterialLayout& m = layout.materials[k];
        // The position is padded to two digits below 10: position 7 prints "[07]".
        out.line("[" + std::string(m.position < 10 ? "0" : "") + std::to_string(m.position) + "] " + materialTitle(m) +
                     ", " + trimsText(m.sheet),
                 true);
        if (m.tooFewBoardsInStock())
            out.line("PAZNJA: " + fromWindows1250(layout::boardsInStockShortText(m)) + ".", true, indent);
        std::vector<std::string> fromStock;
        for (const layout::LayoutBoard& b : layout.boards)
            if (b.material == k && b.offcut)
                fromStock.push_back(b.offcut->id + (b.offcut->where.empty() ? "" : " (" + b.offcut->where + ")"));
        if (!fromStock.empty())
            out.items("Ostaci sa zalihe: " + std::to_string(fromStock.size()) + " kom: ", fromStock, indent);
        std::size_t patterns = 0;
        std::vector<std::pair<std::int32_t, std::int32_t>> offcuts;
        double offcutArea = 0;
        bool uncuttable = false;
        // Groups rather than boards are walked, so patterns counts distinct layouts, while each
        // offcut is repeated count times to cover every board cut alike.
        for (const BoardGroup& g : groups) {
            if (layout.boards[g.board].material != k)
                continue;
            ++patterns;
            const BoardPlan p = boardPlan(layout, g.board, cutting);
            uncuttable = uncuttable || !p.plan.guillotine;
            for (const layout::Leftover* l : p.offcuts)
                for (std::size_t n = 0; n < g.count; ++n) {
                    offcuts.emplace_back(l->length(), l->width());
                    // The area is the length times width divided by 1e6 to print as m². Example:
                    // an 800 x 350 offcut on a group of 3 adds three entries and 0.84 m².
                    offcutArea += static_cast<double>(l->area.dx) * static_cast<double>(l->area.dy) / 1e6;
                }
        }
        // Elements are the material's pieces less those not placed.
        out.line(uiText("Printouts", "Tabli: ") + std::to_string(m.boards) + uiText("Printouts", " (razlicitih rasporeda: ") + std::to_string(patterns) +
                     uiText("Printouts", ")   Iskoriscenje: ") + FormatDecimal(0, 1, m.yieldPercent()) + uiText("Printouts", " %   Duzina rezova: ") +
                     FormatDecimal(0, 2, m.cutLength) + uiText("Printouts", " m   Elemenata: ") + std::to_string(m.pieces - m.notPlaced),
                 false, indent);
        const std::string offcutHead = uiText("Printouts", "Ostaci od ") + size(cutting.offcutMinLength, cutting.offcutMinWidth) + uiText("Printouts", " mm: ");
        if (offcuts.empty())
            out.line(offcutHead + uiText("Printouts", "nema"), false, indent);
        else
            out.items(offcutHead + std::to_string(offcuts.size()) + uiText("Printouts", " kom, ") + FormatDecimal(0, 2, offcutArea) +
                          " m\u00B2: ",
                      sizeList(offcuts), indent);
        if (uncuttable)
            out.line(uiText("Printouts", "Neke table se ne mogu seci od ivice do ivice: brojevi rezova nisu prikazani."), false, indent);
        // The material's not-placed entries go one indent deeper than its other lines.
        if (m.notPlaced != 0) {
            out.line(uiText("Printouts", "Nije smesteno: ") + std::to_string(m.notPlaced), false, indent);
            for (const std::string& e : notPlacedEntriesOf(layout, k))
                out.line(e, false, 2 * indent);
        }
        out.space();
    }
    const std::vector<std::string> withoutMaterial =
        notPlacedEntriesOf(layout, layout::NotPlacedPiece::kNoMaterial);
    if (!withoutMaterial.empty()) {
        // This counts pieces, while the entries below may merge several adjacent pieces into one
        // line.
        const auto pieces = std::count_if(layout.notPlaced.begin(), layout.notPlaced.end(), [](const auto& n) {
            return n.material == layout::NotPlacedPiece::kNoMaterial;
        });
        out.line(uiText("Printouts", "Bez materijala - nije smesteno: ") + std::to_string(pieces), true);
        for (const std::string& e : withoutMaterial)
            out.line(e, false, indent);
    }
}

std::vector<std::string> notPlacedEntries(const layout::JobLayout& layout)
{
    // kAllMaterials keeps the entries of every material, including those without one.
    return notPlacedEntriesOf(layout, kAllMaterials);
}

std::string notPlacedLine(const layout::JobLayout& layout, std::size_t shown)
{
    const std::vector<std::string> entries = notPlacedEntries(layout);
    std::string text;
    // At most `shown` entries, joined by "; ", then how many entries were left out. Example: 5
    // entries with shown 2 give "e1; e2; i jos 3"; the count is of entries, not pieces.
    for (std::size_t i = 0; i < entries.size() && i < shown; ++i)
        text += (i == 0 ? "" : "; ") + entries[i];
    if (entries.size() > shown)
        text += uiText("Printouts", "; i jos ") + std::to_string(entries.size() - shown);
    return text;
}

} // namespace korvadel::print
