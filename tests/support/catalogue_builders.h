#pragma once
// Builders of catalogue records and files for test fixtures.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/catalogue_records.h"

namespace korvadel::test {

[[nodiscard]] BoardMaterial makeBoard(std::string_view code, std::string_view label, std::int32_t length = 2800,
                                      std::int32_t width = 2070, std::uint8_t grain = 0, double price = 0.0);
[[nodiscard]] EdgeBandType makeEdgeBand(std::string_view code, std::string_view label, double thickness = 2.0,
                                        std::uint16_t width = 22, double price = 0.0, std::int32_t oversize = 0);
[[nodiscard]] OtherMaterial makeOther(std::string_view code, std::string_view label, std::string_view unit = "kom",
                                      double price = 0.0);

// Writes the bytes to `path`, replacing the file.
void writeFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// Writes the records byte for byte, as a catalogue file holds them.
template <typename R>
void writeRecords(const std::string& path, const std::vector<R>& records)
{
    std::vector<std::uint8_t> bytes;
    for (const R& r : records)
        bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
    writeFileBytes(path, bytes);
}

// The codes of a catalogue list, in list order: a compact way to compare orders and filters.
template <typename R>
[[nodiscard]] std::vector<std::string> codesOf(const std::vector<R>& list)
{
    std::vector<std::string> codes;
    codes.reserve(list.size());
    for (const R& r : list)
        codes.push_back(r.code());
    return codes;
}

} // namespace korvadel::test
