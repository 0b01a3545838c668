/*
 * Checks the catalogue CSV functions against each other: exporting a board, edge band or
 * other-item catalogue and planning its import back must change nothing. It also checks that a
 * supplier's file updates or adds entries by code, and that one bad row refuses the whole file.
 * Each test builds a catalogue, passes text through planCatalogueImport with merge or replace
 * options and two-decimal prices, and inspects the plan's result, removed codes, refusals and
 * report.
 */
#include <gtest/gtest.h>

#include "model/csv/catalogue_csv.h"
#include "support/catalogue_builders.h"

using namespace korvadel;
using korvadel::test::codesOf;
using korvadel::test::makeBoard;
using korvadel::test::makeEdgeBand;
using korvadel::test::makeOther;

namespace {

// Prices are held to 2 decimals, so a price with more decimals is refused on import, as the first
// refusal case shows.
const CatalogueRules kCents{2};

BoardCatalogue boards()
{
    BoardMaterial stocked = makeBoard("IV18-BELA", "Iverica bela", 2800, 2070, 0, 9.80);
    // A stock number that no price-list column carries; later tests check that an import leaves it
    // at 35.
    stocked.setNumber(35);
    return {stocked, makeBoard("MDF19", "MDF \x9A" "ir", 2800, 2070, 1, 10.5)}; // "š" in Windows-1250
}

} // namespace

TEST(CatalogueCsv, ExportedAndImportedBackChangesNoByte)
{
    BoardCatalogue list = boards();
    // The code starts with "=" and the label holds the delimiter and quotes, so the export must
    // quote them. The price has three decimals, more than kCents allows, yet it must still come
    // back unchanged.
    list.push_back(makeBoard("=SUM", "a;b \"quoted\"", 100, 100, 0, 0.125)); // an older program's price
    const EdgeBandCatalogue bands{makeEdgeBand("BE045", "ABS 0.45", 0.45, 22, 0.16)};
    const OtherMaterialCatalogue items{makeOther("SARKA", "Šarka", "kom", 1.2), makeOther("X", "", "m", 1e6 / 3)};

    const std::string text = exportCatalogueCsv(list, kCents);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "code;label;length;width;grain;price");
    EXPECT_NE(text.find("IV18-BELA;Iverica bela;2800;2070;0;9.80\r\n"), std::string::npos);
    EXPECT_NE(text.find("MDF \xC5\xA1ir"), std::string::npos); // UTF-8
    // The file names every code the catalogue has, so merging and replacing must both leave the
    // list as it was.
    for (const bool replace : {false, true}) {
        const CatalogueImportPlan<BoardMaterial> plan = planCatalogueImport(list, text, {replace, {}}, kCents);
        EXPECT_TRUE(plan.ok());
        EXPECT_FALSE(plan.changesAnything());
        EXPECT_EQ(plan.result, list);
    }
    // Generic lambda, so the same export-then-import check runs on the band and item catalogues.
    const auto roundTrip = [](const auto& catalogue) {
        const auto plan = planCatalogueImport(catalogue, exportCatalogueCsv(catalogue, kCents), {}, kCents);
        return plan.ok() && plan.result == catalogue && !plan.changesAnything();
    };
    EXPECT_TRUE(roundTrip(bands));
    EXPECT_TRUE(roundTrip(items));
    // Band exports use their own column set and also end each row with CRLF.
    EXPECT_EQ(exportCatalogueCsv(bands, kCents), "code;label;thickness;width;price\r\nBE045;ABS 0.45;0.45;22;0.16\r\n");
}

TEST(CatalogueCsv, ASuppliersListInSerbianWithDecimalCommasUpdatesAndAdds)
{
    // Windows-1250, semicolons, decimal commas, a column the catalogue has no field for.
    const std::string file = "\x8A" "IFRA;Naziv;Du\x9Eina;\x8Airina;Godovi;Cena/m2;Stanje\r\n"
                             "iv18-bela;Iverica bela;2800;2070;0;10,50;99\r\n"
                             "IV22;Iverica \x9Euta;2800;2070;da;12,3;5\r\n";
    // Empty options mean merge, with columns taken from the header. The lowercase code matches
    // IV18-BELA regardless of case, "da" becomes grain 1, the decimal comma gives 10.5 and the
    // Stanje column is ignored.
    const CatalogueImportPlan<BoardMaterial> plan = planCatalogueImport(boards(), file, {}, kCents);
    ASSERT_TRUE(plan.ok()) << plan.refused.front().text();
    // Matched codes keep their places and new codes are appended at the end.
    EXPECT_EQ(codesOf(plan.result), (std::vector<std::string>{"IV18-BELA", "MDF19", "IV22"}));
    EXPECT_EQ(plan.result[0].pricePerSquareMetre(), 10.5);
    EXPECT_EQ(plan.result[0].number(), 35); // the stock is not the price list's
    EXPECT_EQ(plan.result[2].label(), "Iverica \x9Euta");
    EXPECT_EQ(plan.result[2].grain(), 1);
    // Additions are reported before changes, and prices are printed with the two decimals of
    // kCents.
    EXPECT_EQ(catalogueImportReport(plan, kCents),
              (std::vector<std::string>{"added IV22", "changed IV18-BELA: price 9.80 -> 10.50"}));

    // A price list of code and price only; replacing drops what it does not name.
    const CatalogueImportPlan<BoardMaterial> replaced =
        planCatalogueImport(boards(), "code,price\nMDF19,\"11,00\"\n", {true, {}}, kCents);
    // Comma-delimited with LF line ends, and the quoted price keeps its decimal comma inside one
    // field.
    ASSERT_TRUE(replaced.ok());
    EXPECT_EQ(codesOf(replaced.result), std::vector<std::string>{"MDF19"});
    EXPECT_EQ(replaced.removed, std::vector<std::string>{"IV18-BELA"});
    // With no label column, the existing entry keeps its label bytes.
    EXPECT_EQ(replaced.result[0].label(), "MDF \x9Air");

    // Columns given by hand where the header says nothing.
    const CatalogueImportPlan<EdgeBandType> mapped = planCatalogueImport(
        EdgeBandCatalogue{}, "a;b;c;d;e\nBE1;Bela;1;22;0.3\n",
        {false, CatalogueColumns{CatalogueFieldId::Code, CatalogueFieldId::Label, CatalogueFieldId::Thickness,
                                 CatalogueFieldId::BandWidth, CatalogueFieldId::Price}},
        kCents);
    ASSERT_TRUE(mapped.ok());
    EXPECT_EQ(mapped.result.front().bandWidth(), 22);
    // Names are matched regardless of case and trimmed of spaces, and may be separated by ";" or
    // ",". Both "ignore" and an empty entry give std::nullopt.
    EXPECT_EQ(parseCatalogueColumns(CatalogueKind::Bands, "Sifra; ignore,,SIRINA"),
              (CatalogueColumns{CatalogueFieldId::Code, std::nullopt, std::nullopt, CatalogueFieldId::BandWidth}));
    std::string error;
    // Items have no length field, so parsing fails and the reason is written through the pointer.
    EXPECT_EQ(parseCatalogueColumns(CatalogueKind::Items, "code,length", &error), std::nullopt);
    EXPECT_EQ(error, "\"length\" is no column of this catalogue");
}

TEST(CatalogueCsv, ABadRowRefusesTheWholeFileNamingLineAndField)
{
    const struct {
        const char* file;
        const char* refusal;
    } cases[] = {
        {"code;price\nIV18-BELA;-1\n", "line 2: price: must be a number of 0 or more with at most 2 decimals"},
        {"code;price\nIV18-BELA;1\nMDF19;2\niv18-bela;3\n", "line 4: code: \"iv18-bela\" is on line 2 already"},
        {"code;price\nNEW;1\n", "line 2: label: missing (a new code needs it); length: missing (a new code needs "
                                "it); width: missing (a new code needs it)"},
        {"code;label;length;width;price\nNEW;x;0;10;1\n", "line 2: length: must be a whole number from 1 to 65535"},
        {"naziv;cena\nx;1\n", "line 1: no column holds the code (a header such as \"code\" or \"sifra\")"},
        {"code;cena;price\nA;1;2\n", "line 1: columns 2 and 3 both hold price"},
        {"code;label;length;width;price\nNEW;\xE2\x82\xAC\xE2\x98\x83;1;1;1\n",
         "line 2: label: holds a character the catalogue cannot store"},
    };
    for (const auto& c : cases) {
        const CatalogueImportPlan<BoardMaterial> plan = planCatalogueImport(boards(), c.file, {}, kCents);
        ASSERT_FALSE(plan.ok()) << c.file;
        // A row can hold several problems; they are joined with "; " and each is named by its
        // field.
        EXPECT_EQ(plan.refused.back().text(), c.refusal);
        // A refused file leaves the result equal to the catalogue that went in.
        EXPECT_EQ(plan.result, boards());
        EXPECT_FALSE(plan.changesAnything());
    }
}
