#include "layout/cut_plan.h"

#include <gtest/gtest.h>

#include <ostream>

namespace korvadel::layout {

void PrintTo(const Cut& c, std::ostream* out)
{
    *out << c.number << (c.alongLength ? " along at " : " across at ") << c.at << " [" << c.from << ", " << c.to
         << ") stage " << c.stage;
}

void PrintTo(const CutArea& a, std::ostream* out)
{
    *out << "(" << a.x << ", " << a.y << ") " << a.dx << " x " << a.dy;
}

namespace {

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
    }
}

TEST(CutPlan, AnOffcutIsJudgedByItsLongerAndShorterSide)
{
    EXPECT_TRUE((Leftover{{0, 0, 300, 300}}.isOffcut(300, 300)));
    EXPECT_TRUE((Leftover{{0, 0, 300, 1000}}.isOffcut(300, 300)));
    EXPECT_FALSE((Leftover{{0, 0, 296, 1000}}.isOffcut(300, 300)));
    // 600 long and 200 wide, whichever way the leftover lies.
    EXPECT_TRUE((Leftover{{0, 0, 250, 700}}.isOffcut(600, 200)));
    EXPECT_TRUE((Leftover{{0, 0, 700, 250}}.isOffcut(200, 600)));
    EXPECT_FALSE((Leftover{{0, 0, 590, 590}}.isOffcut(600, 200)));
}

} // namespace
} // namespace korvadel::layout
