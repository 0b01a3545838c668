/*
 * Holds the edge-band picker's working list. assign fills it from the catalogue through the
 * filter, falling back to the whole catalogue when nothing passes, and sort reorders it. Both then
 * rebuild the indexes so that search positions match list positions. Searches copy the text
 * because the index search completes its argument. The free functions build recommended bands from
 * a list of codes and give the grid texts for catalogue entries and for recommended bands.
 */
#include "model/screens/edge_band_choice.h"

#include <array>

#include "model/lists/catalogue.h"
#include "util/numeric.h"
#include "util/ui_text.h"

namespace korvadel {

bool EdgeBandChoice::assign(const EdgeBandCatalogue& catalogue, const EdgeBandFilter& filter)
{
    entries_ = filterEdgeBands(catalogue, filter.code, filter.label, filter.width, filter.thickness);
    const bool matched = !entries_.empty();
    if (!matched)
        entries_ = filterEdgeBands(catalogue, {}, {}, 0, 0);
    indexes_.rebuild(entries_);
    return matched;
}

void EdgeBandChoice::sort(EdgeBandSort order)
{
    // sortEdgeBands is passed 1 for code order and 0 for label order.
    sortEdgeBands(entries_, order == EdgeBandSort::ByCode ? 1 : 0);
    indexes_.rebuild(entries_);
}

const EdgeBandType* EdgeBandChoice::entry(long position) const
{
    return nth(entries_, position);
}

int EdgeBandChoice::searchCode(std::string_view text) const
{
    // The field keeps what was typed: only the position is wanted.
    std::string typed(text);
    return indexes_.searchCode(typed);
}

int EdgeBandChoice::searchLabel(std::string_view text) const
{
    std::string typed(text);
    return indexes_.searchLabel(typed);
}

void EdgeBandChoice::clear()
{
    freeAll(entries_);
    indexes_.clear();
}

std::vector<RecommendedBand> recommendedBands(const std::vector<std::string>& codes, const EdgeBandCatalogue& catalogue)
{
    std::vector<RecommendedBand> bands;
    bands.reserve(codes.size());
    for (const std::string& code : codes) {
        RecommendedBand& r = bands.emplace_back();
        r.band.setCode(code);
        // Looked up by the whole field; the record keeps what fits.
        if (const EdgeBandType* entry = findEdgeBandByCode(catalogue, code)) {
            r.band.setLabel(entry->label());
            r.band.setThickness(entry->thickness());
            // A copy, so the recommended band does not depend on the catalogue entry staying in
            // place.
            r.catalogueEntry = *entry;
        }
    }
    return bands;
}

std::string_view edgeBandGridHeader(int column)
{
    static constexpr std::array<std::string_view, kBandColumnCount> headers = {KORVADEL_TEXT_NOOP("Grids", "RB"), KORVADEL_TEXT_NOOP("Grids", "SIFRA"), KORVADEL_TEXT_NOOP("Grids", "OZNAKA KANT TRAKE"),
                                                                               KORVADEL_TEXT_NOOP("Grids", "D"),  KORVADEL_TEXT_NOOP("Grids", "CENA"),  KORVADEL_TEXT_NOOP("Grids", "STANJE [m]")};
    // A column outside 0 to kBandColumnCount - 1 gives an empty view instead of reading past the
    // array.
    return column >= 0 && column < kBandColumnCount ? headers[static_cast<std::size_t>(column)] : std::string_view();
}

std::string edgeBandCellText(const EdgeBandType& entry, long position, int column)
{
    switch (column) {
    case kBandRb:
        return PadNumber(3, position);
    case kBandCode:
        return entry.code();
    case kBandLabel:
        return entry.label();
    case kBandThickness:
        return FormatDecimal(0, 2, entry.thickness());
    case kBandPrice:
        return FormatDecimal(0, 2, entry.price());
    case kBandStock:
        return FormatDecimal(0, 3, entry.stock());
    default:
        return {};
    }
}

std::string recommendedCellText(const RecommendedBand& band, long position, int column)
{
    switch (column) {
    case kBandRb:
        return PadNumber(3, position);
    case kBandCode:
        return band.band.code();
    case kBandLabel:
        return band.band.label();
    case kBandThickness:
        return FormatDecimal(0, 2, band.band.thickness());
    case kBandPrice:
    case kBandStock:
        // Price and stock come from the catalogue copy through edgeBandCellText, so both grids
        // format them the same way.
        return band.catalogueEntry ? edgeBandCellText(*band.catalogueEntry, position, column) : std::string();
    default:
        return {};
    }
}

bool bandLowOnStock(const EdgeBandType& entry)
{
    // A critical stock of 0 turns the check off. For example, with a critical stock of 5, a stock
    // of 5 is low and a stock of 6 is not.
    return entry.criticalStock() != 0 && !(entry.stock() > entry.criticalStock());
}

} // namespace korvadel
