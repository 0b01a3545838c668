#pragma once
// The quote printout ("PONUDA"), A4 portrait: the user's header, the customer, the quote's number
// and date, one
// table of the quote's lines that continues over as many pages as it needs with its header
// repeated, long labels wrapped in their cell, the currency over the amount columns, then the
// totals in that currency, the warnings, the job's note and how long the quote holds. The job window and `korvadel-tab quote --pdf` draw through this.

#include <string>
#include <string_view>

#include "layout/quote.h"
#include "model/records/job.h"
#include "print/printouts.h"

namespace korvadel::print {

inline constexpr std::string_view kQuoteJobTitle = "Korvadel pro - ponuda";

// What the quote says beside its lines (UTF-8).
struct QuoteDetails {
    std::string number; // "K7MX4A-2" (model/files/job_code.h)
    std::string date;   // "14.12.2026."
    int validDays = 15;
};

PrintOutcome printQuote(Canvas& canvas, const Job& job, const layout::Quote& quote, const QuoteDetails& details,
                        const SettingsBlock& settings);

} // namespace korvadel::print
