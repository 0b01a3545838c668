#pragma once
// Reading comma-separated values as spreadsheets write them (RFC 4180): fields in double quotes
// may hold the delimiter, line breaks and doubled quotes; records end with CRLF, LF or CR.
// Written here rather than taken from a library: the import needs the line each record starts
// on, its own delimiter guess and byte-exact fields, in a few dozen lines.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvadel {

struct CsvRecord {
    std::size_t line = 0; // 1-based line of the file on which the record begins
    std::vector<std::string> fields;
};

// The records of `text`; lines without any character are skipped. A quote left open at the end
// takes the rest of the text into its field.
[[nodiscard]] std::vector<CsvRecord> readCsv(std::string_view text, char delimiter);

// Comma, semicolon or tab: the one that splits the first lines (outside quotes) most evenly and
// most often; comma when none occurs.
[[nodiscard]] char guessCsvDelimiter(std::string_view text);

enum class TextEncoding { Utf8, Windows1250 };

// UTF-8 when the text (after a byte order mark) is well-formed UTF-8, otherwise Windows-1250.
[[nodiscard]] TextEncoding guessTextEncoding(std::string_view text);

// The text without a UTF-8 byte order mark.
[[nodiscard]] std::string_view withoutByteOrderMark(std::string_view text);

} // namespace korvadel
