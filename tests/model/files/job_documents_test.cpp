/*
 * Loading a job file through loadJob: board materials are replaced by catalogue entries of the
 * same code, failures return only a code, and groups from old levels are folded into the element
 * list with a notice. prepareLoadedJobForWindow picks the current material and sorts on request,
 * and mergeLoadedJob does the same for a job merged into the active one. prepareAndSaveJob merges,
 * sorts and recomputes band lengths in the job it is given before writing it, so the file reads
 * back exactly as the job was left. The last tests cover file-name checks, captions, proposed
 * names and numbered untitled captions.
 */
#include <gtest/gtest.h>

#include "model/files/job_documents.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/job_file_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;

namespace {

// Length and width pairs in list order, so a comparison sees both the order and the orientation of
// each element.
std::vector<std::pair<std::int32_t, std::int32_t>> sizesOf(const ElementList& list)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> sizes;
    for (const Element& e : list)
        sizes.emplace_back(e.length(), e.width());
    return sizes;
}

// The number is set after makeBoard, so the lookups below can show whether the catalogue's number
// or the file's ends up in the job.
BoardMaterial board(std::string_view code, std::string_view label, std::int32_t number, std::int32_t length = 2800)
{
    BoardMaterial b = makeBoard(code, label, length);
    b.setNumber(number);
    return b;
}

} // namespace

TEST(LoadJob, MaterialsAreRefreshedFromTheCatalogue)
{
    ScratchFolder dir;
    // A stored material whose code differs from the catalogue's only in letter case, with a
    // different label, length and last byte; none of these survive the refresh.
    BoardMaterial stale = board("iveral18", "Iveral (old)", 3, 2750);
    stale.bytes()[119] = 0x42;
    // A material missing from the catalogue, whose marked last byte must still be there after
    // loading.
    BoardMaterial gone = board("GONE", "Gone", 9);
    gone.bytes()[119] = 0x43;
    dir.write("job.tab", JobFileBuilder(8).element(makeElement(600, 400)).material(stale).material(gone).build());
    BoardMaterial current = board("IVERAL18", "Iveral 18 bela", 12);
    current.setLink(0xABCD);

    // The matching entry is second in the catalogue, so a match by position would pick the wrong
    // board.
    const LoadResult r = loadJob(dir.file("job.tab"), {board("X", "x", 1), current});
    ASSERT_EQ(r.code, rc::Ok);
    EXPECT_EQ(r.level, 8);
    EXPECT_EQ(r.groupsNotice, "");
    ASSERT_EQ(r.job.materials.size(), 2u);
    // The refreshed material equals the catalogue entry with its link cleared.
    current.setLink(0);
    EXPECT_EQ(r.job.materials[0], current);
    BoardMaterial expectedGone = gone;
    // A material with no catalogue entry is kept byte for byte except that its number becomes 0.
    expectedGone.setNumber(0);
    EXPECT_EQ(r.job.materials[1], expectedGone);
}

TEST(LoadJob, FailureGivesTheCodeAndNoJob)
{
    ScratchFolder dir;
    std::vector<std::uint8_t> damaged = sampleJobFile(8);
    // Three bytes short makes the file corrupted, whereas a missing file gives FileNotFound;
    // neither fills any part of the job or sets the notice.
    damaged.resize(damaged.size() - 3);
    dir.write("damaged.tab", damaged);
    for (const auto& [name, code] : {std::pair{"missing.tab", rc::FileNotFound}, {"damaged.tab", rc::FileCorrupted}}) {
        const LoadResult r = loadJob(dir.file(name), {});
        EXPECT_EQ(r.code, code) << name;
        EXPECT_TRUE(r.job.elements.empty() && r.job.addInfo.empty() && r.job.materials.empty()) << name;
        EXPECT_EQ(r.groupsNotice, "") << name;
    }
}

TEST(LoadJob, GroupsAreDissolvedIntoTheElementList)
{
    ScratchFolder dir;
    const Element door = makeElement(400, 300, "VRATA", 2);
    const Element rotatedDoor = makeElement(300, 400, "VRATA", 1);
    dir.write("old.tab", JobFileBuilder(4)
                             .element(makeElement(900, 600, "KORPUS"))
                             .group({door, makeElement(200, 100, "LAJSNA", 3), rotatedDoor})
                             .group({door})
                             .build());

    const LoadResult r = loadJob(dir.file("old.tab"), {});
    ASSERT_EQ(r.code, rc::Ok);
    // The notice is compared exactly, with a carriage return ending each line.
    EXPECT_EQ(r.groupsNotice, "Baza koju otvarate je u starijem formatu zapisa podataka!\r"
                              "U njoj postoje definisane grupe elemenata, koje ova verzija programa\r"
                              "ne podrzava! Program ce automatski da ih rasformira a elemente\r"
                              "iz tih grupa ce da prebaci u spisak elemenata za optimizaciju.\r");
    EXPECT_EQ(sizesOf(r.job.elements),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{900, 600}, {400, 300}, {200, 100}}));
    // Equal parts are merged across the main list and both groups, a turned one included: 2 + 1
    // from the first group and 2 from the second give 5.
    EXPECT_EQ(r.job.elements[1].quantity(), 5);
}

TEST(LoadJob, CurrentMaterialOfTheNewWindow)
{
    struct Case {
        const char* what;
        JobMaterialList materials;
        std::string code;
        std::size_t materialCount;
        int position;
        std::string currentCode;
        std::uint16_t materialIndex;
    };
    const BoardCatalogue catalogue = {board("A", "a", 1), board("IVERAL18", "Iveral 18 bela", 2)};
    const std::vector<Case> cases = {
        {"first material", {board("M1", "One", 0), board("M2", "Two", 0)}, "M2", 2, 1, "M1", 5},
        {"old file, code in the catalogue", {}, "iveral18", 1, 1, "IVERAL18", 1},
        {"old file, code unknown", {}, "NONE", 0, 0, "NONE", 5},
        {"no code", {}, "", 0, 0, "", 5},
    };
    for (const Case& k : cases) {
        Job job;
        job.elements = {makeElement({.length = 1, .width = 1, .materialIndex = 5}), makeElement(2, 2, "", 1)};
        job.elements[1].setMaterialIndex(5);
        job.materials = k.materials;
        job.currentMaterialCode = k.code;
        job.currentMaterialLabel = "as read";
        prepareLoadedJobForWindow(job, catalogue, false);
        EXPECT_EQ(job.materials.size(), k.materialCount) << k.what;
        EXPECT_EQ(job.currentMaterialPosition, k.position) << k.what;
        EXPECT_EQ(job.currentMaterialCode, k.currentCode) << k.what;
        EXPECT_EQ(job.elements[0].materialIndex(), k.materialIndex) << k.what;
        EXPECT_EQ(job.elements[1].materialIndex(), k.materialIndex) << k.what;
        if (k.materialCount == 1 && k.materials.empty()) {
            EXPECT_EQ(job.materials[0], catalogue[1]) << k.what;
        }
        if (k.position == 0) {
            EXPECT_EQ(job.currentMaterialLabel, "as read") << k.what;
        }
    }
}

TEST(LoadJob, NewWindowAndMergeSortWhenAsked)
{
    const ElementList unsorted = {makeElement(600, 400), makeElement(800, 300), makeElement(600, 500)};
    const std::vector<std::pair<std::int32_t, std::int32_t>> byLength = {{800, 300}, {600, 500}, {600, 400}};
    for (const bool sort : {false, true}) {
        Job job;
        job.elements = unsorted;
        prepareLoadedJobForWindow(job, {}, sort);
        // Sorting is by length, longest first, then by width, widest first; without it the order
        // is kept.
        EXPECT_EQ(sizesOf(job.elements), sort ? byLength : sizesOf(unsorted));

        Job active;
        active.elements = {makeElement(600, 400)};
        Job loaded;
        loaded.elements = {makeElement(800, 300), makeElement(600, 500)};
        // The loaded elements are appended after the active ones, so the unsorted result matches
        // the unsorted list above.
        const MergeReport report = mergeLoadedJob(active, loaded, {}, {}, sort);
        EXPECT_EQ(report.text, "");
        EXPECT_EQ(sizesOf(active.elements), sort ? byLength : sizesOf(unsorted));
    }
}

TEST(SaveJob, MergesAndSortsAsTheSettingsSayThenWrites)
{
    ScratchFolder dir;
    const ElementList entered = {makeElement(600, 400, "A", 1), makeElement(800, 300, "B", 1),
                                 makeElement(400, 600, "A", 2)};
    struct Case {
        SaveSettings settings;
        std::vector<std::pair<std::int32_t, std::int32_t>> sizes;
    };
    const std::vector<Case> cases = {
        {{false, false}, {{600, 400}, {800, 300}, {400, 600}}},
        {{true, false}, {{600, 400}, {800, 300}}},
        {{false, true}, {{800, 300}, {600, 400}, {400, 600}}},
        {{true, true}, {{800, 300}, {600, 400}}},
    };
    for (const Case& k : cases) {
        Job job;
        job.elements = entered;
        job.customerName = "Mika";
        ASSERT_EQ(prepareAndSaveJob(job, dir.file("job.TAB"), k.settings), rc::Ok);
        EXPECT_EQ(sizesOf(job.elements), k.sizes);
        const LoadResult back = loadJob(dir.file("job.TAB"), {});
        ASSERT_EQ(back.code, rc::Ok);
        EXPECT_EQ(back.job.elements, job.elements);
        EXPECT_EQ(back.job.customerName, "Mika");
    }
    Job job;
    job.elements = entered;
    // A folder that does not exist makes the write fail with FileAccessError.
    EXPECT_EQ(prepareAndSaveJob(job, dir.file("missing/job.TAB"), {}), rc::FileAccessError);
}

TEST(JobCommands, ASaveWritesBandLengthsThatFollowTheElements)
{
    ScratchFolder dir;
    Job job;
    JobEdgeBand band;
    band.setId(1);
    // This stale value must be replaced by a length worked out from the elements at save time.
    band.setUsedLength(99.0); // from an earlier statistics page, before the grid was edited
    job.edgeBands = {band};
    Element e = makeElement(1000, 500, {}, 2);
    e.setEdges({1, 1, 1, 0}); // two lengths and one width, twice
    job.elements = {e};
    SaveSettings settings;
    settings.edgeBandAllowance = 20;
    ASSERT_EQ(prepareAndSaveJob(job, dir.file("job.TAB"), settings), rc::Ok);
    const LoadResult back = loadJob(dir.file("job.TAB"), {});
    ASSERT_EQ(back.code, rc::Ok);
    ASSERT_EQ(back.job.edgeBands.size(), 1u);
    // Each banded edge gets the 20 allowance: (1020 + 1020 + 520) times quantity 2 is 5120,
    // divided by 1000; the tolerance covers rounding in the stored 48-bit real.
    EXPECT_NEAR(back.job.edgeBands[0].usedLength(), 2 * (1020 + 1020 + 520) / 1000.0, 1e-9); // 48-bit real
}

TEST(JobCommands, FileNamesAndCaptions)
{
    for (const auto& [path, isJob, caption] : std::vector<std::tuple<std::string, bool, std::string>>{
             {"/home/u/01_DATA/Kuhinja.TAB", true, "Kuhinja"},
             {"kuhinja.tab", true, "kuhinja"},
             {"a.Tab", true, "a"},
             {"lista.csv", false, "lista"},
             {"tab", false, ""},
             {".tab", true, ""},
         }) {
        // The extension is matched ignoring case and needs its dot, so "tab" alone is no job file
        // while ".tab" is one with an empty caption.
        EXPECT_EQ(isJobFileName(path), isJob) << path;
        // The caption drops both the folder and the extension.
        EXPECT_EQ(captionForFile(path), caption) << path;
    }
}

TEST(JobCommands, ProposedFileName)
{
    using namespace std::chrono;
    const year_month_day date{year{2026}, month{12}, day{9}};
    // The date is day.month.year with two-digit day and month and a trailing dot; " - customer"
    // and " (material)" are added only when given.
    EXPECT_EQ(proposedFileName(date, "", ""), "09.12.2026.");
    EXPECT_EQ(proposedFileName(date, "Mika", ""), "09.12.2026. - Mika");
    EXPECT_EQ(proposedFileName(date, "Mika", "IVERAL18"), "09.12.2026. - Mika (IVERAL18)");
    EXPECT_EQ(proposedFileName(date, "", "K"), "09.12.2026. (K)");
    EXPECT_EQ(proposedFileName(year_month_day{year{2027}, month{1}, day{31}}, "", ""), "31.01.2027.");
    // A name, never a path; nor characters a Windows file server refuses, nor control characters.
    EXPECT_EQ(proposedFileName(date, "Mika/Pera \\ \"Drvo\": 2*3?<>|\r\n", "IV/18"),
              "09.12.2026. - Mika-Pera - -Drvo-- 2-3------ (IV-18)");
    // Bytes above 127 pass unchanged.
    EXPECT_EQ(proposedFileName(date, "\x8Amic", ""), "09.12.2026. - \x8Amic"); // Windows-1250 letters stay
}

TEST(JobCommands, UntitledCaptionsCountTheOpenUntitledWindows)
{
    // Only captions starting with "Untitled" in any letter case count, whatever number follows:
    // "untitled 7" and "UNTITLED" make two and give 3, while "Untitle" and other names count for
    // nothing.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "Untitled 1"},
        {{"Untitled 1"}, "Untitled 2"},
        {{"untitled 7", "UNTITLED", "Untitle", "Kuhinja"}, "Untitled 3"},
        {{"09.12.2026. - Mika", "Untitled 2"}, "Untitled 2"}, // a saved window no longer counts
    };
    for (const auto& [captions, next] : cases)
        EXPECT_EQ(untitledCaption(captions), next);
}
