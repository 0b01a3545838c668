/*
 * Converts catalogues of boards, edge bands and other materials to and from semicolon CSV text,
 * and also writes a tab-separated listing. Export writes the fields marked inFile under a header
 * row of field keys. Import decodes the file, maps each column to a field through kHeaderWords or
 * an explicit column list, and builds a CatalogueImportPlan. The plan holds refusals, additions,
 * changes and removals together with the resulting catalogue. Any refusal leaves the result as the
 * current catalogue, so a plan with refusals changes nothing. The templates are instantiated at
 * the end for the three record types.
 */
#include "model/csv/catalogue_csv.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "model/csv/csv_cells.h"
#include "model/csv/csv_reader.h"
#include "util/codec.h"
#include "util/numeric.h"
#include "util/text_tools.h"

namespace korvadel {

namespace {

using F = CatalogueFieldId;

struct HeaderWord {
    std::string_view word; // as foldedCsvWord gives it
    F field;
};

// Words a header may use for a column, in English and Serbian (folded: lower case, no marks).
constexpr std::array kHeaderWords{
    HeaderWord{"code", F::Code},         HeaderWord{"sifra", F::Code},        HeaderWord{"kod", F::Code},
    HeaderWord{"sku", F::Code},          HeaderWord{"artikal", F::Code},      HeaderWord{"label", F::Label},
    HeaderWord{"naziv", F::Label},       HeaderWord{"oznaka", F::Label},      HeaderWord{"name", F::Label},
    HeaderWord{"opis", F::Label},        HeaderWord{"description", F::Label}, HeaderWord{"length", F::Length},
    HeaderWord{"duzina", F::Length},     HeaderWord{"width", F::Width},       HeaderWord{"sirina", F::Width},
    HeaderWord{"grain", F::Grain},       HeaderWord{"godovi", F::Grain},      HeaderWord{"tekstura", F::Grain},
    HeaderWord{"price", F::Price},       HeaderWord{"cena", F::Price},        HeaderWord{"cijena", F::Price},
    HeaderWord{"priceperm2", F::Price},  HeaderWord{"cenam2", F::Price},      HeaderWord{"cenapom2", F::Price},
    HeaderWord{"pricem2", F::Price},     HeaderWord{"cenam", F::Price},       HeaderWord{"cenajm", F::Price},
    HeaderWord{"priceperunit", F::Price}, HeaderWord{"thickness", F::Thickness}, HeaderWord{"debljina", F::Thickness},
    HeaderWord{"unit", F::Unit},         HeaderWord{"jedinica", F::Unit},     HeaderWord{"jm", F::Unit},
    HeaderWord{"jedmere", F::Unit},      HeaderWord{"jedinicamere", F::Unit},
};

const CatalogueField* fieldOf(CatalogueKind kind, F id)
{
    // A band's width is its own field; its file column is "width" as a board's is.
    if (kind == CatalogueKind::Bands && id == F::Width)
        id = F::BandWidth;
    return findCatalogueField(kind, id);
}

std::string csvCell(const std::string& utf8)
{
    // A cell that needsFormulaGuard gets a leading apostrophe so a spreadsheet reads it as text.
    // Import strips it again through withoutFormulaGuard.
    std::string text = needsFormulaGuard(utf8) ? "'" + utf8 : utf8;
    // Quotes are added for the separator, a quote, a line break, or a leading or trailing space
    // that a reader could trim away.
    const bool quote = text.find_first_of(";\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    return quote ? csvQuoted(text) : text;
}

bool isTextField(F id)
{
    // Only these three fields are free text needing conversion and quoting. The others are written
    // exactly as catalogueFieldText gives them.
    return id == F::Code || id == F::Label || id == F::Unit;
}

// A cell's text as stored; nullopt when the code page cannot hold one of its characters.
std::optional<std::string> storedCell(std::string_view utf8)
{
    std::string bytes = toWindows1250(utf8);
    // A '?' count higher than the input's means the conversion replaced a character it could not
    // map, so the cell is refused rather than stored altered.
    if (std::count(bytes.begin(), bytes.end(), '?') != std::count(utf8.begin(), utf8.end(), '?'))
        return std::nullopt;
    return bytes;
}

std::string decodeFile(std::string_view bytes)
{
    // The order of tests matters. UTF-16 is tried first. Otherwise the byte-order mark is stripped
    // and the text is taken as UTF-8 only when guessTextEncoding says so, and anything else is
    // read as Windows-1250.
    if (std::optional<std::string> utf8 = utf16AsUtf8(bytes))
        return *utf8;
    const std::string_view text = withoutByteOrderMark(bytes);
    if (guessTextEncoding(bytes) == TextEncoding::Utf8)
        return std::string(text);
    return fromWindows1250(text);
}

template <CatalogueRecord R> std::vector<const CatalogueField*> fileFields()
{
    std::vector<const CatalogueField*> fields;
    // Keeps the field table's order, so export columns and the import's missing-field checks
    // follow it.
    for (const CatalogueField& f : catalogueFields(catalogueKindOf<R>()))
        if (f.inFile)
            fields.push_back(&f);
    return fields;
}

std::string money(double value, const CatalogueRules& rules)
{
    // A negative priceDecimals is clamped to 0 decimals.
    return FormatDecimal(0, std::max(rules.priceDecimals, 0), value);
}

} // namespace

template <CatalogueRecord R> std::string exportCatalogueCsv(const std::vector<R>& list, const CatalogueRules& rules)
{
    const std::vector<const CatalogueField*> fields = fileFields<R>();
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i ? ";" : "") + std::string(fields[i]->key);
    text += "\r\n";
    for (const R& r : list) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string value = catalogueFieldText(r, fields[i]->id, rules);
            // Text fields are held in Windows-1250, so they are converted to UTF-8 before
            // escaping. Other fields go out as catalogueFieldText formats them.
            text += (i ? ";" : "") + (isTextField(fields[i]->id) ? csvCell(fromWindows1250Exactly(value)) : value);
        }
        text += "\r\n";
    }
    return text;
}

template <CatalogueRecord R> std::string listCatalogueText(const std::vector<R>& list, const CatalogueRules& rules)
{
    std::vector<const CatalogueField*> fields = fileFields<R>();
    // The listing also shows stock, appended after the file fields.
    fields.push_back(findCatalogueField(catalogueKindOf<R>(), F::Stock));
    const auto cell = [](std::string text) {
        // Tabs inside a value become spaces so they cannot split the listing's columns.
        std::replace(text.begin(), text.end(), '\t', ' ');
        return text;
    };
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i ? "\t" : "") + std::string(fields[i]->key);
    text += '\n';
    for (const R& r : list) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            text += (i ? "\t" : "") + cell(fromWindows1250(catalogueFieldText(r, fields[i]->id, rules)));
        text += '\n';
    }
    return text;
}

std::optional<CatalogueFieldId> guessCatalogueColumn(CatalogueKind kind, std::string_view header)
{
    // The header is trimmed and folded first, so " Šifra " matches "sifra".
    const std::string word = foldedCsvWord(trimmedCell(header));
    for (const HeaderWord& h : kHeaderWords)
        if (h.word == word && fieldOf(kind, h.field) != nullptr)
            return fieldOf(kind, h.field)->id;
    return std::nullopt;
}

std::optional<CatalogueColumns> parseCatalogueColumns(CatalogueKind kind, std::string_view text, std::string* error)
{
    CatalogueColumns columns;
    std::size_t start = 0;
    // Splits on both ',' and ';'. The loop runs while start is at most the size, so a trailing
    // separator yields a last empty column: "code;;price;" gives code, ignore, price, ignore.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(",;", start), text.size());
        const std::string_view name = trimmedCell(text.substr(start, end - start));
        // An empty name or "ignore" still takes a slot with no field, so later columns keep their
        // file positions.
        if (name.empty() || name == "ignore") {
            columns.emplace_back();
        } else if (const std::optional<CatalogueFieldId> id = guessCatalogueColumn(kind, name)) {
            columns.push_back(id);
        } else {
            if (error)
                *error = "\"" + std::string(name) + "\" is no column of this catalogue";
            return std::nullopt;
        }
        start = end + 1;
    }
    return columns;
}

template <CatalogueRecord R> std::string CatalogueImportPlan<R>::Refusal::text() const
{
    return line == 0 ? why : "line " + std::to_string(line) + ": " + why;
}

template <CatalogueRecord R>
CatalogueImportPlan<R> planCatalogueImport(const std::vector<R>& current, std::string_view fileBytes,
                                           const CatalogueImportOptions& options, const CatalogueRules& rules)
{
    constexpr CatalogueKind kind = catalogueKindOf<R>();
    CatalogueImportPlan<R> plan;
    // The result starts as the current catalogue, so every early return leaves it unchanged.
    plan.result = current;
    const auto refuse = [&](std::size_t line, std::string why) { plan.refused.push_back({line, std::move(why)}); };

    const std::string text = decodeFile(fileBytes);
    CsvLimitFault fault;
    // No record limit is set. A field-count or line-length fault is refused, but reading still
    // returns what it got, and that refusal stops the plan after the header checks.
    const std::vector<CsvRecord> records = readCsv(text, guessCsvDelimiter(text), static_cast<std::size_t>(-1), &fault);
    if (fault.happened())
        refuse(fault.line, fault.kind == CsvLimitFault::Kind::TooManyFields ? "too many columns"
                                                                              : "the line is too long");
    if (records.empty()) {
        refuse(0, "the file holds no header line");
        return plan;
    }
    const CsvRecord& header = records.front();
    for (const std::string& h : header.fields)
        plan.headers.push_back(h);
    // Explicit columns replace header guessing, but the header texts are still kept in
    // plan.headers.
    if (options.columns) {
        plan.columns = *options.columns;
    } else {
        for (const std::string& h : header.fields)
            plan.columns.push_back(guessCatalogueColumn(kind, h));
    }
    // Every pair of columns naming the same field is refused. With code in columns 1 and 3, the
    // message reads "columns 1 and 3 both hold" plus the field key.
    for (std::size_t i = 0; i < plan.columns.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (plan.columns[i] && plan.columns[i] == plan.columns[j])
                refuse(header.line, "columns " + std::to_string(j + 1) + " and " + std::to_string(i + 1) +
                                        " both hold " + findCatalogueField(kind, *plan.columns[i])->key);
    const auto columnOf = [&](F id) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < plan.columns.size(); ++i)
            if (plan.columns[i] == id)
                return i;
        return std::nullopt;
    };
    const std::optional<std::size_t> codeColumn = columnOf(F::Code);
    if (!codeColumn)
        refuse(header.line, "no column holds the code (a header such as \"code\" or \"sifra\")");
    // Header faults stop the plan here, before any row is read.
    if (!plan.refused.empty())
        return plan;

    std::vector<R> rows; // in file order
    std::unordered_map<std::string, std::size_t> lineOfCode; // upper-cased stored code -> line
    for (std::size_t n = 1; n < records.size(); ++n) {
        const CsvRecord& rec = records[n];
        if (rec.unclosedQuote) {
            refuse(rec.line, "a quote is not closed");
            continue;
        }
        // Cells past the end of a short row read as empty. Every cell is trimmed and loses the
        // apostrophe that export adds as a formula guard.
        const auto cellOf = [&](std::size_t column) -> std::string_view {
            return column < rec.fields.size() ? withoutFormulaGuard(trimmedCell(rec.fields[column])) : "";
        };
        // A row of blank cells, or of no cells, is skipped without a refusal.
        if (std::all_of(rec.fields.begin(), rec.fields.end(), [](const std::string& f) {
                return trimmedCell(f).empty();
            }))
            continue;
        // The code is converted to the stored code page before the duplicate check and the
        // catalogue lookup.
        const std::optional<std::string> code = storedCell(cellOf(*codeColumn));
        if (!code) {
            refuse(rec.line, "code: holds a character the catalogue cannot store");
            continue;
        }
        const auto [seen, first] = lineOfCode.emplace(upperCase(*code), rec.line);
        if (!first) {
            refuse(rec.line, "code: \"" + std::string(cellOf(*codeColumn)) + "\" is on line " +
                                 std::to_string(seen->second) + " already");
            continue;
        }
        const R* existing = findByCode(current, *code);
        // An existing record is the base, so its empty cells keep their values. A new record
        // starts blank and must get every file field.
        R record = existing ? *existing : newCatalogueRecord<R>("");
        std::vector<std::string> whys;
        // Only a new record takes the code from the file. An existing one keeps the code it
        // already stores.
        if (!existing)
            if (auto why = setCatalogueField(record, F::Code, *code, rules))
                whys.push_back(std::string("code: ") + *why);
        for (std::size_t column = 0; column < plan.columns.size(); ++column) {
            const std::optional<F> id = plan.columns[column];
            if (!id || *id == F::Code)
                continue;
            const CatalogueField* field = findCatalogueField(kind, *id);
            const std::string_view cell = cellOf(column);
            if (cell.empty()) {
                // Grain may stay empty even on a new code. Any other empty cell on a new code
                // counts as missing.
                if (!existing && *id != F::Grain)
                    whys.push_back(std::string(field->key) + ": missing");
                continue;
            }
            const std::optional<std::string> stored = storedCell(cell);
            if (!stored) {
                whys.push_back(std::string(field->key) + ": holds a character the catalogue cannot store");
                continue;
            }
            if (auto why = setCatalogueField(record, *id, *stored, rules))
                whys.push_back(std::string(field->key) + ": " + *why);
        }
        // A new code also needs a column for every file field except code and grain, and each
        // absent column is reported on every new row.
        if (!existing)
            for (const CatalogueField* f : fileFields<R>())
                if (f->id != F::Code && f->id != F::Grain && !columnOf(f->id))
                    whys.push_back(std::string(f->key) + ": missing (a new code needs it)");
        // All of a row's faults are joined with "; " into a single refusal for that line.
        if (!whys.empty()) {
            std::string why;
            for (const std::string& w : whys)
                why += (why.empty() ? "" : "; ") + w;
            refuse(rec.line, std::move(why));
            continue;
        }
        if (!existing) {
            plan.added.push_back(record.code());
        } else if (!sameCatalogueRecord(*existing, record)) {
            typename CatalogueImportPlan<R>::Change change{record.code(), record.label(), cataloguePrice(*existing),
                                                            cataloguePrice(record), {}};
            for (const CatalogueField* f : fileFields<R>())
                if (catalogueFieldText(*existing, f->id, rules) != catalogueFieldText(record, f->id, rules))
                    change.fields.push_back(f->key);
            plan.changed.push_back(std::move(change));
        } else {
            ++plan.unchanged;
        }
        // Rows keep file order, unchanged ones included, because replace mode takes them as the
        // whole result.
        rows.push_back(std::move(record));
    }
    // One refused row voids the whole import. Added and changed are emptied, and the result stays
    // the current catalogue.
    if (!plan.refused.empty()) {
        plan.added.clear();
        plan.changed.clear();
        return plan;
    }
    // In replace mode the result is exactly the file's rows in file order, and each current code
    // absent from the file, compared upper-cased, is listed as removed.
    if (options.replace) {
        for (const R& r : current)
            if (!lineOfCode.contains(upperCase(r.codeView())))
                plan.removed.push_back(r.code());
        plan.result = std::move(rows);
    } else {
        // In merge mode a row overwrites, in place, the record whose code matches ignoring case;
        // otherwise it is appended after the current ones.
        for (R& r : rows) {
            const auto at = std::find_if(plan.result.begin(), plan.result.end(),
                                         [&](const R& x) { return equalsIgnoringCase(x.codeView(), r.codeView()); });
            if (at != plan.result.end())
                *at = std::move(r);
            else
                plan.result.push_back(std::move(r));
        }
    }
    return plan;
}

template <CatalogueRecord R>
std::vector<std::string> catalogueImportReport(const CatalogueImportPlan<R>& plan, const CatalogueRules& rules)
{
    std::vector<std::string> lines;
    for (const auto& refusal : plan.refused)
        lines.push_back("refused " + refusal.text());
    // When anything was refused, only the refusals are reported.
    if (!plan.refused.empty())
        return lines;
    for (const std::string& code : plan.added)
        lines.push_back("added " + fromWindows1250(code));
    for (const auto& change : plan.changed) {
        std::string line = "changed " + fromWindows1250(change.code) + ":";
        for (const std::string& field : change.fields)
            line += field == "price" ? " price " + money(change.oldPrice, rules) + " -> " + money(change.newPrice, rules)
                                     : " " + field;
        lines.push_back(line);
    }
    for (const std::string& code : plan.removed)
        lines.push_back("removed " + fromWindows1250(code));
    return lines;
}

// Explicit instantiations let the templates be defined in this file. Each record type below gets
// the four functions and the plan struct.
#define KORVADEL_CATALOGUE_CSV(R)                                                                                      \
    template std::string exportCatalogueCsv(const std::vector<R>&, const CatalogueRules&);                             \
    template std::string listCatalogueText(const std::vector<R>&, const CatalogueRules&);                              \
    template struct CatalogueImportPlan<R>;                                                                            \
    template CatalogueImportPlan<R> planCatalogueImport(const std::vector<R>&, std::string_view,                       \
                                                        const CatalogueImportOptions&, const CatalogueRules&);         \
    template std::vector<std::string> catalogueImportReport(const CatalogueImportPlan<R>&, const CatalogueRules&);

KORVADEL_CATALOGUE_CSV(BoardMaterial)
KORVADEL_CATALOGUE_CSV(EdgeBandType)
KORVADEL_CATALOGUE_CSV(OtherMaterial)

#undef KORVADEL_CATALOGUE_CSV

} // namespace korvadel
