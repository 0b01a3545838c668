/*
 * Builds the billing grid for a job. Each open item, then each booked item, becomes a row with a
 * running number, code, label, price, quantity and line total. An empty row and a total row
 * follow. Each line total is rounded through billingLineTotal, and the grid total is the sum of
 * those rounded totals. Codes are looked up once per grid through an OtherMaterialIndex built from
 * the catalogue. canMultiplyOpenItems checks in advance that every open quantity, multiplied, can
 * still be stored as a Real48.
 */
#include "model/billing.h"

#include <algorithm>

#include "model/catalogue.h"
#include "util/letter_case.h"
#include "util/numeric.h"
#include "util/real48.h"

namespace korvadel {

int moneyDecimals(int roundingExponent)
{
    // Exponent -2 gives 2 decimals; 0 or any positive exponent gives 0.
    return std::max(0, -roundingExponent);
}

double billingLineTotal(double quantity, double price, int roundingExponent)
{
    // Quantity and price are each rounded before they are multiplied, and the product is rounded
    // again, so the total comes from the rounded factors.
    return roundToPowerOfTen(roundToPowerOfTen(quantity, roundingExponent) * roundToPowerOfTen(price, roundingExponent),
                             roundingExponent);
}

OtherMaterialIndex::OtherMaterialIndex(const OtherMaterialCatalogue& catalogue)
{
    // Keys are string_views into the catalogue's records, so the index must not outlive the
    // catalogue or be used after the catalogue changes.
    byCode_.reserve(catalogue.size());
    for (const OtherMaterial& m : catalogue)
        byCode_.try_emplace(m.codeView(), &m);
}

const OtherMaterial* OtherMaterialIndex::find(std::string_view code) const
{
    const auto it = byCode_.find(code);
    return it == byCode_.end() ? nullptr : it->second;
}

const std::array<std::string_view, kBillingColumnCount>& billingGridHeaders()
{
    static const std::array<std::string_view, kBillingColumnCount> headers = {"RB",   "SIFRA",    "OZNAKA",
                                                                              "CENA", "KOLICINA", "UKUPNO"};
    return headers;
}

namespace {

std::string amountText(double value, int decimals)
{
    // A zero amount shows as an empty cell rather than a formatted zero.
    return value == 0 ? std::string() : FormatDecimal(0, decimals, value);
}

} // namespace

BillingGrid billingGridRows(const Job& job, const OtherMaterialCatalogue& catalogue, int roundingExponent)
{
    const int decimals = moneyDecimals(roundingExponent);
    const OtherMaterialIndex index(catalogue);
    BillingGrid grid;
    // The two extra rows are the empty separator row and the total row added after both lists.
    grid.rows.reserve(job.openItems.size() + job.bookedItems.size() + 2);
    // k is shared by both lists, so booked items continue the numbering after the open items; ++k
    // makes the first row 1.
    std::size_t k = 0;
    auto addItems = [&](const BillingItemList& items, bool booked) {
        for (const BillingItem& item : items) {
            BillingGridRow& row = grid.rows.emplace_back();
            row.booked = booked;
            const OtherMaterial* known = index.find(item.codeView());
            row.inCatalogue = known != nullptr;
            // What is billed is the item's own price (set from the catalogue when it was added,
            // perhaps changed by hand since): grid, total and file show the same figure.
            const double price = item.price();
            const double quantity = item.quantity();
            const double total = billingLineTotal(quantity, price, roundingExponent);
            grid.total += total;
            row.cells[kBillingRb] = twoDigits(++k);
            row.cells[kBillingCode] = item.code();
            // A code the catalogue lacks is still billed, only marked with "(?)".
            if (known == nullptr)
                row.cells[kBillingCode] += "(?)";
            row.cells[kBillingLabel] = item.label();
            row.cells[kBillingPrice] = amountText(price, decimals);
            row.cells[kBillingQuantity] = amountText(quantity, decimals);
            row.cells[kBillingTotal] = amountText(total, decimals);
        }
    };
    addItems(job.openItems, false);
    addItems(job.bookedItems, true);
    grid.rows.emplace_back().kind = BillingGridRow::Kind::Empty;
    BillingGridRow& totalRow = grid.rows.emplace_back();
    totalRow.kind = BillingGridRow::Kind::Total;
    totalRow.cells[kBillingQuantity] = "UKUPNO:";
    // Unlike the item cells, the total is always formatted, even when it is zero.
    totalRow.cells[kBillingTotal] = FormatDecimal(0, decimals, grid.total);
    return grid;
}

bool canMultiplyOpenItems(const Job& job, long factor)
{
    return std::all_of(job.openItems.begin(), job.openItems.end(), [factor](const BillingItem& item) {
        // For an empty open list all_of yields true, so any factor is accepted.
        return tryEncodeReal48(item.quantity() * static_cast<double>(factor)).has_value();
    });
}

} // namespace korvadel
