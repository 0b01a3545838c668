#include "layout/job_layout.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>

#include "layout/quote.h"
#include "support/element_builders.h"
#include "support/layout_jobs.h"
#include "support/layout_validator.h"

namespace korvadel::layout {
namespace {

constexpr std::uint64_t kTestEffort = 3'000'000;

JobMaterial material(std::string_view code, std::int32_t length, std::int32_t width, bool grain)
{
    JobMaterial m;
    m.setCode(code);
    m.setLabel(std::string(code) + " ploca");
    m.setLength(length);
    m.setWidth(width);
    m.setGrain(grain ? 1 : 0);
    return m;
}

// Checks every material's boards with the validator, the job's elements as its pieces: each
// piece of each element once, on a board or listed as not placed.
void expectValid(const Job& job, const LayoutSettings& settings, const JobLayout& layout)
{
    std::map<std::size_t, int> pieces; // rb -> pieces seen
    for (const NotPlacedPiece& n : layout.notPlaced)
        ++pieces[n.rb];
    for (std::size_t m = 0; m < layout.materials.size(); ++m) {
        const MaterialLayout& material = layout.materials[m];
        EXPECT_EQ(material.sheet.kerf, settings.kerf);
        std::vector<Piece> asPieces;
        PackResult result;
        for (const LayoutBoard& board : layout.boards) {
            if (board.material != m)
                continue;
            SheetLayout sheet;
            for (const LayoutPart& part : board.parts) {
                const Element& e = job.elements.at(part.rb - 1);
                ++pieces[part.rb];
                sheet.parts.push_back({asPieces.size(), part.x, part.y, part.dx, part.dy, part.rotated});
                asPieces.push_back({e.length(), e.width(), !part.followsGrain});
                EXPECT_EQ(part.followsGrain, e.texture() != 0 && material.grain);
            }
            result.sheets.push_back(std::move(sheet));
        }
        for (const std::string& fault : test::layoutFaults(asPieces, material.sheet, result))
            ADD_FAILURE() << material.code << ": " << fault;
    }
    for (std::size_t rb = 1; rb <= job.elements.size(); ++rb)
        EXPECT_EQ(pieces[rb], job.elements[rb - 1].quantity()) << "element " << rb;
}

TEST(JobLayout, PiecesGoOnTheirMaterialsBoardsOrAreListedWithTheReason)
{
    Job job;
    job.materials = {material("A", 1000, 500, true), material("B", 600, 400, false), material("C", 0, 0, false)};
    job.currentMaterialPosition = 2;
    test::ElementFields withGrain{.length = 300, .width = 450, .quantity = 3, .texture = 1, .materialIndex = 1};
    job.elements = {
        test::makeElement(withGrain), // 1: A, may not turn
        test::makeElement({.length = 450, .width = 300, .quantity = 2, .texture = 1, .materialIndex = 2}), // 2: B
        test::makeElement({.length = 200, .width = 100, .quantity = 1}),                      // 3: the current one, B
        test::makeElement({.length = 2000, .width = 100, .quantity = 2, .materialIndex = 1}), // 4: too long
        test::makeElement({.length = 100, .width = 100, .quantity = 1, .materialIndex = 3}),  // 5: no board size
        test::makeElement({.length = 100, .width = 0, .quantity = 1, .materialIndex = 1}),    // 6: no size
    };
    const LayoutSettings settings{2, {5, 5, 5, 5}};
    const JobLayout layout = layoutJob(job, settings, {kTestEffort, nullptr});
    expectValid(job, settings, layout);

    ASSERT_EQ(layout.materials.size(), 3u);
    EXPECT_EQ(layout.materials[0].code, "A");
    // Three 300 x 450 parts with grain on a 990 x 490 board: they stand side by side.
    EXPECT_EQ(layout.boardsOf(1), 1u);
    // B has grain off, so the textured parts turn: two 450 x 300 and a 200 x 100 on 590 x 390.
    EXPECT_EQ(layout.boardsOf(2), 2u);
    EXPECT_EQ(layout.materials[1].pieces, 3u);
    EXPECT_EQ(layout.boardsOf(3), 0u);

    std::vector<std::pair<std::size_t, NotPlacedReason>> notPlaced;
    for (const NotPlacedPiece& n : layout.notPlaced)
        notPlaced.emplace_back(n.rb, n.reason);
    const std::vector<std::pair<std::size_t, NotPlacedReason>> expected = {{4, NotPlacedReason::TooLarge},
                                                                           {4, NotPlacedReason::TooLarge},
                                                                           {5, NotPlacedReason::NoBoardSize},
                                                                           {6, NotPlacedReason::NoSize}};
    EXPECT_EQ(notPlaced, expected);

    const MaterialLayout& a = layout.materials[0];
    EXPECT_NEAR(a.usableArea, 0.990 * 0.490, 1e-9);
    EXPECT_NEAR(a.partsArea, 3 * 0.300 * 0.450, 1e-9);
    EXPECT_NEAR(a.yieldPercent(), 100 * 0.405 / 0.4851, 1e-9);
    EXPECT_NEAR(a.waste(), 0.4851 - 0.405, 1e-9);
    EXPECT_EQ(a.notPlaced, 2u);
    // Four trim cuts and the cuts between and along the parts.
    EXPECT_GT(a.cutLength, 2 * (1.0 + 0.5));
}

TEST(JobLayout, TrimsThatTakeTheWholeBoardAreSaidSo)
{
    Job job;
    job.materials = {material("A", 1400, 700, false)};
    job.elements = {test::makeElement({.length = 100, .width = 100, .quantity = 1, .materialIndex = 1})};
    const JobLayout layout = layoutJob(job, {0, {700, 700, 0, 0}}, {kTestEffort, nullptr});
    ASSERT_EQ(layout.notPlaced.size(), 1u);
    EXPECT_EQ(layout.notPlaced[0].reason, NotPlacedReason::TrimmedAway);
    EXPECT_EQ(notPlacedText(layout.notPlaced[0], layout), "the trims leave nothing of its 1400 x 700 mm board");
    EXPECT_EQ(notPlacedReason(layout.notPlaced[0], layout), "obrez ne ostavlja nista od table 1400 x 700 mm");
}

TEST(JobLayout, TooLargeNamesTheGrainOnlyForAPartThatFollowsIt)
{
    Job job;
    job.materials = {material("G", 1000, 500, true), material("N", 1000, 500, false)};
    job.elements = {
        test::makeElement({.length = 1200, .width = 100, .quantity = 1, .texture = 1, .materialIndex = 1}),
        test::makeElement({.length = 1200, .width = 100, .quantity = 1, .texture = 0, .materialIndex = 1}),
        test::makeElement({.length = 1200, .width = 100, .quantity = 1, .texture = 1, .materialIndex = 2}),
        // Turned, it would fit the board's length; with the grain it may not turn.
        test::makeElement({.length = 100, .width = 900, .quantity = 1, .texture = 1, .materialIndex = 1}),
    };
    const JobLayout layout = layoutJob(job, {0, {}}, {kTestEffort, nullptr});
    std::vector<std::string> texts;
    for (const NotPlacedPiece& n : layout.notPlaced)
        texts.push_back(notPlacedText(n, layout));
    const std::vector<std::string> expected = {
        "larger than the trimmed board 1000 x 500 mm (with the grain)",
        "larger than the trimmed board 1000 x 500 mm",
        "larger than the trimmed board 1000 x 500 mm",
        "larger than the trimmed board 1000 x 500 mm (with the grain)",
    };
    EXPECT_EQ(texts, expected);
    // The operator's wording (cutting sheet, status lines, quote) follows the same pieces.
    texts.clear();
    for (const NotPlacedPiece& n : layout.notPlaced)
        texts.push_back(notPlacedReason(n, layout));
    const std::vector<std::string> worded = {
        "veci od table posle obreza 1000 x 500 mm (po smeru godova)",
        "veci od table posle obreza 1000 x 500 mm",
        "veci od table posle obreza 1000 x 500 mm",
        "veci od table posle obreza 1000 x 500 mm (po smeru godova)",
    };
    EXPECT_EQ(texts, worded);
}

TEST(JobLayout, WithoutAnyMaterialNothingIsPlaced)
{
    Job job;
    job.elements = {test::makeElement(500, 300, "A", 2)};
    const JobLayout layout = layoutJob(job, {}, {kTestEffort, nullptr});
    EXPECT_TRUE(layout.boards.empty());
    ASSERT_EQ(layout.notPlaced.size(), 2u);
    EXPECT_EQ(layout.notPlaced[0].reason, NotPlacedReason::NoMaterial);
}

// The element count's limit times the quantity's: billions of pieces. Past a million the job is
// not laid out at all (and no piece is listed), at once and in little memory; a million is.
TEST(JobLayout, AJobOfMoreThanAMillionPiecesIsTooLargeToLayOut)
{
    Job job;
    job.materials = {material("IV18", 2800, 2070, false)};
    job.currentMaterialPosition = 1;
    job.elements.assign(65'535, test::makeElement(500, 300, "A", 65'535));
    JobLayout layout = layoutJob(job, {}, {kTestEffort, nullptr});
    EXPECT_TRUE(layout.tooLarge);
    EXPECT_EQ(layout.pieces, 65'535ull * 65'535ull);
    EXPECT_TRUE(layout.boards.empty());
    EXPECT_TRUE(layout.materials.empty());
    EXPECT_TRUE(layout.notPlaced.empty());
    EXPECT_EQ(tooLargeText(layout), "too large to lay out: 4294836225 pieces, at most 1000000");
    EXPECT_EQ(tooLargeReason(layout), "posao je prevelik za krojnu listu: 4294836225 komada, najvise 1000000");
    // The quote says why it has no boards.
    EXPECT_EQ(computeQuote(job, layout, QuoteSettings{}).warnings,
              std::vector<std::string>{"Krojna lista nije izracunata, posao je prevelik za krojnu listu: 4294836225 "
                                       "komada, najvise 1000000."});

    // One piece past the limit, with no material at all: still not laid out, nothing listed.
    job.materials.clear();
    job.currentMaterialPosition = 0;
    job.elements.assign(1, test::makeElement(500, 300, "A", 1));
    for (int i = 0; i < 20; ++i)
        job.elements.push_back(test::makeElement(500, 300, "B", 50'000));
    EXPECT_TRUE(layoutJob(job, {}, {kTestEffort, nullptr}).tooLarge);
    job.elements.erase(job.elements.begin());
    layout = layoutJob(job, {}, {kTestEffort, nullptr});
    EXPECT_FALSE(layout.tooLarge);
    EXPECT_EQ(layout.notPlaced.size(), 1'000'000u);
}

// A newer change or a closed window cancels the worker: a layout cancelled before it starts lays
// out no material at all (each material still to come is skipped, not packed and thrown away).
TEST(JobLayout, ACancelledLayoutLaysOutNoMaterialStillToCome)
{
    const Job job = test::makeWorkshopLayoutJob(20'000, 3, 5);
    std::atomic<bool> cancel{true};
    const JobLayout layout = layoutJob(job, {4, {10, 10, 10, 10}, 3}, {PackOptions::kDefaultEffort, &cancel});
    EXPECT_TRUE(layout.cancelled);
    EXPECT_TRUE(layout.boards.empty());
    for (const MaterialLayout& material : layout.materials)
        EXPECT_EQ(material.boards, 0u) << material.position;
}

TEST(JobLayout, GeneratedWorkshopJobsAreValid)
{
    for (const std::uint32_t seed : {7u, 8u}) {
        const Job job = test::makeWorkshopLayoutJob(300, 3, seed);
        const LayoutSettings settings{4, {10, 10, 10, 10}};
        const JobLayout layout = layoutJob(job, settings, {kTestEffort, nullptr});
        expectValid(job, settings, layout);
        EXPECT_TRUE(layout.notPlaced.empty());
        for (const MaterialLayout& m : layout.materials)
            EXPECT_GE(m.boards, m.lowerBound);
    }
}

TEST(JobLayout, SettingsGiveTheKerfTheTrimsInForceAndHowTheBoardsAreCut)
{
    SettingsBlock s;
    EXPECT_EQ(layoutSettings(s), LayoutSettings{}); // a block from before the settings
    EXPECT_EQ(layoutSettings(s).kerf, 4);
    s.setCuttingStages(3);
    s.setFirstCutsAlongLength(false);
    s.setOffcutMinimumLength(600);
    s.setOffcutMinimumWidth(250);
    EXPECT_EQ(layoutSettings(s).maxStages, 3);
    EXPECT_FALSE(layoutSettings(s).firstCutsAlongLength);
    EXPECT_EQ(layoutSettings(s).offcutMinLength, 600);
    EXPECT_EQ(layoutSettings(s).offcutMinWidth, 250);
    s.setSawKerf(0);
    EXPECT_EQ(layoutSettings(s).kerf, 0);
    s.setSawKerf(3);
    s.setTrimSet(2, {1, 2, 3, 4});
    s.setTrimSetSelector(1);
    const LayoutSettings settings = layoutSettings(s);
    EXPECT_EQ(settings.kerf, 3);
    EXPECT_EQ(settings.trims, (TrimSet{1, 2, 3, 4}));
    s.setTrimSetSelector(2);
    EXPECT_EQ(layoutSettings(s).trims, TrimSet{});
}

} // namespace
} // namespace korvadel::layout
