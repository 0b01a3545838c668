/*
 * Turns a job's elements into board layouts, one material at a time. Each element is split into
 * one piece per unit of quantity and grouped by its material, or by the current material when its
 * own is out of range. Pieces that cannot be placed are recorded with a reason. Each material's
 * pieces are then packed on whole boards and, when stock is given and offcuts are on, on that
 * material's stock offcuts. Results are gathered in JobLayout: the boards (each material's offcut
 * boards before its whole boards), per-material totals in square metres and metres, and the
 * not-placed pieces in element order.
 */
#include "layout/job_layout.h"

#include "model/lists/side_lists.h"
#include "layout/offcut_layout.h"
#include "layout/offcut_stock.h"
#include "model/settings/settings_fields.h"
#include "util/codec.h"
#include "util/ui_text.h"

#include <algorithm>

namespace korvadel::layout {

// Checks only the fields the layout reads, as layoutSettingNames lists them.
std::vector<std::string> layoutSettingProblems(const SettingsBlock& settings)
{
    return damagedSettings(settings, layoutSettingNames());
}

// Brace initialisation, so the values must follow LayoutSettings' member order. stockOffcutsOff is
// inverted so that true means offcuts are used.
LayoutSettings layoutSettings(const SettingsBlock& settings)
{
    return {settings.sawKerf(),
            settings.activeTrims(),
            settings.cuttingStages(),
            settings.firstCutsAlongLength(),
            settings.offcutMinimumLength(),
            settings.offcutMinimumWidth(),
            settings.finishedSizes(),
            !settings.stockOffcutsOff(),
            settings.offcutTrim()};
}

// Both lookups use at(), so a bad board or material index throws. An offcut board answers with its
// own sheet, already turned and trimmed for that offcut.
const Sheet& JobLayout::boardSheet(std::size_t board) const
{
    const LayoutBoard& b = boards.at(board);
    return b.offcut ? b.offcut->sheet : materials.at(b.material).sheet;
}

// Positions count from 1. Only materials that had pieces get an entry, so a material without
// pieces answers 0.
std::size_t JobLayout::boardsOf(int position) const
{
    for (const MaterialLayout& m : materials)
        if (m.position == position)
            return m.boards;
    return 0;
}

// Plain-text reason. TooLarge breaks out of the switch to the size text after it; for a 2800 x
// 2070 board with 10 mm trims on every side it reads "2780 x 2050 mm". The material index is
// checked because it may name no material.
std::string notPlacedText(const NotPlacedPiece& piece, const JobLayout& layout)
{
    switch (piece.reason) {
    case NotPlacedReason::NoMaterial:
        return "no material and no current material";
    case NotPlacedReason::NoBoardSize:
        return "its material has no board size";
    case NotPlacedReason::TrimmedAway:
        if (piece.material < layout.materials.size()) {
            const Sheet& sheet = layout.materials[piece.material].sheet;
            return "the trims leave nothing of its " + std::to_string(sheet.length) + " x " +
                   std::to_string(sheet.width) + " mm board";
        }
        return "the trims leave nothing of its board";
    case NotPlacedReason::NoSize:
        return "length or width is not above 0";
    case NotPlacedReason::TooLarge:
        break;
    }
    std::string text = "larger than the trimmed board";
    if (piece.material < layout.materials.size()) {
        const Sheet& sheet = layout.materials[piece.material].sheet;
        text += " " + std::to_string(sheet.usableLength()) + " x " + std::to_string(sheet.usableWidth()) + " mm";
        if (piece.followsGrain)
            text += " (with the grain)";
    }
    return text;
}

// Same cases as notPlacedText, with the printout strings passed through uiText; a new reason needs
// a case in both switches.
std::string notPlacedReason(const NotPlacedPiece& piece, const JobLayout& layout)
{
    const auto size = [](std::int64_t length, std::int64_t width) {
        return std::to_string(length) + " x " + std::to_string(width);
    };
    const MaterialLayout* m = piece.material < layout.materials.size() ? &layout.materials[piece.material] : nullptr;
    switch (piece.reason) {
    case NotPlacedReason::NoMaterial:
        return uiText("Printouts", "nema materijala, a nijedan nije tekuci");
    case NotPlacedReason::NoBoardSize:
        return uiText("Printouts", "njegov materijal nema velicinu table");
    case NotPlacedReason::TrimmedAway:
        return m != nullptr ? uiText("Printouts", "obrez ne ostavlja nista od table ") + size(m->sheet.length, m->sheet.width) + uiText("Printouts", " mm")
                            : std::string(uiText("Printouts", "obrez ne ostavlja nista od table"));
    case NotPlacedReason::NoSize:
        return uiText("Printouts", "duzina ili sirina nije veca od 0");
    case NotPlacedReason::TooLarge:
        break;
    }
    std::string text = uiText("Printouts", "veci od table posle obreza");
    if (m != nullptr) {
        text += " " + size(m->sheet.usableLength(), m->sheet.usableWidth()) + uiText("Printouts", " mm");
        if (piece.followsGrain)
            text += uiText("Printouts", " (po smeru godova)");
    }
    return text;
}

// A stock count of none shows as 0.
std::string boardsInStockShortText(const MaterialLayout& m)
{
    return "na zalihi je " + std::to_string(m.boardsInStock.value_or(0)) + " tabli materijala " + m.code + " (" +
           m.label + "), krojna lista trazi " + std::to_string(m.boards);
}

std::string tooLargeReason(const JobLayout& layout)
{
    return uiText("Printouts", "posao je prevelik za krojnu listu: ") + std::to_string(layout.pieces) + uiText("Printouts", " komada, najvise ") +
           std::to_string(JobLayout::kMaxPieces);
}

std::string tooLargeText(const JobLayout& layout)
{
    return "too large to lay out: " + std::to_string(layout.pieces) + " pieces, at most " +
           std::to_string(JobLayout::kMaxPieces);
}

namespace {

// Parallel vectors indexed by piece. The packer reports pieces by index into pieces, and rb and
// grain map each one back to its element and grain flag.
struct MaterialPieces {
    std::vector<Piece> pieces;
    std::vector<std::size_t> rb; // per piece
    std::vector<bool> grain;     // per piece: follows the grain
};

// The stock's offcuts of a material as boards to lay out on, and which offcut each is.
struct MaterialOffcuts {
    std::vector<OffcutSheet> sheets;
    std::vector<const Offcut*> offcuts;
};

// stockIndex is the offcut's position in result.offcuts, not in stock.offcuts; layoutJob uses it
// to find the Offcut again. The offcut trim t is taken on all four sides.
MaterialOffcuts offcutsFor(const Stock& stock, const std::string& code, bool materialGrain,
                           const LayoutSettings& settings)
{
    MaterialOffcuts result;
    const std::int32_t t = settings.offcutTrim;
    for (const Offcut& o : stock.offcuts) {
        if (o.material != code)
            continue;
        OffcutSheet s;
        s.stockIndex = result.offcuts.size();
        // A grain across the offcut's length runs along its width: laid out turned, so that the
        // grain runs along x as on a whole board.
        const bool turned = o.grain == OffcutGrain::Across;
        // An offcut 600 long and 400 wide with its grain Across becomes a 400 x 600 sheet.
        s.sheet = {turned ? o.width : o.length, turned ? o.length : o.width, t, t, t, t, settings.kerf};
        // On a material without grain every offcut takes grain parts; on a grained material, only
        // offcuts whose grain is known.
        s.takesGrainParts = !materialGrain || o.grain != OffcutGrain::None;
        result.sheets.push_back(s);
        result.offcuts.push_back(&o);
    }
    return result;
}

} // namespace

JobLayout layoutJob(const Job& job, const LayoutSettings& settings, const JobLayoutOptions& options)
{
    JobLayout result;
    const std::size_t materialCount = job.materials.size();
    // Positions count from 1; 0 means there is no usable current material.
    const int current =
        job.currentMaterialPosition >= 1 && static_cast<std::size_t>(job.currentMaterialPosition) <= materialCount
            ? job.currentMaterialPosition
            : 0;
    // The piece count is checked before any work. Past kMaxPieces the result holds only tooLarge
    // and the count, with no boards and no not-placed list.
    for (const Element& e : job.elements)
        result.pieces += e.quantity();
    if (result.pieces > JobLayout::kMaxPieces) {
        result.tooLarge = true;
        return result;
    }
    std::vector<MaterialPieces> byMaterial(materialCount);
    std::size_t total = 0;
    for (std::size_t i = 0; i < job.elements.size(); ++i) {
        const Element e = cutSizeElement(job.elements[i], job.edgeBands, settings.finishedSizes);
        // rb is the element's position counted from 1.
        const std::size_t rb = i + 1;
        int position = e.materialIndex();
        // An element whose own material is out of range falls back to the current one; if that is
        // 0 too, each of its pieces is NoMaterial.
        if (position < 1 || static_cast<std::size_t>(position) > materialCount)
            position = current;
        // Each unit of quantity is its own entry, so notPlaced can list the same rb more than
        // once.
        for (std::uint16_t q = 0; q < e.quantity(); ++q) {
            if (position == 0) {
                result.notPlaced.push_back({rb, NotPlacedReason::NoMaterial});
                continue;
            }
            if (e.length() <= 0 || e.width() <= 0) {
                result.notPlaced.push_back({rb, NotPlacedReason::NoSize});
                continue;
            }
            const JobMaterial& material = job.materials[static_cast<std::size_t>(position) - 1];
            // A piece may turn only unless both the element's texture and the material's grain are
            // non-zero.
            const bool grain = e.texture() != 0 && material.grain() != 0;
            MaterialPieces& m = byMaterial[static_cast<std::size_t>(position) - 1];
            m.pieces.push_back({e.length(), e.width(), !grain});
            m.rb.push_back(rb);
            m.grain.push_back(grain);
            ++total;
        }
    }

    for (std::size_t k = 0; k < materialCount; ++k) {
        MaterialPieces& m = byMaterial[k];
        if (m.pieces.empty())
            continue;
        // A cancelled layout is thrown away: the materials still to come are not worth packing.
        if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed)) {
            result.cancelled = true;
            break;
        }
        const JobMaterial& material = job.materials[k];
        MaterialLayout ml;
        ml.position = static_cast<int>(k + 1);
        ml.code = material.code();
        ml.label = material.label();
        ml.grain = material.grain() != 0;
        ml.sheet = {material.length(),
                    material.width(),
                    settings.trims.lengthTrim1,
                    settings.trims.lengthTrim2,
                    settings.trims.widthTrim1,
                    settings.trims.widthTrim2,
                    settings.kerf};
        ml.pieces = m.pieces.size();
        const std::size_t materialIndex = result.materials.size();
        // A sheet whose trims leave no usable length or width is not packed. Every piece of that
        // material gets one reason, and the material still gets an entry.
        if (ml.sheet.usableLength() <= 0 || ml.sheet.usableWidth() <= 0) {
            // A board with a size that the trims take whole is told apart from one without a size.
            const NotPlacedReason reason = material.length() > 0 && material.width() > 0
                                               ? NotPlacedReason::TrimmedAway
                                               : NotPlacedReason::NoBoardSize;
            for (const std::size_t rb : m.rb)
                result.notPlaced.push_back({rb, reason, materialIndex});
            ml.notPlaced = m.pieces.size();
            result.materials.push_back(std::move(ml));
            continue;
        }
        PackOptions pack;
        // The job's effort is split by share of pieces: 100,000,000 / 200 total = 500,000, times
        // 50 pieces gives 25,000,000 steps for this material.
        pack.effort = options.effort / std::max<std::size_t>(total, 1) * m.pieces.size();
        pack.cancel = options.cancel;
        pack.maxStages = settings.maxStages;
        pack.firstCutsAlongLength = settings.firstCutsAlongLength;
        // The bound counts whole boards only and ignores the offcuts.
        ml.lowerBound = sheetLowerBound(m.pieces, ml.sheet);
        MaterialOffcuts offcuts;
        if (options.stock != nullptr) {
            // The material code is converted with fromWindows1250 before the stock is searched for
            // it.
            const std::string code = fromWindows1250(ml.code);
            ml.boardsInStock = options.stock->boardsOf(code);
            if (settings.useOffcuts)
                offcuts = offcutsFor(*options.stock, code, ml.grain, settings);
        }
        const PackWithOffcutsResult packed = packWithOffcuts(m.pieces, ml.sheet, offcuts.sheets, pack);
        result.cancelled = result.cancelled || packed.whole.cancelled;
        // tooLarge holds indices into m.pieces, mapped back to elements through m.rb and m.grain.
        for (const std::size_t p : packed.whole.tooLarge)
            result.notPlaced.push_back({m.rb[p], NotPlacedReason::TooLarge, materialIndex, m.grain[p]});
        ml.notPlaced = packed.whole.tooLarge.size();
        ml.boards = packed.whole.sheets.size();
        const auto usable = [](const Sheet& s) {
            return static_cast<double>(s.usableLength()) * static_cast<double>(s.usableWidth());
        };
        // Areas are kept in mm² and divided by 1e6 to give m².
        ml.usableArea = static_cast<double>(ml.boards) * usable(ml.sheet) / 1e6;
        std::int64_t cut = 0;
        double parts = 0;
        // Copies one packed sheet into result.boards and adds its cut length and parts area to the
        // material's running totals. It returns the parts area in mm², so the offcut loop can also
        // count it separately.
        const auto addBoard = [&](const SheetLayout& sheet, std::optional<OffcutBoard> offcut) {
            LayoutBoard out;
            out.material = materialIndex;
            out.cutLength = sheet.cutLength;
            out.offcut = std::move(offcut);
            cut += sheet.cutLength;
            double area = 0;
            for (const Placement& p : sheet.parts) {
                out.parts.push_back({m.rb[p.piece], p.x, p.y, p.dx, p.dy, p.rotated, m.grain[p.piece]});
                area += static_cast<double>(p.dx) * static_cast<double>(p.dy);
            }
            parts += area;
            result.boards.push_back(std::move(out));
            return area;
        };
        // The offcuts are cut first: they lie in the rack, and what is left of them goes back.
        for (const OffcutPacking& used : packed.offcuts) {
            const OffcutSheet& s = offcuts.sheets[used.offcut];
            const Offcut& o = *offcuts.offcuts[s.stockIndex];
            ml.offcutPartsArea += addBoard(used.layout, OffcutBoard{o.id, o.where, s.sheet}) / 1e6;
            // offcutArea counts the offcut's full size, while usableArea gets only its trimmed
            // sheet.
            ml.offcutArea += static_cast<double>(o.length) * static_cast<double>(o.width) / 1e6;
            ml.usableArea += usable(s.sheet) / 1e6;
            ++ml.offcutsUsed;
        }
        for (const SheetLayout& sheet : packed.whole.sheets)
            addBoard(sheet, std::nullopt);
        ml.partsArea = parts / 1e6;
        // Cut length in mm becomes metres.
        ml.cutLength = static_cast<double>(cut) / 1000.0;
        result.materials.push_back(std::move(ml));
    }
    // A stable sort by element keeps the order in which one element's pieces were recorded.
    std::stable_sort(result.notPlaced.begin(), result.notPlaced.end(),
                     [](const NotPlacedPiece& a, const NotPlacedPiece& b) { return a.rb < b.rb; });
    return result;
}

} // namespace korvadel::layout
