// Every file the program writes goes through one crash-safe path. These tests hold each writer
// to it: whatever stops a save part way, the previous file stays byte for byte, no temporary
// file is left behind, and the caller gets the writer's code for that failure.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/csv/csv_export.h"
#include "model/files/job_file.h"
#include "model/settings/settings_block.h"
#include "model/lists/side_lists.h"
#include "model/files/startup_files.h"
#include "model/settings/user_interface_block.h"
#include "support/element_builders.h"
#include "support/scratch_folder.h"
#include "util/result_code.h"
#include "util/file_helpers.h"

using namespace korvadel;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

using korvadel::scratch::ScratchFolder;
using korvadel::test::runWithLimit;

// Joins every band's record bytes in list order. This is what a band writer saves to a new file,
// and what it adds to the end when appending.
Bytes concat(const JobEdgeBandList& bands)
{
    Bytes out;
    for (const JobEdgeBand& b : bands)
        out.insert(out.end(), b.bytes().begin(), b.bytes().end());
    return out;
}

// What a writer saves, how, and the codes it gives when the temporary file cannot be created
// (next to an existing file, or where there was none) or a write comes up short.
struct Writer {
    // Shown by SCOPED_TRACE, so a failure inside the loops names the writer it came from.
    std::string name;
    // The target's name inside the scratch folder, and the only entry each test expects there
    // afterwards.
    std::string fileName;
    // Takes the folder rather than the file path. Each writer builds its own file path from it.
    std::function<ResultCode(const std::string& folder)> save;
    std::function<Bytes(const Bytes& previous)> expected; // the file after a successful save
    // Expected by the tests where the temporary file cannot be made: no file handles, a folder
    // without write permission, or a target that is a folder.
    ResultCode createFailure;
    // Expected only when the folder itself does not exist.
    ResultCode newFileFailure;
    // Expected when the file size limit cuts a write short.
    ResultCode writeFailure;
};

// A function-local static is built once, so the save and the expected bytes use the very same band
// list.
const JobEdgeBandList& sampleBands()
{
    static const JobEdgeBandList bands{test::makeBand(1, "K1", "Bela", 1.5, 2.0), test::makeBand(9, "K9", "Hrast")};
    return bands;
}

const SettingsBlock& sampleSettings()
{
    // An immediately invoked lambda lets a const static be filled through setters.
    static const SettingsBlock settings = [] {
        SettingsBlock s;
        s.setWriteBackFlag(1);
        s.setLengthUnit(2);
        s.setMaterialLabel("Iverica bela 18");
        return s;
    }();
    return settings;
}

const UserInterfaceBlock& sampleUserInterface()
{
    static const UserInterfaceBlock block = [] {
        UserInterfaceBlock b;
        b.setElementGridEditMode(1);
        b.setPickerPanelHeight(240);
        return b;
    }();
    return block;
}

const Job& sampleJob()
{
    static const Job job = [] {
        Job j;
        j.elements = {test::makeElement(720, 560, "BOK", 2), test::makeElement(564, 300, "POLICA", 4)};
        j.edgeBands = sampleBands();
        j.addInfo = {test::makeInfo(1, {"rupe"})};
        j.customerName = "Stolarija Mika";
        j.noteLines = {"prvi", "drugi"};
        return j;
    }();
    return job;
}

std::vector<Writer> writers()
{
    const Bytes bandBytes = concat(sampleBands()); // the samples' link slots are 0 already
    return {
        {"job file", "posao.tab", [](const std::string& folder) { return writeJobFile(folder + "/posao.tab", sampleJob()); },
         [](const Bytes&) { return encodeJobFile(sampleJob()).value(); }, rc::FileAccessError, rc::FileAccessError,
         rc::DiscFull},
        {"element list export", "posao.csv",
         [](const std::string& folder) { return exportElementsCsv(sampleJob(), folder + "/posao.csv"); },
         [](const Bytes&) {
             // The file must match, byte for byte, the text elementsCsv returns for the same job.
             const std::string csv = elementsCsv(sampleJob());
             return Bytes(csv.begin(), csv.end());
         },
         rc::FileAccessError, rc::FileAccessError, rc::DiscFull},
        {"band file", "DefKT.Dat",
         [](const std::string& folder) { return writeBandFile(sampleBands(), folder + "/DefKT.Dat", false); },
         [bandBytes](const Bytes&) { return bandBytes; }, rc::FileCreateError, rc::FileCreateError, rc::DiscFull},
        {"band file appended to", "DefKT.Dat",
         [](const std::string& folder) { return writeBandFile(sampleBands(), folder + "/DefKT.Dat", true); },
         [bandBytes](const Bytes& previous) {
             // Appending keeps the previous bytes and adds the bands after them.
             Bytes all = previous;
             all.insert(all.end(), bandBytes.begin(), bandBytes.end());
             return all;
         },
         rc::FileAccessError, rc::FileCreateError, rc::DiscFull},
        {"settings", "Setup.Dat",
         [](const std::string& folder) {
             // An optional with no value becomes UnexpectedError, which matches none of the codes
             // the tests expect.
             return writeSettingsFile(folder, sampleSettings()).value_or(rc::UnexpectedError);
         },
         [](const Bytes&) { return Bytes(sampleSettings().bytes().begin(), sampleSettings().bytes().end()); },
         rc::FileCreateError, rc::FileCreateError, rc::DiscFull},
        {"window state", "UserInt.dat",
         [](const std::string& folder) { return writeUserInterfaceFile(folder, sampleUserInterface(), {}); },
         [](const Bytes&) {
             return Bytes(sampleUserInterface().bytes().begin(), sampleUserInterface().bytes().end());
         },
         rc::FileCreateError, rc::FileCreateError, rc::DiscFull},
    };
}

// Bytes no writer produces, so that a changed file shows.
Bytes previousContent()
{
    // Each byte is 0xA5 XOR its index: byte 0 is 0xA5 and byte 1 is 0xA4. At 300 bytes, the
    // content is longer than the 64-byte size limit used below.
    Bytes b(300);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(0xA5 ^ i);
    return b;
}

// Runs the save in a child process whose limit is set first; returns its result code.
ResultCode saveInChild(const Writer& writer, const std::string& folder, int resource, rlim_t limit)
{
    // The code is negated inside the child and negated again here, so the caller gets the writer's
    // code unchanged.
    return -runWithLimit(resource, limit, [&] { return -writer.save(folder); });
}

void expectPreviousKept(const ScratchFolder& folder, const Writer& writer)
{
    // Unchanged content, together with a folder listing of the target alone, shows that no
    // temporary file was left behind.
    EXPECT_EQ(folder.read(writer.fileName), previousContent());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{writer.fileName});
}

} // namespace

TEST(WriterSafety, WriteFailingPartWayKeepsThePreviousFile)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        ScratchFolder folder;
        folder.write(writer.fileName, previousContent());
        // Far less than any of the files: the save runs out of room in the middle.
        EXPECT_EQ(saveInChild(writer, folder.path(), RLIMIT_FSIZE, 64), writer.writeFailure);
        expectPreviousKept(folder, writer);
    }
}

TEST(WriterSafety, TemporaryFileThatCannotBeCreatedKeepsThePreviousFile)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        ScratchFolder folder;
        folder.write(writer.fileName, previousContent());
        // No file can be opened at all: the temporary file is never made.
        EXPECT_EQ(saveInChild(writer, folder.path(), RLIMIT_NOFILE, 0), writer.createFailure);
        expectPreviousKept(folder, writer);
    }
}

TEST(WriterSafety, FolderWithoutWritePermissionKeepsThePreviousFile)
{
    // Root ignores the mode bits, so a 0555 folder would not stop the save.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        ScratchFolder folder;
        folder.write(writer.fileName, previousContent());
        // With no write permission on the folder, no new entry can be made in it. The existing
        // file is still there to compare.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
        EXPECT_EQ(writer.save(folder.path()), writer.createFailure);
        // Write permission is restored before reading and cleanup, even when the check above
        // failed, because EXPECT does not stop the test.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        expectPreviousKept(folder, writer);
    }
}

TEST(WriterSafety, TargetThatIsAFolderIsLeftAlone)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        ScratchFolder folder;
        // The target name is a folder with a file inside. The save must fail without removing or
        // replacing that folder.
        fs::create_directory(folder.file(writer.fileName));
        folder.write(writer.fileName + "/inside", previousContent());
        EXPECT_EQ(writer.save(folder.path()), writer.createFailure);
        EXPECT_TRUE(fs::is_directory(folder.file(writer.fileName)));
        EXPECT_EQ(folder.read(writer.fileName + "/inside"), previousContent());
        EXPECT_EQ(folder.entries(), std::vector<std::string>{writer.fileName});
    }
}

TEST(WriterSafety, MissingFolderCreatesNothing)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        ScratchFolder folder;
        // The path names a folder that was never made. Nothing may appear in the scratch folder.
        EXPECT_EQ(writer.save(folder.file("missing")), writer.newFileFailure);
        EXPECT_TRUE(folder.entries().empty());
    }
}

TEST(WriterSafety, ReadOnlyFileIsMadeWritableAndReplaced)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        ScratchFolder folder;
        folder.write(writer.fileName, previousContent());
        // A read-only target must not block the save. Afterwards the owner write bit is set again.
        ASSERT_EQ(::chmod(folder.file(writer.fileName).c_str(), 0444), 0);
        EXPECT_EQ(writer.save(folder.path()), rc::Ok);
        // The previous content only matters for the appending writer, whose expected bytes start
        // with it.
        EXPECT_EQ(folder.read(writer.fileName), writer.expected(previousContent()));
        struct stat st {};
        ASSERT_EQ(::stat(folder.file(writer.fileName).c_str(), &st), 0);
        EXPECT_TRUE(st.st_mode & S_IWUSR);
        EXPECT_EQ(folder.entries(), std::vector<std::string>{writer.fileName});
    }
}
