/*
 * Tests the korvadel-tab command-line tool by running it as a child process against files built in
 * scratch folders. Each test builds job files, settings blocks or catalogues with the model
 * library and the support builders, then calls runTool. runTool forks, execs the binary at
 * KORVADEL_TAB_PATH with stdout and stderr sent to files, and returns the exit code and both
 * texts. The tests then compare those texts, and the files read back through readJobFile, against
 * what the library itself would produce. The calls here show three exit codes: 0 on success, 1
 * with a single "error:" line for files or data it cannot use, and 2 for calls or values it
 * refuses. The print tests, built only with KORVADEL_TAB_PRINT, inspect the PDFs with poppler
 * tools and scan the barcodes with zbarimg. The last tests start several processes at once through
 * runConcurrently.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "cli/tab_json_reference.h"

#include "model/csv_export.h"
#include "model/csv_import.h"
#include "model/job_file.h"
#include "model/settings_block.h"
#include "model/settings_fields.h"
#include "model/side_lists.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/job_file_builders.h"
#include "support/layout_validator.h"
#include "support/scratch_folder.h"
#include "util/text_tools.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;
using Json = nlohmann::json;

namespace {

// exitCode stays -1 when the child did not exit normally, for instance when it was killed by the
// alarm or by SIGXFSZ.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Copies the bytes unchanged, so Windows-1250 or UTF-8 output is compared as raw bytes.
std::string asText(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Runs the tool with its output sent to files of the folder, and with a file-size limit
// (ulimit -f) in bytes when one is given. SIGXFSZ keeps its default action: ignoring it is the
// tool's own business.
ToolRun runTool(const ScratchFolder& dir, const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    // argv[0] is the tool's own path. raw holds pointers into argv's strings and ends with the
    // nullptr that execv requires, so argv must stay alive until execv.
    std::vector<std::string> argv = {KORVADEL_TAB_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    // Both capture files live in the given folder, so two runTool calls on one folder at the same
    // moment would overwrite each other's output.
    const std::string out = dir.file(".stdout"), err = dir.file(".stderr");

    const pid_t child = ::fork();
    if (child == 0) {
        // O_TRUNC makes every run start with empty capture files.
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        // An ignored signal stays ignored across execv, so this reset gives the tool the default
        // disposition whatever the test process set.
        std::signal(SIGXFSZ, SIG_DFL);
        ::alarm(120); // a reader that blocks on a pipe fails its test instead of hanging the suite
        // Soft and hard limits are the same, so the tool cannot raise its own limit.
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        // 126 (limit not set) and 127 (exec failed) are kept apart from the tool's own exit codes
        // 0, 1 and 2.
        if (fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
        ::execv(raw[0], raw.data());
        _exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ToolRun r;
    // A signal death is turned into -1, never into an exit code.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = asText(dir.read(".stdout"));
    r.err = asText(dir.read(".stderr"));
    ::unlink(out.c_str());
    ::unlink(err.c_str());
    return r;
}

// EXPECT rather than ASSERT: on a failed read the test goes on with default-constructed contents.
JobFileContents readBack(const std::string& path)
{
    JobFileContents c;
    EXPECT_EQ(readJobFile(path, c), rc::Ok);
    return c;
}

} // namespace

// The key list is the order the dump must produce for every level from 1 to 8.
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
        // ordered_json keeps the keys in document order, which a plain json would sort.
        const auto j = nlohmann::ordered_json::parse(r.out);
        std::vector<std::string> got;
        for (const auto& [key, value] : j.items())
            got.push_back(key);
        EXPECT_EQ(got, keys);
        EXPECT_EQ(j["level"], level);
        EXPECT_EQ(j["elements"].size(), 2u);
        // The sample files have element groups only at levels 3 and 4 and materials only at level
        // 8.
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
    // The tags and version text are the level-8 values the dump reports as read.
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
    // A record packed with three texts is still dumped with all 20 fields; index 2 is the third
    // text.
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
    // Labels are padded to one column, and the file path is printed as it was given.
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
    // Level 4 holds element groups, so the tool prints the notice on stdout and turns the groups
    // into plain elements.
    EXPECT_EQ(r.out, "Baza koju otvarate je u starijem formatu zapisa podataka!\n"
                     "U njoj postoje definisane grupe elemenata, koje ova verzija programa\n"
                     "ne podrzava! Program ce automatski da ih rasformira a elemente\n"
                     "iz tih grupa ce da prebaci u spisak elemenata za optimizaciju.\n");
    const JobFileContents c = readBack(dir.file("new.tab"));
    EXPECT_EQ(c.level, 8);
    ASSERT_EQ(c.job.elements.size(), 4u); // two elements, then the groups' VRATA (merged) and LAJSNA
    // The groups' two VRATA entries were merged into one element with quantity 2.
    EXPECT_EQ(c.job.elements[2].quantity(), 2);
    EXPECT_EQ(c.job.elements[3].label(), "LAJSNA");
    EXPECT_TRUE(c.job.materials.empty());
    EXPECT_EQ(c.job.currentMaterialCode, "IVERAL18");

    // With a data folder, a file without materials gets its current material from Table.T01.
    ScratchFolder data;
    // The file is written as TABLE.t01 and its code in lower case, and the tool still finds it and
    // takes its spelling of the code, so both the file name and the code match regardless of case.
    writeRecords(data.file("TABLE.t01"), std::vector<BoardMaterial>{makeBoard("iveral18", "Iveral 18 bela")});
    ASSERT_EQ(runTool(dir, {"convert", dir.file("old.tab"), dir.file("new.tab"), "--data-dir", data.path()}).exitCode,
              0);
    const JobFileContents refreshed = readBack(dir.file("new.tab"));
    ASSERT_EQ(refreshed.job.materials.size(), 1u);
    EXPECT_EQ(refreshed.job.materials[0].label(), "Iveral 18 bela");
    EXPECT_EQ(refreshed.job.currentMaterialCode, "iveral18");
    // With a material taken from the catalogue, every element points at it as material 1.
    for (const Element& e : refreshed.job.elements)
        EXPECT_EQ(e.materialIndex(), 1);

    // A DAT6.4 file comes out as the writer writes what was read.
    dir.write("new.tab", sampleJobFile(8));
    ASSERT_EQ(runTool(dir, {"convert", dir.file("new.tab"), dir.file("again.tab")}).exitCode, 0);
    // For a file already at the newest level, the output is byte for byte what encodeJobFile makes
    // of the contents read.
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
    // The source's band XY is not in the target, so it is reported and removed from both edges of
    // the 600 x 400 element.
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
    // With the band in the catalogue, no report is printed and the merged element's edges point at
    // id 2, the id the band has in the output file, not the source's 3.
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
    // The tool's CSV must be exactly what the library's elementsCsv produces for the same job.
    EXPECT_EQ(asText(dir.read("job.csv")), elementsCsv(readBack(dir.file("job.tab")).job));
}

TEST(KorvadelTab, StatsPrintsThePageAsLoadedOnTheDataFolder)
{
    ScratchFolder dir;
    // Two materials, one of them gone from the catalogue, and a band on both length sides.
    dir.write("job.tab", JobFileBuilder(8)
                             .element(makeElement({.length = 1000, .width = 500, .quantity = 3, .edges = {3, 3, 0, 0},
                                                   .materialIndex = 1}))
                             .element(makeElement({.length = 600, .width = 600, .materialIndex = 2}))
                             .edgeBand(makeBand(3, "KT22", "Bela \x8Aljiva"))
                             .material(makeBoard("IV18", "Stara oznaka", 2000, 1000))
                             .material(makeBoard("MDF", "Medijapan"))
                             .build());
    const ToolRun plain = runTool(dir, {"stats", dir.file("job.tab")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Worked figures: 2 elements holding 3 + 1 = 4 pieces; area 3 x 0.5 + 0.36 = 1.86 m²; one 2000
    // x 1000 board of 2 m² covers that; the band runs on 2 sides of 3 pieces of 1000 mm, giving
    // 6.00 m.
    EXPECT_EQ(plain.out, "RB.\tNAZIV\tVREDNOST\n"
                         "\t\t\n"
                         "01\tUkupan broj elemenata:\t2 [4]\n"
                         "02\tUkupna povrsina elemenata:\t1.86 m\u00B2\n"
                         "03\tMinimalan broj tabli:\t1\n"
                         "04\tDimenzije osnovne table:\t2000 mm  x  1000 mm\n"
                         "05\tCena materijala po /m\u00B2:\t0.00\n"
                         "06\tUkupna cena svih elemenata:\t0.00\n"
                         "\t\t\n"
                         "\tPLOCASTI MATERIJALI\t\n"
                         "\t\t\n"
                         "07\t[01]:  IV18 (Stara oznaka)\t1 (3) = 1.50 m\u00B2\n"
                         "08\t[02]:  MDF (Medijapan)\t1 (1) = 0.36 m\u00B2\n"
                         "\t\t\n"
                         "\tKANT TRAKE\t\n"
                         "\t\t\n"
                         "09\t[03]:  KT22 (Bela \u0160ljiva)\t6.00 m\n");

    // On a program folder: its settings (allowance, rounding, trims, price from the catalogue).
    ScratchFolder data;
    SettingsBlock settings;
    // Exponent -1 prints one decimal step, so the area reads 1.90 and the price 10.00 x 1.90 =
    // 19.00.
    settings.setRoundingExponent(-1);
    // The allowance is added to every banded side: 6 x (1000 + 20) mm = 6.12 m.
    settings.setEdgeBandAllowance(20);
    // Selector 1 picks trim set 2 here, just as selector 0 picks set 1 in the layout test: 1000 -
    // 10 - 10 = 980 and 1000 - 5 - 5 = 990.
    settings.setTrimSet(2, {10, 10, 5, 5});
    settings.setTrimSetSelector(1);
    data.write("Setup.Dat", std::vector<std::uint8_t>(settings.bytes().begin(), settings.bytes().end()));
    writeRecords(data.file("Table.T01"),
                 std::vector<BoardMaterial>{makeBoard("iv18", "Iverica bela", 1000, 1000, 0, 10.0)});
    const ToolRun r = runTool(dir, {"stats", dir.file("job.tab"), "--data-dir", data.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    // Splits on '\n' and keeps only lines that end with one, so the 17 lines are the whole report.
    for (std::size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(r.out.substr(start, end - start));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[3], "02\tUkupna povrsina elemenata:\t1.90 m\u00B2");
    // 1.90 m² on a usable 980 x 990 (trim set 2).
    EXPECT_EQ(lines[4], "03\tMinimalan broj tabli:\t2");
    EXPECT_EQ(lines[5], "04\tDimenzije osnovne table:\t1000 mm  x  1000 mm");
    EXPECT_EQ(lines[6], "05\tCena materijala po /m\u00B2:\t10.00");
    EXPECT_EQ(lines[7], "06\tUkupna cena svih elemenata:\t19.00");
    // The catalogue's code, label and size replace the job's for material 1, found by its code
    // regardless of case.
    EXPECT_EQ(lines[11], "07\t[01]:  iv18 (Iverica bela)\t1 (3) = 1.50 m\u00B2");
    EXPECT_EQ(lines[16], "09\t[03]:  KT22 (Bela \u0160ljiva)\t6.12 m");
}

TEST(KorvadelTab, WrongCallsPrintUsage)
{
    ScratchFolder dir;
    // Each call is malformed: no command, an unknown one, too few or too many files, an unknown
    // option, a missing output.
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
    // --help, alone or after a command, prints the usage to stdout and exits with 0.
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
    // Cut to 200 bytes, the sample becomes a file the reader must reject as corrupted.
    damaged.resize(200);
    dir.write("damaged.tab", damaged);
    const std::string missing = dir.file("missing.tab");
    const std::string noFolder = dir.file("no/folder/out");
    struct Case {
        std::vector<std::string> call;
        std::string err;
    };
    // Each failure names what the tool was doing (reading, writing, data folder) and the path,
    // followed by the library code and its text.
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
        {{"stats", missing}, "error: reading " + missing + ": -149 [File not found]\n"},
        {{"stats", dir.file("good.tab"), "--data-dir", dir.path()},
         "error: reading " + dir.file("Setup.Dat") + ": -149 [File not found]\n"},
    };
    for (const Case& k : cases) {
        const ToolRun r = runTool(dir, k.call);
        EXPECT_EQ(r.exitCode, 1) << testing::PrintToString(k.call);
        EXPECT_EQ(r.err, k.err);
        EXPECT_EQ(r.out, "");
    }
    // The merge with a missing source fails before any output file is written.
    EXPECT_FALSE(dir.exists("out.tab"));
}

TEST(KorvadelTab, BillingPrintsTheItemsWithTheirTotals)
{
    ScratchFolder dir;
    Job job;
    BillingItem open;
    open.setCode("SARKA-110");
    open.setLabel(std::string(1, '\x8A') + "arka"); // "Šarka" in Windows-1250
    open.setPrice(10);
    open.setQuantity(3);
    BillingItem booked;
    booked.setCode("NEMA");
    booked.setLabel("Usluga");
    booked.setPrice(2.5);
    booked.setQuantity(1);
    job.openItems = {open};
    job.bookedItems = {booked};
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), job), rc::Ok);

    const ToolRun plain = runTool(dir, {"billing", dir.file("job.tab")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Without a catalogue every code is marked "(?)" and amounts use two decimals; the total is 3
    // x 10 + 2.50 = 32.50. The label is printed as UTF-8.
    EXPECT_EQ(plain.out, "RB\tSIFRA\tOZNAKA\tCENA\tKOLICINA\tUKUPNO\n"
                         "01\tSARKA-110(?)\tŠarka\t10.00\t3.00\t30.00\n"
                         "02\tNEMA(?)\tUsluga\t2.50\t1.00\t2.50\n"
                         "\t\t\t\tUKUPNO:\t32.50\n");

    // The data folder's catalogue tells which codes are known (its newer price is not what
    // the item bills); its settings give the decimals.
    ScratchFolder data;
    // Only SARKA-110 is in the catalogue, so only NEMA keeps the "(?)" mark below.
    writeRecords(data.file("OstMat.T01"), std::vector<OtherMaterial>{makeOther("SARKA-110", "Sarka", "kom", 12.5)});
    SettingsBlock settings;
    // Exponent -3 gives three decimals in every amount.
    settings.setRoundingExponent(-3);
    writeFileBytes(data.file("Setup.Dat"), settings.bytes());
    const ToolRun priced = runTool(dir, {"billing", dir.file("job.tab"), "--data-dir", data.path()});
    ASSERT_EQ(priced.exitCode, 0) << priced.err;
    EXPECT_EQ(priced.out, "RB\tSIFRA\tOZNAKA\tCENA\tKOLICINA\tUKUPNO\n"
                          "01\tSARKA-110\tŠarka\t10.000\t3.000\t30.000\n"
                          "02\tNEMA(?)\tUsluga\t2.500\t1.000\t2.500\n"
                          "\t\t\t\tUKUPNO:\t32.500\n");
}
namespace {

// A job with two bands, a material and information texts, and its elements.
Job csvJob()
{
    Job job;
    // The second band's code contains a comma, which the CSV must quote.
    job.edgeBands = {makeBand(2, "ABS-2", "ABS 2 mm"), makeBand(9, "PVC,04", "PVC")};
    JobMaterial board;
    board.setCode("IV18");
    board.setLabel("Iveral 18");
    job.materials.push_back(board);
    // The information texts hold a semicolon, quotes and a line break, all of which the export
    // must carry through.
    job.addInfo = {makeInfo(4, {"rupe; \"35\"", "", "levo\nkrilo"})};
    job.elements = {makeElement({.length = 720, .width = 560, .quantity = 3, .label = "Bok",
                                 .edges = {2, 9, 0, 2}, .texture = 1, .materialIndex = 1, .addInfoId = 4}),
                    makeElement({.length = 2000, .width = 18, .quantity = 65535, .label = "Letva, 2 m", .priority = 1})};
    return job;
}

} // namespace

TEST(KorvadelTab, ExportedCsvImportsBackToTheSameElements)
{
    ScratchFolder dir;
    const Job job = csvJob();
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), job), rc::Ok);
    // The base keeps the bands and the material but no elements or texts, so the import has to map
    // the codes to the target's band ids.
    Job base = job;
    base.elements.clear();
    base.addInfo.clear();
    ASSERT_EQ(writeJobFile(dir.file("base.tab"), base), rc::Ok);

    ToolRun r = runTool(dir, {"export-csv", dir.file("job.tab"), dir.file("list.csv")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = runTool(dir, {"import-csv", dir.file("list.csv"), dir.file("back.tab"), "--into", dir.file("base.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "") << "every band and material is in the target";
    EXPECT_EQ(r.err, "imported 2 of 2 rows\n");

    const Job back = readBack(dir.file("back.tab")).job;
    ASSERT_EQ(back.elements.size(), job.elements.size());
    for (std::size_t i = 0; i < job.elements.size(); ++i) {
        const Element& a = job.elements[i];
        const Element& b = back.elements[i];
        EXPECT_EQ(b.length(), a.length());
        EXPECT_EQ(b.width(), a.width());
        EXPECT_EQ(b.quantity(), a.quantity());
        EXPECT_EQ(b.label(), a.label());
        EXPECT_EQ(b.texture(), a.texture());
        EXPECT_EQ(b.priority(), a.priority());
        EXPECT_EQ(b.materialIndex(), a.materialIndex());
        EXPECT_EQ(b.edges(), a.edges()) << "the target's bands keep their ids";
    }
    ASSERT_NE(findInfo(back.addInfo, back.elements[0].addInfoId()), nullptr);
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        EXPECT_EQ(findInfo(back.addInfo, back.elements[0].addInfoId())->field(f), job.addInfo[0].field(f));

    // The same file once more merges into the same elements: quantities add up, where they can.
    r = runTool(dir, {"import-csv", dir.file("list.csv"), dir.file("twice.tab"), "--into", dir.file("back.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Job twice = readBack(dir.file("twice.tab")).job;
    ASSERT_EQ(twice.elements.size(), 3u);
    EXPECT_EQ(twice.elements[0].quantity(), 6);
}

TEST(KorvadelTab, ImportCsvGuessesMapsAndReportsBadRows)
{
    ScratchFolder dir;
    // Headers are guessed from their text. Values use cm, a decimal comma and semicolons, lines
    // end in CRLF, and rows 3 and 4 are invalid.
    const std::string text = "Description;Length (cm);Width (cm);Qty;Edge top\r\n"
                             "Door;72;\"39,6\";2;ABS-2\r\n"
                             "Shelf;x;30;1;\r\n"
                             "Back;80;40;0;\r\n";
    dir.write("parts.csv", {text.begin(), text.end()});
    ToolRun r = runTool(dir, {"import-csv", dir.file("parts.csv"), dir.file("out.tab"), "--unit", "cm"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "red 3: DUZINA nije broj (\"x\")\n"
                     "red 4: KOM nije izmedju 1 i 65535 (\"0\")\n"
                     "imported 1 of 3 rows; 2 rows left out\n");
    // A band in neither the new job nor a catalogue is added as it came and reported as added.
    EXPECT_NE(r.out.find("Dodate kant trake kojih nema u katalogu (bez cene i debljine): 1\nSifra: \"ABS-2\""),
              std::string::npos)
        << r.out;
    Job job = readBack(dir.file("out.tab")).job;
    ASSERT_EQ(job.edgeBands.size(), 1u);
    EXPECT_EQ(job.edgeBands[0].code(), "ABS-2");
    ASSERT_EQ(job.elements.size(), 1u);
    EXPECT_EQ(job.elements[0].edgeTop(), job.edgeBands[0].id());
    EXPECT_EQ(job.elements[0].length(), 720);
    // "39,6" cm is 396 mm and 72 cm is 720 mm, since the decimal comma is read as a point.
    EXPECT_EQ(job.elements[0].width(), 396);
    EXPECT_EQ(job.elements[0].label(), "Door");

    // --map replaces the guess: here the columns are read the other way round.
    r = runTool(dir, {"import-csv", dir.file("parts.csv"), dir.file("out.tab"), "--map", "label,width,length,qty"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    job = readBack(dir.file("out.tab")).job;
    ASSERT_EQ(job.elements.size(), 1u);
    // With the map and no --unit the values are mm: the width column is 72, and 39.6 rounds to 40
    // for the length.
    EXPECT_EQ(job.elements[0].length(), 40); // "39,6" mm
    EXPECT_EQ(job.elements[0].width(), 72);

    // A map without both length and width cannot import anything, so the tool exits with 1 and
    // writes no file.
    r = runTool(dir, {"import-csv", dir.file("parts.csv"), dir.file("none.tab"), "--map", "label,qty"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("DUZINA i SIRINA"), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("none.tab"));
    // An unknown column name in --map is a wrong call, exit 2.
    EXPECT_EQ(runTool(dir, {"import-csv", dir.file("parts.csv"), dir.file("o.tab"), "--map", "lenght"}).exitCode, 2);
    // More elements than a job file holds: nothing is written.
    std::string many = "length,width\n";
    for (int i = 1; i <= 65536; ++i)
        many += std::to_string(10000 + i % 5000) + "," + std::to_string(i / 5000 + 1) + "\n"; // all different
    dir.write("many.csv", {many.begin(), many.end()});
    r = runTool(dir, {"import-csv", dir.file("many.csv"), dir.file("many.tab")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("65536 elemenata, a najvise moze 65535"), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("many.tab"));
    r = runTool(dir, {"import-csv", dir.file("missing.csv"), dir.file("o.tab")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: reading " + dir.file("missing.csv") + ": -149 [File not found]\n");
}
#ifdef KORVADEL_TAB_PRINT

namespace {

// Output of a poppler tool run on a file.
std::string popplerOutput(const std::string& tool, const std::string& args)
{
    // 2>&1 puts the tool's messages into the result, so a failed pclose reports them together with
    // the command.
    const std::string command = tool + " " + args + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        // A nonzero status from pclose fails the test, and the output is still returned.
        EXPECT_EQ(::pclose(pipe), 0) << command << " (poppler-utils must be installed)\n" << out;
    }
    return out;
}

std::string quoted(const std::string& path)
{
    // Wraps the path in single quotes for the shell, since the commands go through popen and names
    // such as "Nalog 12.tab" contain blanks.
    return "'" + path + "'";
}

// A 2 x 2 pixel, 24-bit BMP.
std::vector<std::uint8_t> tinyBmp()
{
    std::vector<std::uint8_t> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0,
                                   0,   0,   1,  0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B,
                                   0,   0,   0,  0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 2; ++row)
        b.insert(b.end(), {200, 200, 255, 255, 200, 200, 0, 0});
    return b;
}

// A program folder: settings printing centimetres with a scrambled header, and a watermark.
void writePrintFolder(const ScratchFolder& dir)
{
    SettingsBlock settings;
    // Printing in centimetres, with banding and black table lines; user texts 1 and 4 are stored
    // scrambled with the key and come out on the printout joined by ", ".
    settings.setPrintInMillimetres(0);
    settings.setPrintEdgeBanding(1);
    settings.setBlackTablePrint(1);
    settings.setScrambleKey("k1");
    settings.setScrambledUserText(1, ScrambleText("k1", "Stolarija Proba"));
    settings.setScrambledUserText(4, ScrambleText("k1", "PIB 42"));
    dir.write("Setup.Dat", {settings.bytes().begin(), settings.bytes().end()});
    dir.write("watermark.bmp", tinyBmp());
}

// Element i is 700 + i mm long and labelled "Deo i", so every row can be told apart in the PDF
// text.
void writePrintJob(const ScratchFolder& dir, int count)
{
    Job job;
    for (int i = 1; i <= count; ++i)
        job.elements.push_back(makeElement({.length = 700 + i, .width = 300, .quantity = 2,
                                            .label = "Deo " + std::to_string(i), .edges = {1, 0, 0, 0}}));
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), job), rc::Ok);
}

// The text of each page (pdftotext ends every page with a form feed).
std::vector<std::string> pdfPages(const std::string& path)
{
    // -layout keeps the column layout, and "-" sends the text to stdout.
    const std::string text = popplerOutput("pdftotext", "-layout " + quoted(path) + " -");
    std::vector<std::string> pages;
    std::size_t start = 0;
    // Text after the last form feed is not kept; pdftotext ends every page with one, so no page is
    // lost.
    for (std::size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', start)) {
        pages.push_back(text.substr(start, ff - start));
        start = ff + 1;
    }
    return pages;
}

} // namespace

TEST(KorvadelTabPrint, ElementListPrintoutAsPdf)
{
    ScratchFolder dir;
    writePrintFolder(dir);
    // 150 elements make two portrait pages.
    writePrintJob(dir, 150);
    const ToolRun r = runTool(dir, {"print", dir.file("job.tab"), dir.file("list.pdf"), "--data-dir", dir.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string info = popplerOutput("pdfinfo", quoted(dir.file("list.pdf")));
    // pdfinfo shows the document title the tool sets for each kind of printout.
    EXPECT_NE(info.find("Korvadel pro - stampanje spiska elemenata"), std::string::npos) << info;
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    const std::vector<std::string> pages = pdfPages(dir.file("list.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Stolarija Proba, PIB 42"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[1].find("Stolarija Proba"), std::string::npos) << "the user's header opens page 1 only";
    for (const std::string& page : pages) {
        EXPECT_NE(page.find("S P I S A K"), std::string::npos);
        EXPECT_NE(page.find("Korvadel pro input, verzija 1.3.1.1"), std::string::npos);
    }
    // Centimetres with one decimal and the bands of the length sides; grain off; label.
    EXPECT_NE(pages[0].find("70.1(1,0)"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("Deo 150"), std::string::npos);
}

TEST(KorvadelTabPrint, LayoutBoardsAsPdfOneBoardAPageLandscape)
{
    ScratchFolder dir;
    writePrintFolder(dir);
    // Three 450 x 300 parts with grain on a 1000 x 500 board with grain: two a board.
    dir.write("job.tab",
              JobFileBuilder(8)
                  .element(makeElement({.length = 450, .width = 300, .quantity = 3, .texture = 1, .materialIndex = 1}))
                  .material(makeBoard("HRAST", "Hrast", 1000, 500, 1))
                  .build());
    const ToolRun r = runTool(dir, {"layout", dir.file("job.tab"), "--data-dir", dir.path(), "--kerf", "4", "--trims",
                                    "0,0,0,0", "--pdf", dir.file("layout.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  boards:         2 "), std::string::npos) << r.out;
    const std::string info = popplerOutput("pdfinfo", quoted(dir.file("layout.pdf")));
    EXPECT_NE(info.find("Korvadel pro - krojna lista"), std::string::npos) << info;
    // 842 x 595 points is A4 turned to landscape.
    EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
    const std::vector<std::string> pages = pdfPages(dir.file("layout.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NE(pages[p].find("Stolarija Proba, PIB 42"), std::string::npos) << pages[p];
        // Each page carries the header and its own board number out of 2.
        EXPECT_NE(pages[p].find("tabla " + std::to_string(p + 1) + " / 2"), std::string::npos) << pages[p];
        EXPECT_NE(pages[p].find("450 x 300"), std::string::npos) << pages[p];
    }
}

TEST(KorvadelTabPrint, TablePrintoutAsPdf)
{
    ScratchFolder dir;
    writePrintFolder(dir);
    writePrintJob(dir, 150);
    ToolRun r =
        runTool(dir, {"print", dir.file("job.tab"), dir.file("table.pdf"), "--table", "--data-dir", dir.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(popplerOutput("pdfinfo", quoted(dir.file("table.pdf"))).find("Korvadel pro input - stampanje tabele"),
              std::string::npos);
    // The empty row 1 and 150 elements at 63 rows a page (A4 less the printouts' 5 mm margin);
    // the header row and the watermark on each.
    const std::vector<std::string> pages = pdfPages(dir.file("table.pdf"));
    // The empty row 1 plus 150 elements is 151 rows; at 63 rows a page that is 63 + 63 + 25, three
    // pages, with element 62 the last on page 1.
    ASSERT_EQ(pages.size(), 3u);
    for (const std::string& page : pages)
        EXPECT_NE(page.find("MATERIJAL"), std::string::npos);
    EXPECT_NE(pages[0].find("Deo 62"), std::string::npos);
    EXPECT_EQ(pages[0].find("Deo 63"), std::string::npos);
    EXPECT_NE(pages[1].find("Deo 63"), std::string::npos);
    EXPECT_NE(pages[0].find("701"), std::string::npos) << "the grid's unit: millimetres";
    // pdfimages -list prints one line per image, starting with its page number; each of the three
    // pages must list one, the watermark.
    const std::string images = popplerOutput("pdfimages", "-list " + quoted(dir.file("table.pdf")));
    for (const char* page : {"\n   1 ", "\n   2 ", "\n   3 "})
        EXPECT_NE(images.find(page), std::string::npos) << images;

    // Elements 3 and 4 alone fit on one page. Without --data-dir there are no settings and no
    // watermark.
    r = runTool(dir, {"print", dir.file("job.tab"), dir.file("sel.pdf"), "--selected", "3-4"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> selected = pdfPages(dir.file("sel.pdf"));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_NE(selected[0].find("Deo 3"), std::string::npos);
    EXPECT_NE(selected[0].find("Deo 4"), std::string::npos);
    EXPECT_EQ(selected[0].find("Deo 2"), std::string::npos);
    EXPECT_EQ(selected[0].find("Deo 5"), std::string::npos);
    EXPECT_EQ(popplerOutput("pdfimages", "-list " + quoted(dir.file("sel.pdf"))).find("\n   1 "), std::string::npos)
        << "without a data folder there is no watermark";
}

TEST(KorvadelTabPrint, WrongCallsAndFileErrors)
{
    ScratchFolder dir;
    writePrintJob(dir, 5);
    // A reversed range, a range starting at 0, a range that is not a range, --selected together
    // with --table, and a missing output are refused before the job is used.
    for (const auto& call : std::vector<std::vector<std::string>>{
             {"print", dir.file("job.tab"), dir.file("o.pdf"), "--selected", "4-3"},
             {"print", dir.file("job.tab"), dir.file("o.pdf"), "--selected", "0-3"},
             {"print", dir.file("job.tab"), dir.file("o.pdf"), "--selected", "x"},
             {"print", dir.file("job.tab"), dir.file("o.pdf"), "--table", "--selected", "1-2"},
             {"print", dir.file("job.tab")}}) {
        const ToolRun r = runTool(dir, call);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(call);
        EXPECT_NE(r.err.find("Usage: korvadel-tab"), std::string::npos) << testing::PrintToString(call);
    }
    const std::string missing = dir.file("missing.tab");
    const std::string noFolder = dir.file("no/folder/o.pdf");
    struct Case {
        std::vector<std::string> call;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"print", missing, dir.file("o.pdf")}, "error: reading " + missing + ": -149 [File not found]\n"},
        {{"print", dir.file("job.tab"), dir.file("o.pdf"), "--selected", "2-6"},
         "error: --selected 2-6: the job has 5 elements\n"},
        {{"print", dir.file("job.tab"), noFolder}, "error: writing " + noFolder + ": -141 [File create error]\n"},
        {{"print", dir.file("job.tab"), dir.file("o.pdf"), "--data-dir", dir.file("nothing")},
         "error: data folder " + dir.file("nothing") + ": -149 [File not found]\n"},
    };
    for (const Case& k : cases) {
        const ToolRun r = runTool(dir, k.call);
        EXPECT_EQ(r.exitCode, 1) << testing::PrintToString(k.call);
        EXPECT_EQ(r.err, k.err);
    }
    // None of the failing calls leaves o.pdf behind.
    EXPECT_FALSE(dir.exists("o.pdf")) << "nothing is written after an error";
}

TEST(KorvadelTabPrint, LabelsAsPdfWithScannableBarcodes)
{
    ScratchFolder dir;
    Job job = csvJob();
    job.customerName = "Stolarija";
    job.elements[1].setQuantity(2);
    ASSERT_EQ(writeJobFile(dir.file("Nalog 12.tab"), job), rc::Ok);
    // One label per 2 pieces: element 1 has 3 (2 labels), element 2 has 2 (1 label); 2 a sheet.
    ToolRun r = runTool(dir, {"labels", dir.file("Nalog 12.tab"), dir.file("sheet.pdf"), "--every", "2", "--sheet",
                              "1x2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string info = popplerOutput("pdfinfo", quoted(dir.file("sheet.pdf")));
    EXPECT_NE(info.find("Korvadel pro - stampanje etiketa"), std::string::npos) << info;
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    const std::vector<std::string> pages = pdfPages(dir.file("sheet.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    // The title joins the customer name and the job file's name without ".tab".
    EXPECT_NE(pages[0].find("Stolarija - Nalog 12"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("KOM 2 (1/2, ukupno 3)"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("KOM 1 (2/2, ukupno 3)"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("KOM 2 (1/1, ukupno 2)"), std::string::npos) << pages[1];
    EXPECT_NE(pages[0].find("IV18 Iveral 18"), std::string::npos);
    // The empty second text is skipped, the line break in the third becomes a blank, and the texts
    // are joined with " | ".
    EXPECT_NE(pages[0].find("rupe; \"35\" | levo krilo"), std::string::npos) << "the information texts that fit";

    // Without --every there is one label per element, so two labels, each on a page of its own.
    r = runTool(dir, {"labels", dir.file("Nalog 12.tab"), dir.file("roll.pdf"), "--roll", "100x50"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string rollInfo = popplerOutput("pdfinfo", quoted(dir.file("roll.pdf")));
    EXPECT_NE(rollInfo.find("Pages:           2"), std::string::npos) << rollInfo;
    // 100 x 50 mm is 283.5 x 141.7 points, shown rounded.
    EXPECT_NE(rollInfo.find("283 x 142 pts"), std::string::npos) << rollInfo;

    // The bars scan, from the sheet at 300 dpi and from the roll at a label printer's 203 dpi
    // (zbarimg names each different symbol of a picture once).
    if (std::system("command -v zbarimg > /dev/null") != 0)
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    // The PNGs are named after the given prefix with "-N" for page N.
    popplerOutput("pdftoppm", "-r 300 -png " + quoted(dir.file("sheet.pdf")) + " " + quoted(dir.file("s")));
    popplerOutput("pdftoppm", "-r 203 -png " + quoted(dir.file("roll.pdf")) + " " + quoted(dir.file("r")));
    const auto decoded = [](const std::string& png) {
        std::string out;
        if (FILE* pipe = ::popen(("zbarimg -q --raw " + quoted(png) + " 2>/dev/null").c_str(), "r")) {
            char buffer[256];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
                out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    };
    // The code replaces the blank in the file name with "_" and adds the element's number; sheet
    // page 1 holds two labels of element 1 but its symbol is reported once.
    EXPECT_EQ(decoded(dir.file("s-1.png")), "Nalog_12/1\n");
    EXPECT_EQ(decoded(dir.file("s-2.png")), "Nalog_12/2\n");
    EXPECT_EQ(decoded(dir.file("r-1.png")), "Nalog_12/1\n");
    EXPECT_EQ(decoded(dir.file("r-2.png")), "Nalog_12/2\n");
}

TEST(KorvadelTabPrint, LabelWrongCalls)
{
    ScratchFolder dir;
    ASSERT_EQ(writeJobFile(dir.file("empty.tab"), Job{}), rc::Ok);
    // --every 0, a sheet without "x", and --sheet together with --roll are refused as wrong calls.
    for (const auto& call : std::vector<std::vector<std::string>>{
             {"labels", dir.file("empty.tab"), dir.file("o.pdf"), "--every", "0"},
             {"labels", dir.file("empty.tab"), dir.file("o.pdf"), "--sheet", "3"},
             {"labels", dir.file("empty.tab"), dir.file("o.pdf"), "--sheet", "3x8", "--roll", "100x50"}})
        EXPECT_EQ(runTool(dir, call).exitCode, 2) << testing::PrintToString(call);
    // A job with no elements is a data error, exit 1, and the message names the file.
    ToolRun r = runTool(dir, {"labels", dir.file("empty.tab"), dir.file("o.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: printing labels of " + dir.file("empty.tab") + ": the job has no elements\n");
    // A 5 x 5 mm roll label has no room for its layout; the call is not malformed, so the exit
    // code is 1, not 2.
    r = runTool(dir, {"labels", dir.file("empty.tab"), dir.file("o.pdf"), "--roll", "5x5"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("label layout"), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("o.pdf"));
}

TEST(KorvadelTabPrint, LabelsAsZpl)
{
    ScratchFolder dir;
    Job job = csvJob();
    job.customerName = "Stolarija \x8A"
                       "ari\xE6"; // "Šarić" in Windows-1250
    job.elements[1].setQuantity(5);
    ASSERT_EQ(writeJobFile(dir.file("Nalog 12.tab"), job), rc::Ok);
    struct Case {
        std::vector<std::string> options;
        std::size_t labels;
        std::string size;
    };
    const std::vector<Case> cases = {
        {{}, 2, "^PW799\n^LL400\n"},                                                  // 100 x 50 mm at 203 dpi
        {{"--roll", "60x40", "--dpi", "300", "--every", "2"}, 5, "^PW709\n^LL472\n"}, // 2 for 3 pieces, 3 for 5
    };
    for (const Case& c : cases) {
        std::vector<std::string> call = {"labels", dir.file("Nalog 12.tab"), dir.file("labels.zpl"), "--zpl"};
        call.insert(call.end(), c.options.begin(), c.options.end());
        const ToolRun r = runTool(dir, call);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string zpl = asText(dir.read("labels.zpl"));
        std::size_t formats = 0;
        // Every label is one ZPL format opened by ^XA.
        for (std::size_t at = zpl.find("^XA"); at != std::string::npos; at = zpl.find("^XA", at + 1))
            ++formats;
        EXPECT_EQ(formats, c.labels) << testing::PrintToString(c.options);
        // ^CI28 declares UTF-8 and comes before the size commands ^PW and ^LL.
        EXPECT_TRUE(zpl.starts_with("^XA\n^CI28\n" + c.size)) << zpl.substr(0, 40);
        // The Windows-1250 customer name is written as UTF-8, as ^CI28 declares.
        EXPECT_NE(zpl.find("^FDStolarija Šarić - Nalog 12^FS"), std::string::npos) << "UTF-8, as ^CI28 says";
        EXPECT_NE(zpl.find("^FDNalog_12/1^FS"), std::string::npos);
        EXPECT_NE(zpl.find("^FDNalog_12/2^FS"), std::string::npos);
        EXPECT_EQ(zpl.substr(zpl.size() - 4), "^XZ\n");
    }
}

// A stand-in for lp: what it was called with, one argument a line, and what it read.
void writeFakeLp(const ScratchFolder& dir, int exitCode)
{
    ::mkdir(dir.file("bin").c_str(), 0755);
    // The script appends each argument it gets as a line of lp.args, copies its input to lp.input,
    // and with a nonzero code prints an lp-style error on stderr.
    const std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " +
                               quoted(dir.file("lp.args")) + "; done\ncat > " + quoted(dir.file("lp.input")) + "\n" +
                               (exitCode == 0 ? "" : "echo 'lp: The printer or class does not exist.' >&2\n") +
                               "exit " + std::to_string(exitCode) + "\n";
    dir.write("bin/lp", std::vector<std::uint8_t>(script.begin(), script.end()));
    ::chmod(dir.file("bin/lp").c_str(), 0755);
}

// Runs the tool with the folder's bin first on PATH.
ToolRun runWithFakeLp(const ScratchFolder& dir, const std::vector<std::string>& args)
{
    // setenv changes the test process's own PATH, which the forked child inherits, and the old
    // value is put back after the run.
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ::setenv("PATH", (dir.file("bin") + ":" + saved).c_str(), 1);
    const ToolRun r = runTool(dir, args);
    ::setenv("PATH", saved.c_str(), 1);
    return r;
}

TEST(KorvadelTabPrint, RawZplGoesToTheQueueThroughLpUnchanged)
{
    ScratchFolder dir;
    ASSERT_EQ(writeJobFile(dir.file("Nalog 12.tab"), csvJob()), rc::Ok);
    // A first run writes the same labels to a file, so the bytes sent to the printer can be
    // compared with it.
    ToolRun r = runTool(dir, {"labels", dir.file("Nalog 12.tab"), dir.file("labels.zpl"), "--zpl", "--dpi", "300"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    writeFakeLp(dir, 0);
    // A queue name with a blank and shell characters reaches lp as one argument, untouched.
    const std::string queue = "Zebra $(touch gotcha); bench";
    r = runWithFakeLp(dir, {"labels", dir.file("Nalog 12.tab"), "--zpl", "--dpi", "300", "--printer", queue});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // lp gets -d with the queue as one argument, -o raw, and -t with the job's file name without
    // ".tab".
    EXPECT_EQ(asText(dir.read("lp.args")), "-d\n" + queue + "\n-o\nraw\n-t\nNalog 12\n");
    EXPECT_EQ(dir.read("lp.input"), dir.read("labels.zpl"));
    // Had the queue name passed through a shell, $(touch gotcha) would have made the file.
    EXPECT_FALSE(dir.exists("gotcha"));

    writeFakeLp(dir, 1);
    r = runWithFakeLp(dir, {"labels", dir.file("Nalog 12.tab"), "--zpl", "--printer", "Nema"});
    EXPECT_EQ(r.exitCode, 1);
    // lp's own stderr line is passed on after the queue's name.
    EXPECT_EQ(r.err, "error: printing on Nema: lp: The printer or class does not exist.\n");
}

TEST(KorvadelTabPrint, PrinterCallsAndUnknownQueues)
{
    ScratchFolder dir;
    writePrintJob(dir, 3);
    // --printer with an output file, labels with neither a file nor a printer, --dpi without
    // --zpl, 600 dpi, and --zpl with --sheet are all wrong calls.
    for (const auto& call : std::vector<std::vector<std::string>>{
             {"print", dir.file("job.tab"), dir.file("o.pdf"), "--printer", "Q"},
             {"labels", dir.file("job.tab"), dir.file("o.pdf"), "--printer", "Q"},
             {"labels", dir.file("job.tab")},
             {"labels", dir.file("job.tab"), dir.file("o.zpl"), "--dpi", "300"},
             {"labels", dir.file("job.tab"), dir.file("o.zpl"), "--zpl", "--dpi", "600"},
             {"labels", dir.file("job.tab"), dir.file("o.zpl"), "--zpl", "--sheet", "3x8"}}) {
        const ToolRun r = runTool(dir, call);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(call);
        EXPECT_NE(r.err.find("Usage: korvadel-tab"), std::string::npos) << testing::PrintToString(call);
    }
    for (const std::string command : {"print", "labels"}) {
        const ToolRun r = runTool(dir, {command, dir.file("job.tab"), "--printer", "NoSuchQueue42"});
        EXPECT_EQ(r.exitCode, 1) << command;
        // An unknown queue is reported by the tool in its own words, not lp's, with exit 1.
        EXPECT_EQ(r.err, "error: printing on NoSuchQueue42: no print queue named NoSuchQueue42\n") << command;
    }
}

#endif
TEST(KorvadelTab, DumpIsTheSameDocumentAsWhenItWasBuiltWhole)
{
    ScratchFolder dir;
    std::vector<std::vector<std::uint8_t>> files;
    for (int level = 1; level <= 8; ++level)
        files.push_back(sampleJobFile(level));
    JobFileBuilder b(8);
    // The quote, the backslash and the tab in the note below must come out escaped as JSON escapes
    // them.
    b.header().setCustomerName("\x8A" "tampa \"\xE8" "ik\\"); // Windows-1250 letters, a quote, a backslash
    b.header().setNote("a|b\tc");
    // 300 elements, far more than the samples hold, all of them different.
    for (int i = 0; i < 300; ++i)
        b.element(makeElement({.length = 100 + i, .width = 50 + i, .quantity = static_cast<std::uint16_t>(i + 1),
                               .label = "E" + std::to_string(i)}));
    JobEdgeBand band = makeBand(4, "ABS", "ABS \x8A", 0.1, 2);
    band.setUsedLength(1.0 / 3.0);
    b.edgeBand(band).packedInfo(2, {"rupe", "", "\x9E"}).openItem(makeItem("Rezanje", "R", 120, 2.5));
    b.material(makeBoard("IVERAL18", "Iveral", 2800, 2070, 1, 11.35));
    files.push_back(b.build());

    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        dir.write("job.tab", files[i]);
        const ToolRun r = runTool(dir, {"dump", dir.file("job.tab")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The tool's dump must equal the reference document built from the whole file at once,
        // dumped compactly with one final newline.
        EXPECT_EQ(r.out, test::referenceJobFileJson(readBack(dir.file("job.tab"))).dump() + "\n");
    }
}

TEST(KorvadelTab, RefusedFilesSayWhy)
{
    ScratchFolder dir;
    const std::string pipe = dir.file("pipe.tab");
    // Opening a FIFO for reading blocks until a writer appears, so the tool must refuse it by its
    // type before reading from it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    dir.write("large.tab", sampleJobFile(8));
    const std::string large = dir.file("large.tab");
    // truncate makes a sparse file one byte over the limit, refused before any of it is read.
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(kMaxJobFileSize + 1)), 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir.path(), "is a folder, not a job file: -147 [File access error]"},
        {pipe, "is not a regular file (a device, pipe or socket), not a job file: -147 [File access error]"},
        {"/dev/zero", "is not a regular file (a device, pipe or socket), not a job file: -147 [File access error]"},
        {large, "is larger than any job file can be (365,646,686 bytes at most): -148 [File is corrupted]"},
    };
    for (const auto& [path, why] : cases) {
        const ToolRun r = runTool(dir, {"info", path});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "error: reading " + path + ": " + why + "\n");
    }
}

TEST(KorvadelTab, AWriteBeyondTheFileSizeLimitFailsLikeAFullDisc)
{
    ScratchFolder dir;
    JobFileBuilder b(8);
    for (int i = 0; i < 200; ++i)
        b.element(makeElement({.length = 100 + i, .width = 50, .quantity = 1, .label = "E"}));
    dir.write("big.tab", b.build());
    dir.write("old.tab", sampleJobFile(8));
    const std::vector<std::uint8_t> old = dir.read("old.tab");

    // 200 elements are written with an 8192-byte file-size limit in force.
    const ToolRun r = runTool(dir, {"convert", dir.file("big.tab"), dir.file("old.tab")}, 8192);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: writing " + dir.file("old.tab") + ": -143 [Disc became full?]\n");
    // old.tab keeps its old bytes, and no entry but the two files is left, so a failed write
    // leaves the target as it was.
    EXPECT_EQ(dir.read("old.tab"), old);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"big.tab", "old.tab"}));
}
TEST(KorvadelTab, AddConfirmsAnElementAsTheEntryFormDoes)
{
    ScratchFolder dir;
    Job job;
    job.edgeBands = {makeBand(1, "K22", "BELA"), makeBand(2, "K33", "CRNA")};
    job.elements = {makeElement(900, 300, "Plafon")};
    ASSERT_EQ(writeJobFile(dir.file("in.tab"), job), rc::Ok);
    writeRecords(dir.file("KTraka.T01"), std::vector<EdgeBandType>{makeEdgeBand("K22", "BELA", 2.0, 22, 0, 2)});

    // Bands on the upper and left sides from "1,,1,"; --oversize together with the catalogue's K22
    // entry stores 600 x 400 as 602 x 402; --info creates an information record for the element.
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
    // The second add equals element 1, 900 x 300 "Plafon" with no information, so with --merge it
    // goes from 1 piece to 1 + 3 = 4.
    EXPECT_EQ(r.out, "added to element 1, now 4 pieces\n");

    // Refused entries exit with 2, give the form's reason and write no output file.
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

namespace {

SettingsBlock toolSettings()
{
    SettingsBlock s;
    s.setWriteBackFlag(1);
    s.setLengthUnit(2);
    s.setRoundingExponent(-2);
    // Stored as 00BBGGRR, so F0 FF FF reads as red FF, green FF, blue F0 and is shown as #FFFFF0.
    s.setControlsBackgroundColour(0x00F0FFFF);
    s.setScrambleKey("abc");
    // The text is Windows-1250 and is shown decoded and in UTF-8 by settings show.
    s.setScrambledUserText(1, ScrambleText("abc", "\xC8"
                                                  "a\xE8"
                                                  "ak")); // "Čačak"
    // settings set must keep this byte, since the comparison below covers the whole block.
    s.bytes()[7000] = 0x5A;                               // no field names it
    return s;
}

std::vector<std::uint8_t> bytesOf(const SettingsBlock& s)
{
    return {s.bytes().begin(), s.bytes().end()};
}

} // namespace

TEST(KorvadelTab, LayoutPrintsEachMaterialsFiguresAndTheBoardsAsJson)
{
    ScratchFolder dir;
    // Material 1 has grain: the textured 900 x 300 parts may not turn. Element 3 has no material
    // and takes the current one (the first); element 4 is longer than any trimmed board.
    dir.write("job.tab",
              JobFileBuilder(8)
                  .element(makeElement({.length = 900, .width = 300, .quantity = 3, .texture = 1, .materialIndex = 1}))
                  .element(makeElement({.length = 500, .width = 400, .quantity = 2, .materialIndex = 2}))
                  .element(makeElement({.length = 300, .width = 70, .quantity = 1}))
                  .element(makeElement({.length = 1200, .width = 100, .quantity = 1, .materialIndex = 1}))
                  .material(makeBoard("IV18", "Iverica", 1000, 1000, 1))
                  .material(makeBoard("MDF", "Medijapan", 1100, 500))
                  .build());
    ScratchFolder data;
    SettingsBlock settings;
    settings.setSawKerf(3);
    settings.setTrimSet(1, {10, 10, 5, 5});
    settings.setTrimSetSelector(0);
    data.write("Setup.Dat", bytesOf(settings));

    const ToolRun text = runTool(dir, {"layout", dir.file("job.tab"), "--data-dir", data.path()});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* line :
         {"[1] IV18 (Iverica)\n", "  board:          1000 x 1000 mm, trimmed 980 x 990 mm, kerf 3 mm, grain\n",
          "  boards:         1 (no layout needs fewer than 1)\n", "  usable area:    0.97 m\u00B2\n",
          "  parts area:     0.83 m\u00B2\n", "  yield:          85.7 %\n", "  not placed:     1\n",
          "[2] MDF (Medijapan)\n", "  boards:         1 (no layout needs fewer than 1)\n",
          "Not placed:\n  RB 4: larger than the trimmed board 980 x 990 mm (with the grain)\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;

    // The command line's kerf and trims win over the settings.
    const ToolRun r = runTool(dir, {"layout", dir.file("job.tab"), "--data-dir", data.path(), "--json", "--kerf", "4",
                                    "--trims", "0,20,15,5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json j = Json::parse(r.out);
    ASSERT_EQ(j["boards"].size(), 2u);
    std::map<int, int> pieces;
    for (const Json& board : j["boards"]) {
        const bool first = board["material"] == "IV18";
        EXPECT_EQ(board["length"], first ? 1000 : 1100);
        EXPECT_EQ(board["width"], first ? 1000 : 500);
        // Each board's placed parts are rebuilt as pieces and a pack result, so layoutFaults can
        // check them against the board.
        std::vector<layout::Piece> asPieces;
        layout::PackResult result;
        result.sheets.resize(1);
        for (const Json& part : board["parts"]) {
            const int rb = part["rb"];
            ++pieces[rb];
            const bool rotated = part["rotated"];
            EXPECT_TRUE(!rotated || rb != 1) << "a part with grain turned";
            const int dx = part["dx"], dy = part["dy"];
            // Pieces are given unturned. Only element 1 is textured, so only its pieces are marked
            // as not turning.
            asPieces.push_back({rotated ? dy : dx, rotated ? dx : dy, rb != 1});
            result.sheets[0].parts.push_back({asPieces.size() - 1, part["x"], part["y"], dx, dy, rotated});
        }
        // The sheet repeats the board's size and the command line's trims 0,20,15,5 and kerf 4.
        const layout::Sheet sheet{first ? 1000 : 1100, first ? 1000 : 500, 0, 20, 15, 5, 4};
        for (const std::string& fault : layoutFaults(asPieces, sheet, result))
            ADD_FAILURE() << fault;
    }
    // Every piece of elements 1 to 3 is placed exactly once; element 4 is on no board.
    EXPECT_EQ(pieces, (std::map<int, int>{{1, 3}, {2, 2}, {3, 1}}));
    ASSERT_EQ(j["notPlaced"].size(), 1u);
    EXPECT_EQ(j["notPlaced"][0]["rb"], 4);
    EXPECT_EQ(j["materials"][0]["kerf"], 4);

    // Without a program folder: kerf 4, no trims.
    const ToolRun plain = runTool(dir, {"layout", dir.file("job.tab"), "--json"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Without a program folder no trims apply to the MDF material either.
    EXPECT_EQ(Json::parse(plain.out)["materials"][1]["trims"], Json::array({0, 0, 0, 0}));

    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"layout", dir.file("job.tab"), "--trims", "1,2,3"},
          std::vector<std::string>{"layout", dir.file("job.tab"), "--kerf", "-1"}})
        EXPECT_EQ(runTool(dir, wrong).exitCode, 2);
    // A missing job file is a data error, exit 1, not a wrong call.
    EXPECT_EQ(runTool(dir, {"layout", dir.file("missing.tab")}).exitCode, 1);
}

TEST(KorvadelTab, SettingsShowPrintsEveryFieldAsNameEqualsValue)
{
    ScratchFolder dir;
    // Only the backup is readable, as the program would take it.
    dir.write("setup.bak", bytesOf(toolSettings()));
    const ToolRun r = runTool(dir, {"settings", "show", "--data-dir", dir.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string expected;
    // Expected is every field in the order settingFields gives, formatted as the library formats
    // it.
    for (const SettingField& f : settingFields())
        expected += std::string(f.name) + " = " + formatSetting(toolSettings(), f) + "\n";
    EXPECT_EQ(r.out, expected);
    // The stored exponent -2 shows as 2, and userText1 is shown unscrambled.
    for (const char* line : {"lengthUnit = 2\n", "roundingExponent = 2\n", "controlsBackgroundColour = #FFFFF0\n",
                             "userText1 = Čačak\n", "scrambleKey = abc\n", "trimSet2.width2 = 0\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

TEST(KorvadelTab, SettingsSetChecksEveryValueAndWritesAllOrNothing)
{
    ScratchFolder dir;
    dir.write("Setup.Dat", bytesOf(toolSettings()));
    const std::string folder = dir.path();

    // Several assignments are made in one call: a scramble key and a user text together, and a
    // system colour.
    const ToolRun ok = runTool(dir, {"settings", "set", "lengthUnit=3", "userText1=Novi Sad", "scrambleKey=xyz",
                                     "selectedTextColour=system:14", "--data-dir", folder});
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    SettingsBlock expected = toolSettings();
    expected.setLengthUnit(3);
    expected.setScrambleKey("xyz");
    expected.setScrambledUserText(1, ScrambleText("xyz", "Novi Sad"));
    // system:14 is stored as 0x8000000E, the high bit marking a system colour index.
    expected.setSelectedTextColour(0x8000000E);
    EXPECT_EQ(dir.read("Setup.Dat"), bytesOf(expected));

    struct Refusal {
        std::vector<std::string> assignments;
        std::string err;
    };
    const std::vector<Refusal> refusals = {
        {{"lengthUnit=1", "entryOrder=3"}, "error: entryOrder: 3 is outside 1..2\n"},
        {{"nosuch=1"}, "error: no setting \"nosuch\" (see `korvadel-tab settings show`)\n"},
        {{"lengthUnit"}, "error: \"lengthUnit\" is not NAME=VALUE\n"},
        {{"roundingExponent=-1"}, "error: roundingExponent: -1 is outside 0..6\n"},
        {{"controlsBackgroundColour=blue"},
         "error: controlsBackgroundColour: \"blue\" is not #RRGGBB or system:N (0..30)\n"},
    };
    for (const Refusal& k : refusals) {
        std::vector<std::string> call = {"settings", "set"};
        call.insert(call.end(), k.assignments.begin(), k.assignments.end());
        call.insert(call.end(), {"--data-dir", folder});
        const ToolRun r = runTool(dir, call);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(call);
        EXPECT_EQ(r.err, k.err);
        // After each refusal the file still holds exactly the bytes of the successful call above.
        EXPECT_EQ(dir.read("Setup.Dat"), bytesOf(expected));
    }

    // Trims change the usable size of the current material.
    SettingsBlock withMaterial = toolSettings();
    withMaterial.setBoardLength(2800);
    withMaterial.setBoardWidth(2070);
    dir.write("Setup.Dat", bytesOf(withMaterial));
    ASSERT_EQ(runTool(dir, {"settings", "set", "trimSet1.length1=15", "--data-dir", folder}).exitCode, 0);
    const SettingsBlock trimmed = SettingsBlock::fromBytes(dir.read("Setup.Dat"));
    // 2800 - 15 = 2785; the width is not changed by the length trim.
    EXPECT_EQ(trimmed.usableBoardLength(), 2785);
    EXPECT_EQ(trimmed.usableBoardWidth(), 2070);

    const std::string missing = dir.file("none");
    const ToolRun noFolder = runTool(dir, {"settings", "show", "--data-dir", missing});
    EXPECT_EQ(noFolder.exitCode, 1);
    // A missing folder is reported by the path of the Setup.Dat the tool looked for.
    EXPECT_EQ(noFolder.err, "error: reading " + missing + "/Setup.Dat: -149 [File not found]\n");
}

TEST(KorvadelTab, AnExportImportsBackIntoANewJobWithItsBanding)
{
    ScratchFolder dir;
    const Job job = csvJob();
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), job), rc::Ok);
    ASSERT_EQ(runTool(dir, {"export-csv", dir.file("job.tab"), dir.file("list.csv")}).exitCode, 0);
    // Without --into the bands are made from the codes in the CSV, so nothing is reported missing.
    const ToolRun r = runTool(dir, {"import-csv", dir.file("list.csv"), dir.file("new.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("kant trake nedostaju"), std::string::npos) << r.out;
    const Job back = readBack(dir.file("new.tab")).job;
    ASSERT_EQ(back.elements.size(), 2u);
    const auto codeOf = [&](int id) {
        // 0 means no band on that side and gives "".
        const JobEdgeBand* band = id == 0 ? nullptr : findBandById(back.edgeBands, static_cast<std::uint16_t>(id));
        return band ? band->code() : std::string();
    };
    const Element& bok = back.elements[0];
    // Edges {2, 9, 0, 2} come back in the order top, bottom, left, right, found by code.
    EXPECT_EQ(codeOf(bok.edgeTop()), "ABS-2");
    EXPECT_EQ(codeOf(bok.edgeBottom()), "PVC,04");
    EXPECT_EQ(codeOf(bok.edgeLeft()), "");
    EXPECT_EQ(codeOf(bok.edgeRight()), "ABS-2");
    for (const JobEdgeBand& band : back.edgeBands) {
        // Bands made from a CSV have no price or thickness, only code and label.
        EXPECT_EQ(band.price(), 0.0) << band.code();
        EXPECT_EQ(band.thickness(), 0.0) << band.code();
    }
}

TEST(KorvadelTab, ImportCsvReportsWhatItCouldNotTakeAsIs)
{
    ScratchFolder dir;
    struct Case {
        std::string name;
        std::string text;
        std::string err;
        std::vector<std::string> labels;
    };
    // After the FF FE mark, each ASCII character is followed by a zero byte, which is UTF-16
    // little endian.
    const std::string u16 = std::string("\xFF\xFE", 2) + [] {
        std::string out;
        for (const char c : std::string("length;width;label\n100;200;Ploca\n"))
            out += std::string{c, '\0'};
        return out;
    }();
    const std::vector<Case> cases = {
        {"open quote",
         "length,width,label\n100,200,\"Vrata\n300,400,Bok\n500,600,Pod\n",
         "red 2: navodnik nije zatvoren\nimported 2 of 3 rows; 1 rows left out\n",
         {"Bok", "Pod"}},
        {"long label",
         "length,width,label\n100,200,Polica iznad radne ploce levo\n",
         "red 2: OZNAKA skracena na 25 znakova (\"Polica iznad radne ploce levo\")\nimported 1 of 1 rows\n",
         {"Polica iznad radne ploce "}},
        {"breaks in a label",
         std::string("length,width,label\n100,200,\"a\r\nb\0c\"\n", 36),
         "imported 1 of 1 rows\n",
         {"a  b c"}},
        {"repeated column",
         "length,width,label,length\n100,200,x,5\n",
         "red 1: kolona 4 \"length\" ponavlja kolonu 1 i zanemarena je\nimported 1 of 1 rows\n",
         {"x"}},
        {"utf-16", u16, "imported 1 of 1 rows\n", {"Ploca"}},
    };
    for (const Case& k : cases) {
        dir.write("in.csv", {k.text.begin(), k.text.end()});
        const ToolRun r = runTool(dir, {"import-csv", dir.file("in.csv"), dir.file("out.tab")});
        ASSERT_EQ(r.exitCode, 0) << k.name << ": " << r.err;
        EXPECT_EQ(r.err, k.err) << k.name;
        const Job job = readBack(dir.file("out.tab")).job;
        std::vector<std::string> labels;
        for (const Element& e : job.elements)
            labels.push_back(e.label());
        EXPECT_EQ(labels, k.labels) << k.name;
    }
}

TEST(KorvadelTab, EveryReaderRefusesWhatCannotBeItsFile)
{
    ScratchFolder dir;
    dir.write("job.tab", sampleJobFile(8));
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = dir.file("large.csv");
    dir.write("large.csv", {});
    // A sparse CSV one byte over kMaxCsvFileSize is refused before it is read.
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(kMaxCsvFileSize + 1)), 0);
    const std::string socketPath = dir.file("sock");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array, and the path plus its terminating zero must fit in it.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding creates the socket file the readers are given.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string notRegular = "is not a regular file (a device, pipe or socket), not a ";
    struct Case {
        std::vector<std::string> call;
        std::string err;
    };
    const std::string out = dir.file("out.tab");
    const std::vector<Case> cases = {
        {{"import-csv", dir.path(), out},
         "error: reading " + dir.path() + ": is a folder, not a parts list: -147 [File access error]\n"},
        {{"import-csv", pipe, out},
         "error: reading " + pipe + ": " + notRegular + "parts list: -147 [File access error]\n"},
        {{"import-csv", "/dev/zero", out},
         "error: reading /dev/zero: " + notRegular + "parts list: -147 [File access error]\n"},
        {{"import-csv", large, out},
         "error: reading " + large +
             ": is larger than any parts list can be (67,108,864 bytes at most): -148 [File is corrupted]\n"},
        {{"info", socketPath},
         "error: reading " + socketPath + ": " + notRegular + "job file: -147 [File access error]\n"},
        {{"stats", socketPath},
         "error: reading " + socketPath + ": " + notRegular + "job file: -147 [File access error]\n"},
    };
    for (const Case& k : cases) {
        const ToolRun r = runTool(dir, k.call);
        EXPECT_EQ(r.exitCode, 1) << testing::PrintToString(k.call);
        EXPECT_EQ(r.err, k.err);
    }
    ::close(sock);
    // No refused import writes the output file.
    EXPECT_FALSE(dir.exists("out.tab"));

    // The small files of the program folder: a pipe or an endless device there is no file at all.
    ScratchFolder data;
    data.write("Setup.Dat", bytesOf(toolSettings()));
    // The program folder's CSV and label files are a FIFO and a link to an endless device, and the
    // tool still succeeds, reading neither as a file.
    ASSERT_EQ(::mkfifo(data.file("CsvUvoz.txt").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", data.file("Etikete.txt").c_str()), 0);
    const std::string csv = "length,width\n100,200\n";
    dir.write("in.csv", {csv.begin(), csv.end()});
    ToolRun r = runTool(dir, {"import-csv", dir.file("in.csv"), out, "--data-dir", data.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
#ifdef KORVADEL_TAB_PRINT
    r = runTool(dir, {"labels", out, dir.file("l.pdf"), "--data-dir", data.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
#endif
}

TEST(KorvadelTab, SettingsErrorsNameTheFileAtFault)
{
    ScratchFolder dir;
    dir.write("job.tab", sampleJobFile(8));
    std::vector<std::uint8_t> damaged = bytesOf(toolSettings());
    // Cut to 100 bytes, then emptied in the second pass: both are reported as corrupted with the
    // Setup.Dat path.
    damaged.resize(100);
    dir.write("Setup.Dat", damaged);
    const std::string setup = dir.file("Setup.Dat");
    std::vector<std::vector<std::string>> calls = {
        {"settings", "show", "--data-dir", dir.path()},
        {"stats", dir.file("job.tab"), "--data-dir", dir.path()},
    };
#ifdef KORVADEL_TAB_PRINT
    calls.push_back({"print", dir.file("job.tab"), dir.file("o.pdf"), "--data-dir", dir.path()});
#endif
    for (const bool empty : {false, true}) {
        if (empty)
            dir.write("Setup.Dat", {});
        for (const auto& call : calls) {
            const ToolRun r = runTool(dir, call);
            EXPECT_EQ(r.exitCode, 1) << testing::PrintToString(call);
            EXPECT_EQ(r.err, "error: reading " + setup + ": -148 [File is corrupted]\n")
                << testing::PrintToString(call);
        }
    }
    // A damaged backup beside a missing Setup.Dat is the one to blame.
    ::unlink(setup.c_str());
    dir.write("setup.bak", damaged);
    const ToolRun r = runTool(dir, {"settings", "show", "--data-dir", dir.path()});
    // The backup is the file the tool read, so the error names setup.bak.
    EXPECT_EQ(r.err, "error: reading " + dir.file("setup.bak") + ": -148 [File is corrupted]\n");
}

namespace {

// Runs every call `times` times over in a process of its own, all of them at once, and returns
// the error output of each run that failed.
std::vector<std::string> runConcurrently(const ScratchFolder& dir, const std::vector<std::vector<std::string>>& calls,
                                         int times)
{
    // Forks one worker per call. Each worker runs its call `times` times one after another, so the
    // different calls overlap with each other while each call's runs stay in sequence.
    std::vector<pid_t> workers;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const pid_t worker = ::fork();
        if (worker != 0) {
            workers.push_back(worker);
            continue;
        }
        // Built in the worker after the fork; raw points into argv, which lives until the worker
        // exits.
        std::vector<std::string> argv = {KORVADEL_TAB_PATH};
        argv.insert(argv.end(), calls[k].begin(), calls[k].end());
        std::vector<char*> raw;
        for (std::string& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        for (int i = 0; i < times; ++i) {
            // A name per call and run, so no two runs write the same error file.
            const std::string err = dir.file(".err-" + std::to_string(k) + "-" + std::to_string(i));
            const pid_t child = ::fork();
            if (child == 0) {
                const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                // stdout goes to /dev/null, since only failures are kept.
                const int null = ::open("/dev/null", O_WRONLY);
                ::dup2(null, 1);
                ::dup2(e, 2);
                ::alarm(60);
                ::execv(raw[0], raw.data());
                _exit(127);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            // Only a normal exit with 0 removes the error file; runs killed by the 60-second alarm
            // are kept.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                ::unlink(err.c_str()); // a failed or killed run keeps what it said
        }
        // _exit leaves the worker without running the test framework's exit handlers, which belong
        // to the parent.
        _exit(0);
    }
    // Every worker is waited for before the folder is listed, so all error files are there.
    for (const pid_t worker : workers)
        ::waitpid(worker, nullptr, 0);
    std::vector<std::string> failures;
    for (const std::string& name : dir.files()) {
        if (name.starts_with(".err-")) {
            const std::vector<std::uint8_t> text = dir.read(name);
            failures.push_back(name + ": " + std::string(text.begin(), text.end()));
        }
    }
    return failures;
}

} // namespace

TEST(KorvadelTabTogether, ReadersAndAnInPlaceSaverOfOneJobTakeTurns)
{
    ScratchFolder dir;
    dir.write("job.tab", sampleJobFile(8));
    const std::string job = dir.file("job.tab");
    // Readers, an in-place convert and a convert to another file run together 25 times each; no
    // reader may fail on a file being rewritten.
    const std::vector<std::string> failures = runConcurrently(
        dir, {{"info", job}, {"dump", job}, {"convert", job, job}, {"convert", job, dir.file("copy.tab")}}, 25);
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
    // The in-place convert leaves the file at the newest level.
    EXPECT_EQ(readBack(job).level, kNewestJobFileLevel);
}

TEST(KorvadelTabTogether, InPlaceAddsFromFourProgramsAllLand)
{
    ScratchFolder dir;
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), Job{}), rc::Ok);
    const std::string job = dir.file("job.tab");
    std::vector<std::vector<std::string>> calls;
    for (int k = 1; k <= 4; ++k)
        calls.push_back({"add", job, job, "-l", std::to_string(100 * k), "-w", "50"});
    constexpr int kTimes = 15;
    const std::vector<std::string> failures = runConcurrently(dir, calls, kTimes);
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
    const Job result = readBack(job).job;
    // 4 x 15 = 60 elements: no add is lost when two of them read and write the file at once.
    EXPECT_EQ(result.elements.size(), 4u * kTimes) << "every acknowledged add is in the file";
}

TEST(KorvadelTabTogether, SettingsWrittenByThreeProgramsAtOnceAllSucceed)
{
    ScratchFolder dir;
    dir.write("Setup.Dat", bytesOf(toolSettings()));
    std::vector<std::vector<std::string>> calls;
    for (int k = 1; k <= 3; ++k)
        calls.push_back({"settings", "set", "lengthUnit=" + std::to_string(k), "--data-dir", dir.path()});
    const std::vector<std::string> failures = runConcurrently(dir, calls, 25);
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
    // Setup.Dat ends at the full block size, never a partial write.
    EXPECT_EQ(dir.read("Setup.Dat").size(), SettingsBlock::kSize);
    for (const std::string& name : dir.files())
        EXPECT_FALSE(name.starts_with(".Setup.Dat.")) << "no temporary file is left: " << name;
}
