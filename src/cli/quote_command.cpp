/*
 * Registers the quote subcommand and renders an already computed layout::Quote in one of three
 * ways: tab-separated text with totals and warnings, one ordered JSON object, or, in builds with
 * KORVADEL_TAB_PRINT, a printout sent to a print queue or a PDF. Codes, labels and warnings are
 * converted from Windows-1250 before output, while currency and units are written as stored.
 * todayText turns the local calendar date into the quote's date text through layout's formatter.
 */
#include "quote_command.h"

#include <nlohmann/json.hpp>

#include <ctime>

#ifdef KORVADEL_TAB_PRINT
#include "platform/canvas/pdf_printout.h"
#include "print_command.h"
#endif
#include "util/codec.h"

namespace korvadel {

CLI::App* addQuoteCommand(CLI::App& app, QuoteCommandOptions& options)
{
    CLI::App* command = app.add_subcommand(
        "quote", "The quote (PONUDA) of a job: boards of the cutting layout, edge bands, cutting and banding work, "
                 "billing items, VAT and total");
    command->add_option("FILE", options.input, "Job file")->required();
    command->add_option("--data-dir", options.dataDir,
                        "Program folder: its Setup.Dat (prices, VAT, decimals, kerf, trims, header texts) and board "
                        "catalogue (default: default settings, the job's own materials)");
    command->add_flag("--json", options.json, "One JSON object (UTF-8) on stdout");
#ifdef KORVADEL_TAB_PRINT
    // CLI11 rejects a command line that names both --pdf and --printer, because --printer excludes
    // this option.
    CLI::Option* pdf = command->add_option("--pdf", options.pdf, "Also write the printout to this PDF (A4 portrait)");
    command->add_option("--printer", options.printer, "Also print the printout on this print queue (no dialog)")
        ->excludes(pdf);
#endif
    return command;
}

void writeQuoteText(std::ostream& out, const layout::Quote& quote, const std::string& number)
{
    // The quote's own decimal count formats every quantity and money value; the VAT percent uses
    // its own formatter without it.
    const int d = quote.decimals;
    out << "Ponuda br. " << number << ", iznosi u " << quote.currency << '\n';
    for (const layout::QuoteLine& line : quote.lines)
        out << fromWindows1250(line.code) << '\t' << fromWindows1250(line.label) << '\t'
            << layout::quoteQuantityText(line.quantity, d) << '\t' << line.unit << '\t'
            << layout::quoteMoneyText(line.unitPrice, d) << '\t' << layout::quoteMoneyText(line.amount, d) << '\n';
    // This suffix is shared by the three totals lines so that each ends with the currency, e.g. "
    // EUR\n".
    const std::string in = " " + quote.currency + "\n";
    out << "Osnovica (bez PDV):\t" << layout::quoteMoneyText(quote.subtotal, d) << in;
    out << "PDV " << layout::quotePercentText(quote.vatPercent) << " %:\t" << layout::quoteMoneyText(quote.vat, d) << in;
    out << "UKUPNO ZA NAPLATU:\t" << layout::quoteMoneyText(quote.total, d) << in;
    for (const std::string& warning : quote.warnings)
        out << "Upozorenje: " << fromWindows1250(warning) << '\n';
}

void writeQuoteJson(std::ostream& out, const layout::Quote& quote, const std::string& number)
{
    using Json = nlohmann::ordered_json;
    // Unlike the text output, numbers go out as raw values without decimal formatting.
    // ordered_json keeps keys in insertion order, so each line object lists kind through amount in
    // that order.
    Json lines = Json::array();
    for (const layout::QuoteLine& line : quote.lines)
        lines.push_back({{"kind", layout::quoteLineKindName(line.kind)},
                         {"code", fromWindows1250(line.code)},
                         {"label", fromWindows1250(line.label)},
                         {"quantity", line.quantity},
                         {"unit", line.unit},
                         {"unitPrice", line.unitPrice},
                         {"amount", line.amount}});
    Json warnings = Json::array();
    for (const std::string& warning : quote.warnings)
        warnings.push_back(fromWindows1250(warning));
    Json root;
    root["number"] = number;
    root["currency"] = quote.currency;
    root["lines"] = std::move(lines);
    root["subtotal"] = quote.subtotal;
    root["vatPercent"] = quote.vatPercent;
    root["vat"] = quote.vat;
    root["total"] = quote.total;
    root["warnings"] = std::move(warnings);
    out << root.dump() << '\n';
}

#ifdef KORVADEL_TAB_PRINT
void writeQuotePrintout(const std::optional<std::string>& pdf, const std::optional<std::string>& printer,
                        const std::string& jobTitle, const std::function<print::PrintOutcome(print::Canvas&)>& printout)
{
    // The queue takes precedence over the PDF; with neither given, this writes nothing.
    if (printer)
        printOnToolQueue(*printer, jobTitle, printout, kPrintoutPage);
    else if (pdf)
        writeToolPdf(*pdf, printout, kPrintoutPage);
}
#endif

std::string todayText()
{
    const std::time_t now = std::time(nullptr);
    // localtime_r is the reentrant POSIX form, and it fills `local` with the local calendar date.
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so for 14 December 2026 the fields hold 126 and
    // 11 and are passed on as 2026 and 12.
    return layout::quoteDateText(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                 static_cast<unsigned>(local.tm_mday));
}

} // namespace korvadel
