#include "model/screens/element_grid_text.h"

#include <charconv>
#include <cstdint>

#include "util/numeric.h"
#include "util/ui_text.h"

namespace korvadel {

namespace {

constexpr const char* kHeaders[kElementGridColumnCount] = {KORVADEL_TEXT_NOOP("Grids", "RB"),  KORVADEL_TEXT_NOOP("Grids", "DUZINA"), KORVADEL_TEXT_NOOP("Grids", "KT"), KORVADEL_TEXT_NOOP("Grids", "SIRINA"), KORVADEL_TEXT_NOOP("Grids", "KT"),  KORVADEL_TEXT_NOOP("Grids", "OZNAKA"),
                                                           KORVADEL_TEXT_NOOP("Grids", "POV"), KORVADEL_TEXT_NOOP("Grids", "T"),      KORVADEL_TEXT_NOOP("Grids", "P"),  KORVADEL_TEXT_NOOP("Grids", "ID"),     KORVADEL_TEXT_NOOP("Grids", "KOM"), KORVADEL_TEXT_NOOP("Grids", "MATERIJAL")};

// A full grid is 65,535 x 12 cells, so the texts are put together in a small buffer instead of
// through concatenated strings.
char* putNumber(char* at, std::uint64_t value)
{
    return std::to_chars(at, at + 20, value).ptr;
}

std::string bandPair(std::uint8_t first, std::uint8_t second)
{
    char buffer[16];
    char* p = putNumber(buffer, first);
    *p++ = ',';
    *p++ = ' ';
    p = putNumber(p, second);
    return {buffer, p};
}

} // namespace

std::string areaText(std::int32_t length, std::int32_t width)
{
    // The product in mm² is exact; rounded to hundredths of a m² with halves to even it gives
    // FormatDecimal's digits of the quotient, whose shortest form is that very decimal while
    // the product has at most 15 digits. Larger products take the general path.
    const std::int64_t product = static_cast<std::int64_t>(length) * width;
    const std::uint64_t magnitude =
        product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    if (magnitude >= 1'000'000'000'000'000u)
        return FormatDecimal(0, 2, static_cast<double>(length) * width / 1000000.0) + " m\xB2";
    std::uint64_t hundredths = magnitude / 10000;
    const std::uint64_t rest = magnitude % 10000;
    if (rest > 5000 || (rest == 5000 && hundredths % 2 == 1))
        ++hundredths;
    char buffer[32];
    char* p = buffer;
    if (product < 0 && hundredths != 0)
        *p++ = '-';
    p = putNumber(p, hundredths / 100);
    *p++ = '.';
    *p++ = static_cast<char>('0' + hundredths % 100 / 10);
    *p++ = static_cast<char>('0' + hundredths % 10);
    for (const char c : {' ', 'm', '\xB2'})
        *p++ = c;
    return {buffer, p};
}

std::string elementGridHeader(int column)
{
    return column >= 0 && column < kElementGridColumnCount ? kHeaders[column] : std::string();
}

std::string elementCellText(const Job& job, long row, int column, int lengthUnit, bool editMode)
{
    if (row < 1 || static_cast<std::size_t>(row) > job.elements.size())
        return {};
    const Element& e = job.elements[static_cast<std::size_t>(row - 1)];
    switch (column) {
    case kColumnRb:
        return std::to_string(row);
    case kColumnLength:
        return FormatLength(e.length(), lengthUnit);
    case kColumnLengthBands:
        return bandPair(e.edgeTop(), e.edgeBottom());
    case kColumnWidth:
        return FormatLength(e.width(), lengthUnit);
    case kColumnWidthBands:
        return bandPair(e.edgeLeft(), e.edgeRight());
    case kColumnLabel:
        return std::string(e.labelView());
    case kColumnArea: // one piece, not the whole quantity
        return areaText(e.length(), e.width());
    case kColumnTexture:
        if (e.texture() != 0)
            return "+";
        return editMode ? std::string() : std::string("-");
    case kColumnPriority:
        if (e.priority() == 0)
            return {};
        return editMode ? "+" : "*";
    case kColumnInfoId:
        return e.addInfoId() > 0 ? std::to_string(e.addInfoId()) : std::string();
    case kColumnQuantity:
        return std::to_string(e.quantity());
    case kColumnMaterial: {
        const std::uint16_t index = e.materialIndex();
        if (index >= 1 && index <= job.materials.size())
            return job.materials[index - 1u].code();
        return "INDEX - " + std::to_string(index);
    }
    default:
        return {};
    }
}

} // namespace korvadel
