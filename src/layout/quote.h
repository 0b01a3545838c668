#pragma once
// The quote ("PONUDA") of a job: what the customer pays for the boards of the cutting layout,
// the edge bands, the cutting and banding work and the billing items, with VAT. One computation
// for the job window and `korvadel-tab quote`; the printout only draws it.

#include <cstdint>
#include <string>
#include <vector>

#include "layout/job_layout.h"
#include "model/records/job.h"
#include "model/settings/settings_block.h"

namespace korvadel::layout {

struct QuoteSettings {
    int roundingExponent = -2; // every amount is rounded to a multiple of 10^this
    double cutPricePerMetre = 0;
    double bandingPricePerMetre = 0;
    double vatPercent = SettingsBlock::kDefaultVatPercent;
    int boardCharging = 0; // 0: whole boards of the layout; 1: the parts' area plus the waste
    double wastePercent = SettingsBlock::kDefaultWastePercent;
    std::int32_t edgeBandAllowance = 0; // millimetres per banded side, as the statistics add it
    bool finishedSizes = false;         // parts' areas at their cut size (cutSizeElement)
    std::string currency = std::string(SettingsBlock::kDefaultCurrency); // UTF-8
    int offcutPricePercent = 0; // an offcut from stock is charged at this share of its area's price
};

[[nodiscard]] QuoteSettings quoteSettings(const SettingsBlock& settings);

// What would make the job's quote wrong (a damaged job, catalogue record or Setup.Dat), one line
// each (UTF-8): a board or band price that is not a number, infinite or negative, named by its
// material or band, and the settings of the quote and of its cutting layout that lie outside
// their range. A quote with any of them is refused, never shown. Empty when it can be computed.
[[nodiscard]] std::vector<std::string> quoteProblems(const Job& job, const SettingsBlock& settings);

enum class QuoteLineKind { Board, Band, Cutting, Banding, Item };

// "board", "band", "cutting", "banding", "item".
[[nodiscard]] const char* quoteLineKindName(QuoteLineKind kind);

// One line. Quantity and unit price are rounded as the amount's factors are (the billing rule:
// round(round(quantity) x round(price))), so the line reads as its own arithmetic.
struct QuoteLine {
    QuoteLineKind kind = QuoteLineKind::Item;
    std::string code;  // stored bytes (Windows-1250)
    std::string label; // stored bytes
    double quantity = 0;
    std::string unit; // UTF-8: "tabla", "m", "m²", a catalogue's "kom"
    double unitPrice = 0;
    double amount = 0;
};

struct Quote {
    std::vector<QuoteLine> lines;
    double subtotal = 0; // the sum of the rounded amounts
    double vatPercent = 0;
    double vat = 0;
    double total = 0;
    int decimals = 2;                  // of every amount
    std::string currency;              // UTF-8, of every amount
    std::vector<std::string> warnings; // stored bytes: materials without a board size, parts not placed
};

// The lines in their order: per material with parts (as the layout lists them) its whole boards
// and the offcuts from stock it uses (their area at the settings' share of the price), or its
// parts' area plus the waste (the parts on offcuts at that share); per job band that is used its
// metres with the allowance; the layout's cut length and the banded metres, each only when the
// work has a price (a line of work at 0.00 reads as a mistake to a customer); the open and then
// the booked billing items. Boards, bands and items are kept at a price of 0. A billing item
// takes its unit from the other-material catalogue when that knows its code.
[[nodiscard]] Quote computeQuote(const Job& job, const JobLayout& layout, const QuoteSettings& settings,
                                 const OtherMaterialCatalogue& catalogue = {});

// An amount with the quote's decimals: "1234.50".
[[nodiscard]] std::string quoteMoneyText(double amount, int decimals);
// A quantity: whole ones without decimals ("3" boards, "12" pieces), others with the quote's.
[[nodiscard]] std::string quoteQuantityText(double quantity, int decimals);
// The rate as typed: "20", "8.5".
[[nodiscard]] std::string quotePercentText(double percent);
// "14.12.2026." for a day.
[[nodiscard]] std::string quoteDateText(int year, unsigned month, unsigned day);
// "Ponuda važi 15 dana" (UTF-8).
[[nodiscard]] std::string quoteValidityText(int days);

} // namespace korvadel::layout
