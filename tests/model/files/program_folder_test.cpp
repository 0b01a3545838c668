/*
 * Checks how the program folder is chosen and filled from installed defaults.
 * resolveProgramDirectory takes an option, the program's own folder, the user's folder and the
 * defaults folder, and returns a ProgramFolder with the chosen path, whether it was seeded and the
 * seeding result. seedProgramFolder copies defaults into a folder by itself. A non-empty option
 * wins, then the program's folder when settings or their backup sit beside it in any letter case,
 * then the user's folder, seeded only while it holds no settings. Each test builds its own scratch
 * root with writeDefaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/files/program_folder.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using korvadel::scratch::patternBytes;
using korvadel::scratch::ScratchFolder;

namespace {

// A small installed-defaults folder: settings, a catalogue, a job and an empty sub-folder.
void writeDefaults(const ScratchFolder& root)
{
    // Distinct pattern seeds give each default file its own contents, so a read after seeding
    // shows which file landed where.
    root.write("defaults/Setup.Dat", patternBytes(7648, 1));
    root.write("defaults/Table.T01", patternBytes(240, 2));
    root.write("defaults/01_DATA/Primer.tab", patternBytes(500, 3));
    // A folder without files checks that seeding recreates directories too, not only files.
    std::filesystem::create_directories(root.file("defaults/Empty"));
}

} // namespace

TEST(ProgramFolder, ChoosesTheOptionThenTheProgramsOwnFolderThenTheUsersFolder)
{
    const struct {
        const char* name;
        // nullopt means no option at all; an empty string is an option given empty, which the
        // second case shows is passed over for the program's folder.
        std::optional<std::string> dataDir; // relative to the scratch root
        std::vector<const char*> exeFiles;
        std::string expected;
        bool seeded;
    } cases[] = {
        {"option", std::string("given/"), {"Setup.Dat"}, "given", false},
        {"empty option is no option", std::string(""), {"Setup.Dat"}, "exe", false},
        {"settings beside the program", std::nullopt, {"Setup.Dat"}, "exe", false},
        {"backup beside the program, other case", std::nullopt, {"SETUP.BAK"}, "exe", false},
        {"settings in lower case", std::nullopt, {"setup.dat"}, "exe", false},
        {"nothing beside the program", std::nullopt, {"Table.T01"}, "user", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder root;
        writeDefaults(root);
        std::filesystem::create_directories(root.file("exe"));
        // Only the names beside the program matter: Setup.Dat or SETUP.BAK in any letter case
        // makes it the program folder, while a catalogue alone does not.
        for (const char* f : c.exeFiles)
            root.write(std::string("exe/") + f, patternBytes(7648));
        const std::optional<std::string> arg =
            c.dataDir ? std::optional<std::string>(c.dataDir->empty() ? "" : root.file(*c.dataDir)) : std::nullopt;

        // The program's folder is passed with a trailing slash, yet the expected path has none.
        const ProgramFolder folder =
            resolveProgramDirectory(arg, root.file("exe") + "/", root.file("user"), root.file("defaults"));
        EXPECT_EQ(folder.path, root.file(c.expected));
        EXPECT_EQ(folder.seeded, c.seeded);
        EXPECT_EQ(folder.seedCode, rc::Ok);
        EXPECT_EQ(root.exists("user"), c.seeded) << "only the user's folder is ever seeded";
    }
}

TEST(ProgramFolder, FirstStartSeedsTheUsersFolderWithEveryDefaultFile)
{
    ScratchFolder root;
    writeDefaults(root);
    const std::string user = root.file("home/.local/share/korvadel");

    // The program's folder is never created here, so nothing sits beside the program, and the
    // nested user folder is made and seeded.
    const ProgramFolder folder = resolveProgramDirectory(std::nullopt, root.file("exe"), user, root.file("defaults"));
    ASSERT_EQ(folder.path, user);
    EXPECT_TRUE(folder.seeded);
    EXPECT_EQ(root.read("home/.local/share/korvadel/Setup.Dat"), patternBytes(7648, 1));
    EXPECT_EQ(root.read("home/.local/share/korvadel/Table.T01"), patternBytes(240, 2));
    EXPECT_EQ(root.read("home/.local/share/korvadel/01_DATA/Primer.tab"), patternBytes(500, 3));
    EXPECT_TRUE(std::filesystem::is_directory(user + "/Empty"));
    EXPECT_EQ(jobFolder(folder.path), user + "/01_DATA");

    // The next start finds the settings and copies nothing over the user's changes.
    root.write("home/.local/share/korvadel/Table.T01", patternBytes(120, 9));
    // Setup.Dat now exists in the user's folder, so this start counts it as set up already.
    const ProgramFolder again = resolveProgramDirectory(std::nullopt, root.file("exe"), user, root.file("defaults"));
    EXPECT_FALSE(again.seeded);
    EXPECT_EQ(root.read("home/.local/share/korvadel/Table.T01"), patternBytes(120, 9));
}

TEST(ProgramFolder, SeedingKeepsTheUsersFilesAndTheirBackup)
{
    ScratchFolder root;
    writeDefaults(root);
    root.write("user/TABLE.t01", patternBytes(120, 7)); // the user's own catalogue, other letter case
    EXPECT_EQ(seedProgramFolder(root.file("defaults"), root.file("user")), rc::Ok);
    EXPECT_EQ(root.read("user/TABLE.t01"), patternBytes(120, 7));
    EXPECT_FALSE(root.exists("user/Table.T01")) << "a second copy would hide the user's catalogue";
    EXPECT_TRUE(root.exists("user/Setup.Dat"));

    // Settings that only survive as a backup are restored by start-up, not replaced by defaults.
    root.write("other/setup.bak", patternBytes(7648, 5));
    // This folder holds only a lower-case backup: it counts as settings, so not even the catalogue
    // is copied in.
    const ProgramFolder folder =
        resolveProgramDirectory(std::nullopt, root.file("exe"), root.file("other"), root.file("defaults"));
    EXPECT_FALSE(folder.seeded);
    EXPECT_FALSE(root.exists("other/Setup.Dat"));
    EXPECT_FALSE(root.exists("other/Table.T01"));
}

TEST(ProgramFolder, InterruptedSeedingLeavesNoSettingsSoItIsRepeated)
{
    ScratchFolder root;
    writeDefaults(root);
    // Something in the way of one catalogue file.
    std::filesystem::create_directories(root.file("user/Table.T01"));
    const ProgramFolder folder =
        resolveProgramDirectory(std::nullopt, root.file("exe"), root.file("user"), root.file("defaults"));
    // With one copy blocked, seeding reports a failure and leaves no Setup.Dat, which is what lets
    // the next start see an unseeded folder and try again.
    EXPECT_FALSE(folder.seeded);
    EXPECT_NE(folder.seedCode, rc::Ok);
    EXPECT_FALSE(root.exists("user/Setup.Dat"));

    std::filesystem::remove(root.file("user/Table.T01"));
    const ProgramFolder retry =
        resolveProgramDirectory(std::nullopt, root.file("exe"), root.file("user"), root.file("defaults"));
    EXPECT_TRUE(retry.seeded);
    EXPECT_EQ(root.read("user/Table.T01"), patternBytes(240, 2));
    EXPECT_TRUE(root.exists("user/Setup.Dat"));

    // Without a defaults folder the user's folder is still returned, unseeded, with
    // FileAccessError.
    const ProgramFolder noDefaults =
        resolveProgramDirectory(std::nullopt, root.file("exe"), root.file("user2"), root.file("missing"));
    EXPECT_FALSE(noDefaults.seeded);
    EXPECT_EQ(noDefaults.seedCode, rc::FileAccessError);
    EXPECT_EQ(noDefaults.path, root.file("user2"));
}
