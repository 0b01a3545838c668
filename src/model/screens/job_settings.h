#pragma once
// The settings one job is computed with: the program's settings, with that job's own current
// material in the fields that carry one (board size, usable size less the trims in force, price
// per m², grain default, catalogue position and name). The statistics, the entry form, the
// layouts, quotes, printouts and labels of a job, and korvadel-tab, all read them from here, so a
// job's figures never depend on which job window was active last. The program's own block keeps a
// current material only for Setup.Dat, which the workshop's optimiser reads (`carryInto`).

#include <cstdint>
#include <string>

#include "model/records/job.h"
#include "model/settings/settings_block.h"

namespace korvadel {

class JobSettings {
  public:
    // `boards` gives only the catalogue position. A job without a material at its current position
    // has every figure 0, no name, and the grain default on.
    JobSettings(const SettingsBlock& program, const Job& job, const BoardCatalogue& boards);

    // The program's settings with the job's current material in place: what a printout, a layout
    // or a quote of the job is handed.
    [[nodiscard]] const SettingsBlock& block() const { return block_; }

    [[nodiscard]] bool hasCurrentMaterial() const { return hasCurrentMaterial_; }
    [[nodiscard]] std::int32_t boardLength() const { return block_.boardLength(); }
    [[nodiscard]] std::int32_t boardWidth() const { return block_.boardWidth(); }
    // The board size less the trims in force.
    [[nodiscard]] std::int32_t usableBoardLength() const { return block_.usableBoardLength(); }
    [[nodiscard]] std::int32_t usableBoardWidth() const { return block_.usableBoardWidth(); }
    [[nodiscard]] double pricePerSquareMetre() const { return block_.boardPricePerSquareMetre(); }
    // Whether a new element follows the grain unless told otherwise: the material's grain.
    [[nodiscard]] bool grainDefault() const { return block_.grainDefault() != 0; }
    // Catalogue position + 1; 0 when the material's code is not in the catalogue (or none is current).
    [[nodiscard]] std::uint16_t cataloguePosition() const { return block_.materialCataloguePosition(); }
    [[nodiscard]] std::string materialLabel() const { return block_.materialLabel(); } // stored bytes

    // Writes this job's current material into the fields of `shared` that carry one, and nothing
    // else: the job was made current, and Setup.Dat is to say so.
    void carryInto(SettingsBlock& shared) const;

  private:
    SettingsBlock block_;
    bool hasCurrentMaterial_ = false;
};

} // namespace korvadel
