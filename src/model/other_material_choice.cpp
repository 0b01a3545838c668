/*
 * Keeps a filtered copy of the other-material catalogue for a picker, with codes_ and labels_
 * filled in the same order as entries_, so an incremental search over either list yields a
 * position into the entries. assign refills all three, and any other change to entries_ must be
 * followed by rebuildIndexes. The free functions format the picker's grid cells, flag low stock
 * and pace a row-by-row reveal.
 */
#include "model/other_material_choice.h"

#include <array>

#include "model/catalogue.h"
#include "util/numeric.h"
#include "util/text_tools.h"

namespace korvadel {

// Returns whether the filters matched anything; when nothing matches, the whole catalogue is
// loaded instead, so a false result still leaves a full list.
bool OtherMaterialChoice::assign(const OtherMaterialCatalogue& catalogue, std::string_view codeFilter,
                                 std::string_view labelFilter)
{
    entries_ = filterOtherMaterials(catalogue, codeFilter, labelFilter);
    const bool matched = !entries_.empty();
    if (!matched)
        entries_ = filterOtherMaterials(catalogue, {}, {});
    setMark(entries_, 1);
    rebuildIndexes();
    return matched;
}

const OtherMaterial* OtherMaterialChoice::entry(long position) const
{
    return nth(entries_, position);
}

const OtherMaterial* OtherMaterialChoice::findCode(std::string_view code) const
{
    return findOtherByCode(entries_, code);
}

int OtherMaterialChoice::searchCode(std::string& typed) const
{
    return IncrementalSearch(typed, codes_, 1);
}

int OtherMaterialChoice::searchLabel(std::string& typed) const
{
    return IncrementalSearch(typed, labels_, 1);
}

// Swapping with empty vectors frees their capacity, which clear() alone would keep.
void OtherMaterialChoice::clear()
{
    freeAll(entries_);
    std::vector<std::string>().swap(codes_);
    std::vector<std::string>().swap(labels_);
}

void OtherMaterialChoice::rebuildIndexes()
{
    codes_.clear();
    labels_.clear();
    codes_.reserve(entries_.size());
    labels_.reserve(entries_.size());
    for (const OtherMaterial& m : entries_) {
        codes_.push_back(m.code());
        labels_.push_back(m.label());
    }
}

// Any column outside 0 to kPickerColumnCount - 1 gives an empty view, as pickerCellText gives an
// empty string for an unknown column.
std::string_view pickerGridHeader(int column)
{
    static constexpr std::array<std::string_view, kPickerColumnCount> headers = {"RB", "SIFRA", "OZNAKA MAT.",
                                                                                 "STANJE"};
    return column >= 0 && column < kPickerColumnCount ? headers[static_cast<std::size_t>(column)] : std::string_view();
}

std::string pickerCellText(const OtherMaterial& entry, long position, int column)
{
    switch (column) {
    case kPickerRb:
        return PadNumber(3, position);
    case kPickerCode:
        return entry.code();
    case kPickerLabel:
        return entry.label();
    case kPickerStock:
        return FormatDecimal(0, 2, entry.stock());
    default:
        return {};
    }
}

// Written as not-greater, so stock equal to the critical level counts as low: 5 against 5 gives
// true.
bool lowOnStock(const OtherMaterial& entry)
{
    return !(entry.stock() > entry.criticalStock());
}

// Takes the first step from 1 to 11 whose pause per group reaches 15 ms: 40 rows over 300 ms give
// 7 ms at step 1, then 20 groups and 15 ms at step 2. If no step gets there, step 11 stays. With
// fewer rows than the step, groups is 0 and the whole duration becomes one pause.
RevealPlan revealPlan(int visibleRows, int durationMs)
{
    RevealPlan plan;
    for (int step = 1; step <= 11; ++step) {
        const int groups = visibleRows / step;
        plan.step = step;
        plan.pauseMs = groups > 0 ? durationMs / groups : durationMs;
        if (plan.pauseMs >= 15)
            break;
    }
    return plan;
}

} // namespace korvadel
