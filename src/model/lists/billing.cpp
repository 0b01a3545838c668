/*
 * Computes billing line totals with exact decimal rounding and builds the billing grid from a
 * job's open and booked items. billingGridSummary builds one OtherMaterialIndex, marks each item
 * as known or unknown and sums the line totals. billingGridRow formats one row from the job and
 * that summary, and billingGridRows builds every row from a single summary. Rows list the open
 * items, then the booked ones, then an empty row and the total row.
 */
#include "model/lists/billing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "model/lists/catalogue.h"
#include "util/letter_case.h"
#include "util/numeric.h"
#include "util/real48.h"
#include "util/ui_text.h"

namespace korvadel {

int moneyDecimals(int roundingExponent)
{
    return std::max(0, -roundingExponent);
}

namespace {

// round(quantity x price) for two multiples of 10^exponent, taken as the decimals they stand
// for: their product in doubles can fall just beside a half (36.3 x 0.85 is 30.854999...) that
// the typed figures reach exactly. nullopt for figures too large for whole units in 64 bits.
std::optional<double> exactRoundedProduct(double quantity, double price, int exponent)
{
    // Only exponents from 0 down to -9 take the exact path; any others fall back to the double
    // product.
    if (exponent > 0 || exponent < -9)
        return std::nullopt;
    __extension__ typedef __int128 Wide;
    std::int64_t scale = 1;
    for (int k = exponent; k < 0; ++k)
        scale *= 10;
    constexpr double kLimit = 4503599627370496.0; // 2^52: units still told apart exactly
    const double q = quantity * static_cast<double>(scale);
    const double p = price * static_cast<double>(scale);
    // The negated test also sends NaN to the fallback, since NaN fails every comparison. With both
    // figures under 2^52, their product stays below 2^104, within 128 bits.
    if (!(std::fabs(q) < kLimit) || !(std::fabs(p) < kLimit))
        return std::nullopt;
    const Wide product = static_cast<Wide>(std::llround(q)) * static_cast<Wide>(std::llround(p));
    const Wide magnitude = product < 0 ? -product : product;
    Wide units = magnitude / scale;
    // For 36.3 x 0.85 at -2: scale is 100, and 3630 x 85 = 308550, so units is 3085 and twice the
    // remainder, 50, equals 100, exactly a half. 3085 is odd, so it becomes 3086, read back as
    // 3086e-2 = 30.86.
    const Wide twice = 2 * (magnitude % scale);
    if (twice > scale || (twice == scale && units % 2 != 0))
        ++units;
    if (units >= static_cast<Wide>(kLimit))
        return std::nullopt;
    // The nearest double to units x 10^exponent, as a typed figure would read.
    const std::string text = std::to_string(static_cast<std::int64_t>(units)) + "e" + std::to_string(exponent);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    // The sign goes back on the rounded magnitude; a result rounded to zero stays positive zero.
    return product < 0 && units != 0 ? -result : result;
}

} // namespace

double billingLineTotal(double quantity, double price, int roundingExponent)
{
    // Both figures are rounded first, so the exact path works on whole multiples of
    // 10^roundingExponent.
    const double q = roundToPowerOfTen(quantity, roundingExponent);
    const double p = roundToPowerOfTen(price, roundingExponent);
    if (const std::optional<double> exact = exactRoundedProduct(q, p, roundingExponent))
        return *exact;
    return roundToPowerOfTen(q * p, roundingExponent);
}

OtherMaterialIndex::OtherMaterialIndex(const OtherMaterialCatalogue& catalogue)
{
    byCode_.reserve(catalogue.size());
    // try_emplace leaves an existing key alone, so of two codes equal ignoring case, the earlier
    // record is kept.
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
    static const std::array<std::string_view, kBillingColumnCount> headers = {
        KORVADEL_TEXT_NOOP("Grids", "RB"),   KORVADEL_TEXT_NOOP("Grids", "SIFRA"),    KORVADEL_TEXT_NOOP("Grids", "OZNAKA"),
        KORVADEL_TEXT_NOOP("Grids", "CENA"), KORVADEL_TEXT_NOOP("Grids", "KOLICINA"), KORVADEL_TEXT_NOOP("Grids", "UKUPNO")};
    return headers;
}

namespace {

std::string amountText(double value, int decimals)
{
    // A zero amount shows as an empty cell.
    return value == 0 ? std::string() : FormatDecimal(0, decimals, value);
}

} // namespace

BillingGridSummary billingGridSummary(const Job& job, const OtherMaterialCatalogue& catalogue, int roundingExponent)
{
    const OtherMaterialIndex index(catalogue);
    BillingGridSummary summary;
    summary.inCatalogue.reserve(job.openItems.size() + job.bookedItems.size());
    for (const BillingItemList* items : {&job.openItems, &job.bookedItems})
        for (const BillingItem& item : *items) {
            summary.inCatalogue.push_back(index.find(item.codeView()) != nullptr);
            // The total sums the line totals, which are already rounded; the sum itself is not
            // rounded again.
            summary.total += billingLineTotal(item.quantity(), item.price(), roundingExponent);
        }
    return summary;
}

std::size_t billingGridRowCount(const Job& job)
{
    return job.openItems.size() + job.bookedItems.size() + 2;
}

BillingGridRow billingGridRow(const Job& job, const BillingGridSummary& summary, std::size_t row, int roundingExponent)
{
    const int decimals = moneyDecimals(roundingExponent);
    const std::size_t open = job.openItems.size();
    const std::size_t items = open + job.bookedItems.size();
    BillingGridRow r;
    // With 3 open and 2 booked items, rows 0 to 2 are open and rows 3 and 4 are booked (booked
    // index row - 3). Row 5 is empty, row 6 is the total, and any higher row is empty too.
    if (row >= items) {
        if (row == items + 1) {
            r.kind = BillingGridRow::Kind::Total;
            r.cells[kBillingQuantity] = KORVADEL_TEXT_NOOP("Grids", "UKUPNO:");
            // Unlike the item cells, the total is shown even when it is zero.
            r.cells[kBillingTotal] = FormatDecimal(0, decimals, summary.total);
        } else {
            r.kind = BillingGridRow::Kind::Empty;
        }
        return r;
    }
    r.booked = row >= open;
    const BillingItem& item = r.booked ? job.bookedItems[row - open] : job.openItems[row];
    // A row past the summary's list, such as one from a summary taken before items were added,
    // counts as known and gets no "(?)".
    r.inCatalogue = row >= summary.inCatalogue.size() || summary.inCatalogue[row];
    // What is billed is the item's own price (set from the catalogue when it was added, perhaps
    // changed by hand since): grid, total and file show the same figure.
    const double price = item.price();
    const double quantity = item.quantity();
    // Rows are numbered from 1.
    r.cells[kBillingRb] = twoDigits(row + 1);
    r.cells[kBillingCode] = item.code();
    if (!r.inCatalogue)
        r.cells[kBillingCode] += "(?)";
    r.cells[kBillingLabel] = item.label();
    r.cells[kBillingPrice] = amountText(price, decimals);
    r.cells[kBillingQuantity] = amountText(quantity, decimals);
    r.cells[kBillingTotal] = amountText(billingLineTotal(quantity, price, roundingExponent), decimals);
    return r;
}

BillingGrid billingGridRows(const Job& job, const OtherMaterialCatalogue& catalogue, int roundingExponent)
{
    const BillingGridSummary summary = billingGridSummary(job, catalogue, roundingExponent);
    BillingGrid grid;
    grid.total = summary.total;
    const std::size_t rows = billingGridRowCount(job);
    grid.rows.reserve(rows);
    for (std::size_t row = 0; row < rows; ++row)
        grid.rows.push_back(billingGridRow(job, summary, row, roundingExponent));
    return grid;
}

bool canMultiplyOpenItems(const Job& job, long factor)
{
    return std::all_of(job.openItems.begin(), job.openItems.end(), [factor](const BillingItem& item) {
        // Only open items are checked; an empty open list gives true.
        return tryEncodeReal48(item.quantity() * static_cast<double>(factor)).has_value();
    });
}

} // namespace korvadel
