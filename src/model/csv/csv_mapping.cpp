/*
 * Names the targets a spreadsheet column can hold, turns header words into targets, reads and
 * writes the comma-separated mapping text, and keeps remembered mappings in a text file with one
 * line per header. Named targets come from kNamedTargets, and information targets from their
 * offset from Info1, so csvTargetName and csvTargetFromName read back each other's output.
 * parseCsvMapping and formatCsvMapping are built on that pair. Guessing goes from looksLikeHeader,
 * which decides whether the first record is a header, to guessCsvMapping, which calls
 * guessCsvTarget for each column. readCsvMappings and rememberCsvMapping share one line format,
 * keyed by csvHeaderKey, so a header seen again finds its mapping.
 */
#include "model/csv/csv_mapping.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "model/csv/csv_cells.h"
#include "model/csv/csv_reader.h"
#include "util/atomic_file.h"
#include "util/readable_file.h"

namespace korvadel {

namespace {

// One row for each target below Info1, holding its name in mapping text and its caption in the
// dialog; information targets are not listed and are formed from their number instead.
struct TargetNames {
    CsvTarget target;
    const char* name;
    const char* caption;
};

// Searched in order by csvTargetName, csvTargetCaption and csvTargetFromName; csvTargetFromName
// compares its folded input with these names as they stand.
constexpr std::array<TargetNames, 13> kNamedTargets = {{
    {CsvTarget::Ignore, "ignore", "(zanemari)"},
    {CsvTarget::Length, "length", "DUZINA"},
    {CsvTarget::Width, "width", "SIRINA"},
    {CsvTarget::Quantity, "quantity", "KOM"},
    {CsvTarget::Label, "label", "OZNAKA"},
    {CsvTarget::Material, "material", "MATERIJAL"},
    {CsvTarget::Grain, "grain", "TEKSTURA"},
    {CsvTarget::Rotate, "rotate", "ROTACIJA"},
    {CsvTarget::Priority, "priority", "PRIORITET"},
    {CsvTarget::EdgeTop, "top", "KT_GORE"},
    {CsvTarget::EdgeBottom, "bottom", "KT_DOLE"},
    {CsvTarget::EdgeLeft, "left", "KT_LEVO"},
    {CsvTarget::EdgeRight, "right", "KT_DESNO"},
}};

// Header words, folded by foldedCsvWord(), and what they name.
struct HeaderWord {
    const char* word;
    CsvTarget target;
};
// Several words may name one target; guessCsvTarget and csvTargetFromName take the first entry
// whose word matches and pass over the Info1 entry, leaving information columns to the "infoN"
// form.
constexpr std::array<HeaderWord, 64> kHeaderWords = {{
    {"rb", CsvTarget::Ignore},
    {"no", CsvTarget::Ignore},
    {"nr", CsvTarget::Ignore},
    {"#", CsvTarget::Ignore},
    {"duzina", CsvTarget::Length},
    {"length", CsvTarget::Length},
    {"len", CsvTarget::Length},
    {"duljina", CsvTarget::Length},
    {"l", CsvTarget::Length},
    {"sirina", CsvTarget::Width},
    {"width", CsvTarget::Width},
    {"w", CsvTarget::Width},
    {"kom", CsvTarget::Quantity},
    {"komada", CsvTarget::Quantity},
    {"kolicina", CsvTarget::Quantity},
    {"quantity", CsvTarget::Quantity},
    {"qty", CsvTarget::Quantity},
    {"pieces", CsvTarget::Quantity},
    {"pcs", CsvTarget::Quantity},
    {"count", CsvTarget::Quantity},
    {"oznaka", CsvTarget::Label},
    {"naziv", CsvTarget::Label},
    {"opis", CsvTarget::Label},
    {"description", CsvTarget::Label},
    {"name", CsvTarget::Label},
    {"label", CsvTarget::Label},
    {"part", CsvTarget::Label},
    {"partname", CsvTarget::Label},
    {"materijal", CsvTarget::Material},
    {"material", CsvTarget::Material},
    {"materialcode", CsvTarget::Material},
    {"tekstura", CsvTarget::Grain},
    {"grain", CsvTarget::Grain},
    {"texture", CsvTarget::Grain},
    {"rotate", CsvTarget::Rotate},
    {"rotation", CsvTarget::Rotate},
    {"rotacija", CsvTarget::Rotate},
    {"prioritet", CsvTarget::Priority},
    {"priority", CsvTarget::Priority},
    {"ktgore", CsvTarget::EdgeTop},
    {"edgetop", CsvTarget::EdgeTop},
    {"topedge", CsvTarget::EdgeTop},
    {"bandtop", CsvTarget::EdgeTop},
    {"top", CsvTarget::EdgeTop},
    {"gore", CsvTarget::EdgeTop},
    {"ktdole", CsvTarget::EdgeBottom},
    {"edgebottom", CsvTarget::EdgeBottom},
    {"bottomedge", CsvTarget::EdgeBottom},
    {"bandbottom", CsvTarget::EdgeBottom},
    {"bottom", CsvTarget::EdgeBottom},
    {"dole", CsvTarget::EdgeBottom},
    {"ktlevo", CsvTarget::EdgeLeft},
    {"edgeleft", CsvTarget::EdgeLeft},
    {"leftedge", CsvTarget::EdgeLeft},
    {"bandleft", CsvTarget::EdgeLeft},
    {"left", CsvTarget::EdgeLeft},
    {"levo", CsvTarget::EdgeLeft},
    {"ktdesno", CsvTarget::EdgeRight},
    {"edgeright", CsvTarget::EdgeRight},
    {"rightedge", CsvTarget::EdgeRight},
    {"bandright", CsvTarget::EdgeRight},
    {"right", CsvTarget::EdgeRight},
    {"desno", CsvTarget::EdgeRight},
    {"info", CsvTarget::Info1},
}};

} // namespace

std::string csvTargetName(CsvTarget target)
{
    // Information targets take their number from the offset, so Info1 + 2 gives "info3"; the table
    // serves the rest, with "ignore" as a fallback.
    if (target >= CsvTarget::Info1)
        return "info" + std::to_string(static_cast<int>(target) - static_cast<int>(CsvTarget::Info1) + 1);
    for (const TargetNames& t : kNamedTargets)
        if (t.target == target)
            return t.name;
    return "ignore";
}

std::string csvTargetCaption(CsvTarget target)
{
    // Numbered as in csvTargetName, in capitals for the dialog: Info1 + 2 gives "INFO3".
    if (target >= CsvTarget::Info1)
        return "INFO" + std::to_string(static_cast<int>(target) - static_cast<int>(CsvTarget::Info1) + 1);
    for (const TargetNames& t : kNamedTargets)
        if (t.target == target)
            return t.caption;
    return "(zanemari)";
}

std::optional<CsvTarget> csvTargetFromName(std::string_view name)
{
    // Accepts, in this order, a target name, a header word (so "qty" or "l" work in --map too), or
    // "info" followed by a number.
    const std::string word = foldedCsvWord(name);
    for (const TargetNames& t : kNamedTargets)
        if (word == t.name)
            return t.target;
    for (const HeaderWord& h : kHeaderWords)
        if (word == h.word && h.target != CsvTarget::Info1)
            return h.target;
    if (word.starts_with("info")) {
        int field = 0;
        const auto [ptr, ec] = std::from_chars(word.data() + 4, word.data() + word.size(), field);
        // The number must fill the rest of the word and lie in 1..20: "info3" gives Info3, while
        // "info", "info21" and "info3x" give nullopt.
        if (ec == std::errc() && ptr == word.data() + word.size() && field >= 1 && field <= 20)
            return infoTarget(field);
    }
    return std::nullopt;
}

CsvTarget guessCsvTarget(std::string_view header)
{
    const std::string word = foldedCsvWord(trimmedCell(header));
    // A word longer than "info" that starts with it is taken only in the "infoN" form: "info7"
    // gives Info7, and "info21" or "informacija" gives Ignore rather than reaching the word table.
    if (word.starts_with("info") && word.size() > 4) {
        if (const auto target = csvTargetFromName(word))
            return *target;
        return CsvTarget::Ignore;
    }
    // Otherwise the first matching header word decides; an unknown header, and a bare "info", give
    // Ignore.
    for (const HeaderWord& h : kHeaderWords)
        if (word == h.word && h.target != CsvTarget::Info1)
            return h.target;
    return CsvTarget::Ignore;
}

std::string csvUnitName(CsvUnit unit)
{
    switch (unit) {
    case CsvUnit::Centimetres:
        return "cm";
    case CsvUnit::Metres:
        return "m";
    case CsvUnit::Inches:
        return "in";
    case CsvUnit::Millimetres:
        // Millimetres breaks out to the shared "mm" return.
        break;
    }
    return "mm";
}

std::optional<CsvUnit> csvUnitFromName(std::string_view name)
{
    // Each unit's own name is compared with the folded input, so only what folds to "mm", "cm",
    // "m" or "in" is recognised.
    for (const CsvUnit unit : {CsvUnit::Millimetres, CsvUnit::Centimetres, CsvUnit::Metres, CsvUnit::Inches})
        if (foldedCsvWord(name) == csvUnitName(unit))
            return unit;
    return std::nullopt;
}

std::optional<std::vector<CsvTarget>> parseCsvMapping(std::string_view text)
{
    std::vector<CsvTarget> mapping;
    std::size_t start = 0;
    // The loop runs while start <= size, so every comma ends a field and the text after the last
    // comma is one more field: "length,,width" gives Length, Ignore, Width; "length," ends with
    // Ignore; empty text gives a single Ignore.
    while (start <= text.size()) {
        // With no comma left, find gives npos and min turns it into the text's end, which also
        // ends the loop once start passes it.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name = trimmedCell(text.substr(start, comma - start));
        // An empty name is Ignore; any unknown name rejects the whole text rather than shifting
        // the columns after it.
        const auto target = name.empty() ? std::optional<CsvTarget>(CsvTarget::Ignore) : csvTargetFromName(name);
        if (!target)
            return std::nullopt;
        mapping.push_back(*target);
        start = comma + 1;
    }
    return mapping;
}

std::string formatCsvMapping(const std::vector<CsvTarget>& mapping)
{
    std::string out;
    for (std::size_t i = 0; i < mapping.size(); ++i) {
        if (i > 0)
            out += ',';
        // Ignore is written as "ignore" and information fields as "infoN", and parseCsvMapping
        // reads both back as the same targets.
        out += csvTargetName(mapping[i]);
    }
    return out;
}

bool looksLikeHeader(const std::vector<std::string>& firstRecord)
{
    // The first field that names a target, or the word "rb", makes the record a header; otherwise
    // it counts as one only when none of its fields reads as a number.
    bool anyNumber = false;
    for (const std::string& field : firstRecord) {
        const std::string word = foldedCsvWord(trimmedCell(field));
        if (!word.empty() && guessCsvTarget(field) != CsvTarget::Ignore)
            return true;
        // kHeaderWords maps "rb" to Ignore, so the check above never counts it; this check does.
        if (word == "rb")
            return true;
        anyNumber = anyNumber || csvNumber(field).has_value();
    }
    return !anyNumber;
}

std::vector<CsvTarget> guessCsvMapping(const std::vector<std::string>& firstRecord, bool headerRow)
{
    // Columns that are not named stay Ignore; the mapping always has one entry per field of the
    // first record.
    std::vector<CsvTarget> mapping(firstRecord.size(), CsvTarget::Ignore);
    if (headerRow) {
        // Indexed by the target's value, so it covers every target up to the twentieth information
        // field.
        bool taken[kCsvTargetCount] = {};
        for (std::size_t c = 0; c < firstRecord.size(); ++c) {
            const CsvTarget target = guessCsvTarget(firstRecord[c]);
            // A name used twice maps its first column only.
            if (target != CsvTarget::Ignore && !taken[static_cast<int>(target)]) {
                taken[static_cast<int>(target)] = true;
                mapping[c] = target;
            }
        }
        return mapping;
    }
    // Without a header, columns are taken by position: the first five as listed, any further ones
    // ignored, so a record of three fields gets Length, Width, Quantity.
    constexpr std::array<CsvTarget, 5> plain = {CsvTarget::Length, CsvTarget::Width, CsvTarget::Quantity,
                                                CsvTarget::Label, CsvTarget::Material};
    for (std::size_t c = 0; c < mapping.size() && c < plain.size(); ++c)
        mapping[c] = plain[c];
    return mapping;
}

std::string csvHeaderKey(const std::vector<std::string>& header)
{
    std::string key;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (i > 0)
            key += '|';
        // Fields are trimmed and joined by '|'. A tab, line break or '|' inside a field becomes a
        // space, so the key can neither split the file's tab-separated line nor be confused with
        // the join: fields "a|b" and "c" give "a b|c".
        for (const char c : trimmedCell(header[i]))
            key += (c == '\t' || c == '\r' || c == '\n' || c == '|') ? ' ' : c;
    }
    return key;
}

std::map<std::string, RememberedCsvMapping> readCsvMappings(const std::string& path)
{
    std::map<std::string, RememberedCsvMapping> out;
    // A line per remembered header; anything that is not a small regular file counts as none.
    constexpr std::uint64_t kMaxMappingFileSize = 1024 * 1024;
    std::string text;
    (void)readWholeFile(path, kMaxMappingFileSize, text);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A line ending in CR LF loses its CR, so the mapping text after the second tab ends
        // cleanly.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab1 = line.find('\t');
        // Both tabs are needed, and a line with fewer is skipped; the key is the text before the
        // first tab.
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            continue;
        // The unit lies between the tabs and the mapping after the second; a line whose unit or
        // any target name is unknown is left out, and a later line with the same key replaces an
        // earlier one.
        const auto unit = csvUnitFromName(std::string_view(line).substr(tab1 + 1, tab2 - tab1 - 1));
        const auto mapping = parseCsvMapping(std::string_view(line).substr(tab2 + 1));
        // A mapping for more columns than a record can have belongs to no header that is read.
        if (unit && mapping && mapping->size() <= kMaxCsvFields)
            out[line.substr(0, tab1)] = {*unit, *mapping};
    }
    return out;
}

bool rememberCsvMapping(const std::string& path, const std::vector<std::string>& header,
                        const RememberedCsvMapping& mapping)
{
    // The file is read again and rewritten whole, so lines for other headers are kept and only
    // this header's line is replaced; std::map writes them sorted by key.
    std::map<std::string, RememberedCsvMapping> all = readCsvMappings(path);
    all[csvHeaderKey(header)] = mapping;
    std::string text;
    for (const auto& [key, m] : all)
        text += key + "\t" + csvUnitName(m.unit) + "\t" + formatCsvMapping(m.mapping) + "\n";
    // Only rc::Ok from the atomic write counts as success.
    return writeFileAtomically(
               path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               WriteFailureCodes{rc::FileAccessError, rc::DiscFull, rc::UnexpectedError}) == rc::Ok;
}

} // namespace korvadel
