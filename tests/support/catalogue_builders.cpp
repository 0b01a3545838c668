/*
 * Builds board, edge-band and other-material records by setting each field on a
 * default-constructed record and returning it, and writes raw bytes to a file, replacing whatever
 * it held; the header's writeRecords concatenates each record's bytes and hands them to
 * writeFileBytes.
 */
#include "support/catalogue_builders.h"

#include <fstream>
#include <stdexcept>

namespace korvadel::test {

BoardMaterial makeBoard(std::string_view code, std::string_view label, std::int32_t length, std::int32_t width,
                        std::uint8_t grain, double price)
{
    BoardMaterial b;
    b.setCode(code);
    b.setLabel(label);
    b.setLength(length);
    b.setWidth(width);
    b.setGrain(grain);
    b.setPricePerSquareMetre(price);
    return b;
}

EdgeBandType makeEdgeBand(std::string_view code, std::string_view label, double thickness, std::uint16_t width,
                          double price, std::int32_t oversize)
{
    EdgeBandType e;
    e.setCode(code);
    e.setLabel(label);
    e.setThickness(thickness);
    e.setBandWidth(width);
    e.setPrice(price);
    e.setOversize(oversize);
    return e;
}

OtherMaterial makeOther(std::string_view code, std::string_view label, std::string_view unit, double price)
{
    OtherMaterial o;
    o.setCode(code);
    o.setLabel(label);
    o.setUnit(unit);
    o.setPricePerUnit(price);
    return o;
}

void writeFileBytes(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked only after the write, so a file that could not be opened and a short
    // write both end as an exception that names the path.
    if (!out)
        throw std::runtime_error("cannot write test file " + path);
}

} // namespace korvadel::test
