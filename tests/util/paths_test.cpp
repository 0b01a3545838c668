/*
 * Exercises the path helpers against a real scratch folder. The tests cover joining names, finding
 * a file whose name differs only in case, telling files from folders, reading modification times
 * and creating nested folders.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "file_helpers.h"
#include "util/paths.h"

using namespace korvadel;
using korvadel::test::ScratchFolder;
using korvadel::test::writeFile;

TEST(Paths, JoinPathPutsOneSlashBetween)
{
    EXPECT_EQ(joinPath("/opt/korvadel", "Setup.Dat"), "/opt/korvadel/Setup.Dat");
    EXPECT_EQ(joinPath("", "Setup.Dat"), "/Setup.Dat"); // the root folder has an empty name
    EXPECT_EQ(joinPath("data", "01_DATA"), "data/01_DATA");
}

// With no exact match, the byte-wise first name equal ignoring case is taken. Upper case sorts
// first, so "SETUP.DAT" beats "Setup.Dat". When nothing matches, even in a missing folder, the
// folder joined with the name as typed comes back.
TEST(Paths, FindFileIgnoringCasePrefersTheExactNameThenAnyCase)
{
    ScratchFolder dir;
    writeFile(dir.file("Setup.Dat"), "exact");
    writeFile(dir.file("SETUP.DAT"), "upper");
    writeFile(dir.file("ktraka.t01"), "lower");
    writeFile(dir.file("OSTMAT.t01"), "b");
    writeFile(dir.file("ostmat.T01"), "a");
    std::filesystem::create_directory(dir.file("table.t01"));

    const struct {
        const char* name;
        const char* found;
    } cases[] = {
        {"Setup.Dat", "Setup.Dat"},     {"setup.dat", "SETUP.DAT"}, // two candidates: the first in byte order
        {"KTraka.T01", "ktraka.t01"},   {"OstMat.T01", "OSTMAT.t01"},
        {"Table.T01", "Table.T01"},                                 // a folder of that name is not the file
        {"missing.dat", "missing.dat"}, {"ktraka.t0", "ktraka.t0"}, // a name must match whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(findFileIgnoringCase(dir.path(), c.name), dir.file(c.found)) << c.name;
    EXPECT_EQ(findFileIgnoringCase(dir.file("nowhere"), "Setup.Dat"), dir.file("nowhere/Setup.Dat"));
}

TEST(Paths, ExistenceTellsFilesFromFolders)
{
    ScratchFolder dir;
    writeFile(dir.file("a.tab"), "x");
    std::filesystem::create_directory(dir.file("01_DATA"));
    EXPECT_TRUE(fileExists(dir.file("a.tab")));
    EXPECT_FALSE(fileExists(dir.file("01_DATA")));
    EXPECT_FALSE(fileExists(dir.file("b.tab")));
    EXPECT_TRUE(directoryExists(dir.file("01_DATA")));
    EXPECT_FALSE(directoryExists(dir.file("a.tab")));
    EXPECT_FALSE(directoryExists(dir.file("none")));
}

// utimensat sets the access time first and the modification time second. The helper returns the
// modification time as one nanosecond count: 1700000000 times 10^9 plus 123456789.
TEST(Paths, ModificationTimeIsReadToTheNanosecond)
{
    ScratchFolder dir;
    const std::string path = dir.file("Table.T01");
    writeFile(path, "x");
    const timespec times[2] = {{1'600'000'000, 0}, {1'700'000'000, 123'456'789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(fileModificationTime(path), 1'700'000'000'123'456'789LL);
    EXPECT_EQ(fileModificationTime(dir.file("missing")), std::nullopt);
}

// program_invocation_short_name is glibc's short name of the running program, so the returned
// directory must hold a file of that name and must have no trailing slash.
TEST(Paths, ExecutableDirectoryHoldsThisTestProgram)
{
    const std::string dir = executableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    EXPECT_TRUE(fileExists(joinPath(dir, program_invocation_short_name)));
}

// Creation is idempotent. A plain file in the way, as the target or as a parent, makes it fail
// with CannotCreateDirectory.
TEST(Paths, EnsureDirectoryCreatesMissingParents)
{
    ScratchFolder dir;
    const std::string nested = dir.file("a/b/01_DATA");
    EXPECT_EQ(ensureDirectory(nested), rc::Ok);
    EXPECT_TRUE(directoryExists(nested));
    EXPECT_EQ(ensureDirectory(nested), rc::Ok); // already there

    writeFile(dir.file("plain"), "x");
    EXPECT_EQ(ensureDirectory(dir.file("plain")), rc::CannotCreateDirectory);
    EXPECT_EQ(ensureDirectory(dir.file("plain/sub")), rc::CannotCreateDirectory);
}
