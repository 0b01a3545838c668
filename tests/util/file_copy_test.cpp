/*
 * Tests CopyFileBlocks and ComplementCopyFile, which copy a file either as it is or with every
 * byte inverted, using files in a ScratchFolder. Each case checks the returned rc code and the
 * destination's bytes, and uses dir.entries() to check that nothing else is left in the folder. A
 * failing copy must leave an existing destination as it was, and that includes a copy cut short by
 * a file size limit in a child process.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "file_helpers.h"
#include "util/file_copy.h"

using namespace korvadel;
using korvadel::test::readFile;
using korvadel::test::ScratchFolder;
using korvadel::test::writeFile;

namespace {

// Every byte value, and long enough to span three blocks with a short last one.
std::string sampleBytes()
{
    std::string bytes(70000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

std::string complemented(std::string bytes)
{
    // Inverting twice gives the input back, and the round trip through WallPaper.jpg relies on
    // this.
    for (char& c : bytes)
        c = static_cast<char>(~c);
    return bytes;
}

} // namespace

TEST(FileCopy, CopiesAndComplementsWholeFiles)
{
    ScratchFolder dir;
    const std::string source = dir.file("src.bin");
    // The inputs run from empty up to the sample that spans several blocks.
    for (const std::string& content : {std::string(), std::string("x"), std::string(32768, 'b'), sampleBytes()}) {
        writeFile(source, content);
        ASSERT_EQ(CopyFileBlocks(source, dir.file("copy.bin")), rc::Ok);
        EXPECT_EQ(readFile(dir.file("copy.bin")), content);
        ASSERT_EQ(ComplementCopyFile(source, dir.file("WallPaper.jpg")), rc::Ok);
        EXPECT_EQ(readFile(dir.file("WallPaper.jpg")), complemented(content));
        ASSERT_EQ(ComplementCopyFile(dir.file("WallPaper.jpg"), dir.file("back.bin")), rc::Ok);
        EXPECT_EQ(readFile(dir.file("back.bin")), content);
    }
}

TEST(FileCopy, ReplacesExistingAndReadOnlyDestinations)
{
    ScratchFolder dir;
    writeFile(dir.file("setup.bak"), "new settings");
    writeFile(dir.file("Setup.Dat"), "old settings that were longer");
    ::chmod(dir.file("Setup.Dat").c_str(), 0444);
    EXPECT_EQ(CopyFileBlocks(dir.file("setup.bak"), dir.file("Setup.Dat")), rc::Ok);
    // The old content was longer, so an exact match shows the destination was truncated. Its
    // read-only mode did not stop the copy.
    EXPECT_EQ(readFile(dir.file("Setup.Dat")), "new settings");

    // A file complemented onto itself is complemented in place.
    EXPECT_EQ(ComplementCopyFile(dir.file("Setup.Dat"), dir.file("Setup.Dat")), rc::Ok);
    EXPECT_EQ(readFile(dir.file("Setup.Dat")), complemented("new settings"));
    // Both names remain even though they differ only in case, and no temporary file is left.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"Setup.Dat", "setup.bak"}));
}

TEST(FileCopy, FailuresGiveTheirCodesAndKeepThePreviousDestination)
{
    ScratchFolder dir;
    writeFile(dir.file("src"), "source");
    writeFile(dir.file("dst"), "previous");
    std::filesystem::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);

    const struct {
        std::string source;
        std::string destination;
        ResultCode expected;
    } cases[] = {
        {dir.file("missing"), dir.file("dst"), rc::FileNotFound},
        {dir.file("folder"), dir.file("dst"), rc::FileNotFound}, // a folder is not a file
        {dir.file("src"), dir.file("no/such/folder/dst"), rc::FileCreateError},
        {dir.file("src"), dir.file("folder"), rc::FileCreateError},
        {"/proc/self/mem", dir.file("dst"), rc::FileAccessError}, // opens, but reading fails
        {"/dev/zero", dir.file("dst"), rc::FileAccessError},      // would never end
        {dir.file("pipe"), dir.file("dst"), rc::FileAccessError}, // would block
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CopyFileBlocks(c.source, c.destination), c.expected) << c.source << " -> " << c.destination;
        EXPECT_EQ(ComplementCopyFile(c.source, c.destination), c.expected) << c.source << " -> " << c.destination;
        // The same destination is checked after every case, so each function must fail before
        // anything replaces it.
        EXPECT_EQ(readFile(dir.file("dst")), "previous");
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"dst", "folder", "pipe", "src"}));
    }
}

TEST(FileCopy, UnreadableSourceIsAnAccessError)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not apply to root";
    ScratchFolder dir;
    writeFile(dir.file("src"), "source");
    ::chmod(dir.file("src").c_str(), 0);
    EXPECT_EQ(CopyFileBlocks(dir.file("src"), dir.file("dst")), rc::FileAccessError);
    // Unlike the shared failure cases, no destination existed here, and none may be created.
    EXPECT_FALSE(std::filesystem::exists(dir.file("dst")));
}

TEST(FileCopy, FullDiscGivesDiscFullAndKeepsThePreviousDestination)
{
    ScratchFolder dir;
    writeFile(dir.file("src"), sampleBytes());
    writeFile(dir.file("dst"), "previous");
    // The 40000-byte limit is smaller than the 70000-byte source, so a write partway through comes
    // up short.
    const int result = korvadel::test::runWithLimit(RLIMIT_FSIZE, 40000,
                                                    [&] { return -CopyFileBlocks(dir.file("src"), dir.file("dst")); });
    EXPECT_EQ(result, -rc::DiscFull);
    EXPECT_EQ(readFile(dir.file("dst")), "previous");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"dst", "src"}));
}
