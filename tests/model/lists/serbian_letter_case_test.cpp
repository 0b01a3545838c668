// Codes, labels and names written in Serbian match whatever the case of their Č, Ć, Š, Ž and Đ,
// on every path that compares stored text ignoring case.
#include <gtest/gtest.h>

#include "model/lists/billing.h"
#include "model/lists/catalogue.h"
#include "model/lists/merge.h"
#include "model/lists/side_lists.h"
#include "model/files/table_kt.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "util/codec.h"
#include "util/text_tools.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {
std::string cp(std::string_view utf8)
{
    return toWindows1250(utf8);
}
} // namespace

TEST(SerbianLetterCase, LookupsFiltersAndSearch)
{
    const BoardCatalogue boards = {makeBoard(cp("ŠPER18"), cp("ŠPER 18 BUKVA")),
                                   makeBoard(cp("ČAM22"), cp("ČAMOVINA 22")),
                                   makeBoard(cp("ĐUR"), cp("Đurđevak žuti"))};
    ASSERT_NE(findBoardByCode(boards, cp("čam22")), nullptr);
    EXPECT_EQ(findBoardByCode(boards, cp("čam22"))->code(), cp("ČAM22"));
    ASSERT_NE(findBoardByLabel(boards, cp("đurđevak ŽUTI")), nullptr);
    EXPECT_EQ(findBoardByCode(boards, cp("cam22")), nullptr); // C is not Č

    EXPECT_EQ(filterBoards(boards, "", cp("šper")).size(), 1u);
    EXPECT_EQ(filterBoards(boards, cp("đ"), cp("ŽUT")).size(), 1u);

    const EdgeBandCatalogue bands = {makeEdgeBand(cp("ČK1"), cp("ŠLJIVA 22/1"))};
    ASSERT_NE(findEdgeBandByCode(bands, cp("čk1")), nullptr);
    EXPECT_EQ(filterEdgeBands(bands, cp("čk"), cp("šljiva"), 0, 0).size(), 1u);

    // The billing page's index of the other materials: the first record of a code wins.
    const OtherMaterialCatalogue others = {makeOther(cp("ŠARAF-1"), "first"), makeOther(cp("šaraf-1"), "second")};
    const OtherMaterialIndex index(others);
    ASSERT_NE(index.find(cp("Šaraf-1")), nullptr);
    EXPECT_EQ(index.find(cp("Šaraf-1"))->label(), "first");
    EXPECT_EQ(index.find(cp("SARAF-1")), nullptr); // S is not Š

    JobEdgeBandList jobBands = {makeBand(4, cp("ČK1"))};
    ASSERT_NE(findBandByCode(jobBands, cp("čK1")), nullptr);

    // The search field completes "ča" to the entry it starts, whatever the case typed.
    std::vector<std::string> list = {cp("BUKVA"), cp("ČAMOVINA 22"), cp("ŠPER")};
    std::string typed = cp("čam");
    EXPECT_EQ(IncrementalSearch(typed, list, 1), 2);
    EXPECT_EQ(typed, cp("ČAMOVINA 22"));

    // TableKT.csv: the material line's first field is upper-cased before it is compared.
    const std::string table = cp("iverica čamova,K1,K2\r\nŠper,K3\r\n");
    EXPECT_EQ(recommendedBandCodes(table, cp("IVERICA ČAMOVA")), (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(recommendedBandCodes(table, cp("ŠPER")), std::vector<std::string>{"K3"});
}

TEST(SerbianLetterCase, MergeMapsABandWhoseCodeDiffersOnlyInTheCaseOfC)
{
    Job target;
    target.edgeBands = {makeBand(7, cp("čk1"), cp("ŠLJIVA"))};
    Job source;
    source.edgeBands = {makeBand(2, cp("ČK1"), cp("šljiva"))};
    source.elements = {makeElement({.length = 600, .width = 400, .quantity = 1, .edges = {2, 2, 0, 2}})};

    const MergeReport r = mergeJob(target, source, {}, {});
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.bandsMissing, 0);
    ASSERT_EQ(target.elements.size(), 1u);
    EXPECT_EQ(target.elements[0].edges(), (std::array<std::uint8_t, 4>{7, 7, 0, 7}));
    EXPECT_EQ(target.edgeBands.size(), 1u);
}
