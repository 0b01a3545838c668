#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/files/job_code.h"
#include "model/files/job_documents.h"
#include "model/files/job_file.h"
#include "model/lists/merge.h"
#include "support/element_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;

namespace {

Job smallJob(const std::string& customer)
{
    Job job;
    job.customerName = customer;
    job.elements = {makeElement(720, 560, "Bok", 2), makeElement(400, 300, "Polica", 3)};
    return job;
}

Job readBack(const std::string& path)
{
    JobFileContents c;
    EXPECT_EQ(readJobFile(path, c), rc::Ok) << path;
    return c.job;
}

std::string codeOf(const std::string& path)
{
    JobFileContents c;
    EXPECT_EQ(readJobFile(path, c), rc::Ok) << path;
    return c.job.jobCode;
}

} // namespace

TEST(JobCode, JobsSavedOnOneDayDifferAndKeepTheirCodeThroughSaveRenameCopyAndMerge)
{
    ScratchFolder dir;
    // The names the save proposes: the date first, the same customer.
    const std::string a = dir.file("13.12.2026. - Kupac.TAB");
    const std::string b = dir.file("13.12.2026. - Kupac (IV18).TAB");
    Job first = smallJob("Kupac");
    Job second = smallJob("Kupac");
    ASSERT_EQ(prepareAndSaveJob(first, a, {}), rc::Ok);
    ASSERT_EQ(prepareAndSaveJob(second, b, {}), rc::Ok);
    const std::string codeA = codeOf(a);
    const std::string codeB = codeOf(b);
    EXPECT_TRUE(isJobCode(codeA)) << codeA;
    EXPECT_TRUE(isJobCode(codeB)) << codeB;
    EXPECT_NE(codeA, codeB);
    EXPECT_LE(codeA.size(), 10u);

    // Saved again after a change, renamed, copied: the same code.
    JobFileContents loaded;
    ASSERT_EQ(readJobFile(a, loaded), rc::Ok);
    loaded.job.elements.push_back(makeElement(100, 100, "Nova", 1));
    ASSERT_EQ(prepareAndSaveJob(loaded.job, a, {}), rc::Ok);
    EXPECT_EQ(codeOf(a), codeA);
    const std::string renamed = dir.file("Kuhinja.tab");
    ASSERT_EQ(std::rename(a.c_str(), renamed.c_str()), 0);
    EXPECT_EQ(codeOf(renamed), codeA);

    // Elements merged into another job carry that job's code from then on.
    JobFileContents target;
    ASSERT_EQ(readJobFile(b, target), rc::Ok);
    JobFileContents source;
    ASSERT_EQ(readJobFile(renamed, source), rc::Ok);
    (void)mergeJob(target.job, source.job, {}, {});
    ASSERT_EQ(prepareAndSaveJob(target.job, b, {}), rc::Ok);
    EXPECT_EQ(codeOf(b), codeB);

    // A new job in that folder gets a code that none of them has.
    const std::set<std::string> taken = jobCodesInFolder(dir.path());
    EXPECT_EQ(taken, (std::set<std::string>{codeA, codeB}));
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(taken.contains(newJobCode(taken)));
}

TEST(JobCode, StoredInTheHeadersReservedTailOnlyWhenTheJobHasOne)
{
    Job job = smallJob("Kupac");
    const auto plain = encodeJobFile(job);
    ASSERT_TRUE(plain);
    job.jobCode = "K7MX4A";
    const auto coded = encodeJobFile(job);
    ASSERT_TRUE(coded);
    ASSERT_EQ(coded->size(), plain->size());
    // Only the eleven bytes at the header's end differ: a length byte and the code.
    for (std::size_t i = 0; i < plain->size(); ++i) {
        if (i < 1410 || i > 1420) {
            ASSERT_EQ((*coded)[i], (*plain)[i]) << "byte " << i;
        }
    }
    EXPECT_EQ((*coded)[1410], 6);
    EXPECT_EQ(std::string(coded->begin() + 1411, coded->begin() + 1417), "K7MX4A");

    // Bytes there that are not a code of ours (another writer's) are no code.
    for (const std::string& junk : {std::string("\x06"
                                                "k7mx4a"),
                                    std::string("\x02"
                                                "AC"),
                                    std::string("\x0B"
                                                "ACEFGHKMNPR"),
                                    std::string("\x06"
                                                "K0MX4A")}) {
        std::vector<std::uint8_t> image = *plain;
        std::copy(junk.begin(), junk.end(), image.begin() + 1410);
        JobFileContents c;
        ASSERT_EQ(parseJobFile(image, c), rc::Ok);
        EXPECT_EQ(c.job.jobCode, "") << junk;
    }
}

TEST(JobCode, AFileWithoutACodeIsGivenOneInItsHeaderOnly)
{
    ScratchFolder dir;
    const std::string path = dir.file("Stari.tab");
    ASSERT_EQ(writeJobFile(path, smallJob("Kupac")), rc::Ok);
    const std::vector<std::uint8_t> before = dir.read("Stari.tab");
    std::string code;
    ASSERT_EQ(storedJobCode(path, code), rc::Ok);
    EXPECT_TRUE(isJobCode(code));
    const std::vector<std::uint8_t> after = dir.read("Stari.tab");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i < 1410 || i > 1420) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(codeOf(path), code);
    std::string again;
    ASSERT_EQ(storedJobCode(path, again), rc::Ok);
    EXPECT_EQ(again, code);
    EXPECT_EQ(dir.files(), std::vector<std::string>{"Stari.tab"}); // no hold record left behind
}

// The quotes made under the code: a mark and a count just before it, written only once there
// is a quote; a new code starts them again, and bytes without the mark count none.
TEST(JobCode, QuotesAreCountedBesideTheCodeAndStartAgainWithANewOne)
{
    Job job = smallJob("Kupac");
    job.jobCode = "K7MX4A";
    const auto none = encodeJobFile(job);
    ASSERT_TRUE(none);
    EXPECT_EQ(std::vector<std::uint8_t>(none->begin() + 1407, none->begin() + 1410), std::vector<std::uint8_t>(3, 0));
    job.quotesMade = 258;
    const auto two = encodeJobFile(job);
    ASSERT_TRUE(two);
    for (std::size_t i = 0; i < none->size(); ++i)
        if (i < 1407 || i > 1409) {
            ASSERT_EQ((*two)[i], (*none)[i]) << "byte " << i;
        }
    EXPECT_EQ(std::vector<std::uint8_t>(two->begin() + 1407, two->begin() + 1410),
              (std::vector<std::uint8_t>{'P', 2, 1}));
    JobFileContents read;
    ASSERT_EQ(parseJobFile(*two, read), rc::Ok);
    EXPECT_EQ(read.job.quotesMade, 258);
    EXPECT_EQ(nextQuoteNumber(read.job), "K7MX4A-259");
    std::vector<std::uint8_t> unmarked = *two;
    unmarked[1407] = 'X';
    ASSERT_EQ(parseJobFile(unmarked, read), rc::Ok);
    EXPECT_EQ(read.job.quotesMade, 0);

    // In a file: counted in place, one a call; a copy of the file gets a code of its own and
    // counts from 1.
    ScratchFolder dir;
    ASSERT_EQ(writeJobFile(dir.file("a.tab"), smallJob("Kupac")), rc::Ok);
    std::string first;
    std::string second;
    ASSERT_EQ(storedQuoteNumber(dir.file("a.tab"), first), rc::Ok);
    ASSERT_EQ(storedQuoteNumber(dir.file("a.tab"), second), rc::Ok);
    const std::string code = codeOf(dir.file("a.tab"));
    EXPECT_EQ(first, code + "-1");
    EXPECT_EQ(second, code + "-2");
    std::filesystem::copy_file(dir.file("a.tab"), dir.file("b.tab"));
    std::filesystem::last_write_time(dir.file("b.tab"),
                                     std::filesystem::last_write_time(dir.file("a.tab")) + std::chrono::seconds(5));
    std::string copy;
    ASSERT_EQ(storedQuoteNumber(dir.file("b.tab"), copy), rc::Ok);
    EXPECT_NE(copy.substr(0, copy.find('-')), code);
    EXPECT_TRUE(copy.ends_with("-1")) << copy;
    EXPECT_EQ(codeOf(dir.file("a.tab")), code);
}

TEST(JobCode, ScannedTexts)
{
    struct Case {
        const char* text;
        std::optional<std::tuple<std::string, long, std::string>> read;
    };
    const Case cases[] = {
        {"K7MX4A/12/HK3F", std::tuple{std::string("K7MX4A"), 12L, std::string("HK3F")}},
        {"k7mx4a/1/hk3f\r\n", std::tuple{std::string("K7MX4A"), 1L, std::string("HK3F")}}, // case and Enter
        {"K7MX4A/12", std::tuple{std::string("K7MX4A"), 12L, std::string()}},              // a label from before checks
        {"k7mx4a/1\n", std::tuple{std::string("K7MX4A"), 1L, std::string()}},
        {"K7MX4A/65535", std::tuple{std::string("K7MX4A"), 65535L, std::string()}},
        {"K7MX4A/12/HK3", std::nullopt},
        {"K7MX4A/12/HK3FA", std::nullopt},
        {"K7MX4A/12/HK0F", std::nullopt}, // 0 is no letter of a check
        {"K7MX4A/12/", std::nullopt},
        {"K7MX4A//HK3F", std::nullopt},
        {"K7MX4A/0", std::nullopt},
        {"K7MX4A/", std::nullopt},
        {"/12", std::nullopt},
        {"K7MX4A12", std::nullopt},
        {"K7MX4A/1x", std::nullopt},
        {"13.12.2026._/1", std::nullopt},
        {"K7MX4A/1234567", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = parseScannedLabel(c.text);
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->code, std::get<0>(*c.read)) << c.text;
            EXPECT_EQ(read->number, std::get<1>(*c.read)) << c.text;
            EXPECT_EQ(read->check, std::get<2>(*c.read)) << c.text;
        }
    }
}

namespace {

void setModified(const std::string& path, std::int64_t secondsAgo)
{
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsAgo);
    std::filesystem::last_write_time(path, when);
}

} // namespace

// A job written under another name from a job file gets a code of its own; of a file and its copy
// the one there first keeps the code however the two are saved afterwards, and labelling the copy
// gives it a code of its own too.
TEST(JobCode, OnlyTheFileThatHadTheCodeFirstKeepsIt)
{
    ScratchFolder dir;
    const std::string original = dir.file("Kuhinja.tab");
    Job job = smallJob("Kupac");
    ASSERT_EQ(prepareAndSaveJob(job, original, {}), rc::Ok);
    const std::string code = codeOf(original);

    // Save As: the new file is the newcomer, the window's job takes the new code.
    Job saveAs = readBack(original);
    ASSERT_EQ(prepareAndSaveJob(saveAs, dir.file("Kuhinja 2.tab"), {}), rc::Ok);
    EXPECT_NE(saveAs.jobCode, code);
    EXPECT_TRUE(isJobCode(codeOf(dir.file("Kuhinja 2.tab"))));
    EXPECT_NE(codeOf(dir.file("Kuhinja 2.tab")), code);
    EXPECT_EQ(codeOf(original), code);

    // A file manager's copy, newer than the original. The original is saved first: it keeps the
    // code and the copy gets one at once; saved later, the copy (older now) keeps its new one.
    setModified(original, 100);
    const std::string copy = dir.file("Kuhinja - kopija.tab");
    std::filesystem::copy_file(original, copy);
    setModified(copy, 50);
    Job again = readBack(original);
    ASSERT_EQ(prepareAndSaveJob(again, original, {}), rc::Ok);
    EXPECT_EQ(codeOf(original), code);
    const std::string copyCode = codeOf(copy);
    EXPECT_TRUE(isJobCode(copyCode)) << copyCode;
    EXPECT_NE(copyCode, code);
    Job copied = readBack(copy);
    ASSERT_EQ(prepareAndSaveJob(copied, copy, {}), rc::Ok);
    EXPECT_EQ(codeOf(copy), copyCode);
    EXPECT_EQ(codeOf(original), code);

    // Another copy, saved (or labelled) before the original: the copy gets the new code.
    for (const bool labelled : {false, true}) {
        const std::string other = dir.file(labelled ? "treca.tab" : "druga.tab");
        std::filesystem::copy_file(original, other);
        setModified(original, 100);
        setModified(other, 10);
        std::string stored;
        if (labelled) {
            ASSERT_EQ(storedJobCode(other, stored), rc::Ok);
        } else {
            Job fromCopy = readBack(other);
            ASSERT_EQ(prepareAndSaveJob(fromCopy, other, {}), rc::Ok);
            stored = fromCopy.jobCode;
        }
        EXPECT_NE(stored, code) << labelled;
        EXPECT_EQ(codeOf(other), stored) << labelled;
        EXPECT_EQ(codeOf(original), code) << labelled;
    }
    std::set<std::string> codes;
    for (const std::string& name : dir.files())
        codes.insert(codeOf(dir.file(name)));
    EXPECT_EQ(codes.size(), dir.files().size());

    // A copy that kept the time: nothing tells which came first, and the job saved gets a new code.
    const std::string same = dir.file("ista.tab");
    std::filesystem::copy_file(original, same);
    std::filesystem::last_write_time(same, std::filesystem::last_write_time(original));
    Job fromOriginal = readBack(original);
    ASSERT_EQ(prepareAndSaveJob(fromOriginal, original, {}), rc::Ok);
    EXPECT_NE(codeOf(original), code);
    EXPECT_EQ(codeOf(same), code);
}

// The check a label carries leads to the part that was labelled after the list was sorted, an
// element deleted or the part turned; a changed part is no longer found.
TEST(JobCode, APartsCheckFollowsThePartNotItsPlace)
{
    Job job;
    job.edgeBands = {makeBand(1, "K22", "BELA"), makeBand(2, "K33", "CRNA")};
    job.elements = {makeElement({.length = 720, .width = 560, .label = "Bok", .edges = {1, 0, 2, 0}}),
                    makeElement({.length = 720, .width = 560, .label = "Dno", .edges = {1, 0, 2, 0}}),
                    makeElement({.length = 400, .width = 300, .label = "Polica"})};
    std::vector<std::string> checks;
    for (const Element& e : job.elements) {
        checks.push_back(partCheck(job, e));
        EXPECT_EQ(checks.back().size(), kPartCheckLength);
        EXPECT_TRUE(std::ranges::all_of(checks.back(), [](char c) { return isJobCode(std::string(4, c)); }));
    }
    EXPECT_NE(checks[0], checks[1]); // one size, two parts
    const auto scan = [&](long rb) {
        return *parseScannedLabel("K7MX4A/" + std::to_string(rb) + "/" + checks[rb - 1]);
    };

    Job moved = job;
    std::swap(moved.elements[0], moved.elements[2]); // a sort
    moved.elements[1].setQuantity(9);                // the pieces are not the part
    moved.elements[2] = makeElement({.length = 560, .width = 720, .label = "Bok", .edges = {2, 0, 0, 1}}); // turned
    LabelledPart bok = locateLabelledPart(moved, scan(1));
    EXPECT_FALSE(bok.atNumber);
    EXPECT_EQ(bok.positions, std::vector<std::size_t>{2});
    EXPECT_TRUE(locateLabelledPart(moved, scan(2)).atNumber);
    moved.elements.erase(moved.elements.begin() + 1);
    EXPECT_EQ(locateLabelledPart(moved, scan(1)).positions, std::vector<std::size_t>{1});
    EXPECT_TRUE(locateLabelledPart(moved, scan(2)).positions.empty());

    // What the label shows makes another part: label text, size, band, grain, material.
    const std::vector<std::function<void(Job&)>> changes = {
        [](Job& j) { j.elements[0].setLabel("Bok2"); },
        [](Job& j) { j.elements[0].setWidth(561); },
        [](Job& j) {
            j.elements[0].setEdges({1, 1, 2, 0});
        },
        [](Job& j) { j.edgeBands[0].setCode("K23"); },
        [](Job& j) { j.elements[0].setTexture(1); },
        [](Job& j) {
            j.elements[0].setMaterialIndex(1);
            j.materials.resize(1);
            j.materials[0].setCode("IV18");
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Job changed = job;
        changes[i](changed);
        EXPECT_FALSE(locateLabelledPart(changed, scan(1)).atNumber) << i;
    }
    // A label from before checks: its number alone.
    EXPECT_EQ(locateLabelledPart(moved, *parseScannedLabel("K7MX4A/2")).positions, std::vector<std::size_t>{1});
    EXPECT_TRUE(locateLabelledPart(moved, *parseScannedLabel("K7MX4A/3")).positions.empty());
}
