/*
 * Parses TableKT.csv lines into fields and finds the band codes listed for one board material.
 * recommendedBandCodes walks the text line by line and splits only the first field of each line
 * until one matches. It then splits that line whole through the same splitFields that
 * splitTableKtLine uses. readRecommendedBandCodes reads the whole file into memory, within the
 * size limit, and hands the text to recommendedBandCodes.
 */
#include "model/files/table_kt.h"

#include <cerrno>
#include <unistd.h>

#include "util/bytes.h"
#include "util/letter_case.h"
#include "util/readable_file.h"

namespace korvadel {

namespace {

std::string withoutLeadingBlanks(std::string_view text)
{
    // Only spaces count as blanks here, so a field made of spaces alone becomes empty.
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// Every doubled double quote becomes one.
std::string undoubleQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // The second quote of a pair is skipped, so a""b gives a"b; a lone quote is kept as it is.
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
            ++i;
    }
    return out;
}

// The first `maxFields` fields of a line.
std::vector<std::string> splitFields(std::string_view rest, std::size_t maxFields)
{
    std::vector<std::string> fields;
    // The loop stops at maxFields, and whatever follows is dropped, so splitTableKtLine gives at
    // most the first 16 fields.
    while (!rest.empty() && fields.size() < maxFields) {
        // This is checked before the prefix loop, so "", is read as an empty field and not as a
        // literal quote.
        if (rest.starts_with("\"\",")) {
            fields.emplace_back();
            rest.remove_prefix(3);
            continue;
        }
        // Doubled quotes in front of a field stand for literal quotes at its start.
        std::string prefix;
        while (rest.starts_with("\"\"")) {
            prefix += '"';
            rest.remove_prefix(2);
        }

        if (!rest.starts_with('"')) {
            if (const auto comma = rest.find(','); comma != std::string_view::npos) {
                fields.push_back(withoutLeadingBlanks(prefix + std::string(rest.substr(0, comma))));
                rest.remove_prefix(comma + 1);
                continue;
            }
        } else {
            // Inside quotes a comma ends the field only right after a closing quote, i.e. when
            // the quotes seen so far pair up.
            std::size_t quotes = 0;
            bool ended = false;
            // For "a""b",c the quote count is 4 at the comma after b", which is even. The field is
            // then a""b without its outer quotes, undoubled to a"b, and c remains. Index 0 is
            // always a quote, so rest[i - 1] is only read from index 1 on.
            for (std::size_t i = 0; i < rest.size(); ++i) {
                if (rest[i] == '"') {
                    ++quotes;
                } else if (rest[i] == ',' && rest[i - 1] == '"' && quotes % 2 == 0) {
                    fields.push_back(prefix + undoubleQuotes(rest.substr(1, i - 2)));
                    rest.remove_prefix(i + 1);
                    ended = true;
                    break;
                }
            }
            if (ended)
                continue;
        }

        // No comma ended the field: the rest of the line is the last field.
        if (rest.starts_with('"') && rest.ends_with('"'))
            fields.push_back(prefix + undoubleQuotes(rest.size() >= 2 ? rest.substr(1, rest.size() - 2) : ""));
        else
            fields.push_back(withoutLeadingBlanks(rest));
        rest = {};
    }
    return fields;
}

} // namespace

std::vector<std::string> splitTableKtLine(std::string_view line)
{
    return splitFields(line, kTableKtMaxFields);
}

std::vector<std::string> recommendedBandCodes(std::string_view fileText, std::string_view materialCode)
{
    if (materialCode.empty())
        return {};
    while (!fileText.empty()) {
        const auto end = fileText.find('\n');
        std::string_view line = fileText.substr(0, end);
        fileText = end == std::string_view::npos ? std::string_view() : fileText.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Only a line of the material is split whole.
        const std::vector<std::string> first = splitFields(line, 1);
        // Only the file's field is upper-cased; materialCode is compared as given, so it matches
        // only when it is passed in upper case.
        if (!first.empty() && upperCase(first.front()) == materialCode) {
            auto fields = splitTableKtLine(line);
            fields.erase(fields.begin());
            return fields;
        }
    }
    return {};
}

std::vector<std::string> readRecommendedBandCodes(const std::string& path, std::string_view materialCode)
{
    if (materialCode.empty())
        return {};
    const ReadableFile file(path, kMaxTableKtSize);
    if (file.fd() < 0)
        return {};
    std::string text;
    char block[8192];
    for (;;) {
        // EINTR reads again. Any other error ends the loop like end of file does, and the text
        // read so far is still searched.
        const ssize_t n = ::read(file.fd(), block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(block, static_cast<std::size_t>(n));
    }
    return recommendedBandCodes(text, materialCode);
}

} // namespace korvadel
