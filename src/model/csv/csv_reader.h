#pragma once
// Reading comma-separated values as spreadsheets write them (RFC 4180): fields in double quotes
// may hold the delimiter, line breaks and doubled quotes; records end with CRLF, LF or CR.
// Written here rather than taken from a library: the import needs the line each record starts
// on, its own delimiter guess and byte-exact fields, in a few dozen lines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvadel {

struct CsvRecord {
    std::size_t line = 0; // 1-based line of the file on which the record begins
    std::vector<std::string> fields;
    std::vector<bool> quoted; // per field: it stood in quotes, so its blanks are its own
    // A quote opened in this record was never closed (no quote followed, or the next quote is
    // followed by text rather than the delimiter or a line end, or the quote ran over a line
    // break and took a delimiter in): the field ends with its line, and the lines after it are
    // records of their own again.
    bool unclosedQuote = false;
};

// A parts list has a few dozen columns and lines of a few hundred bytes. A record with more
// fields, or a line longer than this, is no parts list: reading stops there, before a damaged or
// hostile file (a first line of millions of delimiters) builds records of millions of fields.
inline constexpr std::size_t kMaxCsvFields = 256;
inline constexpr std::size_t kMaxCsvLineBytes = 64 * 1024;

// Where and why readCsv stopped before the text's end; `line` 0: it did not.
struct CsvLimitFault {
    enum class Kind { None, TooManyFields, LineTooLong };
    Kind kind = Kind::None;
    std::size_t line = 0;
    [[nodiscard]] bool happened() const { return kind != Kind::None; }
};

// The records of `text`, at most `maxRecords` of them (reading stops there); lines without any
// character are skipped. A quote never closed takes the rest of its line only, and marks its
// record; so does a quoted field that runs over a line break and holds the delimiter, which is
// a row swallowed by a quote left open rather than a cell. A record with more than kMaxCsvFields
// fields or a line longer than kMaxCsvLineBytes ends the reading, that record left out, and is
// told in `fault`.
[[nodiscard]] std::vector<CsvRecord> readCsv(std::string_view text, char delimiter,
                                             std::size_t maxRecords = static_cast<std::size_t>(-1),
                                             CsvLimitFault* fault = nullptr);

// A text that a spreadsheet would take for a formula (it starts with "=", "+", "-", "@", TAB or
// CR) is written with an apostrophe before it, and so is one that starts with an apostrophe, so
// that reading takes exactly one off again and the text comes back as it was.
[[nodiscard]] bool needsFormulaGuard(std::string_view text);
// The text without the apostrophe needsFormulaGuard put before it; any other text as it is.
[[nodiscard]] std::string_view withoutFormulaGuard(std::string_view text);

// Comma, semicolon or tab: the one that splits the first lines (outside quotes) most evenly and
// most often; comma when none occurs.
[[nodiscard]] char guessCsvDelimiter(std::string_view text);

enum class TextEncoding { Utf8, Windows1250 };

// UTF-8 when the text (after a byte order mark) is well-formed UTF-8, otherwise Windows-1250.
[[nodiscard]] TextEncoding guessTextEncoding(std::string_view text);

// The text without a UTF-8 byte order mark.
[[nodiscard]] std::string_view withoutByteOrderMark(std::string_view text);

// UTF-16 text (little- or big-endian, told by its byte order mark, or without one by the zero
// bytes of a mostly ASCII text) as UTF-8; nullopt for any other text. Spreadsheets save
// "Unicode text" so.
[[nodiscard]] std::optional<std::string> utf16AsUtf8(std::string_view bytes);

} // namespace korvadel
