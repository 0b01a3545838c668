// korvadel-tab catalogue: listing, exporting and importing a program folder's catalogues.

#include <gtest/gtest.h>

#include "model/records/catalogue_records.h"
#include "support/catalogue_builders.h"
#include "tab_test_support.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;

namespace {

// Writes one catalogue file of each of the three kinds. The first board carries a stock number of
// 35, and the second board has a price with three decimals.
void writeCatalogues(const ScratchFolder& dir)
{
    BoardMaterial board = makeBoard("IV18-BELA", "Iverica bela", 2800, 2070, 0, 9.80);
    board.setNumber(35);
    writeRecords(dir.file("Table.T01"), BoardCatalogue{board, makeBoard("MDF19", "MDF \x9A" "ir", 2800, 2070, 1, 0.125)});
    writeRecords(dir.file("KTraka.T01"), EdgeBandCatalogue{makeEdgeBand("BE045", "ABS", 0.45, 22, 0.16)});
    writeRecords(dir.file("OstMat.T01"), OtherMaterialCatalogue{makeOther("SARKA", "Šarka", "kom", 1.2)});
}

} // namespace

TEST(KorvadelTabCatalogue, ExportImportedBackChangesNoByteAndListShowsTheStock)
{
    const ScratchFolder dir;
    writeCatalogues(dir);
    const auto before = dir.files();
    std::vector<std::vector<std::uint8_t>> contents;
    // The bytes of each file are kept so that, after six imports, each file can be compared with
    // its earlier self byte for byte.
    for (const char* name : {"Table.T01", "KTraka.T01", "OstMat.T01"})
        contents.push_back(dir.read(name));

    // Each kind is exported once, then imported twice, first merging and then with --replace. Both
    // imports must find nothing to add, change or remove.
    for (const char* kind : {"boards", "bands", "items"}) {
        const std::string csv = dir.file(std::string(kind) + ".csv");
        ASSERT_EQ(runTool(dir, {"catalogue", kind, "export", csv, "--data-dir", dir.path()}).exitCode, 0);
        for (const bool replace : {false, true}) {
            std::vector<std::string> args{"catalogue", kind, "import", csv, "--data-dir", dir.path()};
            if (replace)
                args.push_back("--replace");
            const ToolRun run = runTool(dir, args);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_NE(run.out.find("0 added, 0 changed, 0 removed"), std::string::npos) << run.out;
        }
    }
    int i = 0;
    for (const char* name : {"Table.T01", "KTraka.T01", "OstMat.T01"})
        EXPECT_EQ(dir.read(name), contents[i++]) << name;

    const ToolRun list = runTool(dir, {"catalogue", "boards", "list", "--data-dir", dir.path()});
    // Prices keep the decimals they were given (9.80 and 0.125). The stock column shows 35 for the
    // numbered board and 0 for the other. The second label is expected as bytes other than those
    // written.
    EXPECT_EQ(list.out, "code\tlabel\tlength\twidth\tgrain\tprice\tstock\n"
                        "IV18-BELA\tIverica bela\t2800\t2070\t0\t9.80\t35\n"
                        "MDF19\tMDF \xC5\xA1ir\t2800\t2070\t1\t0.125\t0\n");
}

TEST(KorvadelTabCatalogue, ABadRowChangesNothingAndAGoodListIsSaved)
{
    const ScratchFolder dir;
    writeCatalogues(dir);
    const auto boards = dir.read("Table.T01");
    const std::string bad = "Sifra;Cena\nIV18-BELA;10,50\nMDF19;abc\n";
    dir.write("bad.csv", std::vector<std::uint8_t>(bad.begin(), bad.end()));
    const ToolRun refused = runTool(dir, {"catalogue", "boards", "import", dir.file("bad.csv"), "--data-dir", dir.path()});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("line 3: price:"), std::string::npos) << refused.err;
    EXPECT_EQ(dir.read("Table.T01"), boards);

    // Comma-separated, with the decimal comma inside quotes. The empty fields on the IV18-BELA row
    // leave its label and sizes as they were, while IV22 is a code not yet in the catalogue.
    const std::string good = "SIFRA,NAZIV,DUZINA,SIRINA,CENA\nIV18-BELA,,,,\"10,50\"\nIV22,Nova,2800,2070,12\n";
    dir.write("good.csv", std::vector<std::uint8_t>(good.begin(), good.end()));
    const ToolRun taken = runTool(dir, {"catalogue", "boards", "import", dir.file("good.csv"), "--data-dir", dir.path()});
    EXPECT_EQ(taken.exitCode, 0) << taken.err;
    // The added board is reported before the changed one, and for the change only the field that
    // differs is named, with old and new value.
    EXPECT_EQ(taken.out, "added IV22\nchanged IV18-BELA: price 9.80 -> 10.50\n1 added, 1 changed, 0 removed, 0 unchanged\n");
    const ToolRun list = runTool(dir, {"catalogue", "boards", "list", "--data-dir", dir.path()});
    // The price change keeps the stock of 35. The new board starts with stock 0, and its price of
    // 12 is printed as 12.00.
    EXPECT_NE(list.out.find("IV18-BELA\tIverica bela\t2800\t2070\t0\t10.50\t35\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("IV22\tNova\t2800\t2070\t0\t12.00\t0\n"), std::string::npos) << list.out;
}
