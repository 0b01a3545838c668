/*
 * Turns text typed into the element grid and the quick entry line into element values, and applies
 * the band digit keys. Text is cleaned to digits and at most one point, then read with checks that
 * refuse a value before its field could wrap; a refusal leaves the element as it was. The quick
 * entry line maps stray characters to zero and needs a current material before any field is read.
 */
#include "model/element_editing.h"

#include <cmath>
#include <limits>

#include "model/element_grid_text.h"
#include "model/side_lists.h"
#include "util/numeric.h"

namespace korvadel {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits before the "." once leading zeros are dropped.
std::size_t significantIntegerDigits(std::string_view cleaned)
{
    // For example "0012.5" gives 2; "000" and ".5" give 0.
    std::size_t start = 0;
    while (start < cleaned.size() && cleaned[start] == '0')
        ++start;
    std::size_t end = cleaned.find('.', start);
    if (end == std::string_view::npos)
        end = cleaned.size();
    return end > start ? end - start : 0;
}

// Example: (0, 0) with id 3 gives (3, 0), then id 5 gives (3, 5), then any id empties the pair
// without placing itself.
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

std::string cleanLengthText(std::string_view text)
{
    std::string out;
    bool point = false;
    for (char c : text) {
        // The comma turns into a point first, so it can be the one point: "1,5.2" gives "1.52".
        if (c == ',')
            c = '.';
        if (isDigit(c)) {
            out += c;
        } else if (c == '.' && !point) {
            out += c;
            point = true;
        }
    }
    return out;
}

std::string cleanQuantityText(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (isDigit(c))
            out += c;
    return out;
}

std::optional<std::int32_t> typedLength(std::string_view cleaned, int lengthUnit)
{
    // The whole part decides whether the value fits (the parsers would wrap around); the last
    // unit below the limit is refused as well, whatever its decimals.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Expects only digits and at most one point, as the cleaners and quickEntrySize leave it. Ten
    // or fewer significant digits keep `whole` exact in a double.
    if (significantIntegerDigits(cleaned) > 10)
        return std::nullopt;
    double whole = 0;
    for (char c : cleaned.substr(0, cleaned.find('.')))
        whole = whole * 10 + (c - '0');
    if ((whole + 1) / unitFactor(lengthUnit) > kLimit)
        return std::nullopt;
    const int decimals = decimalsForUnit(lengthUnit);
    if (decimals == 0 && cleaned.find('.') != std::string_view::npos)
        return static_cast<std::int32_t>(std::llround(roundToPowerOfTen(ParseDecimal(cleaned), 0)));
    return parseTypedLength(cleaned, lengthUnit);
}

std::optional<std::uint16_t> typedQuantity(std::string_view cleaned)
{
    // At most 5 digits reach ParseInteger, so it sees at most 99999; "070000" passes the count and
    // is refused as 70000.
    if (significantIntegerDigits(cleaned) > 5)
        return std::nullopt;
    const std::int32_t value = ParseInteger(cleaned);
    if (value < 0 || value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

bool isTypedColumn(int column)
{
    return column == kColumnLength || column == kColumnWidth || column == kColumnLabel || column == kColumnQuantity;
}

CellEdit editElementCell(const Element& element, int column, std::string_view text, int lengthUnit)
{
    CellEdit edit{CellEditOutcome::Unchanged, element};
    Element& e = edit.after;
    // A refused value returns the untouched element; the band, texture and priority columns give
    // Unchanged, any other column ReadOnly.
    switch (column) {
    case kColumnLength:
    case kColumnWidth: {
        const std::optional<std::int32_t> value = typedLength(cleanLengthText(text), lengthUnit);
        if (!value)
            return {CellEditOutcome::Refused, element};
        if (column == kColumnLength)
            e.setLength(*value);
        else
            e.setWidth(*value);
        break;
    }
    case kColumnLabel:
        e.setLabel(text.substr(0, Element::kLabelCapacity));
        break;
    case kColumnQuantity: {
        const std::optional<std::uint16_t> value = typedQuantity(cleanQuantityText(text));
        if (!value)
            return {CellEditOutcome::Refused, element};
        e.setQuantity(*value);
        break;
    }
    case kColumnLengthBands:
    case kColumnWidthBands:
    case kColumnTexture:
    case kColumnPriority:
        return edit;
    default:
        return {CellEditOutcome::ReadOnly, element};
    }
    // Changed only when the stored bytes differ, so retyping a cell's own value gives Unchanged.
    if (e.bytes() != element.bytes())
        edit.outcome = CellEditOutcome::Changed;
    return edit;
}

BandKeyOutcome pressBandKey(Element& element, int id, bool lengthSides, bool widthSides, bool keypad,
                            const JobEdgeBandList& bands)
{
    if (!lengthSides && !widthSides)
        return BandKeyOutcome::Unchanged;
    // A band id missing from the job: from the keypad nothing changes, from the other digit keys
    // the chosen pairs are emptied.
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
        // A full length pair is emptied and the width pair left alone: with top 2 and bottom 3,
        // any id only empties those two.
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
    // Exactly half clears: 2 of 5 gives 4 < 5, set; 3 of 6 gives 6 < 6, clear.
    return withPriority * 2 < selectedRows;
}

int currentMaterialIndex(const Job& job)
{
    // The stored position counts only while the material there still has the stored code; an empty
    // stored code or a null record gives 0.
    const JobMaterial* material = nthRecord(job.materials, job.currentMaterialPosition);
    if (material == nullptr || job.currentMaterialCode.empty() || material->code() != job.currentMaterialCode)
        return 0;
    return job.currentMaterialPosition;
}

namespace {

// A size typed into the quick entry line, read as the whole-number and decimal parsers read it:
// a character other than a digit counts as the digit 0 in its place ("12a" is 120, "1,5" is
// 105), the first "." separates the decimals. nullopt for a negative size or one too large.
std::optional<std::int32_t> quickEntrySize(std::string_view typed, int lengthUnit)
{
    // A leading "-" with more after it is refused; a lone "-" or a leading "+" is dropped and the
    // rest read.
    if (!typed.empty() && typed.front() == '-' && typed.size() > 1)
        return std::nullopt;
    if (!typed.empty() && (typed.front() == '+' || typed.front() == '-'))
        typed.remove_prefix(1);
    std::string digits(typed);
    bool separator = false;
    // For example "1.2.3" becomes "1.203": only the first point separates, the second turns into
    // 0.
    for (char& c : digits) {
        if (c == '.' && !separator)
            separator = true;
        else if (c < '0' || c > '9')
            c = '0';
    }
    return typedLength(digits, lengthUnit);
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
    // Parsed from the raw text and kept before the range checks, so there is a value to write back
    // even when refused.
    entry.quantityRead = ParseInteger(fields.quantity);
    const std::optional<std::int32_t> length = quickEntrySize(fields.length, fields.lengthUnit);
    const std::optional<std::int32_t> width = quickEntrySize(fields.width, fields.lengthUnit);
    // Range faults come first: a length of 0 with a quantity of 70000 is OutOfRange, not Zero.
    if (!length || !width || entry.quantityRead < 0 || entry.quantityRead > 0xFFFF) {
        entry.fault = QuickEntryFault::OutOfRange;
        return entry;
    }
    if (*length == 0 || *width == 0 || entry.quantityRead == 0) {
        entry.fault = QuickEntryFault::Zero;
        return entry;
    }
    Element& e = entry.element;
    e.setLength(*length);
    e.setWidth(*width);
    e.setQuantity(static_cast<std::uint16_t>(entry.quantityRead));
    e.setTexture(fields.texture ? 1 : 0);
    e.setMaterialIndex(static_cast<std::uint16_t>(material));
    return entry;
}

} // namespace korvadel
