/*
 * Tests for the offcut stock and for its use in layouts, cuts and quotes. They check that a stock
 * survives a JSON round trip and that damaged stock text is refused with a reason. They check how
 * offcut ids are given, that changeStock keeps the edits of processes running at once, and that a
 * damaged stock file is neither read as empty nor overwritten. They also check that layoutJob
 * places parts on matching offcuts and that applyCut, undoCut and cutInStock move boards and
 * offcuts in and out of the stock. The helpers build one board material, offcuts of a chosen size
 * and grain, and layouts made with or without a stock.
 */
#include "layout/offcut_stock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "layout/quote.h"
#include "layout/stock_cut.h"
#include "support/element_builders.h"
#include "support/layout_jobs.h"
#include "support/scratch_folder.h"

namespace korvadel::layout {
namespace {

// Every layout in these tests runs at this same effort, so a layout with a stock and one without
// are compared at equal search effort.
constexpr std::uint64_t kTestEffort = 3'000'000;

// Each board is a 2800 x 2070 sheet priced at 10 a square metre, so one board costs 2.8 x 2.07 x
// 10 = 57.96; the grain flag is stored as 1 or 0.
JobMaterial board(std::string_view code, bool grain = false)
{
    JobMaterial m;
    m.setCode(code);
    m.setLabel(std::string(code) + " ploca");
    m.setLength(2800);
    m.setWidth(2070);
    m.setGrain(grain ? 1 : 0);
    m.setPricePerSquareMetre(10);
    return m;
}

// The id is left empty so that Stock::add gives one; the last field is where the offcut is kept,
// which the layout later reports as offcut->where.
Offcut offcut(std::string material, std::int32_t length, std::int32_t width, OffcutGrain grain = OffcutGrain::None)
{
    return {"", std::move(material), length, width, grain, "", "2026-01-02", "regal 1"};
}

// With offcutTrim at 0, an offcut's whole size is usable, which the worked sizes in the layout
// tests depend on.
LayoutSettings noTrims()
{
    LayoutSettings s;
    s.offcutTrim = 0;
    return s;
}

// A null stock lays the job out on whole boards only.
JobLayout laidOut(const Job& job, const Stock* stock, const LayoutSettings& settings = noTrims())
{
    JobLayoutOptions options;
    options.effort = kTestEffort;
    options.stock = stock;
    return layoutJob(job, settings, options);
}

// Two boards' worth of parts where one board and a large offcut do: 5 parts of 1300 x 1000 fill
// a board four at a time; the offcut takes two, and the whole board keeps room for an offcut.
Job twoBoardJob()
{
    Job job;
    job.materials.push_back(board("IV18"));
    // Material positions count from 1, so both this and the element's materialIndex name the
    // single board pushed above.
    job.currentMaterialPosition = 1;
    job.elements.push_back(test::makeElement({.length = 1300, .width = 1000, .quantity = 5, .materialIndex = 1}));
    return job;
}

TEST(OffcutStock, FileRoundTripsAndRefusesWhatIsNotAStock)
{
    Stock stock;
    stock.setBoards("IV18", 12);
    const std::string id = stock.add(offcut("IV18-Š", 400, 900, OffcutGrain::Across));
    // The cut record holds the offcut taken and the id added, so the round trip below covers cuts
    // as well as offcuts and board counts.
    stock.cuts.push_back({"K7PQ", "k.tab", "2026-01-03", {{"IV18", 2}}, {stock.offcuts[0]}, {id}});
    EXPECT_EQ(stock.offcuts[0].length, 900) << "the length is the longer side";
    EXPECT_EQ(id, "S001");
    const std::optional<Stock> back = stockFromJson(stockToJson(stock));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, stock);

    // Each damaged text is paired with a fragment that the refusal reason must contain.
    const std::pair<const char*, const char*> bad[] = {
        {"[]", "not a JSON object"},
        {R"({"offcuts":[{"id":"S1","material":"A","length":0,"width":5}]})", "\"length\" is 0"},
        {R"({"offcuts":[{"id":"S/1","material":"A","length":9,"width":5}]})", "not an offcut id"},
        {R"({"offcuts":[{"id":"S1","material":"A","length":9,"width":5,"grain":"diagonal"}]})", "grain"},
        {R"({"offcuts":[{"id":"S1","material":"A","length":9,"width":5},{"id":"s1","material":"A","length":9,"width":5}]})",
         "two offcuts have the id"},
        {R"({"boards":[{"material":"A","count":-1}]})", "\"count\" is -1"},
        {"{\"offcuts\":", "parse"},
    };
    for (const auto& [text, why] : bad) {
        std::string reason;
        EXPECT_FALSE(stockFromJson(text, &reason)) << text;
        EXPECT_NE(reason.find(why), std::string::npos) << text << ": " << reason;
    }
}

TEST(OffcutStock, IdsAreNeverGivenTwiceAndFoundInAnyLetterCase)
{
    Stock stock;
    stock.offcuts.push_back({"S002", "A", 500, 400, OffcutGrain::None, "", "", ""}); // typed by hand
    // S002 was typed by hand, so add skips it: the first id given is S001 and the next is S003.
    EXPECT_EQ(stock.add(offcut("A", 500, 400)), "S001");
    EXPECT_EQ(stock.add(offcut("A", 500, 400)), "S003");
    // remove matches the id in any letter case. The id it frees is not given again, so the next
    // add gives S004.
    ASSERT_TRUE(stock.remove("s003"));
    EXPECT_EQ(stock.add(offcut("A", 500, 400)), "S004");
    EXPECT_NE(stock.find("s001"), nullptr);
    EXPECT_EQ(offcutIdFor(34 * 34 * 34), "S1000");
}

// Two computers adding at once: every change is made over the file as the other left it.
TEST(OffcutStock, ChangesOfProgramsAtOnceAreAllKept)
{
    const scratch::ScratchFolder folder;
    // Three forked children each make 15 separate changeStock calls. Each call re-reads the file,
    // so every add builds on whatever the other children wrote before it.
    constexpr int kPrograms = 3;
    constexpr int kAdds = 15;
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failed = 0;
            for (int i = 0; i < kAdds; ++i) {
                const StockChange change = changeStock(folder.path(), [&](Stock& stock, std::string&) {
                    (void)stock.add(offcut("P" + std::to_string(p), 500, 400));
                    return true;
                });
                failed += change.done ? 0 : 1;
            }
            ::_exit(failed);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const StockRead read = readStock(folder.path());
    ASSERT_EQ(read.error, "");
    // Three children times 15 adds each gives 45 offcuts, and the set below must hold 45 distinct
    // ids.
    EXPECT_EQ(read.stock.offcuts.size(), std::size_t{kPrograms * kAdds});
    std::set<std::string> ids;
    for (const Offcut& o : read.stock.offcuts)
        ids.insert(o.id);
    EXPECT_EQ(ids.size(), read.stock.offcuts.size());
    // The hold file used while a change is written must be gone once every change has finished.
    EXPECT_FALSE(folder.exists(".Zalihe.json.hold"));
}

TEST(OffcutStock, DamagedFileIsNeitherReadAsEmptyNorOverwritten)
{
    const scratch::ScratchFolder folder;
    // The file is cut off in the middle of its JSON.
    std::ofstream(folder.file("Zalihe.json")) << "{\"offcuts\": [";
    EXPECT_NE(readStock(folder.path()).error, "");
    const StockChange change = changeStock(folder.path(), [](Stock& stock, std::string&) {
        stock.setBoards("A", 1);
        return true;
    });
    // The change is refused rather than applied to an empty stock, and the byte comparison below
    // confirms that the file is untouched.
    EXPECT_FALSE(change.done);
    std::ifstream in(folder.file("Zalihe.json"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"offcuts\": [");
}

TEST(OffcutLayout, AnOffcutThatSavesABoardIsUsedAndMarked)
{
    const Job job = twoBoardJob();
    Stock stock;
    (void)stock.add(offcut("IV18", 2100, 1400));
    (void)stock.add(offcut("OTHER", 2700, 2000)); // another material's
    // On the board, two parts along 2800 (2600) and two across 2070 (2000) make four parts, so
    // five parts need two boards. The 2100 x 1400 offcut takes two turned parts (1000 + 1000 along
    // 2100, 1300 across 1400), which leaves three parts for one board. The OTHER offcut is a
    // different material and is never used.
    const JobLayout without = laidOut(job, nullptr);
    const JobLayout with = laidOut(job, &stock);
    ASSERT_EQ(without.materials.size(), 1u);
    EXPECT_EQ(without.materials[0].boards, 2u);
    EXPECT_EQ(with.materials[0].boards, 1u);
    EXPECT_EQ(with.materials[0].offcutsUsed, 1u);
    ASSERT_EQ(with.boards.size(), 2u);
    // The offcut comes first among the boards, and its sheet is the offcut's size rather than the
    // board's.
    ASSERT_TRUE(with.boards[0].offcut);
    EXPECT_EQ(with.boards[0].offcut->id, "S001");
    EXPECT_EQ(with.boards[0].offcut->where, "regal 1");
    EXPECT_EQ(with.boardSheet(0).length, 2100);
    EXPECT_EQ(with.boards[0].parts.size(), 2u);
    EXPECT_FALSE(with.boards[1].offcut);
    // The offcut's area is 2.1 m x 1.4 m = 2.94 m².
    EXPECT_NEAR(with.materials[0].offcutArea, 2.94, 1e-9);

    LayoutSettings off = noTrims();
    off.useOffcuts = false;
    // With useOffcuts off, the stock is ignored even though it is passed.
    EXPECT_EQ(laidOut(job, &stock, off).materials[0].boards, 2u);
    // Its trims of their own leave room for one part, which still saves the board.
    LayoutSettings trimmed = noTrims();
    trimmed.offcutTrim = 60;
    const JobLayout small = laidOut(job, &stock, trimmed);
    EXPECT_EQ(small.materials[0].boards, 1u);
    ASSERT_EQ(small.materials[0].offcutsUsed, 1u);
    EXPECT_EQ(small.boards[0].parts.size(), 1u);
}

// A grain part keeps to the grain on an offcut as on a board: an offcut whose grain runs across
// it is laid out turned; one without a known grain takes no grain part.
TEST(OffcutLayout, GrainPartsFollowTheOffcutsGrain)
{
    Job job;
    job.materials.push_back(board("HRAST", true));
    job.currentMaterialPosition = 1;
    // 380 along the grain, 900 across it.
    job.elements.push_back(test::makeElement({.length = 380, .width = 900, .texture = 1, .materialIndex = 1}));
    // The offcut is 1000 x 400. With Across, the grain runs along the 400 side, so the sheet is
    // turned to a length of 400 and the part's 380 along the grain fits, with 900 across within
    // 1000. With Along, 380 would lie along the 1000 side and 900 across 400, which does not fit.
    // With None, a grain part is never placed.
    const struct {
        OffcutGrain grain;
        bool used;
    } cases[] = {{OffcutGrain::Across, true}, {OffcutGrain::Along, false}, {OffcutGrain::None, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(offcutGrainName(c.grain)));
        Stock stock;
        (void)stock.add(offcut("HRAST", 1000, 400, c.grain));
        const JobLayout layout = laidOut(job, &stock);
        EXPECT_EQ(layout.materials[0].offcutsUsed, c.used ? 1u : 0u);
        if (c.used) {
            // Turned: the grain runs along x, the part's length too.
            EXPECT_EQ(layout.boardSheet(0).length, 400);
            EXPECT_EQ(layout.boards[0].parts[0].dx, 380);
            EXPECT_FALSE(layout.boards[0].parts[0].rotated);
        }
    }
}

TEST(OffcutLayout, NeverMoreWholeBoardsThanWithout)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        const Job job = test::makeWorkshopLayoutJob(40, 2, seed);
        Stock stock;
        for (std::uint32_t k = 0; k < 6; ++k) {
            // Sizes stay within 400 to 2399 by 300 to 1499. For example, seed 1 and k 0 give 400 +
            // 331 = 731 by 300 + 197 = 497, spread over the job's materials with the grain
            // alternating.
            const auto length = static_cast<std::int32_t>(400 + (seed * 331 + k * 577) % 2000);
            const auto width = static_cast<std::int32_t>(300 + (seed * 197 + k * 263) % 1200);
            (void)stock.add(offcut(std::string(job.materials[k % job.materials.size()].code()), length, width,
                                   k % 2 == 0 ? OffcutGrain::Along : OffcutGrain::Across));
        }
        const JobLayout without = laidOut(job, nullptr);
        const JobLayout with = laidOut(job, &stock);
        ASSERT_EQ(with.materials.size(), without.materials.size());
        std::size_t pieces = 0;
        for (std::size_t m = 0; m < with.materials.size(); ++m)
            EXPECT_LE(with.materials[m].boards, without.materials[m].boards);
        for (const LayoutBoard& b : with.boards)
            pieces += b.parts.size();
        // Every piece of the job is either on a board or listed as not placed, so offcuts neither
        // lose nor duplicate parts.
        EXPECT_EQ(pieces + with.notPlaced.size(), with.pieces);
        // No offcut is laid out twice.
        std::set<std::string> used;
        for (const LayoutBoard& b : with.boards) {
            if (b.offcut) {
                EXPECT_TRUE(used.insert(b.offcut->id).second);
            }
        }
    }
}

TEST(StockCut, TakesFromAndAddsToTheStockOnceAndAnUndoPutsItBack)
{
    const Job job = twoBoardJob();
    Stock stock;
    stock.setBoards("IV18", 5);
    (void)stock.add(offcut("IV18", 2100, 1400));
    // A copy of the stock before the cut is kept for comparing the taken offcuts and the undo.
    const Stock before = stock;
    const LayoutSettings settings = noTrims();
    const JobLayout layout = laidOut(job, &stock, settings);
    const CutRequest request{"K7PQ", "k.tab", "2026-02-03"};

    const std::optional<StockCut> cut = applyCut(stock, layout, settings, request);
    ASSERT_TRUE(cut);
    // The layout used one whole board and the offcut, so the board count drops from 5 to 4 and
    // S001 leaves the stock.
    EXPECT_EQ(stock.boardsOf("IV18"), 4);
    EXPECT_EQ(stock.find("S001"), nullptr);
    const std::vector<Offcut> expected = newOffcutsOf(layout, settings, request);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(cut->offcutsAdded.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Offcut* added = stock.find(cut->offcutsAdded[i]);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->job, "K7PQ");
        EXPECT_GE(added->width, settings.offcutMinWidth);
        EXPECT_EQ(added->length, expected[i].length);
    }
    // The cut records the offcuts it took exactly as they were, which is what lets an undo put
    // them back.
    EXPECT_EQ(stock.lastCutOf("K7PQ")->offcutsTaken, before.offcuts);

    std::vector<std::string> notBack;
    ASSERT_TRUE(undoCut(stock, "K7PQ", &notBack));
    EXPECT_TRUE(notBack.empty());
    Stock expectedBack = before;
    expectedBack.nextId = stock.nextId; // ids given stay given
    EXPECT_EQ(stock, expectedBack);
    // Once the cut for K7PQ is undone, there is no cut left for that job to undo.
    EXPECT_FALSE(undoCut(stock, "K7PQ"));
}

TEST(StockCut, AnOffcutGoneMeanwhileRefusesTheCutAndAJobIsCutOnce)
{
    const scratch::ScratchFolder folder;
    const Job job = twoBoardJob();
    ASSERT_TRUE(changeStock(folder.path(), [](Stock& s, std::string&) {
                    (void)s.add(offcut("IV18", 2100, 1400));
                    return true;
                }).done);
    const LayoutSettings settings = noTrims();
    const Stock seen = readStock(folder.path()).stock;
    const JobLayout layout = laidOut(job, &seen, settings);
    ASSERT_EQ(layout.materials[0].offcutsUsed, 1u);

    // Another computer's cut took the offcut after the layout was made.
    ASSERT_TRUE(changeStock(folder.path(), [](Stock& s, std::string&) { return s.remove("S001"); }).done);
    const std::string gone = stockToJson(readStock(folder.path()).stock);
    // The layout still names S001, which the file no longer holds, so the cut is refused and
    // reports S001 as missing.
    const CutOutcome refused = cutInStock(folder.path(), layout, settings, {"A1", "a.tab", "d"}, false);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.missing, std::vector<std::string>{"S001"});
    // The refused cut leaves the stock's JSON as it was after the removal.
    EXPECT_EQ(stockToJson(readStock(folder.path()).stock), gone);

    const Stock now = readStock(folder.path()).stock;
    const JobLayout again = laidOut(job, &now, settings);
    EXPECT_TRUE(cutInStock(folder.path(), again, settings, {"A1", "a.tab", "d"}, false).done);
    // A second cut of the same job is refused as already cut, and only one cut record stays in the
    // stock.
    const CutOutcome twice = cutInStock(folder.path(), again, settings, {"A1", "a.tab", "d"}, false);
    EXPECT_FALSE(twice.done);
    EXPECT_TRUE(twice.alreadyCut);
    EXPECT_EQ(readStock(folder.path()).stock.cuts.size(), 1u);
    // With the last argument true, the same job is cut again and a second record is added.
    EXPECT_TRUE(cutInStock(folder.path(), again, settings, {"A1", "a.tab", "d"}, true).done);
    EXPECT_EQ(readStock(folder.path()).stock.cuts.size(), 2u);
}

TEST(StockQuote, OffcutsChargedAtTheirShareAndTooFewBoardsWarned)
{
    const Job job = twoBoardJob();
    Stock stock;
    stock.setBoards("IV18", 0);
    (void)stock.add(offcut("IV18", 2100, 1400));
    const JobLayout layout = laidOut(job, &stock);
    QuoteSettings settings;
    settings.offcutPricePercent = 50;
    // The stock has 0 boards while the layout needs one, which triggers the warning. The offcut
    // line charges its 2.94 m² at 50 % of the board's price of 10, that is 5.
    const Quote quote = computeQuote(job, layout, settings);
    ASSERT_GE(quote.lines.size(), 2u);
    EXPECT_EQ(quote.lines[0].quantity, 1); // one whole board
    EXPECT_EQ(quote.lines[1].kind, QuoteLineKind::Board);
    EXPECT_NEAR(quote.lines[1].quantity, 2.94, 1e-9);
    EXPECT_NEAR(quote.lines[1].unitPrice, 5, 1e-9);
    ASSERT_FALSE(quote.warnings.empty());
    EXPECT_NE(quote.warnings.back().find("na zalihi je 0 tabli materijala IV18"), std::string::npos)
        << quote.warnings.back();
    // The default share: the first job paid for it.
    EXPECT_EQ(computeQuote(job, layout, QuoteSettings{}).lines[1].amount, 0);
}

} // namespace
} // namespace korvadel::layout
