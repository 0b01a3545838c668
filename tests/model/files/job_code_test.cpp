#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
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
    std::filesystem::copy_file(renamed, dir.file("kopija.tab"));
    EXPECT_EQ(codeOf(dir.file("kopija.tab")), codeA);
    EXPECT_EQ(jobFilesWithCode(dir.path(), codeA),
              (std::vector<std::string>{dir.file("Kuhinja.tab"), dir.file("kopija.tab")}));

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

TEST(JobCode, ScannedTexts)
{
    struct Case {
        const char* text;
        std::optional<std::pair<std::string, long>> read;
    };
    const Case cases[] = {
        {"K7MX4A/12", std::pair{std::string("K7MX4A"), 12L}},
        {"k7mx4a/1\n", std::pair{std::string("K7MX4A"), 1L}}, // a keyboard scanner's case and Enter
        {"K7MX4A/65535", std::pair{std::string("K7MX4A"), 65535L}},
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
            EXPECT_EQ(read->code, c.read->first) << c.text;
            EXPECT_EQ(read->number, c.read->second) << c.text;
        }
    }
}
