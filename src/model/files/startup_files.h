#pragma once
// The settings files around start-up and shutdown: Setup.Dat with its backup setup.bak, and the
// window state in UserInt.dat. The functions return what the UI must show; they show nothing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/settings/block_merge.h"
#include "model/settings/settings_block.h"
#include "model/files/settings_io.h"
#include "model/settings/user_interface_block.h"
#include "util/lock_record.h"
#include "util/result_code.h"

namespace korvadel {

inline constexpr const char* kSettingsFileName = "Setup.Dat";
inline constexpr const char* kSettingsBackupName = "setup.bak";
inline constexpr const char* kUserInterfaceFileName = "UserInt.dat";

// Waits the given number of milliseconds while keeping the UI alive.
using WaitFunction = std::function<void(int milliseconds)>;

inline constexpr int kUserInterfaceAttempts = 11;
inline constexpr int kUserInterfaceWaitSteps = 4;
inline constexpr int kUserInterfaceWaitStepMs = 30;

struct SettingsLoad {
    SettingsBlock settings;
    bool loaded = false;     // false: neither file was readable and the program must end
    bool fromBackup = false; // the settings came from setup.bak
    // The block as the file held it, before the start-up stamps: what this program's later writes
    // take as the base of its own changes.
    SettingsBlock onDisc;
    // "Error loading file [...]" when nothing could be loaded, "Error copying file ..." when the
    // backup could not be copied over Setup.Dat (start-up goes on then).
    std::optional<FileMessage> message;

    [[nodiscard]] bool mustEnd() const { return !loaded; }
};

// Reads Setup.Dat (which must give 7648 bytes), else setup.bak, which is then copied over
// Setup.Dat; finally stamps the program title, version and start values into the block.
[[nodiscard]] SettingsLoad loadSettings(const std::string& programDir);

// Reads one settings file: -149 missing, -147 unreadable, -148 shorter than the block.
[[nodiscard]] ResultCode readSettingsFile(const std::string& path, SettingsBlock& settings);

// Setup.Dat, else setup.bak, into `settings` without touching either file. On failure, the
// file to blame and its code: Setup.Dat unless it is missing and only the backup is damaged.
struct SettingsFileRead {
    ResultCode code = rc::Ok;
    std::string path; // the file read, or the one to blame
};
[[nodiscard]] SettingsFileRead readProgramSettings(const std::string& programDir, SettingsBlock& settings);

// Writes Setup.Dat crash-safely, but only when the block's first byte is not 0; nullopt when it
// was not written for that reason.
[[nodiscard]] std::optional<ResultCode> writeSettingsFile(const std::string& programDir, const SettingsBlock& settings);

// How long a program waits for another one that is writing the settings or the window state.
inline constexpr int kSettingsHoldPatienceMs = 10000;

// What a program writes back of a block it keeps in memory: only what it changed since it read or
// last wrote the file (`base`), merged over the file as it is now (model/settings/block_merge.h),
// under the file's hold (".NAME.hold", as `korvadel-tab settings set` takes it), so that a change
// another program made meanwhile stays. `written` is the block the file now holds, the program's
// new base and settings (others' changes included); nullopt for Setup.Dat when its first byte is 0.
// `holder` names who kept the file held past the patience, and `refusal` says why a file was not
// written at all (a symbolic link out of the program folder); the code is then FileAccessError.
template <typename Block> struct BlockWrite {
    std::optional<ResultCode> code;
    Block written;
    std::optional<LockHolder> holder;
    std::string refusal;
};
[[nodiscard]] BlockWrite<SettingsBlock> writeSettingsChanges(const std::string& programDir, const SettingsBlock& base,
                                                             const SettingsBlock& mine);
[[nodiscard]] BlockWrite<UserInterfaceBlock> writeUserInterfaceChanges(const std::string& programDir,
                                                                       const UserInterfaceBlock& base,
                                                                       const UserInterfaceBlock& mine,
                                                                       const WaitFunction& wait);

// UserInt.dat, each with up to 11 attempts and waits of 4 x 30 ms between them; attempts end at
// success or at -149. Reading zeroes the block first and takes what the file holds (at most the
// block); a file that is missing or never readable leaves the block zero.
[[nodiscard]] ResultCode readUserInterfaceFile(const std::string& programDir, UserInterfaceBlock& block,
                                               const WaitFunction& wait);
[[nodiscard]] ResultCode writeUserInterfaceFile(const std::string& programDir, const UserInterfaceBlock& block,
                                                const WaitFunction& wait);

struct ShutdownWrites {
    ResultCode userInterface = rc::Ok;
    std::optional<ResultCode> settings; // nullopt: not written (first byte 0)
    // One "Error saving file [PATH]" message for each file that could not be written, with what
    // failed; the file on disc is then still the previous one.
    std::vector<FileMessage> failures;
};

// Shutdown order: UserInt.dat first, then Setup.Dat, each as this program's changes since the
// bases over the file as it is then. Failures are returned for the caller to say.
struct ShutdownBlocks {
    const UserInterfaceBlock& userInterfaceBase;
    const UserInterfaceBlock& userInterface;
    const SettingsBlock& settingsBase;
    const SettingsBlock& settings;
};
[[nodiscard]] ShutdownWrites writeShutdownFiles(const std::string& programDir, const ShutdownBlocks& blocks,
                                                const WaitFunction& wait);

} // namespace korvadel
