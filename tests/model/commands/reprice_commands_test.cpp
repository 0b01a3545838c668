/*
 * Checks that repricing from the board and band catalogues copies only their prices into the job,
 * matching codes regardless of letter case, and that it reverts exactly. The report lists each
 * price that actually changed, and running it again at catalogue prices records no changes.
 */
#include <gtest/gtest.h>

#include "model/commands/reprice_commands.h"
#include "support/catalogue_builders.h"
#include "support/command_checks.h"

using namespace korvadel;
using namespace korvadel::test;

TEST(RepriceFromCatalogue, TakesTheCataloguesPricesInOneStepAndNamesThem)
{
    Job job;
    job.materials = {makeBoard("IV18", "stored", 2800, 2070, 0, 9.80), makeBoard("GONE", "not in the catalogue", 2800,
                                                                                  2070, 0, 5),
                     makeBoard("SAME", "same price", 2800, 2070, 0, 7)};
    job.edgeBands = {makeBand(1, "be1", "band", 0.30), makeBand(2, "BE2", "band", 0.50)};
    job.elements = {part(500, 400)};

    // SAME already costs 7, so it is left out of the report, and GONE has no catalogue entry and
    // keeps its price of 5.
    BoardCatalogue boards{makeBoard("iv18", "catalogue", 3000, 2000, 1, 10.50), makeBoard("SAME", "x", 1, 1, 0, 7)};
    EdgeBandCatalogue bands{makeEdgeBand("BE1", "b", 1, 22, 0.35)};
    RepriceFromCatalogueCommand command(boards, bands);
    expectExactRevert(job, command, [](const Job& j) {
        EXPECT_EQ(j.materials[0].pricePerSquareMetre(), 10.50);
        EXPECT_EQ(j.materials[0].label(), "stored"); // only the price is the catalogue's
        EXPECT_EQ(j.materials[0].length(), 2800);
        EXPECT_EQ(j.materials[1].pricePerSquareMetre(), 5);
        EXPECT_NEAR(j.edgeBands[0].price(), 0.35, 1e-9);
        EXPECT_NEAR(j.edgeBands[1].price(), 0.50, 1e-9);
    });
    // The report uses the job's spelling of each code (IV18, be1) rather than the catalogue's.
    EXPECT_EQ(command.report(2), (std::vector<std::string>{"IV18: 9.80 -> 10.50", "be1: 0.30 -> 0.35"}));

    // Already at the catalogue's prices: nothing to name, nothing to undo.
    RepriceFromCatalogueCommand again(boards, bands);
    again.apply(job);
    EXPECT_TRUE(again.changes().empty());
}
