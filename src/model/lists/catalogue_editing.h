#pragma once
// The catalogues as the workshop edits them: boards, edge bands, other material and services, and
// the bands recommended per board (TableKT.csv). Each catalogue is a list of fields that the
// catalogue window, the spreadsheet import and export and `korvadel-tab catalogue` share, with
// one set of rules for what a field may hold. Texts are stored bytes (Windows-1250).
//
// Only what changes is checked: a record read from a file stays as it is even where an older
// program stored what these rules refuse (a price of three decimals), so exporting and importing
// it back changes nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/lists/catalogue.h"
#include "model/settings/settings_block.h"

namespace korvadel {

enum class CatalogueKind { Boards, Bands, Items, Recommended };

enum class CatalogueFieldId { Code, Label, Length, Width, Grain, Price, Thickness, BandWidth, Unit, Stock, Bands };

struct CatalogueField {
    CatalogueFieldId id;
    const char* key;   // the column's name in exported files and messages ("price")
    const char* title; // the column's title in the catalogue window
    std::size_t capacity = 0; // texts: the most characters the records that take the value keep
    bool editable = true;     // the stock is counted elsewhere: shown, never typed
    bool inFile = true;       // a column of the exported file
};

// The fields of a catalogue, in the order the window and the files show them.
[[nodiscard]] std::span<const CatalogueField> catalogueFields(CatalogueKind kind);
[[nodiscard]] const CatalogueField* findCatalogueField(CatalogueKind kind, CatalogueFieldId id);

struct CatalogueRules {
    int priceDecimals = 2; // decimals a typed or imported price may have
};
inline constexpr int kMinPriceDecimals = 2;
// The rules of the program's settings: the money decimals, at least kMinPriceDecimals.
[[nodiscard]] CatalogueRules catalogueRulesFor(const SettingsBlock& settings);

// The largest price or thickness the catalogue takes.
inline constexpr double kMaxCataloguePrice = 999999999.0;
inline constexpr double kMaxBandThickness = 100.0;
inline constexpr int kThicknessDecimals = 2;

// The bands recommended for one board material: a line of TableKT.csv.
struct RecommendedBands {
    static constexpr std::size_t kMaxBands = 15;
    std::string boardCode;
    std::vector<std::string> bandCodes;
    // The line as read, written back as it was while the row is unchanged; empty for a new row.
    std::string line;

    [[nodiscard]] std::string_view codeView() const { return boardCode; }
    friend bool operator==(const RecommendedBands& a, const RecommendedBands& b)
    {
        return a.boardCode == b.boardCode && a.bandCodes == b.bandCodes;
    }
};
using RecommendedBandsList = std::vector<RecommendedBands>;

// The four catalogues of a program folder.
struct CatalogueSet {
    BoardCatalogue boards;
    EdgeBandCatalogue bands;
    OtherMaterialCatalogue items;
    RecommendedBandsList recommended;
    bool recommendedCrLf = false; // TableKT.csv's lines end with CR LF
};

template <typename R>
concept EditableCatalogueRecord = CatalogueRecord<R> || std::same_as<R, RecommendedBands>;

template <EditableCatalogueRecord R> constexpr CatalogueKind catalogueKindOf()
{
    if constexpr (std::same_as<R, BoardMaterial>)
        return CatalogueKind::Boards;
    else if constexpr (std::same_as<R, EdgeBandType>)
        return CatalogueKind::Bands;
    else if constexpr (std::same_as<R, OtherMaterial>)
        return CatalogueKind::Items;
    else
        return CatalogueKind::Recommended;
}

template <EditableCatalogueRecord R> std::vector<R>& catalogueOf(CatalogueSet& set)
{
    if constexpr (std::same_as<R, BoardMaterial>)
        return set.boards;
    else if constexpr (std::same_as<R, EdgeBandType>)
        return set.bands;
    else if constexpr (std::same_as<R, OtherMaterial>)
        return set.items;
    else
        return set.recommended;
}
template <EditableCatalogueRecord R> const std::vector<R>& catalogueOf(const CatalogueSet& set)
{
    return catalogueOf<R>(const_cast<CatalogueSet&>(set));
}

// Whether two records hold the same values: the link slot, meaningless on disc, does not count.
template <EditableCatalogueRecord R> [[nodiscard]] bool sameCatalogueRecord(const R& a, const R& b);

// A field's value as the window shows it and the files write it: stored text, numbers with "."
// (a price with at least the program's decimals, and as many more as tell the stored value).
template <EditableCatalogueRecord R>
[[nodiscard]] std::string catalogueFieldText(const R& record, CatalogueFieldId field, const CatalogueRules& rules);

// Sets a field from typed or imported text (stored bytes; blanks around it ignored); nullopt when
// taken, else why not, in a few words after the field's name ("must be a whole number from 1 to
// 65535"). A text whose value the record already holds is always taken.
template <EditableCatalogueRecord R>
[[nodiscard]] std::optional<std::string> setCatalogueField(R& record, CatalogueFieldId field, std::string_view text,
                                                           const CatalogueRules& rules);

// A fault of one record: its 1-based row, the field's key and why.
struct CatalogueProblem {
    std::size_t row = 0;
    std::string field;
    std::string what;
    [[nodiscard]] std::string text() const; // "row 3, price: must not be below 0"
};

// The faults of the records of `list` that are not in `base` as they are (new or changed): an
// empty or doubled code (compared as the pickers compare them, ignoring letter case), and, for
// the recommended bands, more than 15 bands. Records read from the file are not judged again.
template <EditableCatalogueRecord R>
[[nodiscard]] std::vector<CatalogueProblem> checkCatalogue(const std::vector<R>& list, const std::vector<R>& base);

// A new record of the kind: every byte zero but the code, and sizes a board or band must have.
template <EditableCatalogueRecord R> [[nodiscard]] R newCatalogueRecord(std::string_view code);

// A code not yet in the list, made from `code` by a number behind it ("IV18-BELA-2"), within
// the code's capacity.
template <EditableCatalogueRecord R>
[[nodiscard]] std::string unusedCatalogueCode(const std::vector<R>& list, std::string_view code);

// The stock, shown and never typed: boards in stock, metres of band, pieces of other material.
template <EditableCatalogueRecord R> [[nodiscard]] std::string catalogueStockText(const R& record);

// The price a percentage change gives (+10 raises by a tenth), rounded to the program's decimals,
// halves to the even neighbour; nullopt when it would be below 0 or above kMaxCataloguePrice.
[[nodiscard]] std::optional<double> changedPrice(double price, double percent, const CatalogueRules& rules);

// A record's price (recommended bands have none).
template <EditableCatalogueRecord R> [[nodiscard]] double cataloguePrice(const R& record);
template <EditableCatalogueRecord R> void setCataloguePrice(R& record, double price);

} // namespace korvadel
