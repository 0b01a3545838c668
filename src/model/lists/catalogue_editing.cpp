/*
 * Describes the editable columns of four catalogue kinds (boards, edge bands, other items,
 * recommended bands), turns a record's field into text, and parses typed text back into the
 * record. Each setter checks the text first and returns a message; the record is changed only when
 * the check passes. catalogueFieldText writes prices and thicknesses so that text typed back
 * unchanged stores the same bytes again, and holdsAlready lets such unchanged values through even
 * when they break today's decimal rules. checkCatalogue looks over a whole edited list against the
 * list it started from and reports empty or repeated codes only in rows that changed. All
 * templates are explicitly instantiated at the end for the four record types.
 */
#include "model/lists/catalogue_editing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "model/lists/billing.h"
#include "util/numeric.h"
#include "util/typed_number.h"
#include "util/ui_text.h"

namespace korvadel {

namespace {

using F = CatalogueFieldId;

// Codes and labels as far as the job's own records keep them: a longer catalogue code would be
// cut where a job stores it, and no longer be found again.
constexpr std::array kBoardFields{
    CatalogueField{F::Code, "code", KORVADEL_TEXT_NOOP("CatalogueWindow", "Sifra"), 10},
    CatalogueField{F::Label, "label", KORVADEL_TEXT_NOOP("CatalogueWindow", "Naziv"), 40},
    CatalogueField{F::Length, "length", KORVADEL_TEXT_NOOP("CatalogueWindow", "Duzina")},
    CatalogueField{F::Width, "width", KORVADEL_TEXT_NOOP("CatalogueWindow", "Sirina")},
    CatalogueField{F::Grain, "grain", KORVADEL_TEXT_NOOP("CatalogueWindow", "Godovi")},
    CatalogueField{F::Price, "price", KORVADEL_TEXT_NOOP("CatalogueWindow", "Cena/m2")},
    CatalogueField{F::Stock, "stock", KORVADEL_TEXT_NOOP("CatalogueWindow", "Stanje"), 0, false, false},
};
// Code and label capacities match the boards' columns; the stock column has capacity 0 like the
// others.
constexpr std::array kBandFields{
    CatalogueField{F::Code, "code", KORVADEL_TEXT_NOOP("CatalogueWindow", "Sifra"), 10},
    CatalogueField{F::Label, "label", KORVADEL_TEXT_NOOP("CatalogueWindow", "Naziv"), 40},
    CatalogueField{F::Thickness, "thickness", KORVADEL_TEXT_NOOP("CatalogueWindow", "Debljina")},
    CatalogueField{F::BandWidth, "width", KORVADEL_TEXT_NOOP("CatalogueWindow", "Sirina")},
    CatalogueField{F::Price, "price", KORVADEL_TEXT_NOOP("CatalogueWindow", "Cena/m")},
    CatalogueField{F::Stock, "stock", KORVADEL_TEXT_NOOP("CatalogueWindow", "Stanje [m]"), 0, false, false},
};
// Codes of other material may be 15 characters long, against 10 for boards and bands.
constexpr std::array kItemFields{
    CatalogueField{F::Code, "code", KORVADEL_TEXT_NOOP("CatalogueWindow", "Sifra"), 15},
    CatalogueField{F::Label, "label", KORVADEL_TEXT_NOOP("CatalogueWindow", "Naziv"), 40},
    CatalogueField{F::Unit, "unit", KORVADEL_TEXT_NOOP("CatalogueWindow", "Jed. mere"), 10},
    CatalogueField{F::Price, "price", KORVADEL_TEXT_NOOP("CatalogueWindow", "Cena/JM")},
    CatalogueField{F::Stock, "stock", KORVADEL_TEXT_NOOP("CatalogueWindow", "Stanje"), 0, false, false},
};
// The Bands capacity of 10 is applied by setCatalogueField to each listed band code, not to the
// whole text.
constexpr std::array kRecommendedFields{
    CatalogueField{F::Code, "board", KORVADEL_TEXT_NOOP("CatalogueWindow", "Sifra ploce"), 10},
    CatalogueField{F::Bands, "bands", KORVADEL_TEXT_NOOP("CatalogueWindow", "Preporucene trake"), 10},
};

// Only spaces and tabs are stripped, e.g. "  ab\t" gives first 2, last 3 and so "ab"; an all-blank
// text gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Decimals written in a number's text beyond `allowed` that are not zeros.
bool hasMoreDecimals(std::string_view text, int allowed)
{
    // Either '.' or ',' counts as the decimal separator, whichever comes first.
    const auto separator = text.find_first_of(".,");
    if (separator == std::string_view::npos)
        return false;
    const std::string_view fraction = text.substr(separator + 1);
    // Trailing zeros are allowed, e.g. "3.1400" with 2 allowed checks '0','0' and passes, while
    // "3.145" fails on '5'; a negative allowance counts as 0.
    for (std::size_t i = static_cast<std::size_t>(std::max(allowed, 0)); i < fraction.size(); ++i)
        if (fraction[i] != '0')
            return true;
    return false;
}

std::string fixedText(double value, int decimals)
{
    std::array<char, 64> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    // A value whose fixed form does not fit the 64-character buffer comes back as "0".
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// The shortest text of at least `decimals` decimals that stores as `record` holds the value.
template <typename R, typename Get, typename Set>
std::string storedNumberText(const R& record, int decimals, Get get, Set set)
{
    const double value = get(record);
    // Tries 0.., 1.., up to 17 decimals, starting at `decimals`: e.g. a stored 12.5 with 2
    // decimals gives "12.50" at once when that text stores the same bytes.
    for (int d = std::max(decimals, 0); d <= 17; ++d) {
        const std::string text = fixedText(value, d);
        R copy = record;
        double parsed = 0;
        // The parse result is not checked; fixedText only writes digits, '-' and '.', which
        // from_chars reads.
        std::from_chars(text.data(), text.data() + text.size(), parsed);
        try {
            set(copy, parsed);
        } catch (const Real48OverflowError&) {
            // A value that overflows the stored format will not improve with more decimals, so the
            // search stops.
            break;
        }
        if (copy.bytes() == record.bytes())
            return text;
    }
    // When no length round-trips, the longest form is shown.
    return fixedText(value, 17);
}

std::string wholeText(std::int64_t v)
{
    return std::to_string(v);
}

std::string sizeRule()
{
    return "must be a whole number from 1 to " + std::to_string(kMaxTypedSize);
}

std::optional<std::int64_t> typedSize(std::string_view text)
{
    return typedWholeNumber(text, 1, kMaxTypedSize);
}

std::optional<std::uint8_t> typedGrain(std::string_view text)
{
    // Compared upper-cased after trimming, so "da", " Yes " and "x" all mean 1.
    const std::string word = upperCase(trimmed(text));
    if (word == "1" || word == "DA" || word == "YES" || word == "X")
        return 1;
    // An empty cell means no grain.
    if (word == "0" || word == "NE" || word == "NO" || word.empty())
        return 0;
    return std::nullopt;
}

std::string priceRule(const CatalogueRules& rules)
{
    // These messages describe the same rules typedAmount applies with rules.priceDecimals.
    if (rules.priceDecimals <= 0)
        return "must be a whole number, 0 or more";
    return "must be a number of 0 or more with at most " + std::to_string(rules.priceDecimals) + " decimals";
}

// A typed amount in [0, maximum] with at most `decimals` decimals.
std::optional<double> typedAmount(std::string_view text, int decimals, double maximum)
{
    const std::string_view t = trimmed(text);
    // The empty check comes first because an empty text is never an amount, and the decimal check
    // uses the untrimmed-free text so "5.000" passes with 2 decimals.
    if (t.empty() || hasMoreDecimals(t, decimals))
        return std::nullopt;
    return typedDecimalNumber(t, 0, maximum);
}

std::optional<std::string> checkText(std::string_view text, std::size_t capacity)
{
    // The capacity counts bytes, so a character that takes several bytes uses up more than one
    // place.
    if (text.size() > capacity)
        return "must be at most " + std::to_string(capacity) + " characters long";
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return std::string("must be one line");
    return std::nullopt;
}

std::optional<std::string> checkCode(std::string_view code, std::size_t capacity)
{
    // Callers pass trimmed text, so a code of blanks only is also refused here.
    if (code.empty())
        return std::string("must not be empty");
    return checkText(code, capacity);
}

// Whether the record already holds the typed number as stored: a value an older program stored
// beyond today's rules passes as long as it is not changed.
template <typename R, typename Set> bool holdsAlready(const R& record, std::string_view text, Set set)
{
    // The price maximum bounds the parse even when `set` writes a thickness.
    const std::optional<double> value = typedDecimalNumber(text, 0, kMaxCataloguePrice);
    if (!value)
        return false;
    R copy = record;
    try {
        set(copy, *value);
    } catch (const Real48OverflowError&) {
        return false;
    }
    // Example: a price of 12.345 stored earlier is shown as "12.345"; with 2 price decimals
    // typedAmount refuses it, but setting 12.345 into a copy gives the same bytes, so the edit is
    // accepted and nothing changes.
    return sameCatalogueRecord(copy, record);
}

std::vector<std::string> splitBandCodes(std::string_view text)
{
    // Commas, semicolons, spaces and tabs all separate, and empty pieces are dropped: "A1, B2;;C3"
    // gives A1, B2, C3.
    std::vector<std::string> codes;
    std::string current;
    for (const char c : text) {
        if (c == ',' || c == ';' || c == ' ' || c == '\t') {
            if (!current.empty())
                codes.push_back(std::move(current));
            // The moved-from string is cleared so the next code starts empty.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        codes.push_back(std::move(current));
    return codes;
}

} // namespace

CatalogueRules catalogueRulesFor(const SettingsBlock& settings)
{
    // Totals may be rounded to whole units, yet a price per square metre or per metre of band
    // needs its cents: a catalogue price keeps at least two decimals.
    return {std::max(kMinPriceDecimals, moneyDecimals(settings.roundingExponent()))};
}

// Every table starts with its code column; checkCatalogue and unusedCatalogueCode take front() for
// the code's key and capacity, so that entry must stay first.
std::span<const CatalogueField> catalogueFields(CatalogueKind kind)
{
    switch (kind) {
    case CatalogueKind::Boards:
        return kBoardFields;
    case CatalogueKind::Bands:
        return kBandFields;
    case CatalogueKind::Items:
        return kItemFields;
    case CatalogueKind::Recommended:
        return kRecommendedFields;
    }
    // A kind outside the four gives an empty span, for which findCatalogueField returns nullptr.
    return {};
}

const CatalogueField* findCatalogueField(CatalogueKind kind, CatalogueFieldId id)
{
    for (const CatalogueField& f : catalogueFields(kind))
        if (f.id == id)
            return &f;
    return nullptr;
}

std::string CatalogueProblem::text() const
{
    // E.g. row 3 with field "code" reads "row 3, code: must not be empty".
    return "row " + std::to_string(row) + ", " + field + ": " + what;
}

template <EditableCatalogueRecord R> bool sameCatalogueRecord(const R& a, const R& b)
{
    // Recommended bands are compared field by field; the other records as raw bytes.
    if constexpr (std::same_as<R, RecommendedBands>) {
        return a == b;
    } else {
        R x = a;
        R y = b;
        // The link slot is cleared on both copies so two records that differ only there count as
        // the same.
        x.setLink(0);
        y.setLink(0);
        return x.bytes() == y.bytes();
    }
}

template <EditableCatalogueRecord R>
std::string catalogueFieldText(const R& r, CatalogueFieldId field, const CatalogueRules& rules)
{
    if constexpr (std::same_as<R, RecommendedBands>) {
        if (field == F::Code)
            return r.boardCode;
        std::string text;
        for (const std::string& code : r.bandCodes)
            text += (text.empty() ? "" : ", ") + code;
        return text;
    } else {
        switch (field) {
        case F::Code:
            return r.code();
        case F::Label:
            return r.label();
        case F::Price:
            // Shown with at least the rule's price decimals, and more when the stored value needs
            // them to round-trip.
            return storedNumberText(
                r, rules.priceDecimals, [](const R& x) { return cataloguePrice(x); },
                [](R& x, double v) { setCataloguePrice(x, v); });
        case F::Stock:
            return catalogueStockText(r);
        default:
            break;
        }
        if constexpr (std::same_as<R, BoardMaterial>) {
            switch (field) {
            case F::Length:
                return wholeText(r.length());
            case F::Width:
                return wholeText(r.width());
            case F::Grain:
                return wholeText(r.grain());
            default:
                break;
            }
        } else if constexpr (std::same_as<R, EdgeBandType>) {
            if (field == F::Thickness)
                return storedNumberText(
                    r, 0, [](const R& x) { return x.thickness(); }, [](R& x, double v) { x.setThickness(v); });
            if (field == F::BandWidth)
                return wholeText(r.bandWidth());
        } else {
            if (field == F::Unit)
                return r.unit();
        }
        // A field the record kind does not have shows as an empty text.
        return {};
    }
}

template <EditableCatalogueRecord R>
std::optional<std::string> setCatalogueField(R& record, CatalogueFieldId field, std::string_view typed,
                                             const CatalogueRules& rules)
{
    const CatalogueField* info = findCatalogueField(catalogueKindOf<R>(), field);
    // Fields missing from the kind's table and fields whose table entry is not editable are
    // refused before any text is read.
    if (info == nullptr || !info->editable)
        return std::string("cannot be changed here");
    // All checks below see the text without outer blanks, so "  AB " stores as "AB".
    const std::string_view text = trimmed(typed);
    R& r = record;
    {
        if constexpr (std::same_as<R, RecommendedBands>) {
            if (field == F::Code) {
                if (auto why = checkCode(text, info->capacity))
                    return why;
                r.boardCode = std::string(text);
                return std::nullopt;
            }
            std::vector<std::string> codes = splitBandCodes(text);
            // The number of bands is checked before the length of each band code.
            if (codes.size() > RecommendedBands::kMaxBands)
                return "must name at most " + std::to_string(RecommendedBands::kMaxBands) + " bands";
            for (const std::string& code : codes)
                if (code.size() > info->capacity)
                    return "\"" + code + "\" is longer than " + std::to_string(info->capacity) + " characters";
            r.bandCodes = std::move(codes);
            return std::nullopt;
        } else {
            switch (field) {
            case F::Code:
                if (auto why = checkCode(text, info->capacity))
                    return why;
                r.setCode(text);
                return std::nullopt;
            case F::Label:
                if (auto why = checkText(text, info->capacity))
                    return why;
                r.setLabel(text);
                return std::nullopt;
            case F::Price: {
                const std::optional<double> price = typedAmount(text, rules.priceDecimals, kMaxCataloguePrice);
                if (!price)
                    return holdsAlready(r, text, setCataloguePrice<R>) ? std::nullopt
                                                                       : std::optional(priceRule(rules));
                setCataloguePrice(r, *price);
                return std::nullopt;
            }
            default:
                break;
            }
            if constexpr (std::same_as<R, BoardMaterial>) {
                if (field == F::Length || field == F::Width) {
                    const std::optional<std::int64_t> size = typedSize(text);
                    if (!size)
                        return sizeRule();
                    // typedSize bounds the number to 1..kMaxTypedSize before the cast.
                    if (field == F::Length)
                        r.setLength(static_cast<std::int32_t>(*size));
                    else
                        r.setWidth(static_cast<std::int32_t>(*size));
                    return std::nullopt;
                }
                if (field == F::Grain) {
                    const std::optional<std::uint8_t> grain = typedGrain(text);
                    if (!grain)
                        return std::string("must be 0 (none) or 1 (the board has a grain)");
                    r.setGrain(*grain);
                    return std::nullopt;
                }
            } else if constexpr (std::same_as<R, EdgeBandType>) {
                if (field == F::BandWidth) {
                    const std::optional<std::int64_t> size = typedSize(text);
                    if (!size)
                        return sizeRule();
                    r.setBandWidth(static_cast<std::uint16_t>(*size));
                    return std::nullopt;
                }
                if (field == F::Thickness) {
                    const std::optional<double> thickness =
                        typedAmount(text, kThicknessDecimals, kMaxBandThickness);
                    // typedAmount lets 0 through, so zero is refused here; a failing text is
                    // accepted unchanged only when the record already holds that thickness.
                    if ((!thickness || *thickness <= 0) &&
                        holdsAlready(r, text, [](R& x, double v) { x.setThickness(v); }))
                        return std::nullopt;
                    if (!thickness || *thickness <= 0)
                        return "must be a number above 0 and at most " + fixedText(kMaxBandThickness, 0) +
                               " with at most " + std::to_string(kThicknessDecimals) + " decimals";
                    r.setThickness(*thickness);
                    return std::nullopt;
                }
            } else {
                if (field == F::Unit) {
                    if (auto why = checkText(text, info->capacity))
                        return why;
                    r.setUnit(text);
                    return std::nullopt;
                }
            }
            // A column listed in the table but not handled above, such as stock, falls through to
            // this refusal.
            return std::string("cannot be changed here");
        }
    }
}

template <EditableCatalogueRecord R>
std::vector<CatalogueProblem> checkCatalogue(const std::vector<R>& list, const std::vector<R>& base)
{
    // Codes of the starting list, with case ignored; several records may share a code there.
    std::unordered_multimap<std::string_view, const R*, CaseInsensitiveHash, CaseInsensitiveEqual> before;
    for (const R& r : base)
        before.emplace(r.codeView(), &r);
    std::unordered_map<std::string_view, std::size_t, CaseInsensitiveHash, CaseInsensitiveEqual> rowOfCode;
    // emplace keeps the first entry for a code, so each code maps to its first 1-based row.
    for (std::size_t i = 0; i < list.size(); ++i)
        rowOfCode.emplace(list[i].codeView(), i + 1);

    const char* codeKey = catalogueFields(catalogueKindOf<R>()).front().key;
    std::vector<CatalogueProblem> problems;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const R& r = list[i];
        const auto [from, to] = before.equal_range(r.codeView());
        // A row identical to a starting record of the same code was not edited and is never
        // reported, even if its code repeats.
        if (std::any_of(from, to, [&](const auto& was) { return sameCatalogueRecord(*was.second, r); }))
            continue;
        const std::size_t row = i + 1;
        // A code of spaces or tabs only counts as empty.
        if (trimmed(r.codeView()).empty()) {
            problems.push_back({row, codeKey, "must not be empty"});
            continue;
        }
        // Example: rows 2 and 5 both "AB", both edited: row 5 gets "already the code of row 2",
        // and row 2 gets "is the code of a later row too".
        if (const std::size_t first = rowOfCode.at(r.codeView()); first != row)
            problems.push_back({row, codeKey, "\"" + std::string(r.codeView()) + "\" is already the code of row " +
                                                  std::to_string(first)});
        else if (std::any_of(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(),
                             [&](const R& other) { return equalsIgnoringCase(other.codeView(), r.codeView()); }))
            problems.push_back({row, codeKey, "\"" + std::string(r.codeView()) + "\" is the code of a later row too"});
        if constexpr (std::same_as<R, RecommendedBands>) {
            if (r.bandCodes.size() > RecommendedBands::kMaxBands)
                problems.push_back({row, "bands", "must name at most 15 bands"});
        }
    }
    return problems;
}

template <EditableCatalogueRecord R> R newCatalogueRecord(std::string_view code)
{
    R r{};
    if constexpr (std::same_as<R, RecommendedBands>) {
        // Every field but the code stays value-initialised.
        r.boardCode = std::string(code);
    } else {
        r.setCode(code);
        if constexpr (std::same_as<R, BoardMaterial>) {
            // New boards start 2800 by 2070, new bands 22 wide and 1 thick; other material gets
            // only its code.
            r.setLength(2800);
            r.setWidth(2070);
        } else if constexpr (std::same_as<R, EdgeBandType>) {
            r.setBandWidth(22);
            r.setThickness(1);
        }
    }
    return r;
}

template <EditableCatalogueRecord R> std::string unusedCatalogueCode(const std::vector<R>& list, std::string_view code)
{
    const std::size_t capacity = catalogueFields(catalogueKindOf<R>()).front().capacity;
    const auto taken = [&](std::string_view c) {
        return std::any_of(list.begin(), list.end(), [&](const R& r) { return equalsIgnoringCase(r.codeView(), c); });
    };
    // A free, non-empty code is kept as typed.
    if (!code.empty() && !taken(code))
        return std::string(code);
    // Numbers go up from 2 until one is not taken; the list is finite, so the loop ends.
    for (int n = 2;; ++n) {
        const std::string suffix = "-" + std::to_string(n);
        // The base is cut so base and suffix fit the capacity: with capacity 10 and "ABCDEFGHIJ"
        // taken, "-2" leaves 8 characters and gives "ABCDEFGH-2"; an empty code gives "-2".
        std::string base(code.substr(0, std::min(code.size(), capacity - std::min(capacity, suffix.size()))));
        const std::string candidate = base + suffix;
        if (!taken(candidate))
            return candidate;
    }
}

template <EditableCatalogueRecord R> std::string catalogueStockText(const R& r)
{
    if constexpr (std::same_as<R, BoardMaterial>)
        return wholeText(r.number());
    else if constexpr (std::same_as<R, EdgeBandType>)
        return FormatDecimal(0, 1, r.stock());
    else if constexpr (std::same_as<R, OtherMaterial>)
        return FormatDecimal(0, 2, r.stock());
    else
        return {};
}

std::optional<double> changedPrice(double price, double percent, const CatalogueRules& rules)
{
    // Example: 100 raised by 10 percent gives 110.00000000000001, which rounding at -2 for two
    // price decimals brings to 110.
    const double changed = roundToPowerOfTen(price * (1.0 + percent / 100.0), -rules.priceDecimals);
    // A drop beyond 100 percent, an overflow or a result above the price maximum gives no price.
    if (!std::isfinite(changed) || changed < 0 || changed > kMaxCataloguePrice)
        return std::nullopt;
    // A negative zero left by rounding compares equal to 0 and is replaced by plain 0.0, so no
    // "-0" is stored.
    return changed == 0 ? 0.0 : changed;
}

template <EditableCatalogueRecord R> double cataloguePrice(const R& r)
{
    if constexpr (std::same_as<R, BoardMaterial>)
        return r.pricePerSquareMetre();
    else if constexpr (std::same_as<R, EdgeBandType>)
        return r.price();
    else if constexpr (std::same_as<R, OtherMaterial>)
        return r.pricePerUnit();
    else
        return 0;
}

template <EditableCatalogueRecord R> void setCataloguePrice(R& r, double price)
{
    if constexpr (std::same_as<R, BoardMaterial>)
        r.setPricePerSquareMetre(price);
    else if constexpr (std::same_as<R, EdgeBandType>)
        r.setPrice(price);
    else if constexpr (std::same_as<R, OtherMaterial>)
        r.setPricePerUnit(price);
}

// Explicit instantiations let other files call these templates, defined only here, for the four
// record types.
#define KORVADEL_CATALOGUE_EDITING(R)                                                                                  \
    template bool sameCatalogueRecord(const R&, const R&);                                                             \
    template std::string catalogueFieldText(const R&, CatalogueFieldId, const CatalogueRules&);                       \
    template std::optional<std::string> setCatalogueField(R&, CatalogueFieldId, std::string_view,                      \
                                                          const CatalogueRules&);                                      \
    template std::vector<CatalogueProblem> checkCatalogue(const std::vector<R>&, const std::vector<R>&);               \
    template R newCatalogueRecord(std::string_view);                                                                   \
    template std::string unusedCatalogueCode(const std::vector<R>&, std::string_view);                                \
    template std::string catalogueStockText(const R&);                                                                 \
    template double cataloguePrice(const R&);                                                                          \
    template void setCataloguePrice(R&, double);

KORVADEL_CATALOGUE_EDITING(BoardMaterial)
KORVADEL_CATALOGUE_EDITING(EdgeBandType)
KORVADEL_CATALOGUE_EDITING(OtherMaterial)
KORVADEL_CATALOGUE_EDITING(RecommendedBands)

#undef KORVADEL_CATALOGUE_EDITING

} // namespace korvadel
