/*
 * Tests for computeQuote and quoteProblems, which turn a job, a layout and the quote settings into
 * priced lines, totals and warnings, and for reading and setting the quote settings. twoBoardsOf
 * builds a layout by hand, so that each line's quantity can be traced from known figures. The
 * tests cover the order of the lines, rounding of halves to the even decimal, lines left out when
 * their price rounds to zero, warnings for pieces not placed, and refusal of prices or settings
 * that are not numbers or are out of range. The last test shows that a zeroed settings block reads
 * the defaults and that values set from text, even 0, are kept.
 */
#include "layout/quote.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "model/settings/settings_fields.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"

namespace korvadel::layout {
namespace {

using test::makeBand;
using test::makeBoard;
using test::makeElement;
using test::makeItem;

// A layout of hand-made figures: the quote takes boards and cuts from it as they are.
JobLayout twoBoardsOf(const Job& job, std::int64_t cutMillimetres)
{
    // The layout claims two boards and two pieces for the first material. Only the first board
    // carries a cut length, so the cutting line equals the given millimetres.
    JobLayout layout;
    MaterialLayout m;
    m.position = 1;
    m.code = job.materials[0].code();
    m.label = job.materials[0].label();
    m.sheet = {job.materials[0].length(), job.materials[0].width(), 0, 0, 0, 0, 4};
    m.boards = 2;
    m.pieces = 2;
    layout.materials.push_back(m);
    layout.boards.resize(2);
    layout.boards[0].cutLength = cutMillimetres;
    return layout;
}

TEST(Quote, LinesInOrderWithZeroPricedWorkLeftOutAndTheTotalsOfTheRoundedAmounts)
{
    Job job;
    job.materials.push_back(makeBoard("IV18", "Iverica", 2000, 1000, 0, 10.5));
    job.edgeBands.push_back(makeBand(1, "ABS", "Abs traka", 0.5));
    job.edgeBands.push_back(makeBand(2, "NEMA", "Nije na delovima", 9));
    // 2 x (1000 + 10) mm on band 1, the second element without a material (the current one).
    job.elements.push_back(
        makeElement({.length = 1000, .width = 500, .quantity = 2, .edges = {1, 0, 0, 0}, .materialIndex = 1}));
    job.elements.push_back(makeElement({.length = 300, .width = 200, .quantity = 1}));
    job.currentMaterialPosition = 1;
    job.openItems.push_back(makeItem("Sarka", "SAR", 0, 4));
    job.bookedItems.push_back(makeItem("Vijak", "VIJ", 0.1, 30));
    const OtherMaterialCatalogue catalogue = {test::makeOther("sar", "Sarka", "kom", 1)};

    QuoteSettings settings;
    settings.cutPricePerMetre = 0.4;
    settings.edgeBandAllowance = 10;
    // The subtotal traces as 42 + 1.01 + 4.94 + 0 + 3 = 50.95. VAT at 20 % is 10.19, and the total
    // is 61.14. Band 2 is on no part, so it has no line.
    Quote quote = computeQuote(job, twoBoardsOf(job, 12345), settings, catalogue);
    ASSERT_EQ(quote.lines.size(), 5u);
    const auto expect = [&](std::size_t i, QuoteLineKind kind, const std::string& code, double quantity,
                            const std::string& unit, double price, double amount) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quote.lines[i].kind, kind);
        EXPECT_EQ(quote.lines[i].code, code);
        EXPECT_DOUBLE_EQ(quote.lines[i].quantity, quantity);
        EXPECT_EQ(quote.lines[i].unit, unit);
        EXPECT_DOUBLE_EQ(quote.lines[i].unitPrice, price);
        EXPECT_DOUBLE_EQ(quote.lines[i].amount, amount);
    };
    // The board line is quantity 2 at 2 m x 1 m x 10.50 = 21 each.
    expect(0, QuoteLineKind::Board, "IV18", 2, "tabla", 21, 42);     // 2 m² a board at 10.50
    // Two parts each take 1000 mm of edge plus the 10 mm allowance, so 2 x 1010 = 2020 mm, which
    // is 2.02 m at 0.5.
    expect(1, QuoteLineKind::Band, "ABS", 2.02, "m", 0.5, 1.01);     // the unused band has no line
    expect(2, QuoteLineKind::Cutting, "REZ", 12.34, "m", 0.4, 4.94); // 12.345: the half to the even
    // Banding has no price: no "KANT ... 0.00" line. An item at 0 stays: it is what was fitted.
    expect(3, QuoteLineKind::Item, "SAR", 4, "kom", 0, 0);
    expect(4, QuoteLineKind::Item, "VIJ", 30, "", 0.1, 3);
    EXPECT_EQ(quote.currency, "RSD");
    EXPECT_EQ(quote.lines[0].label, "Iverica (2000 x 1000 mm)");
    EXPECT_DOUBLE_EQ(quote.subtotal, 50.95);
    EXPECT_DOUBLE_EQ(quote.vatPercent, 20);
    EXPECT_DOUBLE_EQ(quote.vat, 10.19);
    EXPECT_DOUBLE_EQ(quote.total, 61.14);
    EXPECT_TRUE(quote.warnings.empty());

    // The parts' area plus the waste: 1.06 m² (both elements on the one material) x 1.1.
    settings.boardCharging = 1;
    // The parts' area is 2 x 1.0 x 0.5 + 0.3 x 0.2 = 1.06 m², plus 10 % waste, which gives 1.166
    // m². The amount is taken from the rounded quantity: 1.17 x 10.5 = 12.285, which rounds to
    // 12.28.
    quote = computeQuote(job, twoBoardsOf(job, 12345), settings, catalogue);
    expect(0, QuoteLineKind::Board, "IV18", 1.17, "m\u00B2", 10.5, 12.28); // 1.166 m², 12.285
    EXPECT_EQ(quote.lines[0].label, "Iverica (delovi + 10 % otpada)");

    // Banding priced, cutting not: the other way round; a price that rounds to 0 is none.
    settings.cutPricePerMetre = 0.004;
    settings.bandingPricePerMetre = 1.5;
    // At 0.004 a metre the cutting price rounds to 0.00, so that line drops out. Banding takes its
    // place with the same 2.02 m of edge at 1.5 = 3.03.
    quote = computeQuote(job, twoBoardsOf(job, 12345), settings, catalogue);
    ASSERT_EQ(quote.lines.size(), 5u);
    expect(2, QuoteLineKind::Banding, "KANT", 2.02, "m", 1.5, 3.03);
}

TEST(Quote, VatHalvesGoToTheEvenNeighbourOnTheDecimalsAndWarningsNameWhatIsLeftOut)
{
    Job job;
    job.materials.push_back(makeBoard("IV18", "Iverica", 2000, 1000, 0, 0));
    job.materials.push_back(makeBoard("BEZ", "Bez table", 0, 0, 0, 3));
    job.elements.push_back(makeElement({.length = 100, .width = 100, .quantity = 2, .materialIndex = 2}));
    // The first material is left with no boards, and the second has no board size and two pieces
    // not placed. This yields the two warnings checked in every case below.
    JobLayout layout = twoBoardsOf(job, 0);
    layout.boards.clear();
    layout.materials[0].boards = 0;
    MaterialLayout none;
    none.position = 2;
    none.code = "BEZ";
    none.label = "Bez table";
    none.notPlaced = 2;
    layout.materials.push_back(none);
    layout.notPlaced = {{1, NotPlacedReason::NoBoardSize, 1},
                        {1, NotPlacedReason::NoBoardSize, 1},
                        {3, NotPlacedReason::TooLarge, 0},
                        {3, NotPlacedReason::TooLarge, 0}};
    struct Case {
        double itemPrice, vatPercent, vat;
    };
    // 10 % of 10.05 is 1.005 (1.0050000000000001 in doubles); of 10.15, 1.015.
    for (const Case c : {Case{10.05, 10, 1.0}, Case{10.15, 10, 1.02}, Case{10.05, 0, 0}, Case{3.33, 8.5, 0.28}}) {
        job.openItems = {makeItem("Usluga", "USL", c.itemPrice, 1)};
        QuoteSettings settings;
        settings.vatPercent = c.vatPercent;
        const Quote quote = computeQuote(job, layout, settings);
        EXPECT_DOUBLE_EQ(quote.vat, c.vat) << c.itemPrice << " at " << c.vatPercent << " %";
        EXPECT_DOUBLE_EQ(quote.total, c.itemPrice + c.vat);
        ASSERT_EQ(quote.warnings.size(), 2u);
        EXPECT_EQ(quote.warnings[0], "Materijal BEZ (Bez table) nema dimenzije table: 2 kom. nije na krojnoj listi.");
        EXPECT_EQ(quote.warnings[1], "RB 3 (2 kom.) nije na krojnoj listi: veci od table posle obreza 2000 x 1000 mm.");
    }
    // On a board with grain, only a part that follows the grain is named as such.
    layout.materials[0].grain = true;
    EXPECT_EQ(computeQuote(job, layout, QuoteSettings{}).warnings[1],
              "RB 3 (2 kom.) nije na krojnoj listi: veci od table posle obreza 2000 x 1000 mm.");
    layout.notPlaced[2].followsGrain = layout.notPlaced[3].followsGrain = true;
    EXPECT_EQ(computeQuote(job, layout, QuoteSettings{}).warnings[1],
              "RB 3 (2 kom.) nije na krojnoj listi: veci od table posle obreza 2000 x 1000 mm (po smeru godova).");
}

// Damaged data makes no quote: each price that is not a number, infinite or negative is named
// by its material or band, and each setting of the quote or its layout out of its range by name.
TEST(Quote, DamagedPricesAndSettingsAreNamedNeverComputedWith)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Job job;
    job.materials = {makeBoard("IV18", "Iverica", 2800, 2070, 0, 7.5)};
    job.edgeBands = {makeBand(1, "K1", "Bela")};
    job.elements = {makeElement({.length = 500, .width = 300, .edges = {1, 0, 0, 0}, .materialIndex = 1})};
    // The undamaged job and a zeroed settings block raise no problem, so each case below can
    // expect exactly its own single problem.
    EXPECT_EQ(quoteProblems(job, SettingsBlock{}), std::vector<std::string>{});

    struct Case {
        const char* what;
        std::function<void(Job&, SettingsBlock&)> damage;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"board price NaN", [&](Job& j, SettingsBlock&) { j.materials[0].setPricePerSquareMetre(nan); },
         "Cena table materijala IV18 (Iverica) nije broj."},
        {"board price infinite", [&](Job& j, SettingsBlock&) { j.materials[0].setPricePerSquareMetre(-inf); },
         "Cena table materijala IV18 (Iverica) je beskonacna."},
        {"board price negative", [&](Job& j, SettingsBlock&) { j.materials[0].setPricePerSquareMetre(-1e300); },
         "Cena table materijala IV18 (Iverica) je negativna"},
        {"band price negative", [&](Job& j, SettingsBlock&) { j.edgeBands[0].setPrice(-3); },
         "Cena kant trake K1 (Bela) je negativna (-3.00)."},
        {"cut price NaN", [&](Job&, SettingsBlock& s) { s.setCutPricePerMetre(nan); },
         "Podesavanje van dozvoljenih granica: cutPricePerMetre is not a number."},
        {"VAT infinite", [&](Job&, SettingsBlock& s) { s.setVatPercent(inf); },
         "Podesavanje van dozvoljenih granica: vatPercent is not a number."},
        {"waste negative", [&](Job&, SettingsBlock& s) { s.setWastePercent(-50); },
         "Podesavanje van dozvoljenih granica: wastePercent = -50"},
        {"decimals", [&](Job&, SettingsBlock& s) { s.setRoundingExponent(-100); },
         "Podesavanje van dozvoljenih granica: roundingExponent = 100 (0 to 6)."},
        {"kerf", [&](Job&, SettingsBlock& s) { s.setSawKerf(253); },
         "Podesavanje van dozvoljenih granica: sawKerf = 253 (0 to 50)."},
        {"band allowance", [&](Job&, SettingsBlock& s) { s.setEdgeBandAllowance(-2000000000); },
         "Podesavanje van dozvoljenih granica: edgeBandAllowance = -2000000000 (0 to 1000)."},
    };
    // Each case damages a fresh copy of the job and a fresh settings block. Only one problem may
    // appear, its text must start with the expected one, and no spelling of nan or inf may leak
    // into it.
    for (const Case& c : cases) {
        Job damaged = job;
        SettingsBlock settings;
        c.damage(damaged, settings);
        const std::vector<std::string> problems = quoteProblems(damaged, settings);
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_TRUE(problems[0].starts_with(c.problem)) << c.what << ": " << problems[0];
        for (const char* word : {"nan", "NAN", "inf", "INF"})
            EXPECT_EQ(problems[0].find(word), std::string::npos) << c.what << ": " << problems[0];
    }
}

TEST(QuoteSettings, ABlockFromBeforeReadsTheDefaultsAndSetValuesHoldEvenWhenZero)
{
    SettingsBlock settings; // all zero, as a file from before the quote
    // All-zero fields read as the defaults for VAT (20), waste (10) and validity (15 days), while
    // the two prices stay at 0.
    QuoteSettings q = quoteSettings(settings);
    EXPECT_EQ(q.cutPricePerMetre, 0);
    EXPECT_EQ(q.bandingPricePerMetre, 0);
    EXPECT_EQ(q.vatPercent, 20);
    EXPECT_EQ(q.wastePercent, 10);
    EXPECT_EQ(q.boardCharging, 0);
    EXPECT_EQ(settings.quoteValidDays(), 15);

    struct Assignment {
        const char* name;
        const char* text;
        const char* shown; // as `settings show` prints it afterwards; nullptr: refused
    };
    const Assignment assignments[] = {
        {"vatPercent", "0", "0"},
        {"wastePercent", "12,5", "12.5"},
        {"quoteValidDays", "30", "30"},
        {"cutPricePerMetre", "0.85", "0.85"},
        {"bandingPricePerMetre", " 1,2 ", "1.2"},
        {"boardCharging", "1", "1"},
        {"vatPercent", "100.5", nullptr},
        {"wastePercent", "-1", nullptr},
        {"cutPricePerMetre", "1a", nullptr},
        {"boardCharging", "2", nullptr},
        {"quoteValidDays", "0", nullptr},
    };
    // A value accepted from text must show in its normalised form: a comma becomes a point, and
    // spaces are trimmed. A refused value must leave every byte of the block unchanged.
    for (const Assignment& a : assignments) {
        const SettingField* field = findSettingField(a.name);
        ASSERT_NE(field, nullptr) << a.name;
        const SettingsBlock before = settings;
        const auto refused = setSettingFromText(settings, *field, a.text);
        EXPECT_EQ(refused.has_value(), a.shown == nullptr) << a.name << " = " << a.text;
        if (a.shown != nullptr)
            EXPECT_EQ(formatSetting(settings, *field), a.shown) << a.name;
        else
            EXPECT_EQ(settings.bytes(), before.bytes()) << a.name;
    }
    q = quoteSettings(settings);
    // A rate set to 0 is kept as 0 rather than read as the default of 20, as it would be in a
    // zeroed block.
    EXPECT_EQ(q.vatPercent, 0) << "a rate set to 0 stays 0";
    EXPECT_EQ(q.wastePercent, 12.5);
    EXPECT_EQ(q.cutPricePerMetre, 0.85);
    EXPECT_EQ(q.bandingPricePerMetre, 1.2);
    EXPECT_EQ(q.boardCharging, 1);
    EXPECT_EQ(settings.quoteValidDays(), 30);
    EXPECT_EQ(settings.quoteFlags(), 7);
}

} // namespace
} // namespace korvadel::layout
