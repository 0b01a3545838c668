#pragma once
// A job keeps the prices its materials and bands were stored with, so that a quote made last
// month reads the same today. Repricing is the operator's choice: one step that takes the
// catalogue's current prices for every material and band whose code the catalogue holds.

#include <string>
#include <vector>

#include "model/commands/job_command.h"
#include "model/lists/catalogue.h"
#include "model/records/job.h"

namespace korvadel {

class RepriceFromCatalogueCommand final : public JobCommand {
  public:
    struct Change {
        bool band = false;  // an edge band; otherwise a board material
        std::size_t index = 0;
        std::string code;   // stored bytes
        double oldPrice = 0;
        double newPrice = 0;
    };

    RepriceFromCatalogueCommand(const BoardCatalogue& boards, const EdgeBandCatalogue& bands);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "cene iz kataloga"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartMaterials | JobPartEdgeBands; }
    [[nodiscard]] std::size_t memoryUse() const override;

    // What the last apply changed; empty: the job already had the catalogue's prices.
    [[nodiscard]] const std::vector<Change>& changes() const { return changes_; }
    // One line per change, "IV18-BELA: 9.80 -> 10.50", prices with `decimals` decimals.
    [[nodiscard]] std::vector<std::string> report(int decimals) const;

  private:
    BoardCatalogue boards_;
    EdgeBandCatalogue bands_;
    std::vector<Change> changes_;
};

} // namespace korvadel
