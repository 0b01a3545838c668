// Setup.Dat and its backup setup.bak as start-up reads them, then the settings the program takes
// from the block, and the write at shutdown. An input is one byte telling which files exist, two
// bytes giving Setup.Dat's length, Setup.Dat's bytes and then setup.bak's.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "model/files/startup_files.h"
#include "util/bytes.h"

namespace {

using korvadel::fuzz::fileBytes;

using namespace korvadel;

SettingsBlock stamped(const std::vector<std::uint8_t>& file)
{
    SettingsBlock s = SettingsBlock::fromBytes(file);
    s.stampProgramStart();
    return s;
}

// Everything the program asks of the block; none of it may read outside the block.
void useSettings(const SettingsBlock& s)
{
    std::size_t sink = 0;
    for (int n = 1; n <= 4; ++n)
        sink += s.scrambledUserText(n).size();
    sink += s.scrambleKey().size() + s.programTitle().size() + s.versionCaption().size() + s.materialLabel().size();
    const TrimSet active = s.activeTrims();
    FUZZ_CHECK(active == (s.trimSetSelector() == 0   ? s.trimSet(1)
                          : s.trimSetSelector() == 1 ? s.trimSet(2)
                                                     : TrimSet{}));
    FUZZ_CHECK(s.lengthUnit() >= 1 && s.lengthUnit() <= 3);
    FUZZ_CHECK(s.entryOrder() == 1 || s.entryOrder() == 2);
    FUZZ_CHECK(s.otherMaterialSortOrder() >= 0 && s.otherMaterialSortOrder() <= 3);
    FUZZ_CHECK(s.unitFactor() > 0 && sink < SettingsBlock::kSize * 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    auto& folder = fuzz::scratch();
    const bool haveSettings = data[0] & 1;
    const bool haveBackup = data[0] & 2;
    const std::size_t settingsSize = std::min<std::size_t>(getU16(data + 1) * 2u, size - 3);
    const std::vector<std::uint8_t> settingsFile(data + 3, data + 3 + settingsSize);
    const std::vector<std::uint8_t> backupFile(data + 3 + settingsSize, data + size);

    const std::string settingsPath = folder.file(kSettingsFileName);
    const std::string backupPath = folder.file(kSettingsBackupName);
    ::unlink(settingsPath.c_str());
    ::unlink(backupPath.c_str());
    if (haveSettings)
        folder.write(kSettingsFileName, settingsFile.data(), settingsFile.size());
    if (haveBackup)
        folder.write(kSettingsBackupName, backupFile.data(), backupFile.size());

    const SettingsLoad load = loadSettings(folder.path());
    const bool settingsUsable = haveSettings && settingsFile.size() >= SettingsBlock::kSize;
    const bool backupUsable = haveBackup && backupFile.size() >= SettingsBlock::kSize;
    if (settingsUsable) {
        FUZZ_CHECK(load.loaded && !load.fromBackup && !load.message);
        FUZZ_CHECK(load.settings == stamped(settingsFile));
    } else if (backupUsable) {
        // The backup is used and copied over Setup.Dat whole.
        FUZZ_CHECK(load.loaded && load.fromBackup && !load.message);
        FUZZ_CHECK(load.settings == stamped(backupFile));
        FUZZ_CHECK(fileBytes(settingsPath) == backupFile);
    } else {
        FUZZ_CHECK(!load.loaded && load.mustEnd() && load.message);
        FUZZ_CHECK(load.message->text == "Error loading file [" + backupPath + "]");
        FUZZ_CHECK(load.message->code == (haveBackup ? rc::FileCorrupted : rc::FileNotFound));
        return 0;
    }
    useSettings(load.settings);

    // Shutdown writes the block back byte for byte, unless its first byte says not to.
    const auto written = writeSettingsFile(folder.path(), load.settings);
    if (load.settings.writeBackFlag() == 0) {
        FUZZ_CHECK(!written);
    } else {
        FUZZ_CHECK(written == rc::Ok);
        FUZZ_CHECK(fileBytes(settingsPath) ==
                   std::vector<std::uint8_t>(load.settings.bytes().begin(), load.settings.bytes().end()));
    }
    return 0;
}
