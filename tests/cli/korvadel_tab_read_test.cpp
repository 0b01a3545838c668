// korvadel-tab's reading commands (dump, info, convert, merge, export-csv, stats, billing), its
// usage on wrong calls, and the one-line errors of files it cannot read or write.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "cli/tab_json_reference.h"
#include "cli/tab_test_support.h"

#include "model/csv/csv_export.h"
#include "model/csv/csv_import.h"
#include "model/files/job_code.h"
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

// Each of the eight levels is written and dumped in turn. All of them must give the same fourteen
// top-level keys in the same order, even at levels whose records hold no groups or materials.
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
        // An ordered parse is needed here. A plain json object sorts its keys, so a change in the
        // printed key order would pass unnoticed.
        const auto j = nlohmann::ordered_json::parse(r.out);
        std::vector<std::string> got;
        for (const auto& [key, value] : j.items())
            got.push_back(key);
        EXPECT_EQ(got, keys);
        EXPECT_EQ(j["level"], level);
        EXPECT_EQ(j["elements"].size(), 2u);
        // Only the level 3 and 4 samples carry element groups, and only the level 8 sample carries
        // materials. The other levels must still print these keys, with no entries in them.
        EXPECT_EQ(j["groups"].size(), (level == 3 || level == 4) ? 2u : 0u);
        EXPECT_EQ(j["materials"].size(), level == 8 ? 1u : 0u);
        EXPECT_EQ(j["customer"]["name"], "Stolarija Mika");
    }
}

// A single level 8 file with a value in nearly every field, so each printed field can be checked
// against what was written.
TEST(KorvadelTab, DumpShowsTheValuesAsRead)
{
    ScratchFolder dir;
    JobEdgeBand band = makeBand(4, "ABS", "ABS 22", 0.1, 2);
    // A third has no exact decimal form. Comparing against the stored double checks that the value
    // is printed with enough digits to parse back to the very same bits.
    band.setUsedLength(1.0 / 3.0);
    BillingItem booked = makeItem("Rezanje", "R", 120, 2.5);
    // The expected dump below shows this flag as the second entry of the booked item's flags.
    booked.setFlag84(1);
    BoardMaterial material = makeBoard("IVERAL18", "Iveral", 2800, 2070, 1, 11.35);
    material.setNumber(7);
    JobFileBuilder b(8);
    // These are Windows-1250 bytes, but the expected JSON holds the name as UTF-8. So dump
    // converts the text rather than copying the bytes into the document.
    b.header().setCustomerName("\x8A"
                               "tampa \xE8"
                               "ik"); // Windows-1250: S caron, c acute
    // A negative customer number checks that the field is printed as a signed value.
    b.header().setCustomerNumber(-5);
    // The pipe character in the note must come through unchanged.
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
    // The header strings are checked as read from the level 8 file.
    EXPECT_EQ(j["formatTag"], "DAT6.4");
    EXPECT_EQ(j["fileTag"], "TABDTA");
    EXPECT_EQ(j["versionText"], "1.3");
    EXPECT_EQ(j["customer"],
              Json({{"number", -5}, {"name", "\xC5\xA0tampa \xC4\x8Dik"}, {"address", ""}, {"phone", ""}}));
    EXPECT_EQ(j["note"], "a|b");
    // Only the code of the current material was set, so its label comes out empty.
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
    // Three fields were given but twenty are printed, so the record always has a fixed number of
    // fields. The given values keep their places, with the third one at index 2.
    EXPECT_EQ(j["addInfo"][0]["fields"].size(), 20u);
    EXPECT_EQ(j["addInfo"][0]["fields"][2], "x");
    // No open items were added, yet openItems must still appear, as an empty array.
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

// info prints one aligned line per value, with the path exactly as given on the command line. The
// level 4 sample has two elements, two groups and one information record, and a successful run
// writes nothing to stderr.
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
                         "job code:            (none yet)\n"
                         "elements:            2\n"
                         "element groups:      2\n"
                         "edge bands:          0\n"
                         "information records: 1\n"
                         "open items:          0\n"
                         "booked items:        0\n"
                         "materials:           0\n");
    EXPECT_EQ(r.err, "");
}

// convert reads any level and always writes level 8. The level 4 sample has element groups, so a
// notice is printed on stdout and the groups are dissolved into the element list.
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
    // The group's two equal pieces become a single element of quantity 2.
    EXPECT_EQ(c.job.elements[2].quantity(), 2);
    EXPECT_EQ(c.job.elements[3].label(), "LAJSNA");
    EXPECT_TRUE(c.job.materials.empty());
    EXPECT_EQ(c.job.currentMaterialCode, "IVERAL18");

    // With a data folder, a file without materials gets its current material from Table.T01.
    ScratchFolder data;
    // The catalogue is written as TABLE.t01 yet still found, so its name is matched regardless of
    // case. Its single board becomes the job's only material, and that board's code becomes the
    // current material.
    writeRecords(data.file("TABLE.t01"), std::vector<BoardMaterial>{makeBoard("iveral18", "Iveral 18 bela")});
    ASSERT_EQ(runTool(dir, {"convert", dir.file("old.tab"), dir.file("new.tab"), "--data-dir", data.path()}).exitCode,
              0);
    const JobFileContents refreshed = readBack(dir.file("new.tab"));
    ASSERT_EQ(refreshed.job.materials.size(), 1u);
    EXPECT_EQ(refreshed.job.materials[0].label(), "Iveral 18 bela");
    EXPECT_EQ(refreshed.job.currentMaterialCode, "iveral18");
    // Every element, whether it came from the list or from a dissolved group, points at that new
    // material as index 1.
    for (const Element& e : refreshed.job.elements)
        EXPECT_EQ(e.materialIndex(), 1);

    // A DAT6.4 file comes out as the writer writes what was read, with a job code given to it.
    dir.write("new.tab", sampleJobFile(8));
    ASSERT_EQ(runTool(dir, {"convert", dir.file("new.tab"), dir.file("again.tab")}).exitCode, 0);
    Job expected = readBack(dir.file("new.tab")).job;
    // The converted file gets a fresh job code. Copying that code into the job read from the input
    // lets the encoded bytes be compared whole, so everything else must come through byte for
    // byte.
    expected.jobCode = readBack(dir.file("again.tab")).job.jobCode;
    EXPECT_TRUE(isJobCode(expected.jobCode)) << expected.jobCode;
    EXPECT_EQ(dir.read("again.tab"), *encodeJobFile(expected));
}

// A job written from another one under another name gets a code of its own, so that the labels
// of the two never scan alike; a job changed in place keeps its code.
TEST(KorvadelTab, OutputsMadeFromAJobGetCodesOfTheirOwn)
{
    ScratchFolder dir;
    Job job = csvJob();
    job.jobCode = "KMXACE";
    ASSERT_EQ(writeJobFile(dir.file("in.tab"), job), rc::Ok);
    Job source;
    source.elements = {makeElement(300, 200, "Polica", 1)};
    ASSERT_EQ(writeJobFile(dir.file("source.tab"), source), rc::Ok);
    std::set<std::string> codes = {"KMXACE", readBack(dir.file("source.tab")).job.jobCode};
    // The last call writes back onto its own input. This is the in-place case, which must keep
    // KMXACE.
    for (const std::vector<std::string>& call : std::vector<std::vector<std::string>>{
             {"convert", dir.file("in.tab"), dir.file("converted.tab")},
             {"add", dir.file("in.tab"), dir.file("added.tab"), "-l", "600", "-w", "400"},
             {"merge", dir.file("in.tab"), dir.file("source.tab"), "-o", dir.file("merged.tab")},
             {"add", dir.file("in.tab"), dir.file("in.tab"), "-l", "500", "-w", "400"}}) {
        const ToolRun r = runTool(dir, call);
        ASSERT_EQ(r.exitCode, 0) << testing::PrintToString(call) << r.err;
        // merge takes its output after -o, at index 4. The other commands take the output as their
        // second file, at index 2.
        const std::string code = readBack(call[0] == "merge" ? call[4] : call[2]).job.jobCode;
        EXPECT_TRUE(isJobCode(code)) << code;
        if (call[2] == dir.file("in.tab"))
            EXPECT_EQ(code, "KMXACE");
        else
            EXPECT_TRUE(codes.insert(code).second) << testing::PrintToString(call) << ": " << code;
    }
    // After all four calls, in.tab, which only the last call rewrote, still holds its original
    // code.
    EXPECT_EQ(readBack(dir.file("in.tab")).job.jobCode, "KMXACE");
}

// The source element is banded on two sides with band id 3, code XY, which the target does not
// have. Without a catalogue, merge drops that banding and reports both the band and the element.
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
                     "01. element \"600 x 400\" - uklonjeno kantovanje sa 2 stranice!\n\n");
    const JobFileContents c = readBack(dir.file("out.tab"));
    // The two target elements are followed by the merged source element.
    ASSERT_EQ(c.job.elements.size(), 3u);
    EXPECT_EQ(c.job.elements[2].edges(), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(c.job.customerName, "Stolarija Mika");

    // With the band in the data folder's catalogue it is fetched and nothing is reported.
    ScratchFolder data;
    // With KTraka.T01 in the data folder, merge finds XY there, adds it to the job and keeps the
    // element banded.
    writeRecords(data.file("KTraka.T01"), std::vector<EdgeBandType>{makeEdgeBand("XY", "Traka XY")});
    const ToolRun quiet = runTool(dir, {"merge", dir.file("target.tab"), dir.file("source.tab"), "--output",
                                    dir.file("out.tab"), "--data-dir", data.path()});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    // In the merged job the band sits under id 2, so the element's edges are renumbered from 3 to
    // 2.
    EXPECT_EQ(readBack(dir.file("out.tab")).job.elements[2].edges(), (std::array<std::uint8_t, 4>{2, 2, 0, 0}));
}

// The job written in place is held from its read; the same file under another spelling of its
// path is read through that hold instead of waiting for it and failing as "in use".
TEST(KorvadelTab, MergeOfAJobIntoItselfUnderAnotherSpelling)
{
    ScratchFolder dir;
    dir.write("job.tab", sampleJobFile(8));
    // The "/./" form names the same file as the first input, and the output is also that file.
    const ToolRun r = runTool(dir, {"merge", dir.file("job.tab"), dir.path() + "/./job.tab", "-o", dir.file("job.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Merging a job into itself doubles the quantities, not the number of elements.
    EXPECT_EQ(readBack(dir.file("job.tab")).job.elements.size(), 2u); // equal elements add their pieces
}

// The target is one element short of kMaxJobElements, so the source's two elements go one past the
// limit. merge must then fail before it creates the output.
TEST(KorvadelTab, MergeRefusesAJobBeyondTheElementLimit)
{
    ScratchFolder dir;
    Job target;
    target.elements.assign(kMaxJobElements - 1, makeElement(100, 100, "x"));
    Job source;
    source.elements = {makeElement(300, 200, "a"), makeElement(400, 200, "b")};
    ASSERT_EQ(writeJobFile(dir.file("target.tab"), target), rc::Ok);
    ASSERT_EQ(writeJobFile(dir.file("source.tab"), source), rc::Ok);
    const ToolRun r =
        runTool(dir, {"merge", dir.file("target.tab"), dir.file("source.tab"), "-o", dir.file("out.tab")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("najvise 65535 elemenata"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.tab")));
}

// The CSV must equal exactly what elementsCsv makes of the job read back, so the command writes
// the library's format and nothing else.
TEST(KorvadelTab, ExportCsvWritesTheElementList)
{
    ScratchFolder dir;
    dir.write("job.tab", sampleJobFile(8));
    const ToolRun r = runTool(dir, {"export-csv", dir.file("job.tab"), dir.file("job.csv")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(asText(dir.read("job.csv")), elementsCsv(readBack(dir.file("job.tab")).job));
}

// The first run has no data folder, so every value comes from the job file alone.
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
    // Worked numbers for this output. "2 [4]" means two elements with 3 + 1 pieces. The area is
    // 1000×500×3 = 1.5 m² plus 600×600 = 0.36 m², giving 1.86 m². That fits the IV18 board of 2000
    // x 1000 (2 m²) once. The band runs on both length sides of three pieces: 2 × 1000 × 3 = 6000
    // mm, or 6.00 m.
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
    settings.setRoundingExponent(-1);
    settings.setEdgeBandAllowance(20);
    settings.setTrimSet(2, {10, 10, 5, 5});
    settings.setTrimSetSelector(1);
    data.write("Setup.Dat", std::vector<std::uint8_t>(settings.bytes().begin(), settings.bytes().end()));
    // The catalogue entry iv18 replaces the job's IV18 material with a 1000 x 1000 board priced at
    // 10.0 per m². MDF has no entry, so it keeps the values from the job file.
    writeRecords(data.file("Table.T01"),
                 std::vector<BoardMaterial>{makeBoard("iv18", "Iverica bela", 1000, 1000, 0, 10.0)});
    const ToolRun r = runTool(dir, {"stats", dir.file("job.tab"), "--data-dir", data.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    // The output is split at each newline. Every line, including the last, ends with one.
    for (std::size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(r.out.substr(start, end - start));
    // There are the same seventeen lines as in the plain run; only the values change.
    ASSERT_EQ(lines.size(), 17u);
    // With a rounding exponent of -1, the area comes out at one decimal place: 1.90 rather than
    // 1.86.
    EXPECT_EQ(lines[3], "02\tUkupna povrsina elemenata:\t1.90 m\u00B2");
    // 1.90 m² on a usable 980 x 990 (trim set 2).
    EXPECT_EQ(lines[4], "03\tMinimalan broj tabli:\t2");
    EXPECT_EQ(lines[5], "04\tDimenzije osnovne table:\t1000 mm  x  1000 mm");
    EXPECT_EQ(lines[6], "05\tCena materijala po /m\u00B2:\t10.00");
    // 1.90 m² × 10.00 per m² gives 19.00.
    EXPECT_EQ(lines[7], "06\tUkupna cena svih elemenata:\t19.00");
    EXPECT_EQ(lines[11], "07\t[01]:  iv18 (Iverica bela)\t1 (3) = 1.50 m\u00B2");
    // The 20 mm allowance is added to each banded side: (1000 + 20) × 2 × 3 = 6120 mm, or 6.12 m.
    EXPECT_EQ(lines[16], "09\t[03]:  KT22 (Bela \u0160ljiva)\t6.12 m");
}

// Wrong calls exit with 2, print the usage on stderr and leave stdout empty. The list covers no
// command, an unknown command, too few and too many paths, merge without -o, an unknown option,
// and export-csv without its output.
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
    // Asking for help is not an error: the usage goes to stdout with exit 0, both at the top level
    // and for a single command.
    for (const auto& call : std::vector<std::vector<std::string>>{{"--help"}, {"merge", "--help"}}) {
        const ToolRun r = runTool(dir, call);
        EXPECT_EQ(r.exitCode, 0) << testing::PrintToString(call);
        EXPECT_NE(r.out.find("Usage: korvadel-tab"), std::string::npos) << testing::PrintToString(call);
    }
}

// Each file failure exits with 1, prints one "error:" line on stderr naming the file and the step,
// and prints nothing on stdout.
TEST(KorvadelTab, FileErrorsPrintOneLine)
{
    ScratchFolder dir;
    dir.write("good.tab", sampleJobFile(8));
    std::vector<std::uint8_t> damaged = sampleJobFile(8);
    // Cut to 200 bytes, the file exists but cannot be parsed. It is therefore reported as
    // corrupted, not as not found.
    damaged.resize(200);
    dir.write("damaged.tab", damaged);
    const std::string missing = dir.file("missing.tab");
    // The folders on this path don't exist, so the writer already fails when it creates its
    // temporary file.
    const std::string noFolder = dir.file("no/folder/out");
    struct Case {
        std::vector<std::string> call;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"info", missing}, "error: reading " + missing + ": -149 [File not found]\n"},
        {{"dump", dir.file("damaged.tab")},
         "error: reading " + dir.file("damaged.tab") + ": -148 [File is corrupted]\n"},
        {{"convert", dir.file("good.tab"), noFolder},
         "error: writing " + noFolder +
             ": creating the temporary file: No such file or directory: -147 [File access error]\n"},
        {{"export-csv", dir.file("good.tab"), noFolder},
         "error: writing " + noFolder +
             ": creating the temporary file: No such file or directory: -147 [File access error]\n"},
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
    // None of the failing calls, including the merge and convert that named out.tab as their
    // output, may leave that file.
    EXPECT_FALSE(dir.exists("out.tab"));
}

// billing lists the open items, then the booked items, each with price times quantity, and then a
// grand total. Without a data folder, every code is marked (?) as not known.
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
    // 10.00 × 3 = 30.00 and 2.50 × 1 = 2.50, for a total of 32.50. The Windows-1250 label is
    // printed as UTF-8.
    EXPECT_EQ(plain.out, "RB\tSIFRA\tOZNAKA\tCENA\tKOLICINA\tUKUPNO\n"
                         "01\tSARKA-110(?)\tŠarka\t10.00\t3.00\t30.00\n"
                         "02\tNEMA(?)\tUsluga\t2.50\t1.00\t2.50\n"
                         "\t\t\t\tUKUPNO:\t32.50\n");

    // The data folder's catalogue tells which codes are known (its newer price is not what
    // the item bills); its settings give the decimals.
    ScratchFolder data;
    // SARKA-110 is listed in OstMat.T01, so it loses its (?). NEMA is not listed and keeps it.
    writeRecords(data.file("OstMat.T01"), std::vector<OtherMaterial>{makeOther("SARKA-110", "Sarka", "kom", 12.5)});
    SettingsBlock settings;
    // A rounding exponent of -3 gives three decimals in every amount, the totals included.
    settings.setRoundingExponent(-3);
    writeFileBytes(data.file("Setup.Dat"), settings.bytes());
    const ToolRun priced = runTool(dir, {"billing", dir.file("job.tab"), "--data-dir", data.path()});
    ASSERT_EQ(priced.exitCode, 0) << priced.err;
    EXPECT_EQ(priced.out, "RB\tSIFRA\tOZNAKA\tCENA\tKOLICINA\tUKUPNO\n"
                          "01\tSARKA-110\tŠarka\t10.000\t3.000\t30.000\n"
                          "02\tNEMA(?)\tUsluga\t2.500\t1.000\t2.500\n"
                          "\t\t\t\tUKUPNO:\t32.500\n");
}

// The dump must equal the reference JSON byte for byte for all eight sample levels and for one
// large built file. The reference document is made from the same file as read back.
TEST(KorvadelTab, DumpIsTheSameDocumentAsWhenItWasBuiltWhole)
{
    ScratchFolder dir;
    std::vector<std::vector<std::uint8_t>> files;
    for (int level = 1; level <= 8; ++level)
        files.push_back(sampleJobFile(level));
    JobFileBuilder b(8);
    b.header().setCustomerName("\x8A" "tampa \"\xE8" "ik\\"); // Windows-1250 letters, a quote, a backslash
    b.header().setNote("a|b\tc");
    // 300 elements make the dump long, so it must still join into the same single document.
    for (int i = 0; i < 300; ++i)
        b.element(makeElement({.length = 100 + i, .width = 50 + i, .quantity = static_cast<std::uint16_t>(i + 1),
                               .label = "E" + std::to_string(i)}));
    JobEdgeBand band = makeBand(4, "ABS", "ABS \x8A", 0.1, 2);
    band.setUsedLength(1.0 / 3.0);
    // The band label and the information field carry Windows-1250 bytes beside the header's quote,
    // backslash and tab, all of which need converting or escaping in JSON.
    b.edgeBand(band).packedInfo(2, {"rupe", "", "\x9E"}).openItem(makeItem("Rezanje", "R", 120, 2.5));
    b.material(makeBoard("IVERAL18", "Iveral", 2800, 2070, 1, 11.35));
    files.push_back(b.build());

    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        dir.write("job.tab", files[i]);
        const ToolRun r = runTool(dir, {"dump", dir.file("job.tab")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // dump() with no indent gives compact JSON, and the tool's output adds exactly one newline
        // after it.
        EXPECT_EQ(r.out, test::referenceJobFileJson(readBack(dir.file("job.tab"))).dump() + "\n");
    }
}

// info refuses four kinds of path before parsing them: a folder, a FIFO, a character device and a
// file past kMaxJobFileSize. The oversized file counts as corrupted, the others as access errors.
TEST(KorvadelTab, RefusedFilesSayWhy)
{
    ScratchFolder dir;
    const std::string pipe = dir.file("pipe.tab");
    // Opening a FIFO for reading waits for a writer, so this case only finishes if the FIFO is
    // refused by its type and never read.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    dir.write("large.tab", sampleJobFile(8));
    const std::string large = dir.file("large.tab");
    // truncate grows the file to one byte past the limit without writing any data, so its size
    // alone must get it refused.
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
    // 200 elements make the encoded job larger than the 8192 passed to runTool below. The expected
    // "File too large" error shows that figure is the run's file size limit.
    for (int i = 0; i < 200; ++i)
        b.element(makeElement({.length = 100 + i, .width = 50, .quantity = 1, .label = "E"}));
    dir.write("big.tab", b.build());
    dir.write("old.tab", sampleJobFile(8));
    const std::vector<std::uint8_t> old = dir.read("old.tab");

    const ToolRun r = runTool(dir, {"convert", dir.file("big.tab"), dir.file("old.tab")}, 8192);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: writing " + dir.file("old.tab") +
                         ": writing the temporary file: File too large: -143 [Disc became full?]\n");
    // The old target keeps its bytes, since the failed write only ever touched the temporary file.
    EXPECT_EQ(dir.read("old.tab"), old);
    // No temporary file is left beside the two input files.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"big.tab", "old.tab"}));
}

// Every reader refuses the same kinds of path, not just the job file reader: import-csv's parts
// list as well as info and stats on a job file. Each message names the kind of file that was
// expected.
TEST(KorvadelTab, EveryReaderRefusesWhatCannotBeItsFile)
{
    ScratchFolder dir;
    dir.write("job.tab", sampleJobFile(8));
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = dir.file("large.csv");
    dir.write("large.csv", {});
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(kMaxCsvFileSize + 1)), 0);
    const std::string socketPath = dir.file("sock");
    // Binding a Unix socket leaves an entry of socket type in the folder, which the readers must
    // refuse.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The address is zero-initialised, so the copied path stays NUL-terminated. The ASSERT_LT
    // below keeps room for that terminator.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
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
    EXPECT_FALSE(dir.exists("out.tab"));

    // The small files of the program folder: a pipe or an endless device there is no file at all.
    ScratchFolder data;
    data.write("Setup.Dat", bytesOf(toolSettings()));
    // In the program folder, CsvUvoz.txt is a FIFO and Etikete.txt is a link to /dev/zero.
    // import-csv must treat them as missing and succeed, rather than block or fail.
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

// A Setup.Dat cut to 100 bytes, and then an empty one, must each make every command that reads the
// settings fail, naming Setup.Dat as corrupted.
TEST(KorvadelTab, SettingsErrorsNameTheFileAtFault)
{
    ScratchFolder dir;
    dir.write("job.tab", sampleJobFile(8));
    std::vector<std::uint8_t> damaged = bytesOf(toolSettings());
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
        // The second pass leaves Setup.Dat present but empty, which must be reported the same way
        // as the cut file.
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
    // With Setup.Dat gone, settings show turns to setup.bak and reports that file's damage under
    // its own name.
    dir.write("setup.bak", damaged);
    const ToolRun r = runTool(dir, {"settings", "show", "--data-dir", dir.path()});
    EXPECT_EQ(r.err, "error: reading " + dir.file("setup.bak") + ": -148 [File is corrupted]\n");

    // A Setup.Dat that links to a file outside the folder is not written through.
    ScratchFolder outside;
    outside.write("elsewhere.dat", bytesOf(toolSettings()));
    ::unlink(dir.file("setup.bak").c_str());
    // Setup.Dat is now a symbolic link to a valid settings file in another folder.
    ASSERT_EQ(::symlink(outside.file("elsewhere.dat").c_str(), setup.c_str()), 0);
    // settings set must refuse to write through the link, and the check below confirms the linked
    // file keeps its bytes.
    const ToolRun set = runTool(dir, {"settings", "set", "sawKerf=5", "--data-dir", dir.path()});
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_EQ(set.err, "error: " + setup +
                           " is a symbolic link to a file outside the program folder; it is not written through\n");
    EXPECT_EQ(outside.read("elsewhere.dat"), bytesOf(toolSettings()));
}
