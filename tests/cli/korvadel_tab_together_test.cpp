// Several korvadel-tab programs at once on one job or one program folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "cli/tab_test_support.h"

#include "model/files/job_file.h"
#include "model/settings/settings_block.h"
#include "support/job_file_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;

namespace {

// Runs every call `times` times over in a process of its own, all of them at once, and returns
// the error output of each run that failed. `longest`, when given, gets the longest run's time.
std::vector<std::string> runConcurrently(const ScratchFolder& dir, const std::vector<std::vector<std::string>>& calls,
                                         int times, std::chrono::milliseconds* longest = nullptr)
{
    // One worker is forked per call, and each worker runs its call `times` times in sequence. Runs
    // of different calls therefore overlap, while runs of one call never do. The parent only
    // collects the workers' pids here.
    std::vector<pid_t> workers;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const pid_t worker = ::fork();
        // fork returns the child's pid to the parent and 0 to the worker. The parent keeps forking
        // without waiting, so all workers are started before any is reaped.
        if (worker != 0) {
            workers.push_back(worker);
            continue;
        }
        // The argument vector is built once per worker. raw holds pointers into argv's strings, so
        // argv must stay alive until the last execv below.
        std::vector<std::string> argv = {KORVADEL_TAB_PATH};
        argv.insert(argv.end(), calls[k].begin(), calls[k].end());
        std::vector<char*> raw;
        for (std::string& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        long long slowest = 0;
        for (int i = 0; i < times; ++i) {
            // Each run has its own error file, named by call and run index. For example, call 2's
            // fourth run writes ".err-2-3", so runs going at once never share a file.
            const std::string err = dir.file(".err-" + std::to_string(k) + "-" + std::to_string(i));
            const auto start = std::chrono::steady_clock::now();
            const pid_t child = ::fork();
            if (child == 0) {
                // In the grandchild, standard output goes to /dev/null and standard error goes to
                // the run's file. alarm(60) kills a hung run, which then counts as failed because
                // its file is kept.
                const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                const int null = ::open("/dev/null", O_WRONLY);
                ::dup2(null, 1);
                ::dup2(e, 2);
                ::alarm(60);
                ::execv(raw[0], raw.data());
                // Reached only if execv returns. The nonzero status keeps the run's error file, so
                // it is reported as a failure.
                _exit(127);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            // The time runs from just before the fork to the end of waitpid, so process start-up
            // is included.
            slowest = std::max<long long>(
                slowest,
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                ::unlink(err.c_str()); // a failed or killed run keeps what it said
        }
        // How long its slowest run took: the worker's exit status can carry no more than a byte.
        const std::string took = std::to_string(slowest);
        // The slowest time goes back to the parent as decimal text in ".took-k". For example,
        // worker 1 writes "1234" into ".took-1".
        const int out = ::open(dir.file(".took-" + std::to_string(k)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        (void)!::write(out, took.data(), took.size());
        ::close(out);
        // _exit skips destructors and atexit handlers, so state copied from the test process is
        // not torn down a second time in the worker.
        _exit(0);
    }
    // All workers are reaped before any file is read, so every .took- and .err- file is complete
    // when it is read.
    for (const pid_t worker : workers)
        ::waitpid(worker, nullptr, 0);
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const std::vector<std::uint8_t> took = dir.read(".took-" + std::to_string(k));
        // longest is only ever raised, never reset, so the caller must start it at zero. With
        // workers reporting 800 ms and 1200 ms, it ends at 1200 ms.
        if (longest != nullptr)
            *longest = std::max(*longest, std::chrono::milliseconds(std::stoll(std::string(took.begin(), took.end()))));
        std::remove(dir.file(".took-" + std::to_string(k)).c_str());
    }
    std::vector<std::string> failures;
    // Each remaining ".err-" file stands for a run that failed or was killed. Its name stays in
    // the message, so the call and run can be told apart.
    for (const std::string& name : dir.files()) {
        if (name.starts_with(".err-")) {
            const std::vector<std::uint8_t> text = dir.read(name);
            failures.push_back(name + ": " + std::string(text.begin(), text.end()));
        }
    }
    return failures;
}

} // namespace

// Two readers, an in-place convert and a convert into another file each run 25 times against one
// job. None of them may fail, and the job must afterwards read back at the newest level.
TEST(KorvadelTabTogether, ReadersAndAnInPlaceSaverOfOneJobTakeTurns)
{
    ScratchFolder dir;
    dir.write("job.tab", sampleJobFile(8));
    const std::string job = dir.file("job.tab");
    const std::vector<std::string> failures = runConcurrently(
        dir, {{"info", job}, {"dump", job}, {"convert", job, job}, {"convert", job, dir.file("copy.tab")}}, 25);
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
    EXPECT_EQ(readBack(job).level, kNewestJobFileLevel);
}

TEST(KorvadelTabTogether, InPlaceAddsFromFourProgramsAllLand)
{
    ScratchFolder dir;
    // Starting from an empty job, call k adds one element of length 100·k and width 50 per run.
    // The file must then hold 4 × 15 = 60 elements, one for every successful add.
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), Job{}), rc::Ok);
    const std::string job = dir.file("job.tab");
    std::vector<std::vector<std::string>> calls;
    for (int k = 1; k <= 4; ++k)
        calls.push_back({"add", job, job, "-l", std::to_string(100 * k), "-w", "50"});
    constexpr int kTimes = 15;
    std::chrono::milliseconds longest{0};
    const std::vector<std::string> failures = runConcurrently(dir, calls, kTimes, &longest);
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
    const Job result = readBack(job).job;
    EXPECT_EQ(result.elements.size(), 4u * kTimes) << "every acknowledged add is in the file";
    // The adds take turns: none waits for the others' whole loops (a hold is refused after 30 s).
    EXPECT_LT(longest, std::chrono::seconds(5)) << "the slowest add took " << longest.count() << " ms";
    // Only job.tab may remain. The helper removes its .took- files and the error files of
    // successful runs, and the tool must leave no hold or temporary file behind.
    for (const std::string& name : dir.files())
        EXPECT_TRUE(name == "job.tab") << "left beside the job: " << name;
}

TEST(KorvadelTabTogether, SettingsWrittenByThreeProgramsAtOnceAllSucceed)
{
    ScratchFolder dir;
    dir.write("Setup.Dat", bytesOf(toolSettings()));
    std::vector<std::vector<std::string>> calls;
    for (int k = 1; k <= 3; ++k)
        calls.push_back({"settings", "set", "lengthUnit=" + std::to_string(k), "--data-dir", dir.path()});
    const std::vector<std::string> failures = runConcurrently(dir, calls, 25);
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
    EXPECT_EQ(dir.read("Setup.Dat").size(), SettingsBlock::kSize);
    for (const std::string& name : dir.files())
        EXPECT_FALSE(name.starts_with(".Setup.Dat.")) << "no temporary file is left: " << name;
}

TEST(KorvadelTabTogether, InPlaceCommandsWaitForAnotherComputersHoldAndTakeOverAStaleOne)
{
    // Another computer's hold is a record beside the job; a flock would not reach this one.
    ScratchFolder dir;
    ASSERT_EQ(writeJobFile(dir.file("job.tab"), Job{}), rc::Ok);
    const std::string job = dir.file("job.tab");
    // The hold record carries the heartbeat twice, once as plain decimal and once zero-padded to
    // 20 digits. Its other lines are fixed text.
    const auto writeHold = [&](std::int64_t beat) {
        char beatText[24] = {};
        // The buffer fits 20 digits plus the terminator. For example, 42 is written as
        // 00000000000000000042.
        std::snprintf(beatText, sizeof beatText, "%020lld", static_cast<long long>(beat));
        const std::string text =
            "mira\nbench-2\n4711\n" + std::to_string(beat) + "\n" + beatText + "\nfedcba9876543210\n";
        dir.write(".job.tab.hold", std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();

    // A hold with a current heartbeat must make the add wait. The thread removes the record after
    // 500 ms.
    writeHold(now);
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::remove(dir.file(".job.tab.hold").c_str());
    });
    const auto before = std::chrono::steady_clock::now();
    const ToolRun waited = runTool(dir, {"add", job, job, "-l", "100", "-w", "50"});
    letGo.join();
    EXPECT_EQ(waited.exitCode, 0) << waited.err;
    // An elapsed time of at least 500 ms shows the add did not proceed while the hold was still
    // present.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));

    // A hold whose heartbeat stopped long ago: its computer is gone, the command goes on at once.
    writeHold(now - 3600);
    const ToolRun tookOver = runTool(dir, {"add", job, job, "-l", "200", "-w", "50"});
    EXPECT_EQ(tookOver.exitCode, 0) << tookOver.err;
    // Two elements show that both the add that waited and the add that took over the stale hold
    // were written.
    EXPECT_EQ(readBack(job).job.elements.size(), 2u);
    EXPECT_EQ(dir.files(), std::vector<std::string>{"job.tab"}) << "no hold and no temporary file is left";
}
