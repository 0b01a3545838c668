// The mark of an open job between computers sharing a folder: another computer's mark is seen and
// kept while its heartbeat goes on, and taken over once it stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "model/files/job_open_mark.h"
#include "support/hand_clock.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using korvadel::scratch::ScratchFolder;
using korvadel::test::HandClock;
using namespace std::chrono_literals;

namespace {

std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string markText(const std::string& host, std::int64_t beat)
{
    char beatText[24] = {};
    std::snprintf(beatText, sizeof beatText, "%020lld", static_cast<long long>(beat));
    return "mira\n" + host + "\n4711\n" + std::to_string(beat - 600) + "\n" + beatText + "\nfedcba9876543210\n";
}

void writeMark(const std::string& path, const std::string& host, std::int64_t beat)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << markText(host, beat);
}

// A heartbeat: written only into the holder's own mark, in place; false once it was taken away.
bool beatMark(const std::string& path, const std::string& host, std::int64_t beat)
{
    const std::optional<LockHolder> now = readLockRecord(path);
    if (!now || now->host != host)
        return false;
    const std::string text = markText(host, beat);
    std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).write(text.data(), std::ssize(text));
    return true;
}

bool eventually(const std::function<bool()>& condition)
{
    for (int waited = 0; waited < 3000; waited += 10) {
        if (condition())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

} // namespace

TEST(JobOpenMark, AnotherComputersMarkIsToldKeptAndTakenOverWhenItsHeartbeatStops)
{
    ScratchFolder dir;
    const std::string job = dir.file("Ormar.tab");
    const std::string mark = JobOpenMark::markPath(job);
    EXPECT_EQ(mark, dir.file(".Ormar.tab.lock"));
    writeMark(mark, "bench-2", now());

    const std::optional<JobHolder> other = JobOpenMark::heldBy(job);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->user, "mira");
    EXPECT_EQ(other->host, "bench-2");
    EXPECT_EQ(other->sinceText().size(), 5u);

    // Opened all the same: the other's mark stays while its heartbeat goes on.
    JobOpenMark mine = JobOpenMark::claim(job, 50ms);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(mine.isHeld());
    EXPECT_EQ(readLockRecord(mark)->host, "bench-2");

    // Its computer stopped: once the heartbeat is older than the stated age the mark is this program's.
    writeMark(mark, "bench-2", now() - std::chrono::duration_cast<std::chrono::seconds>(kLockStaleAge).count() - 1);
    EXPECT_FALSE(JobOpenMark::heldBy(job));
    EXPECT_TRUE(eventually([&] { return mine.isHeld(); }));
    EXPECT_EQ(readLockRecord(mark)->pid, thisProgram().pid);
    EXPECT_FALSE(JobOpenMark::heldBy(job)) << "this program's own mark is nobody else's";

    mine.release();
    EXPECT_FALSE(dir.exists(".Ormar.tab.lock"));
}

TEST(JobOpenMark, AnotherComputersMarkIsJudgedByItsChangesNotByItsClock)
{
    ScratchFolder dir;
    const std::string job = dir.file("Ormar.tab");
    const std::string mark = JobOpenMark::markPath(job);
    const std::int64_t skew = std::chrono::duration_cast<std::chrono::seconds>(kLockStaleAge).count() + 70;
    // The program tries every 20 ms and expects heartbeats that often; how long the other mark
    // stayed unchanged is told by a clock the test moves, so that the program's tries cannot fall
    // behind the other computer's heartbeats however slowly the machine runs.
    HandClock clock;
    // Until the program has looked at the mark as it is now (twice: a look under way may have
    // read it before).
    const auto looked = [&clock] {
        const int reads = clock.reads();
        return eventually([&] { return clock.reads() >= reads + 2; });
    };

    // Open on a computer whose clock runs behind: its heartbeat looks old but goes on, and its
    // mark stays.
    writeMark(mark, "bench-2", now() - skew);
    JobOpenMark mine = JobOpenMark::claim(job, 20ms, clock.clock());
    for (std::int64_t beat = 1; beat <= 10; ++beat) {
        ASSERT_TRUE(looked());
        clock.advance(25ms);
        ASSERT_TRUE(beatMark(mark, "bench-2", now() - skew + beat));
    }
    ASSERT_TRUE(looked());
    EXPECT_FALSE(mine.isHeld()) << "a live mark taken over because its computer's clock runs behind";
    EXPECT_EQ(readLockRecord(mark)->host, "bench-2");
    // That computer stopped: its mark is taken over.
    clock.advance(40ms);
    EXPECT_TRUE(eventually([&] { return mine.isHeld(); }));
    mine.release();

    // Open on a computer whose clock runs ahead, which stopped: its heartbeat looks fresh for ever,
    // but the mark no longer changes, and is taken over once it stayed so for the stale age in
    // heartbeats (6 x 20 ms).
    writeMark(mark, "bench-2", now() + skew);
    JobOpenMark again = JobOpenMark::claim(job, 20ms, clock.clock());
    ASSERT_TRUE(looked());
    clock.advance(110ms);
    ASSERT_TRUE(looked());
    EXPECT_FALSE(again.isHeld());
    clock.advance(20ms);
    EXPECT_TRUE(eventually([&] { return again.isHeld(); }));
    EXPECT_EQ(readLockRecord(mark)->pid, thisProgram().pid);
}

// A share client may answer a file's size, time and inode from a cache while another computer
// changed the file: the stamp reads the contents too. Here the file changes in place, keeping
// its inode, size and time, as such a cached answer would show it.
TEST(FileStamp, ContentsChangedBehindUnchangedAttributesAreSeen)
{
    ScratchFolder dir;
    const std::string path = dir.file("job.tab");
    { std::ofstream(path, std::ios::binary) << "four elements"; }
    const auto time = std::filesystem::last_write_time(path);
    const std::optional<FileStamp> before = fileStamp(path);
    ASSERT_TRUE(before);
    {
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        out.write("FOUR ELEMENTS", 13);
    }
    std::filesystem::last_write_time(path, time);
    const std::optional<FileStamp> after = fileStamp(path);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->inode, before->inode);
    EXPECT_EQ(after->modifiedNs, before->modifiedNs);
    EXPECT_NE(*after, *before);
    EXPECT_EQ(fileStamp(path), after);
}
