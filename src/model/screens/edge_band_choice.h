#pragma once
// What the edge-band picker works on: its own filtered and sorted copy of the edge-band
// catalogue with the code and label indexes of its search fields, the bands recommended for a
// board material, and the texts and colour rule of both grids.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/screens/choice_indexes.h"
#include "model/records/job.h"

namespace korvadel {

struct EdgeBandFilter {
    std::string code;       // contained in the code, ignoring letter case; empty passes all
    std::string label;      // contained in the label, the same way
    std::int32_t width = 0; // whole millimetres, 0 passes all
    double thickness = 0;   // compared exactly, 0 passes all

    [[nodiscard]] bool active() const { return !code.empty() || !label.empty() || width != 0 || thickness != 0; }
};

enum class EdgeBandSort { ByCode, ByLabel };

class EdgeBandChoice {
  public:
    // The catalogue entries that pass `filter`, in catalogue order. Returns false when none
    // passed: the choice then holds the whole catalogue (empty only when that is).
    bool assign(const EdgeBandCatalogue& catalogue, const EdgeBandFilter& filter = {});
    // By code then label, or by label then code; byte order, stable.
    void sort(EdgeBandSort order);

    [[nodiscard]] const EdgeBandCatalogue& entries() const { return entries_; }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    // 1-based; nullptr outside 1..size.
    [[nodiscard]] const EdgeBandType* entry(long position) const;

    // The 1-based position of the entry the search text finds in the code (or label) index:
    // one equal to it ignoring letter case, else the shortest longer one beginning with it;
    // -1 when none.
    [[nodiscard]] int searchCode(std::string_view text) const;
    [[nodiscard]] int searchLabel(std::string_view text) const;

    void clear();

  private:
    EdgeBandCatalogue entries_;
    ChoiceIndexes indexes_;
};

// One band recommended for a board material: a JobEdgeBand with id 0, and a copy of the
// catalogue entry of its code when there is one (its price and stock are shown beside it).
struct RecommendedBand {
    JobEdgeBand band;
    std::optional<EdgeBandType> catalogueEntry;
};

// The bands of `codes` in their order: each takes its code (cut to 10 characters) and, when the
// catalogue knows the code (ignoring letter case), the catalogue label (cut to 40) and thickness.
[[nodiscard]] std::vector<RecommendedBand> recommendedBands(const std::vector<std::string>& codes,
                                                            const EdgeBandCatalogue& catalogue);

enum EdgeBandGridColumn : int {
    kBandRb = 0,
    kBandCode,
    kBandLabel,
    kBandThickness,
    kBandPrice,
    kBandStock,
    kBandColumnCount
};

[[nodiscard]] std::string_view edgeBandGridHeader(int column);
// The text of column `column` for the catalogue entry at 1-based `position`.
[[nodiscard]] std::string edgeBandCellText(const EdgeBandType& entry, long position, int column);
// The same for a recommended band; price and stock stay empty without a catalogue entry.
[[nodiscard]] std::string recommendedCellText(const RecommendedBand& band, long position, int column);
// A critical stock other than 0 that the stock does not exceed.
[[nodiscard]] bool bandLowOnStock(const EdgeBandType& entry);

} // namespace korvadel
