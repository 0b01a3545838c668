// Every reader refuses, before reading anything, what cannot be its file: a folder, a device, a
// named pipe (which would block), and a file larger than the largest one its format describes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "model/lists/catalogue.h"
#include "model/files/catalogue_loaders.h"
#include "model/files/job_file.h"
#include "model/files/settings_io.h"
#include "model/lists/side_lists.h"
#include "model/files/table_kt.h"
#include "support/job_file_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using korvadel::scratch::ScratchFolder;

namespace {

// A file of `size` bytes that starts with `head` and is zero (and sparse) after it.
std::string sparseFile(const ScratchFolder& dir, const std::string& name, const std::vector<std::uint8_t>& head,
                       std::uint64_t size)
{
    dir.write(name, head);
    const std::string path = dir.file(name);
    // truncate grows the file with zero bytes up to the requested size, so a file of hundreds of
    // megabytes costs almost no disk space; EXPECT rather than ASSERT because a fatal assertion
    // cannot be used in a helper that returns a value.
    EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    return path;
}

std::string fifo(const ScratchFolder& dir, const std::string& name)
{
    const std::string path = dir.file(name);
    // Opening a FIFO for reading blocks until a writer opens it, so a reader that opened it before
    // checking its type would hang this test instead of failing it.
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

} // namespace

// The bound is checked against its own arithmetic: 1421 + 5,177,265 + 25,500 + 335,670,270 +
// 16,908,030 + 7,864,200 = 365,646,686, the figure the refusal text prints.
TEST(FileRefusal, JobFileBoundIsTheLargestFileAnyLevelDescribes)
{
    // DAT6.4 with every count at 65,535 (255 bands) and every information text 255 bytes long.
    EXPECT_EQ(kMaxJobFileSize, 1421u + 65535u * 79u + 255u * 100u + 65535u * (22u + 20u * 255u) +
                                   2u * 65535u * 129u + 65535u * 120u);
    // Levels 3 and 4 with 65,535 element groups stay below it.
    EXPECT_LT(1421u + 65535u * 79u + 65535u * 792u, kMaxJobFileSize);
}

TEST(FileRefusal, JobFileReader)
{
    ScratchFolder dir;
    const std::vector<std::uint8_t> job = test::sampleJobFile(8);
    struct Case {
        std::string path;
        ResultCode code;
        ReadRefusal refusal;
    };
    const std::vector<Case> cases = {
        {dir.file("missing.tab"), rc::FileNotFound, ReadRefusal::Missing},
        {dir.path(), rc::FileAccessError, ReadRefusal::Folder},
        {"/dev/zero", rc::FileAccessError, ReadRefusal::NotRegular},
        {fifo(dir, "pipe.tab"), rc::FileAccessError, ReadRefusal::NotRegular},
        {sparseFile(dir, "largest.tab", job, kMaxJobFileSize), rc::Ok, ReadRefusal::None},
        {sparseFile(dir, "larger.tab", job, kMaxJobFileSize + 1), rc::FileCorrupted, ReadRefusal::TooLarge},
    };
    for (const Case& c : cases) {
        JobFileContents contents;
        // Starts at Missing so that the None expected for the accepted file proves the reader
        // writes the out-parameter on success too, not only on refusal.
        ReadRefusal refusal = ReadRefusal::Missing;
        EXPECT_EQ(readJobFile(c.path, contents, &refusal), c.code) << c.path;
        EXPECT_EQ(refusal, c.refusal) << c.path;
        // A refused file leaves the contents empty; the accepted one holds the sample's two
        // elements followed by zeros up to the bound.
        EXPECT_EQ(contents.job.elements.size(), c.code == rc::Ok ? 2u : 0u) << c.path;
    }
    // The limit is printed with thousands separators and the kind of file passed in.
    EXPECT_EQ(readRefusalText(ReadRefusal::TooLarge, "job file", kMaxJobFileSize),
              "is larger than any job file can be (365,646,686 bytes at most)");
    EXPECT_EQ(readRefusalText(ReadRefusal::Folder, "job file", kMaxJobFileSize), "is a folder, not a job file");
}

TEST(FileRefusal, CatalogueAndBandFileReaders)
{
    ScratchFolder dir;
    const std::uint64_t boardMax = kMaxCatalogueFileSize<BoardMaterial>;
    const std::uint64_t bandMax = kMaxBandFileSize;
    // Each bound is a record count times a record size: 65,535 boards of 120 bytes, 255 bands of
    // 100 bytes.
    EXPECT_EQ(boardMax, 65535u * 120u);
    EXPECT_EQ(bandMax, 255u * 100u);
    struct Case {
        std::string path;
        ResultCode code;
        std::size_t records;
    };
    const std::vector<Case> boardCases = {
        {dir.path(), rc::FileAccessError, 0},
        {"/dev/zero", rc::FileAccessError, 0},
        {fifo(dir, "pipe.t01"), rc::FileAccessError, 0},
        {sparseFile(dir, "largest.t01", {}, boardMax), rc::Ok, 65535},
        {sparseFile(dir, "larger.t01", {}, boardMax + BoardMaterial::kSize), rc::FileCorrupted, 0},
    };
    for (const Case& c : boardCases) {
        BoardCatalogue boards;
        EXPECT_EQ(loadCatalogueFile(c.path, boards).code, c.code) << c.path;
        EXPECT_EQ(boards.size(), c.records) << c.path;
    }
    const std::vector<Case> bandCases = {
        {dir.path(), rc::FileAccessError, 0},
        {"/dev/zero", rc::FileAccessError, 0},
        {dir.file("pipe.t01"), rc::FileAccessError, 0},
        {sparseFile(dir, "largest.dat", {}, bandMax), rc::Ok, 255},
        {sparseFile(dir, "larger.dat", {}, bandMax + JobEdgeBand::kSize), rc::FileCorrupted, 0},
    };
    for (const Case& c : bandCases) {
        JobEdgeBandList bands;
        EXPECT_EQ(readBandFile(bands, c.path), c.code) << c.path;
        EXPECT_EQ(bands.size(), c.records) << c.path;
    }
}

TEST(FileRefusal, OtherMaterialLoaderGivesUpAtOnceOnAPipe)
{
    ScratchFolder dir;
    fifo(dir, CatalogueStore::kOtherMaterialFileName);
    int waits = 0;
    // The store is given a callable taking an int; counting its calls shows a pipe is refused
    // without a single wait.
    CatalogueStore store(dir.path(), [&](int) { ++waits; });
    int sortSetting = 0;
    const CatalogueLoadReport report = store.loadOtherMaterialCatalogue(sortSetting);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.code, rc::FileAccessError);
    EXPECT_EQ(report.refusal, ReadRefusal::NotRegular);
    EXPECT_EQ(waits, 0);
}

TEST(FileRefusal, TableKtAndSettingsReaders)
{
    ScratchFolder dir;
    const std::string line = "M1,K1,K2\r\n";
    const std::vector<std::uint8_t> head(line.begin(), line.end());
    // The bound is 65,535 lines of at most 969 bytes.
    EXPECT_EQ(kMaxTableKtSize, 65535u * 969u);
    const std::vector<std::string> k1k2 = {"K1", "K2"};
    // The first line is read as usual even though the rest of the file, up to the bound, is zeros.
    EXPECT_EQ(readRecommendedBandCodes(sparseFile(dir, "largest.csv", head, kMaxTableKtSize), "M1"), k1k2);
    // One byte over the bound, the same content yields no codes, as do a pipe and a device.
    EXPECT_TRUE(readRecommendedBandCodes(sparseFile(dir, "larger.csv", head, kMaxTableKtSize + 1), "M1").empty());
    EXPECT_TRUE(readRecommendedBandCodes(fifo(dir, "pipe.csv"), "M1").empty());
    EXPECT_TRUE(readRecommendedBandCodes("/dev/zero", "M1").empty());
    // The same test before an image library reads a bitmap.
    EXPECT_FALSE(isReadableFile(dir.file("pipe.csv"), kMaxBitmapFileSize));
    EXPECT_FALSE(isReadableFile(dir.file("larger.csv"), kMaxTableKtSize));
    // The bound is the caller's: the file refused above under the table bound passes under the
    // larger bitmap bound.
    EXPECT_TRUE(isReadableFile(dir.file("larger.csv"), kMaxBitmapFileSize));

    // The settings files are read only as far as their block goes, whatever their size.
    std::vector<std::uint8_t> content;
    // A pipe, a device and a folder are refused before any byte is read.
    EXPECT_EQ(readFileHead(dir.file("pipe.csv"), 100, content), rc::FileAccessError);
    EXPECT_EQ(readFileHead("/dev/zero", 100, content), rc::FileAccessError);
    EXPECT_EQ(readFileHead(dir.path(), 100, content), rc::FileAccessError);
    std::uintmax_t size = 0;
    // Only the requested 4 bytes are read from the oversized file, while the optional out-pointer
    // still reports its full size.
    EXPECT_EQ(readFileHead(dir.file("larger.csv"), 4, content, &size), rc::Ok);
    EXPECT_EQ(content.size(), 4u);
    EXPECT_EQ(size, kMaxTableKtSize + 1);
}
