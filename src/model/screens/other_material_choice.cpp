/*
 * Holds the additional-material picker's filtered copy of the other-material catalogue and its
 * search indexes, and formats the picker's grid. assign refills the entries, falling back to the
 * unfiltered catalogue when the filters match nothing. It then marks every entry and rebuilds the
 * indexes, so entry, findCode and both searches see the same list. The free functions give the
 * grid's header and cell texts, the low-stock colour test and the timing of the reveal effect.
 */
#include "model/screens/other_material_choice.h"

#include <array>

#include "model/lists/catalogue.h"
#include "util/numeric.h"
#include "util/ui_text.h"

namespace korvadel {

bool OtherMaterialChoice::assign(const OtherMaterialCatalogue& catalogue, std::string_view codeFilter,
                                 std::string_view labelFilter)
{
    entries_ = filterOtherMaterials(catalogue, codeFilter, labelFilter);
    const bool matched = !entries_.empty();
    if (!matched)
        entries_ = filterOtherMaterials(catalogue, {}, {});
    setMark(entries_, 1);
    // The indexes are rebuilt after any fallback, so that they describe the list actually held;
    // built earlier, they would describe the empty filtered result.
    indexes_.rebuild(entries_);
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
    return indexes_.searchCode(typed);
}

int OtherMaterialChoice::searchLabel(std::string& typed) const
{
    return indexes_.searchLabel(typed);
}

void OtherMaterialChoice::clear()
{
    freeAll(entries_);
    indexes_.clear();
}

std::string_view pickerGridHeader(int column)
{
    static constexpr std::array<std::string_view, kPickerColumnCount> headers = {KORVADEL_TEXT_NOOP("Grids", "RB"), KORVADEL_TEXT_NOOP("Grids", "SIFRA"), KORVADEL_TEXT_NOOP("Grids", "OZNAKA MAT."),
                                                                                 KORVADEL_TEXT_NOOP("Grids", "STANJE")};
    // A column outside the table gives an empty view rather than reading past the array.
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

bool lowOnStock(const OtherMaterial& entry)
{
    // Stock equal to the critical stock counts as low; for example, 5 against a critical 5 is
    // drawn as running low.
    return !(entry.stock() > entry.criticalStock());
}

RevealPlan revealPlan(int visibleRows, int durationMs)
{
    RevealPlan plan;
    // Example: 20 visible rows over 300 ms give step 1 with a 15 ms pause. Over 200 ms, step 1
    // waits only 10 ms, so the plan is step 2 with 20 ms. If no step reaches 15 ms, the values of
    // step 11 are kept.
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
