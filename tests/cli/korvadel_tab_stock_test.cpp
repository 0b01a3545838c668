// korvadel-tab stock, cut and find of an offcut: the program folder's stock as the tool changes it,
// a job's layout taking offcuts first, and cuts taking from and adding to the stock exactly once,
// also when programs cut at once.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/tab_test_support.h"

#include "model/files/job_file.h"
#include "model/settings/settings_block.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;
using Json = nlohmann::json;

namespace {

// Uses EXPECT rather than ASSERT, so a failed run is recorded but still returned; a caller that
// parses the empty output of such a run gets a JSON exception, which ends the test.
ToolRun runOk(const ScratchFolder& dir, const std::vector<std::string>& args)
{
    ToolRun r = runTool(dir, args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
}

// getline drops the final newline, so "a\nb\n" gives {"a", "b"} with no empty last entry, and text
// without a final newline still yields its last line.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Parts of 1300 x 1000: four to a 2800 x 2070 board, two to an offcut of 2120 x 1420 (its
// trims of 10 mm taken).
Job partsJob(std::uint16_t quantity)
{
    Job job;
    // The fifth argument is the grain (0, so parts may turn) and the sixth the price per square
    // metre. Four parts fit a whole board because 2 x 1300 <= 2800 and 2 x 1000 <= 2070.
    job.materials.push_back(makeBoard("IV18", "Iverica bela 18", 2800, 2070, 0, 10));
    // Position 1 is the board pushed just above, and the element's materialIndex 1 points at the
    // same board.
    job.currentMaterialPosition = 1;
    job.elements.push_back(makeElement({.length = 1300, .width = 1000, .quantity = quantity, .materialIndex = 1}));
    return job;
}

// The stock, layout and cut commands read the program folder's Setup.Dat. Rounding exponent -2
// gives two decimals in the printed figures.
void writeFolder(const ScratchFolder& dir)
{
    SettingsBlock settings;
    settings.setWriteBackFlag(1);
    settings.setRoundingExponent(-2);
    settings.setTrimSetSelector(2); // no trims of whole boards
    dir.write("Setup.Dat", bytesOf(settings));
}

// Any change the tool makes to the stock shows up in this JSON, so the tests compare whole
// documents before and after.
Json stockJson(const ScratchFolder& dir)
{
    return Json::parse(runOk(dir, {"stock", "list", "--json", "--data-dir", dir.path()}).out);
}

TEST(TabStock, AddListRemoveAndBoardCounts)
{
    ScratchFolder dir;
    writeFolder(dir);
    // Ids are given in the order offcuts are added, starting at S001, one id a line.
    EXPECT_EQ(runOk(dir, {"stock", "add", "IV18", "800x1500", "--where", "regal 1", "--data-dir", dir.path()}).out,
              "S001\n");
    EXPECT_EQ(runOk(dir, {"stock", "add", "HRAST", "900x600", "--grain", "across", "--count", "2", "--data-dir",
                          dir.path()})
                  .out,
              "S002\nS003\n");
    runOk(dir, {"stock", "boards", "IV18", "7", "--data-dir", dir.path()});
    // The id is given in lower case and the listing below no longer has S002, so ids match
    // regardless of case.
    runOk(dir, {"stock", "remove", "s002", "--data-dir", dir.path()});
    // Board counts are listed before the offcuts. The 800x1500 offcut is listed as "1500 x 800",
    // while 900x600 stays as entered.
    const std::vector<std::string> listed = lines(runOk(dir, {"stock", "list", "--data-dir", dir.path()}).out);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], "boards\tIV18\t7");
    // Fields are separated by tabs: kind, id, material, size, then grain, which is "none" when no
    // --grain was given. The location given with --where comes last.
    EXPECT_TRUE(listed[1].starts_with("offcut\tS001\tIV18\t1500 x 800\tnone\t\t")) << listed[1];
    EXPECT_TRUE(listed[1].ends_with("\tregal 1")) << listed[1];
    EXPECT_TRUE(listed[2].starts_with("offcut\tS003\tHRAST\t900 x 600\tacross")) << listed[2];

    const ToolRun found = runOk(dir, {"find", "S001", "--data-dir", dir.path()});
    EXPECT_NE(found.out.find("where:   regal 1"), std::string::npos) << found.out;

    // A missing id exits with 1; a malformed size, an unknown grain or a negative count exits with
    // 2, and stderr names what was wrong.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    } refused[] = {
        {{"stock", "remove", "S002"}, 1, "no offcut S002"},
        {{"find", "S002"}, 1, "no offcut S002"},
        {{"stock", "add", "IV18", "800"}, 2, "LxW"},
        {{"stock", "add", "IV18", "800x0"}, 2, "LxW"},
        {{"stock", "add", "IV18", "800x400", "--grain", "up"}, 2, "grain"},
        {{"stock", "boards", "IV18", "-1"}, 2, "unlimited"},
    };
    for (const auto& r : refused) {
        std::vector<std::string> args = r.args;
        // The table rows leave out --data-dir, so it is appended here, after the command's own
        // arguments.
        args.insert(args.end(), {"--data-dir", dir.path()});
        const ToolRun run = runTool(dir, args);
        EXPECT_EQ(run.exitCode, r.exitCode) << args[1];
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
    }
    // "unlimited" removes the board count, so the JSON's boards list becomes empty.
    runOk(dir, {"stock", "boards", "IV18", "unlimited", "--data-dir", dir.path()});
    EXPECT_TRUE(stockJson(dir)["boards"].empty());
}

TEST(TabStock, LayoutUsesTheOffcutAndCutTakesFromAndAddsToTheStockOnce)
{
    ScratchFolder dir;
    writeFolder(dir);
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), partsJob(5)), rc::Ok);
    runOk(dir, {"stock", "add", "IV18", "2120x1420", "--where", "regal 3", "--data-dir", dir.path()});
    runOk(dir, {"stock", "boards", "IV18", "5", "--data-dir", dir.path()});
    // Taken before layout and cut so that the undo below can be checked against it.
    const Json before = stockJson(dir);

    const Json layout = Json::parse(runOk(dir, {"layout", dir.file("job.tab"), "--json", "--data-dir", dir.path()}).out);
    // Of the five parts, S001 takes two (2120 x 1420 trimmed to 2100 x 1400 holds two 1300 x 1000
    // parts turned), and the remaining three need one whole board instead of two.
    EXPECT_EQ(layout["materials"][0]["boards"], 1);
    EXPECT_EQ(layout["materials"][0]["offcutsUsed"], 1);
    EXPECT_EQ(layout["boards"][0]["offcut"], "S001");
    EXPECT_EQ(layout["boards"][0]["length"], 2120);
    EXPECT_EQ(layout["boards"][0]["parts"].size(), 2u);
    // Only the first board entry is the offcut; the second is a whole board and has no "offcut"
    // key.
    EXPECT_FALSE(layout["boards"][1].contains("offcut"));
    // Without a program folder there is no stock.
    EXPECT_EQ(Json::parse(runOk(dir, {"layout", dir.file("job.tab"), "--json"}).out)["materials"][0]["boards"], 2);
    // Nor with the setting off.
    runOk(dir, {"settings", "set", "stockOffcutsOff=1", "--data-dir", dir.path()});
    // With stockOffcutsOff=1 the layout ignores the stock, and the setting is switched back before
    // the cut.
    EXPECT_EQ(Json::parse(runOk(dir, {"layout", dir.file("job.tab"), "--json", "--data-dir", dir.path()}).out)
                  ["materials"][0]["offcutsUsed"],
              0);
    runOk(dir, {"settings", "set", "stockOffcutsOff=0", "--data-dir", dir.path()});

    // The cut output opens with a line per material giving the whole boards taken, then a "used"
    // line per offcut with its location, then an "offcut" line per offcut it adds.
    const ToolRun cut = runOk(dir, {"cut", dir.file("job.tab"), "--data-dir", dir.path()});
    const std::vector<std::string> said = lines(cut.out);
    ASSERT_GE(said.size(), 3u) << cut.out;
    EXPECT_EQ(said[0], "boards\tIV18\t1");
    EXPECT_EQ(said[1], "used\tS001\tregal 3");
    const Json after = stockJson(dir);
    // The count was set to 5 and the cut takes one board, leaving 4.
    EXPECT_EQ(after["boards"][0]["count"], 4);
    // The whole board's offcuts: what three parts leave of it, with new ids.
    ASSERT_FALSE(after["offcuts"].empty());
    // Every new offcut has a fresh id, carries the job file's name, appears in the cut's output
    // and can be found by id.
    for (const Json& o : after["offcuts"]) {
        const std::string id = o["id"];
        EXPECT_NE(id, "S001");
        EXPECT_EQ(o["job"], "job.tab");
        EXPECT_NE(cut.out.find("offcut\t" + id + "\t"), std::string::npos) << cut.out;
        // "offcut\t" is 7 characters, so the prefix compared is the kind followed by the id.
        EXPECT_EQ(runOk(dir, {"find", id, "--data-dir", dir.path()}).out.substr(0, 7 + id.size()), "offcut\t" + id);
    }

    // Cutting the same job a second time is refused with exit 1 and a hint naming --again, and the
    // stock stays exactly as the first cut left it.
    const ToolRun twice = runTool(dir, {"cut", dir.file("job.tab"), "--data-dir", dir.path()});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_NE(twice.err.find("--again"), std::string::npos) << twice.err;
    EXPECT_EQ(stockJson(dir), after);

    runOk(dir, {"cut", "--undo", dir.file("job.tab"), "--data-dir", dir.path()});
    Json back = stockJson(dir);
    // nextId is left out of the comparison because the undo need not rewind it; everything else
    // must equal the stock before the cut.
    back["nextId"] = before["nextId"];
    EXPECT_EQ(back, before);
    // After the undo the job has no cut on record, so a second undo exits with 1.
    EXPECT_EQ(runTool(dir, {"cut", "--undo", dir.file("job.tab"), "--data-dir", dir.path()}).exitCode, 1);
}

// Programs cutting jobs at once: each cut is made over the stock as the others left it, every
// offcut is used once, no id is given twice, the board count goes down by every cut's boards and
// the stock holds exactly what was there or added and not used.
TEST(TabStock, ProgramsCuttingAtOnceLoseNothing)
{
    ScratchFolder dir;
    writeFolder(dir);
    // Each job holds five parts, as in the test above, and there are two offcuts of the size one
    // job can use.
    constexpr int kJobs = 4;
    for (int j = 0; j < kJobs; ++j)
        ASSERT_EQ(writeJobFile(dir.file("job" + std::to_string(j) + ".tab"), partsJob(5)), rc::Ok);
    runOk(dir, {"stock", "add", "IV18", "2120x1420", "--count", "2", "--data-dir", dir.path()});
    runOk(dir, {"stock", "boards", "IV18", "100", "--data-dir", dir.path()});

    std::vector<ToolRun> runs(kJobs);
    // Each run captures into its own scratch folder, so the runs happening at once do not write
    // each other's output files.
    std::vector<std::unique_ptr<ScratchFolder>> outputs;
    for (int j = 0; j < kJobs; ++j)
        outputs.push_back(std::make_unique<ScratchFolder>());
    std::vector<std::thread> threads;
    for (int j = 0; j < kJobs; ++j)
        threads.emplace_back([&, j] {
            runs[j] = runTool(*outputs[j],
                              {"cut", dir.file("job" + std::to_string(j) + ".tab"), "--data-dir", dir.path()});
        });
    for (std::thread& t : threads)
        t.join();

    // Each run's output is read back into the boards it took, the offcut ids it used and the ids
    // it added. An id added twice is reported at once.
    int boardsTaken = 0;
    std::multiset<std::string> used;
    std::set<std::string> added;
    for (const ToolRun& r : runs) {
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const std::string& line : lines(r.out)) {
            if (line.starts_with("boards\t"))
                boardsTaken += std::stoi(line.substr(line.rfind('\t') + 1));
            else if (line.starts_with("used\t"))
                used.insert(line.substr(5, line.find('\t', 5) - 5));
            else if (line.starts_with("offcut\t") && !added.insert(line.substr(7, line.find('\t', 7) - 7)).second)
                ADD_FAILURE() << "given twice: " << line;
        }
    }
    // A later cut may take an offcut an earlier one added; none is taken twice.
    std::set<std::string> expected = {"S001", "S002"};
    // An offcut may be used only if it was in stock at the start or was added by some cut.
    expected.insert(added.begin(), added.end());
    for (const std::string& id : used) {
        EXPECT_EQ(used.count(id), 1u) << id;
        // Erasing each used id leaves in expected exactly what should remain in stock, and a used
        // id that was never there fails here.
        EXPECT_EQ(expected.erase(id), 1u) << id << " was never in stock";
    }
    const Json stock = stockJson(dir);
    // One cut record per job, none lost when the writes overlapped.
    EXPECT_EQ(stock["cuts"].size(), std::size_t{kJobs});
    // The board count falls by exactly the boards the four cuts reported, e.g. 100 - 4 if each
    // took one.
    EXPECT_EQ(stock["boards"][0]["count"], 100 - boardsTaken);
    std::set<std::string> inStock;
    for (const Json& o : stock["offcuts"])
        inStock.insert(o["id"].get<std::string>());
    EXPECT_EQ(inStock, expected);
}

} // namespace
