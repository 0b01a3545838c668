/*
 * Splits spreadsheet text into records of fields, each keeping the line it starts on and whether
 * each field was quoted, and stops with a CsvLimitFault at a line that is too long or a record
 * with too many fields. The other functions work on the same text: guessTextEncoding and
 * utf16AsUtf8 tell how the bytes are encoded, withoutByteOrderMark drops a UTF-8 mark, and
 * guessCsvDelimiter picks comma, semicolon or tab. needsFormulaGuard and withoutFormulaGuard deal
 * with a leading apostrophe before text that starts with one of a fixed set of characters.
 */
#include "model/csv/csv_reader.h"

#include <algorithm>
#include <array>

#include "util/codec.h"

namespace korvadel {

std::vector<CsvRecord> readCsv(std::string_view text, char delimiter, std::size_t maxRecords, CsvLimitFault* fault)
{
    std::vector<CsvRecord> records;
    std::size_t i = 0;
    // Lines count from 1, and each record keeps the line it starts on.
    std::size_t line = 1;
    std::size_t lineStart = 0; // where the current line begins
    const std::size_t n = text.size();
    CsvLimitFault stop;
    // Line breaks inside a quoted field count too: a line is what an editor shows as one.
    const auto nextLine = [&](std::size_t after) {
        ++line;
        lineStart = after;
    };
    // Counts bytes since the current line began; a break inside a quoted field moves lineStart, so
    // each line of a multi-line field is measured on its own.
    const auto lineTooLong = [&] { return i - lineStart > kMaxCsvLineBytes; };
    // Reaching maxRecords stops reading with no fault and leaves the rest of the text unread; only
    // the two limits set a fault.
    while (i < n && records.size() < maxRecords && !stop.happened()) {
        // A line with nothing on it is no record.
        if (text[i] == '\r' || text[i] == '\n') {
            // CR LF counts as one break, as does a lone CR or LF.
            if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            ++i;
            nextLine(i);
            continue;
        }
        CsvRecord record;
        record.line = line;
        std::string field;
        bool recordEnded = false;
        while (!recordEnded && !stop.happened()) {
            // A field counts as quoted only when its first byte is a quote; a quote later in the
            // field is kept as text.
            const bool quoted = i < n && text[i] == '"';
            if (quoted) {
                ++i;
                const std::size_t quoteStart = i;
                const std::size_t quoteLine = line;
                const std::size_t quoteLineStart = lineStart;
                bool closed = false;
                bool holdsDelimiter = false;
                while (i < n && !lineTooLong()) {
                    const char c = text[i];
                    if (c == '"') {
                        // A doubled quote inside the field stands for one quote character.
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        // A closing quote stands before the delimiter or the line's end; one that
                        // text follows belongs to another field, and this one was never closed.
                        closed = i == n || text[i] == delimiter || text[i] == '\r' || text[i] == '\n';
                        break;
                    }
                    // Remembered for the check after the loop, which refuses a closed quote that
                    // took in both a delimiter and a line break.
                    holdsDelimiter = holdsDelimiter || c == delimiter;
                    field += c;
                    ++i;
                    // Breaks inside the field still count as lines; CR LF is counted at its LF.
                    if (c == '\n' || (c == '\r' && !(i < n && text[i] == '\n')))
                        nextLine(i);
                }
                // A quote that ran over a line break and took a delimiter in has swallowed the
                // start of the next row (a label whose closing quote is missing, and a later
                // label that ends in a quote): a cell of a parts list holds no such text.
                if (closed && line != quoteLine && holdsDelimiter)
                    closed = false;
                // Unless the line is already too long, the field is taken again as the raw rest of
                // its line from after the opening quote, with line and lineStart put back:
                // x,"ab"c,d gives the fields x and ab"c,d, marked unclosedQuote.
                if (!closed && !lineTooLong()) {
                    // Taking the rest of the file into one field would hide every row after it.
                    i = std::min(text.find_first_of("\r\n", quoteStart), n);
                    line = quoteLine;
                    lineStart = quoteLineStart;
                    field.assign(text.substr(quoteStart, i - quoteStart));
                    record.unclosedQuote = true;
                }
            }
            // Unquoted text, or what follows a closing quote, up to the delimiter or line end.
            while (i < n && text[i] != delimiter && text[i] != '\r' && text[i] != '\n' && !lineTooLong())
                field += text[i++];
            // The fault keeps the line where reading stopped, and the record being read is dropped
            // rather than kept half done.
            if (lineTooLong()) {
                stop = {CsvLimitFault::Kind::LineTooLong, line};
                break;
            }
            // Checked before the push, so a record holds at most kMaxCsvFields fields; one more
            // field gives the fault at the record's first line.
            if (record.fields.size() == kMaxCsvFields) {
                stop = {CsvLimitFault::Kind::TooManyFields, record.line};
                break;
            }
            record.fields.push_back(std::move(field));
            record.quoted.push_back(quoted);
            field.clear();
            // Another field always follows a delimiter, even at the end of a line: "a,b," gives
            // three fields, the last one empty.
            if (i < n && text[i] == delimiter) {
                ++i;
                continue;
            }
            recordEnded = true;
            // At the end of the text the record ends without a break; otherwise the break (CR LF
            // as one) is consumed.
            if (i < n) {
                if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
                    ++i;
                ++i;
                nextLine(i);
            }
        }
        if (!stop.happened())
            records.push_back(std::move(record));
    }
    // The fault is written even when none happened, so the caller's value never keeps an older
    // one.
    if (fault != nullptr)
        *fault = stop;
    return records;
}

bool needsFormulaGuard(std::string_view text)
{
    // True for text that starts with one of the listed characters, the apostrophe among them.
    return !text.empty() && std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos;
}

std::string_view withoutFormulaGuard(std::string_view text)
{
    // A leading apostrophe is dropped only when the rest would itself need the guard: "'=A1" gives
    // "=A1" and "''x" gives "'x", but "'abc" stays as it is.
    if (text.size() >= 2 && text.front() == '\'' && needsFormulaGuard(text.substr(1)))
        text.remove_prefix(1);
    return text;
}

char guessCsvDelimiter(std::string_view text)
{
    constexpr std::array<char, 3> candidates = {',', ';', '\t'};
    constexpr int kLines = 20;
    // For each candidate, its count on each of the first kLines lines, leaving out quoted text.
    std::array<std::vector<int>, 3> counts;
    std::array<int, 3> current{};
    bool quoted = false;
    int lines = 0;
    for (std::size_t i = 0; i < text.size() && lines < kLines; ++i) {
        const char c = text[i];
        // Each quote toggles the state, so a doubled quote inside a field leaves it unchanged.
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // A line ends at an LF or at the text's last byte, and that last byte is counted first
        // when it is a candidate.
        if (c == '\n' || i + 1 == text.size()) {
            for (std::size_t k = 0; k < candidates.size(); ++k) {
                if (c == candidates[k])
                    ++current[k];
                counts[k].push_back(current[k]);
                current[k] = 0;
            }
            ++lines;
            continue;
        }
        for (std::size_t k = 0; k < candidates.size(); ++k)
            if (c == candidates[k])
                ++current[k];
    }
    // Best: present on every line with the same count; then the most occurrences.
    char best = ',';
    // Ties keep the earlier candidate in the order comma, semicolon, tab; comma is also the answer
    // when no candidate appears on the first line.
    long bestScore = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const std::vector<int>& perLine = counts[k];
        // A candidate that is missing from the first line is never chosen, whatever the later
        // lines hold.
        if (perLine.empty() || perLine.front() == 0)
            continue;
        long total = 0;
        bool even = true;
        for (const int count : perLine) {
            total += count;
            even = even && count == perLine.front();
        }
        // An even count on every line outweighs any total: "a;b;c\n1;2,5;3\n" gives semicolon with
        // 4 + 1000000, and comma is skipped for being absent from the first line.
        const long score = total + (even ? 1000000L : 0L);
        if (score > bestScore) {
            bestScore = score;
            best = candidates[k];
        }
    }
    return best;
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

std::optional<std::string> utf16AsUtf8(std::string_view bytes)
{
    bool little = false;
    if (bytes.starts_with("\xFF\xFE")) {
        little = true;
        bytes.remove_prefix(2);
    } else if (bytes.starts_with("\xFE\xFF")) {
        bytes.remove_prefix(2);
    } else {
        // No mark: a text whose every other byte is zero, and only those, is UTF-16 of Latin text.
        const std::size_t sample = std::min<std::size_t>(bytes.size(), 512) & ~std::size_t{1};
        if (sample < 4)
            return std::nullopt;
        std::size_t evenZero = 0;
        std::size_t oddZero = 0;
        for (std::size_t i = 0; i < sample; i += 2) {
            evenZero += bytes[i] == '\0';
            oddZero += bytes[i + 1] == '\0';
        }
        const std::size_t pairs = sample / 2;
        // Little-endian when at least 90% of the odd bytes are zero and no even byte is,
        // big-endian in the mirrored case; 100 pairs with 95 zero odd bytes and no zero even byte
        // read as little-endian.
        if (oddZero * 10 >= pairs * 9 && evenZero == 0)
            little = true;
        else if (!(evenZero * 10 >= pairs * 9 && oddZero == 0))
            return std::nullopt;
    }
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return little ? static_cast<char32_t>(a | (b << 8)) : static_cast<char32_t>((a << 8) | b);
    };
    // A trailing odd byte is ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // A high surrogate followed by a low one joins into one code point: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner becomes
        // U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

TextEncoding guessTextEncoding(std::string_view text)
{
    // Any byte that cannot start or continue well-formed UTF-8 makes the answer Windows1250; text
    // with no byte above 0x7F is Utf8.
    text = withoutByteOrderMark(text);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        unsigned minimum = 0;
        unsigned value = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
            minimum = 0x80;
            value = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            minimum = 0x800;
            value = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            minimum = 0x10000;
            value = c & 0x07u;
        } else {
            return TextEncoding::Windows1250;
        }
        // A sequence cut off by the end of the text is not UTF-8.
        if (i + static_cast<std::size_t>(follow) >= text.size())
            return TextEncoding::Windows1250;
        for (int k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0u) != 0x80u)
                return TextEncoding::Windows1250;
            value = (value << 6) | (next & 0x3Fu);
        }
        // Overlong forms, values past U+10FFFF and surrogates are refused: E0 80 80 gives 0, which
        // is below the minimum 0x800.
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return TextEncoding::Windows1250;
        i += static_cast<std::size_t>(follow) + 1;
    }
    return TextEncoding::Utf8;
}

} // namespace korvadel
