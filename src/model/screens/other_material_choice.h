#pragma once
// What the additional-material picker works on: its own filtered copy of the other-material
// catalogue with every mark set, the code and label indexes its search fields complete from,
// and the texts and colour rule of its grid.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/screens/choice_indexes.h"
#include "model/records/job.h"

namespace korvadel {

class OtherMaterialChoice {
  public:
    // The catalogue entries whose code contains `codeFilter` and whose label contains
    // `labelFilter` (ignoring letter case; an empty filter passes all). Returns false when
    // nothing passed: the choice then holds the whole catalogue (empty only when that is).
    bool assign(const OtherMaterialCatalogue& catalogue, std::string_view codeFilter = {},
                std::string_view labelFilter = {});

    [[nodiscard]] const OtherMaterialCatalogue& entries() const { return entries_; }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    // 1-based; nullptr outside 1..size.
    [[nodiscard]] const OtherMaterial* entry(long position) const;
    // The first entry whose code equals `code` ignoring letter case.
    [[nodiscard]] const OtherMaterial* findCode(std::string_view code) const;

    // Completes `typed` from the code (or label) index; the 1-based position or -1.
    int searchCode(std::string& typed) const;
    int searchLabel(std::string& typed) const;

    void clear();

  private:
    OtherMaterialCatalogue entries_;
    ChoiceIndexes indexes_;
};

enum PickerGridColumn : int { kPickerRb = 0, kPickerCode, kPickerLabel, kPickerStock, kPickerColumnCount };

[[nodiscard]] std::string_view pickerGridHeader(int column);
// The text of column `column` for the entry at 1-based `position`.
[[nodiscard]] std::string pickerCellText(const OtherMaterial& entry, long position, int column);
// Stock not above the critical stock: drawn as running low.
[[nodiscard]] bool lowOnStock(const OtherMaterial& entry);

// The reveal effect of the picker grid: with `visibleRows` rows fitting into the grid and a
// duration of `durationMs`, after every `step` entries the picker waits `pauseMs`.
struct RevealPlan {
    int step = 1;
    int pauseMs = 0;
};
// The smallest step from 1 to 11 whose pause duration / (visibleRows / step) reaches 15 ms
// (integer divisions), else step 11. A step beyond the visible rows waits the whole duration once.
[[nodiscard]] RevealPlan revealPlan(int visibleRows, int durationMs);

} // namespace korvadel
