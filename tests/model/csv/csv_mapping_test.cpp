/*
 * Checks that guessCsvTarget turns a CSV column header into an import target, and that a
 * remembered mapping is stored and read back per header. The header cases show that matching
 * ignores letter case and surrounding spaces, and ignores a trailing unit in brackets. It also
 * accepts letters with or without accents, and treats a space or a hyphen between words alike. The
 * mapping test writes two entries into one mappings file and reads them back keyed by
 * csvHeaderKey, so each distinct header keeps its own unit and column targets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/csv/csv_mapping.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using korvadel::scratch::ScratchFolder;

TEST(CsvImport, HeaderGuesses)
{
    struct Case {
        const char* header;
        CsvTarget target;
    };
    // Info columns are accepted only up to INFO20: "INFO21" falls to Ignore just like an unknown
    // name such as "colour" does. The empty header is ignored too, so a blank column never takes a
    // target.
    const Case cases[] = {
        {"RB", CsvTarget::Ignore},
        {"DUZINA", CsvTarget::Length},
        {"Dužina (mm)", CsvTarget::Length},
        {" length ", CsvTarget::Length},
        {"SIRINA", CsvTarget::Width},
        {"Širina", CsvTarget::Width},
        {"Width [cm]", CsvTarget::Width},
        {"KOM", CsvTarget::Quantity},
        {"Qty", CsvTarget::Quantity},
        {"quantity", CsvTarget::Quantity},
        {"OZNAKA", CsvTarget::Label},
        {"Description", CsvTarget::Label},
        {"name", CsvTarget::Label},
        {"MATERIJAL", CsvTarget::Material},
        {"Material", CsvTarget::Material},
        {"TEKSTURA", CsvTarget::Grain},
        {"grain", CsvTarget::Grain},
        {"Rotate", CsvTarget::Rotate},
        {"PRIORITET", CsvTarget::Priority},
        {"KT_GORE", CsvTarget::EdgeTop},
        {"Edge top", CsvTarget::EdgeTop},
        {"KT_DOLE", CsvTarget::EdgeBottom},
        {"edge bottom", CsvTarget::EdgeBottom},
        {"KT_LEVO", CsvTarget::EdgeLeft},
        {"Edge-Left", CsvTarget::EdgeLeft},
        {"KT_DESNO", CsvTarget::EdgeRight},
        {"edge right", CsvTarget::EdgeRight},
        // The side names --map takes, and the Serbian ones, stand for the bands.
        {"top", CsvTarget::EdgeTop},
        {"Bottom", CsvTarget::EdgeBottom},
        {"levo", CsvTarget::EdgeLeft},
        {"DESNO", CsvTarget::EdgeRight},
        {"INFO1", CsvTarget::Info1},
        {"INFO20", infoTarget(20)},
        {"INFO21", CsvTarget::Ignore},
        {"colour", CsvTarget::Ignore},
        {"", CsvTarget::Ignore},
    };
    // The header is streamed into the failure message, so a failing case names itself instead of
    // only showing two enum values.
    for (const Case& c : cases)
        EXPECT_EQ(guessCsvTarget(c.header), c.target) << c.header;
}

TEST(CsvImport, MappingsAreRememberedPerHeader)
{
    ScratchFolder dir;
    const std::string path = dir.file(std::string(kCsvMappingFileName));
    // With no mappings file in the fresh folder, reading gives an empty collection rather than an
    // error.
    EXPECT_TRUE(readCsvMappings(path).empty());
    const std::vector<std::string> header = {"Mera A", "Mera B", "kom"};
    ASSERT_TRUE(rememberCsvMapping(path, header, {CsvUnit::Inches, *parseCsvMapping("width,length,qty")}));
    // A second header makes a second entry rather than replacing the first, which is why two
    // entries are read back.
    ASSERT_TRUE(rememberCsvMapping(path, {"x"}, {CsvUnit::Metres, {CsvTarget::Length}}));
    const auto all = readCsvMappings(path);
    ASSERT_EQ(all.size(), 2u);
    // The entry is looked up by the key derived from the whole header vector; at() throws if
    // rememberCsvMapping stored it under another key.
    const RememberedCsvMapping& m = all.at(csvHeaderKey(header));
    EXPECT_EQ(m.unit, CsvUnit::Inches);
    EXPECT_EQ(m.mapping, *parseCsvMapping("width,length,qty"));
}
