/*
 * Checks loading and writing of a program folder's start-up files: the settings file Setup.Dat
 * with its backup SETUP.BAK, and the user-interface file UserInt.dat. loadSettings returns a
 * SettingsLoad with the stamped settings, the block as found on disc, whether the backup was used
 * and an optional message. The writers take that on-disc block beside the changed one, so that a
 * write keeps what another program wrote meanwhile and skips files nothing changed. UserInt.dat
 * reads and writes retry through a WaitFunction, which WaitLog replaces to record pauses without
 * sleeping. Each test works in its own ScratchFolder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/files/startup_files.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using korvadel::scratch::patternBytes;
using korvadel::scratch::ScratchFolder;

namespace {

// Byte 0 is forced to 1 because settings whose first byte is zero are never written back, as a
// later test shows; the size defaults to a whole block.
std::vector<std::uint8_t> settingsBytes(std::uint8_t seed, std::size_t size = SettingsBlock::kSize)
{
    auto bytes = patternBytes(size, seed);
    bytes[0] = 1;
    return bytes;
}

// The block as the program holds it after start-up: the file's bytes with the start stamp.
std::vector<std::uint8_t> stamped(std::vector<std::uint8_t> bytes)
{
    // Tests compare loaded settings with this rather than with the file's bytes, since loading
    // stamps the block.
    auto block = SettingsBlock::fromBytes(bytes);
    block.stampProgramStart();
    return {block.bytes().begin(), block.bytes().end()};
}

std::vector<std::uint8_t> blockBytes(const SettingsBlock& s)
{
    return {s.bytes().begin(), s.bytes().end()};
}

// Records each requested pause in milliseconds instead of sleeping; the returned function captures
// this, so the log must outlive it, as it does within each test.
struct WaitLog {
    std::vector<int> waits;
    WaitFunction function()
    {
        return [this](int ms) { waits.push_back(ms); };
    }
};

} // namespace

TEST(StartupFiles, SettingsComeFromSetupDatOrItsBackup)
{
    const auto good = settingsBytes(5);
    const auto backup = settingsBytes(9);
    const struct {
        const char* name;
        std::optional<std::vector<std::uint8_t>> setup;
        std::optional<std::vector<std::uint8_t>> bak;
        const char* setupName;
        bool fromBackup;
        // The file contents expected before stamping; for the 8000-byte case only its first kSize
        // bytes count.
        std::vector<std::uint8_t> expected; // before stamping
    } cases[] = {
        {"both fine", good, backup, "Setup.Dat", false, good},
        {"setup too short", settingsBytes(5, 7000), backup, "Setup.Dat", true, backup},
        {"setup empty", std::vector<std::uint8_t>{}, backup, "Setup.Dat", true, backup},
        {"setup missing", std::nullopt, backup, "Setup.Dat", true, backup},
        {"setup longer than the block", settingsBytes(5, 8000), backup, "Setup.Dat", false, settingsBytes(5, 8000)},
        {"names in other letter case", good, backup, "SETUP.DAT", false, good},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        if (c.setup)
            dir.write(c.setupName, *c.setup);
        if (c.bak)
            dir.write("SETUP.BAK", *c.bak);

        // Includes the upper-case SETUP.DAT case, which is found and then checked to be unchanged
        // afterwards.
        const SettingsLoad load = loadSettings(dir.path());
        ASSERT_TRUE(load.loaded);
        EXPECT_FALSE(load.mustEnd());
        EXPECT_EQ(load.fromBackup, c.fromBackup);
        EXPECT_FALSE(load.message.has_value()) << load.message->text;
        // Cuts the expectation to one block: for the 8000-byte file only the first kSize bytes are
        // kept, for the others this is the whole vector.
        std::vector<std::uint8_t> expected(c.expected.begin(), c.expected.begin() + SettingsBlock::kSize);
        EXPECT_EQ(blockBytes(load.settings), stamped(expected));
        if (c.fromBackup)
            EXPECT_EQ(dir.read(c.setupName), *c.bak) << "the backup is copied over Setup.Dat";
        else
            EXPECT_EQ(dir.read(c.setupName), *c.setup) << "reading never changes Setup.Dat";
    }
}

// The code tells why: FileNotFound when neither file exists, FileCorrupted when a file exists but
// is too short, down to a backup one byte short at 7647.
TEST(StartupFiles, WithoutUsableSettingsTheProgramMustEndNamingTheBackup)
{
    const struct {
        const char* name;
        std::optional<std::vector<std::uint8_t>> setup;
        std::optional<std::vector<std::uint8_t>> bak;
        ResultCode code;
    } cases[] = {
        {"neither file", std::nullopt, std::nullopt, rc::FileNotFound},
        {"both too short", settingsBytes(1, 100), settingsBytes(2, 7647), rc::FileCorrupted},
        {"no setup, empty backup", std::nullopt, std::vector<std::uint8_t>{}, rc::FileCorrupted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        if (c.setup)
            dir.write("Setup.Dat", *c.setup);
        if (c.bak)
            dir.write("setup.bak", *c.bak);

        const SettingsLoad load = loadSettings(dir.path());
        EXPECT_TRUE(load.mustEnd());
        ASSERT_TRUE(load.message.has_value());
        // The message names the lower-case backup path in every case, even when no backup file
        // exists.
        EXPECT_EQ(load.message->text, "Error loading file [" + dir.file("setup.bak") + "]");
        EXPECT_EQ(load.message->code, c.code);
        EXPECT_EQ(dir.exists("Setup.Dat"), c.setup.has_value()) << "nothing is written when loading fails";
    }
}

TEST(StartupFiles, BackupThatCannotBeCopiedIsReportedAndUsed)
{
    ScratchFolder dir;
    const auto backup = settingsBytes(3);
    dir.write("setup.bak", backup);
    // A folder in the way: Setup.Dat can be neither read nor replaced.
    std::filesystem::create_directory(dir.file("Setup.Dat"));

    const SettingsLoad load = loadSettings(dir.path());
    EXPECT_TRUE(load.loaded);
    EXPECT_TRUE(load.fromBackup);
    EXPECT_EQ(blockBytes(load.settings), stamped(backup));
    ASSERT_TRUE(load.message.has_value());
    // The failed copy is reported with FileCreateError, yet the settings from the backup are still
    // loaded and used.
    EXPECT_EQ(load.message->text,
              "Error copying file \"" + dir.file("setup.bak") + "\" to \"" + dir.file("Setup.Dat") + "\".");
    EXPECT_EQ(load.message->code, rc::FileCreateError);
}

TEST(StartupFiles, EveryUnnamedByteSurvivesLoadAndShutdown)
{
    ScratchFolder dir;
    const auto original = settingsBytes(77);
    dir.write("Setup.Dat", original);

    SettingsLoad load = loadSettings(dir.path());
    ASSERT_TRUE(load.loaded);
    // The length unit is stored in four bytes from offset 175, lowest byte first: the value 2
    // becomes 02 00 00 00 in bytes 175 to 178.
    load.settings.setLengthUnit(2);

    const ShutdownWrites writes = writeShutdownFiles(dir.path(), {UserInterfaceBlock{}, UserInterfaceBlock{}, load.onDisc, load.settings}, {});
    EXPECT_EQ(writes.settings, std::optional<ResultCode>(rc::Ok));
    // Every other byte must equal the stamped original, so the written file keeps both the stamp
    // and all bytes the program does not name.
    auto expected = stamped(original);
    expected[175] = 2;
    expected[176] = expected[177] = expected[178] = 0;
    EXPECT_EQ(dir.read("Setup.Dat"), expected);
}

TEST(StartupFiles, SettingsWithFirstByteZeroAreNeverWrittenBack)
{
    ScratchFolder dir;
    auto original = settingsBytes(4);
    // A zero first byte marks settings that must not be written back, whatever changed in them.
    original[0] = 0;
    dir.write("Setup.Dat", original);

    SettingsLoad load = loadSettings(dir.path());
    ASSERT_TRUE(load.loaded);
    load.settings.setMergeEqualElements(1);
    const ShutdownWrites writes = writeShutdownFiles(dir.path(), {UserInterfaceBlock{}, UserInterfaceBlock{}, load.onDisc, load.settings}, {});
    // nullopt means no write was tried, while UserInt.dat is still written with Ok.
    EXPECT_EQ(writes.settings, std::nullopt);
    EXPECT_EQ(writes.userInterface, rc::Ok);
    EXPECT_EQ(dir.read("Setup.Dat"), original);

    ScratchFolder empty;
    // A default-constructed block is likewise not written: no result code and no file created.
    EXPECT_EQ(writeSettingsFile(empty.path(), SettingsBlock{}), std::nullopt);
    EXPECT_FALSE(empty.exists("Setup.Dat"));
}

TEST(StartupFiles, ShutdownUpdatesTheSettingsFileWhateverItsLetterCase)
{
    ScratchFolder dir;
    dir.write("setup.dat", settingsBytes(8));
    SettingsBlock s = SettingsBlock::fromBytes(settingsBytes(8));
    s.setEdgeBandAllowance(3);
    // The existing lower-case file is found and written in place.
    EXPECT_EQ(writeSettingsFile(dir.path(), s), std::optional<ResultCode>(rc::Ok));
    EXPECT_EQ(dir.read("setup.dat"), blockBytes(s));
    EXPECT_FALSE(dir.exists("Setup.Dat")) << "a second settings file would hide the one we updated";
}

TEST(StartupFiles, UserInterfaceFileOfAnyLengthFillsTheBlockFromTheStart)
{
    const auto longFile = patternBytes(12000, 3);
    const auto shortFile = patternBytes(100, 4);
    const struct {
        const char* name;
        std::optional<std::vector<std::uint8_t>> content;
        ResultCode code;
        std::size_t taken;
    } cases[] = {
        {"missing", std::nullopt, rc::FileNotFound, 0},
        {"empty", std::vector<std::uint8_t>{}, rc::Ok, 0},
        {"short", shortFile, rc::Ok, 100},
        {"exact", patternBytes(UserInterfaceBlock::kSize, 5), rc::Ok, UserInterfaceBlock::kSize},
        {"long", longFile, rc::Ok, UserInterfaceBlock::kSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        if (c.content)
            dir.write("UserInt.dat", *c.content);
        UserInterfaceBlock block;
        block.bytes().fill(0xEE); // whatever was held before must not leak into the result
        WaitLog log;
        // A missing file gives FileNotFound; a present file, of any length, gives Ok and fills the
        // block from its start, up to one block.
        EXPECT_EQ(readUserInterfaceFile(dir.path(), block, log.function()), c.code);
        EXPECT_TRUE(log.waits.empty()) << "a missing file or a success needs no retry";
        // Bytes past the file's length must be zero, not the 0xEE filled in before: a 100-byte
        // file leaves bytes 100 onward zero.
        for (std::size_t i = 0; i < UserInterfaceBlock::kSize; ++i)
            ASSERT_EQ(block.bytes()[i], i < c.taken ? (*c.content)[i] : 0) << "byte " << i;
    }
}

TEST(StartupFiles, UserInterfaceFileIsTriedElevenTimesWithPausesBetween)
{
    // The test name's eleven tries leave ten pauses, expected here as 40 waits of 30 ms, 1200 ms
    // in all.
    std::vector<int> expectedWaits(10 * 4, 30);

    ScratchFolder dir;
    std::filesystem::create_directory(dir.file("UserInt.dat")); // never readable, never writable
    UserInterfaceBlock block;
    block.bytes().fill(1);
    WaitLog readLog;
    EXPECT_EQ(readUserInterfaceFile(dir.path(), block, readLog.function()), rc::FileAccessError);
    EXPECT_EQ(readLog.waits, expectedWaits);
    // After a failed read the block is cleared to a default one; the ones filled in before are
    // gone.
    EXPECT_EQ(block, UserInterfaceBlock{});

    WaitLog writeLog;
    // Writing fails the same way, with FileCreateError and the same pauses.
    EXPECT_EQ(writeUserInterfaceFile(dir.path(), block, writeLog.function()), rc::FileCreateError);
    EXPECT_EQ(writeLog.waits, expectedWaits);
}

TEST(StartupFiles, UserInterfaceFileIsWrittenWhole)
{
    ScratchFolder dir;
    dir.write("UserInt.dat", patternBytes(50, 9)); // shorter leftovers are replaced entirely
    UserInterfaceBlock block = UserInterfaceBlock::fromBytes(patternBytes(UserInterfaceBlock::kSize, 2));
    WaitLog log;
    EXPECT_EQ(writeUserInterfaceFile(dir.path(), block, log.function()), rc::Ok);
    EXPECT_TRUE(log.waits.empty());
    // After writing over a 50-byte file the file is exactly one block long.
    EXPECT_EQ(dir.read("UserInt.dat"), patternBytes(UserInterfaceBlock::kSize, 2));

    UserInterfaceBlock back;
    // An empty WaitFunction is given; the read succeeds here without any pause.
    EXPECT_EQ(readUserInterfaceFile(dir.path(), back, {}), rc::Ok);
    EXPECT_EQ(back, block);
}

// Two programs started on one folder; the first changes the kerf and writes, the second, which
// never touched the kerf, exits later with a change of its own.
TEST(StartupFiles, AProgramThatExitsLaterKeepsWhatAnotherOneWroteMeanwhile)
{
    ScratchFolder dir;
    dir.write("Setup.Dat", settingsBytes(3));
    const SettingsLoad first = loadSettings(dir.path());
    const SettingsLoad second = loadSettings(dir.path());
    ASSERT_TRUE(first.loaded && second.loaded);
    const int kerf = first.settings.sawKerf();

    SettingsBlock changed = first.settings;
    changed.setSawKerf(kerf + 1);
    // Nothing else changed on disc since the load, so the block written is exactly the changed
    // one.
    const BlockWrite<SettingsBlock> written = writeSettingsChanges(dir.path(), first.onDisc, changed);
    ASSERT_EQ(written.code, std::optional<ResultCode>(rc::Ok));
    EXPECT_EQ(written.written, changed);

    SettingsBlock secondsOwn = second.settings;
    // Picks a length unit different from the loaded one, so the change is real whatever value the
    // pattern gave.
    secondsOwn.setLengthUnit(secondsOwn.lengthUnit() == 2 ? 3 : 2);
    UserInterfaceBlock placements;
    placements.setPickerPanelHeight(250);
    const ShutdownWrites writes =
        writeShutdownFiles(dir.path(), {UserInterfaceBlock{}, placements, second.onDisc, secondsOwn}, {});
    EXPECT_TRUE(writes.failures.empty());

    SettingsBlock onDisc;
    ASSERT_EQ(readSettingsFile(dir.file("Setup.Dat"), onDisc), rc::Ok);
    EXPECT_EQ(onDisc.sawKerf(), kerf + 1);
    EXPECT_EQ(onDisc.lengthUnit(), secondsOwn.lengthUnit());
    UserInterfaceBlock windows;
    ASSERT_EQ(readUserInterfaceFile(dir.path(), windows, {}), rc::Ok);
    EXPECT_EQ(windows.pickerPanelHeight(), 250);
}

// A program folder's Setup.Dat that is a link to a file elsewhere: closing the program must not
// cut that file to a settings block. A link within the folder is the folder's own file.
TEST(StartupFiles, ALinkOutOfTheProgramFolderIsNotWrittenThrough)
{
    ScratchFolder outside;
    const std::vector<std::uint8_t> notes(9000, 'x');
    outside.write("notes.txt", notes);
    ScratchFolder dir;
    dir.write("real.dat", settingsBytes(5));
    // Setup.Dat is a link to a file in another folder.
    std::filesystem::create_symlink(outside.file("notes.txt"), dir.file("Setup.Dat"));
    SettingsLoad load = loadSettings(dir.path());
    ASSERT_TRUE(load.loaded);
    load.settings.setLengthUnit(2);
    const ShutdownWrites writes =
        writeShutdownFiles(dir.path(), {UserInterfaceBlock{}, UserInterfaceBlock{}, load.onDisc, load.settings}, {});
    // The write is refused with FileAccessError and one failure naming the link, and the outside
    // file keeps all its bytes.
    EXPECT_EQ(writes.settings, std::optional<ResultCode>(rc::FileAccessError));
    ASSERT_EQ(writes.failures.size(), 1u);
    EXPECT_NE(writes.failures[0].text.find("symbolic link to a file outside the program folder"), std::string::npos);
    EXPECT_EQ(outside.read("notes.txt"), notes);

    std::filesystem::remove(dir.file("Setup.Dat"));
    // A relative link to a file within the folder, which the write follows to update real.dat.
    std::filesystem::create_symlink("real.dat", dir.file("Setup.Dat"));
    const BlockWrite<SettingsBlock> inside = writeSettingsChanges(dir.path(), load.onDisc, load.settings);
    EXPECT_EQ(inside.code, std::optional<ResultCode>(rc::Ok));
    SettingsBlock back;
    ASSERT_EQ(readSettingsFile(dir.file("real.dat"), back), rc::Ok);
    EXPECT_EQ(back.lengthUnit(), 2);
}

// A program that changed nothing writes nothing at exit (a read-only program folder then has
// nothing to complain about): the files keep their inodes.
TEST(StartupFiles, NothingChangedNothingWritten)
{
    ScratchFolder dir;
    dir.write("Setup.Dat", settingsBytes(6));
    // As a program that ran once before leaves it: with its start-up stamps.
    SettingsLoad first = loadSettings(dir.path());
    ASSERT_EQ(writeSettingsChanges(dir.path(), first.onDisc, first.settings).code, std::optional<ResultCode>(rc::Ok));
    dir.write("UserInt.dat", std::vector<std::uint8_t>(UserInterfaceBlock::kSize, 1));
    // stat gives 0 when the file is missing; a file replaced by a new one would get a new inode,
    // so equal inodes show neither file was rewritten.
    const auto inode = [&](const char* name) {
        struct stat st {};
        return ::stat(dir.file(name).c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto settingsInode = inode("Setup.Dat");
    const auto windowsInode = inode("UserInt.dat");

    const SettingsLoad load = loadSettings(dir.path());
    UserInterfaceBlock windows;
    ASSERT_EQ(readUserInterfaceFile(dir.path(), windows, {}), rc::Ok);
    // Each block is passed next to the unchanged block it came from, so nothing differs and
    // nothing is written.
    const ShutdownWrites writes = writeShutdownFiles(dir.path(), {windows, windows, load.onDisc, load.settings}, {});
    EXPECT_TRUE(writes.failures.empty());
    EXPECT_EQ(inode("Setup.Dat"), settingsInode);
    EXPECT_EQ(inode("UserInt.dat"), windowsInode);
}
