/*
 * These tests check planCuts, which takes the part rectangles placed on one sheet and works out
 * the cuts a panel saw makes, the leftover pieces and how many stages the cuts need. Each plan is
 * checked two ways: against hand-worked expected plans held in PlanCase tables, and by sending it
 * through sawFaults to the test validator, which reports any cut it could not make. The random
 * test builds real layouts with layoutJob and plans each board with boardCutPlan. A last test
 * checks how Leftover::isOffcut compares a leftover's sides with the minimum offcut sizes.
 */
#include "layout/cut_plan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "layout/job_layout.h"
#include "support/layout_jobs.h"
#include "support/layout_validator.h"

namespace korvadel::layout {

// These PrintTo overloads sit in the types' own namespace so that gtest finds them and prints a
// Cut or CutArea readably when an EXPECT_EQ on plan.cuts or the leftovers fails.
void PrintTo(const Cut& c, std::ostream* out)
{
    *out << c.number << (c.alongLength ? " along at " : " across at ") << c.at << " [" << c.from << ", " << c.to
         << ") stage " << c.stage << (c.trim ? " trim" : "");
}

void PrintTo(const CutArea& a, std::ostream* out)
{
    *out << "(" << a.x << ", " << a.y << ") " << a.dx << " x " << a.dy;
}

namespace {

// The plan as the validator reads it.
std::vector<std::string> sawFaults(const std::vector<CutArea>& parts, const Sheet& sheet, const CutPlan& plan,
                                   int maxStages, std::int32_t offcutLength = 0, std::int32_t offcutWidth = 0)
{
    std::vector<test::Rect> rects;
    for (const CutArea& a : parts)
        rects.push_back({a.x, a.y, a.dx, a.dy});
    std::vector<test::SawCut> cuts;
    for (const Cut& c : plan.cuts)
        cuts.push_back({c.number, c.stage, !c.alongLength, c.at, sheet.kerf, c.from, c.to, c.trim});
    std::vector<test::Rect> offcuts;
    // Only leftovers that pass isOffcut for the given minimums reach the validator. Callers that
    // give no minimums use the defaults of 0 and 0.
    for (const Leftover& l : plan.leftovers)
        if (l.isOffcut(offcutLength, offcutWidth))
            offcuts.push_back({l.area.x, l.area.y, l.area.dx, l.area.dy});
    return test::cutPlanFaults(rects, sheet, cuts, plan.stages, offcuts, maxStages, offcutLength, offcutWidth);
}

// One table row: the board, its parts and the first-cut direction go in, and the expected
// guillotine flag, cuts in order, leftover areas and stage count come out.
struct PlanCase {
    const char* name;
    Sheet sheet;
    std::vector<CutArea> parts;
    bool firstCutsAlongLength;
    bool guillotine;
    std::vector<Cut> cuts;
    std::vector<CutArea> leftovers;
    int stages;
};

TEST(CutPlan, RecoversTheCutsAsAPanelSawMakesThemAndTheLeftovers)
{
    // Two strips along a 1000 x 600 board, kerf 4: A and B in the first, C in the second.
    const std::vector<CutArea> strips = {{0, 0, 400, 300}, {404, 0, 300, 300}, {0, 304, 500, 200}};
    // Worked example for the first case. Strip 1 ends at y 300, so cut 1 runs along at 300. Part A
    // ends at x 400, which gives cut 1.1. B spans 404 to 704, which gives cut 1.2 at 704. That
    // leaves 708 + 292 = 1000 as a leftover. Strip 2 ends at 304 + 200 = 504, and the last
    // leftover runs from 508 with a height of 92, reaching 600.
    const std::vector<PlanCase> cases = {
        {"strips along the length, then the parts across each strip",
         {1000, 600, 0, 0, 0, 0, 4},
         strips,
         true,
         true,
         {{"1", 1, true, 300, 0, 1000},
          {"1.1", 2, false, 400, 0, 300},
          {"1.2", 2, false, 704, 0, 300},
          {"2", 1, true, 504, 0, 1000},
          {"2.1", 2, false, 500, 304, 504}},
         {{708, 0, 292, 300}, {504, 304, 496, 200}, {0, 508, 1000, 92}},
         2},
        {"the same parts with the first cuts across: one across the board, three stages",
         {1000, 600, 0, 0, 0, 0, 4},
         strips,
         false,
         true,
         {{"1", 1, false, 704, 0, 600},
          {"1.1", 2, true, 300, 0, 704},
          {"1.1.1", 3, false, 400, 0, 300},
          {"1.2", 2, true, 504, 0, 704},
          {"1.2.1", 3, false, 500, 304, 504}},
         {{504, 304, 200, 200}, {0, 508, 704, 92}, {708, 0, 292, 600}},
         3},
        {"trims: the cuts stay inside the trimmed board",
         {1020, 620, 10, 10, 10, 10, 4},
         {{10, 10, 500, 300}},
         true,
         true,
         {{"1", 1, true, 310, 10, 1010}, {"1.1", 2, false, 510, 10, 310}},
         {{514, 10, 496, 300}, {10, 314, 1000, 296}},
         2},
        {"no kerf and parts the length of the board's width: the first cuts go across as they must",
         {800, 300, 0, 0, 0, 0, 0},
         {{0, 0, 400, 300}, {400, 0, 400, 300}},
         true,
         true,
         {{"1", 1, false, 400, 0, 300}},
         {},
         1},
        {"waste ahead of the parts is cut off first",
         {1000, 500, 0, 0, 0, 0, 4},
         {{0, 200, 1000, 300}},
         true,
         true,
         {{"1", 1, true, 196, 0, 1000}},
         {{0, 0, 1000, 196}},
         1},
        {"an empty board is one leftover", {1000, 500, 0, 0, 0, 0, 4}, {}, true, true, {}, {{0, 0, 1000, 500}}, 0},
        {"a part as large as the trimmed board needs no cut",
         {1020, 520, 10, 10, 10, 10, 4},
         {{10, 10, 1000, 500}},
         true,
         true,
         {},
         {},
         0},
        {"a pinwheel cannot be cut edge to edge",
         {300, 300, 0, 0, 0, 0, 0},
         {{0, 0, 200, 100}, {200, 0, 100, 200}, {100, 200, 200, 100}, {0, 100, 100, 200}, {100, 100, 100, 100}},
         true,
         false,
         {},
         {},
         0},
    };
    // SCOPED_TRACE labels any failure with the case name, so one loop can cover every row.
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CutPlan plan = planCuts(c.parts, c.sheet, c.firstCutsAlongLength);
        EXPECT_EQ(plan.guillotine, c.guillotine);
        EXPECT_EQ(plan.cuts, c.cuts);
        std::vector<CutArea> leftovers;
        for (const Leftover& l : plan.leftovers)
            leftovers.push_back(l.area);
        EXPECT_EQ(leftovers, c.leftovers);
        EXPECT_EQ(plan.stages, c.stages);
        // The validator runs only on guillotine plans. The pinwheel case has no cuts to check.
        if (c.guillotine)
            for (const std::string& fault : sawFaults(c.parts, c.sheet, plan, 0))
                ADD_FAILURE() << fault;
    }
}

// A cut runs only where its whole kerf misses every part: edges of parts in neighbouring strips
// that lie less than a kerf apart along the cut's axis keep them in one piece there; a gap wider
// than one kerf but narrower than two costs a second cut; after the last stage allowed a part
// alone in its piece is trimmed within that stage.
TEST(CutPlan, NoCutRunsThroughAPartAndTrimsBelongToTheLastStage)
{
    // Kerf 3 with uneven trims. The parts start at x 6 and y 4, and cut 1 spans y 4 to 2065, which
    // is 2070 less its trim of 5.
    const Sheet kerf3{2800, 2070, 6, 5, 4, 5, 3};
    // In the gap case, parts 300 and 306 leave a 6 mm gap, and a 4 mm kerf at 300 covers only 300
    // to 304. A second cut at 302 covers 302 to 306 and removes the 2 mm sliver between them.
    const std::vector<PlanCase> cases = {
        {"a part of the next strip begins 1 mm past the end of one in this strip",
         kerf3,
         {{6, 4, 536, 1259}, {545, 4, 536, 1259}, {6, 1266, 534, 700}, {543, 1266, 500, 700}},
         false,
         true,
         {{"1", 1, false, 1081, 4, 2065},
          {"1.1", 2, true, 1263, 6, 1081},
          {"1.1.1", 3, false, 542, 4, 1263},
          {"1.2", 2, true, 1966, 6, 1081},
          {"1.2.1", 3, false, 540, 1266, 1966},
          {"1.2.2", 3, false, 1043, 1266, 1966}},
         {{1046, 1266, 35, 700}, {6, 1969, 1075, 96}, {1084, 4, 1711, 2061}},
         3},
        {"a gap of one and a half kerfs: two cuts, the second shaves off the sliver",
         {1000, 500, 0, 0, 0, 0, 4},
         {{0, 0, 300, 500}, {306, 0, 300, 500}},
         false,
         true,
         {{"1", 1, false, 300, 0, 500}, {"2", 1, false, 302, 0, 500}, {"3", 1, false, 606, 0, 500}},
         {{610, 0, 390, 500}},
         1},
        {"two stages: the part lower than its strip is trimmed in stage 2",
         {1000, 500, 0, 0, 0, 0, 4},
         {{0, 0, 300, 200}, {304, 0, 300, 150}},
         true,
         true,
         {{"1", 1, true, 200, 0, 1000},
          {"1.1", 2, false, 300, 0, 200},
          {"1.2", 2, false, 604, 0, 200},
          {"1.2.1", 2, true, 150, 304, 604, true}},
         {{304, 154, 300, 46}, {608, 0, 392, 200}, {0, 204, 1000, 296}},
         2},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The stage limit equals the expected stage count, so each plan must fit within exactly
        // the stages it is expected to use.
        const int maxStages = c.stages;
        const CutPlan plan = planCuts(c.parts, c.sheet, c.firstCutsAlongLength, maxStages);
        EXPECT_TRUE(plan.guillotine);
        EXPECT_EQ(plan.cuts, c.cuts);
        std::vector<CutArea> leftovers;
        for (const Leftover& l : plan.leftovers)
            leftovers.push_back(l.area);
        EXPECT_EQ(leftovers, c.leftovers);
        EXPECT_EQ(plan.stages, c.stages);
        for (const std::string& fault : sawFaults(c.parts, c.sheet, plan, maxStages))
            ADD_FAILURE() << fault;
    }
}

// Every board of a few hundred seeded workshop jobs, under drawn kerfs, trims, stage limits and
// first-cut directions, sawn by the validator as the sheet and the tool's JSON give its plan.
TEST(CutPlan, EveryBoardOfRandomWorkshopJobsIsSawnAsPlanned)
{
    // A fixed seed gives the same jobs and settings on every run, so the seed printed by
    // SCOPED_TRACE reproduces a failure.
    std::mt19937 random(45);
    std::size_t boards = 0;
    int trimmed = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        LayoutSettings settings;
        // Kerf runs from 0 to 8.
        settings.kerf = static_cast<std::int32_t>(random() % 9);
        // A trim is 0 about one draw in three and otherwise 0 to 15. Each call to trim draws once
        // or twice.
        const auto trim = [&] { return static_cast<std::uint16_t>(random() % 3 == 0 ? 0 : random() % 16); };
        settings.trims = TrimSet{trim(), trim(), trim(), trim()};
        // The stage limit is drawn from 0, 2 and 3, and that value is passed on to the validator
        // as is.
        settings.maxStages = std::array{0, 2, 3}[random() % 3];
        settings.firstCutsAlongLength = random() % 2 == 0;
        // The offcut minimums are 100 to 399 each, so only some leftovers count as offcuts and get
        // checked.
        settings.offcutMinLength = static_cast<std::int32_t>(100 + random() % 300);
        settings.offcutMinWidth = static_cast<std::int32_t>(100 + random() % 300);
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", kerf " << settings.kerf << ", stages "
                                          << settings.maxStages << ", first cuts along the "
                                          << (settings.firstCutsAlongLength ? "length" : "width"));
        const Job job = test::makeWorkshopLayoutJob(10 + random() % 50, 1 + random() % 2, seed);
        const JobLayout layout = layoutJob(job, settings, {200'000, nullptr});
        for (std::size_t b = 0; b < layout.boards.size(); ++b) {
            ++boards;
            const CutPlan plan = boardCutPlan(layout, b, settings);
            // The test stops at the first board whose plan is not guillotine, since its cuts would
            // not be worth checking.
            ASSERT_TRUE(plan.guillotine) << "board " << b + 1;
            // This counts boards whose plans include trim cuts, so the check at the end can
            // confirm that the draws exercised trimming at all.
            trimmed += plan.trims ? 1 : 0;
            std::vector<CutArea> parts;
            for (const LayoutPart& p : layout.boards[b].parts)
                parts.push_back({p.x, p.y, p.dx, p.dy});
            const Sheet& sheet = layout.materials[layout.boards[b].material].sheet;
            for (const std::string& fault : sawFaults(parts, sheet, plan, settings.maxStages,
                                                      settings.offcutMinLength, settings.offcutMinWidth))
                ADD_FAILURE() << "board " << b + 1 << ": " << fault;
        }
    }
    // Three hundred jobs must add up to more than 1000 boards, so a generator that makes too few
    // boards fails here.
    EXPECT_GT(boards, 1000u);
    EXPECT_GT(trimmed, 0);
}

TEST(CutPlan, AnOffcutIsJudgedByItsLongerAndShorterSide)
{
    // A 300 x 1000 leftover passes 300 and 300: its shorter side is 300 and its longer side is
    // 1000. At 296 wide the shorter side falls below 300 and it fails.
    EXPECT_TRUE((Leftover{{0, 0, 300, 300}}.isOffcut(300, 300)));
    EXPECT_TRUE((Leftover{{0, 0, 300, 1000}}.isOffcut(300, 300)));
    EXPECT_FALSE((Leftover{{0, 0, 296, 1000}}.isOffcut(300, 300)));
    // 600 long and 200 wide, whichever way the leftover lies.
    EXPECT_TRUE((Leftover{{0, 0, 250, 700}}.isOffcut(600, 200)));
    // The minimums are swapped here, and 700 x 250 still passes. So the argument order does not
    // matter: the longer minimum is checked against the longer side.
    EXPECT_TRUE((Leftover{{0, 0, 700, 250}}.isOffcut(200, 600)));
    // At 590 x 590, the longer side of 590 falls short of the 600 minimum, so it is not an offcut
    // even though both sides clear 200.
    EXPECT_FALSE((Leftover{{0, 0, 590, 590}}.isOffcut(600, 200)));
}

} // namespace
} // namespace korvadel::layout
