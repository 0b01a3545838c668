#include "layout/guillotine.h"
#include "layout/block_search.h"
#include "layout/tiling_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "support/layout_instances.h"
#include "support/layout_validator.h"

namespace korvadel::layout {
namespace {

using test::layoutFaults;

// Enough search to exercise the improvement phase without slowing the suite.
constexpr std::uint64_t kTestEffort = 3'000'000;

PackResult packChecked(const std::vector<Piece>& pieces, const Sheet& sheet, std::uint64_t effort = kTestEffort)
{
    const PackResult result = packPieces(pieces, sheet, {effort, nullptr});
    for (const std::string& fault : layoutFaults(pieces, sheet, result))
        ADD_FAILURE() << fault;
    return result;
}

struct EngineCase {
    const char* name;
    Sheet sheet;
    std::vector<Piece> pieces;
    std::size_t boards;
    std::size_t tooLarge;
};

TEST(Guillotine, EngineCases)
{
    const Sheet board{1000, 500, 0, 0, 0, 0, 0};
    const Sheet trimmed{1020, 520, 5, 15, 10, 10, 4};
    const std::vector<EngineCase> cases = {
        {"nothing to place", board, {}, 0, 0},
        {"no part fits", board, {{1001, 10, true}, {10, 501, false}, {600, 600, true}}, 0, 3},
        {"a side of 0 places nothing", board, {{0, 100, true}, {100, -1, true}}, 0, 2},
        {"a part exactly the board", board, {{1000, 500, true}, {1000, 500, false}}, 2, 0},
        {"a part exactly the trimmed board", trimmed, {{1000, 500, false}}, 1, 0},
        {"the trims make it too large", trimmed, {{1001, 500, true}}, 0, 1},
        {"two halves share a board without kerf", board, {{500, 500, true}, {500, 500, true}}, 1, 0},
        {"the kerf makes the fit fail", {1000, 500, 0, 0, 0, 0, 4}, {{500, 500, true}, {500, 500, true}}, 2, 0},
        {"the kerf between them fits", {1004, 500, 0, 0, 0, 0, 4}, {{500, 500, true}, {500, 500, true}}, 1, 0},
        {"a part with grain may not turn", board, {{400, 900, false}}, 0, 1},
        {"a part without grain turns to fit", board, {{400, 900, true}}, 1, 0},
        {"grain keeps parts from sharing", board, {{490, 300, false}, {490, 300, false}, {490, 300, false}}, 2, 0},
        {"turned, they share", board, {{490, 300, true}, {490, 300, true}, {490, 300, true}}, 1, 0},
        {"parts of a board as large as the sizes go", {2'147'483'647, 2'147'483'647, 0, 0, 0, 0, 0},
         {{1'500'000'000, 1'500'000'000, true}, {1'500'000'000, 600'000'000, true}, {700'000'000, 700'000'000, true},
          {1'200'000'000, 1'200'000'000, true}},
         2, 0},
    };
    for (const EngineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PackResult result = packChecked(c.pieces, c.sheet);
        EXPECT_EQ(result.sheets.size(), c.boards);
        EXPECT_EQ(result.tooLarge.size(), c.tooLarge);
    }
}

TEST(Guillotine, PartOnTheTrimmedBoardStartsAtTheTrimsAndTurnsOnlyWhenItMust)
{
    const Sheet sheet{2800, 2070, 10, 20, 30, 40, 4};
    const PackResult fits = packChecked({{2770, 2000, true}}, sheet);
    ASSERT_EQ(fits.sheets.size(), 1u);
    const Placement& p = fits.sheets[0].parts.at(0);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 30);
    EXPECT_EQ(p.dx, 2770);
    EXPECT_EQ(p.dy, 2000);
    EXPECT_FALSE(p.rotated);

    const PackResult turned = packChecked({{1500, 2700, true}}, sheet);
    ASSERT_EQ(turned.sheets.size(), 1u);
    EXPECT_TRUE(turned.sheets[0].parts.at(0).rotated);
    EXPECT_EQ(turned.sheets[0].parts.at(0).dx, 2700);
}

TEST(Guillotine, GeneratedJobsGiveValidLayoutsAndTheSameLayoutEveryTime)
{
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::vector<Piece> pieces;
        for (int i = 0; i < 150; ++i)
            pieces.push_back({static_cast<std::int32_t>(50 + random() % 1500),
                              static_cast<std::int32_t>(40 + random() % 900), random() % 3 != 0});
        pieces.push_back({2800, 100, false}); // longer than the trimmed board
        const Sheet sheet{2800, 2070, 10, 10, 10, 10, static_cast<std::int32_t>(seed * 2)};
        const PackResult first = packChecked(pieces, sheet);
        EXPECT_EQ(first.tooLarge, std::vector<std::size_t>{150});
        EXPECT_GE(first.sheets.size(), sheetLowerBound(pieces, sheet));
        const PackResult again = packPieces(pieces, sheet, {kTestEffort, nullptr});
        ASSERT_EQ(again.sheets.size(), first.sheets.size());
        for (std::size_t s = 0; s < first.sheets.size(); ++s) {
            ASSERT_EQ(again.sheets[s].parts.size(), first.sheets[s].parts.size());
            for (std::size_t i = 0; i < first.sheets[s].parts.size(); ++i) {
                const Placement& a = first.sheets[s].parts[i];
                const Placement& b = again.sheets[s].parts[i];
                EXPECT_TRUE(a.piece == b.piece && a.x == b.x && a.y == b.y && a.rotated == b.rotated);
            }
            EXPECT_EQ(again.sheets[s].cutLength, first.sheets[s].cutLength);
        }
    }
}

TEST(Guillotine, ClassicInstancesComeCloseToTheirBestKnownBoards)
{
    const auto instances = test::readBinPackingInstances(KORVADEL_LAYOUT_TEST_INSTANCES);
    ASSERT_EQ(instances.size(), 4u);
    for (const auto& instance : instances) {
        SCOPED_TRACE(instance.name);
        const PackResult result = packChecked(instance.pieces, instance.sheet);
        EXPECT_GE(result.sheets.size(), sheetLowerBound(instance.pieces, instance.sheet));
        EXPECT_LE(result.sheets.size(), instance.bestKnown + 1);
    }
}

std::vector<test::Rect> rectsOf(const SheetLayout& sheet)
{
    std::vector<test::Rect> rects;
    for (const Placement& p : sheet.parts)
        rects.push_back({p.x, p.y, p.dx, p.dy});
    return rects;
}

// Forty parts of a tight job (92.8 % of eleven boards): the widening beam keeps dying with one
// large part left over, on whatever width and guide; passes that weigh what the last one left
// over more place it in time. The layout must stay valid on the eleven boards.
TEST(Guillotine, CorrectedPassesPlaceThePartThePlainBeamLeavesOver)
{
    const std::vector<Piece> pieces = {
        {77, 36, true}, {68, 76, true}, {75, 4, true}, {81, 15, true}, {92, 26, true}, {29, 87, true},
        {93, 50, true}, {92, 26, true}, {69, 77, true}, {1, 99, true}, {77, 57, true}, {77, 49, true},
        {74, 41, true}, {90, 27, true}, {84, 27, true}, {56, 83, true}, {78, 16, true}, {87, 18, true},
        {92, 8, true}, {71, 30, true}, {90, 3, true}, {92, 20, true}, {72, 1, true}, {80, 38, true},
        {75, 1, true}, {70, 34, true}, {96, 5, true}, {97, 8, true}, {68, 11, true}, {91, 9, true},
        {94, 21, true}, {82, 89, true}, {69, 33, true}, {86, 46, true}, {99, 48, true}, {86, 32, true},
        {79, 16, true}, {83, 95, true}, {78, 37, true}, {93, 37, true}};
    std::vector<std::uint32_t> which(pieces.size());
    for (std::uint32_t i = 0; i < which.size(); ++i)
        which[i] = i;
    StripSearch search;
    search.pieces = pieces;
    search.which = which;
    search.length = 100;
    search.width = 100;
    search.maxBoards = 11;
    search.lowerBound = 11;
    search.steps = 15'000'000;
    EXPECT_TRUE(stripSearch(search).empty());
    search.correctedWidth = 256;
    const std::vector<StripBoard> boards = stripSearch(search);
    ASSERT_EQ(boards.size(), 11u);
    const Sheet sheet{100, 100, 0, 0, 0, 0, 0};
    PackResult result;
    for (const StripBoard& board : boards) {
        result.sheets.push_back({board.parts, board.cut});
        EXPECT_LE(test::cuttingStages(rectsOf(result.sheets.back()), 0, true), 3);
    }
    EXPECT_TRUE(layoutFaults(pieces, sheet, result).empty());
}

// Every board of every case, under every stage limit and first direction: a valid layout whose
// cuts, recovered from the parts alone starting in the chosen direction, need no more stages than
// allowed. A layout made for the other direction would need a stage more: the first one, uncut.
TEST(Guillotine, LayoutsKeepTheStageLimitAndTheFirstCutDirection)
{
    struct StageCase {
        const char* name;
        Sheet sheet;
        std::vector<Piece> pieces;
    };
    std::mt19937 random(36);
    std::vector<Piece> workshop;
    for (int i = 0; i < 120; ++i)
        workshop.push_back({static_cast<std::int32_t>(60 + random() % 2000),
                            static_cast<std::int32_t>(50 + random() % 900), random() % 3 != 0});
    std::vector<Piece> strips;
    for (int i = 0; i < 40; ++i)
        strips.push_back(
            {static_cast<std::int32_t>(300 + random() % 900), static_cast<std::int32_t>(40 + random() % 80), false});
    const auto classic = test::readBinPackingInstance(KORVADEL_LAYOUT_TEST_INSTANCES, "Class_07.2bp_60_2");
    const std::vector<StageCase> cases = {
        {"workshop mix, kerf and trims", {2800, 2070, 10, 10, 10, 10, 4}, workshop},
        {"narrow strips with grain", {2800, 2070, 0, 0, 0, 0, 3}, strips},
        {"a classic instance", classic.sheet, classic.pieces},
        {"small squares fill stacks", {1000, 600, 0, 0, 0, 0, 2}, std::vector<Piece>(70, Piece{110, 90, true})},
    };
    for (const StageCase& c : cases)
        for (const int stages : {2, 3, 0})
            for (const bool alongLength : {true, false}) {
                SCOPED_TRACE(::testing::Message() << c.name << ", stages " << stages << ", first cuts along the "
                                                  << (alongLength ? "length" : "width"));
                PackOptions options;
                options.effort = 300'000;
                options.maxStages = stages;
                options.firstCutsAlongLength = alongLength;
                const PackResult result = packPieces(c.pieces, c.sheet, options);
                for (const std::string& fault : layoutFaults(c.pieces, c.sheet, result))
                    ADD_FAILURE() << fault;
                for (std::size_t s = 0; s < result.sheets.size(); ++s) {
                    const int chosen = test::cuttingStages(rectsOf(result.sheets[s]), c.sheet.kerf, alongLength);
                    EXPECT_GE(chosen, 0) << "board " << s + 1;
                    if (stages > 0) {
                        EXPECT_LE(chosen, stages) << "board " << s + 1;
                    }
                }
            }
}

// Boards cut up completely in three stages (strips, stacks across them, parts up each stack, a
// kerf between all of them), the parts shuffled and a third of them with grain: the layout must
// find as many boards again, a board saved only by fitting every part exactly.
TEST(Guillotine, PartsCutFromWholeBoardsGoBackOnAsManyBoards)
{
    const auto split = [](std::mt19937& random, std::int32_t length, std::int32_t kerf, std::int32_t least) {
        std::vector<std::int32_t> sizes;
        while (length > 0) {
            std::int32_t size = least + static_cast<std::int32_t>(random() % static_cast<unsigned>(2 * least));
            if (length - size - kerf < least)
                size = length;
            sizes.push_back(size);
            length -= size + kerf;
        }
        return sizes;
    };
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        const Sheet sheet{1210, 820, 5, 5, 10, 10, 4};
        const std::size_t boards = 2;
        std::vector<Piece> pieces;
        for (std::size_t b = 0; b < boards; ++b)
            for (const std::int32_t strip : split(random, 800, sheet.kerf, 200))
                for (const std::int32_t stack : split(random, 1200, sheet.kerf, 200))
                    for (const std::int32_t part : split(random, strip, sheet.kerf, 80))
                        pieces.push_back({stack, part, random() % 3 != 0});
        std::shuffle(pieces.begin(), pieces.end(), random);
        PackOptions options;
        options.effort = 20'000'000;
        options.maxStages = 3;
        const PackResult result = packPieces(pieces, sheet, options);
        for (const std::string& fault : layoutFaults(pieces, sheet, result))
            ADD_FAILURE() << fault;
        EXPECT_EQ(result.sheets.size(), boards) << pieces.size() << " parts";
        for (std::size_t s = 0; s < result.sheets.size(); ++s)
            EXPECT_LE(test::cuttingStages(rectsOf(result.sheets[s]), sheet.kerf, true), 3) << "board " << s + 1;
    }
}

// Whole boards cut up as a workshop sets its saw into `fewestParts` to `mostParts` parts in all: 2 or 3
// standard boards, kerf 0 to 8, trims of 0 or 5 to 15, strips of drawn heights along either side,
// and for the stage limits 2 and 3 strips, stacks and parts up each stack in those stages; with no
// limit, any guillotine pattern. In one job of three the sizes repeat, as in a row of cabinets.
// Three parts in five keep their grain. The parts, shuffled, go back on as many boards.
struct WholeBoardsJob {
    Sheet sheet;
    PackOptions options;
    std::vector<Piece> pieces;
    std::size_t boards = 0;
};

WholeBoardsJob wholeBoardsJob(std::uint32_t seed, int fewestParts = 20, int mostParts = 40, unsigned shortenOneIn = 0,
                             std::int32_t shortenBy = 10)
{
    std::mt19937 random(seed);
    const auto between = [&](std::int32_t lo, std::int32_t hi) {
        return lo + static_cast<std::int32_t>(random() % static_cast<unsigned>(hi - lo + 1));
    };
    // Repeating sizes are drawn from a few stock sizes where one fits.
    std::vector<std::int32_t> stockSizes;
    const auto drawn = [&](std::int32_t lo, std::int32_t hi) {
        std::vector<std::int32_t> fitting;
        for (const std::int32_t size : stockSizes)
            if (size >= lo && size <= hi)
                fitting.push_back(size);
        return fitting.empty() ? between(lo, hi) : fitting[random() % fitting.size()];
    };
    // Sizes of at least `least`, a kerf apart, that fill `length` exactly.
    const auto split = [&](std::int32_t length, std::int32_t kerf, std::int32_t least, std::int32_t most) {
        std::vector<std::int32_t> sizes;
        while (length > 0) {
            std::int32_t size = drawn(least, most);
            if (length - size - kerf < least)
                size = length;
            sizes.push_back(size);
            length -= size + kerf;
        }
        return sizes;
    };
    // Any guillotine pattern of `count` parts: a piece of board drawn by its area is cut through,
    // more often across its longer side, down to parts of 100 mm or more.
    std::vector<std::pair<std::int32_t, std::int32_t>> parts;
    const auto guillotine = [&](std::int32_t a, std::int32_t b, std::int32_t kerf, int count) {
        parts.assign(1, {a, b});
        while (static_cast<int>(parts.size()) < count) {
            std::int64_t area = 0;
            for (const auto& [pa, pb] : parts)
                area += (pa >= 200 + kerf || pb >= 200 + kerf) ? std::int64_t{pa} * pb : 0;
            if (area == 0)
                break;
            std::int64_t pick = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(area));
            std::size_t at = 0;
            for (;; ++at) {
                const auto [pa, pb] = parts[at];
                if (pa < 200 + kerf && pb < 200 + kerf)
                    continue;
                if (pick < std::int64_t{pa} * pb)
                    break;
                pick -= std::int64_t{pa} * pb;
            }
            auto [pa, pb] = parts[at];
            bool cutA = pa > pb ? between(0, 3) != 0 : between(0, 3) == 0;
            if ((cutA ? pa : pb) < 200 + kerf)
                cutA = !cutA;
            const std::int32_t span = cutA ? pa : pb;
            const std::int32_t cut = drawn(100, span - 100 - kerf);
            parts[at] = cutA ? std::pair{cut, pb} : std::pair{pa, cut};
            parts.push_back(cutA ? std::pair{pa - cut - kerf, pb} : std::pair{pa, pb - cut - kerf});
        }
    };
    WholeBoardsJob job;
    // Drawn again until the parts number `fewestParts` to `mostParts`.
    for (int attempt = 0; attempt < 100; ++attempt) {
        stockSizes.clear();
        if (random() % 3 == 0)
            for (int i = 0; i < 4; ++i)
                stockSizes.push_back(between(100, 1500));
        const std::int32_t kerf = between(0, 8);
        const std::int32_t trim = between(0, 3) == 0 ? 0 : between(5, 15);
        const std::array<std::pair<std::int32_t, std::int32_t>, 3> boards{{{2800, 2070}, {2750, 1830}, {2440, 1220}}};
        const auto [length, width] = boards[random() % 3];
        job.sheet = {length, width, trim, trim, trim, trim, kerf};
        job.options.maxStages = std::array{0, 2, 3}[random() % 3];
        job.options.firstCutsAlongLength = random() % 2 == 0;
        job.boards = 2 + random() % 2;
        job.pieces.clear();
        const bool along = job.options.firstCutsAlongLength;
        const std::int32_t usableL = length - 2 * trim;
        const std::int32_t usableW = width - 2 * trim;
        // Strips along the length run along x, so their heights divide y.
        const std::int32_t stripSpan = along ? usableW : usableL;
        const std::int32_t stackSpan = along ? usableL : usableW;
        const int total = between(fewestParts, mostParts);
        for (std::size_t b = 0; b < job.boards; ++b) {
            const int perBoard = total / static_cast<int>(job.boards) + (b < total % job.boards ? 1 : 0);
            if (job.options.maxStages == 0) {
                guillotine(stackSpan, stripSpan, kerf, perBoard);
            } else {
                parts.clear();
                const std::int32_t strip = std::max(100, stripSpan / std::max(2, perBoard / 4));
                const std::int32_t stack = std::max(100, stackSpan / std::max(2, perBoard / 3));
                for (const std::int32_t h : split(stripSpan, kerf, strip * 2 / 3, strip * 3 / 2))
                    for (const std::int32_t w : split(stackSpan, kerf, stack * 2 / 3, stack * 3 / 2)) {
                        if (job.options.maxStages == 2)
                            parts.push_back({w, h});
                        else
                            for (const std::int32_t part : split(h, kerf, std::max(60, h / 3), std::max(60, h * 2 / 3)))
                                parts.push_back({w, part});
                    }
            }
            for (const auto& [alongStrip, acrossStrip] : parts)
                job.pieces.push_back({along ? alongStrip : acrossStrip, along ? acrossStrip : alongStrip, between(0, 9) >= 6});
        }
        if (static_cast<int>(job.pieces.size()) >= fewestParts && static_cast<int>(job.pieces.size()) <= mostParts)
            break;
    }
    // Boards nearly full: one part in `shortenOneIn` made 1 to `shortenBy` mm shorter.
    if (shortenOneIn > 0)
        for (Piece& piece : job.pieces)
            if (random() % shortenOneIn == 0) {
                std::int32_t& side = random() % 2 == 0 ? piece.length : piece.width;
                side = std::max(1, side - between(1, shortenBy));
            }
    std::shuffle(job.pieces.begin(), job.pieces.end(), random);
    return job;
}

// Fifty jobs, of which one may come back on a board more; KORVADEL_WHOLE_BOARDS_JOBS=400 runs
// more of them, for a rate.
TEST(Guillotine, WholeBoardsOfAnyPatternGoBackOnAsManyBoards)
{
    const char* jobsSet = std::getenv("KORVADEL_WHOLE_BOARDS_JOBS");
    const std::uint32_t jobs = jobsSet ? static_cast<std::uint32_t>(std::atoi(jobsSet)) : 50;
    // KORVADEL_WHOLE_BOARDS_PARTS=41-80 draws jobs of more parts (a measure, not a test: many of
    // them come back on a board more).
    int fewest = 20;
    int most = 40;
    if (const char* partsSet = std::getenv("KORVADEL_WHOLE_BOARDS_PARTS"))
        std::sscanf(partsSet, "%d-%d", &fewest, &most);
    // KORVADEL_WHOLE_BOARDS_SHORTEN=5 makes one part in five 1 to 10 mm shorter, =5-30 1 to 30 mm
    // (a measure too).
    unsigned shortenOneIn = 0;
    std::int32_t shortenBy = 10;
    if (const char* shortenSet = std::getenv("KORVADEL_WHOLE_BOARDS_SHORTEN"))
        std::sscanf(shortenSet, "%u-%d", &shortenOneIn, &shortenBy);
    std::uint32_t more = 0;
    for (std::uint32_t seed = 1; seed <= jobs; ++seed) {
        const WholeBoardsJob job = wholeBoardsJob(seed, fewest, most, shortenOneIn, shortenBy);
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ": " << job.pieces.size() << " parts, kerf "
                                          << job.sheet.kerf << ", trims " << job.sheet.trimLength1 << ", stages "
                                          << job.options.maxStages << ", first cuts along the "
                                          << (job.options.firstCutsAlongLength ? "length" : "width"));
        const PackResult result = packPieces(job.pieces, job.sheet, job.options);
        for (const std::string& fault : layoutFaults(job.pieces, job.sheet, result))
            ADD_FAILURE() << fault;
        // With no stage limit the search may miss a pattern in its steps, in one job of fifty at
        // most; it never needs more than one board more.
        if (job.options.maxStages > 0)
            EXPECT_EQ(result.sheets.size(), job.boards);
        else
            EXPECT_LE(result.sheets.size(), job.boards + 1);
        if (result.sheets.size() > job.boards) {
            ++more;
            std::printf("seed %u: %zu parts, stages %d, on %zu boards, cut from %zu\n", seed, job.pieces.size(),
                        job.options.maxStages, result.sheets.size(), job.boards);
        }
        for (std::size_t s = 0; s < result.sheets.size() && job.options.maxStages > 0; ++s)
            EXPECT_LE(test::cuttingStages(rectsOf(result.sheets[s]), job.sheet.kerf, job.options.firstCutsAlongLength),
                      job.options.maxStages)
                << "board " << s + 1;
    }
    std::printf("%u of %u jobs on more boards than they were cut from\n", more, jobs);
    EXPECT_LE(more, jobs / 50);
}

// Boards nearly but not quite full (one part in five 1 to 10 mm short): four jobs of the
// generator above that all came back on a board more before blocks a few millimetres apart were
// joined, the shorter leaving a sliver. The searches' orders are shuffled, so one of them may
// still miss.
TEST(Guillotine, NearlyFullBoardsGoBackOnAsManyBoards)
{
    int more = 0;
    for (const std::uint32_t seed : {3u, 6u, 9u, 27u}) {
        const WholeBoardsJob job = wholeBoardsJob(seed, 20, 40, 5);
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ": " << job.pieces.size() << " parts, stages "
                                          << job.options.maxStages);
        const PackResult result = packPieces(job.pieces, job.sheet, job.options);
        for (const std::string& fault : layoutFaults(job.pieces, job.sheet, result))
            ADD_FAILURE() << fault;
        EXPECT_LE(result.sheets.size(), job.boards + 1);
        more += result.sheets.size() > job.boards ? 1 : 0;
    }
    EXPECT_LE(more, 1);
}

// The two searches for boards cut whole alone, on a board of 1000 x 500 less the kerf's share or
// smaller: parts that fill it exactly, parts that leave slack, a part a few millimetres short of
// its neighbour, a part that fits only turned beside one that keeps its grain, parts that tile it
// only as a pinwheel (no cut runs edge to edge through it), more parts than the boards hold, and
// for the block search parts that need three stages, with three and with two allowed.
TEST(Guillotine, SearchesForBoardsCutWholeFindThemOrNone)
{
    struct WholeCase {
        const char* name;
        std::int64_t length, width, kerf;
        std::vector<Piece> pieces;
        std::size_t boards; // 0: none found
        int maxStages = 0;  // the block search only
    };
    // A part the board's height beside two one above the other, all with grain: three stages,
    // first cuts along the length.
    const std::vector<Piece> column{{100, 200, false}, {200, 100, false}, {200, 100, false}};
    const std::vector<WholeCase> cases = {
        {"four quarters a kerf apart", 1000, 500, 4, std::vector<Piece>(4, Piece{498, 248, false}), 1},
        {"four smaller parts, slack between them", 1000, 500, 4, std::vector<Piece>(4, Piece{490, 240, false}), 1},
        {"a part 4 mm short of its neighbour", 1000, 500, 0,
         {{500, 250, false}, {500, 250, false}, {500, 250, false}, {496, 250, false}}, 1},
        {"a part that fits only turned", 300, 200, 0, {{200, 200, false}, {200, 100, true}}, 1},
        {"a pinwheel is the only tiling", 300, 300, 0,
         {{200, 100, false}, {200, 100, false}, {100, 200, false}, {100, 200, false}, {100, 100, false}}, 0},
        {"more than the board holds", 300, 300, 0, std::vector<Piece>(4, Piece{200, 200, true}), 0},
        {"three stages allowed", 300, 200, 0, column, 1, 3},
        {"two stages allowed", 300, 200, 0, column, 0, 2},
    };
    using Search = std::vector<StripBoard> (*)(const StripSearch&, std::uint64_t*);
    const std::array<std::pair<const char*, Search>, 2> searches{{{"tiling", &tilingSearch}, {"blocks", &blockSearch}}};
    for (const auto& [searchName, run] : searches)
        for (const WholeCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << searchName << ": " << c.name);
            if (c.maxStages > 0 && run != &blockSearch)
                continue;
            std::vector<std::uint32_t> which(c.pieces.size());
            for (std::uint32_t i = 0; i < which.size(); ++i)
                which[i] = i;
            StripSearch search;
            search.pieces = c.pieces;
            search.which = which;
            search.length = c.length;
            search.width = c.width;
            search.kerf = c.kerf;
            search.lowerBound = 1;
            search.maxStages = c.maxStages;
            search.steps = 1'000'000;
            const std::vector<StripBoard> boards = run(search, nullptr);
            ASSERT_EQ(boards.size(), c.boards);
            if (c.boards == 0)
                continue;
            std::vector<test::Rect> rects;
            for (const Placement& p : boards[0].parts) {
                const Piece& piece = c.pieces[p.piece];
                EXPECT_TRUE(piece.mayTurn || !p.rotated) << "part " << p.piece << " turned against its grain";
                EXPECT_EQ(p.dx, p.rotated ? piece.width : piece.length) << "part " << p.piece;
                EXPECT_EQ(p.dy, p.rotated ? piece.length : piece.width) << "part " << p.piece;
                EXPECT_LE(p.x + p.dx, c.length);
                EXPECT_LE(p.y + p.dy, c.width);
                for (const test::Rect& r : rects)
                    EXPECT_TRUE(p.x + p.dx + c.kerf <= r.x || r.x + r.dx + c.kerf <= p.x || p.y + p.dy + c.kerf <= r.y ||
                                r.y + r.dy + c.kerf <= p.y)
                        << "part " << p.piece << " overlaps another or its kerf";
                rects.push_back({p.x, p.y, p.dx, p.dy});
            }
            EXPECT_EQ(rects.size(), c.pieces.size());
            const int stages = test::cuttingStages(rects, static_cast<std::int32_t>(c.kerf), true);
            EXPECT_GE(stages, 0);
            if (c.maxStages > 0) {
                EXPECT_LE(stages, c.maxStages);
            }
        }
}

// Every board stays open: a piece that comes late fills the gap on a board opened long before,
// however many boards came after it. The starts alone must find it.
TEST(Guillotine, ALatePieceFillsAGapOnAnEarlyBoard)
{
    std::vector<Piece> pieces(150, Piece{1000, 700, true});
    pieces.insert(pieces.end(), 150, Piece{1000, 300, true});
    const PackResult result = packChecked(pieces, {1000, 1000, 0, 0, 0, 0, 0}, 0);
    EXPECT_EQ(result.sheets.size(), 150u);
}

TEST(Guillotine, CancelledPackingStillPlacesEveryPiece)
{
    const auto instance = test::readBinPackingInstance(KORVADEL_LAYOUT_TEST_INSTANCES, "Class_07.2bp_60_2");
    const std::atomic<bool> cancel{true};
    const PackResult result = packPieces(instance.pieces, instance.sheet, {kTestEffort, &cancel});
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(layoutFaults(instance.pieces, instance.sheet, result).empty());
}

TEST(Guillotine, LowerBoundCountsPartsThatCannotShareABoard)
{
    const Sheet sheet{100, 100, 0, 0, 0, 0, 0};
    // Three parts over half the board both ways: three boards, though the area says two.
    EXPECT_EQ(sheetLowerBound(std::vector<Piece>{{51, 51, true}, {51, 51, true}, {51, 51, true}}, sheet), 3u);
    // Two parts of 95 leave gaps of 5 beside them, too narrow for a part of 30: a third board,
    // though the area and the parts alone say two.
    EXPECT_EQ(sheetLowerBound(std::vector<Piece>{{95, 95, true}, {95, 95, true}, {30, 30, true}}, sheet), 3u);
    // A gap of 40 beside a part of 60 may take the others as far as the area goes.
    EXPECT_EQ(sheetLowerBound(std::vector<Piece>{{60, 60, true}, {40, 40, true}, {40, 20, true}}, sheet), 1u);
    // Turned, a long thin part is not over half both ways.
    EXPECT_EQ(sheetLowerBound(std::vector<Piece>{{90, 30, true}, {90, 30, true}}, sheet), 1u);
    // With a kerf of 4, two parts of 49 cannot stand side by side.
    const Sheet kerf{100, 100, 0, 0, 0, 0, 4};
    EXPECT_EQ(sheetLowerBound(std::vector<Piece>{{49, 49, true}, {49, 49, true}}, kerf), 2u);
}

// The validator must catch what a faulty packer would produce.
TEST(LayoutValidator, FindsEachKindOfFault)
{
    const Sheet sheet{100, 100, 5, 5, 5, 5, 2};
    const std::vector<Piece> pieces = {{40, 40, true}, {40, 40, false}, {30, 20, false}};
    const auto faultsOf = [&](std::vector<Placement> parts, std::vector<std::size_t> tooLarge = {}) {
        PackResult r;
        r.sheets.push_back({std::move(parts), 0});
        r.tooLarge = std::move(tooLarge);
        return layoutFaults(pieces, sheet, r).size();
    };
    const Placement a{0, 5, 5, 40, 40, false};
    const Placement b{1, 47, 5, 40, 40, false};
    const Placement c{2, 5, 47, 30, 20, false};
    EXPECT_EQ(faultsOf({a, b, c}), 0u);
    EXPECT_GT(faultsOf({a, b}), 0u);                            // a piece missing
    EXPECT_GT(faultsOf({a, b, c, c}), 0u);                      // a piece twice
    EXPECT_GT(faultsOf({a, {1, 46, 5, 40, 40, false}, c}), 0u); // closer than the kerf
    EXPECT_GT(faultsOf({{0, 4, 5, 40, 40, false}, b, c}), 0u);  // in the trim
    EXPECT_GT(faultsOf({a, b, {2, 5, 47, 20, 30, true}}), 0u);  // turned against the grain
    EXPECT_GT(faultsOf({a, b, {2, 5, 47, 20, 30, false}}), 0u); // the wrong size
    EXPECT_GT(faultsOf({a, b}, {2}), 0u);                       // listed too large, but fits
    // A pinwheel: no straight cut crosses the board without cutting a part.
    EXPECT_FALSE(test::guillotineCuttable(
        {{0, 0, 60, 30}, {60, 0, 40, 60}, {40, 60, 60, 40}, {0, 30, 40, 70}, {40, 30, 20, 30}}, 0));
    EXPECT_TRUE(test::guillotineCuttable({{0, 0, 60, 30}, {0, 30, 60, 70}, {60, 0, 40, 100}}, 0));
}

TEST(LayoutValidator, CountsTheCuttingStagesFromEitherDirection)
{
    // Two strips along x, parts side by side in each; the lower one's second part shorter than
    // its strip (trimmed, no stage of its own).
    const std::vector<test::Rect> twoStrips = {{0, 0, 40, 30}, {42, 0, 30, 20}, {0, 32, 50, 40}, {52, 32, 48, 40}};
    EXPECT_EQ(test::cuttingStages(twoStrips, 2, true), 2);
    EXPECT_EQ(test::cuttingStages(twoStrips, 2, false), 3); // an uncut first stage, then the same two
    // A stack of two parts in a strip: a third stage.
    const std::vector<test::Rect> stacked = {{0, 0, 40, 30}, {42, 0, 30, 14}, {42, 16, 30, 14}};
    EXPECT_EQ(test::cuttingStages(stacked, 2, true), 3);
    // The kerf decides whether a cut fits between two parts.
    EXPECT_EQ(test::cuttingStages({{0, 0, 40, 30}, {41, 0, 30, 30}}, 2, false), -1);
    EXPECT_EQ(test::cuttingStages({{0, 0, 40, 30}}, 2, true), 0);
    EXPECT_EQ(test::cuttingStages(
                  {{0, 0, 60, 30}, {60, 0, 40, 60}, {40, 60, 60, 40}, {0, 30, 40, 70}, {40, 30, 20, 30}}, 0, true),
              -1);
}

} // namespace
} // namespace korvadel::layout
