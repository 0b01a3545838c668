#pragma once
// korvadel-tab quote: the quote ("PONUDA") of a job as text, as one JSON object, or as the
// printout on a PDF file or a print queue.

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "layout/quote.h"
#include "print/printouts.h"

namespace korvadel {

struct QuoteCommandOptions {
    std::string input;
    std::optional<std::string> dataDir;
    bool json = false;
    std::optional<std::string> pdf;
    std::optional<std::string> printer;
};

CLI::App* addQuoteCommand(CLI::App& app, QuoteCommandOptions& options);

// The quote's number and currency, one tab-separated line per quote line (code, label, quantity,
// unit, unit price, amount), then the totals in the currency and the warnings (UTF-8).
void writeQuoteText(std::ostream& out, const layout::Quote& quote, const std::string& number);
void writeQuoteJson(std::ostream& out, const layout::Quote& quote, const std::string& number);

#ifdef KORVADEL_TAB_PRINT
// The printout on the queue `printer` (a job titled `jobTitle`) when one is named, else on the
// PDF `pdf`; A4 portrait with the printouts' margins. Throws std::runtime_error with the line to
// report.
void writeQuotePrintout(const std::optional<std::string>& pdf, const std::optional<std::string>& printer,
                        const std::string& jobTitle,
                        const std::function<print::PrintOutcome(print::Canvas&)>& printout);
#endif

// Today's date as the quote prints it: "14.12.2026.".
[[nodiscard]] std::string todayText();

} // namespace korvadel
