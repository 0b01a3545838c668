#pragma once
// What the columns of a spreadsheet hold: the targets and units with their names, the mapping
// guessed from a header row, the --map text, and the mappings remembered per header.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvadel {

// What a column holds. Info1 + (i - 1) is information field i (1..20).
enum class CsvTarget : std::uint8_t {
    Ignore = 0,
    Length,
    Width,
    Quantity,
    Label,
    Material,
    Grain,  // 1 / yes: the part keeps its grain direction
    Rotate, // the opposite: yes means it may turn, so no grain
    Priority,
    EdgeTop,
    EdgeBottom,
    EdgeLeft,
    EdgeRight,
    Info1,
};
inline constexpr int kCsvTargetCount = static_cast<int>(CsvTarget::Info1) + 20;
[[nodiscard]] constexpr CsvTarget infoTarget(int field)
{
    return static_cast<CsvTarget>(static_cast<int>(CsvTarget::Info1) + field - 1);
}

// The target's name in --map and in the remembered mappings ("length", "info3", "ignore").
[[nodiscard]] std::string csvTargetName(CsvTarget target);
[[nodiscard]] std::optional<CsvTarget> csvTargetFromName(std::string_view name);
// The caption in the import dialog ("DUZINA", "INFO3", "(zanemari)").
[[nodiscard]] std::string csvTargetCaption(CsvTarget target);

// From a header text (UTF-8): our own export's names and the usual English ones, ignoring case,
// blanks and a unit in brackets; Ignore when unknown.
[[nodiscard]] CsvTarget guessCsvTarget(std::string_view header);

enum class CsvUnit : std::uint8_t { Millimetres, Centimetres, Metres, Inches };
[[nodiscard]] std::string csvUnitName(CsvUnit unit); // "mm", "cm", "m", "in"
[[nodiscard]] std::optional<CsvUnit> csvUnitFromName(std::string_view name);

// "length,width,qty,..." as --map takes it; nullopt when a name is unknown.
[[nodiscard]] std::optional<std::vector<CsvTarget>> parseCsvMapping(std::string_view text);
[[nodiscard]] std::string formatCsvMapping(const std::vector<CsvTarget>& mapping);

// The mapping guessed for a header row (or for a first row that is data, when headerRow is false).
[[nodiscard]] std::vector<CsvTarget> guessCsvMapping(const std::vector<std::string>& firstRecord, bool headerRow);

// Whether the first record reads as a header: a known column name, or no number in it.
[[nodiscard]] bool looksLikeHeader(const std::vector<std::string>& firstRecord);

// Mappings remembered per header, in a small text file of the program folder: one line per header,
// "header<TAB>unit<TAB>mapping" with the header's fields joined by "|".
inline constexpr std::string_view kCsvMappingFileName = "CsvUvoz.txt";
struct RememberedCsvMapping {
    CsvUnit unit = CsvUnit::Millimetres;
    std::vector<CsvTarget> mapping;
};
[[nodiscard]] std::string csvHeaderKey(const std::vector<std::string>& header);
[[nodiscard]] std::map<std::string, RememberedCsvMapping> readCsvMappings(const std::string& path);
// Adds or replaces the header's line; false when the file could not be written.
bool rememberCsvMapping(const std::string& path, const std::vector<std::string>& header,
                        const RememberedCsvMapping& mapping);

} // namespace korvadel
