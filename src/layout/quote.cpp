/*
 * Builds a job's priced quote from its cutting layout, settings and billing items, and formats its
 * numbers, dates and validity text. computeQuote gathers the board lines per layout material, a
 * line per used job band, the two work lines and the billing items, each made by makeLine so that
 * its amount comes from billingLineTotal. It then sums the rounded amounts, adds VAT through
 * percentOf and attaches the warnings of quoteWarnings. quoteSettings copies the fields it needs
 * out of a SettingsBlock, and quoteProblems lists the prices and settings that would make such a
 * quote wrong.
 */
#include "layout/quote.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "model/lists/billing.h"
#include "model/lists/catalogue.h"
#include "model/lists/element_list.h"
#include "model/lists/side_lists.h"
#include "model/settings/settings_fields.h"
#include "util/codec.h"
#include "util/numeric.h"
#include "util/ui_text.h"

namespace korvadel::layout {

namespace {

// Unit of the area lines, written in UTF-8 with the superscript-two escape.
constexpr const char* kSquareMetres = "m\u00B2";

// A sheet size of 2800 and 2070 reads "2800 x 2070" followed by the localised millimetre suffix.
std::string millimetres(std::int32_t length, std::int32_t width)
{
    return std::to_string(length) + " x " + std::to_string(width) + uiText("Printouts", " mm");
}

// `percent` % of an amount, rounded to 10^exponent (halves to the even neighbour) on the
// decimals they stand for: in doubles, 20 % of 10.025 lies just beside its half. The rate is
// taken to millionths of a per cent.
double percentOf(double amount, double percent, int exponent)
{
    __extension__ typedef __int128 Wide;
    // The scale 10^-exponent is built as an int64 below, so exponents above 0 or below -9 use
    // plain double arithmetic instead.
    if (exponent > 0 || exponent < -9)
        return roundToPowerOfTen(amount * percent / 100, exponent);
    // scale counts the rounding units in one whole: 100 for exponent -2, so `units` is the amount
    // in cents.
    std::int64_t scale = 1;
    for (int k = exponent; k < 0; ++k)
        scale *= 10;
    constexpr double kLimit = 4503599627370496.0; // 2^52
    const double units = amount * static_cast<double>(scale);
    const double rate = percent * 1e6;
    // From 2^52 up a double no longer holds every integer, and a NaN fails both comparisons; such
    // inputs also take the double path rather than reach llround.
    if (!(std::fabs(units) < kLimit) || !(std::fabs(rate) < kLimit))
        return roundToPowerOfTen(amount * percent / 100, exponent);
    // Integer units times the rate in millionths of a per cent needs more than 64 bits, hence
    // __int128. For 20 % of 12.34: 1234 x 20,000,000 = 24,680,000,000.
    const Wide product = static_cast<Wide>(std::llround(units)) * static_cast<Wide>(std::llround(rate));
    // Rounding works on the magnitude so that halves go to the even neighbour on both sides of
    // zero; the sign is put back at the end.
    const Wide magnitude = product < 0 ? -product : product;
    constexpr Wide kHundredMillion = 100000000; // 100 % in millionths
    // Dividing by 100 % in millionths gives whole units and a remainder. In the example: 246
    // remainder 80,000,000; twice that exceeds 100,000,000, so 247, that is 2.47. An exact half is
    // taken up only when the quotient is odd.
    Wide result = magnitude / kHundredMillion;
    const Wide twice = 2 * (magnitude % kHundredMillion);
    if (twice > kHundredMillion || (twice == kHundredMillion && result % 2 != 0))
        ++result;
    // The units are taken back to the amount's scale and passed through roundToPowerOfTen, as
    // every other amount is.
    const double value = roundToPowerOfTen(
        static_cast<double>(static_cast<std::int64_t>(result)) / static_cast<double>(scale), exponent);
    return product < 0 ? -value : value;
}

// Names a material in the warnings as its code with its label in brackets.
std::string materialName(const MaterialLayout& m)
{
    return m.code + " (" + m.label + ")";
}

// A line whose amount is round(round(quantity) x round(price)), as the billing items' are.
QuoteLine makeLine(QuoteLineKind kind, std::string code, std::string label, double quantity, std::string unit,
                   double price, int exponent)
{
    QuoteLine line;
    line.kind = kind;
    line.code = std::move(code);
    line.label = std::move(label);
    line.quantity = roundToPowerOfTen(quantity, exponent);
    line.unit = std::move(unit);
    line.unitPrice = roundToPowerOfTen(price, exponent);
    // The amount is computed from the quantity and price as passed in, while the stored quantity
    // and unitPrice are rounded with the same exponent for display.
    line.amount = billingLineTotal(quantity, price, exponent);
    return line;
}

// The parts' area per job material (0-based), each element at its cut size and counted on the
// material the layout gives it: its own, or the current one when it has none.
std::vector<AreaSum> partsAreas(const Job& job, bool finishedSizes)
{
    const std::size_t count = job.materials.size();
    std::vector<AreaSum> sums(count);
    // A current material position outside 1..count becomes 0, and elements that fall back to it
    // are then left out of every sum.
    const int current =
        job.currentMaterialPosition >= 1 && static_cast<std::size_t>(job.currentMaterialPosition) <= count
            ? job.currentMaterialPosition
            : 0;
    for (const Element& e : job.elements) {
        int position = e.materialIndex();
        // Positions are 1-based. With 3 materials and the current one at 2, an element whose own
        // index is 0 or 5 is summed under sums[1].
        if (position < 1 || static_cast<std::size_t>(position) > count)
            position = current;
        const Element cut = cutSizeElement(e, job.edgeBands, finishedSizes);
        // Pieces that are zero in either cut dimension add nothing, so they cannot inflate the
        // charged area.
        if (position != 0 && cut.length() > 0 && cut.width() > 0)
            sums[static_cast<std::size_t>(position) - 1].add(cut);
    }
    return sums;
}

std::vector<std::string> quoteWarnings(const JobLayout& layout)
{
    std::vector<std::string> warnings;
    // The whole layout was not computed; its reason comes first, ahead of the per-material lines.
    if (layout.tooLarge)
        warnings.push_back(uiText("Printouts", "Krojna lista nije izracunata, ") + tooLargeReason(layout) + ".");
    for (const MaterialLayout& m : layout.materials) {
        // Only materials whose sheet has no usable area get a line, which tells a sheet without a
        // size apart from one that trimming leaves empty and gives how many pieces stayed off the
        // layout.
        if (m.sheet.usableLength() > 0 && m.sheet.usableWidth() > 0)
            continue;
        const bool noSize = m.sheet.length <= 0 || m.sheet.width <= 0;
        warnings.push_back(uiText("Printouts", "Materijal ") + materialName(m) +
                           (noSize ? uiText("Printouts", " nema dimenzije table") : uiText("Printouts", " posle obreza nema upotrebljive table")) + ": " +
                           std::to_string(m.notPlaced) + uiText("Printouts", " kom. nije na krojnoj listi."));
    }
    // Stock shortages follow all the sheet-size lines, one per material short of boards.
    for (const MaterialLayout& m : layout.materials)
        if (m.tooFewBoardsInStock())
            warnings.push_back(boardsInStockShortText(m) + ".");
    // The other pieces left out, one line per element and reason.
    std::map<std::pair<std::size_t, int>, std::size_t> pieces;
    std::vector<const NotPlacedPiece*> firsts;
    for (const NotPlacedPiece& piece : layout.notPlaced) {
        // These two reasons are the sheet problems already counted per material above, so they are
        // skipped here.
        if (piece.reason == NotPlacedReason::NoBoardSize || piece.reason == NotPlacedReason::TrimmedAway)
            continue;
        // The map counts pieces per (rb, reason); the first piece of each new pair is kept in
        // `firsts`, keeping the layout's order for the output.
        if (pieces[{piece.rb, static_cast<int>(piece.reason)}]++ == 0)
            firsts.push_back(&piece);
    }
    // One line per pair, in order of first appearance, with the count that pair reached.
    for (const NotPlacedPiece* piece : firsts)
        warnings.push_back(uiText("Printouts", "RB ") + std::to_string(piece->rb) + " (" +
                           std::to_string(pieces[{piece->rb, static_cast<int>(piece->reason)}]) +
                           uiText("Printouts", " kom.) nije na krojnoj listi: ") + notPlacedReason(*piece, layout) + ".");
    return warnings;
}

} // namespace

std::string quoteMoneyText(double amount, int decimals)
{
    return FormatDecimal(0, decimals, amount);
}

std::string quoteQuantityText(double quantity, int decimals)
{
    // A whole quantity prints without decimals: 3.0 gives "3", while 2.5 with 2 decimals gives
    // "2.50".
    return FormatDecimal(0, quantity == roundToPowerOfTen(quantity, 0) ? 0 : decimals, quantity);
}

std::string quotePercentText(double percent)
{
    // Up to four decimals, trailing zeros dropped.
    std::string text = FormatDecimal(0, 4, percent);
    // 8.5 comes out as "8.5000", losing its zeros to "8.5"; 20 becomes "20." and then loses the
    // point too.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string quoteDateText(int year, unsigned month, unsigned day)
{
    char text[48];
    // Day first, then month, each zero-padded to two digits, then the four-digit year, ending in a
    // dot.
    std::snprintf(text, sizeof text, "%02u.%02u.%04d.", day, month, year);
    return text;
}

std::string quoteValidityText(int days)
{
    return uiText("Printouts", "Ponuda va\u017Ei ") + std::to_string(days) + uiText("Printouts", " dana");
}

QuoteSettings quoteSettings(const SettingsBlock& settings)
{
    QuoteSettings q;
    q.roundingExponent = settings.roundingExponent();
    q.cutPricePerMetre = settings.cutPricePerMetre();
    q.bandingPricePerMetre = settings.bandingPricePerMetre();
    q.vatPercent = settings.vatPercent();
    q.boardCharging = settings.boardCharging();
    q.wastePercent = settings.wastePercent();
    q.edgeBandAllowance = settings.edgeBandAllowance();
    q.finishedSizes = settings.finishedSizes();
    // Only the currency is re-encoded, from the stored Windows-1250 bytes to UTF-8.
    q.currency = fromWindows1250(settings.currency());
    q.offcutPricePercent = settings.offcutPricePercent();
    return q;
}

std::vector<std::string> quoteProblems(const Job& job, const SettingsBlock& settings)
{
    std::vector<std::string> problems;
    // NaN is tested first, then infinity, then a negative value, so each price yields at most one
    // line.
    const auto price = [&](double value, const std::string& what) {
        if (std::isnan(value))
            problems.push_back(what + uiText("Printouts", " nije broj."));
        else if (std::isinf(value))
            problems.push_back(what + uiText("Printouts", " je beskonacna."));
        else if (value < 0)
            problems.push_back(what + uiText("Printouts", " je negativna (") + FormatDecimal(0, 2, value) + ").");
    };
    for (const JobMaterial& m : job.materials)
        price(m.pricePerSquareMetre(),
              uiText("Printouts", "Cena table materijala ") + fromWindows1250(m.code()) + " (" + fromWindows1250(m.label()) + ")");
    for (const JobEdgeBand& band : job.edgeBands)
        price(band.price(), uiText("Printouts", "Cena kant trake ") + fromWindows1250(band.code()) + " (" + fromWindows1250(band.label()) + ")");
    // Problems from the quote's settings and from the layout's settings share one prefix.
    for (const std::string& damaged : damagedSettings(settings, quoteSettingNames()))
        problems.push_back(uiText("Printouts", "Podesavanje van dozvoljenih granica: ") + damaged + ".");
    for (const std::string& damaged : layoutSettingProblems(settings))
        problems.push_back(uiText("Printouts", "Podesavanje van dozvoljenih granica: ") + damaged + ".");
    return problems;
}

const char* quoteLineKindName(QuoteLineKind kind)
{
    switch (kind) {
    case QuoteLineKind::Board:
        return "board";
    case QuoteLineKind::Band:
        return "band";
    case QuoteLineKind::Cutting:
        return "cutting";
    case QuoteLineKind::Banding:
        return "banding";
    // Item leaves the switch for the shared return below, which also answers any value outside the
    // enum.
    case QuoteLineKind::Item:
        break;
    }
    return "item";
}

Quote computeQuote(const Job& job, const JobLayout& layout, const QuoteSettings& settings,
                   const OtherMaterialCatalogue& catalogue)
{
    const int exponent = settings.roundingExponent;
    Quote quote;
    // The number of decimals shown follows from the rounding exponent.
    quote.decimals = moneyDecimals(exponent);
    quote.vatPercent = settings.vatPercent;
    quote.currency = settings.currency;

    // 1. Boards, per material of the layout.
    const std::vector<AreaSum> areas = partsAreas(job, settings.finishedSizes);
    for (const MaterialLayout& m : layout.materials) {
        // m.position is 1-based; a position of 0 wraps k to a huge value, so the bounds check
        // below gives a price of 0.
        const std::size_t k = static_cast<std::size_t>(m.position - 1);
        const double pricePerSquareMetre = k < job.materials.size() ? job.materials[k].pricePerSquareMetre() : 0;
        // An offcut's square metre costs the settings' share of the board price: 40 per m² at 50 %
        // gives 20.
        const double offcutPrice = pricePerSquareMetre * settings.offcutPricePercent / 100;
        const std::string offcutLabel =
            m.label + uiText("Printouts", " (ostaci sa zalihe: ") + std::to_string(m.offcutsUsed) + ", " +
            quotePercentText(settings.offcutPricePercent) + uiText("Printouts", " % cene)");
        if (settings.boardCharging == 1) {
            // The parts cut from offcuts are charged at the offcuts' share, without waste.
            const double area = std::max(0.0, (k < areas.size() ? areas[k].squareMetres() : 0) - m.offcutPartsArea);
            quote.lines.push_back(
                makeLine(QuoteLineKind::Board, m.code,
                         m.label + uiText("Printouts", " (delovi + ") + quotePercentText(settings.wastePercent) + uiText("Printouts", " % otpada)"),
                         area * (1 + settings.wastePercent / 100), kSquareMetres, pricePerSquareMetre, exponent));
            if (m.offcutsUsed > 0)
                quote.lines.push_back(makeLine(QuoteLineKind::Board, m.code, offcutLabel, m.offcutPartsArea,
                                               kSquareMetres, offcutPrice, exponent));
        } else {
            // Sheet area in m² from millimetres: 2800 x 2070 gives 5.796, and one board is priced
            // at that area times the price per m².
            const double boardArea = static_cast<double>(m.sheet.length) * static_cast<double>(m.sheet.width) / 1e6;
            quote.lines.push_back(makeLine(
                QuoteLineKind::Board, m.code, m.label + " (" + millimetres(m.sheet.length, m.sheet.width) + ")",
                static_cast<double>(m.boards), uiText("Printouts", "tabla"), boardArea * pricePerSquareMetre, exponent));
            // With whole boards charged, the offcut line bills the offcuts' whole area, not only
            // the parts placed on them.
            if (m.offcutsUsed > 0)
                quote.lines.push_back(makeLine(QuoteLineKind::Board, m.code, offcutLabel, m.offcutArea, kSquareMetres,
                                               offcutPrice, exponent));
        }
    }

    // 2. Bands, with the allowance per banded side as the statistics count them.
    // Sums are kept in whole millimetres: a sum of metres in doubles could land beside a half
    // that the rounding then decides the wrong way.
    std::int64_t bandedMillimetres = 0;
    for (const JobEdgeBand& band : job.edgeBands) {
        const double metres = computeUsedLength(job.elements, band.id(), settings.edgeBandAllowance);
        // Bands with no used length, or a negative one, produce no line and add nothing to the
        // banded metres.
        if (metres <= 0)
            continue;
        // Each band's metres enter the sum as whole millimetres before any division.
        bandedMillimetres += std::llround(metres * 1000);
        quote.lines.push_back(
            makeLine(QuoteLineKind::Band, band.code(), band.label(), metres, "m", band.price(), exponent));
    }

    // 3. and 4. The work.
    std::int64_t cutMillimetres = 0;
    // Cut lengths are integer millimetres and are summed as int64 before conversion to metres.
    for (const LayoutBoard& board : layout.boards)
        cutMillimetres += board.cutLength;
    const double cutMetres = static_cast<double>(cutMillimetres) / 1000;
    const double bandedMetres = static_cast<double>(bandedMillimetres) / 1000;
    // Both work lines are built, but each is kept only when its unit price is non-zero after
    // rounding, so a price under half a rounding step also drops the line.
    for (QuoteLine work : {makeLine(QuoteLineKind::Cutting, uiText("Printouts", "REZ"),
                                    uiText("Printouts", "Rezanje ploca (duzina rezova)"), cutMetres, "m",
                                    settings.cutPricePerMetre, exponent),
                           makeLine(QuoteLineKind::Banding, uiText("Printouts", "KANT"),
                                    uiText("Printouts", "Kantovanje (kantovane ivice)"), bandedMetres, "m",
                                    settings.bandingPricePerMetre, exponent)})
        if (work.unitPrice != 0)
            quote.lines.push_back(std::move(work));

    // 5. The billing items as "Dodatni Materijal" bills them.
    const OtherMaterialIndex index(catalogue);
    // Open items come before booked ones, each list in its own order.
    for (const BillingItemList* items : {&job.openItems, &job.bookedItems})
        for (const BillingItem& item : *items) {
            // An item whose code the catalogue does not know gets an empty unit.
            const OtherMaterial* known = index.find(item.codeView());
            quote.lines.push_back(makeLine(QuoteLineKind::Item, item.code(), item.label(), item.quantity(),
                                           known != nullptr ? fromWindows1250(known->unit()) : std::string(),
                                           item.price(), exponent));
        }

    // The subtotal adds the already rounded line amounts and rounds again to clear the drift of
    // the double sum.
    double sum = 0;
    for (const QuoteLine& line : quote.lines)
        sum += line.amount;
    quote.subtotal = roundToPowerOfTen(sum, exponent);
    // VAT is taken from the rounded subtotal: 100.00 at 20 % gives 20.00 and a total of 120.00.
    quote.vat = percentOf(quote.subtotal, settings.vatPercent, exponent);
    quote.total = roundToPowerOfTen(quote.subtotal + quote.vat, exponent);
    quote.warnings = quoteWarnings(layout);
    return quote;
}

} // namespace korvadel::layout
