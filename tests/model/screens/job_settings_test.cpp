/*
 * Checks how JobSettings combines a program's settings block with a job's current material. Board
 * size, price, grain default, label and catalogue position come from the job's own material
 * record. Trims and every other setting come from the program block. The first helper builds a
 * block whose material fields hold values no test expects, so any value read from the block shows
 * up. jobOn fills a job's material list and picks the current one by its 1-based position. The
 * tests also cover usable size under each trim selector, jobs with no usable current material, and
 * carryInto, which writes only the eight material fields into a block.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/screens/job_settings.h"
#include "support/catalogue_builders.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// A program block that carries a material of some other job, to be ignored.
SettingsBlock programCarryingAnotherMaterial()
{
    // Every material field here differs from what any test expects, and grain 0 contrasts with job
    // materials that read as grain on; selector 0 puts trim set 1 in force, so usable sizes below
    // subtract 10 + 10 from the length and 5 + 5 from the width.
    SettingsBlock s;
    s.setRoundingExponent(-2);
    s.setBoardLength(4100);
    s.setBoardWidth(1300);
    s.setUsableBoardLength(4090);
    s.setUsableBoardWidth(1290);
    s.setBoardPricePerSquareMetre(99.0);
    s.setGrainDefault(0);
    s.setMaterialCataloguePosition(7);
    s.setMaterialLabel("Druga ploca");
    s.setTrimSet(1, {10, 10, 5, 5});
    s.setTrimSet(2, {0, 30, 0, 20});
    s.setTrimSetSelector(0);
    return s;
}

// Copies the materials in order and records current as a 1-based position; code and label are
// copied only when that position names an existing material, so a current of 0 or one past the
// list leaves them empty.
Job jobOn(const std::vector<BoardMaterial>& materials, int current)
{
    Job job;
    for (const BoardMaterial& m : materials)
        job.materials.push_back(m);
    job.currentMaterialPosition = current;
    // The current >= 1 test is evaluated first, so a zero or negative current never reaches the
    // size comparison with its cast value.
    if (const auto k = static_cast<std::size_t>(current); current >= 1 && k <= materials.size()) {
        job.currentMaterialCode = materials[k - 1].code();
        job.currentMaterialLabel = materials[k - 1].label();
    }
    return job;
}

} // namespace

TEST(JobSettings, EachJobHasItsOwnMaterialWhateverTheBlockCarries)
{
    const SettingsBlock program = programCarryingAnotherMaterial();
    const BoardCatalogue boards = {makeBoard("MDF19", "Medijapan"), makeBoard("iv18", "Iveral")};
    // Job a's only material has grain on at 12.5 per m²; job b's current material is its second,
    // at position 2.
    const Job a = jobOn({makeBoard("IV18", "Iveral bela", 2800, 2070, 1, 12.5)}, 1);
    const Job b = jobOn({makeBoard("X", "X"), makeBoard("MDF19", "Medijapan 19", 3660, 1830, 0, 8.0)}, 2);

    // Both read the same program block, so any difference between sa and sb comes from the jobs
    // alone.
    const JobSettings sa(program, a, boards);
    const JobSettings sb(program, b, boards);
    EXPECT_EQ(sa.boardLength(), 2800);
    // 2070 less set 1's width trims of 5 + 5 gives 2060.
    EXPECT_EQ(sa.usableBoardWidth(), 2060);
    EXPECT_EQ(sa.pricePerSquareMetre(), 12.5);
    EXPECT_TRUE(sa.grainDefault());
    EXPECT_EQ(sa.cataloguePosition(), 3); // found ignoring case, second entry + 1
    EXPECT_EQ(sb.boardLength(), 3660);
    // With the program's set 1: 3660 - 20 = 3640 and 1830 - 10 = 1820.
    EXPECT_EQ(sb.usableBoardLength(), 3640);
    EXPECT_EQ(sb.usableBoardWidth(), 1820);
    EXPECT_EQ(sb.pricePerSquareMetre(), 8.0);
    EXPECT_FALSE(sb.grainDefault());
    // MDF19 is the catalogue's first entry, so by the same rule its position is 2; the label
    // reported is the job's, not the catalogue's.
    EXPECT_EQ(sb.cataloguePosition(), 2);
    EXPECT_EQ(sb.materialLabel(), "Medijapan 19");
    // Every other setting is the program's.
    EXPECT_EQ(sb.block().roundingExponent(), -2);
    EXPECT_EQ(sb.block().trimSet(2), program.trimSet(2));

    // Carrying a job's material into the program's block writes the eight fields that hold one and
    // nothing else; job a carried after b reads as a.
    SettingsBlock shared = program;
    // b's width lands first so the test can see a's carry replace it.
    sb.carryInto(shared);
    EXPECT_EQ(shared.boardWidth(), 1830);
    sa.carryInto(shared);
    EXPECT_EQ(shared.boardLength(), 2800);
    EXPECT_EQ(shared.boardWidth(), 2070);
    // The usable length written is computed with the program's trims: 2800 - 20.
    EXPECT_EQ(shared.usableBoardLength(), 2780);
    EXPECT_EQ(shared.usableBoardWidth(), 2060);
    EXPECT_EQ(shared.boardPricePerSquareMetre(), 12.5);
    EXPECT_EQ(shared.grainDefault(), 1);
    EXPECT_EQ(shared.materialCataloguePosition(), 3);
    EXPECT_EQ(shared.materialLabel(), "Iveral bela");
    // The spans match the offsets pinned in the settings block test: 19..26 usable sizes, 58..65
    // board size, 82..89 price, 237 grain, 497..539 catalogue position and label.
    const auto inField = [](std::size_t i) {
        return (i >= 19 && i < 27) || (i >= 58 && i < 66) || (i >= 82 && i < 90) || i == 237 || (i >= 497 && i < 540);
    };
    for (std::size_t i = 0; i < SettingsBlock::kSize; ++i) {
        if (!inField(i)) {
            EXPECT_EQ(shared.bytes()[i], program.bytes()[i]) << "byte " << i;
        }
    }
}

TEST(JobSettings, UsableSizeIsTheBoardLessTheTrimsInForce)
{
    struct Case {
        std::uint8_t selector;
        std::int32_t boardLength, boardWidth;
        std::int32_t usableLength, usableWidth;
    };
    const Case cases[] = {
        {0, 2800, 2070, 2780, 2060}, // set 1: 10 + 10, 5 + 5
        {1, 2800, 2070, 2770, 2050}, // set 2: 0 + 30, 0 + 20
        {2, 2800, 2070, 2800, 2070}, // no set
        {0xFF, 2800, 2070, 2800, 2070},
        {1, 25, 2070, -5, 2050}, // trims beyond the board leave a size below 0, as stored
    };
    for (const Case& c : cases) {
        SettingsBlock program = programCarryingAnotherMaterial();
        // Only the selector changes between cases; trim sets 1 and 2 keep the values from
        // programCarryingAnotherMaterial.
        program.setTrimSetSelector(c.selector);
        const Job job = jobOn({makeBoard("A", "A", c.boardLength, c.boardWidth)}, 1);
        // An empty catalogue is enough here, since board and usable sizes do not depend on it.
        const JobSettings s(program, job, {});
        EXPECT_EQ(s.boardLength(), c.boardLength) << int(c.selector);
        EXPECT_EQ(s.usableBoardLength(), c.usableLength) << int(c.selector);
        EXPECT_EQ(s.usableBoardWidth(), c.usableWidth) << int(c.selector);
    }
}

TEST(JobSettings, NoCurrentMaterialMeansNoBoardAndTheGrainDefaultOn)
{
    const SettingsBlock program = programCarryingAnotherMaterial();
    const BoardCatalogue boards = {makeBoard("A", "A")};
    Job fromOldFile; // a file that names a current material but has no materials list
    fromOldFile.currentMaterialCode = "A";
    fromOldFile.currentMaterialLabel = "A ploca";
    // Current 0, current 2 with one material, and a code with no list: none has a current
    // material, even though the catalogue lists code A.
    const Job cases[] = {jobOn({makeBoard("A", "A")}, 0), jobOn({makeBoard("A", "A")}, 2), fromOldFile};
    for (const Job& job : cases) {
        const JobSettings s(program, job, boards);
        EXPECT_FALSE(s.hasCurrentMaterial());
        EXPECT_EQ(s.boardLength(), 0);
        EXPECT_EQ(s.boardWidth(), 0);
        EXPECT_EQ(s.usableBoardLength(), 0);
        EXPECT_EQ(s.usableBoardWidth(), 0);
        EXPECT_EQ(s.pricePerSquareMetre(), 0);
        // The grain default reads on even though the program block stores 0.
        EXPECT_TRUE(s.grainDefault());
        EXPECT_EQ(s.cataloguePosition(), 0);
        EXPECT_EQ(s.materialLabel(), "");
    }
}

// The job's own record counts, even when the catalogue no longer has its code or now lists the
// code with other figures.
TEST(JobSettings, AMaterialTakesItsFiguresFromTheJobNotTheCatalogue)
{
    const SettingsBlock program = programCarryingAnotherMaterial();
    const Job job = jobOn({makeBoard("GONE", "Stara ploca", 2440, 1220, 1, 6.25)}, 1);
    const JobSettings gone(program, job, {makeBoard("A", "A")});
    EXPECT_TRUE(gone.hasCurrentMaterial());
    // GONE is absent from the catalogue, so the position is 0, yet hasCurrentMaterial stays true.
    EXPECT_EQ(gone.cataloguePosition(), 0);
    EXPECT_EQ(gone.boardLength(), 2440);
    // 2440 - 20 with the program's set 1 trims.
    EXPECT_EQ(gone.usableBoardLength(), 2420);
    EXPECT_EQ(gone.pricePerSquareMetre(), 6.25);
    EXPECT_TRUE(gone.grainDefault());
    EXPECT_EQ(gone.materialLabel(), "Stara ploca");

    const JobSettings changed(program, job, {makeBoard("gone", "Nova", 3000, 2000, 0, 50.0)});
    // The code is matched ignoring case as the only entry, giving position 2; only the position
    // follows the catalogue.
    EXPECT_EQ(changed.cataloguePosition(), 2);
    EXPECT_EQ(changed.boardLength(), 2440);
    EXPECT_EQ(changed.pricePerSquareMetre(), 6.25);
    EXPECT_EQ(changed.materialLabel(), "Stara ploca");
}
