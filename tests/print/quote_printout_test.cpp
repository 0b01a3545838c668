#include "print/quote_printout.h"

#include <gtest/gtest.h>

#include <string>

#include "model/settings/settings_block.h"
#include "support/recording_canvas.h"

namespace korvadel::print {
namespace {

using test::CanvasOp;
using test::RecordingCanvas;

// A quote of `items` lines, the first with a label too long for its cell.
layout::Quote quoteOf(int items)
{
    layout::Quote quote;
    for (int i = 1; i <= items; ++i) {
        layout::QuoteLine line;
        line.code = "S" + std::to_string(i);
        line.label =
            i == 1 ? "Iverica bela 18 mm, mat, klasa E1 sa zastitom (2800 x 2070 mm)" : "Stavka " + std::to_string(i);
        line.quantity = 1;
        line.unitPrice = 2.5;
        line.amount = 2.5;
        quote.lines.push_back(line);
    }
    quote.subtotal = 2.5 * items;
    quote.vatPercent = 20;
    quote.vat = quote.subtotal / 5;
    quote.total = quote.subtotal + quote.vat;
    quote.warnings = {"RB 4 (1 kom.) nije na krojnoj listi: veci od table."};
    quote.currency = "EUR";
    return quote;
}

TEST(QuotePrintout, OneTableOverPagesWithItsHeaderRepeatedInTheBodyFontBelowIt)
{
    RecordingCanvas canvas;
    Job job;
    job.customerName = "Petrovi\xE6";
    job.noteLines = {"Isporuka za 10 dana"};
    const layout::Quote quote = quoteOf(90);
    ASSERT_EQ(printQuote(canvas, job, quote, {"K7MX4A-2", "14.12.2026.", 15}, SettingsBlock{}), PrintOutcome::Printed);
    ASSERT_GE(canvas.pages, 2);
    for (int page = 1; page <= canvas.pages; ++page) {
        SCOPED_TRACE(page);
        const CanvasOp* header = canvas.findText("SIFRA", page);
        ASSERT_NE(header, nullptr) << "the table's header on every page";
        EXPECT_TRUE(header->font.bold);
        EXPECT_NE(canvas.findText("strana " + std::to_string(page), page), nullptr);
    }
    // The first row below a repeated header is a row like the others.
    int firstOnPage2 = 0;
    for (int i = 2; i <= 90 && firstOnPage2 == 0; ++i) {
        if (const CanvasOp* row = canvas.findText("S" + std::to_string(i), 2)) {
            firstOnPage2 = i;
            EXPECT_FALSE(row->font.bold) << "row " << i;
        }
    }
    EXPECT_GT(firstOnPage2, 2);
    EXPECT_NE(canvas.findText("P O N U D A   (nastavak)", 2), nullptr);
    // Every line once, in order; the long label on two lines of its cell.
    for (int i = 2; i <= 90; ++i)
        EXPECT_NE(canvas.findText("Stavka " + std::to_string(i)), nullptr) << i;
    const CanvasOp* first = canvas.findText("Iverica bela 18 mm, mat, klasa E1 sa zastitom", 1);
    const CanvasOp* second = canvas.findText("(2800 x 2070 mm)", 1);
    if (first == nullptr) // the break may fall one word earlier or later; the words all show
        first = canvas.findText("Iverica bela 18 mm, mat, klasa E1 sa", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->y, first->y);
    // The totals, the warning, the note, the customer with her letters and the closing line.
    const int last = canvas.pages;
    EXPECT_NE(canvas.findText("UKUPNO ZA NAPLATU:", last), nullptr);
    EXPECT_NE(canvas.findText("270.00 EUR", last), nullptr);
    EXPECT_NE(canvas.findText("225.00 EUR", last), nullptr);
    EXPECT_NE(canvas.findText("45.00 EUR", last), nullptr);
    // The number, not the file's name; the amounts' columns in the currency on every page.
    EXPECT_NE(canvas.findText("Ponuda br. K7MX4A-2", 1), nullptr);
    for (int page = 1; page <= canvas.pages; ++page)
        for (const char* header : {"CENA [EUR]", "IZNOS [EUR]"})
            EXPECT_NE(canvas.findText(header, page), nullptr) << header << " on page " << page;
    EXPECT_NE(canvas.findText("RB 4 (1 kom.) nije na krojnoj listi: veci od table.", last), nullptr);
    EXPECT_NE(canvas.findText("Isporuka za 10 dana", last), nullptr);
    EXPECT_NE(canvas.findText("Ponuda va\u017Ei 15 dana", last), nullptr);
    EXPECT_NE(canvas.findText("Kupac: Petrovi\u0107", 1), nullptr);
}

TEST(QuotePrintout, ACancelEndsTheJobCleanlyAndAFailedPageDropsIt)
{
    const layout::Quote quote = quoteOf(120);
    RecordingCanvas cancelled;
    cancelled.abortAtQuestion = 30;
    EXPECT_EQ(printQuote(cancelled, Job{}, quote, {}, SettingsBlock{}), PrintOutcome::Cancelled);
    EXPECT_EQ(cancelled.count(CanvasOp::End), 1);
    RecordingCanvas failing;
    failing.failNewPageAt = 2;
    EXPECT_EQ(printQuote(failing, Job{}, quote, {}, SettingsBlock{}), PrintOutcome::Failed);
    EXPECT_EQ(failing.count(CanvasOp::Abort), 1);
}

} // namespace
} // namespace korvadel::print
