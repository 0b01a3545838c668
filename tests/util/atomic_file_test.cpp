#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "file_helpers.h"
#include "util/atomic_file.h"
#include "util/this_program.h"

using namespace korvadel;
using korvadel::test::readFile;
using korvadel::test::ScratchFolder;
using korvadel::test::writeFile;

namespace {

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const WriteFailureCodes kJobCodes{rc::FileAccessError, rc::DiscFull, rc::CloseError};

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(AtomicFile, WriteFailingPartWayKeepsThePreviousFile)
{
    ScratchFolder dir;
    const std::string target = dir.file("Setup.Dat");
    std::string previous(5000, '\0');
    for (std::size_t i = 0; i < previous.size(); ++i)
        previous[i] = static_cast<char>(i * 31);
    writeFile(target, previous);

    const std::string bigger(100000, 'n');
    const int result = korvadel::test::runWithLimit(
        RLIMIT_FSIZE, 8192, [&] { return -writeFileAtomically(target, bytesOf(bigger), kJobCodes); });
    EXPECT_EQ(result, -rc::DiscFull);
    EXPECT_EQ(readFile(target), previous);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Setup.Dat"});
}

TEST(AtomicFile, FailedWriteTurnsCommitIntoTheWriteCode)
{
    ScratchFolder dir;
    const std::string target = dir.file("job.tab");
    writeFile(target, "previous");
    const int result = korvadel::test::runWithLimit(RLIMIT_FSIZE, 4096, [&] {
        AtomicFileWriter writer(target, kJobCodes);
        if (writer.open() != rc::Ok)
            return 1;
        const std::string block(3000, 'x');
        const bool first = writer.write(bytesOf(block));
        const bool second = writer.write(bytesOf(block)); // crosses the limit
        const bool third = writer.write(bytesOf("y"));    // refused after a failure
        if (!first || second || third || writer.status() != rc::DiscFull)
            return 2;
        return -writer.commit();
    });
    EXPECT_EQ(result, -rc::DiscFull);
    EXPECT_EQ(readFile(target), "previous");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"job.tab"});
}

TEST(AtomicFile, UnwritableTargetsFailWithTheCreateCode)
{
    ScratchFolder dir;
    std::filesystem::create_directory(dir.file("01_DATA"));
    writeFile(dir.file("01_DATA/inside"), "kept");
    for (const std::string& target : {dir.file("01_DATA"), dir.file("missing/job.tab")}) {
        EXPECT_EQ(writeFileAtomically(target, bytesOf("new")), rc::FileCreateError) << target;
        EXPECT_EQ(writeFileAtomically(target, bytesOf("new"), kJobCodes), rc::FileAccessError) << target;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("01_DATA")));
    EXPECT_EQ(readFile(dir.file("01_DATA/inside")), "kept");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"01_DATA"});
}

TEST(AtomicFile, FolderWithoutWritePermissionFailsWithTheCreateCode)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not apply to root";
    ScratchFolder dir;
    writeFile(dir.file("UserInt.dat"), "previous");
    ::chmod(dir.path().c_str(), 0555);
    EXPECT_EQ(writeFileAtomically(dir.file("UserInt.dat"), bytesOf("new")), rc::FileCreateError);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(readFile(dir.file("UserInt.dat")), "previous");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"UserInt.dat"});
}

TEST(AtomicFile, ReadOnlyTargetIsReplacedAndStaysSavable)
{
    ScratchFolder dir;
    const std::string target = dir.file("DefKT.Dat");
    writeFile(target, "a longer previous content");
    ::chmod(target.c_str(), 0444);
    EXPECT_EQ(writeFileAtomically(target, bytesOf("first")), rc::Ok);
    EXPECT_EQ(readFile(target), "first");
    EXPECT_EQ(modeOf(target), 0644u);
    EXPECT_EQ(writeFileAtomically(target, bytesOf("second")), rc::Ok);
    EXPECT_EQ(readFile(target), "second");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"DefKT.Dat"});
}

// A save that fails before its new file is in place leaves a read-only file read-only.
TEST(AtomicFile, AFailedSaveLeavesAReadOnlyFileAsItWas)
{
    ScratchFolder dir;
    const std::string target = dir.file("posao.tab");
    writeFile(target, "previous");
    ::chmod(target.c_str(), 0444);
    AtomicFileWriter writer(target);
    ASSERT_EQ(writer.open(), rc::Ok);
    EXPECT_TRUE(writer.write(bytesOf("half")));
    writer.abandon(); // as a full disc ends it
    EXPECT_EQ(modeOf(target), 0444u);
    EXPECT_EQ(readFile(target), "previous");
}

// A device or a named pipe is written as it is, never deleted and replaced by a plain file (ZPL
// to a label printer's port, an export to /dev/null); a pipe without a reader and a socket are
// refused, and stay.
TEST(AtomicFile, DevicesAndPipesAreWrittenInPlaceOtherSpecialFilesRefused)
{
    ScratchFolder dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(writeFileAtomically(fifo, bytesOf("nobody reads")), rc::FileCreateError);
    std::string received;
    std::thread reader([&] { received = readFile(fifo); });
    // The reader opens the pipe when it gets to run; until then nobody reads it.
    ResultCode code = rc::FileCreateError;
    for (int attempt = 0; attempt < 200 && code != rc::Ok; ++attempt) {
        code = writeFileAtomically(fifo, bytesOf("^XA^XZ"));
        if (code != rc::Ok)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    EXPECT_EQ(code, rc::Ok);
    EXPECT_EQ(received, "^XA^XZ");
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A device of our own, the same as /dev/null (making one needs root).
    const std::string device = dir.file("null");
    if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        EXPECT_EQ(writeFileAtomically(device, bytesOf("gone")), rc::Ok);
        ASSERT_EQ(::stat(device.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }

    const std::string socketPath = dir.file("sock");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(writeFileAtomically(socketPath, bytesOf("x")), rc::FileCreateError);
    ASSERT_EQ(::lstat(socketPath.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    ::close(sock);
}

TEST(AtomicFile, NewFilesTakeTheUsualPermissionsAndReplacementsKeepTheirs)
{
    ScratchFolder dir;
    const mode_t mask = ::umask(022);
    EXPECT_EQ(writeFileAtomically(dir.file("new.tab"), bytesOf("x")), rc::Ok);
    EXPECT_EQ(modeOf(dir.file("new.tab")), 0644u);
    writeFile(dir.file("private.tab"), "old");
    ::chmod(dir.file("private.tab").c_str(), 0640);
    EXPECT_EQ(writeFileAtomically(dir.file("private.tab"), bytesOf("new")), rc::Ok);
    EXPECT_EQ(modeOf(dir.file("private.tab")), 0640u);
    ::umask(mask);
}

TEST(AtomicFile, KeepExistingAppends)
{
    ScratchFolder dir;
    const std::string target = dir.file("log.txt");
    const std::string previous(40000, 'p'); // more than one copy block
    writeFile(target, previous);
    {
        AtomicFileWriter writer(target);
        ASSERT_EQ(writer.open(true), rc::Ok);
        EXPECT_EQ(readFile(target), previous); // untouched until committed
        EXPECT_TRUE(writer.write(bytesOf("+more")));
        EXPECT_EQ(writer.commit(), rc::Ok);
    }
    EXPECT_EQ(readFile(target), previous + "+more");

    AtomicFileWriter fresh(dir.file("absent.txt"));
    ASSERT_EQ(fresh.open(true), rc::Ok);
    EXPECT_TRUE(fresh.write(bytesOf("only")));
    EXPECT_EQ(fresh.commit(), rc::Ok);
    EXPECT_EQ(readFile(dir.file("absent.txt")), "only");
}

TEST(AtomicFile, AbandonedOrUnopenedWritersLeaveNoTrace)
{
    ScratchFolder dir;
    const std::string target = dir.file("job.tab");
    writeFile(target, "previous");
    {
        AtomicFileWriter writer(target);
        ASSERT_EQ(writer.open(), rc::Ok);
        EXPECT_TRUE(writer.write(bytesOf("half a job")));
        EXPECT_EQ(dir.entries().size(), 2u); // the temporary file sits beside the target
    }                                        // destroyed without commit
    EXPECT_EQ(readFile(target), "previous");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"job.tab"});

    AtomicFileWriter unopened(target, kJobCodes);
    EXPECT_FALSE(unopened.write(bytesOf("x")));
    EXPECT_EQ(unopened.commit(), rc::FileAccessError);
    EXPECT_EQ(readFile(target), "previous");
}

TEST(AtomicFile, SavingThroughLinksReplacesTheLinkedFileAndKeepsTheLinks)
{
    ScratchFolder dir;
    std::filesystem::create_directory(dir.file("jobs"));
    writeFile(dir.file("jobs/kitchen.tab"), "old");
    // relative link to an absolute link to the file
    std::filesystem::create_symlink(dir.file("jobs/kitchen.tab"), dir.file("jobs/abs.tab"));
    std::filesystem::create_symlink("jobs/abs.tab", dir.file("current.tab"));
    std::filesystem::create_symlink("jobs/not-yet.tab", dir.file("dangling.tab"));
    std::filesystem::create_symlink("loop-b.tab", dir.file("loop-a.tab"));
    std::filesystem::create_symlink("loop-a.tab", dir.file("loop-b.tab"));

    EXPECT_EQ(writeFileAtomically(dir.file("current.tab"), bytesOf("new")), rc::Ok);
    EXPECT_EQ(writeFileAtomically(dir.file("dangling.tab"), bytesOf("created")), rc::Ok);
    EXPECT_EQ(readFile(dir.file("jobs/kitchen.tab")), "new");
    EXPECT_EQ(readFile(dir.file("jobs/not-yet.tab")), "created");
    for (const char* link : {"current.tab", "dangling.tab", "jobs/abs.tab"})
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file(link))) << link;
    EXPECT_EQ(readFile(dir.file("current.tab")), "new");

    // A link loop cannot be resolved: the save replaces the name it was given, nothing else.
    EXPECT_EQ(writeFileAtomically(dir.file("loop-a.tab"), bytesOf("x")), rc::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("loop-b.tab")));
}

TEST(AtomicFile, LongestPossibleNamesCanBeSaved)
{
    ScratchFolder dir;
    // 255 bytes, the limit. Appended: GCC 12 with the precompiled header took `string + "..."`
    // for an out-of-bounds copy (-Warray-bounds).
    const std::string target = dir.file(std::string(251, 'n').append(".tab"));
    EXPECT_EQ(writeFileAtomically(target, bytesOf("first")), rc::Ok);
    EXPECT_EQ(writeFileAtomically(target, bytesOf("second")), rc::Ok);
    EXPECT_EQ(readFile(target), "second");
    EXPECT_EQ(dir.entries().size(), 1u);
}

TEST(AtomicFile, TemporaryFilesNameTheirWritersComputerAndProcess)
{
    ScratchFolder dir;
    const std::string target = dir.file("job.tab");
    AtomicFileWriter writer(target);
    ASSERT_EQ(writer.open(), rc::Ok);
    const std::string expected =
        dir.file(".job.tab." + fileNameSafeHost(thisHostName()) + "-" + thisComputerId() + "." +
                 std::to_string(::getpid()) + "-");
    EXPECT_TRUE(writer.temporaryPath().starts_with(expected)) << writer.temporaryPath();
    EXPECT_TRUE(writer.temporaryPath().ends_with(".tmp"));
    ASSERT_TRUE(writer.write(bytesOf("new")));
    ASSERT_EQ(writer.commit(), rc::Ok);

    // A computer's name becomes one part of a file name, without dots.
    EXPECT_EQ(fileNameSafeHost("bench-2.workshop.lan"), "bench-2_workshop_lan");
    EXPECT_EQ(fileNameSafeHost(""), "host");
    EXPECT_EQ(fileNameSafeHost(std::string(60, 'h')), std::string(40, 'h'));
}

TEST(AtomicFile, ASaveRemovesOnlyTheTemporaryFilesWhoseWriterIsGone)
{
    ScratchFolder dir;
    const std::string target = dir.file("job.tab");
    writeFile(target, "old");
    const std::string me = thisTemporaryOwner();
    // A cloned computer of the same name, whose process ids mean nothing here.
    const std::string clone = fileNameSafeHost(thisHostName()) + "-" + (thisComputerId() == "0123456789ab" ? "ba9876543210" : "0123456789ab");

    // A process of this computer that is gone.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const auto old = std::filesystem::file_time_type::clock::now() - kAbandonedTemporaryAge - std::chrono::minutes(1);
    struct Case {
        std::string path;
        bool old = false;
        bool removed = false;
    };
    const std::vector<Case> cases = {
        {temporaryPathFor(target, me, child, 0), false, true},            // its writer here is gone
        {temporaryPathFor(target, me, ::getppid(), 0), false, false},     // its writer here still runs
        {temporaryPathFor(target, me, ::getpid(), 999999), false, false}, // this process writes it
        {temporaryPathFor(target, "bench-2", child, 0), false, false},    // another computer's, fresh
        {temporaryPathFor(target, clone, child, 0), false, false},        // a clone's of the same name, fresh
        {temporaryPathFor(target, "bench-2", 77, 1), true, true},         // another computer's, untouched for long
        {temporaryPathFor(target, me, ::getppid(), 1), true, true},       // untouched for long whoever wrote it
        {dir.file(".job.tab.a1B2c3"), false, false},                      // an older version's, fresh
        {dir.file(".job.tab.Zz9Zz9"), true, true},                        // an older version's, untouched for long
        {dir.file(".job.tab.bak"), true, false},                          // not temporary files of this target
        {temporaryPathFor(dir.file("other.tab"), me, child, 0), true, false},
        {dir.file("job.tab.host.1-1.tmp"), true, false},
    };
    for (const Case& c : cases) {
        writeFile(c.path, "half");
        if (c.old)
            std::filesystem::last_write_time(c.path, old);
    }

    // A failed save removes nothing but its own temporary file.
    AtomicFileWriter failing(target);
    ASSERT_EQ(failing.open(), rc::Ok);
    failing.abandon();
    for (const Case& c : cases)
        EXPECT_TRUE(std::filesystem::exists(c.path)) << c.path;

    ASSERT_EQ(writeFileAtomically(target, bytesOf("new")), rc::Ok);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(c.path), !c.removed) << c.path;
    EXPECT_EQ(readFile(target), "new");
}

TEST(AtomicFile, AFailedRenameKeepsTheOldFileRemovesTheTemporaryOneAndSaysWhy)
{
    ScratchFolder dir;
    const std::string target = dir.file("job.tab");
    writeFile(target, "old");

    // Another program took the temporary file away while it was written.
    AtomicFileWriter writer(target, kJobCodes);
    ASSERT_EQ(writer.open(), rc::Ok);
    ASSERT_TRUE(writer.write(bytesOf("new")));
    const std::string temporary = writer.temporaryPath();
    ASSERT_EQ(::unlink(temporary.c_str()), 0);
    EXPECT_EQ(writer.commit(), rc::CloseError);
    EXPECT_EQ(writer.failure(),
              "renaming " + temporary.substr(dir.path().size() + 1) + " over job.tab: No such file or directory");
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"job.tab"});

    // The target became a folder: the rename is refused, the folder stays and the temporary file goes.
    const std::string other = dir.file("other.tab");
    AtomicFileWriter refused(other, kJobCodes);
    ASSERT_EQ(refused.open(), rc::Ok);
    ASSERT_TRUE(refused.write(bytesOf("new")));
    std::filesystem::create_directory(other);
    writeFile(other + "/inside", "kept");
    EXPECT_EQ(refused.commit(), rc::CloseError);
    EXPECT_TRUE(lastWriteFailure().starts_with("renaming .other.tab.")) << lastWriteFailure();
    EXPECT_EQ(readFile(other + "/inside"), "kept");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"job.tab", "other.tab"}));

    // A later save starts with no failure to report.
    ASSERT_EQ(writeFileAtomically(target, bytesOf("newer")), rc::Ok);
    EXPECT_EQ(lastWriteFailure(), "");
}

TEST(AtomicFile, WritersOfOneTargetAtOnceAllSucceed)
{
    // Each save's clean-up looks for abandoned temporary files of the same target while the
    // others create theirs: none may take a live one.
    ScratchFolder dir;
    const std::string target = dir.path() + "/Setup.Dat";
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            const std::vector<std::uint8_t> bytes(4096, static_cast<std::uint8_t>(w));
            for (int i = 0; i < 150; ++i)
                if (writeFileAtomically(target, bytes) != rc::Ok)
                    ++failures;
        });
    }
    for (std::thread& t : writers)
        t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(std::filesystem::file_size(target), 4096u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file is left";
}
