/*
 * Reads a spreadsheet cell's text in three ways: as trimmed text, as a number, or as a word to
 * compare with header names. csvNumber accepts one decimal separator of either kind and then lets
 * std::from_chars parse the result. foldedCsvWord makes different spellings of the same header
 * compare equal.
 */
#include "model/csv/csv_cells.h"

#include <array>
#include <charconv>
#include <utility>

namespace korvadel {

// Only blanks and tabs are removed, not line breaks, so a cell's CR or LF stays in the text.
std::string_view trimmedCell(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<double> csvNumber(std::string_view text)
{
    text = trimmedCell(text);
    std::string plain(text);
    // Only the first "." or "," becomes the decimal point. A second one refuses the text, so
    // "1.234,5" is nullopt rather than a number with a thousands separator.
    bool separator = false;
    bool digit = false;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        char& c = plain[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            c = '.';
        } else if (!((c == '-' || c == '+') && i == 0)) {
            return std::nullopt;
        }
    }
    // This catches "", "-", "+" and ",", which have no digit to parse.
    if (!digit)
        return std::nullopt;
    // The plus sign is dropped because std::from_chars does not accept it. The string is not empty
    // here because a digit was found.
    if (plain.front() == '+')
        plain.erase(0, 1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // The whole text must parse, so "1.5" becomes 1.5 and "1,5" becomes 1.5 too.
    if (ec != std::errc() || ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

std::string foldedCsvWord(std::string_view header)
{
    // The cut happens only when a bracket follows some text, so "Duzina (mm)" becomes "duzina"
    // while "(mm)" is kept whole.
    if (const auto bracket = header.find_first_of("(["); bracket != std::string_view::npos && bracket > 0)
        header = header.substr(0, bracket);
    static const std::array<std::pair<std::string_view, char>, 10> marked = {{
        {"\xC5\xBE", 'z'},
        {"\xC5\xBD", 'z'},
        {"\xC5\xA1", 's'},
        {"\xC5\xA0", 's'},
        {"\xC4\x8D", 'c'},
        {"\xC4\x8C", 'c'},
        {"\xC4\x87", 'c'},
        {"\xC4\x86", 'c'},
        {"\xC4\x91", 'd'},
        {"\xC4\x90", 'd'},
    }};
    std::string out;
    for (std::size_t i = 0; i < header.size();) {
        bool replaced = false;
        // Every marked letter starts with one of these two bytes.
        const bool lead = header[i] == '\xC4' || header[i] == '\xC5';
        for (const auto& [bytes, letter] : marked) {
            if (!lead)
                break;
            if (header.substr(i).starts_with(bytes)) {
                out += letter;
                i += bytes.size();
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        const char c = header[i++];
        // Separators are dropped, so "cena/m2" folds to "cenam2".
        if (c == ' ' || c == '_' || c == '-' || c == '.' || c == '/' || c == '\t')
            continue;
        // Only ASCII capitals are lowered. Other bytes pass through unchanged.
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

} // namespace korvadel
