/*
 * Tests CatalogueStore, which loads the board, edge-band and other-material catalogue files from
 * one folder, matching their names ignoring letter case. Every loaded record gets mark 1. The
 * board loader can skip a file whose modification time equals that of its last good load. A failed
 * board load keeps the file's complete records, while a failed edge-band or other-material load
 * keeps the previous catalogue. The other-material loader sorts by a setting it may reset to 0,
 * leaves a read-only file read-only, and retries five times while the file is locked or damaged.
 * The fixture gives the store a wait function that records each delay and can run onWait, so tests
 * can count and steer the retries.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/files/catalogue_loaders.h"
#include "support/catalogue_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// Concatenates the raw bytes of the records, then appends extraBytes of 0x55. A non-zero extra
// count leaves a trailing partial record, which is how the tests build a truncated file.
template <typename R>
std::vector<std::uint8_t> imageOf(const std::vector<R>& records, std::size_t extraBytes = 0)
{
    std::vector<std::uint8_t> bytes;
    for (const R& r : records)
        bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
    bytes.resize(bytes.size() + extraBytes, 0x55);
    return bytes;
}

// Holds an exclusive lock on a file as another workstation would.
class ForeignLock {
public:
    // Opens the file read-only and takes a non-blocking exclusive flock. If either step fails the
    // constructor throws, so a test never goes on without the lock held.
    explicit ForeignLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY))
    {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0)
            throw std::runtime_error("cannot lock " + path);
    }
    ~ForeignLock() { release(); }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;
    // Can be called more than once. Setting fd_ to -1 keeps the destructor from closing the
    // descriptor a second time after an early release.
    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class CatalogueLoaders : public ::testing::Test {
protected:
    // store is declared after folder, waits and onWait, so those are constructed before the store
    // that uses the folder path and whose wait lambda refers to them.
    CatalogueLoaders()
        : store(folder.path(), [this](int ms) {
              waits.push_back(ms);
              if (onWait)
                  onWait();
          })
    {
    }

    static void setModified(const std::string& path, long seconds)
    {
        // Both the access and modification times are set to the same whole second, so a test can
        // give the file an exact modification time for the store's change check.
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    scratch::ScratchFolder folder;
    std::vector<int> waits;
    std::function<void()> onWait;
    CatalogueStore store;
};

TEST_F(CatalogueLoaders, BoardCatalogueIsReadAgainOnlyWhenTheFileChanged)
{
    // With no board file at all the load is not ok, yet the message is empty: a missing catalogue
    // is not reported to the user.
    CatalogueLoadReport report = store.loadBoardCatalogue(false);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message, "");
    EXPECT_TRUE(store.boards().empty());

    // The name is matched ignoring letter case.
    const std::string path = folder.file("TABLE.t01");
    writeRecords(path, std::vector{makeBoard("A1", "Iverica"), makeBoard("B2", "MDF")});
    setModified(path, 10);
    report = store.loadBoardCatalogue(false);
    // reread tells whether the file was actually parsed on this call, as against the catalogue
    // already held being kept.
    EXPECT_TRUE(report.ok);
    EXPECT_TRUE(report.reread);
    EXPECT_EQ(codesOf(store.boards()), (std::vector<std::string>{"A1", "B2"}));
    for (const BoardMaterial& b : store.boards())
        EXPECT_EQ(b.mark(), 1);

    // Same modification time: the file is not read even though its contents differ.
    writeRecords(path, std::vector{makeBoard("C3", "Lesonit")});
    setModified(path, 10);
    // true asks for a read only if the file changed. The contents were rewritten but the time was
    // set back to 10, so the old codes stay.
    report = store.loadBoardCatalogue(true);
    EXPECT_TRUE(report.ok);
    EXPECT_FALSE(report.reread);
    EXPECT_EQ(codesOf(store.boards()), (std::vector<std::string>{"A1", "B2"}));

    setModified(path, 11);
    report = store.loadBoardCatalogue(true);
    EXPECT_TRUE(report.reread);
    EXPECT_EQ(codesOf(store.boards()), (std::vector<std::string>{"C3"}));

    // Without the flag the file is always read.
    EXPECT_TRUE(store.loadBoardCatalogue(false).reread);

    // A vanished file keeps the catalogue, silently.
    std::filesystem::remove(path);
    // Even with onlyIfChanged set, the missing file is noticed; ok turns false with no message and
    // the last catalogue is kept.
    report = store.loadBoardCatalogue(true);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message, "");
    EXPECT_EQ(codesOf(store.boards()), (std::vector<std::string>{"C3"}));
}

TEST_F(CatalogueLoaders, TruncatedBoardFileKeepsItsCompleteRecordsAndIsReportedEachTime)
{
    const std::string path = folder.file("Table.T01");
    writeRecords(path, std::vector{makeBoard("Z9", "staro")});
    setModified(path, 10);
    // The good load records modification time 10, which the damaged file below is given as well.
    ASSERT_TRUE(store.loadBoardCatalogue(false).ok);

    // Even with the modification time of the last good load, a failed load is not "unchanged".
    folder.write("Table.T01", imageOf(std::vector{makeBoard("A1", "x"), makeBoard("B2", "y")}, 50));
    // Two whole boards plus 50 stray bytes make a truncated file with the same time as the last
    // good load.
    setModified(path, 10);
    for (bool onlyIfChanged : {false, true}) {
        const CatalogueLoadReport report = store.loadBoardCatalogue(onlyIfChanged);
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(report.code, rc::FileCorrupted);
        EXPECT_EQ(report.message, "Error loading mainboard types (\"" + path + "\")");
        // The complete records A1 and B2 replace the earlier Z9 even though the load failed.
        EXPECT_EQ(codesOf(store.boards()), (std::vector<std::string>{"A1", "B2"}));
    }
}

TEST_F(CatalogueLoaders, EdgeBandCatalogue)
{
    const std::string path = folder.file("ktraka.T01");
    writeRecords(path, std::vector{makeEdgeBand("K1", "ABS bela"), makeEdgeBand("K2", "PVC hrast")});
    // The lower-case name is matched like the board file's, ignoring letter case.
    ASSERT_TRUE(store.loadEdgeBandCatalogue().ok);
    EXPECT_EQ(codesOf(store.edgeBands()), (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(store.edgeBands()[1].mark(), 1);

    // A faulty file keeps what was there.
    folder.write("ktraka.T01", imageOf(std::vector{makeEdgeBand("K9", "x")}, 3));
    const CatalogueLoadReport report = store.loadEdgeBandCatalogue();
    EXPECT_FALSE(report.ok);
    // -148 is the code appended for FileCorrupted, after "\r".
    EXPECT_EQ(resultMessageText(report.message, report.code),
              "Error loading kant types (\"" + path + "\")\rError: -148 [File is corrupted]");
    EXPECT_EQ(codesOf(store.edgeBands()), (std::vector<std::string>{"K1", "K2"}));

    // An empty file and a missing one both mean an empty catalogue.
    folder.write("ktraka.T01", {});
    EXPECT_TRUE(store.loadEdgeBandCatalogue().ok);
    EXPECT_TRUE(store.edgeBands().empty());
    writeRecords(path, std::vector{makeEdgeBand("K1", "ABS bela")});
    ASSERT_TRUE(store.loadEdgeBandCatalogue().ok);
    std::filesystem::remove(path);
    EXPECT_TRUE(store.loadEdgeBandCatalogue().ok);
    EXPECT_TRUE(store.edgeBands().empty());
}

// Three materials with distinct codes, labels, units, prices and stock levels, so each sort
// setting below gives its own order.
std::vector<OtherMaterial> stockedMaterials()
{
    std::vector<OtherMaterial> list = {makeOther("S2", "Alu profil", "kom", 3.5), makeOther("L1", "Sarka", "kg", 9.0),
                                       makeOther("A3", "Lepak", "m", 1.25)};
    list[0].setStock(10);
    list[1].setStock(2);
    list[2].setStock(5);
    return list;
}

TEST_F(CatalogueLoaders, OtherMaterialIsSortedByTheSettingAndAnUnknownSettingIsReset)
{
    const std::string path = folder.file("OstMat.T01");
    struct Case {
        int setting;
        int settingAfter;
        std::vector<std::string> codes;
    };
    // Settings 0 to 3 are kept and each gives a distinct order. 4 and -1 are written back as 0 and
    // sorted as 0.
    const std::vector<Case> cases = {
        {0, 0, {"S2", "A3", "L1"}}, {1, 1, {"A3", "L1", "S2"}}, {2, 2, {"L1", "A3", "S2"}},
        {3, 3, {"A3", "S2", "L1"}}, {4, 0, {"S2", "A3", "L1"}}, {-1, 0, {"S2", "A3", "L1"}},
    };
    for (const Case& c : cases) {
        writeRecords(path, stockedMaterials());
        // The file is read-only, and the check after loading confirms that the loader neither
        // fails on it nor changes its permission bits.
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0); // read and locked without being made writable
        int setting = c.setting;
        const CatalogueLoadReport report = store.loadOtherMaterialCatalogue(setting);
        EXPECT_TRUE(report.ok) << c.setting;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0444u) << "a read-only catalogue stays read-only";
        EXPECT_EQ(setting, c.settingAfter);
        EXPECT_EQ(codesOf(store.otherMaterials()), c.codes) << c.setting;
        for (const OtherMaterial& o : store.otherMaterials())
            EXPECT_EQ(o.mark(), 1);
        std::filesystem::remove(path);
    }
    // No load in the loop had to retry, so the wait function was never called.
    EXPECT_TRUE(waits.empty());

    // A missing file gives an empty catalogue and ok. The setting is left as 9 because nothing was
    // sorted, so nothing reset it.
    int setting = 9;
    EXPECT_TRUE(store.loadOtherMaterialCatalogue(setting).ok);
    EXPECT_TRUE(store.otherMaterials().empty());
    EXPECT_EQ(setting, 9); // nothing was sorted
}

TEST_F(CatalogueLoaders, OtherMaterialRetriesWhileAnotherWorkstationHoldsTheFile)
{
    const std::string path = folder.file("OstMat.T01");
    writeRecords(path, stockedMaterials());
    int setting = 1;
    // This good load sets the catalogue the failed load below must keep, sorted by setting 1.
    ASSERT_TRUE(store.loadOtherMaterialCatalogue(setting).ok);

    writeRecords(path, std::vector{makeOther("N1", "Novo")});
    ForeignLock lock(path);
    // While the lock is held every attempt fails; ok is false with no message and the previous
    // list stays.
    CatalogueLoadReport report = store.loadOtherMaterialCatalogue(setting);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message, "");
    EXPECT_EQ(codesOf(store.otherMaterials()), (std::vector<std::string>{"A3", "L1", "S2"}));
    // Five attempts with a wait between each pair give four waits, each between 100 and 199 ms.
    ASSERT_EQ(waits.size(), 4u); // between five attempts
    for (int ms : waits) {
        EXPECT_GE(ms, 100);
        EXPECT_LE(ms, 199);
    }

    // Released during the second wait: the third attempt gets it.
    waits.clear();
    // onWait runs after the wait is recorded, so releasing at size 2 frees the file during the
    // second wait and the third attempt reads N1.
    onWait = [&] {
        if (waits.size() == 2)
            lock.release();
    };
    report = store.loadOtherMaterialCatalogue(setting);
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(waits.size(), 2u);
    EXPECT_EQ(codesOf(store.otherMaterials()), (std::vector<std::string>{"N1"}));
}

TEST_F(CatalogueLoaders, TruncatedOtherMaterialFileFailsEveryReadAndKeepsTheCatalogue)
{
    const std::string path = folder.file("OstMat.T01");
    writeRecords(path, stockedMaterials());
    int setting = 1;
    ASSERT_TRUE(store.loadOtherMaterialCatalogue(setting).ok);

    // A retry must read the file again from its start, not report its end as an empty catalogue.
    folder.write("OstMat.T01", imageOf(std::vector{makeOther("N1", "Novo")}, 100));
    const CatalogueLoadReport report = store.loadOtherMaterialCatalogue(setting);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.code, rc::FileCorrupted);
    EXPECT_EQ(report.message, "");
    // Four waits show all five attempts failed. The code is FileCorrupted, yet the message stays
    // empty, as for the locked file.
    EXPECT_EQ(waits.size(), 4u);
    EXPECT_EQ(codesOf(store.otherMaterials()), (std::vector<std::string>{"A3", "L1", "S2"}));
}

} // namespace
