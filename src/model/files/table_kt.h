#pragma once
// TableKT.csv: one line per board material, the material's code followed by the codes of the
// edge bands recommended for it. No header line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvadel {

inline constexpr std::size_t kTableKtMaxFields = 16;

// Splits one line into at most 16 fields at commas. A field may be written in double quotes,
// with a doubled double quote standing for one; unquoted fields lose their leading blanks.
// Empty fields are kept; an empty line gives no field.
[[nodiscard]] std::vector<std::string> splitTableKtLine(std::string_view line);

// The band codes (fields 2 to 16, at most 15) of the first line whose first field, upper-cased,
// equals materialCode; empty when the code is empty or no line matches. Lines end at a line feed,
// a carriage return before it belonging to the line end.
[[nodiscard]] std::vector<std::string> recommendedBandCodes(std::string_view fileText, std::string_view materialCode);

// One line per board (at most kMaxCatalogueRecords), each at most 16 fields written in quotes
// with every character doubled: a 10-character board code and 15 band codes of 30 characters,
// 15 commas and a carriage return and line feed.
inline constexpr std::uint64_t kMaxTableKtSize = 65535ULL * ((2 + 2 * 10) + 15 * (2 + 2 * 30) + 15 + 2);

// The same for the file at path; a missing or unreadable file recommends nothing, nor does a
// folder, a device, a pipe or a file larger than kMaxTableKtSize (which is not read).
[[nodiscard]] std::vector<std::string> readRecommendedBandCodes(const std::string& path,
                                                                std::string_view materialCode);

} // namespace korvadel
