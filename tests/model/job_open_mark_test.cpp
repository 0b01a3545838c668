// The mark of an open job between computers sharing a folder: another computer's mark is seen and
// kept while its heartbeat goes on, and taken over once it stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "model/job_open_mark.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using korvadel::scratch::ScratchFolder;
using namespace std::chrono_literals;

namespace {

std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void writeMark(const std::string& path, const std::string& host, std::int64_t beat)
{
    char beatText[24] = {};
    std::snprintf(beatText, sizeof beatText, "%020lld", static_cast<long long>(beat));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "mira\n"
                                                            << host << "\n4711\n"
                                                            << beat - 600 << "\n"
                                                            << beatText << "\nfedcba9876543210\n";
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
    JobOpenMark mine = JobOpenMark::claim(job, 20ms);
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
