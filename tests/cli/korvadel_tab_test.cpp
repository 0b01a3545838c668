#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "model/csv_export.h"
#include "model/job_file.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/job_file_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;
using Json = nlohmann::json;

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string asText(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Runs the tool with its output sent to files of the folder.
ToolRun runTool(const ScratchFolder& dir, const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {KORVADEL_TAB_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    const std::string out = dir.file(".stdout"), err = dir.file(".stderr");

    const pid_t child = ::fork();
    if (child == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::execv(raw[0], raw.data());
        _exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ToolRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = asText(dir.read(".stdout"));
    r.err = asText(dir.read(".stderr"));
    ::unlink(out.c_str());
    ::unlink(err.c_str());
    return r;
}

JobFileContents readBack(const std::string& path)
{
    JobFileContents c;
    EXPECT_EQ(readJobFile(path, c), rc::Ok);
    return c;
}

} // namespace

TEST(KorvadelTab, DumpGivesEveryKeyAtEveryLevel)
{
    ScratchFolder dir;
    const std::vector<std::string> keys = {"formatTag", "level",           "fileTag",     "versionText", "customer",
                                           "note",      "currentMaterial", "elements",    "groups",      "edgeBands",
                                           "addInfo",   "openItems",       "bookedItems", "materials"};
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(level);
        dir.write("job.tab", sampleJobFile(level));
        const ToolRun r = runTool(dir, {"dump", dir.file("job.tab")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto j = nlohmann::ordered_json::parse(r.out);
        std::vector<std::string> got;
        for (const auto& [key, value] : j.items())
            got.push_back(key);
        EXPECT_EQ(got, keys);
        EXPECT_EQ(j["level"], level);
        EXPECT_EQ(j["elements"].size(), 2u);
        EXPECT_EQ(j["groups"].size(), (level == 3 || level == 4) ? 2u : 0u);
        EXPECT_EQ(j["materials"].size(), level == 8 ? 1u : 0u);
        EXPECT_EQ(j["customer"]["name"], "Stolarija Mika");
    }
}

TEST(KorvadelTab, DumpShowsTheValuesAsRead)
{
    ScratchFolder dir;
    JobEdgeBand band = makeBand(4, "ABS", "ABS 22", 0.1, 2);
    band.setUsedLength(1.0 / 3.0);
    BillingItem booked = makeItem("Rezanje", "R", 120, 2.5);
    booked.setFlag84(1);
    BoardMaterial material = makeBoard("IVERAL18", "Iveral", 2800, 2070, 1, 11.35);
    material.setNumber(7);
    JobFileBuilder b(8);
    b.header().setCustomerName("\x8A"
                               "tampa \xE8"
                               "ik"); // Windows-1250: S caron, c acute
    b.header().setCustomerNumber(-5);
    b.header().setNote("a|b");
    b.header().setCurrentMaterialCode("IVERAL18");
    b.element(makeElement({.length = 720,
                           .width = 560,
                           .quantity = 3,
                           .label = "BOK",
                           .edges = {4, 0, 4, 1},
                           .texture = 1,
                           .materialIndex = 1,
                           .addInfoId = 2,
                           .legacyKey = 9}))
        .edgeBand(band)
        .packedInfo(2, {"rupe", "", "x"})
        .bookedItem(booked)
        .material(material);
    dir.write("job.tab", b.build());

    const ToolRun r = runTool(dir, {"dump", dir.file("job.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["formatTag"], "DAT6.4");
    EXPECT_EQ(j["fileTag"], "TABDTA");
    EXPECT_EQ(j["versionText"], "1.3");
    EXPECT_EQ(j["customer"],
              Json({{"number", -5}, {"name", "\xC5\xA0tampa \xC4\x8Dik"}, {"address", ""}, {"phone", ""}}));
    EXPECT_EQ(j["note"], "a|b");
    EXPECT_EQ(j["currentMaterial"], Json({{"label", ""}, {"code", "IVERAL18"}}));
    EXPECT_EQ(j["elements"][0], Json({{"length", 720},
                                      {"width", 560},
                                      {"quantity", 3},
                                      {"label", "BOK"},
                                      {"texture", 1},
                                      {"priority", 0},
                                      {"edges", {4, 0, 4, 1}},
                                      {"addInfoId", 2},
                                      {"materialIndex", 1},
                                      {"legacyKey", 9},
                                      {"markFlag", 0}}));
    // Reals come back as exactly the doubles the records hold.
    EXPECT_EQ(j["edgeBands"][0], Json({{"id", 4},
                                       {"code", "ABS"},
                                       {"label", "ABS 22"},
                                       {"usedLength", band.usedLength()},
                                       {"price", band.price()},
                                       {"thickness", 2.0}}));
    ASSERT_EQ(j["addInfo"].size(), 1u);
    EXPECT_EQ(j["addInfo"][0]["id"], 2);
    EXPECT_EQ(j["addInfo"][0]["fields"].size(), 20u);
    EXPECT_EQ(j["addInfo"][0]["fields"][2], "x");
    EXPECT_EQ(j["openItems"], Json::array());
    EXPECT_EQ(j["bookedItems"][0],
              Json({{"label", "Rezanje"}, {"code", "R"}, {"price", 120.0}, {"quantity", 2.5}, {"flags", {0, 1}}}));
    EXPECT_EQ(j["materials"][0], Json({{"code", "IVERAL18"},
                                       {"label", "Iveral"},
                                       {"length", 2800},
                                       {"width", 2070},
                                       {"grain", 1},
                                       {"pricePerSquareMetre", 11.35},
                                       {"number", 7}}));
}

TEST(KorvadelTab, InfoSummarisesTheFile)
{
    ScratchFolder dir;
    dir.write("job.tab", sampleJobFile(4));
    const ToolRun r = runTool(dir, {"info", dir.file("job.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "file:                " + dir.file("job.tab") +
                         "\n"
                         "format tag:          DAT6.0\n"
                         "level:               4\n"
                         "customer:            Stolarija Mika\n"
                         "elements:            2\n"
                         "element groups:      2\n"
                         "edge bands:          0\n"
                         "information records: 1\n"
                         "open items:          0\n"
                         "booked items:        0\n"
                         "materials:           0\n");
    EXPECT_EQ(r.err, "");
}

TEST(KorvadelTab, ConvertWritesTheNewestLevel)
{
    ScratchFolder dir;
    dir.write("old.tab", sampleJobFile(4));
    const ToolRun r = runTool(dir, {"convert", dir.file("old.tab"), dir.file("new.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Baza koju otvarate je u starijem formatu zapisa podataka!\n"
                     "U njoj postoje definisane grupe elemenata, koje ova verzija programa\n"
                     "ne podrzava! Program ce automatski da ih rasformira a elemente\n"
                     "iz tih grupa ce da prebaci u spisak elemenata za optimizaciju.\n");
    const JobFileContents c = readBack(dir.file("new.tab"));
    EXPECT_EQ(c.level, 8);
    ASSERT_EQ(c.job.elements.size(), 4u); // two elements, then the groups' VRATA (merged) and LAJSNA
    EXPECT_EQ(c.job.elements[2].quantity(), 2);
    EXPECT_EQ(c.job.elements[3].label(), "LAJSNA");
    EXPECT_TRUE(c.job.materials.empty());
    EXPECT_EQ(c.job.currentMaterialCode, "IVERAL18");

    // With a data folder, a file without materials gets its current material from Table.T01.
    ScratchFolder data;
    writeRecords(data.file("TABLE.t01"), std::vector<BoardMaterial>{makeBoard("iveral18", "Iveral 18 bela")});
    ASSERT_EQ(runTool(dir, {"convert", dir.file("old.tab"), dir.file("new.tab"), "--data-dir", data.path()}).exitCode,
              0);
    const JobFileContents refreshed = readBack(dir.file("new.tab"));
    ASSERT_EQ(refreshed.job.materials.size(), 1u);
    EXPECT_EQ(refreshed.job.materials[0].label(), "Iveral 18 bela");
    EXPECT_EQ(refreshed.job.currentMaterialCode, "iveral18");
    for (const Element& e : refreshed.job.elements)
        EXPECT_EQ(e.materialIndex(), 1);

    // A DAT6.4 file comes out as the writer writes what was read.
    dir.write("new.tab", sampleJobFile(8));
    ASSERT_EQ(runTool(dir, {"convert", dir.file("new.tab"), dir.file("again.tab")}).exitCode, 0);
    EXPECT_EQ(dir.read("again.tab"), *encodeJobFile(readBack(dir.file("new.tab")).job));
}

TEST(KorvadelTab, MergePrintsTheReport)
{
    ScratchFolder dir;
    dir.write("target.tab", sampleJobFile(8));
    dir.write("source.tab", JobFileBuilder(8)
                                .element(makeElement({.length = 600, .width = 400, .edges = {3, 3, 0, 0}}))
                                .edgeBand(makeBand(3, "XY", "Traka XY"))
                                .build());
    const ToolRun r = runTool(dir, {"merge", dir.file("target.tab"), dir.file("source.tab"), "-o", dir.file("out.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Ukupan broj nepostojecih kant traka: 1! Sledece kant trake nedostaju:\n"
                     "Sifra: \"XY\", oznaka: \"Traka XY\"\n"
                     "Sve stranice ucitanih elemenata koje se kantuju tim trakama - nece biti kantovane!"
                     "Uklonjeno kantovanje sa sledecih elemenata:\n"
                     "01. element \"600 x 400 - uklonjeno kantovanje sa 2 stranice!\n\n");
    const JobFileContents c = readBack(dir.file("out.tab"));
    ASSERT_EQ(c.job.elements.size(), 3u);
    EXPECT_EQ(c.job.elements[2].edges(), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(c.job.customerName, "Stolarija Mika");

    // With the band in the data folder's catalogue it is fetched and nothing is reported.
    ScratchFolder data;
    writeRecords(data.file("KTraka.T01"), std::vector<EdgeBandType>{makeEdgeBand("XY", "Traka XY")});
    const ToolRun quiet = runTool(dir, {"merge", dir.file("target.tab"), dir.file("source.tab"), "--output",
                                    dir.file("out.tab"), "--data-dir", data.path()});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(readBack(dir.file("out.tab")).job.elements[2].edges(), (std::array<std::uint8_t, 4>{2, 2, 0, 0}));
}

TEST(KorvadelTab, ExportCsvWritesTheElementList)
{
    ScratchFolder dir;
    dir.write("job.tab", sampleJobFile(8));
    const ToolRun r = runTool(dir, {"export-csv", dir.file("job.tab"), dir.file("job.csv")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(asText(dir.read("job.csv")), elementsCsv(readBack(dir.file("job.tab")).job));
}

TEST(KorvadelTab, WrongCallsPrintUsage)
{
    ScratchFolder dir;
    const std::vector<std::vector<std::string>> calls = {{},
                                                         {"bogus"},
                                                         {"info"},
                                                         {"info", "a", "b"},
                                                         {"merge", "a", "b"},
                                                         {"convert", "a", "b", "--nope"},
                                                         {"export-csv", "a"}};
    for (const auto& call : calls) {
        const ToolRun r = runTool(dir, call);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(call);
        EXPECT_NE(r.err.find("Usage: korvadel-tab"), std::string::npos) << testing::PrintToString(call);
        EXPECT_EQ(r.out, "") << testing::PrintToString(call);
    }
    for (const auto& call : std::vector<std::vector<std::string>>{{"--help"}, {"merge", "--help"}}) {
        const ToolRun r = runTool(dir, call);
        EXPECT_EQ(r.exitCode, 0) << testing::PrintToString(call);
        EXPECT_NE(r.out.find("Usage: korvadel-tab"), std::string::npos) << testing::PrintToString(call);
    }
}

TEST(KorvadelTab, FileErrorsPrintOneLine)
{
    ScratchFolder dir;
    dir.write("good.tab", sampleJobFile(8));
    std::vector<std::uint8_t> damaged = sampleJobFile(8);
    damaged.resize(200);
    dir.write("damaged.tab", damaged);
    const std::string missing = dir.file("missing.tab");
    const std::string noFolder = dir.file("no/folder/out");
    struct Case {
        std::vector<std::string> call;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"info", missing}, "error: reading " + missing + ": -149 [File not found]\n"},
        {{"dump", dir.file("damaged.tab")},
         "error: reading " + dir.file("damaged.tab") + ": -148 [File is corrupted]\n"},
        {{"convert", dir.file("good.tab"), noFolder}, "error: writing " + noFolder + ": -147 [File access error]\n"},
        {{"export-csv", dir.file("good.tab"), noFolder}, "error: writing " + noFolder + ": -147 [File access error]\n"},
        {{"merge", dir.file("good.tab"), missing, "-o", dir.file("out.tab")},
         "error: reading " + missing + ": -149 [File not found]\n"},
        {{"convert", dir.file("good.tab"), dir.file("out.tab"), "--data-dir", noFolder},
         "error: data folder " + noFolder + ": -149 [File not found]\n"},
    };
    for (const Case& k : cases) {
        const ToolRun r = runTool(dir, k.call);
        EXPECT_EQ(r.exitCode, 1) << testing::PrintToString(k.call);
        EXPECT_EQ(r.err, k.err);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(dir.exists("out.tab"));
}

TEST(KorvadelTab, AddConfirmsAnElementAsTheEntryFormDoes)
{
    ScratchFolder dir;
    Job job;
    job.edgeBands = {makeBand(1, "K22", "BELA"), makeBand(2, "K33", "CRNA")};
    job.elements = {makeElement(900, 300, "Plafon")};
    ASSERT_EQ(writeJobFile(dir.file("in.tab"), job), rc::Ok);
    writeRecords(dir.file("KTraka.T01"), std::vector<EdgeBandType>{makeEdgeBand("K22", "BELA", 2.0, 22, 0, 2)});

    ToolRun r = runTool(dir, {"add", dir.file("in.tab"), dir.file("a.tab"), "-l", "600", "-w", "400", "-b", "1,,1,",
                              "-q", "2", "--label", "Bok", "--info", "hrast", "--oversize", "--data-dir", dir.path(),
                              "--sort", "--merge"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "added as element 2\n");
    JobFileContents a = readBack(dir.file("a.tab"));
    ASSERT_EQ(a.job.elements.size(), 2u);
    const Element& added = a.job.elements[1];
    EXPECT_EQ(added.length(), 602);
    EXPECT_EQ(added.width(), 402);
    EXPECT_EQ(added.edges(), (std::array<std::uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(added.label(), "Bok");
    ASSERT_EQ(a.job.addInfo.size(), 1u);
    EXPECT_EQ(a.job.addInfo[0].field(1), "hrast");
    EXPECT_EQ(added.addInfoId(), a.job.addInfo[0].id());

    // The same element again, without information: merged into an equal one when asked.
    r = runTool(dir, {"add", dir.file("a.tab"), dir.file("b.tab"), "-l", "900", "-w", "300", "--label", "Plafon",
                      "-q", "3", "--merge"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "added to element 1, now 4 pieces\n");

    const struct {
        std::vector<std::string> args;
        std::string error;
    } refused[] = {
        {{"-l", "600", "-w", "400", "-b", "3"}, "error: entry refused: the upper band is not a band of the job\n"},
        {{"-l", "600", "-w", "0"}, "error: entry refused: length and width must be above 0\n"},
        {{"-l", "600", "-w", "400", "-q", "abc"}, "error: entry refused: the quantity must be a whole number above 0\n"},
    };
    for (const auto& c : refused) {
        std::vector<std::string> args = {"add", dir.file("a.tab"), dir.file("c.tab")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        r = runTool(dir, args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.error);
        EXPECT_FALSE(std::filesystem::exists(dir.file("c.tab")));
    }
}
