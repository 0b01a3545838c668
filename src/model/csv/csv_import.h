#pragma once
// Parts lists from spreadsheets: CSV text (a file, or what a spreadsheet puts on the clipboard)
// read into a job of its own, which ImportElementsCommand merges into the active job with mergeJob,
// so that bands and materials are matched by code exactly as a merge of job files matches them.
// What the columns hold is csv_mapping.h's business.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/csv/csv_mapping.h"
#include "model/csv/csv_reader.h"
#include "model/records/job.h"
#include "util/readable_file.h"

namespace korvadel {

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

// A spreadsheet's records, and why the text is no parts list when it is none.
struct CsvTable {
    std::vector<CsvRecord> records;
    // One line (UTF-8) when reading stopped at a line too long or a row of too many columns:
    // nothing can be imported then. Empty otherwise.
    std::string problem;
};

// The text's records with every field as UTF-8 (decoded as `encoding` says), at most
// kMaxCsvRecords of them.
[[nodiscard]] CsvTable decodeCsv(std::string_view bytes, char delimiter, TextEncoding encoding);

// The message for a text whose reading stopped at a limit (UTF-8, one line); empty when it did not.
[[nodiscard]] std::string csvLimitText(const CsvLimitFault& fault);

// Delimiter, encoding, header row and mapping guessed from the text. Without a recognisable
// header the columns are taken as length, width, quantity, label, material.
[[nodiscard]] CsvImportOptions guessCsvImportOptions(std::string_view bytes);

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
    // Non-empty: nothing can be imported (no length or width column, too many rows, a line too
    // long or too many columns).
    std::string mappingProblem;
};

// The records as a job. Rows without a material code take `defaultMaterialCode` (stored bytes;
// empty: no material). Nothing else is looked up: matching is the merge's business. A table
// with a problem gives that problem as the mappingProblem and no rows.
[[nodiscard]] CsvImport buildCsvImport(const CsvTable& table, const CsvImportOptions& options,
                                       std::string_view defaultMaterialCode);

// The bad rows as lines "red 7: DUZINA nije broj (\"abc\")", one per row (UTF-8, "\n" ends).
[[nodiscard]] std::string csvBadRowReport(const std::vector<CsvBadRow>& bad);
// The bad rows and the notes together, in the order of their lines.
[[nodiscard]] std::string csvImportReport(const CsvImport& import);

// A job file holds at most kMaxJobElements elements; an import that would pass it is taken back.
// The message for such an import (UTF-8).
[[nodiscard]] std::string tooManyElementsText(std::size_t count);

} // namespace korvadel
