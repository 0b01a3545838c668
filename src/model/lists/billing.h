#pragma once
// The billing items of a job as the page "Dodatni Materijal" shows them: line totals rounded to
// the money digit, the grand total, the rows of the grid and the catalogue lookups behind the
// "(?)" mark. Texts are stored bytes (Windows-1250).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/records/job.h"
#include "util/letter_case.h"

namespace korvadel {

// Decimals shown for a rounding exponent: -2 gives 2; an exponent of 0 or above gives none.
[[nodiscard]] int moneyDecimals(int roundingExponent);

// round(round(quantity) x round(price)), each rounding to a multiple of 10^roundingExponent with
// halves to the even neighbour.
[[nodiscard]] double billingLineTotal(double quantity, double price, int roundingExponent);

// The other-material catalogue looked up by code ignoring letter case; the first record wins,
// as a walk from the head would find it. Built once per refresh instead of one walk per item;
// its keys are the records' own bytes, so the catalogue must outlive it unchanged.
class OtherMaterialIndex {
  public:
    explicit OtherMaterialIndex(const OtherMaterialCatalogue& catalogue);
    [[nodiscard]] const OtherMaterial* find(std::string_view code) const;

  private:
    std::unordered_map<std::string_view, const OtherMaterial*, CaseInsensitiveHash, CaseInsensitiveEqual> byCode_;
};

enum BillingGridColumn : int {
    kBillingRb = 0,
    kBillingCode,
    kBillingLabel,
    kBillingPrice,
    kBillingQuantity,
    kBillingTotal,
    kBillingColumnCount
};

// One grid row below the header and the empty row: an item, the empty row after the items or
// the total row.
struct BillingGridRow {
    enum class Kind { Item, Empty, Total };
    Kind kind = Kind::Item;
    bool booked = false;     // an item of the booked list
    bool inCatalogue = true; // the item's code is in the other-material catalogue
    std::array<std::string, kBillingColumnCount> cells;
};

struct BillingGrid {
    std::vector<BillingGridRow> rows; // items (open, then booked), the empty row, the total row
    double total = 0;
};

[[nodiscard]] const std::array<std::string_view, kBillingColumnCount>& billingGridHeaders();

// What a billing grid needs beyond one row's own item: which items the catalogue knows (open
// items first, then booked), and the grand total.
struct BillingGridSummary {
    std::vector<bool> inCatalogue;
    double total = 0;
};
[[nodiscard]] BillingGridSummary billingGridSummary(const Job& job, const OtherMaterialCatalogue& catalogue,
                                                    int roundingExponent);

// The number of grid rows below the header and the empty row: the items, the empty row after
// them and the total row.
[[nodiscard]] std::size_t billingGridRowCount(const Job& job);

// Row `row` (0-based) of the billing grid, computed on its own for a grid that builds only the
// rows it shows. An item of the catalogue shows the item's own price; an unknown one is marked
// "(?)". A row beyond the grid is empty.
[[nodiscard]] BillingGridRow billingGridRow(const Job& job, const BillingGridSummary& summary, std::size_t row,
                                            int roundingExponent);

// Every row of the billing grid.
[[nodiscard]] BillingGrid billingGridRows(const Job& job, const OtherMaterialCatalogue& catalogue,
                                          int roundingExponent);

// Whether every open item's quantity times `factor` can be stored.
[[nodiscard]] bool canMultiplyOpenItems(const Job& job, long factor);

} // namespace korvadel
