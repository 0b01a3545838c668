/*
 * Turns a folder of hand-edited sources into the binary and text files a program folder holds. The
 * sources are settings.txt, the boards, edge-band, other-material, default-band and TableKT CSVs,
 * and an optional sample job. Every value is checked against its range and field capacity, and
 * text is converted to the stored code page. Any problem throws DataSetError tagged "file:line".
 * readDataSet fills a DataSet in a fixed order, because default bands, TableKT and the sample job
 * look codes up in catalogues read before them. writeDataSet then writes each part atomically,
 * with the sample job under 01_DATA.
 */
#include "data_set.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "model/lists/catalogue.h"
#include "model/files/job_file.h"
#include "model/lists/side_lists.h"
#include "model/files/table_kt.h"
#include "util/atomic_file.h"
#include "util/bytes.h"
#include "util/codec.h"
#include "util/paths.h"
#include "util/text_tools.h"
#include "util/letter_case.h"

#ifndef KORVADEL_DATA_SOURCE_DIR
// Used when the build defines no source folder; being relative, it resolves against the working
// directory.
#define KORVADEL_DATA_SOURCE_DIR "data"
#endif

namespace korvadel::dataset {

namespace {

// Where a value came from, for error messages.
struct Origin {
    std::string file;
    int line = 0;

    // Never returns: the message reads like "boards.csv:4: empty code", so every parse error
    // points at the source line.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw DataSetError(file + ":" + std::to_string(line) + ": " + what);
    }
};

// Strips spaces, tabs and carriage returns, so CRLF files read like LF ones; an all-blank input
// gives an empty string, e.g. "  a b\r" becomes "a b".
std::string trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

std::string readSource(const std::string& dir, const std::string& name)
{
    // Binary mode keeps the bytes exactly as stored; any CRs are removed later by trim.
    std::ifstream in(dir + "/" + name, std::ios::binary);
    if (!in)
        throw DataSetError(dir + "/" + name + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool sourceExists(const std::string& dir, const std::string& name)
{
    // Only the optional sample_job.txt is probed this way; every other source must exist, or
    // readSource throws.
    return fileExists(dir + "/" + name);
}

// Lines that carry data: not blank and not a "#" comment.
std::vector<std::pair<int, std::string>> dataLines(std::string_view text)
{
    // Pairs of (1-based physical line number, trimmed text), so origins match what an editor
    // shows.
    std::vector<std::pair<int, std::string>> lines;
    int number = 0;
    std::size_t start = 0;
    // "<=" lets a final line without a trailing newline still be read; empty text yields one blank
    // line, which is dropped.
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        // Blank and comment lines are counted too: "a\n\n#c\nb" gives (1,"a") and (4,"b").
        ++number;
        const std::string line = trim(text.substr(start, end - start));
        if (!line.empty() && line[0] != '#')
            lines.emplace_back(number, line);
        // Stopping here, rather than after advancing, keeps start from passing the end of the
        // text.
        if (end == text.size())
            break;
        start = end + 1;
    }
    return lines;
}

struct KeyValue {
    Origin origin;
    std::string key;
    std::string value;
};

std::vector<KeyValue> keyValues(std::string_view text, const std::string& file)
{
    std::vector<KeyValue> result;
    for (const auto& [number, line] : dataLines(text)) {
        const Origin origin{file, number};
        // Splits at the first '=', so a value may itself contain '=': "note = a=b" gives key
        // "note" and value "a=b".
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            origin.fail("expected \"key = value\"");
        result.push_back(
            {origin, trim(std::string_view(line).substr(0, eq)), trim(std::string_view(line).substr(eq + 1))});
    }
    return result;
}

// One CSV line: commas separate fields; a field in double quotes may hold commas and "" for ".
std::vector<std::string> splitCsv(std::string_view line, const Origin& origin)
{
    // Always yields at least one field: an empty line gives one empty field, and "a," gives "a"
    // and an empty field.
    std::vector<std::string> fields;
    std::string field;
    std::size_t i = 0;
    for (;;) {
        field.clear();
        // Only spaces are skipped before a field; tabs stay part of an unquoted field until trim
        // removes them.
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size())
                    origin.fail("unterminated quoted field");
                if (line[i] == '"') {
                    // A doubled quote inside quotes is one literal quote: "a ""b"", c" becomes a
                    // "b", c, all in one field.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Only spaces may follow the closing quote before the comma or the end of the line;
            // the quoted content itself is not trimmed.
            while (i < line.size() && line[i] == ' ')
                ++i;
            if (i < line.size() && line[i] != ',')
                origin.fail("text after a closing quote");
        } else {
            while (i < line.size() && line[i] != ',')
                field += line[i++];
            // Unquoted fields are trimmed, so surrounding spaces, tabs and CRs never reach the
            // parsers.
            field = trim(field);
        }
        fields.push_back(field);
        if (i >= line.size())
            break;
        ++i; // the comma
    }
    return fields;
}

// A CSV source with a header line naming its columns.
class CsvRow {
  public:
    CsvRow(Origin origin, const std::vector<std::string>& header, std::vector<std::string> fields)
        : origin_(std::move(origin)), header_(header), fields_(std::move(fields))
    {
        // Every row must have exactly as many fields as the header, so a missing or extra comma is
        // reported at its line.
        if (fields_.size() != header_.size())
            origin_.fail("expected " + std::to_string(header_.size()) + " fields, found " +
                         std::to_string(fields_.size()));
    }

    // Looks the column up by header name each call, so columns may appear in any order and extra
    // ones are ignored; asking for an absent column fails at this row.
    [[nodiscard]] const std::string& text(std::string_view column) const
    {
        const auto it = std::find(header_.begin(), header_.end(), column);
        if (it == header_.end())
            origin_.fail("the header has no column \"" + std::string(column) + "\"");
        return fields_[static_cast<std::size_t>(it - header_.begin())];
    }
    [[nodiscard]] const Origin& origin() const { return origin_; }

  private:
    Origin origin_;
    // Held by reference: the header vector must outlive the row, which forEachCsvRow guarantees by
    // keeping it alive across the whole loop.
    const std::vector<std::string>& header_;
    std::vector<std::string> fields_;
};

// The first data line, after blanks and comments, is the header; a file holding only a header
// calls fn zero times.
template <typename Fn> void forEachCsvRow(const std::string& dir, const std::string& file, Fn fn)
{
    const auto lines = dataLines(readSource(dir, file));
    if (lines.empty())
        throw DataSetError(dir + "/" + file + ": no header line");
    const std::vector<std::string> header = splitCsv(lines.front().second, {file, lines.front().first});
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Origin origin{file, lines[i].first};
        fn(CsvRow(origin, header, splitCsv(lines[i].second, origin)));
    }
}

std::int64_t parseInteger(const std::string& s, const Origin& origin, std::int64_t min, std::int64_t max)
{
    std::int64_t v = 0;
    // from_chars accepts a leading '-' but not '+', spaces or trailing text; "12a" fails the end
    // check, and values beyond int64 fail through ec.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        origin.fail("\"" + s + "\" is not a whole number");
    // Both bounds are inclusive, and these ranges are what make the narrowing casts in the callers
    // lossless.
    if (v < min || v > max)
        origin.fail(s + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return v;
}

double parseNumber(const std::string& s, const Origin& origin)
{
    double v = 0;
    // The locale-independent from_chars needs '.' as decimal point, so "1,5" fails on the end
    // check.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        origin.fail("\"" + s + "\" is not a number");
    return v;
}

std::uint8_t parseByte(const std::string& s, const Origin& o)
{
    return static_cast<std::uint8_t>(parseInteger(s, o, 0, 255));
}
std::uint16_t parseU16(const std::string& s, const Origin& o)
{
    return static_cast<std::uint16_t>(parseInteger(s, o, 0, 65535));
}
std::int32_t parseI32(const std::string& s, const Origin& o)
{
    return static_cast<std::int32_t>(parseInteger(s, o, INT32_MIN, INT32_MAX));
}

// Whether `bytes`, the stored form of `utf8`, kept every character: the codec writes what the
// code page lacks as "?".
bool codePageHoldsAll(const std::string& utf8, const std::string& bytes)
{
    // A character the code page lacks adds an extra '?', so the counts differ; a '?' already in
    // the source appears in both counts and is not mistaken for a loss.
    return std::count(bytes.begin(), bytes.end(), '?') == std::count(utf8.begin(), utf8.end(), '?');
}

// UTF-8 source text as stored; refuses what the code page or the field cannot hold rather than
// letting the catalogue silently differ from its source.
std::string stored(const std::string& utf8, std::size_t capacity, const Origin& origin)
{
    // The capacity is checked on the converted single-byte form, not on the UTF-8 source, so an
    // accented letter the code page holds counts as one character.
    const std::string bytes = toWindows1250(utf8);
    if (!codePageHoldsAll(utf8, bytes))
        origin.fail("\"" + utf8 + "\" holds characters the stored code page lacks");
    if (bytes.size() > capacity)
        origin.fail("\"" + utf8 + "\" is longer than " + std::to_string(capacity) + " characters");
    return bytes;
}

// Codes are matched ignoring letter case everywhere; keeping them upper-case in the data keeps
// the generated files tidy and every code's spelling the same wherever it appears.
std::string storedCode(const std::string& code, std::size_t capacity, const Origin& origin)
{
    // Checks run in order: empty, then upper-case, then the code page and length check in stored.
    if (code.empty())
        origin.fail("empty code");
    for (const char c : code)
        if (upperCase(c) != c)
            origin.fail("code \"" + code + "\" must be upper-case");
    return stored(code, capacity, origin);
}

template <typename List> void checkUniqueCode(const List& list, const std::string& code, const Origin& origin)
{
    // The list holds only rows read so far, so the error is reported at the second occurrence of
    // the code.
    if (findByCode(list, code))
        origin.fail("code \"" + code + "\" appears twice");
}

std::uint32_t parseColour(const std::string& s, const Origin& origin)
{
    // "system:N" sets the top bit over N in 0..255: "system:5" becomes 0x80000005.
    if (s.rfind("system:", 0) == 0)
        return 0x80000000u | parseByte(s.substr(7), origin);
    if (s.size() != 7 || s[0] != '#')
        origin.fail("colour \"" + s + "\" must be #RRGGBB or system:N");
    std::uint32_t rgb = 0;
    // Base 16 accepts either letter case; no sign or other text is allowed within the six digits.
    const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 7, rgb, 16);
    if (ec != std::errc() || end != s.data() + 7)
        origin.fail("colour \"" + s + "\" must be #RRGGBB or system:N");
    // Stored as 0x00BBGGRR.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

TrimSet parseTrims(const std::string& s, const Origin& origin)
{
    // Reuses the CSV splitter, so "10, 10, 5, 5" and quoted parts both work; the order is length
    // 1, length 2, width 1, width 2.
    const auto parts = splitCsv(s, origin);
    if (parts.size() != 4)
        origin.fail("a trim set is four numbers: length 1, length 2, width 1, width 2");
    return {parseU16(parts[0], origin), parseU16(parts[1], origin), parseU16(parts[2], origin),
            parseU16(parts[3], origin)};
}

using Setter = std::function<void(SettingsBlock&, const std::string&, const Origin&)>;

Setter flag(void (SettingsBlock::*set)(std::uint8_t))
{
    // Adapts a byte setter: any value 0..255 is accepted, not just 0 and 1.
    return [set](SettingsBlock& s, const std::string& v, const Origin& o) { (s.*set)(parseByte(v, o)); };
}

const std::map<std::string, Setter, std::less<>>& settingSetters()
{
    // Built once on first use; std::less<> allows lookup without building a key string, and any
    // key missing here is rejected by parseSettings.
    static const std::map<std::string, Setter, std::less<>> setters = {
        {"writeBackFlag", flag(&SettingsBlock::setWriteBackFlag)},
        {"lengthUnit", [](SettingsBlock& s, const std::string& v,
                          const Origin& o) { s.setLengthUnit(static_cast<std::int32_t>(parseInteger(v, o, 1, 3))); }},
        {"mergeEqualElements", flag(&SettingsBlock::setMergeEqualElements)},
        {"sortAfterEntry", flag(&SettingsBlock::setSortAfterEntry)},
        {"entryOrder", flag(&SettingsBlock::setEntryOrder)},
        {"edgeBandingEnabled", flag(&SettingsBlock::setEdgeBandingEnabled)},
        {"elementLabelsEnabled", flag(&SettingsBlock::setElementLabelsEnabled)},
        {"autoOversize", flag(&SettingsBlock::setAutoOversize)},
        {"liveFilterOff", flag(&SettingsBlock::setLiveFilterOff)},
        {"grainDefault", flag(&SettingsBlock::setGrainDefault)},
        {"clearLengthAfterEntry", flag(&SettingsBlock::setClearLengthAfterEntry)},
        {"clearWidthAfterEntry", flag(&SettingsBlock::setClearWidthAfterEntry)},
        {"clearQuantityAfterEntry", flag(&SettingsBlock::setClearQuantityAfterEntry)},
        {"clearLabelAfterEntry", flag(&SettingsBlock::setClearLabelAfterEntry)},
        {"clearBandsAfterEntry", flag(&SettingsBlock::setClearBandsAfterEntry)},
        {"proposeFileName", flag(&SettingsBlock::setProposeFileName)},
        {"askNewWindow", flag(&SettingsBlock::setAskNewWindow)},
        {"showWallpaper", flag(&SettingsBlock::setShowWallpaper)},
        {"trimSet1",
         [](SettingsBlock& s, const std::string& v, const Origin& o) { s.setTrimSet(1, parseTrims(v, o)); }},
        {"trimSet2",
         [](SettingsBlock& s, const std::string& v, const Origin& o) { s.setTrimSet(2, parseTrims(v, o)); }},
        {"trimSetSelector", flag(&SettingsBlock::setTrimSetSelector)},
        {"boardSortOrder", flag(&SettingsBlock::setBoardSortOrder)},
        {"otherMaterialSortOrder", flag(&SettingsBlock::setOtherMaterialSortOrder)},
        {"roundingExponent",
         [](SettingsBlock& s, const std::string& v, const Origin& o) {
             s.setRoundingExponent(static_cast<std::int8_t>(parseInteger(v, o, -6, 6)));
         }},
        {"edgeBandAllowance",
         [](SettingsBlock& s, const std::string& v, const Origin& o) { s.setEdgeBandAllowance(parseI32(v, o)); }},
        {"cutPricePerMetre",
         [](SettingsBlock& s, const std::string& v, const Origin& o) { s.setCutPricePerMetre(parseNumber(v, o)); }},
        {"bandingPricePerMetre",
         [](SettingsBlock& s, const std::string& v, const Origin& o) { s.setBandingPricePerMetre(parseNumber(v, o)); }},
        {"sawKerf",
         [](SettingsBlock& s, const std::string& v, const Origin& o) {
             s.setSawKerf(static_cast<std::int32_t>(parseInteger(v, o, 0, 50)));
         }},
        {"firstCutDirection",
         [](SettingsBlock& s, const std::string& v, const Origin& o) {
             // 0 means first cuts along the length; 1 passes false.
             s.setFirstCutsAlongLength(parseInteger(v, o, 0, 1) == 0);
         }},
        {"cuttingStages",
         [](SettingsBlock& s, const std::string& v, const Origin& o) {
             s.setCuttingStages(static_cast<int>(parseInteger(v, o, 0, 3)));
         }},
        {"offcutMinimumLength",
         [](SettingsBlock& s, const std::string& v, const Origin& o) {
             s.setOffcutMinimumLength(static_cast<std::int32_t>(parseInteger(v, o, 1, 9999)));
         }},
        {"offcutMinimumWidth",
         [](SettingsBlock& s, const std::string& v, const Origin& o) {
             s.setOffcutMinimumWidth(static_cast<std::int32_t>(parseInteger(v, o, 1, 9999)));
         }},
        {"printEdgeBanding", flag(&SettingsBlock::setPrintEdgeBanding)},
        {"printInMillimetres", flag(&SettingsBlock::setPrintInMillimetres)},
        {"blackTablePrint", flag(&SettingsBlock::setBlackTablePrint)},
        {"symbolicEdgeNotation", flag(&SettingsBlock::setSymbolicEdgeNotation)},
        {"controlsBackgroundColour", [](SettingsBlock& s, const std::string& v,
                                        const Origin& o) { s.setControlsBackgroundColour(parseColour(v, o)); }},
        {"mainWindowBackgroundColour", [](SettingsBlock& s, const std::string& v,
                                          const Origin& o) { s.setMainWindowBackgroundColour(parseColour(v, o)); }},
        {"selectedTextColour",
         [](SettingsBlock& s, const std::string& v, const Origin& o) { s.setSelectedTextColour(parseColour(v, o)); }},
        {"selectedTextBackgroundColour", [](SettingsBlock& s, const std::string& v,
                                            const Origin& o) { s.setSelectedTextBackgroundColour(parseColour(v, o)); }},
    };
    return setters;
}

} // namespace

std::string bundledSourceDir()
{
    return KORVADEL_DATA_SOURCE_DIR;
}

SettingsBlock parseSettings(std::string_view text, const std::string& fileName)
{
    // A setting absent from the text keeps whatever SettingsBlock's default holds.
    SettingsBlock settings;
    // The print header's texts are scrambled with the key, so both are applied last.
    std::string userTexts[4];
    std::string key;
    std::map<std::string, Origin> seen;
    for (const KeyValue& kv : keyValues(text, fileName)) {
        // Every key, user texts and scrambleKey included, may appear only once; the first origin
        // is kept.
        if (!seen.emplace(kv.key, kv.origin).second)
            kv.origin.fail("\"" + kv.key + "\" is set twice");
        // Matches exactly "userText1" to "userText4"; "userText5" or "userText10" falls through to
        // the unknown-setting error.
        if (kv.key.size() == 9 && kv.key.rfind("userText", 0) == 0 && kv.key[8] >= '1' && kv.key[8] <= '4') {
            const int n = kv.key[8] - '0';
            // userText2 may hold 150 characters; the other three share the general open-string
            // limit.
            userTexts[n - 1] = stored(kv.value, n == 2 ? 150 : SettingsBlock::kOpenStringWriteLimit, kv.origin);
        } else if (kv.key == "scrambleKey") {
            key = stored(kv.value, SettingsBlock::kOpenStringWriteLimit, kv.origin);
        } else if (const auto it = settingSetters().find(kv.key); it != settingSetters().end()) {
            it->second(settings, kv.value, kv.origin);
        } else {
            kv.origin.fail("unknown setting \"" + kv.key + "\"");
        }
    }
    // Applied after the loop, so scrambleKey may come before or after the texts it scrambles.
    settings.setScrambleKey(key);
    for (int n = 1; n <= 4; ++n)
        settings.setScrambledUserText(n, ScrambleText(key, userTexts[n - 1]));
    settings.stampProgramStart();
    return settings;
}

namespace {

BoardCatalogue readBoards(const std::string& dir)
{
    BoardCatalogue boards;
    // Rows become boards in file order; length and width are limited to 1..65535 even though
    // stored as 32-bit.
    forEachCsvRow(dir, "boards.csv", [&](const CsvRow& row) {
        const Origin& o = row.origin();
        BoardMaterial b;
        // Code capacity 10, label 40 and aux_text 31, each measured on the stored code page.
        const std::string code = storedCode(row.text("code"), 10, o);
        checkUniqueCode(boards, code, o);
        b.setCode(code);
        b.setLabel(stored(row.text("label"), 40, o));
        b.setLength(static_cast<std::int32_t>(parseInteger(row.text("length"), o, 1, 65535)));
        b.setWidth(static_cast<std::int32_t>(parseInteger(row.text("width"), o, 1, 65535)));
        b.setGrain(static_cast<std::uint8_t>(parseInteger(row.text("grain"), o, 0, 1)));
        b.setPricePerSquareMetre(parseNumber(row.text("price_per_m2"), o));
        b.setNumber(parseI32(row.text("number"), o));
        b.setCriticalStock(parseU16(row.text("critical_stock"), o));
        b.setAuxText(stored(row.text("aux_text"), 31, o));
        b.setAuxNumber(parseU16(row.text("aux_number"), o));
        boards.push_back(b);
    });
    return boards;
}

EdgeBandCatalogue readEdgeBands(const std::string& dir)
{
    EdgeBandCatalogue bands;
    forEachCsvRow(dir, "edge_bands.csv", [&](const CsvRow& row) {
        const Origin& o = row.origin();
        EdgeBandType b;
        // Job band lists hold codes of 10 and labels of 40 characters: keep within them.
        const std::string code = storedCode(row.text("code"), 10, o);
        checkUniqueCode(bands, code, o);
        b.setCode(code);
        b.setLabel(stored(row.text("label"), 40, o));
        b.setThickness(parseNumber(row.text("thickness"), o));
        b.setBandWidth(parseU16(row.text("width"), o));
        b.setPrice(parseNumber(row.text("price"), o));
        // Stock and critical stock are narrowed from double to float when stored.
        b.setStock(static_cast<float>(parseNumber(row.text("stock"), o)));
        b.setCriticalStock(static_cast<float>(parseNumber(row.text("critical_stock"), o)));
        b.setOversize(parseI32(row.text("oversize"), o));
        bands.push_back(b);
    });
    return bands;
}

OtherMaterialCatalogue readOtherMaterial(const std::string& dir)
{
    OtherMaterialCatalogue items;
    forEachCsvRow(dir, "other_material.csv", [&](const CsvRow& row) {
        const Origin& o = row.origin();
        OtherMaterial m;
        // Billing items hold codes of 15 and labels of 40 characters.
        const std::string code = storedCode(row.text("code"), 15, o);
        checkUniqueCode(items, code, o);
        m.setCode(code);
        m.setLabel(stored(row.text("label"), 40, o));
        m.setUnit(stored(row.text("unit"), 10, o));
        m.setPricePerUnit(parseNumber(row.text("price"), o));
        m.setStock(parseNumber(row.text("stock"), o));
        m.setCriticalStock(parseNumber(row.text("critical_stock"), o));
        items.push_back(m);
    });
    return items;
}

JobEdgeBand jobBand(std::uint16_t id, const EdgeBandType& catalogueBand)
{
    // Only id, code, label, price and thickness are carried over; width, stock and oversize stay
    // in the catalogue.
    JobEdgeBand band;
    band.setId(id);
    band.setCode(catalogueBand.code());
    band.setLabel(catalogueBand.label());
    band.setPrice(catalogueBand.price());
    band.setThickness(catalogueBand.thickness());
    return band;
}

const EdgeBandType& catalogueBand(const EdgeBandCatalogue& bands, const std::string& code, const Origin& o)
{
    // The returned reference points into the catalogue and stays valid only while it is unchanged.
    const EdgeBandType* band = findByCode(bands, code);
    if (!band)
        o.fail("band \"" + code + "\" is not in edge_bands.csv");
    return *band;
}

void addBand(JobEdgeBandList& list, const std::string& idText, const std::string& code, const EdgeBandCatalogue& bands,
             const Origin& o)
{
    // Ids start at 1 because 0 is what element sides use to mean "no band".
    const auto id = static_cast<std::uint16_t>(parseInteger(idText, o, 1, 255));
    // Ids must be unique within one list; the same band code may still appear under two ids.
    if (idExists(list, id))
        o.fail("band id " + idText + " is used twice");
    list.push_back(jobBand(id, catalogueBand(bands, code, o)));
}

JobEdgeBandList readDefaultBands(const std::string& dir, const EdgeBandCatalogue& bands)
{
    JobEdgeBandList list;
    // Needs the edge-band catalogue already read, since every code is resolved through
    // catalogueBand.
    forEachCsvRow(dir, "default_bands.csv",
                  [&](const CsvRow& row) { addBand(list, row.text("id"), row.text("code"), bands, row.origin()); });
    return list;
}

std::string readTableKt(const std::string& dir, const BoardCatalogue& boards, const EdgeBandCatalogue& bands)
{
    const std::string text = readSource(dir, "TableKT.csv");
    int number = 0;
    std::istringstream lines(text);
    // Read with getline rather than dataLines, so every line is checked as it stands and numbered
    // physically.
    for (std::string line; std::getline(lines, line);) {
        const Origin o{"TableKT.csv", ++number};
        const auto fields = splitTableKtLine(line);
        if (fields.empty())
            continue;
        // The first field names a board, upper-cased before the lookup; each later field must name
        // an edge band.
        if (!findByCode(boards, upperCase(fields[0])))
            o.fail("board \"" + fields[0] + "\" is not in boards.csv");
        for (std::size_t i = 1; i < fields.size(); ++i)
            (void)catalogueBand(bands, fields[i], o);
        // The field count is taken with the CSV splitter, separately from splitTableKtLine, and
        // compared with kTableKtMaxFields.
        if (splitCsv(line, o).size() > kTableKtMaxFields)
            o.fail("more than 15 recommended bands; the program would ignore the rest");
    }
    // The whole text, comments and blank lines included, is converted and returned unchanged, to
    // be written out verbatim.
    const std::string bytes = toWindows1250(text);
    if (!codePageHoldsAll(text, bytes))
        throw DataSetError("TableKT.csv: holds characters the stored code page lacks");
    return bytes;
}

// "a:b" as its two parts, trimmed; `form` names the expected form for the error.
std::pair<std::string, std::string> colonPair(const std::string& value, const Origin& o, const std::string& form)
{
    // Splits at the first colon and trims both parts: "3 : ABS22" gives "3" and "ABS22".
    const auto colon = value.find(':');
    if (colon == std::string::npos)
        o.fail("expected \"" + form + "\"");
    return {trim(value.substr(0, colon)), trim(value.substr(colon + 1))};
}

std::pair<std::string, double> codeAndAmount(const std::string& value, const Origin& o)
{
    const auto [code, amount] = colonPair(value, o, "code:quantity");
    // E.g. "SCREW : 12.5" gives the code and 12.5; the quantity must be a plain number.
    return {code, parseNumber(amount, o)};
}

// The 1-based position of the job's material with this code (the last, should one be listed
// twice); 0 when the job has none.
std::uint16_t materialPosition(const JobMaterialList& materials, std::string_view code)
{
    // Scans the whole list so the last match wins: with materials A, B, A, the code "a" gives 3.
    std::uint16_t position = 0;
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (equalsIgnoringCase(materials[i].code(), code))
            position = static_cast<std::uint16_t>(i + 1);
    return position;
}

void readSampleJob(const std::string& dir, DataSet& data)
{
    Job job;
    std::string current;
    // Keys may come in any order and note, material, band and item keys may repeat; a repeated
    // single-valued key overwrites the earlier one.
    for (const KeyValue& kv : keyValues(readSource(dir, "sample_job.txt"), "sample_job.txt")) {
        const Origin& o = kv.origin;
        if (kv.key == "fileName") {
            // The file name is not converted to the code page; it is used only to form the output
            // path.
            data.sampleJobFileName = kv.value;
        } else if (kv.key == "customerNumber") {
            job.customerNumber = parseI32(kv.value, o);
        } else if (kv.key == "customerName") {
            job.customerName = stored(kv.value, 50, o);
        } else if (kv.key == "customerAddress") {
            job.customerAddress = stored(kv.value, 50, o);
        } else if (kv.key == "customerPhone") {
            job.customerPhone = stored(kv.value, 20, o);
        } else if (kv.key == "note") {
            job.noteLines.push_back(stored(kv.value, 255, o));
        } else if (kv.key == "material") {
            const BoardMaterial* board = findByCode(data.boards, kv.value);
            if (!board)
                o.fail("board \"" + kv.value + "\" is not in boards.csv");
            // The job copy starts from the catalogue board, with its mark set to 1.
            JobMaterial m = *board;
            m.setMark(1);
            job.materials.push_back(m);
        } else if (kv.key == "currentMaterial") {
            // Resolved after the loop, so currentMaterial may precede the material lines it names.
            current = kv.value;
        } else if (kv.key == "band") {
            const auto [id, code] = colonPair(kv.value, o, "id:code");
            addBand(job.edgeBands, id, code, data.edgeBands, o);
        } else if (kv.key == "openItem" || kv.key == "bookedItem") {
            const auto [code, quantity] = codeAndAmount(kv.value, o);
            BillingItemList& items = kv.key == "openItem" ? job.openItems : job.bookedItems;
            if (!addCatalogueItem(items, data.otherMaterial, code, quantity))
                o.fail("item \"" + code + "\" is not in other_material.csv");
        } else {
            o.fail("unknown key \"" + kv.key + "\"");
        }
    }
    // The name must be non-empty and contain no '/', so the job is written directly in 01_DATA.
    if (data.sampleJobFileName.empty() || data.sampleJobFileName.find('/') != std::string::npos)
        throw DataSetError("sample_job.txt: fileName must name a file");
    std::string note;
    // Note lines are joined with "|"; each is at most 255 characters and so is the joined total:
    // two 200-character lines (401) fail.
    for (const auto& line : job.noteLines)
        note += (note.empty() ? "" : "|") + line;
    if (note.size() > 255)
        throw DataSetError("sample_job.txt: the note is longer than 255 characters");

    // Position is 1-based with the last match winning, as materialPosition defines, so position -
    // 1 indexes the list.
    if (const std::uint16_t position = materialPosition(job.materials, current); position != 0) {
        const JobMaterial& material = job.materials[position - 1u];
        job.currentMaterialCode = material.code();
        job.currentMaterialLabel = material.label();
        job.currentMaterialPosition = position;
    }
    // A named current material must match one of the job's materials; omitting the key leaves no
    // current material.
    if (!current.empty() && job.currentMaterialPosition == 0)
        throw DataSetError("sample_job.txt: currentMaterial is not one of the materials");

    // Elements are read after the key/value file so the job's materials and bands are complete for
    // the checks below.
    forEachCsvRow(dir, "sample_job_elements.csv", [&](const CsvRow& row) {
        const Origin& o = row.origin();
        Element e;
        e.setLabel(stored(row.text("label"), Element::kLabelCapacity, o));
        e.setLength(static_cast<std::int32_t>(parseInteger(row.text("length"), o, 1, 65535)));
        e.setWidth(static_cast<std::int32_t>(parseInteger(row.text("width"), o, 1, 65535)));
        e.setQuantity(static_cast<std::uint16_t>(parseInteger(row.text("quantity"), o, 1, 65535)));
        // The material column holds a code, stored as the 1-based position among the job's
        // materials.
        const std::uint16_t index = materialPosition(job.materials, row.text("material"));
        if (index == 0)
            o.fail("material \"" + row.text("material") + "\" is not a material of the job");
        e.setMaterialIndex(index);
        std::array<std::uint8_t, 4> sides{};
        const char* names[] = {"top", "bottom", "left", "right"};
        for (std::size_t s = 0; s < 4; ++s) {
            sides[s] = parseByte(row.text(names[s]), o);
            // Each side holds 0 for no band or the id of one of the job's bands; catalogue bands
            // not added to the job are refused.
            if (sides[s] != 0 && !idExists(job.edgeBands, sides[s]))
                o.fail(std::string(names[s]) + " band " + row.text(names[s]) + " is not a band of the job");
        }
        e.setEdges(sides);
        e.setTexture(static_cast<std::uint8_t>(parseInteger(row.text("texture"), o, 0, 1)));
        e.setPriority(parseByte(row.text("priority"), o));
        job.elements.push_back(e);
    });
    // As the program saves it: every job holds at least the blank information record (id 0).
    if (job.addInfo.empty())
        job.addInfo.emplace_back();
    data.sampleJob = std::move(job);
}

void write(const std::string& path, ResultCode code)
{
    // Turns a failing result code into an exception that carries both its number and its text.
    if (code != rc::Ok)
        throw DataSetError(path + ": cannot be written (" + std::to_string(code) + " " +
                           std::string(resultCodeText(code)) + ")");
}

template <typename List> void writeRecords(const std::string& path, const List& list)
{
    // Records are concatenated back to back in list order, then written in one atomic call.
    std::vector<std::uint8_t> bytes;
    for (const auto& r : list)
        bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
    write(path, writeFileAtomically(path, bytes));
}

} // namespace

DataSet readDataSet(const std::string& sourceDir)
{
    // First error stops the read; nothing is written until writeDataSet receives the complete
    // DataSet.
    DataSet data;
    data.settings = parseSettings(readSource(sourceDir, "settings.txt"));
    // Order matters: boards and edge bands must exist before default bands, TableKT and the sample
    // job are checked against them.
    data.boards = readBoards(sourceDir);
    data.edgeBands = readEdgeBands(sourceDir);
    data.otherMaterial = readOtherMaterial(sourceDir);
    data.defaultBands = readDefaultBands(sourceDir, data.edgeBands);
    data.tableKt = readTableKt(sourceDir, data.boards, data.edgeBands);
    if (sourceExists(sourceDir, "sample_job.txt"))
        readSampleJob(sourceDir, data);
    return data;
}

void writeDataSet(const DataSet& data, const std::string& folder)
{
    // Each file below is written atomically on its own; a failure part way leaves the files
    // already written in place.
    if (ensureDirectory(folder) != rc::Ok)
        throw DataSetError(folder + ": cannot create the folder");
    write(folder + "/Setup.Dat", writeFileAtomically(folder + "/Setup.Dat", data.settings.span()));
    writeRecords(folder + "/Table.T01", data.boards);
    writeRecords(folder + "/KTraka.T01", data.edgeBands);
    writeRecords(folder + "/OstMat.T01", data.otherMaterial);
    write(folder + "/DefKT.Dat", writeBandFile(data.defaultBands, folder + "/DefKT.Dat", false));
    // The string's bytes are written as they are, already in the stored code page.
    const auto* table = reinterpret_cast<const std::uint8_t*>(data.tableKt.data());
    write(folder + "/TableKT.csv", writeFileAtomically(folder + "/TableKT.csv", {table, data.tableKt.size()}));

    // The jobs folder is created even when no sample job was read.
    const std::string jobs = folder + "/01_DATA";
    if (ensureDirectory(jobs) != rc::Ok)
        throw DataSetError(jobs + ": cannot create the folder");
    if (data.sampleJob) {
        const std::string path = jobs + "/" + data.sampleJobFileName;
        write(path, writeJobFile(path, *data.sampleJob));
    }
}

void writeDefaultProgramFolder(const std::string& folder)
{
    // Reads and validates the bundled sources completely before anything is written to the folder.
    writeDataSet(readDataSet(bundledSourceDir()), folder);
}

} // namespace korvadel::dataset
