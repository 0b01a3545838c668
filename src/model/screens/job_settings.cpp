/*
 * Builds a job's own copy of the program's settings block with the job's current material in the
 * board fields, and copies those fields onward into a shared block. The constructor finds the
 * material at the job's current position. Without one, it zeroes the sizes and price, sets the
 * grain default to 1 and clears the position and name. With one, it takes length, width, price and
 * grain from the material, takes the usable size as the size less the program's active trim
 * totals, and looks the code up in the catalogue. carryInto writes the same eight fields the
 * constructor sets.
 */
#include "model/screens/job_settings.h"

#include "model/lists/catalogue.h"
#include "model/lists/side_lists.h"

namespace korvadel {

JobSettings::JobSettings(const SettingsBlock& program, const Job& job, const BoardCatalogue& boards) : block_(program)
{
    // Any position with no record gives nullptr, and that one test decides both branches below.
    const JobMaterial* material = nthRecord(job.materials, job.currentMaterialPosition);
    hasCurrentMaterial_ = material != nullptr;
    if (material == nullptr) {
        block_.setBoardLength(0);
        block_.setBoardWidth(0);
        block_.setUsableBoardLength(0);
        block_.setUsableBoardWidth(0);
        block_.setBoardPricePerSquareMetre(0);
        block_.setGrainDefault(1);
        block_.setMaterialCataloguePosition(0);
        block_.setMaterialLabel({});
        return;
    }
    // The trims come from the program block; the job's material has no trims of its own. Example:
    // a 2800 mm board with trims totalling 20 mm gives a usable length of 2780.
    const TrimSet trims = program.activeTrims();
    block_.setBoardLength(material->length());
    block_.setBoardWidth(material->width());
    // Wraps like the stored 32-bit field would rather than overflowing.
    block_.setUsableBoardLength(
        static_cast<std::int32_t>(static_cast<std::int64_t>(material->length()) - trims.lengthTotal()));
    block_.setUsableBoardWidth(
        static_cast<std::int32_t>(static_cast<std::int64_t>(material->width()) - trims.widthTotal()));
    block_.setBoardPricePerSquareMetre(material->pricePerSquareMetre());
    block_.setGrainDefault(material->grain());
    // found.position is 0-based and is stored one higher. For example, the third board gives 3 and
    // position 65534 gives 65535; a code that is not found gives 0.
    const FoundBoard found = findBoardWithPosition(boards, material->code(), 0);
    // A catalogue beyond 65,534 boards has no position the field can hold.
    block_.setMaterialCataloguePosition(
        found.record != nullptr && found.position < 0xFFFF ? static_cast<std::uint16_t>(found.position + 1) : 0);
    block_.setMaterialLabel(material->label());
}

// The list of fields copied here must match the list the constructor fills. A material field added
// to one and not the other would reach Setup.Dat stale or not at all.
void JobSettings::carryInto(SettingsBlock& shared) const
{
    shared.setBoardLength(block_.boardLength());
    shared.setBoardWidth(block_.boardWidth());
    shared.setUsableBoardLength(block_.usableBoardLength());
    shared.setUsableBoardWidth(block_.usableBoardWidth());
    shared.setBoardPricePerSquareMetre(block_.boardPricePerSquareMetre());
    shared.setGrainDefault(block_.grainDefault());
    shared.setMaterialCataloguePosition(block_.materialCataloguePosition());
    shared.setMaterialLabel(block_.materialLabel());
}

} // namespace korvadel
