/*
 * Implements repricing. Apply walks the job's materials and bands and, where a catalogue code
 * matches and the price differs, writes the catalogue price and records the change with its list
 * index. Revert writes the recorded old prices back by those indices, and report formats the same
 * records. The catalogues are members of the command and are counted in memoryUse.
 */
#include "model/commands/reprice_commands.h"

#include "util/numeric.h"

namespace korvadel {

RepriceFromCatalogueCommand::RepriceFromCatalogueCommand(const BoardCatalogue& boards, const EdgeBandCatalogue& bands)
    : boards_(boards), bands_(bands)
{
}

void RepriceFromCatalogueCommand::apply(Job& job)
{
    // Cleared on each apply, so a redo records afresh instead of appending to the previous run.
    changes_.clear();
    for (std::size_t i = 0; i < job.materials.size(); ++i) {
        JobMaterial& material = job.materials[i];
        if (const BoardMaterial* entry = findBoardByCode(boards_, material.codeView());
            entry && entry->pricePerSquareMetre() != material.pricePerSquareMetre()) {
            // Materials are compared before writing, so only real differences are recorded.
            changes_.push_back({false, i, material.code(), material.pricePerSquareMetre(), entry->pricePerSquareMetre()});
            material.setPricePerSquareMetre(entry->pricePerSquareMetre());
        }
    }
    for (std::size_t i = 0; i < job.edgeBands.size(); ++i) {
        JobEdgeBand& band = job.edgeBands[i];
        const EdgeBandType* entry = findEdgeBandByCode(bands_, band.code());
        if (entry == nullptr)
            continue;
        const double before = band.price();
        try {
            // For bands, the comparison uses the value setPrice stored, not the catalogue's own
            // number, so a change is recorded only when the stored price actually moved.
            band.setPrice(entry->price());
        } catch (const Real48OverflowError&) {
            continue; // a price no job band can hold stays as it was
        }
        if (band.price() != before)
            changes_.push_back({true, i, band.code(), before, band.price()});
    }
}

void RepriceFromCatalogueCommand::revert(Job& job)
{
    // The indices refer to list positions at apply time, so revert relies on the lists not having
    // been reordered since.
    for (const Change& c : changes_) {
        if (c.band)
            job.edgeBands[c.index].setPrice(c.oldPrice);
        else
            job.materials[c.index].setPricePerSquareMetre(c.oldPrice);
    }
}

std::size_t RepriceFromCatalogueCommand::memoryUse() const
{
    return sizeof(*this) + heldBytes(boards_) + heldBytes(bands_) + heldBytes(changes_);
}

std::vector<std::string> RepriceFromCatalogueCommand::report(int decimals) const
{
    std::vector<std::string> lines;
    for (const Change& c : changes_)
        lines.push_back(c.code + ": " + FormatDecimal(0, decimals, c.oldPrice) + " -> " +
                        FormatDecimal(0, decimals, c.newPrice));
    return lines;
}

} // namespace korvadel
