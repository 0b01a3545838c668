#pragma once
// Parts lists from spreadsheets: CSV text (a file, or what a spreadsheet puts on the clipboard)
// read into a job of its own, which the caller merges into the active job with mergeJob, so that
// bands and materials are matched by code exactly as a merge of job files matches them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/csv/csv_reader.h"
#include "model/records/job.h"
#include "model/commands/job_command.h"
#include "model/commands/job_lists.h"
#include "model/lists/merge.h"
#include "util/readable_file.h"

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

// The largest spreadsheet file read: a full job of 65,535 rows with every column filled stays
// below it, and a larger file would take long and much memory before anything could be shown.
inline constexpr std::uint64_t kMaxCsvFileSize = 64ULL * 1024 * 1024;

// The window's message for a spreadsheet file that was not read, "%1" standing for its name.
[[nodiscard]] std::string csvFileRefusalText(ReadRefusal refusal);

struct CsvImportOptions {
    char delimiter = ',';
    TextEncoding encoding = TextEncoding::Utf8;
    bool headerRow = true;
    CsvUnit unit = CsvUnit::Millimetres;
    std::vector<CsvTarget> mapping; // per column; columns past its end are ignored
};

// A header and one row more than a job can hold: reading stops there, since a file with more rows
// is refused whole (buildCsvImport) and its rows need not be kept.
inline constexpr std::size_t kMaxCsvRecords = kMaxJobElements + 2;

// The text's records with every field as UTF-8 (decoded as `encoding` says), at most
// kMaxCsvRecords of them.
[[nodiscard]] std::vector<CsvRecord> decodeCsv(std::string_view bytes, char delimiter, TextEncoding encoding);

// Delimiter, encoding, header row and mapping guessed from the text. Without a recognisable
// header the columns are taken as length, width, quantity, label, material.
[[nodiscard]] CsvImportOptions guessCsvImportOptions(std::string_view bytes);

// The mapping guessed for a header row (or for a first row that is data, when headerRow is false).
[[nodiscard]] std::vector<CsvTarget> guessCsvMapping(const std::vector<std::string>& firstRecord, bool headerRow);

// Whether the first record reads as a header: a known column name, or no number in it.
[[nodiscard]] bool looksLikeHeader(const std::vector<std::string>& firstRecord);

struct CsvBadRow {
    std::size_t line = 0; // line of the file
    std::string reason;   // UTF-8
};

struct CsvImport {
    Job job;                    // elements with their own bands, materials and information records
    std::vector<CsvBadRow> bad; // rows left out
    // Rows taken with a change (a label cut to its field) and header columns left unused.
    std::vector<CsvBadRow> notes;
    std::size_t rowsRead = 0;   // data records (bad ones included, empty ones not)
    std::string mappingProblem; // non-empty: nothing can be imported (no length or width column)
};

// The records as a job. Rows without a material code take `defaultMaterialCode` (stored bytes;
// empty: no material). Nothing else is looked up: matching is the merge's business.
[[nodiscard]] CsvImport buildCsvImport(const std::vector<CsvRecord>& records, const CsvImportOptions& options,
                                       std::string_view defaultMaterialCode);

// The bad rows as lines "red 7: DUZINA nije broj (\"abc\")", one per row (UTF-8, "\n" ends).
[[nodiscard]] std::string csvBadRowReport(const std::vector<CsvBadRow>& bad);
// The bad rows and the notes together, in the order of their lines.
[[nodiscard]] std::string csvImportReport(const CsvImport& import);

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

// A job file holds at most kMaxJobElements elements; an import that would pass it is taken back.
// The message for such an import (UTF-8).
[[nodiscard]] std::string tooManyElementsText(std::size_t count);

// The import as one step: the imported job merged into the target with mergeJob. It keeps the
// lists before and after, so that undo and redo give the same bytes.
class ImportElementsCommand final : public JobCommand {
  public:
    ImportElementsCommand(Job imported, BoardCatalogue boards, EdgeBandCatalogue bands);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "uvoz iz CSV"; }
    [[nodiscard]] std::uint32_t touchedParts() const override;
    [[nodiscard]] std::size_t memoryUse() const override;
    // The merge's report of the first apply.
    [[nodiscard]] const MergeReport& report() const { return report_; }
    // After apply: the rows' information texts found no free number (every one of the job's 65535
    // taken); the job stays as it was and the caller shows kNoInfoNumbersMessage.
    [[nodiscard]] bool refused() const { return refused_; }

  private:
    bool refused_ = false;
    Job imported_;
    BoardCatalogue boards_;
    EdgeBandCatalogue bands_;
    MergeReport report_;
    std::optional<JobLists> before_;
    std::optional<JobLists> after_;
};

} // namespace korvadel
