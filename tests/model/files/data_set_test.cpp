/*
 * Tests the data-set builder. readDataSet parses the bundled source folder into a DataSet,
 * writeDataSet writes the program's files from it, and the program's own loaders then read those
 * files back. The round trip checks settings, the three catalogues, default bands, TableKT.csv
 * recommendations and the sample job in 01_DATA. It checks cross-references: default bands and
 * recommended codes exist in the band catalogue, and elements point at materials and bands of
 * their job. It also checks that re-encoding the job gives identical bytes. The remaining tests
 * cover the default settings, text stored in the 8-bit code page, and source faults raising
 * DataSetError with the file and line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "data_set.h"
#include "model/lists/catalogue.h"
#include "model/files/job_file.h"
#include "model/lists/side_lists.h"
#include "model/files/startup_files.h"
#include "model/files/table_kt.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using korvadel::dataset::DataSet;
using korvadel::dataset::DataSetError;
using korvadel::scratch::ScratchFolder;

namespace {

// The link slot and mark are list bookkeeping that loading rewrites; everything else must match.
template <typename R> void expectSameRecords(std::vector<R> loaded, std::vector<R> written)
{
    // Both vectors are taken by value, so clearing the marks here does not touch the caller's
    // records. The failure message gives the record number from 1 and its code.
    ASSERT_EQ(loaded.size(), written.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        loaded[i].setMark(0);
        written[i].setMark(0);
        EXPECT_EQ(loaded[i], written[i]) << "record " << i + 1 << " " << written[i].code();
    }
}

std::string readText(const std::string& path)
{
    // Read in binary so line ends and 8-bit bytes arrive exactly as written.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void replaceInFile(const std::string& path, const std::string& from, const std::string& to)
{
    std::string text = readText(path);
    const auto at = text.find(from);
    // Only the first occurrence is replaced. The assertion stops a case whose fragment is no
    // longer in the sources, instead of rebuilding unchanged data.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string errorOf(const std::function<void()>& action)
{
    // Only DataSetError is caught; any other exception leaves the test as a failure. "(no error)"
    // marks an action that did not throw.
    try {
        action();
    } catch (const DataSetError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(DataSet, DefaultFolderReadsBackThroughTheProgramsOwnReaders)
{
    const DataSet data = dataset::readDataSet(dataset::bundledSourceDir());
    ScratchFolder dir;
    dataset::writeDataSet(data, dir.path());

    const SettingsLoad settings = loadSettings(dir.path());
    ASSERT_TRUE(settings.loaded);
    // fromBackup is false, showing the settings came from the main file that writeDataSet
    // produced.
    EXPECT_FALSE(settings.fromBackup);
    EXPECT_EQ(settings.settings, data.settings);

    BoardCatalogue boards;
    EdgeBandCatalogue bands;
    OtherMaterialCatalogue other;
    EXPECT_EQ(loadCatalogueFile(dir.file("Table.T01"), boards).code, rc::Ok);
    EXPECT_EQ(loadCatalogueFile(dir.file("KTraka.T01"), bands).code, rc::Ok);
    EXPECT_EQ(loadCatalogueFile(dir.file("OstMat.T01"), other).code, rc::Ok);
    expectSameRecords(boards, data.boards);
    expectSameRecords(bands, data.edgeBands);
    expectSameRecords(other, data.otherMaterial);

    JobEdgeBandList defaults;
    EXPECT_EQ(readBandFile(defaults, dir.file("DefKT.Dat")), rc::Ok);
    ASSERT_EQ(defaults.size(), data.defaultBands.size());
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        EXPECT_EQ(defaults[i].code(), data.defaultBands[i].code());
        // Default band ids run from 1 in file order. Label and price are taken from the catalogue
        // band with the same code.
        EXPECT_EQ(defaults[i].id(), i + 1);
        const EdgeBandType* band = findByCode(bands, defaults[i].code());
        ASSERT_NE(band, nullptr) << "default bands come from the catalogue";
        EXPECT_EQ(defaults[i].label(), band->label());
        EXPECT_NEAR(defaults[i].price(), band->price(), 1e-9); // stored as a 48-bit real
    }

    // Quoted fields and a material without recommendations, read as the picker reads them.
    const std::string table = readText(dir.file("TableKT.csv"));
    EXPECT_EQ(recommendedBandCodes(table, "RP38-HRAST"), (std::vector<std::string>{"HS2-42", "AL1-22"}));
    EXPECT_TRUE(recommendedBandCodes(table, "HDF 3").empty());
    // Every code any board recommends must name a band in the catalogue that was written.
    for (const auto& board : boards)
        for (const auto& code : recommendedBandCodes(table, board.code()))
            EXPECT_NE(findByCode(bands, code), nullptr) << board.code() << " recommends " << code;

    ASSERT_TRUE(data.sampleJob.has_value());
    JobFileContents job;
    ASSERT_EQ(readJobFile(dir.file("01_DATA/" + data.sampleJobFileName), job), rc::Ok);
    EXPECT_EQ(job.job.elements, data.sampleJob->elements);
    EXPECT_EQ(job.job.customerName, data.sampleJob->customerName);
    EXPECT_EQ(job.job.currentMaterialCode, "IV18-HRSO");
    for (const Element& e : job.job.elements) {
        // materialIndex is 1-based and within the job's materials. A band side is 0 for none or an
        // id present in the job's band list.
        EXPECT_GE(e.materialIndex(), 1);
        EXPECT_LE(e.materialIndex(), job.job.materials.size());
        for (std::uint8_t side : e.edges())
            EXPECT_TRUE(side == 0 || idExists(job.job.edgeBands, side)) << e.label();
    }
    EXPECT_FALSE(job.job.openItems.empty());
    EXPECT_FALSE(job.job.bookedItems.empty());
    // Cutting and banding are the quote's own lines, priced per metre in the settings at what the
    // catalogue's services cost; billed again as items they would be paid twice.
    for (const auto* items : {&job.job.openItems, &job.job.bookedItems})
        for (const auto& item : *items)
            EXPECT_TRUE(item.code() != "SEC" && item.code() != "KANT-USL") << item.code();
    const OtherMaterial* cutting = findByCode(other, "SEC");
    const OtherMaterial* banding = findByCode(other, "KANT-USL");
    ASSERT_TRUE(cutting != nullptr && banding != nullptr);
    // The settings' per-metre prices for cutting and banding must equal the unit prices of the
    // catalogue's SEC and KANT-USL services.
    EXPECT_NEAR(data.settings.cutPricePerMetre(), cutting->pricePerUnit(), 1e-9); // a 48-bit real
    EXPECT_NEAR(data.settings.bandingPricePerMetre(), banding->pricePerUnit(), 1e-9);
    // Saved as the program saves a job (with the blank information record), so that reading and
    // writing it again gives the same bytes.
    const auto again = encodeJobFile(job.job);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(std::string(again->begin(), again->end()), readText(dir.file("01_DATA/" + data.sampleJobFileName)));
}

TEST(DataSet, DefaultSettingsSuitAWorkshop)
{
    const SettingsBlock s = dataset::readDataSet(dataset::bundledSourceDir()).settings;
    EXPECT_NE(s.writeBackFlag(), 0);
    EXPECT_EQ(s.lengthUnit(), length_unit::Millimetres);
    EXPECT_EQ(s.mergeEqualElements(), 1);
    EXPECT_EQ(s.sortAfterEntry(), 0);
    EXPECT_EQ(s.proposeFileName(), 1);
    EXPECT_EQ(s.askNewWindow(), 1);
    EXPECT_EQ(s.roundingExponent(), -2);
    EXPECT_EQ(s.edgeBandAllowance(), 2);
    // All four trims of the active set default to 10.
    EXPECT_EQ(s.activeTrims(), (TrimSet{10, 10, 10, 10}));
    EXPECT_EQ(s.showWallpaper(), 0);
    EXPECT_EQ(s.scrambleKey(), "");
    EXPECT_EQ(s.scrambledUserText(1), "Stolarska radionica Korvadel") << "an empty key leaves the texts plain";
    EXPECT_EQ(s.programTitle(), "Korvadel pro input");
    // Selected text must stand out from its background and from the controls.
    EXPECT_NE(s.selectedTextColour(), s.selectedTextBackgroundColour());
    EXPECT_NE(s.controlsBackgroundColour(), s.selectedTextBackgroundColour());
}

TEST(DataSet, TextIsStoredInTheEightBitCodePage)
{
    const DataSet data = dataset::readDataSet(dataset::bundledSourceDir());
    const BoardMaterial* cherry = findByCode(data.boards, "IV18-TRES");
    ASSERT_NE(cherry, nullptr);
    // The expected label and customer name are single-byte strings, so the builder converts source
    // text to the stored code page rather than keeping it as in the source files.
    EXPECT_EQ(cherry->label(), "Iverica tre\x9Anja 18 mm");
    EXPECT_EQ(data.sampleJob->customerName, "Marko Petrovi\xE6");
}

TEST(DataSet, SettingsSourceFaultsNameTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"lengthUnit = 1\nmergeEqualElements = 1\nmergeEqualElements = 0\n",
         "settings.txt:3: \"mergeEqualElements\" is set twice"},
        {"# comment\n\nsortAfterEntri = 1\n", "settings.txt:3: unknown setting \"sortAfterEntri\""},
        {"lengthUnit = 4\n", "settings.txt:1: 4 is outside 1..3"},
        {"selectedTextColour = #12345\n", "settings.txt:1: colour \"#12345\" must be #RRGGBB or system:N"},
        {"trimSet1 = 10, 10, 10\n", "settings.txt:1: a trim set is four numbers: length 1, length 2, width 1, width 2"},
        {"askNewWindow = yes\n", "settings.txt:1: \"yes\" is not a whole number"},
        {"userText1 = \xE2\x82\xAC uro\n", ""}, // the euro sign exists in the code page
        {"userText2 = \xE6\x97\xA5\n", "settings.txt:1: \"\xE6\x97\xA5\" holds characters the stored code page lacks"},
        {"novalue\n", "settings.txt:1: expected \"key = value\""},
    };
    for (const auto& c : cases) {
        const std::string error = errorOf([&] { (void)dataset::parseSettings(c.text); });
        // An empty expected error means the text must parse without throwing.
        EXPECT_EQ(error, *c.error ? c.error : "(no error)") << c.text;
    }

    const SettingsBlock s = dataset::parseSettings("controlsBackgroundColour = #FFFFF0\nmainWindowBackgroundColour = "
                                                   "system:12\nscrambleKey = k\nuserText4 = ab\n");
    // #FFFFF0 is stored with its bytes in reverse order: RR=FF, GG=FF and BB=F0 become 0x00F0FFFF.
    EXPECT_EQ(s.controlsBackgroundColour(), 0x00F0FFFFu) << "stored as 0x00BBGGRR";
    // system:12 is stored as 12 with the top bit set, 0x8000000C.
    EXPECT_EQ(s.mainWindowBackgroundColour(), 0x8000000Cu);
    EXPECT_EQ(s.scrambleKey(), "k");
    // With key "k" the stored user text differs from "ab" but keeps its length of 2.
    EXPECT_NE(s.scrambledUserText(4), "ab");
    EXPECT_EQ(s.scrambledUserText(4).size(), 2u);
}

TEST(DataSet, CatalogueSourceFaultsStopTheBuild)
{
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"TableKT.csv", "IV18-CRNA,CR045-22", "IV18-CRNA,CR045-99",
         "TableKT.csv:3: band \"CR045-99\" is not in edge_bands.csv"},
        {"TableKT.csv", "IV18-CRNA", "IV18-CRNX", "TableKT.csv:3: board \"IV18-CRNX\" is not in boards.csv"},
        {"boards.csv", "IV18-SIVA,", "iv18-siva,", "must be upper-case"},
        {"boards.csv", "IV18-SIVA,", "IV18-BELA,", "code \"IV18-BELA\" appears twice"},
        {"boards.csv", "Iverica crna 18 mm", "Iverica crna 18 mm sa vrlo dugim opisom koji ne staje", "longer than 40"},
        {"edge_bands.csv", "BE045-22,", "BE045-22-EXTRA,", "longer than 10"},
        {"edge_bands.csv", ",0.45,22,0.16,", ",0.45,22,0.16,1,", "expected 8 fields, found 9"},
        {"default_bands.csv", "2,BE2-22", "1,BE2-22", "default_bands.csv:5: band id 1 is used twice"},
        {"sample_job_elements.csv", "IV18-HRSO,3,3,3,3,1,1", "IV18-HRSO,9,3,3,3,1,1",
         "top band 9 is not a band of the job"},
        {"sample_job.txt", "openItem = RUC-128:6", "openItem = RUCX:6", "item \"RUCX\" is not in other_material.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        ScratchFolder dir;
        // Each case starts from a fresh copy of the bundled sources and changes one fragment in
        // one file.
        std::filesystem::copy(dataset::bundledSourceDir(), dir.path(), std::filesystem::copy_options::recursive);
        replaceInFile(dir.file(c.file), c.from, c.to);
        const std::string error = errorOf([&] { (void)dataset::readDataSet(dir.path()); });
        // Only a fragment of the error is checked, since some messages are shown here without
        // their file and line prefix.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
