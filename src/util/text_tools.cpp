/*
 * Text helpers with no shared state. ScrambleText is its own inverse under the same key.
 * IncrementalSearch compares upper-cased copies. joinLines and splitLines write and read the
 * "|"-separated memo field. csvQuoted and gridToText format text for export and the clipboard.
 */
#include "util/text_tools.h"

#include "util/bytes.h"
#include "util/letter_case.h"

namespace korvadel {

std::string ScrambleText(std::string_view key, std::string_view text)
{
    std::string result(text);
    if (key.empty())
        return result;
    // For byte 0x41 and key byte 0x0F, the complement 0xBE xor 0x0F gives 0xB1. Applying the same
    // step to 0xB1 gives 0x41 again.
    for (std::size_t j = 0; j < result.size(); ++j)
        result[j] =
            static_cast<char>(~static_cast<unsigned char>(result[j]) ^ static_cast<unsigned char>(key[j % key.size()]));
    return result;
}

int IncrementalSearch(std::string& typed, const std::vector<std::string>& list, int minLength)
{
    // The size is widened to a signed type so that a negative minLength compares as a number and
    // is met by any text.
    if (list.empty() || static_cast<long long>(typed.size()) < minLength)
        return -1;
    const std::string wanted = upperCase(typed);
    // Candidates need to exceed the text by fewer characters than this.
    std::size_t bestDistance = 31000;
    int best = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& entry = list[i];
        const int position = static_cast<int>(i) + 1;
        // An equal-length match returns at once, even after a longer prefix candidate was already
        // found.
        if (entry.size() == wanted.size()) {
            if (upperCase(entry) == wanted)
                return position;
        } else if (entry.size() > wanted.size() && entry.size() - wanted.size() < bestDistance &&
                   upperCase(std::string_view(entry).substr(0, wanted.size())) == wanted) {
            bestDistance = entry.size() - wanted.size();
            best = position;
        }
    }
    // `typed` takes the entry's own letter case.
    if (best > 0)
        typed = list[static_cast<std::size_t>(best) - 1];
    return best;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    // A single empty line joins to the empty text, which splitLines reads back as no lines.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '|';
        text += lines[i];
    }
    return text;
}

std::string csvQuoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    for (;;) {
        const std::size_t bar = text.find('|');
        // When no "|" is left, substr with npos takes the rest as the last line.
        lines.emplace_back(text.substr(0, bar));
        if (bar == std::string_view::npos)
            return lines;
        text.remove_prefix(bar + 1);
    }
}

std::string gridToText(const std::vector<std::vector<std::string>>& cells)
{
    std::string text;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        if (r > 0)
            text += '\r';
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            if (c > 0)
                text += '\t';
            text += cells[r][c];
        }
    }
    return text;
}

} // namespace korvadel
