// korvadel-tab's commands that make or change a job or the settings: add, import-csv (with its
// round trips through export-csv), layout, and settings show and set.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "cli/tab_test_support.h"

#include "model/files/job_file.h"
#include "model/settings/settings_block.h"
#include "model/settings/settings_fields.h"
#include "model/lists/side_lists.h"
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

TEST(KorvadelTab, ExportedCsvImportsBackToTheSameElements)
{
    ScratchFolder dir;
    const Job job = csvJob();
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), job), rc::Ok);
    // The base keeps the job's bands and materials but no elements or information. The import
    // therefore finds every band and material already there.
    Job base = job;
    base.elements.clear();
    base.addInfo.clear();
    ASSERT_EQ(writeJobFile(dir.file("base.tab"), base), rc::Ok);

    ToolRun r = runTool(dir, {"export-csv", dir.file("job.tab"), dir.file("list.csv")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = runTool(dir, {"import-csv", dir.file("list.csv"), dir.file("back.tab"), "--into", dir.file("base.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // An empty standard output means there was no report of bands or materials that had to be
    // added.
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
    // Element 0's information record is looked up by the id it now has, and each of its fields
    // must equal those of the job's first record.
    ASSERT_NE(findInfo(back.addInfo, back.elements[0].addInfoId()), nullptr);
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        EXPECT_EQ(findInfo(back.addInfo, back.elements[0].addInfoId())->field(f), job.addInfo[0].field(f));

    // The same file once more merges into the same elements: quantities add up, where they can.
    r = runTool(dir, {"import-csv", dir.file("list.csv"), dir.file("twice.tab"), "--into", dir.file("back.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Job twice = readBack(dir.file("twice.tab")).job;
    // Two existing elements and two imported rows end up as three elements, so exactly one row
    // merged into an existing element. The first element now holds 6 pieces.
    ASSERT_EQ(twice.elements.size(), 3u);
    EXPECT_EQ(twice.elements[0].quantity(), 6);
}

TEST(KorvadelTab, ImportCsvGuessesMapsAndReportsBadRows)
{
    ScratchFolder dir;
    // Semicolon-separated, with CRLF line ends and headers the import has to guess. With --unit
    // cm, 72 becomes 720 mm and "39,6", with its decimal comma, becomes 396 mm.
    const std::string text = "Description;Length (cm);Width (cm);Qty;Edge top\r\n"
                             "Door;72;\"39,6\";2;ABS-2\r\n"
                             "Shelf;x;30;1;\r\n"
                             "Back;80;40;0;\r\n";
    dir.write("parts.csv", {text.begin(), text.end()});
    ToolRun r = runTool(dir, {"import-csv", dir.file("parts.csv"), dir.file("out.tab"), "--unit", "cm"});
    ASSERT_EQ(r.exitCode, 3) << r.err; // written, with rows left out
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
    // The element's top edge refers to the band the import created, by that band's id.
    EXPECT_EQ(job.elements[0].edgeTop(), job.edgeBands[0].id());
    EXPECT_EQ(job.elements[0].length(), 720);
    EXPECT_EQ(job.elements[0].width(), 396);
    EXPECT_EQ(job.elements[0].label(), "Door");

    // --map replaces the guess: here the columns are read the other way round.
    r = runTool(dir, {"import-csv", dir.file("parts.csv"), dir.file("out.tab"), "--map", "label,width,length,qty"});
    ASSERT_EQ(r.exitCode, 3) << r.err;
    job = readBack(dir.file("out.tab")).job;
    ASSERT_EQ(job.elements.size(), 1u);
    EXPECT_EQ(job.elements[0].length(), 40); // "39,6" mm
    EXPECT_EQ(job.elements[0].width(), 72);

    // With no column for length or width the import stops with exit code 1, before any file is
    // written.
    r = runTool(dir, {"import-csv", dir.file("parts.csv"), dir.file("none.tab"), "--map", "label,qty"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("DUZINA i SIRINA"), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("none.tab"));
    // A column name in --map that is not known is a usage error, with exit code 2.
    EXPECT_EQ(runTool(dir, {"import-csv", dir.file("parts.csv"), dir.file("o.tab"), "--map", "lenght"}).exitCode, 2);
    // More elements than a job file holds: nothing is written.
    std::string many = "length,width\n";
    // 65536 rows, one more than the limit. The length cycles through 10000..14999 and the width
    // rises by one every 5000 rows: row 1 is 10001,1 and row 5000 is 10000,2. No two rows are
    // equal, so merging cannot bring the count down.
    for (int i = 1; i <= 65536; ++i)
        many += std::to_string(10000 + i % 5000) + "," + std::to_string(i / 5000 + 1) + "\n"; // all different
    dir.write("many.csv", {many.begin(), many.end()});
    r = runTool(dir, {"import-csv", dir.file("many.csv"), dir.file("many.tab")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Fajl ima vise od 65535 redova"), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("many.tab"));
    // A missing input file is exit code 1, and the message gives the path that could not be read.
    r = runTool(dir, {"import-csv", dir.file("missing.csv"), dir.file("o.tab")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: reading " + dir.file("missing.csv") + ": -149 [File not found]\n");
}

// A spreadsheet that is no parts list (a first line of millions of commas) is refused with one
// line, whatever its columns.
TEST(KorvadelTab, ImportCsvOfAHugeHeaderLineSaysSoInOneLine)
{
    ScratchFolder dir;
    // Five million commas make a first line of far more than 256 columns. The import stops on that
    // line with exit code 1 and writes no output.
    const std::string wide = std::string(5'000'000, ',') + "\n720,560\n";
    dir.write("wide.csv", {wide.begin(), wide.end()});
    const ToolRun r = runTool(dir, {"import-csv", dir.file("wide.csv"), dir.file("o.tab")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: " + dir.file("wide.csv") +
                         ": Red 1 ima vise od 256 kolona, koliko najvise moze imati spisak za uvoz. Nista nije "
                         "uvezeno.\n");
    EXPECT_FALSE(dir.exists("o.tab"));
}

// Standard output as the output is written through the descriptor the tool was given: a pipe
// takes the job, and a file the shell opened for appending (>>) keeps what it held before it.
// What the command tells goes to stderr then, not into the job.
TEST(KorvadelTab, StandardOutputAsTheOutputIsWrittenInPlace)
{
    ScratchFolder dir;
    const std::string csv = "length,width,top\n720,560,NEW\n"; // a band the report tells of
    dir.write("in.csv", {csv.begin(), csv.end()});
    // The shell runs the tool with /dev/stdout as its output file and stderr sent to err.txt, so
    // the job bytes and the report can be told apart.
    const std::string run = "'" + toolPath() + "' import-csv '" + dir.file("in.csv") +
                            "' /dev/stdout 2>'" + dir.file("err.txt") + "'";
    // Through a pipe the job must arrive whole. The report, which names the new band NEW, goes to
    // err.txt instead.
    ASSERT_EQ(std::system((run + " | cat > '" + dir.file("piped.tab") + "'").c_str()), 0);
    EXPECT_NE(asText(dir.read("err.txt")).find("imported 1 of 1 rows"), std::string::npos);
    EXPECT_NE(asText(dir.read("err.txt")).find("NEW"), std::string::npos) << "the report goes to stderr";
    const JobFileContents piped = readBack(dir.file("piped.tab"));
    ASSERT_EQ(piped.job.elements.size(), 1u);
    EXPECT_EQ(piped.job.edgeBands.size(), 1u);

    // The file holds four bytes before the run. With >> the job must land after them, so the first
    // four bytes stay "old\n". The remainder must be a readable job the same size as the piped
    // one.
    dir.write("appended.tab", {'o', 'l', 'd', '\n'});
    ASSERT_EQ(std::system((run + " >> '" + dir.file("appended.tab") + "'").c_str()), 0);
    const std::vector<std::uint8_t> appended = dir.read("appended.tab");
    ASSERT_GT(appended.size(), 4u);
    EXPECT_EQ(asText({appended.begin(), appended.begin() + 4}), "old\n");
    dir.write("rest.tab", {appended.begin() + 4, appended.end()});
    EXPECT_EQ(readBack(dir.file("rest.tab")).job.elements.size(), 1u);
    EXPECT_EQ(dir.read("rest.tab").size(), dir.read("piped.tab").size());
}

// A job whose name takes all of a file name's 255 bytes is changed in place like any other, and
// a hold that cannot be made says why (here: the file-size limit of the process, as a full
// disc would), at once rather than after the patience for another holder.
TEST(KorvadelTab, InPlaceChangesOfLongNamesAndHoldsThatFailSayWhy)
{
    ScratchFolder dir;
    Job job;
    job.elements = {makeElement(700, 300, "Bok")};
    // 251 characters plus ".tab" make a 255-byte name. Converting the file onto itself must still
    // work and keep its one element.
    const std::string longName = std::string(251, 'k') + ".tab";
    ASSERT_EQ(writeJobFile(dir.file(longName), job), rc::Ok);
    ToolRun r = runTool(dir, {"convert", dir.file(longName), dir.file(longName)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readBack(dir.file(longName)).job.elements.size(), 1u);

    // No file may grow beyond 0 bytes; stderr goes through a pipe, which the limit does not reach.
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), job), rc::Ok);
    const std::string quotedJob = "'" + dir.file("job.tab") + "'";
    const auto start = std::chrono::steady_clock::now();
    // exec makes the tool the subshell's own process, so it inherits the zero file-size limit.
    // Creating the hold file .job.tab.hold fails, and the message must name it and the reason.
    const int status = std::system(("( ulimit -f 0; exec '" + toolPath() + "' convert " + quotedJob +
                                    " " + quotedJob + " ) 2>&1 | cat > '" + dir.file("err.txt") + "'")
                                       .c_str());
    // A pipeline's status is that of its last command, cat, so this only shows the shell ran. The
    // tool's failure is checked through its message below.
    EXPECT_EQ(status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(asText(dir.read("err.txt")), "error: reading " + dir.file("job.tab") + ": could not be held: " +
                                               dir.file(".job.tab.hold") +
                                               " cannot be created: File too large: -147 [File access error]\n");
}

TEST(KorvadelTab, AddConfirmsAnElementAsTheEntryFormDoes)
{
    ScratchFolder dir;
    Job job;
    job.edgeBands = {makeBand(1, "K22", "BELA"), makeBand(2, "K33", "CRNA")};
    job.elements = {makeElement(900, 300, "Plafon")};
    ASSERT_EQ(writeJobFile(dir.file("in.tab"), job), rc::Ok);
    // Only K22 has an entry in the catalogue of the folder that --data-dir names.
    writeRecords(dir.file("KTraka.T01"), std::vector<EdgeBandType>{makeEdgeBand("K22", "BELA", 2.0, 22, 0, 2)});

    // -b gives one band per edge in the order of the edges array, with empty meaning no band:
    // "1,,1," gives {1, 0, 1, 0}.
    ToolRun r = runTool(dir, {"add", dir.file("in.tab"), dir.file("a.tab"), "-l", "600", "-w", "400", "-b", "1,,1,",
                              "-q", "2", "--label", "Bok", "--info", "hrast", "--oversize", "--data-dir", dir.path(),
                              "--sort", "--merge"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The element does not equal the job's one 900 x 300 element, so even with --merge it is added
    // as a new one.
    EXPECT_EQ(r.out, "added as element 2\n");
    JobFileContents a = readBack(dir.file("a.tab"));
    ASSERT_EQ(a.job.elements.size(), 2u);
    const Element& added = a.job.elements[1];
    // With --oversize the 600 x 400 entry is stored 2 mm larger each way, 602 x 402.
    EXPECT_EQ(added.length(), 602);
    EXPECT_EQ(added.width(), 402);
    EXPECT_EQ(added.edges(), (std::array<std::uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(added.label(), "Bok");
    ASSERT_EQ(a.job.addInfo.size(), 1u);
    EXPECT_EQ(a.job.addInfo[0].field(1), "hrast");
    // The --info text became the job's only information record, field 1, and the element points to
    // that record by its id.
    EXPECT_EQ(added.addInfoId(), a.job.addInfo[0].id());

    // Control characters in a label become blanks, as the import makes them.
    r = runTool(dir, {"add", dir.file("in.tab"), dir.file("l.tab"), "-l", "600", "-w", "400", "--label",
                      "a\tb\x01" "c\nd"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readBack(dir.file("l.tab")).job.elements.back().label(), "a b c d");

    // The same element again, without information: merged into an equal one when asked.
    r = runTool(dir, {"add", dir.file("a.tab"), dir.file("b.tab"), "-l", "900", "-w", "300", "--label", "Plafon",
                      "-q", "3", "--merge"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Adding 3 makes 4 pieces, so element 1 held 1 before the merge.
    EXPECT_EQ(r.out, "added to element 1, now 4 pieces\n");

    // Each of these must give exit code 2 and the exact message. The band id 3 is not among the
    // job's ids 1 and 2. 72005 is above 65535. 2147483648, one past the largest 32-bit int, gets
    // that same message. a.tab has no materials, so the only allowed position is 0.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } refused[] = {
        {{"-l", "600", "-w", "400", "-b", "3"}, "error: entry refused: the upper band is not a band of the job\n"},
        {{"-l", "600", "-w", "0"}, "error: entry refused: length and width must be above 0\n"},
        {{"-l", "600", "-w", "400", "-q", "abc"},
         "error: entry refused: the quantity must be a whole number from 1 to 65535\n"},
        {{"-l", "72005", "-w", "400"}, "error: entry refused: the length must be a number of at most 65535 mm\n"},
        {{"-l", "2147483648", "-w", "400"},
         "error: entry refused: the length must be a number of at most 65535 mm\n"},
        {{"-l", "600", "-w", "400", "--material", "999"},
         "error: entry refused: --material must be a position of the job's materials, 0 to 0\n"},
    };
    for (const auto& c : refused) {
        std::vector<std::string> args = {"add", dir.file("a.tab"), dir.file("c.tab")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        r = runTool(dir, args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.error);
        // A refused entry writes no output file.
        EXPECT_FALSE(std::filesystem::exists(dir.file("c.tab")));
    }
}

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
    // The kerf and trims come from a settings file in a separate folder, so only --data-dir brings
    // them to the layout.
    ScratchFolder data;
    SettingsBlock settings;
    settings.setSawKerf(3);
    settings.setTrimSet(1, {10, 10, 5, 5});
    settings.setTrimSetSelector(0);
    data.write("Setup.Dat", bytesOf(settings));

    const ToolRun text = runTool(dir, {"layout", dir.file("job.tab"), "--data-dir", data.path()});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Worked figures for material 1. Trims of 10+10 and 5+5 leave 980 x 990, or 0.97 m². Three 900
    // x 300 parts plus element 3's 300 x 70 give 0.81 + 0.021 = 0.83 m², and 0.831 / 0.9702 gives
    // a yield of 85.7 %. Element 4, at 1200, is longer than 980.
    for (const char* line :
         {"[1] IV18 (Iverica)\n", "  board:          1000 x 1000 mm, trimmed 980 x 990 mm, kerf 3 mm, grain\n",
          "  boards:         1 (no layout needs fewer than 1)\n", "  usable area:    0.97 m\u00B2\n",
          "  parts area:     0.83 m\u00B2\n", "  yield:          85.7 %\n", "  not placed:     1\n",
          "[2] MDF (Medijapan)\n", "  boards:         1 (no layout needs fewer than 1)\n",
          "Not placed:\n  RB 4: larger than the trimmed board 980 x 990 mm\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;

    // The command line's kerf and trims win over the settings.
    const ToolRun r = runTool(dir, {"layout", dir.file("job.tab"), "--data-dir", data.path(), "--json", "--kerf", "4",
                                    "--trims", "0,20,15,5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json j = Json::parse(r.out);
    ASSERT_EQ(j["boards"].size(), 2u);
    std::map<int, int> pieces;
    // Each board's parts are turned back into pieces and a one-sheet result, so layoutFaults can
    // check them. A turned part's sizes are swapped back to give its unturned length and width,
    // and the third field is false only for element 1, the grained one.
    for (const Json& board : j["boards"]) {
        const bool first = board["material"] == "IV18";
        EXPECT_EQ(board["length"], first ? 1000 : 1100);
        EXPECT_EQ(board["width"], first ? 1000 : 500);
        std::vector<layout::Piece> asPieces;
        layout::PackResult result;
        result.sheets.resize(1);
        for (const Json& part : board["parts"]) {
            const int rb = part["rb"];
            ++pieces[rb];
            const bool rotated = part["rotated"];
            EXPECT_TRUE(!rotated || rb != 1) << "a part with grain turned";
            const int dx = part["dx"], dy = part["dy"];
            asPieces.push_back({rotated ? dy : dx, rotated ? dx : dy, rb != 1});
            result.sheets[0].parts.push_back({asPieces.size() - 1, part["x"], part["y"], dx, dy, rotated});
        }
        // The sheet uses the command line's kerf of 4 and trims of 0,20,15,5, which must have
        // replaced the settings' 3 and 10,10,5,5.
        const layout::Sheet sheet{first ? 1000 : 1100, first ? 1000 : 500, 0, 20, 15, 5, 4};
        for (const std::string& fault : layoutFaults(asPieces, sheet, result))
            ADD_FAILURE() << fault;
    }
    // Every piece is placed exactly once: 3 of element 1, 2 of element 2 and 1 of element 3.
    // Element 4 appears on no board.
    EXPECT_EQ(pieces, (std::map<int, int>{{1, 3}, {2, 2}, {3, 1}}));
    ASSERT_EQ(j["notPlaced"].size(), 1u);
    EXPECT_EQ(j["notPlaced"][0]["rb"], 4);
    EXPECT_EQ(j["materials"][0]["kerf"], 4);

    // Without a program folder: kerf 4, no trims.
    const ToolRun plain = runTool(dir, {"layout", dir.file("job.tab"), "--json"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(Json::parse(plain.out)["materials"][1]["trims"], Json::array({0, 0, 0, 0}));

    // Three trims, or a negative kerf, is a usage error with code 2. A job file that does not
    // exist gives code 1.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"layout", dir.file("job.tab"), "--trims", "1,2,3"},
          std::vector<std::string>{"layout", dir.file("job.tab"), "--kerf", "-1"}})
        EXPECT_EQ(runTool(dir, wrong).exitCode, 2);
    EXPECT_EQ(runTool(dir, {"layout", dir.file("missing.tab")}).exitCode, 1);
}

// Each board's plan in `layout --json`, sawn by the validator: no cut through a part, each
// through a whole piece of board, no stage above the setting, the offcuts those the sawing leaves.
TEST(KorvadelTab, LayoutJsonGivesEachBoardsCutsInSawOrderAndNoneCrossesAPart)
{
    struct Case {
        const char* name;
        std::uint16_t kerf;
        TrimSet trims;
        bool firstCutsAlongLength;
        int maxStages;
        std::int32_t offcut;
        std::string csv;
    };
    // One material, with grain on the long parts (sides, plinths, doors, drawer fronts) and none
    // on the others.
    const std::string wardrobe = "label,length,width,quantity,material,grain\n"
                                 "bok,2200,580,5,IV18-BUKVA,1\nkrov/dno,800,580,8,IV18-BUKVA,0\n"
                                 "polica,764,560,12,IV18-BUKVA,0\ncokla,800,100,4,IV18-BUKVA,1\n"
                                 "vrata,2096,396,8,IV18-BUKVA,1\nfioka bok,500,160,4,IV18-BUKVA,0\n"
                                 "fioka front,764,180,2,IV18-BUKVA,1\n";
    const TrimSet shipped{10, 10, 10, 10};
    // The first case uses trims that differ on each side and a kerf of 3, on HDF parts. The
    // wardrobe cases vary the stage limit and the direction of the first cuts. The last field is
    // the smallest offcut length and width worth keeping.
    const std::vector<Case> cases = {
        {"parts of neighbouring strips less than a kerf apart", 3, {6, 5, 4, 5}, false, 3, 100,
         "label,length,width,quantity,material,grain\nD14,1259,536,5,HDF 3,0\nD7,749,711,1,HDF 3,0\n"
         "D19,701,700,2,HDF 3,1\nD6,657,528,1,HDF 3,1\n"},
        {"a wardrobe, no stage limit", 4, shipped, true, 0, 300, wardrobe},
        {"a wardrobe, three stages", 4, shipped, true, 3, 300, wardrobe},
        {"a wardrobe, two stages, first cuts across", 4, shipped, false, 2, 300, wardrobe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        // Both boards are in the catalogue, so the material codes in the CSV can be found when
        // importing with the same --data-dir.
        writeRecords(dir.file("Table.T01"), std::vector<BoardMaterial>{makeBoard("HDF 3", "HDF", 2800, 2070, 0),
                                                                       makeBoard("IV18-BUKVA", "Iverica bukva", 2750,
                                                                                 1830, 1)});
        SettingsBlock settings;
        settings.setSawKerf(c.kerf);
        settings.setTrimSet(1, c.trims);
        settings.setTrimSetSelector(0);
        settings.setFirstCutsAlongLength(c.firstCutsAlongLength);
        settings.setCuttingStages(c.maxStages);
        settings.setOffcutMinimumLength(c.offcut);
        settings.setOffcutMinimumWidth(c.offcut);
        dir.write("Setup.Dat", bytesOf(settings));
        dir.write("parts.csv", std::vector<std::uint8_t>(c.csv.begin(), c.csv.end()));
        ToolRun r = runTool(dir, {"import-csv", "--data-dir", dir.path(), dir.file("parts.csv"), dir.file("job.tab")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        r = runTool(dir, {"layout", dir.file("job.tab"), "--data-dir", dir.path(), "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Json j = Json::parse(r.out);
        // Each case uses a single material, so every board is checked against the first material's
        // sheet.
        const Json& m = j["materials"][0];
        const layout::Sheet sheet{m["length"], m["width"], m["trims"][0], m["trims"][1], m["trims"][2],
                                  m["trims"][3], m["kerf"]};
        ASSERT_FALSE(j["boards"].empty());
        for (const Json& board : j["boards"]) {
            std::vector<Rect> parts;
            for (const Json& p : board["parts"])
                parts.push_back({p["x"], p["y"], p["dx"], p["dy"]});
            std::vector<SawCut> cuts;
            for (const Json& cut : board["cuts"])
                cuts.push_back({cut["number"], cut["stage"], cut["axis"] == "x", cut["at"], cut["kerf"], cut["from"],
                                cut["to"], cut["trim"]});
            std::vector<Rect> offcuts;
            for (const Json& o : board["offcuts"])
                offcuts.push_back({o["x"], o["y"], o["length"], o["width"]});
            EXPECT_TRUE(board["cuttable"].get<bool>());
            // Checks, for this board, that no cut crosses a part, that the stages stay within the
            // limit and that the offcuts are those the cuts leave. The same minimum is used for
            // offcut length and width.
            for (const std::string& fault :
                 cutPlanFaults(parts, sheet, cuts, board["stages"], offcuts, c.maxStages, c.offcut, c.offcut))
                ADD_FAILURE() << fault;
            // A limit of 0 means no stage limit, so the count is only bounded when one is set.
            if (c.maxStages > 0) {
                EXPECT_LE(board["stages"].get<int>(), c.maxStages);
            }
        }
    }
}

TEST(KorvadelTab, LayoutOfAJobPastAMillionPiecesSaysItIsTooLarge)
{
    ScratchFolder dir;
    JobFileBuilder builder(8);
    // 20 elements of 60,000 pieces each make 1,200,000 pieces, past the 1,000,000 that may be laid
    // out.
    for (int i = 0; i < 20; ++i)
        builder.element(makeElement({.length = 500, .width = 300, .quantity = 60'000, .materialIndex = 1}));
    dir.write("job.tab", builder.material(makeBoard("IV18", "Iverica", 2800, 2070)).build());
    const ToolRun text = runTool(dir, {"layout", dir.file("job.tab")});
    // A job too large is not an error: the exit code is 0, the text says why, and the JSON carries
    // the reason with no boards.
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, "Not laid out: too large to lay out: 1200000 pieces, at most 1000000\n");
    const ToolRun json = runTool(dir, {"layout", dir.file("job.tab"), "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(Json::parse(json.out)["tooLarge"], "too large to lay out: 1200000 pieces, at most 1000000");
    EXPECT_TRUE(Json::parse(json.out)["boards"].empty());
}

TEST(KorvadelTab, SettingsShowPrintsEveryFieldAsNameEqualsValue)
{
    ScratchFolder dir;
    // Only the backup is readable, as the program would take it.
    dir.write("setup.bak", bytesOf(toolSettings()));
    const ToolRun r = runTool(dir, {"settings", "show", "--data-dir", dir.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string expected;
    // The expected text is built from the field list itself, so every field must appear, in that
    // order, as name = value.
    for (const SettingField& f : settingFields())
        expected += std::string(f.name) + " = " + formatSetting(toolSettings(), f) + "\n";
    EXPECT_EQ(r.out, expected);
    // These fixed lines check the formatting itself, which the loop above cannot do since it uses
    // the same formatter.
    for (const char* line : {"lengthUnit = 2\n", "roundingExponent = 2\n", "controlsBackgroundColour = #FFFFF0\n",
                             "userText1 = Čačak\n", "scrambleKey = abc\n", "trimSet2.width2 = 0\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

TEST(KorvadelTab, SettingsSetChecksEveryValueAndWritesAllOrNothing)
{
    ScratchFolder dir;
    dir.write("Setup.Dat", bytesOf(toolSettings()));
    const std::string folder = dir.path();

    const ToolRun ok = runTool(dir, {"settings", "set", "lengthUnit=3", "userText1=Novi Sad", "scrambleKey=xyz",
                                     "selectedTextColour=system:14", "--data-dir", folder});
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    // userText1 is stored scrambled with the new key xyz, even though it comes before scrambleKey
    // on the command line. system:14 is stored as 0x80000000 plus 14, which is 0x8000000E.
    SettingsBlock expected = toolSettings();
    expected.setLengthUnit(3);
    expected.setScrambleKey("xyz");
    expected.setScrambledUserText(1, ScrambleText("xyz", "Novi Sad"));
    expected.setSelectedTextColour(0x8000000E);
    EXPECT_EQ(dir.read("Setup.Dat"), bytesOf(expected));

    struct Refusal {
        std::vector<std::string> assignments;
        std::string err;
    };
    // The first refusal pairs a valid lengthUnit=1 with a bad entryOrder. Nothing may be written,
    // so the file still equals the result of the earlier successful set.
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
        EXPECT_EQ(dir.read("Setup.Dat"), bytesOf(expected));
    }

    // Trims change the usable size of the current material.
    SettingsBlock withMaterial = toolSettings();
    withMaterial.setBoardLength(2800);
    withMaterial.setBoardWidth(2070);
    dir.write("Setup.Dat", bytesOf(withMaterial));
    ASSERT_EQ(runTool(dir, {"settings", "set", "trimSet1.length1=15", "--data-dir", folder}).exitCode, 0);
    const SettingsBlock trimmed = SettingsBlock::fromBytes(dir.read("Setup.Dat"));
    // The usable size is recomputed on writing: 2800 less the new 15 mm trim is 2785, while the
    // width keeps its full 2070.
    EXPECT_EQ(trimmed.usableBoardLength(), 2785);
    EXPECT_EQ(trimmed.usableBoardWidth(), 2070);

    const std::string missing = dir.file("none");
    // A folder that does not exist is exit code 1, and the message names the Setup.Dat it tried to
    // read.
    const ToolRun noFolder = runTool(dir, {"settings", "show", "--data-dir", missing});
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_EQ(noFolder.err, "error: reading " + missing + "/Setup.Dat: -149 [File not found]\n");
}

TEST(KorvadelTab, AnExportImportsBackIntoANewJobWithItsBanding)
{
    ScratchFolder dir;
    const Job job = csvJob();
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), job), rc::Ok);
    ASSERT_EQ(runTool(dir, {"export-csv", dir.file("job.tab"), dir.file("list.csv")}).exitCode, 0);
    // Without --into the new job gets its bands from the codes in the file. No catalogue is given,
    // so each band has price and thickness 0.
    const ToolRun r = runTool(dir, {"import-csv", dir.file("list.csv"), dir.file("new.tab")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("kant trake nedostaju"), std::string::npos) << r.out;
    const Job back = readBack(dir.file("new.tab")).job;
    ASSERT_EQ(back.elements.size(), 2u);
    // Band id 0 means no band on that edge, shown here as an empty code.
    const auto codeOf = [&](int id) {
        const JobEdgeBand* band = id == 0 ? nullptr : findBandById(back.edgeBands, static_cast<std::uint16_t>(id));
        return band ? band->code() : std::string();
    };
    const Element& bok = back.elements[0];
    EXPECT_EQ(codeOf(bok.edgeTop()), "ABS-2");
    // The code "PVC,04" comes back whole, so the export must have quoted the field around its
    // comma.
    EXPECT_EQ(codeOf(bok.edgeBottom()), "PVC,04");
    EXPECT_EQ(codeOf(bok.edgeLeft()), "");
    EXPECT_EQ(codeOf(bok.edgeRight()), "ABS-2");
    for (const JobEdgeBand& band : back.edgeBands) {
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
    // Little-endian UTF-16 with its byte order mark, built by following each ASCII byte with a
    // zero byte.
    const std::string u16 = std::string("\xFF\xFE", 2) + [] {
        std::string out;
        for (const char c : std::string("length;width;label\n100;200;Ploca\n"))
            out += std::string{c, '\0'};
        return out;
    }();
    // An unclosed quote costs only its own row: Bok and Pod are still read, even when a later
    // field opens a quote of its own. A label is cut to 25 characters, the last of them here the
    // blank after "ploce". CR, LF and NUL inside a label each become a blank, and the string is
    // given its length of 36 because it holds a zero byte. A repeated column is ignored in favour
    // of the first.
    const std::vector<Case> cases = {
        {"open quote",
         "length,width,label\n100,200,\"Vrata\n300,400,Bok\n500,600,Pod\n",
         "red 2: navodnik nije zatvoren\nimported 2 of 3 rows; 1 rows left out\n",
         {"Bok", "Pod"}},
        {"open quote before a later quoted label",
         "length,width,label\n100,200,\"Vrata\n300,400,Bok\n500,600,\"Pod\"\n",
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
        // Rows left out have an exit status of their own.
        ASSERT_EQ(r.exitCode, k.err.find("left out") != std::string::npos ? 3 : 0) << k.name << ": " << r.err;
        EXPECT_EQ(r.err, k.err) << k.name;
        const Job job = readBack(dir.file("out.tab")).job;
        std::vector<std::string> labels;
        for (const Element& e : job.elements)
            labels.push_back(e.label());
        EXPECT_EQ(labels, k.labels) << k.name;
    }
}

// A job whose 65,535 information numbers are all taken: an element with texts is refused, the
// job is not written, and one without texts is still added.
TEST(KorvadelTab, AddRefusesTextsWhenEveryInformationNumberIsTaken)
{
    ScratchFolder dir;
    Job full;
    full.elements = {makeElement(900, 300, "Plafon")};
    // ids 1..65535 fill every information number. The counter is 32-bit so that the loop can stop
    // after 65535 instead of wrapping.
    full.addInfo.reserve(65535);
    for (std::uint32_t id = 1; id <= 65535; ++id)
        full.addInfo.push_back(makeInfo(static_cast<std::uint16_t>(id), {"a"}));
    ASSERT_EQ(writeJobFile(dir.file("full.tab"), full), rc::Ok);

    // An element with information text is refused with code 2, and no output file is written.
    ToolRun r = runTool(dir, {"add", dir.file("full.tab"), dir.file("a.tab"), "-l", "600", "-w", "400", "--info", "x"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("every one of the job's 65535 information numbers is taken; the element was not added"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.tab")));

    r = runTool(dir, {"add", dir.file("full.tab"), dir.file("b.tab"), "-l", "600", "-w", "400"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Job b = readBack(dir.file("b.tab")).job;
    ASSERT_EQ(b.elements.size(), 2u);
    // Without texts the element takes information id 0, none, and the records stay at 65535.
    EXPECT_EQ(b.elements[1].addInfoId(), 0u);
    EXPECT_EQ(b.addInfo.size(), 65535u);
}
