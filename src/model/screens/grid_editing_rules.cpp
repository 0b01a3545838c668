/*
 * Turns typed grid text and band keys into element changes. editElementCell works on a copy of the
 * element and reports an outcome, pressBandKey fills or clears edge-band pairs in place, and
 * buildQuickElement checks the quick entry fields against the current material. Sizes and
 * quantities are read by typedMillimetres and typedWholeNumber within their ranges, and a 0 is
 * told apart from a refusal so the caller can wait for more typing. currentMaterialIndex trusts
 * the stored position only while the material there still has the remembered code.
 */
#include "model/screens/grid_editing_rules.h"

#include "model/screens/element_grid_text.h"
#include "model/lists/side_lists.h"
#include "util/typed_number.h"

namespace korvadel {

namespace {

// Puts the band on the first free side of a pair. With id 3, (0,0) becomes (3,0) and (3,0) becomes
// (3,3); a further press clears the pair to (0,0) and returns true.
bool fillSide(std::uint8_t& first, std::uint8_t& second, int id)
{
    if (first != 0 && second != 0) {
        first = second = 0;
        return true; // the pair was full: cleared, and the key ends here
    }
    if (first == 0)
        first = static_cast<std::uint8_t>(id);
    else
        second = static_cast<std::uint8_t>(id);
    return false;
}

} // namespace

std::optional<std::int32_t> typedSize(std::string_view text, int lengthUnit)
{
    // A lower bound of 1 keeps 0 out, and the cast is exact because the value is within the range
    // checked.
    const std::optional<std::int64_t> value = typedMillimetres(text, lengthUnit, 1, kMaxTypedSize);
    if (!value)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::uint16_t> typedQuantity(std::string_view text)
{
    const std::optional<std::int64_t> value = typedWholeNumber(text, 1, kMaxTypedQuantity);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

bool isTypedColumn(int column)
{
    return column == kColumnLength || column == kColumnWidth || column == kColumnLabel || column == kColumnQuantity;
}

CellEdit editElementCell(const Element& element, int column, std::string_view text, int lengthUnit)
{
    // Starts as the unchanged element. Each case either edits the copy or returns early with its
    // own outcome.
    CellEdit edit{CellEditOutcome::Unchanged, element};
    Element& e = edit.after;
    switch (column) {
    case kColumnLength:
    case kColumnWidth: {
        if (isBlankTyped(text))
            return edit;
        // A reading with the range 0..0 succeeds only for a 0, which tells Zero apart from text
        // that is no number at all.
        if (typedMillimetres(text, lengthUnit, 0, 0))
            return {CellEditOutcome::Zero, element};
        const std::optional<std::int32_t> value = typedSize(text, lengthUnit);
        if (!value)
            return {CellEditOutcome::Refused, element};
        if (column == kColumnLength)
            e.setLength(*value);
        else
            e.setWidth(*value);
        break;
    }
    case kColumnLabel:
        // Text longer than the label's capacity is cut to fit rather than refused.
        e.setLabel(text.substr(0, Element::kLabelCapacity));
        break;
    case kColumnQuantity: {
        if (isBlankTyped(text))
            return edit;
        if (typedWholeNumber(text, 0, 0))
            return {CellEditOutcome::Zero, element};
        const std::optional<std::uint16_t> value = typedQuantity(text);
        if (!value)
            return {CellEditOutcome::Refused, element};
        e.setQuantity(*value);
        break;
    }
    // These columns are set by keys only, so text typed into them changes nothing.
    case kColumnLengthBands:
    case kColumnWidthBands:
    case kColumnTexture:
    case kColumnPriority:
        return edit;
    default:
        return {CellEditOutcome::ReadOnly, element};
    }
    // Comparing the stored bytes makes an edit that gives the same value Unchanged, for example
    // typing 600 into a length of 600.
    if (e.bytes() != element.bytes())
        edit.outcome = CellEditOutcome::Changed;
    return edit;
}

BandKeyOutcome pressBandKey(Element& element, int id, bool lengthSides, bool widthSides, bool keypad,
                            const JobEdgeBandList& bands)
{
    if (!lengthSides && !widthSides)
        return BandKeyOutcome::Unchanged;
    // A band id that is not in the job's list is refused when it comes from the keypad, and
    // otherwise clears the chosen pairs.
    if (!idExists(bands, static_cast<std::uint16_t>(id))) {
        if (keypad)
            return BandKeyOutcome::MissingRefused;
        clearBandPairs(element, lengthSides, widthSides);
        return BandKeyOutcome::MissingCleared;
    }
    if (lengthSides) {
        std::uint8_t top = element.edgeTop();
        std::uint8_t bottom = element.edgeBottom();
        const bool cleared = fillSide(top, bottom, id);
        element.setEdgeTop(top);
        element.setEdgeBottom(bottom);
        // Clearing a full length pair ends the key, so the width pair stays as it was even when
        // widthSides is set.
        if (cleared)
            return BandKeyOutcome::Changed;
    }
    if (widthSides) {
        std::uint8_t left = element.edgeLeft();
        std::uint8_t right = element.edgeRight();
        (void)fillSide(left, right, id);
        element.setEdgeLeft(left);
        element.setEdgeRight(right);
    }
    return BandKeyOutcome::Changed;
}

void clearBandPairs(Element& element, bool lengthSides, bool widthSides)
{
    if (lengthSides) {
        element.setEdgeTop(0);
        element.setEdgeBottom(0);
    }
    if (widthSides) {
        element.setEdgeLeft(0);
        element.setEdgeRight(0);
    }
}

bool shiftPrioritySets(std::size_t withPriority, std::size_t selectedRows)
{
    // For example, 2 of 5 rows with priority gives 4 < 5, so priority is set; 3 of 6 gives 6 < 6,
    // which is false, so priority is cleared.
    return withPriority * 2 < selectedRows;
}

int currentMaterialIndex(const Job& job)
{
    // A stale position is caught by comparing codes: a material at that position with a different
    // code gives 0, and so does an empty remembered code.
    const JobMaterial* material = nthRecord(job.materials, job.currentMaterialPosition);
    if (material == nullptr || job.currentMaterialCode.empty() || material->code() != job.currentMaterialCode)
        return 0;
    return job.currentMaterialPosition;
}

namespace {

// A quantity of the quick entry line: a blank field counts as 0 (nothing happens), so does 0
// itself; nullopt for what its field cannot hold. Sizes are read as the entry form reads them
// (typedElementSize).
std::optional<std::int64_t> quickEntryQuantity(std::string_view typed)
{
    if (isBlankTyped(typed))
        return 0;
    // Zero is allowed here so that buildQuickElement can report Zero rather than OutOfRange.
    return typedWholeNumber(typed, 0, kMaxTypedQuantity);
}

} // namespace

QuickEntry buildQuickElement(const Job& job, const QuickEntryFields& fields)
{
    QuickEntry entry;
    const int material = currentMaterialIndex(job);
    if (material == 0) {
        entry.fault = job.materials.empty() ? QuickEntryFault::NoMaterials : QuickEntryFault::NoMaterialChosen;
        return entry;
    }
    const std::optional<std::int64_t> quantity = quickEntryQuantity(fields.quantity);
    // The quantity is recorded before the sizes are checked, so a valid quantity is written back
    // even when a size is refused.
    if (quantity)
        entry.quantityRead = static_cast<std::int32_t>(*quantity);
    const std::optional<std::int64_t> length = typedElementSize(fields.length, fields.lengthUnit);
    const std::optional<std::int64_t> width = typedElementSize(fields.width, fields.lengthUnit);
    // A refused field is checked before zeros, so a refused length together with a quantity of 0
    // gives OutOfRange.
    if (!length || !width || !quantity) {
        entry.fault = QuickEntryFault::OutOfRange;
        return entry;
    }
    if (*length == 0 || *width == 0 || *quantity == 0) {
        entry.fault = QuickEntryFault::Zero;
        return entry;
    }
    Element& e = entry.element;
    e.setLength(static_cast<std::int32_t>(*length));
    e.setWidth(static_cast<std::int32_t>(*width));
    e.setQuantity(static_cast<std::uint16_t>(*quantity));
    e.setTexture(fields.texture ? 1 : 0);
    e.setMaterialIndex(static_cast<std::uint16_t>(material));
    return entry;
}

} // namespace korvadel
