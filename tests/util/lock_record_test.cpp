#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "file_helpers.h"
#include "support/hand_clock.h"
#include "util/atomic_file.h"
#include "util/lock_record.h"
#include "util/this_program.h"

using namespace korvadel;
using korvadel::test::HandClock;
using korvadel::test::readFile;
using korvadel::test::ScratchFolder;
using korvadel::test::writeFile;
using namespace std::chrono_literals;

namespace {

std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A record as another program writes it; beat 20 digits wide as the holders write it.
// A record of `host`; of this computer (by its id) when `host` is this one's name, unless
// `computer` says otherwise ("" for a record of an older program, which names no computer).
std::string record(const std::string& host, long pid, std::int64_t beat, const std::string& token = "0123456789abcdef",
                   std::optional<std::string> computer = std::nullopt)
{
    char beatText[24] = {};
    std::snprintf(beatText, sizeof beatText, "%020lld", static_cast<long long>(beat));
    const std::string id = computer ? *computer : host == thisHostName() ? thisComputerId() : "feedfacecafe";
    return "mira\n" + host + "\n" + std::to_string(pid) + "\n" + std::to_string(beat - 60) + "\n" + beatText + "\n" +
           token + "\n" + (id.empty() ? "" : id + "\n");
}

long gonePid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// The record of a file whose name takes all of a file system's 255 bytes still fits, with room
// for the name it is renamed to when taken over, and two such files keep records of their own.
// The name is cut at a letter's end, not inside a UTF-8 letter.
TEST(LockRecord, AFileOfALongNameHasARecordOfItsOwn)
{
    ScratchFolder dir;
    const std::string head = std::string(126, 'a') + "\xC4\x8D"; // "č" across the place the name is cut
    const std::string first = head + std::string(255 - head.size() - 5, 'x') + "1.tab";
    const std::string second = head + std::string(255 - head.size() - 5, 'x') + "2.tab";
    ASSERT_EQ(first.size(), 255u);
    const std::string a = recordBeside(dir.file(first), ".hold");
    const std::string b = recordBeside(dir.file(second), ".hold");
    EXPECT_NE(a, b);
    for (const std::string& record : {a, b}) {
        const std::string name = record.substr(record.find_last_of('/') + 1);
        EXPECT_LE(name.size(), kMaxRecordNameBytes);
        EXPECT_EQ(name, "." + std::string(126, 'a') + name.substr(127));
        EXPECT_TRUE(name.ends_with(".hold"));
    }
    EXPECT_EQ(recordBeside(dir.file(first), ".hold"), a) << "the same name gives the same record";
    LockRecord holdA = LockRecord::take(a, 0ms);
    LockRecord holdB = LockRecord::take(b, 0ms);
    EXPECT_TRUE(holdA.isHeld()) << holdA.failure();
    EXPECT_TRUE(holdB.isHeld()) << holdB.failure();
}

// A record that cannot be made says why.
TEST(LockRecord, ARecordThatCannotBeMadeSaysWhy)
{
    ScratchFolder dir;
    const LockRecord hold = LockRecord::take(dir.file("missing/.job.tab.hold"), 0ms);
    EXPECT_FALSE(hold.isHeld());
    EXPECT_FALSE(hold.refusedBy());
    EXPECT_EQ(hold.failure(), "No such file or directory");
}

TEST(LockRecord, NamesItsHolderRefusesASecondAndGoesOnRelease)
{
    ScratchFolder dir;
    const std::string path = recordBeside(dir.file("job.tab"), ".hold");
    EXPECT_EQ(path, dir.file(".job.tab.hold"));
    LockRecord first = LockRecord::take(path, 0ms);
    ASSERT_TRUE(first.isHeld());
    const std::optional<LockHolder> holder = readLockRecord(path);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->user, thisUserName());
    EXPECT_EQ(holder->host, thisHostName());
    EXPECT_EQ(holder->pid, ::getpid());
    EXPECT_LE(now() - holder->since, 2);

    // Another hold of this very process waits and is refused, naming the holder.
    const auto before = std::chrono::steady_clock::now();
    LockRecord second = LockRecord::take(path, 200ms);
    EXPECT_GE(std::chrono::steady_clock::now() - before, 200ms);
    EXPECT_FALSE(second.isHeld());
    ASSERT_TRUE(second.refusedBy());
    EXPECT_EQ(second.refusedBy()->token, holder->token);
    second.release(); // a refused hold removes nothing
    EXPECT_TRUE(dir.exists(".job.tab.hold"));

    first.release();
    EXPECT_FALSE(first.isHeld());
    EXPECT_FALSE(dir.exists(".job.tab.hold"));
    EXPECT_TRUE(LockRecord::take(path, 0ms).isHeld());
    EXPECT_FALSE(dir.exists(".job.tab.hold")) << "a hold let go when destroyed";
}

TEST(LockRecord, OnlyAStaleRecordIsTakenOver)
{
    struct Case {
        const char* what;
        std::string text;
        bool takenOver;
    };
    const std::string me = thisHostName();
    const std::int64_t stale = std::chrono::duration_cast<std::chrono::seconds>(kLockStaleAge).count() + 5;
    const Case cases[] = {
        {"another computer, heartbeat fresh", record("bench-2", 4711, now()), false},
        {"another computer, heartbeat stopped", record("bench-2", 4711, now() - stale), true},
        {"this computer, process running", record(me, ::getppid(), now()), false},
        {"this computer, process gone", record(me, gonePid(), now()), true},
        {"this computer, process running, heartbeat stopped", record(me, ::getppid(), now() - stale), true},
        // Cloned workshop computers share a name: a process id of the other one means nothing here.
        {"a clone of the same name, its process id unknown here", record(me, gonePid(), now(), "0123456789abcdef", "0badc10ce000"), false},
        {"an older program's record naming this host only", record(me, gonePid(), now(), "0123456789abcdef", ""), false},
    };
    for (const Case& c : cases) {
        ScratchFolder dir;
        const std::string path = dir.file(".job.tab.hold");
        writeFile(path, c.text);
        // Holders beating every 30 ms: a stopped heartbeat is believed after 45 ms unchanged.
        LockRecord hold = LockRecord::take(path, 100ms, 30ms);
        EXPECT_EQ(hold.isHeld(), c.takenOver) << c.what;
        if (c.takenOver) {
            EXPECT_EQ(readLockRecord(path)->pid, ::getpid()) << c.what;
            hold.release();
            EXPECT_EQ(dir.entries(), std::vector<std::string>{}) << c.what << ": nothing left beside";
        } else {
            ASSERT_TRUE(hold.refusedBy()) << c.what;
            EXPECT_EQ(hold.refusedBy()->host, readLockRecord(path)->host) << c.what;
            EXPECT_EQ(readFile(path), c.text) << c.what << ": a live record is left as it was";
        }
    }
}

TEST(LockRecord, AnotherComputersClockDoesNotDecideAlone)
{
    ScratchFolder dir;
    const std::string path = dir.file(".job.tab.hold");
    const std::int64_t skew = std::chrono::duration_cast<std::chrono::seconds>(kLockStaleAge).count() + 70;
    // How long a record stayed unchanged is told by a clock the test moves; the heartbeat here is
    // 50 ms, so a record unchanged for more than 75 ms whose heartbeat looks old is stale.
    HandClock clock;

    // A live holder whose clock runs behind: its heartbeat looks old, but it goes on, rewriting it
    // in place every 70 ms.
    writeFile(path, record("bench-2", 4711, now() - skew));
    RecordWatch watch(clock.clock());
    for (std::int64_t beat = 1; beat <= 10; ++beat) {
        EXPECT_FALSE(LockRecord::take(path, 0ms, 50ms, &watch).isHeld())
            << "a live holder taken over because its clock runs behind";
        clock.advance(70ms);
        const std::string text = record("bench-2", 4711, now() - skew + beat);
        std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).write(text.data(), std::ssize(text));
    }
    EXPECT_FALSE(LockRecord::take(path, 0ms, 50ms, &watch).isHeld());
    EXPECT_EQ(readLockRecord(path)->host, "bench-2");
    // It stopped: unchanged for one and a half heartbeats, its old heartbeat counts.
    clock.advance(70ms);
    EXPECT_FALSE(LockRecord::take(path, 0ms, 50ms, &watch).isHeld());
    clock.advance(10ms);
    LockRecord taken = LockRecord::take(path, 0ms, 50ms, &watch);
    EXPECT_TRUE(taken.isHeld());
    taken.release();

    // A holder whose clock runs ahead stopped: its heartbeat looks fresh, but it stays unchanged.
    // Each try alone sees too little; a program trying again and again with what it saw so far
    // takes it over once it stayed unchanged for the stale age in heartbeats (6 x 20 ms here).
    writeFile(path, record("bench-2", 4711, now() + skew));
    RecordWatch ahead(clock.clock());
    const std::chrono::milliseconds start = clock.elapsed();
    for (int tries = 0; !taken.isHeld() && tries < 100; ++tries) {
        EXPECT_FALSE(LockRecord::take(path, 0ms, 20ms).isHeld()) << "taken at one look";
        taken = LockRecord::take(path, 0ms, 20ms, &ahead);
        if (!taken.isHeld())
            clock.advance(10ms);
    }
    EXPECT_TRUE(taken.isHeld());
    EXPECT_GT(clock.elapsed() - start, 120ms);
    EXPECT_LE(clock.elapsed() - start, 130ms);
    EXPECT_EQ(readLockRecord(path)->pid, ::getpid());
}

TEST(LockRecord, TheHeartbeatKeepsItLiveAndAHoldTakenAwayIsLost)
{
    ScratchFolder dir;
    const std::string path = dir.file(".job.tab.hold");
    LockRecord hold = LockRecord::take(path, 0ms, 20ms);
    ASSERT_TRUE(hold.isHeld());
    // Make the heartbeat look old, rewritten in place as a heartbeat is; the holder writes a fresh one.
    const LockHolder old = *readLockRecord(path);
    char beatText[24] = {};
    std::snprintf(beatText, sizeof beatText, "%020lld", static_cast<long long>(old.beat - 1000));
    const std::string aged = old.user + "\n" + old.host + "\n" + std::to_string(old.pid) + "\n" +
                             std::to_string(old.since) + "\n" + beatText + "\n" + old.token + "\n" + old.computer + "\n";
    ASSERT_EQ(aged.size(), readFile(path).size());
    {
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        out.write(aged.data(), static_cast<std::streamsize>(aged.size()));
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_GE(readLockRecord(path)->beat, old.beat);
    EXPECT_TRUE(hold.isHeld());

    // Another program took the record over (it judged it stale): this hold is lost, and letting
    // go removes the other's record no more than writing a heartbeat into it.
    writeFile(path, record("bench-2", 4711, now(), "fedcba9876543210"));
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(hold.isHeld());
    hold.release();
    EXPECT_EQ(readLockRecord(path)->token, "fedcba9876543210");
}

// A holder stalled past the others' patience (a closed lid, a dropped link) has lost its hold
// without its heartbeat knowing yet: its late write must not replace what the taker wrote.
TEST(LockRecord, AWriteUnderAHoldTakenOverMeanwhileIsRefused)
{
    ScratchFolder dir;
    const std::string job = dir.file("job.tab");
    writeFile(job, "mine before");
    // A heartbeat of an hour: nothing but the write itself looks at the record again.
    LockRecord hold = LockRecord::take(recordBeside(job, ".hold"), 0ms, std::chrono::hours(1));
    ASSERT_TRUE(hold.isHeld());
    EXPECT_EQ(writeFileAtomically(job, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("mine, held"), 10)), rc::Ok);

    writeFile(recordBeside(job, ".hold"), record("bench-2", 4711, now(), "fedcba9876543210"));
    writeFile(job, "the taker's change");
    EXPECT_NE(writeFileAtomically(job, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("mine, late"), 10)), rc::Ok);
    EXPECT_EQ(readFile(job), "the taker's change");
    EXPECT_NE(lastWriteFailure().find("took over the hold"), std::string::npos) << lastWriteFailure();
    EXPECT_FALSE(hold.isHeld());
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".job.tab.hold", "job.tab"})) << "no temporary file left";
}

TEST(LockRecord, ProgramsTakingTurnsLoseNoChange)
{
    // Each process adds one to a counter file under the hold, many times: a hold given to two at
    // once loses an increment.
    ScratchFolder dir;
    const std::string counter = dir.file("counter");
    writeFile(counter, "0");
    constexpr int kProcesses = 4;
    constexpr int kRounds = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int i = 0; i < kRounds; ++i) {
                LockRecord hold = LockRecord::take(recordBeside(counter, ".hold"), 20s);
                if (!hold.isHeld())
                    ::_exit(1);
                const int value = std::stoi(readFile(counter));
                writeFile(counter, std::to_string(value + 1));
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(readFile(counter), std::to_string(kProcesses * kRounds));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"counter"});
}

// A program that lets go and takes the hold again at once (a loop of in-place commands) must not
// keep it from the others: each waiter gets its turn well before its patience ends. Every take's
// wait is measured; a refusal or a wait of two thirds of the patience fails.
TEST(LockRecord, WaitersTakeTurnsWithProgramsThatTakeItAgainAtOnce)
{
    ScratchFolder dir;
    const std::string path = recordBeside(dir.file("job.tab"), ".hold");
    const std::string waits = dir.file("waits");
    constexpr int kProcesses = 4;
    constexpr auto kRunFor = 3s;
    constexpr auto kPatience = 3s;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        if (child == 0) {
            const auto end = std::chrono::steady_clock::now() + kRunFor;
            long longest = 0;
            int refused = 0;
            int takes = 0;
            while (std::chrono::steady_clock::now() < end) {
                const auto before = std::chrono::steady_clock::now();
                LockRecord hold = LockRecord::take(path, kPatience);
                longest = std::max<long>(
                    longest, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before)
                                 .count());
                if (!hold.isHeld()) {
                    ++refused;
                    continue;
                }
                ++takes;
                std::this_thread::sleep_for(2ms);
            }
            std::ofstream(waits + std::to_string(p)) << takes << ' ' << refused << ' ' << longest << '\n';
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children)
        ::waitpid(child, nullptr, 0);
    for (int p = 0; p < kProcesses; ++p) {
        std::ifstream in(waits + std::to_string(p));
        int takes = 0;
        int refused = -1;
        long longest = 0;
        in >> takes >> refused >> longest;
        EXPECT_EQ(refused, 0) << "program " << p << " was refused; it took the hold " << takes << " times";
        EXPECT_LT(longest, 2000) << "program " << p << " waited " << longest << " ms for one turn";
        EXPECT_GE(takes, 3) << "program " << p;
    }
    for (const std::string& name : dir.entries())
        EXPECT_TRUE(name.starts_with("waits")) << "left beside: " << name;
}

// The seat of a waiter that died (or lost the share) is passed over: at once when its process of
// this computer is gone, after six of the seat's heartbeats unchanged when it is another
// computer's; nothing is left beside the record.
TEST(LockRecord, ASeatLeftByAWaiterThatIsGoneBlocksNobody)
{
    const struct {
        const char* what;
        std::string seat;
    } cases[] = {
        {"a waiter of this computer that is gone", record(thisHostName(), gonePid(), now())},
        {"another computer's waiter that stopped beating", record("bench-2", 4711, now())},
    };
    for (const auto& c : cases) {
        ScratchFolder dir;
        const std::string path = dir.file(".job.tab.hold");
        writeFile(seatBeside(path), c.seat);
        const auto before = std::chrono::steady_clock::now();
        // Holders and waiters beating every 30 ms: a seat unchanged for 180 ms is gone.
        LockRecord hold = LockRecord::take(path, 2s, 30ms);
        EXPECT_TRUE(hold.isHeld()) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - before, 1s) << c.what;
        hold.release();
        EXPECT_EQ(dir.entries(), std::vector<std::string>{}) << c.what << ": nothing left beside";
    }
}
