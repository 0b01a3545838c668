#include "model/csv/csv_import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "model/commands/element_entry.h"
#include "util/atomic_file.h"
#include "util/codec.h"
#include "util/letter_case.h"
#include "util/readable_file.h"

namespace korvadel {

namespace {

constexpr std::int32_t kMaxLength = 65535;
constexpr int kMaxBands = 255;

struct TargetNames {
    CsvTarget target;
    const char* name;
    const char* caption;
};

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

// Header words, folded by headerWord(), and what they name.
struct HeaderWord {
    const char* word;
    CsvTarget target;
};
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

// Lower case ASCII without blanks, "_", "-", ".", "/" and a bracketed unit; the Serbian letters
// with marks as their plain ones (headers are typed either way).
std::string headerWord(std::string_view header)
{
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
        if (c == ' ' || c == '_' || c == '-' || c == '.' || c == '/' || c == '\t')
            continue;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A decimal number with "." or "," as its separator (spreadsheets write either).
std::optional<double> parseNumber(std::string_view text)
{
    text = trimmed(text);
    std::string plain(text);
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
    if (!digit)
        return std::nullopt;
    if (plain.front() == '+')
        plain.erase(0, 1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

double millimetresPer(CsvUnit unit)
{
    switch (unit) {
    case CsvUnit::Centimetres:
        return 10.0;
    case CsvUnit::Metres:
        return 1000.0;
    case CsvUnit::Inches:
        return 25.4;
    case CsvUnit::Millimetres:
        break;
    }
    return 1.0;
}

// Yes / no cells of grain, rotate and priority; nullopt for an empty cell.
std::optional<bool> yesNo(std::string_view text)
{
    const std::string word = headerWord(trimmed(text));
    if (word.empty())
        return std::nullopt;
    for (const char* no : {"0", "ne", "n", "no", "false", "netacno", "f"})
        if (word == no)
            return false;
    return true;
}

// A label as stored text: a line break or a zero byte would break the grid's row and the
// labels printed, so they become blanks. (Information texts keep theirs, as the export writes them.)
// A cell quoted in a note: its first 40 characters, never part of a UTF-8 letter.
std::string quotedCell(std::string_view text)
{
    constexpr std::size_t kQuotedCharacters = 40;
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end)
        if ((static_cast<unsigned char>(text[end]) & 0xC0u) != 0x80u && seen++ == kQuotedCharacters)
            break;
    return "\"" + std::string(text.substr(0, end)) + "\"";
}

} // namespace

std::string csvFileRefusalText(ReadRefusal refusal)
{
    switch (refusal) {
    case ReadRefusal::Folder:
        return "%1 je folder, a ne fajl.";
    case ReadRefusal::NotRegular:
        return "%1 nije obican fajl (uredjaj, cev ili soket).";
    case ReadRefusal::TooLarge:
        return "Fajl %1 je veci od " + std::to_string(kMaxCsvFileSize) +
               " bajtova, koliko najvise moze imati spisak za uvoz.";
    default:
        return "Fajl %1 ne moze da se procita.";
    }
}

std::string csvTargetName(CsvTarget target)
{
    if (target >= CsvTarget::Info1)
        return "info" + std::to_string(static_cast<int>(target) - static_cast<int>(CsvTarget::Info1) + 1);
    for (const TargetNames& t : kNamedTargets)
        if (t.target == target)
            return t.name;
    return "ignore";
}

std::string csvTargetCaption(CsvTarget target)
{
    if (target >= CsvTarget::Info1)
        return "INFO" + std::to_string(static_cast<int>(target) - static_cast<int>(CsvTarget::Info1) + 1);
    for (const TargetNames& t : kNamedTargets)
        if (t.target == target)
            return t.caption;
    return "(zanemari)";
}

std::optional<CsvTarget> csvTargetFromName(std::string_view name)
{
    const std::string word = headerWord(name);
    for (const TargetNames& t : kNamedTargets)
        if (word == t.name)
            return t.target;
    for (const HeaderWord& h : kHeaderWords)
        if (word == h.word && h.target != CsvTarget::Info1)
            return h.target;
    if (word.starts_with("info")) {
        int field = 0;
        const auto [ptr, ec] = std::from_chars(word.data() + 4, word.data() + word.size(), field);
        if (ec == std::errc() && ptr == word.data() + word.size() && field >= 1 && field <= 20)
            return infoTarget(field);
    }
    return std::nullopt;
}

CsvTarget guessCsvTarget(std::string_view header)
{
    const std::string word = headerWord(trimmed(header));
    if (word.starts_with("info") && word.size() > 4) {
        if (const auto target = csvTargetFromName(word))
            return *target;
        return CsvTarget::Ignore;
    }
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
        break;
    }
    return "mm";
}

std::optional<CsvUnit> csvUnitFromName(std::string_view name)
{
    for (const CsvUnit unit : {CsvUnit::Millimetres, CsvUnit::Centimetres, CsvUnit::Metres, CsvUnit::Inches})
        if (headerWord(name) == csvUnitName(unit))
            return unit;
    return std::nullopt;
}

std::optional<std::vector<CsvTarget>> parseCsvMapping(std::string_view text)
{
    std::vector<CsvTarget> mapping;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name = trimmed(text.substr(start, comma - start));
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
        out += csvTargetName(mapping[i]);
    }
    return out;
}

std::vector<CsvRecord> decodeCsv(std::string_view bytes, char delimiter, TextEncoding encoding)
{
    // UTF-16 says so itself, whatever encoding was chosen for 8-bit text.
    if (const std::optional<std::string> text = utf16AsUtf8(bytes))
        return readCsv(withoutByteOrderMark(*text), delimiter, kMaxCsvRecords);
    bytes = withoutByteOrderMark(bytes);
    if (encoding == TextEncoding::Utf8)
        return readCsv(bytes, delimiter, kMaxCsvRecords);
    const std::string text = fromWindows1250(bytes);
    return readCsv(text, delimiter, kMaxCsvRecords);
}

bool looksLikeHeader(const std::vector<std::string>& firstRecord)
{
    bool anyNumber = false;
    for (const std::string& field : firstRecord) {
        const std::string word = headerWord(trimmed(field));
        if (!word.empty() && guessCsvTarget(field) != CsvTarget::Ignore)
            return true;
        if (word == "rb")
            return true;
        anyNumber = anyNumber || parseNumber(field).has_value();
    }
    return !anyNumber;
}

std::vector<CsvTarget> guessCsvMapping(const std::vector<std::string>& firstRecord, bool headerRow)
{
    std::vector<CsvTarget> mapping(firstRecord.size(), CsvTarget::Ignore);
    if (headerRow) {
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
    constexpr std::array<CsvTarget, 5> plain = {CsvTarget::Length, CsvTarget::Width, CsvTarget::Quantity,
                                                CsvTarget::Label, CsvTarget::Material};
    for (std::size_t c = 0; c < mapping.size() && c < plain.size(); ++c)
        mapping[c] = plain[c];
    return mapping;
}

CsvImportOptions guessCsvImportOptions(std::string_view bytes)
{
    if (const std::optional<std::string> text = utf16AsUtf8(bytes))
        return guessCsvImportOptions(std::string_view(*text));
    CsvImportOptions options;
    options.encoding = guessTextEncoding(bytes);
    // The delimiter shows in the first lines; the guess needs no decoding.
    options.delimiter = guessCsvDelimiter(withoutByteOrderMark(bytes.substr(0, 64 * 1024)));
    std::string_view head = withoutByteOrderMark(bytes);
    const std::size_t lineEnd = head.find_first_of("\r\n");
    // The first record, which may run over several lines when quoted; a few KB hold it.
    const std::vector<CsvRecord> first =
        decodeCsv(head.substr(0, std::max<std::size_t>(lineEnd == std::string_view::npos ? head.size() : lineEnd,
                                                       std::min<std::size_t>(head.size(), 4096))),
                  options.delimiter, options.encoding);
    if (first.empty()) {
        options.mapping = guessCsvMapping({}, true);
        return options;
    }
    options.headerRow = looksLikeHeader(first.front().fields);
    options.mapping = guessCsvMapping(first.front().fields, options.headerRow);
    return options;
}

CsvImport buildCsvImport(const std::vector<CsvRecord>& records, const CsvImportOptions& options,
                         std::string_view defaultMaterialCode)
{
    CsvImport result;
    std::array<int, kCsvTargetCount> column;
    column.fill(-1);
    for (std::size_t c = 0; c < options.mapping.size(); ++c)
        if (options.mapping[c] != CsvTarget::Ignore && column[static_cast<int>(options.mapping[c])] < 0)
            column[static_cast<int>(options.mapping[c])] = static_cast<int>(c);
    if (column[static_cast<int>(CsvTarget::Length)] < 0 || column[static_cast<int>(CsvTarget::Width)] < 0) {
        result.mappingProblem = "Izaberite kolone za DUZINA i SIRINA.";
        return result;
    }
    // More rows than a job can hold: refused before a single element is built.
    if (records.size() - (options.headerRow && !records.empty() ? 1 : 0) > kMaxJobElements) {
        result.mappingProblem = "Fajl ima vise od " + std::to_string(kMaxJobElements) +
                                " redova, a posao moze imati najvise " + std::to_string(kMaxJobElements) +
                                " elemenata. Nista nije uvezeno.";
        return result;
    }

    // A header name given twice maps its first column only; say which were left unused.
    if (options.headerRow && !records.empty()) {
        const std::vector<std::string>& header = records.front().fields;
        for (std::size_t c = 0; c < header.size() && c < options.mapping.size(); ++c) {
            const CsvTarget named = guessCsvTarget(header[c]);
            const int used = named == CsvTarget::Ignore ? -1 : column[static_cast<int>(named)];
            if (options.mapping[c] == CsvTarget::Ignore && used >= 0 && static_cast<std::size_t>(used) != c)
                result.notes.push_back({records.front().line, "kolona " + std::to_string(c + 1) + " " +
                                                                  quotedCell(header[c]) + " ponavlja kolonu " +
                                                                  std::to_string(used + 1) + " i zanemarena je"});
        }
    }

    const double factor = millimetresPer(options.unit);
    std::unordered_map<std::string, std::uint16_t> materials;
    std::unordered_map<std::string, std::uint8_t> bands;
    std::unordered_map<std::string, std::uint16_t> infos;
    Job& job = result.job;
    job.elements.reserve(records.size());

    const auto materialIndex = [&](std::string_view code) -> std::uint16_t {
        if (code.empty())
            return 0;
        const auto [it, inserted] = materials.try_emplace(upperCase(code), 0);
        if (inserted) {
            JobMaterial m;
            m.setCode(code);
            job.materials.push_back(m);
            it->second = static_cast<std::uint16_t>(job.materials.size());
        }
        return it->second;
    };
    const std::string defaultMaterial(defaultMaterialCode);

    for (std::size_t r = options.headerRow ? 1 : 0; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const auto cell = [&](CsvTarget target) -> std::string_view {
            const int c = column[static_cast<int>(target)];
            if (c < 0 || static_cast<std::size_t>(c) >= record.fields.size())
                return {};
            return trimmed(record.fields[static_cast<std::size_t>(c)]);
        };
        // A text as written: a quoted one keeps its blanks, and the apostrophe that keeps a
        // spreadsheet from reading it as a formula comes off again.
        const auto textCell = [&](CsvTarget target) -> std::string_view {
            const int c = column[static_cast<int>(target)];
            if (c < 0 || static_cast<std::size_t>(c) >= record.fields.size())
                return {};
            const auto k = static_cast<std::size_t>(c);
            const bool quoted = k < record.quoted.size() && record.quoted[k];
            return withoutFormulaGuard(quoted ? std::string_view(record.fields[k]) : trimmed(record.fields[k]));
        };
        bool blank = true;
        for (const std::string& f : record.fields)
            blank = blank && trimmed(f).empty();
        if (blank)
            continue;
        ++result.rowsRead;

        std::string reason;
        if (record.unclosedQuote) {
            result.bad.push_back({record.line, "navodnik nije zatvoren"});
            continue;
        }
        const auto length = [&](CsvTarget target, const char* name) -> std::int32_t {
            const std::string_view text = cell(target);
            const std::optional<double> value = parseNumber(text);
            if (!value) {
                reason = std::string(name) + " nije broj (" + quotedCell(text) + ")";
                return 0;
            }
            // Halves go to the even millimetre, as typed lengths do; the product is first cut to
            // micrometres so that 12.35 cm is judged as the half it was typed as.
            const double mm = std::nearbyint(std::round(*value * factor * 1000.0) / 1000.0);
            if (mm <= 0) {
                reason = std::string(name) + " mora biti veca od 0 (" + quotedCell(text) + ")";
                return 0;
            }
            if (mm > kMaxLength) {
                reason =
                    std::string(name) + " je veca od " + std::to_string(kMaxLength) + " mm (" + quotedCell(text) + ")";
                return 0;
            }
            return static_cast<std::int32_t>(mm);
        };
        Element e;
        e.setLength(length(CsvTarget::Length, "DUZINA"));
        if (reason.empty())
            e.setWidth(length(CsvTarget::Width, "SIRINA"));
        if (reason.empty()) {
            std::uint16_t quantity = 1;
            if (column[static_cast<int>(CsvTarget::Quantity)] >= 0) {
                const std::string_view text = cell(CsvTarget::Quantity);
                const std::optional<double> value = parseNumber(text);
                if (!value || *value != std::floor(*value))
                    reason = "KOM nije ceo broj (" + quotedCell(text) + ")";
                else if (*value < 1 || *value > 65535)
                    reason = "KOM nije izmedju 1 i 65535 (" + quotedCell(text) + ")";
                else
                    quantity = static_cast<std::uint16_t>(*value);
            }
            e.setQuantity(quantity);
        }
        // Band ids of this row, handed out only when the row is taken.
        std::array<std::uint8_t, 4> sides{};
        constexpr std::array<CsvTarget, 4> sideTargets = {CsvTarget::EdgeTop, CsvTarget::EdgeBottom,
                                                          CsvTarget::EdgeLeft, CsvTarget::EdgeRight};
        std::array<std::string, 4> sideCodes;
        std::size_t newBands = 0;
        for (std::size_t s = 0; s < 4 && reason.empty(); ++s) {
            sideCodes[s] = toWindows1250(textCell(sideTargets[s]));
            // 0 in a band column is no band, as a band number 0 is everywhere else.
            if (sideCodes[s] == "0")
                sideCodes[s].clear();
            if (!sideCodes[s].empty() && !bands.contains(upperCase(sideCodes[s])))
                ++newBands;
        }
        if (reason.empty() && bands.size() + newBands > kMaxBands)
            reason = "vise od " + std::to_string(kMaxBands) + " razlicitih kant traka";
        AddInfoRecord info;
        std::string infoKey;
        bool hasInfo = false;
        for (int f = 1; f <= AddInfoRecord::kFieldCount && reason.empty(); ++f) {
            const std::string text = toWindows1250(textCell(infoTarget(f)));
            hasInfo = hasInfo || !text.empty();
            info.setField(f, text);
            infoKey += info.fieldView(f);
            infoKey += '\x1F';
        }
        if (reason.empty() && hasInfo && !infos.contains(infoKey) && infos.size() >= 65535)
            reason = "vise od 65535 razlicitih info tekstova";
        if (!reason.empty()) {
            result.bad.push_back({record.line, std::move(reason)});
            continue;
        }

        for (std::size_t s = 0; s < 4; ++s) {
            if (sideCodes[s].empty())
                continue;
            const auto [it, inserted] = bands.try_emplace(upperCase(sideCodes[s]), 0);
            if (inserted) {
                JobEdgeBand band;
                it->second = static_cast<std::uint8_t>(bands.size());
                band.setId(it->second);
                band.setCode(sideCodes[s]);
                band.setLabel(sideCodes[s]);
                job.edgeBands.push_back(band);
            }
            sides[s] = it->second;
        }
        e.setEdges(sides);
        if (hasInfo) {
            const auto [it, inserted] = infos.try_emplace(infoKey, 0);
            if (inserted) {
                it->second = static_cast<std::uint16_t>(infos.size());
                info.setId(it->second);
                info.refreshLengths();
                job.addInfo.push_back(info);
            }
            e.setAddInfoId(it->second);
        }
        const std::string label = labelFromText(textCell(CsvTarget::Label));
        if (label.size() > Element::kLabelCapacity)
            result.notes.push_back({record.line, "OZNAKA skracena na " + std::to_string(Element::kLabelCapacity) +
                                                     " znakova (" + quotedCell(cell(CsvTarget::Label)) + ")"});
        e.setLabel(label);
        const std::string material = toWindows1250(textCell(CsvTarget::Material));
        e.setMaterialIndex(materialIndex(column[static_cast<int>(CsvTarget::Material)] >= 0 && !material.empty()
                                             ? std::string_view(material)
                                             : std::string_view(defaultMaterial)));
        if (const auto grain = yesNo(cell(CsvTarget::Grain)))
            e.setTexture(*grain ? 1 : 0);
        else if (const auto rotate = yesNo(cell(CsvTarget::Rotate)))
            e.setTexture(*rotate ? 0 : 1);
        if (const auto priority = yesNo(cell(CsvTarget::Priority)))
            e.setPriority(*priority ? 1 : 0);
        job.elements.push_back(e);
    }
    return result;
}

std::string csvBadRowReport(const std::vector<CsvBadRow>& bad)
{
    std::string out;
    for (const CsvBadRow& row : bad)
        out += "red " + std::to_string(row.line) + ": " + row.reason + "\n";
    return out;
}

std::string csvImportReport(const CsvImport& import)
{
    std::vector<CsvBadRow> all = import.bad;
    all.insert(all.end(), import.notes.begin(), import.notes.end());
    std::stable_sort(all.begin(), all.end(), [](const CsvBadRow& a, const CsvBadRow& b) { return a.line < b.line; });
    return csvBadRowReport(all);
}

std::string csvHeaderKey(const std::vector<std::string>& header)
{
    std::string key;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (i > 0)
            key += '|';
        for (const char c : trimmed(header[i]))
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
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            continue;
        const auto unit = csvUnitFromName(std::string_view(line).substr(tab1 + 1, tab2 - tab1 - 1));
        const auto mapping = parseCsvMapping(std::string_view(line).substr(tab2 + 1));
        if (unit && mapping)
            out[line.substr(0, tab1)] = {*unit, *mapping};
    }
    return out;
}

bool rememberCsvMapping(const std::string& path, const std::vector<std::string>& header,
                        const RememberedCsvMapping& mapping)
{
    std::map<std::string, RememberedCsvMapping> all = readCsvMappings(path);
    all[csvHeaderKey(header)] = mapping;
    std::string text;
    for (const auto& [key, m] : all)
        text += key + "\t" + csvUnitName(m.unit) + "\t" + formatCsvMapping(m.mapping) + "\n";
    return writeFileAtomically(
               path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               WriteFailureCodes{rc::FileAccessError, rc::DiscFull, rc::UnexpectedError}) == rc::Ok;
}

std::string tooManyElementsText(std::size_t count)
{
    return "Posle uvoza spisak bi imao " + std::to_string(count) + " elemenata, a najvise moze " +
           std::to_string(kMaxJobElements) + ". Nista nije uvezeno.";
}

ImportElementsCommand::ImportElementsCommand(Job imported, BoardCatalogue boards, EdgeBandCatalogue bands)
    : imported_(std::move(imported)), boards_(std::move(boards)), bands_(std::move(bands))
{
}

void ImportElementsCommand::apply(Job& job)
{
    if (refused_)
        return;
    if (after_) {
        after_->copyInto(job);
        return;
    }
    before_ = JobLists::of(job);
    // A band code the catalogue does not know still bands the rows' sides.
    report_ = mergeJob(job, imported_, boards_, bands_, MergeOptions{.keepUnknownBands = true});
    if (report_.infoDropped > 0) {
        before_->copyInto(job);
        before_.reset();
        refused_ = true;
        return;
    }
    after_ = JobLists::of(job);
    // The catalogues and the imported job are not needed again.
    imported_ = Job{};
    boards_.clear();
    bands_.clear();
}

void ImportElementsCommand::revert(Job& job)
{
    if (before_)
        before_->copyInto(job);
}

std::uint32_t ImportElementsCommand::touchedParts() const
{
    return JobPartElements | JobPartMaterials | JobPartEdgeBands | JobPartAddInfo | JobPartBilling;
}

std::size_t ImportElementsCommand::memoryUse() const
{
    return sizeof(*this) + (before_ ? before_->bytes() : 0) + (after_ ? after_->bytes() : 0);
}

} // namespace korvadel
