// The commands that merge another job's lists into a job: what each merges, and that the job
// stays as it was when the merge is refused.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/commands/bulk_element_commands.h"
#include "model/commands/element_clipboard.h"
#include "model/commands/merge_commands.h"
#include "model/files/job_file.h"
#include "support/catalogue_builders.h"
#include "support/command_checks.h"
#include "support/element_builders.h"
#include "support/job_assertions.h"

using namespace korvadel;
using namespace korvadel::test;


TEST(BulkRecall, RemembersElementsWithTheirListsAndMergesThemByCode)
{
    // Job A: band 3 is KT22, band 4 a band nobody knows; material 1 is M1.
    Job a = jobOf({part(900, 300, 2, {3, 0, 4, 4}, 0, "A1", 1), part(600, 400, 1, {3, 3, 0, 0}, 0, "A2", 1),
                   part(500, 500, 9, {}, 0, "A3", 1)});
    a.edgeBands = {makeBand(3, "KT22"), makeBand(4, "NEMA")};
    a.materials = {makeBoard("M1", "Iveral")};
    a.elements[1].setAddInfoId(1);
    a.addInfo = {makeInfo(1, {"napomena"})};

    ElementClipboard clipboard;
    EXPECT_TRUE(clipboard.empty());
    clipboard.remember(a, selectedElements(a, {0, 1, 2})); // the empty row and two elements
    ASSERT_FALSE(clipboard.empty());
    const std::shared_ptr<const Job> remembered = clipboard.contents();
    EXPECT_EQ(remembered->elements.size(), 2u);
    EXPECT_EQ(remembered->edgeBands.size(), 2u);
    EXPECT_EQ(remembered->materials.size(), 1u);
    EXPECT_EQ(remembered->addInfo.size(), 1u);
    a = Job{}; // the window closes

    // Job B: KT22 is band 7, no materials yet; one element equal to A2 with the same text.
    Job b = jobOf({part(400, 600, 5, {0, 0, 7, 7}, 0, "A2"), part(2000, 100, 1)});
    b.elements[0].setAddInfoId(1);
    b.addInfo = {makeInfo(1, {"napomena"})};
    b.edgeBands = {makeBand(7, "kt22")};
    const BoardCatalogue boards = {makeBoard("m1", "Iveral bela")};
    const EdgeBandCatalogue bands = {makeEdgeBand("KT22", "bela")};

    RecallElementsCommand command(clipboard.contents(), boards, bands, true);
    expectExactRevert(b, command, [](const Job& j) {
        // A2 only added its quantity to B's rotated equal; A1 arrived, sorted by length.
        EXPECT_EQ(sizes(j), (std::vector<std::pair<int, int>>{{2000, 100}, {900, 300}, {400, 600}}));
        EXPECT_EQ(j.elements[2].quantity(), 6);
        EXPECT_EQ(j.elements[1].edges(), (std::array<std::uint8_t, 4>{7, 0, 0, 0}));
        EXPECT_EQ(j.elements[1].materialIndex(), 1);
        ASSERT_EQ(j.materials.size(), 1u);
        EXPECT_EQ(j.materials[0].code(), "m1");
        EXPECT_EQ(j.currentMaterialPosition, 1);
        EXPECT_EQ(j.currentMaterialCode, "m1");
    });
    EXPECT_EQ(command.report().materialsAdded, 1);
    EXPECT_EQ(command.report().bandsMissing, 1);
    EXPECT_NE(command.report().text.find("Sifra: \"NEMA\""), std::string::npos);
    EXPECT_NE(command.report().text.find("01. element \"900 x 300\" - uklonjeno kantovanje sa 2 stranice!"),
              std::string::npos);

    // The clipboard keeps its contents for the next recall.
    EXPECT_EQ(clipboard.contents(), remembered);
    Job c;
    RecallElementsCommand again(clipboard.contents(), boards, bands, false);
    again.apply(c);
    EXPECT_EQ(sizes(c), (std::vector<std::pair<int, int>>{{900, 300}, {600, 400}}));
    EXPECT_TRUE(c.openItems.empty());
}

TEST(ElementLimit, RecallAndMergeThatWouldPassTheLimitLeaveTheJobAsItWas)
{
    Job full;
    full.elements.assign(kMaxJobElements - 1, makeElement(100, 100, "x"));
    auto source = std::make_shared<Job>();
    source->elements = {makeElement(300, 200, "a"), makeElement(400, 200, "b")};
    const BoardCatalogue boards;
    const EdgeBandCatalogue bands;
    const std::vector<std::uint8_t> before = encodeJobFile(full).value();

    RecallElementsCommand recall(source, boards, bands, true);
    recall.apply(full);
    EXPECT_TRUE(recall.refused());
    EXPECT_EQ(encodeJobFile(full).value(), before);
    recall.revert(full);
    EXPECT_EQ(encodeJobFile(full).value(), before);

    MergeJobCommand merge(*source, boards, bands, false);
    merge.apply(full);
    EXPECT_TRUE(merge.refused());
    EXPECT_EQ(encodeJobFile(full).value(), before);
    merge.revert(full);
    EXPECT_EQ(encodeJobFile(full).value(), before);

    // One element still fits.
    source->elements.pop_back();
    RecallElementsCommand one(source, boards, bands, false);
    one.apply(full);
    EXPECT_FALSE(one.refused());
    EXPECT_EQ(full.elements.size(), kMaxJobElements);
}
