/*
 * Turns the bytes of a spreadsheet file into a job. decodeCsv picks UTF-16, UTF-8 or Windows-1250
 * and splits the text into records, with a problem text when a size limit is hit.
 * guessCsvImportOptions proposes the encoding, delimiter, header row and column mapping from the
 * start of the file. buildCsvImport then checks each row and builds elements, materials, edge
 * bands and information records. Rows that share a code, or the same set of information texts,
 * share one record. Refused rows and notes are kept with their line numbers, and csvImportReport
 * merges them in line order.
 */
#include "model/csv/csv_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "model/csv/csv_cells.h"
#include "model/lists/entry_rules.h"
#include "util/codec.h"
#include "util/letter_case.h"

namespace korvadel {

namespace {

// This is the largest length or width in millimetres, checked after unit conversion.
constexpr std::int32_t kMaxLength = 65535;
// Band ids are stored in a std::uint8_t and 0 means no band, so 255 distinct codes fit.
constexpr int kMaxBands = 255;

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
    // Folding makes "NE", "No" and " n " the same word. Any non-empty word not in the list, such
    // as "da" or "x", counts as yes.
    const std::string word = foldedCsvWord(trimmedCell(text));
    if (word.empty())
        return std::nullopt;
    for (const char* no : {"0", "ne", "n", "no", "false", "netacno", "f"})
        if (word == no)
            return false;
    return true;
}

// A cell quoted in a note: its first 40 characters, never part of a UTF-8 letter.
std::string quotedCell(std::string_view text)
{
    constexpr std::size_t kQuotedCharacters = 40;
    std::size_t end = 0;
    // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) start a character. The loop
    // stops at the byte that would begin the 41st character, so a letter is never split. A
    // 45-character ASCII cell is cut to 40 characters.
    for (std::size_t seen = 0; end < text.size(); ++end)
        if ((static_cast<unsigned char>(text[end]) & 0xC0u) != 0x80u && seen++ == kQuotedCharacters)
            break;
    return "\"" + std::string(text.substr(0, end)) + "\"";
}

} // namespace

std::string csvFileRefusalText(ReadRefusal refusal)
{
    // Each text keeps "%1" for the caller to fill in.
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

CsvTable decodeCsv(std::string_view bytes, char delimiter, TextEncoding encoding)
{
    CsvTable table;
    CsvLimitFault fault;
    // UTF-16 says so itself, whatever encoding was chosen for 8-bit text.
    if (const std::optional<std::string> utf16 = utf16AsUtf8(bytes)) {
        table.records = readCsv(withoutByteOrderMark(*utf16), delimiter, kMaxCsvRecords, &fault);
    } else {
        // The byte order mark is removed so it does not stick to the first header cell.
        bytes = withoutByteOrderMark(bytes);
        if (encoding == TextEncoding::Utf8) {
            table.records = readCsv(bytes, delimiter, kMaxCsvRecords, &fault);
        } else {
            const std::string text = fromWindows1250(bytes);
            table.records = readCsv(text, delimiter, kMaxCsvRecords, &fault);
        }
    }
    // The text is empty when no limit was hit. buildCsvImport refuses the whole file when it is
    // not empty.
    table.problem = csvLimitText(fault);
    return table;
}

std::string csvLimitText(const CsvLimitFault& fault)
{
    // Kind::None gives an empty string, which means no problem.
    switch (fault.kind) {
    case CsvLimitFault::Kind::TooManyFields:
        return "Red " + std::to_string(fault.line) + " ima vise od " + std::to_string(kMaxCsvFields) +
               " kolona, koliko najvise moze imati spisak za uvoz. Nista nije uvezeno.";
    case CsvLimitFault::Kind::LineTooLong:
        return "Red " + std::to_string(fault.line) + " je duzi od " + std::to_string(kMaxCsvLineBytes) +
               " bajtova, koliko najvise moze imati red spiska za uvoz. Nista nije uvezeno.";
    case CsvLimitFault::Kind::None:
        break;
    }
    return {};
}

CsvImportOptions guessCsvImportOptions(std::string_view bytes)
{
    // UTF-16 input is guessed again on its converted text.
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
                  options.delimiter, options.encoding)
            .records;
    if (first.empty()) {
        options.mapping = guessCsvMapping({}, true);
        return options;
    }
    // Only the first record decides whether the file has a header and what the mapping is.
    options.headerRow = looksLikeHeader(first.front().fields);
    options.mapping = guessCsvMapping(first.front().fields, options.headerRow);
    return options;
}

CsvImport buildCsvImport(const CsvTable& table, const CsvImportOptions& options, std::string_view defaultMaterialCode)
{
    CsvImport result;
    if (!table.problem.empty()) {
        result.mappingProblem = table.problem;
        return result;
    }
    const std::vector<CsvRecord>& records = table.records;
    // Each target maps to the first column mapped to it, and -1 means unmapped. The lookups below
    // use this table, so a later duplicate column is never read.
    std::array<int, kCsvTargetCount> column;
    column.fill(-1);
    for (std::size_t c = 0; c < options.mapping.size(); ++c)
        if (options.mapping[c] != CsvTarget::Ignore && column[static_cast<int>(options.mapping[c])] < 0)
            column[static_cast<int>(options.mapping[c])] = static_cast<int>(c);
    // Length and width are the only columns that must be mapped.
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
            // A note is written only for a column set to Ignore whose header names a target that
            // another column already fills.
            const int used = named == CsvTarget::Ignore ? -1 : column[static_cast<int>(named)];
            if (options.mapping[c] == CsvTarget::Ignore && used >= 0 && static_cast<std::size_t>(used) != c)
                result.notes.push_back({records.front().line, "kolona " + std::to_string(c + 1) + " " +
                                                                  quotedCell(header[c]) + " ponavlja kolonu " +
                                                                  std::to_string(used + 1) + " i zanemarena je"});
        }
    }

    const double factor = millimetresPer(options.unit);
    // Materials and bands are keyed by the upper-case code. Information records are keyed by their
    // joined fields. The values are the ids given in order of first appearance.
    std::unordered_map<std::string, std::uint16_t> materials;
    std::unordered_map<std::string, std::uint8_t> bands;
    std::unordered_map<std::string, std::uint16_t> infos;
    Job& job = result.job;
    job.elements.reserve(records.size());

    const auto materialIndex = [&](std::string_view code) -> std::uint16_t {
        // An empty code means no material (0). Otherwise the result is the 1-based position in
        // job.materials. Codes that differ only in letter case share the first spelling.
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

    // Rows are numbered by record.line rather than by r, so a quoted line break does not shift the
    // line numbers in messages.
    for (std::size_t r = options.headerRow ? 1 : 0; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const auto cell = [&](CsvTarget target) -> std::string_view {
            const int c = column[static_cast<int>(target)];
            // An unmapped column or a short row gives an empty cell.
            if (c < 0 || static_cast<std::size_t>(c) >= record.fields.size())
                return {};
            return trimmedCell(record.fields[static_cast<std::size_t>(c)]);
        };
        // A text as written: a quoted one keeps its blanks, and the apostrophe that keeps a
        // spreadsheet from reading it as a formula comes off again.
        const auto textCell = [&](CsvTarget target) -> std::string_view {
            const int c = column[static_cast<int>(target)];
            if (c < 0 || static_cast<std::size_t>(c) >= record.fields.size())
                return {};
            const auto k = static_cast<std::size_t>(c);
            // A row with fewer quoted flags than fields treats the missing ones as unquoted.
            const bool quoted = k < record.quoted.size() && record.quoted[k];
            return withoutFormulaGuard(quoted ? std::string_view(record.fields[k]) : trimmedCell(record.fields[k]));
        };
        // Rows with only blank cells are skipped and are not counted in rowsRead or in bad.
        bool blank = true;
        for (const std::string& f : record.fields)
            blank = blank && trimmedCell(f).empty();
        if (blank)
            continue;
        ++result.rowsRead;

        std::string reason;
        if (record.unclosedQuote) {
            result.bad.push_back({record.line, "navodnik nije zatvoren"});
            continue;
        }
        // On a fault, this stores the reason and returns 0. Each later step runs only while reason
        // is empty, so a row reports just its first fault.
        const auto length = [&](CsvTarget target, const char* name) -> std::int32_t {
            const std::string_view text = cell(target);
            const std::optional<double> value = csvNumber(text);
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
            // Without a quantity column every element gets 1. "2.5" and "0" are refused.
            if (column[static_cast<int>(CsvTarget::Quantity)] >= 0) {
                const std::string_view text = cell(CsvTarget::Quantity);
                const std::optional<double> value = csvNumber(text);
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
        // The row's codes the job has no band for yet, each once: a code on two sides of one
        // part takes one band.
        std::vector<std::string> newBands;
        // Band codes are converted with toWindows1250 before they are compared, so the keys match
        // the codes as they are stored.
        for (std::size_t s = 0; s < 4 && reason.empty(); ++s) {
            sideCodes[s] = toWindows1250(textCell(sideTargets[s]));
            // 0 in a band column is no band, as a band number 0 is everywhere else.
            if (sideCodes[s] == "0")
                sideCodes[s].clear();
            if (sideCodes[s].empty())
                continue;
            std::string key = upperCase(sideCodes[s]);
            if (!bands.contains(key) && std::find(newBands.begin(), newBands.end(), key) == newBands.end())
                newBands.push_back(std::move(key));
        }
        // The limit counts known bands plus this row's new codes before any band is created, so a
        // refused row adds no band.
        if (reason.empty() && bands.size() + newBands.size() > kMaxBands)
            reason = "vise od " + std::to_string(kMaxBands) + " razlicitih kant traka";
        AddInfoRecord info;
        std::string infoKey;
        bool hasInfo = false;
        // The key is built from the stored fields, each followed by a '\x1F' separator, so rows
        // with equal texts share one record.
        for (int f = 1; f <= AddInfoRecord::kFieldCount && reason.empty(); ++f) {
            const std::string text = toWindows1250(textCell(infoTarget(f)));
            hasInfo = hasInfo || !text.empty();
            info.setField(f, text);
            infoKey += info.fieldView(f);
            infoKey += '\x1F';
        }
        // Ids are std::uint16_t values. Only a row that brings a new set of texts can reach the
        // limit.
        if (reason.empty() && hasInfo && !infos.contains(infoKey) && infos.size() >= 65535)
            reason = "vise od 65535 razlicitih info tekstova";
        // A refused row keeps its line and reason and adds nothing to the job.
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
                // The id equals the map size after insertion, so ids run from 1 in order of first
                // use. The code as written becomes both the band's code and its label.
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
            // An information record gets its id the same way, and its lengths are refreshed before
            // it is stored.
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
        // The note only records that the label is longer than Element::kLabelCapacity, quoting the
        // trimmed cell. The label is then set as it is.
        if (label.size() > Element::kLabelCapacity)
            result.notes.push_back({record.line, "OZNAKA skracena na " + std::to_string(Element::kLabelCapacity) +
                                                     " znakova (" + quotedCell(cell(CsvTarget::Label)) + ")"});
        e.setLabel(label);
        const std::string material = toWindows1250(textCell(CsvTarget::Material));
        // An unmapped or empty material cell takes the default code. An empty default gives no
        // material.
        e.setMaterialIndex(materialIndex(column[static_cast<int>(CsvTarget::Material)] >= 0 && !material.empty()
                                             ? std::string_view(material)
                                             : std::string_view(defaultMaterial)));
        // A grain cell takes precedence. A rotate cell counts inversely, so yes gives texture 0.
        // When both cells are empty, the element keeps its default texture.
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
    // Each row gives one line of the form "red N: reason".
    for (const CsvBadRow& row : bad)
        out += "red " + std::to_string(row.line) + ": " + row.reason + "\n";
    return out;
}

std::string csvImportReport(const CsvImport& import)
{
    // Notes come after refused rows, so the stable sort keeps a refused row before a note on the
    // same line.
    std::vector<CsvBadRow> all = import.bad;
    all.insert(all.end(), import.notes.begin(), import.notes.end());
    std::stable_sort(all.begin(), all.end(), [](const CsvBadRow& a, const CsvBadRow& b) { return a.line < b.line; });
    return csvBadRowReport(all);
}

std::string tooManyElementsText(std::size_t count)
{
    // The count is the element total the import would produce, compared against kMaxJobElements.
    return "Posle uvoza spisak bi imao " + std::to_string(count) + " elemenata, a najvise moze " +
           std::to_string(kMaxJobElements) + ". Nista nije uvezeno.";
}

} // namespace korvadel
