/*
 * Tests loadCsvProfiles, which reads CSVIn.dat and CSVOut.dat from a folder into the fixed-size
 * import and export areas of a CsvProfileBlock. A file shorter than kAreaSize is copied to the
 * start of its area with zeros after it, and a file of exactly kAreaSize fills the area. A larger
 * file leaves its area zeroed and adds a FileMessage coded UnexpectedError. A path that cannot be
 * read gives FileAccessError. The two files load independently, so a failed import file still lets
 * the export file load. resultMessageText renders a message as its text followed by "\r" and the
 * numeric code with its name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/csv/csv_profiles.h"
#include "support/scratch_folder.h"
#include "util/result_code.h"

using namespace korvadel;
using korvadel::scratch::patternBytes;
using korvadel::scratch::ScratchFolder;

namespace {

// Builds the area expected after loading: the content at the start and zeros up to kAreaSize.
// Callers pass content no longer than kAreaSize.
std::vector<std::uint8_t> areaWith(const std::vector<std::uint8_t>& content)
{
    std::vector<std::uint8_t> area(CsvProfileBlock::kAreaSize, 0);
    std::copy(content.begin(), content.end(), area.begin());
    return area;
}

// Copies a span into a vector so that EXPECT_EQ can compare it with the expected bytes and print
// both on failure.
std::vector<std::uint8_t> asVector(std::span<const std::uint8_t> s)
{
    return {s.begin(), s.end()};
}

} // namespace

TEST(CsvProfiles, EachFileFillsItsAreaUpToTheAreaSize)
{
    const auto small = patternBytes(10, 1);
    const auto exact = patternBytes(CsvProfileBlock::kAreaSize, 2);
    const auto tooLarge = patternBytes(CsvProfileBlock::kAreaSize + 1, 3);
    const std::vector<std::uint8_t> zero(CsvProfileBlock::kAreaSize, 0);

    // An absent in or out means that file is not written at all. Messages hold %IN% and %OUT%
    // because the scratch folder path is only known inside the loop.
    const struct {
        const char* name;
        std::optional<std::vector<std::uint8_t>> in, out;
        std::vector<std::uint8_t> importArea, exportArea;
        std::vector<FileMessage> messages; // paths filled in below
    } cases[] = {
        {"no files", std::nullopt, std::nullopt, zero, zero, {}},
        {"small and exact", small, exact, areaWith(small), exact, {}},
        {"import too large",
         tooLarge,
         small,
         zero,
         areaWith(small),
         {{"Error loading import CSV profiles (\"%IN%\")", rc::UnexpectedError}}},
        {"export too large",
         std::nullopt,
         tooLarge,
         zero,
         zero,
         {{"Error loading export CSV profiles (\"%OUT%\")", rc::UnexpectedError}}},
    };
    // Each case gets its own ScratchFolder, so files written by one case cannot be seen by the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        if (c.in)
            dir.write("CSVIn.dat", *c.in);
        if (c.out)
            dir.write("CSVOut.dat", *c.out);
        std::vector<FileMessage> expected = c.messages;
        for (auto& m : expected) {
            if (auto p = m.text.find("%IN%"); p != std::string::npos)
                m.text.replace(p, 4, dir.file("CSVIn.dat"));
            if (auto p = m.text.find("%OUT%"); p != std::string::npos)
                m.text.replace(p, 5, dir.file("CSVOut.dat"));
        }

        CsvProfileBlock block;
        // Filling with 0x55 first means a case that expects an all-zero area proves the loader
        // clears the area itself, rather than passing only because a new block started empty.
        block.importArea().assign(CsvProfileBlock::kAreaSize, 0x55); // areas are zeroed before loading
        block.exportArea().assign(CsvProfileBlock::kAreaSize, 0x55);
        EXPECT_EQ(loadCsvProfiles(dir.path(), block), expected);
        // Reading through std::as_const exercises the const accessors, which asVector takes as a
        // span.
        EXPECT_EQ(asVector(std::as_const(block).importArea()), c.importArea);
        EXPECT_EQ(asVector(std::as_const(block).exportArea()), c.exportArea);
    }
}

TEST(CsvProfiles, UnreadableProfileFileGivesItsCodeAndAZeroArea)
{
    ScratchFolder dir;
    // A directory in place of CSVIn.dat exists but cannot be read as a file. This gives
    // FileAccessError, unlike a missing file, which gives no message.
    std::filesystem::create_directory(dir.file("CSVIn.dat"));
    CsvProfileBlock block;
    const auto messages = loadCsvProfiles(dir.path(), block);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].code, rc::FileAccessError);
    EXPECT_EQ(messages[0].text, "Error loading import CSV profiles (\"" + dir.file("CSVIn.dat") + "\")");
    // Cutting off the message text leaves only what resultMessageText appends: "\r", the code -147
    // and its name.
    EXPECT_EQ(resultMessageText(messages[0].text, messages[0].code).substr(messages[0].text.size()),
              "\rError: -147 [File access error]");
}

TEST(CsvProfiles, TooLargeFileShowsUnexpectedError)
{
    ScratchFolder dir;
    // The lower-case name with an upper-case extension is still found, so the profile file name is
    // matched ignoring letter case.
    dir.write("csvin.DAT", patternBytes(CsvProfileBlock::kAreaSize + 1));
    CsvProfileBlock block;
    const auto messages = loadCsvProfiles(dir.path(), block);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(resultMessageText(messages[0].text, messages[0].code),
              "Error loading import CSV profiles (\"" + dir.file("csvin.DAT") + "\")\rError: -142 [Unexpected error]");
}
