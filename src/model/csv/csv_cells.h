#pragma once
// How the spreadsheet import reads a cell's text (UTF-8), for the column mapping and the rows alike.

#include <optional>
#include <string>
#include <string_view>

namespace korvadel {

// The text without blanks and tabs around it.
[[nodiscard]] std::string_view trimmedCell(std::string_view text);

// A decimal number with "." or "," as its separator (spreadsheets write either), a sign allowed;
// nullopt for anything else.
[[nodiscard]] std::optional<double> csvNumber(std::string_view text);

// The text as a word to compare: lower case ASCII without blanks, "_", "-", ".", "/" and a
// bracketed unit; the Serbian letters with marks as their plain ones (headers are typed either way).
[[nodiscard]] std::string foldedCsvWord(std::string_view text);

} // namespace korvadel
