/*
 * Tests FileLock, which takes an exclusive lock on a path it opens or on a descriptor the caller
 * passes, and is refused at once while another open of the file holds the lock.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

#include "file_helpers.h"
#include "util/file_lock.h"

using namespace korvadel;
using korvadel::test::ScratchFolder;
using korvadel::test::writeFile;

namespace {

// Whether another open of the file could take the lock right now.
bool freeForOthers(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    // A flock lock belongs to the open file description, so this fresh open is refused even inside
    // the process that holds the lock. Closing the descriptor drops any lock it took.
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return free;
}

} // namespace

TEST(FileLock, HoldsThePathExclusivelyUntilReleased)
{
    ScratchFolder dir;
    const std::string path = dir.file("OstMat.T01");
    writeFile(path, "catalogue");
    {
        FileLock first(path);
        ASSERT_TRUE(first.isLocked());
        EXPECT_GE(first.fd(), 0);
        EXPECT_FALSE(freeForOthers(path));
        FileLock second(path); // refused at once rather than waiting
        EXPECT_FALSE(second.isLocked());
        EXPECT_EQ(second.fd(), -1);

        FileLock moved = std::move(first);
        EXPECT_TRUE(moved.isLocked());
        // Moving hands the lock over: the moved-from object no longer reports it, but the file
        // stays locked.
        EXPECT_FALSE(first.isLocked()); // NOLINT(bugprone-use-after-move)
        EXPECT_FALSE(freeForOthers(path));
    }
    EXPECT_TRUE(freeForOthers(path));

    FileLock again(path);
    EXPECT_TRUE(again);
    again.release();
    EXPECT_TRUE(freeForOthers(path));
    EXPECT_FALSE(FileLock(dir.file("missing")).isLocked());
}

TEST(FileLock, LocksACallersDescriptorAndLeavesItOpen)
{
    ScratchFolder dir;
    const std::string path = dir.file("job.tab");
    writeFile(path, "job");
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    {
        const FileLock lock(fd);
        EXPECT_TRUE(lock.isLocked());
        EXPECT_EQ(lock.fd(), fd);
        EXPECT_FALSE(freeForOthers(path));
    }
    EXPECT_TRUE(freeForOthers(path));
    // The lock on a caller's descriptor ends with the object, but the descriptor stays open for
    // the caller to close.
    EXPECT_EQ(::write(fd, "x", 1), 1); // still open
    ::close(fd);
    EXPECT_FALSE(FileLock(-1).isLocked());
}
