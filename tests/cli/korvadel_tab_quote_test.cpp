// korvadel-tab quote: every line of a few jobs recomputed here on its own, in whole units of the
// money's last decimal: the boards from `layout --json`, the metres from the elements, the items
// and prices from the job file, the rates from the settings written for the run.
#include <gtest/gtest.h>

#include <limits>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/tab_test_support.h"

#include "model/files/job_file.h"
#include "model/settings/settings_block.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/job_file_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;
using Json = nlohmann::json;

namespace {

__extension__ typedef __int128 Wide;

// numerator / denominator rounded to a whole number, halves to the even one (both >= 0).
long long halfEven(Wide numerator, Wide denominator)
{
    Wide q = numerator / denominator;
    const Wide twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && q % 2 != 0))
        ++q;
    return static_cast<long long>(q);
}

// A decimal the test typed with at most six decimals, in millionths.
Wide millionths(double value)
{
    return static_cast<Wide>(std::llround(value * 1e6));
}

long long pow10(int n)
{
    long long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

struct Expected {
    std::string kind;
    std::string code;
    long long quantity = 0; // in units of the last decimal
    long long unitPrice = 0;
    long long amount = 0;
};

struct QuoteCase {
    const char* name;
    int decimals;
    double cutPrice;
    double bandingPrice;
    std::optional<double> vat; // nullopt: never set, reads 20
    int boardCharging;
    std::optional<double> waste; // nullopt: never set, reads 10
    bool smallJob;
};

// Three materials (one without a board size), three bands (one unused), parts with and without
// a material, one too large for its board, open and booked items.
Job workshopJob()
{
    Job job;
    job.materials.push_back(makeBoard("IV18", "Iverica bela 18", 2800, 2070, 0, 9.8));
    job.materials.push_back(makeBoard("MDF19", "Medijapan sa sarom i dugim nazivom", 2070, 1830, 1, 12.35));
    job.materials.push_back(makeBoard("BEZ", "Bez dimenzija", 0, 0, 0, 5));
    job.edgeBands.push_back(makeBand(1, "ABS2", "ABS 2 mm bela", 0.74));
    job.edgeBands.push_back(makeBand(2, "PVC04", "PVC 0.4 mm", 0.165));
    job.edgeBands.push_back(makeBand(3, "NEKOR", "Nekoriscena", 3));
    job.elements.push_back(makeElement(
        {.length = 720, .width = 560, .quantity = 4, .label = "Bok", .edges = {1, 1, 2, 0}, .materialIndex = 1}));
    job.elements.push_back(makeElement(
        {.length = 1200, .width = 600, .quantity = 3, .label = "Polica", .edges = {1, 0, 0, 0}, .materialIndex = 0}));
    job.elements.push_back(makeElement({.length = 596,
                                        .width = 396,
                                        .quantity = 5,
                                        .label = "Front",
                                        .edges = {1, 1, 1, 1},
                                        .texture = 1,
                                        .materialIndex = 2}));
    job.elements.push_back(makeElement(
        {.length = 2500, .width = 700, .quantity = 1, .label = "Preveliki", .texture = 1, .materialIndex = 2}));
    job.elements.push_back(makeElement(
        {.length = 500, .width = 300, .quantity = 2, .label = "Bez table", .edges = {2, 2, 0, 0}, .materialIndex = 3}));
    job.openItems.push_back(makeItem("Sarka 35 mm", "SARKA", 1.15, 12));
    job.openItems.push_back(makeItem("Vijak 4 x 16", "VIJ416", 0.035, 100));
    job.openItems.push_back(makeItem("Staklo", "STAKLO", 33.3, 1.25));
    job.bookedItems.push_back(makeItem("Rucica 128", "RUC128", 2.1, 6));
    job.currentMaterialPosition = 1;
    return job;
}

Job smallJob()
{
    Job job;
    job.materials.push_back(makeBoard("IV18", "Iverica", 1000, 600, 0, 7.77));
    job.elements.push_back(makeElement({.length = 498, .width = 298, .quantity = 6, .materialIndex = 1}));
    return job;
}

ToolRun runOk(const ScratchFolder& dir, const std::vector<std::string>& args)
{
    ToolRun r = runTool(dir, args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
}

} // namespace

TEST(KorvadelTabQuote, EveryLineRecomputedOnItsOwnAgreesToTheLastUnit)
{
    const std::vector<QuoteCase> cases = {
        {"hundredths, whole boards, VAT as never set", 2, 0.85, 1.2, std::nullopt, 0, std::nullopt, false},
        {"no decimals, parts area plus waste", 0, 1, 2, 8.5, 1, 12.5, false},
        {"thousandths, no VAT, banding free", 3, 0.125, 0, 0.0, 0, std::nullopt, false},
        {"parts area plus the default waste", 2, 0.5, 0.9, 19, 1, std::nullopt, false},
        {"a small job", 2, 0.6, 0, std::nullopt, 0, std::nullopt, true},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        SettingsBlock settings;
        settings.setRoundingExponent(static_cast<std::int8_t>(-c.decimals));
        settings.setSawKerf(3);
        settings.setTrimSet(1, {10, 10, 5, 5});
        settings.setTrimSetSelector(0);
        settings.setEdgeBandAllowance(20);
        settings.setCutPricePerMetre(c.cutPrice);
        settings.setBandingPricePerMetre(c.bandingPrice);
        settings.setBoardCharging(static_cast<std::uint8_t>(c.boardCharging));
        if (c.vat)
            settings.setVatPercent(*c.vat);
        if (c.waste)
            settings.setWastePercent(*c.waste);
        dir.write("Setup.Dat", bytesOf(settings));
        writeRecords(dir.file("OstMat.T01"), std::vector<OtherMaterial>{makeOther("sarka", "Sarka", "kom", 1)});
        ASSERT_EQ(writeJobFile(dir.file("job.tab"), c.smallJob ? smallJob() : workshopJob()), rc::Ok);

        const Json layout =
            Json::parse(runOk(dir, {"layout", dir.file("job.tab"), "--data-dir", dir.path(), "--json"}).out);
        const Json quote =
            Json::parse(runOk(dir, {"quote", dir.file("job.tab"), "--data-dir", dir.path(), "--json"}).out);
        const Job job = readBack(dir.file("job.tab")).job;

        const long long unit = pow10(c.decimals);
        const auto inUnits = [&](double typed) { return halfEven(millionths(typed) * unit, 1000000); };
        const auto metresInUnits = [&](Wide millimetres) { return halfEven(millimetres * unit, 1000); };
        std::vector<Expected> expected;
        // Boards: per material of the layout, in its order.
        const double waste = c.waste.value_or(10);
        for (const Json& m : layout["materials"]) {
            const JobMaterial& material = job.materials.at(m["position"].get<std::size_t>() - 1);
            Expected e{"board", m["code"].get<std::string>()};
            if (c.boardCharging == 1) {
                Wide area = 0; // mm², parts on the material, those without one on the first (current)
                for (const Element& el : job.elements) {
                    const int position = el.materialIndex() == 0 ? 1 : el.materialIndex();
                    if (position == m["position"].get<int>())
                        area += static_cast<Wide>(el.length()) * el.width() * el.quantity();
                }
                e.quantity = halfEven(area * (1000000 + millionths(waste / 100)) * unit, Wide(1000000) * 1000000);
                e.unitPrice = inUnits(material.pricePerSquareMetre());
            } else {
                e.quantity = m["boards"].get<long long>() * unit;
                const Wide boardArea = static_cast<Wide>(m["length"].get<long long>()) * m["width"].get<long long>();
                e.unitPrice =
                    halfEven(boardArea * millionths(material.pricePerSquareMetre()) * unit, Wide(1000000) * 1000000);
            }
            expected.push_back(e);
        }
        // Bands: metres of every banded side plus the 20 mm allowance, from the elements.
        Wide bandedMillimetres = 0;
        for (const JobEdgeBand& band : job.edgeBands) {
            Wide millimetres = 0;
            for (const Element& el : job.elements) {
                const std::uint8_t sides[4] = {el.edgeTop(), el.edgeBottom(), el.edgeLeft(), el.edgeRight()};
                for (int s = 0; s < 4; ++s)
                    if (sides[s] == band.id())
                        millimetres += static_cast<Wide>((s < 2 ? el.length() : el.width()) + 20) * el.quantity();
            }
            if (millimetres == 0)
                continue;
            bandedMillimetres += millimetres;
            expected.push_back({"band", band.code(), metresInUnits(millimetres), inUnits(band.price())});
        }
        Wide cutMillimetres = 0;
        for (const Json& board : layout["boards"])
            cutMillimetres += board["cutLength"].get<long long>();
        // Work without a price is no line.
        if (inUnits(c.cutPrice) != 0)
            expected.push_back({"cutting", "REZ", metresInUnits(cutMillimetres), inUnits(c.cutPrice)});
        if (inUnits(c.bandingPrice) != 0)
            expected.push_back({"banding", "KANT", metresInUnits(bandedMillimetres), inUnits(c.bandingPrice)});
        for (const BillingItemList* items : {&job.openItems, &job.bookedItems})
            for (const BillingItem& item : *items)
                expected.push_back({"item", item.code(), inUnits(item.quantity()), inUnits(item.price())});

        long long subtotal = 0;
        for (Expected& e : expected) {
            e.amount = halfEven(static_cast<Wide>(e.quantity) * e.unitPrice, unit);
            subtotal += e.amount;
        }
        const Wide vatRate = millionths(c.vat.value_or(20));
        const long long vat = halfEven(static_cast<Wide>(subtotal) * vatRate, Wide(100) * 1000000);

        const auto got = [&](const Json& value) {
            return std::llround(value.get<double>() * static_cast<double>(unit));
        };
        ASSERT_EQ(quote["lines"].size(), expected.size()) << quote.dump(1);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Json& line = quote["lines"][i];
            SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line.dump());
            EXPECT_EQ(line["kind"], expected[i].kind);
            EXPECT_EQ(line["code"], expected[i].code);
            EXPECT_EQ(got(line["quantity"]), expected[i].quantity);
            EXPECT_EQ(got(line["unitPrice"]), expected[i].unitPrice);
            EXPECT_EQ(got(line["amount"]), expected[i].amount);
        }
        EXPECT_EQ(got(quote["subtotal"]), subtotal);
        EXPECT_EQ(quote["vatPercent"].get<double>(), c.vat.value_or(20));
        EXPECT_EQ(got(quote["vat"]), vat);
        EXPECT_EQ(got(quote["total"]), subtotal + vat);
        EXPECT_EQ(quote["currency"], "RSD");
        if (c.boardCharging == 1) {
            EXPECT_EQ(quote["lines"][0]["unit"], "m\u00B2"); // not the ogonek of byte 0xB2 read as Windows-1250
        }

        if (c.smallJob) {
            EXPECT_TRUE(quote["warnings"].empty()) << quote["warnings"].dump();
            continue;
        }
        // The catalogue knows the hinge's code (ignoring case): its unit; the others have none.
        EXPECT_EQ(quote["lines"][expected.size() - 4]["unit"], "kom");
        EXPECT_EQ(quote["lines"][expected.size() - 3]["unit"], "");
        // The material without a board size and the part too large for its board are named.
        ASSERT_EQ(quote["warnings"].size(), 2u) << quote["warnings"].dump();
        EXPECT_EQ(quote["warnings"][0],
                  "Materijal BEZ (Bez dimenzija) nema dimenzije table: 2 kom. nije na krojnoj listi.");
        EXPECT_EQ(quote["warnings"][1].get<std::string>().rfind(
                      "RB 4 (1 kom.) nije na krojnoj listi: veci od table posle obreza ", 0),
                  0u)
            << quote["warnings"][1];
    }
}

// A damaged price or setting gives no quote and no layout that would be wrong: the tool names
// what is damaged, prints no figure, and fails.
TEST(KorvadelTabQuote, DamagedPricesAndSettingsAreRefusedByName)
{
    ScratchFolder dir;
    Job job = smallJob();
    job.materials[0].setPricePerSquareMetre(std::numeric_limits<double>::quiet_NaN());
    ASSERT_EQ(writeJobFile(dir.file("nan.tab"), job), rc::Ok);
    ToolRun r = runTool(dir, {"quote", dir.file("nan.tab")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "error: " + dir.file("nan.tab") +
                         ": the quote would be wrong, and was not made:\n  Cena table materijala IV18 (Iverica) nije "
                         "broj.\n");

    ASSERT_EQ(writeJobFile(dir.file("job.tab"), smallJob()), rc::Ok);
    SettingsBlock settings;
    settings.setSawKerf(200);
    settings.setRoundingExponent(-40);
    settings.setCutPricePerMetre(-1e300);
    dir.write("Setup.Dat", bytesOf(settings));
    r = runTool(dir, {"quote", dir.file("job.tab"), "--data-dir", dir.path(), "--json"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    for (const char* name : {"roundingExponent = 40", "cutPricePerMetre = ", "sawKerf = 200"})
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    r = runTool(dir, {"layout", dir.file("job.tab"), "--data-dir", dir.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: " + dir.file("job.tab") +
                         ": the cutting layout would be wrong, and was not made:\n  sawKerf = 200 (0 to 50)\n");
    // A kerf given on the command line stands in for the damaged one.
    EXPECT_EQ(runTool(dir, {"layout", dir.file("job.tab"), "--data-dir", dir.path(), "--kerf", "4"}).exitCode, 0);
}

TEST(KorvadelTabQuote, TextLinesThenTotals)
{
    ScratchFolder dir;
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), smallJob()), rc::Ok);
    // Without a program folder: kerf 4, no trims, hundredths, VAT 20 %, no work prices.
    const ToolRun r = runOk(dir, {"quote", dir.file("job.tab")});
    const std::string code = readBack(dir.file("job.tab")).job.jobCode;
    ASSERT_FALSE(code.empty()) << "the quote gave the job its code";
    // The work has no price: no "0.00" lines for it.
    EXPECT_EQ(r.out, "Ponuda br. " + code +
                         "-1, iznosi u RSD\n"
                         "IV18\tIverica (1000 x 600 mm)\t2\ttabla\t4.66\t9.32\n"
                         "Osnovica (bez PDV):\t9.32 RSD\n"
                         "PDV 20 %:\t1.86 RSD\n"
                         "UKUPNO ZA NAPLATU:\t11.18 RSD\n");
    EXPECT_EQ(runTool(dir, {"quote", dir.file("missing.tab")}).exitCode, 1);
    EXPECT_EQ(runTool(dir, {"quote"}).exitCode, 2);
}

// With "finished sizes" set in the program folder, the tool's layout, labels and quote take each
// banded side's band thickness off, as the window does; the job file keeps the typed size.
TEST(KorvadelTabQuote, FinishedSizesReachTheLayoutTheLabelsAndTheQuote)
{
    Job job;
    job.materials.push_back(makeBoard("IV18", "Iverica", 2800, 2070, 0, 10));
    job.edgeBands = {makeBand(1, "ABS2", "ABS 2 mm", 0.5, 2)};
    job.elements.push_back(makeElement(
        {.length = 716, .width = 596, .quantity = 2, .label = "Vrata", .edges = {1, 1, 1, 1}, .materialIndex = 1}));
    struct Case {
        const char* finishedSizes;
        int length;
        int width;
        double boardArea; // two doors plus the default 10 % waste, in m² to hundredths
    };
    for (const Case& c : {Case{"0", 716, 596, 0.94}, Case{"1", 712, 592, 0.93}}) {
        SCOPED_TRACE(std::string("finishedSizes=") + c.finishedSizes);
        ScratchFolder dir;
        SettingsBlock settings;
        settings.setRoundingExponent(-2);
        settings.setBoardCharging(1);
        settings.setPrintInMillimetres(1);
        settings.setWriteBackFlag(1);
        dir.write("Setup.Dat", bytesOf(settings));
        ASSERT_EQ(writeJobFile(dir.file("job.tab"), job), rc::Ok);
        runOk(dir, {"settings", "set", std::string("finishedSizes=") + c.finishedSizes, "--data-dir", dir.path()});

        const Json layout =
            Json::parse(runOk(dir, {"layout", dir.file("job.tab"), "--data-dir", dir.path(), "--json"}).out);
        ASSERT_EQ(layout["boards"].size(), 1u);
        for (const Json& p : layout["boards"][0]["parts"]) {
            const bool rotated = p["rotated"].get<bool>();
            EXPECT_EQ(p[rotated ? "dy" : "dx"].get<int>(), c.length);
            EXPECT_EQ(p[rotated ? "dx" : "dy"].get<int>(), c.width);
        }

#ifdef KORVADEL_TAB_PRINT
        runOk(dir, {"labels", dir.file("job.tab"), dir.file("labels.zpl"), "--zpl", "--data-dir", dir.path()});
        const std::string zpl = asText(dir.read("labels.zpl"));
        const std::string size = "RB 1   " + std::to_string(c.length);
        EXPECT_NE(zpl.find(size), std::string::npos) << zpl;
        EXPECT_NE(zpl.find(" x " + std::to_string(c.width)), std::string::npos) << zpl;
#endif

        const Json quote =
            Json::parse(runOk(dir, {"quote", dir.file("job.tab"), "--data-dir", dir.path(), "--json"}).out);
        ASSERT_FALSE(quote["lines"].empty());
        EXPECT_EQ(quote["lines"][0]["kind"], "board");
        EXPECT_DOUBLE_EQ(quote["lines"][0]["quantity"].get<double>(), c.boardArea);

        const Job written = readBack(dir.file("job.tab")).job;
        EXPECT_EQ(written.elements.at(0).length(), 716);
        EXPECT_EQ(written.elements.at(0).width(), 596);
    }
}

// Each quote of a job gets the next number under the job's code, kept in the job file's header
// (nothing else of the file changes); a currency set in the settings goes with every amount.
TEST(KorvadelTabQuote, NumbersFollowOneAnotherPerJobAndTheCurrencyIsTheSettings)
{
    ScratchFolder dir;
    SettingsBlock settings;
    settings.setWriteBackFlag(1);
    settings.setCutPricePerMetre(1);
    dir.write("Setup.Dat", bytesOf(settings));
    ASSERT_EQ(writeJobFile(dir.file("a.tab"), smallJob()), rc::Ok);
    ASSERT_EQ(writeJobFile(dir.file("b.tab"), smallJob()), rc::Ok);
    const auto quoteOf = [&](const std::string& name) {
        return Json::parse(runOk(dir, {"quote", dir.file(name), "--data-dir", dir.path(), "--json"}).out);
    };
    const Json first = quoteOf("a.tab");
    const Job a = readBack(dir.file("a.tab")).job;
    ASSERT_FALSE(a.jobCode.empty());
    EXPECT_EQ(first["number"], a.jobCode + "-1");
    EXPECT_EQ(first["currency"], "RSD");
    EXPECT_EQ(quoteOf("a.tab")["number"], a.jobCode + "-2");
    EXPECT_EQ(readBack(dir.file("a.tab")).job.quotesMade, 2);
    // Another job counts its own.
    const Json other = quoteOf("b.tab");
    const std::string b = readBack(dir.file("b.tab")).job.jobCode;
    EXPECT_NE(b, a.jobCode);
    EXPECT_EQ(other["number"], b + "-1");
    // The job's elements, materials and customer are as they were.
    Job expected = smallJob();
    expected.jobCode = a.jobCode;
    expected.quotesMade = 2;
    ASSERT_EQ(writeJobFile(dir.file("expected.tab"), expected), rc::Ok);
    EXPECT_EQ(dir.read("expected.tab"), dir.read("a.tab"));

    const ToolRun set = runTool(dir, {"settings", "set", "currency=EUR", "--data-dir", dir.path()});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const ToolRun text = runOk(dir, {"quote", dir.file("a.tab"), "--data-dir", dir.path()});
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "Ponuda br. " + a.jobCode + "-3, iznosi u EUR");
    EXPECT_NE(text.out.find("UKUPNO ZA NAPLATU:\t"), std::string::npos);
    EXPECT_NE(text.out.find(" EUR\n", text.out.find("UKUPNO")), std::string::npos) << text.out;
    // A job that cannot be written still gets its quote, under the number it would have.
    ASSERT_EQ(::chmod(dir.file("b.tab").c_str(), 0444), 0);
    const ToolRun readOnly = runOk(dir, {"quote", dir.file("b.tab"), "--data-dir", dir.path(), "--json"});
    EXPECT_EQ(Json::parse(readOnly.out)["number"], b + "-2");
    EXPECT_NE(readOnly.err.find("was not kept with the job"), std::string::npos) << readOnly.err;
    EXPECT_EQ(readBack(dir.file("b.tab")).job.quotesMade, 1);
}
