#pragma once
// Small text helpers shared by the windows: the scrambler, the prefix search of the search
// fields, memo lines kept in one "|"-separated field, and grid text for the clipboard.

#include <string>
#include <string_view>
#include <vector>

namespace korvadel {

// Each byte becomes its complement xor-ed with the key's bytes in turn (the key repeats).
// Applying it twice with the same key restores the text; an empty key changes nothing.
[[nodiscard]] std::string ScrambleText(std::string_view key, std::string_view text);

// Finds `typed` in `list` for a search field; returns the 1-based position or -1. An entry equal
// to the text ignoring letter case wins at once and leaves `typed` alone. Otherwise the shortest
// entry that starts with the text (ignoring case) and is longer wins, the earlier one on a tie,
// and `typed` is completed to that entry. Nothing is searched for a text shorter than
// `minLength` or in an empty list.
int IncrementalSearch(std::string& typed, const std::vector<std::string>& list, int minLength);

// The lines separated by "|" (no "|" after the last).
[[nodiscard]] std::string joinLines(const std::vector<std::string>& lines);

// The pieces between the "|"s; an empty text has no lines, "a|" has two ("a" and "").
[[nodiscard]] std::vector<std::string> splitLines(std::string_view text);

// The text between double quotes, each quote in it doubled: a CSV field that may hold the
// delimiter, quotes or line breaks.
[[nodiscard]] std::string csvQuoted(std::string_view text);

// Cells of a row separated by tabs, rows by "\r" alone, nothing after the last row.
[[nodiscard]] std::string gridToText(const std::vector<std::vector<std::string>>& cells);

} // namespace korvadel
