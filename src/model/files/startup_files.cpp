/*
 * Reads and writes the settings block and the user-interface block kept in the program folder.
 * Reads take only the block's fixed size from the head of the file, and settings fall back to the
 * backup file, which loadSettings then copies over the main file. Writes go through
 * writeChangesHeld: it takes a hold record beside the file, rereads what is on disc and merges
 * this program's changes against the base it loaded, so another program's changes made in between
 * survive. User-interface reads and writes are retried through withRetries; settings reads and
 * writes get a single attempt.
 */
#include "model/files/startup_files.h"

#include <chrono>
#include <type_traits>
#include <vector>

#include "util/atomic_file.h"
#include "util/file_copy.h"
#include "util/paths.h"

namespace korvadel {

namespace {

// Tries an action until it succeeds or finds no file, pausing between attempts.
// `folder` is where the file lies: when it cannot be reached (its share went away), trying again
// only keeps the program from closing.
template <typename Attempt>
ResultCode withRetries(Attempt attempt, const WaitFunction& wait, const std::string& folder)
{
    // This code is returned only when no attempt runs at all.
    ResultCode code = rc::UnexpectedError;
    for (int i = 0; i < kUserInterfaceAttempts; ++i) {
        // The first attempt runs at once; each later one first waits kUserInterfaceWaitSteps
        // pauses, and none when no wait function is given.
        if (i > 0 && wait)
            for (int step = 0; step < kUserInterfaceWaitSteps; ++step)
                wait(kUserInterfaceWaitStepMs);
        code = attempt();
        // Retrying cannot make a missing file appear, and an unreachable folder ends the loop with
        // the last attempt's code.
        if (code == rc::Ok || code == rc::FileNotFound || !unreachableFolderReason(folder).empty())
            break;
    }
    return code;
}

} // namespace

ResultCode readSettingsFile(const std::string& path, SettingsBlock& settings)
{
    std::vector<std::uint8_t> content;
    // A file longer than the block is accepted with its tail ignored; a shorter one counts as
    // corrupted below.
    const ResultCode code = readFileHead(path, SettingsBlock::kSize, content);
    if (code != rc::Ok)
        return code;
    if (content.size() < SettingsBlock::kSize)
        return rc::FileCorrupted;
    settings = SettingsBlock::fromBytes(content);
    return rc::Ok;
}

SettingsFileRead readProgramSettings(const std::string& programDir, SettingsBlock& settings)
{
    const std::string settingsPath = findFileIgnoringCase(programDir, kSettingsFileName);
    const ResultCode code = readSettingsFile(settingsPath, settings);
    if (code == rc::Ok)
        return {code, settingsPath};
    const std::string backupPath = findFileIgnoringCase(programDir, kSettingsBackupName);
    const ResultCode backupCode = readSettingsFile(backupPath, settings);
    // Example: main file missing and backup corrupted gives the backup's code and path; main file
    // corrupted and backup missing gives the main file's. On failure `settings` is left as it was.
    if (backupCode == rc::Ok || (code == rc::FileNotFound && backupCode != rc::FileNotFound))
        return {backupCode, backupPath};
    return {code, settingsPath};
}

SettingsLoad loadSettings(const std::string& programDir)
{
    SettingsLoad result;
    const std::string settingsPath = findFileIgnoringCase(programDir, kSettingsFileName);
    if (readSettingsFile(settingsPath, result.settings) == rc::Ok) {
        result.loaded = true;
    } else {
        const std::string backupPath = findFileIgnoringCase(programDir, kSettingsBackupName);
        const ResultCode backupCode = readSettingsFile(backupPath, result.settings);
        if (backupCode != rc::Ok) {
            // Neither file could be read: defaults are used, loaded stays false, and the message
            // names the backup and its code.
            result.settings = SettingsBlock{};
            result.message = FileMessage{"Error loading file [" + backupPath + "]", backupCode};
            return result;
        }
        result.loaded = true;
        result.fromBackup = true;
        // Restores the main file from the backup; a failed copy keeps the loaded settings and only
        // adds a message.
        const ResultCode copyCode = CopyFileBlocks(backupPath, settingsPath);
        if (copyCode != rc::Ok)
            result.message =
                FileMessage{"Error copying file \"" + backupPath + "\" to \"" + settingsPath + "\".", copyCode};
    }
    // onDisc keeps the block as read, before stampProgramStart changes it, as the base for later
    // merges.
    result.onDisc = result.settings;
    result.settings.stampProgramStart();
    return result;
}

std::optional<ResultCode> writeSettingsFile(const std::string& programDir, const SettingsBlock& settings)
{
    // A zero write-back flag leaves the file untouched, and nullopt tells the caller that no write
    // was tried.
    if (settings.writeBackFlag() == 0)
        return std::nullopt;
    return writeFileAtomically(findFileIgnoringCase(programDir, kSettingsFileName), settings.span());
}

ResultCode readUserInterfaceFile(const std::string& programDir, UserInterfaceBlock& block, const WaitFunction& wait)
{
    // Reset first, so a read that never succeeds leaves defaults.
    block = UserInterfaceBlock{};
    const std::string path = findFileIgnoringCase(programDir, kUserInterfaceFileName);
    return withRetries(
        [&] {
            std::vector<std::uint8_t> content;
            const ResultCode code = readFileHead(path, UserInterfaceBlock::kSize, content);
            if (code == rc::Ok)
                block = UserInterfaceBlock::fromBytes(content);
            return code;
        },
        wait, programDir);
}

ResultCode writeUserInterfaceFile(const std::string& programDir, const UserInterfaceBlock& block,
                                  const WaitFunction& wait)
{
    const std::string path = findFileIgnoringCase(programDir, kUserInterfaceFileName);
    return withRetries([&] { return writeFileAtomically(path, block.span()); }, wait, programDir);
}

namespace {

// Holds the file's record, reads the file as it is now and writes `mine`'s changes over it.
template <typename Block, typename Write>
BlockWrite<Block> writeChangesHeld(const std::string& programDir, const std::string& path, const Block& base,
                                   const Block& mine, Write write)
{
    // written starts as mine, which is written whole when the file on disc cannot be read or is
    // too short to merge with.
    BlockWrite<Block> result{std::nullopt, mine, std::nullopt, {}};
    // written is set to base so that the caller learns nothing changed on disc.
    if (linksOutOfFolder(path, programDir)) {
        result.code = rc::FileAccessError;
        result.written = base;
        result.refusal = "it is a symbolic link to a file outside the program folder, which is not written";
        return result;
    }
    // When another holder keeps the record past the patience, the write gives up and reports that
    // holder; failing to make the record with no holder lets the write go ahead.
    LockRecord held = LockRecord::take(recordBeside(path, ".hold"), std::chrono::milliseconds(kSettingsHoldPatienceMs));
    if (!held.isHeld() && held.refusedBy()) {
        result.code = rc::FileAccessError;
        result.holder = held.refusedBy();
        return result;
    }
    // A folder where no record can be made cannot take the file either: the write below says why.
    std::vector<std::uint8_t> content;
    if (readFileHead(path, Block::kSize, content) == rc::Ok && content.size() >= Block::kSize) {
        // Three-way merge: base is what this program loaded, mine what it holds now, onDisc what
        // is there now. A file longer than the block fails the size test and is rewritten at block
        // size.
        const Block onDisc = Block::fromBytes(content);
        if constexpr (std::is_same_v<Block, SettingsBlock>)
            result.written = mergeSettings(base, mine, onDisc);
        else
            result.written = mergeUserInterface(base, mine, onDisc);
        // Nothing to change: nothing is written (a read-only program folder says nothing then).
        if (result.written == onDisc && content.size() == Block::kSize) {
            result.code = rc::Ok;
            return result;
        }
    }
    result.code = write(result.written);
    // After a failed write, written falls back to base, the last state this program knows to be on
    // disc.
    if (*result.code != rc::Ok)
        result.written = base;
    return result;
}

} // namespace

BlockWrite<SettingsBlock> writeSettingsChanges(const std::string& programDir, const SettingsBlock& base,
                                               const SettingsBlock& mine)
{
    if (mine.writeBackFlag() == 0)
        return {std::nullopt, base, std::nullopt, {}};
    const std::string path = findFileIgnoringCase(programDir, kSettingsFileName);
    return writeChangesHeld(programDir, path, base, mine,
                            [&](const SettingsBlock& block) { return writeFileAtomically(path, block.span()); });
}

BlockWrite<UserInterfaceBlock> writeUserInterfaceChanges(const std::string& programDir, const UserInterfaceBlock& base,
                                                         const UserInterfaceBlock& mine, const WaitFunction& wait)
{
    const std::string path = findFileIgnoringCase(programDir, kUserInterfaceFileName);
    return writeChangesHeld(programDir, path, base, mine, [&](const UserInterfaceBlock& block) {
        // User-interface writes are retried while the hold is kept; the settings write above is a
        // single attempt.
        return withRetries([&] { return writeFileAtomically(path, block.span()); }, wait, programDir);
    });
}

ShutdownWrites writeShutdownFiles(const std::string& programDir, const ShutdownBlocks& blocks, const WaitFunction& wait)
{
    ShutdownWrites result;
    // The file's path is followed by the most specific reason available: the refusal, else who
    // holds the record, else the last write failure's text.
    const auto failed = [&](const char* name, ResultCode code, const std::optional<LockHolder>& holder,
                            const std::string& refusal) {
        std::string text = "Error saving file [" + findFileIgnoringCase(programDir, name) + "]";
        if (!refusal.empty())
            text += "\r" + refusal;
        else if (holder)
            text += "\rThe file is being written by another program (user " + holder->user + ", computer " +
                    holder->host + ", since " + holder->sinceText() + ").";
        else if (!lastWriteFailure().empty())
            text += "\r" + lastWriteFailure();
        result.failures.push_back(FileMessage{std::move(text), code});
    };
    // The user-interface file is written first, then the settings file; one failing does not stop
    // the other.
    const BlockWrite<UserInterfaceBlock> userInterface =
        writeUserInterfaceChanges(programDir, blocks.userInterfaceBase, blocks.userInterface, wait);
    result.userInterface = userInterface.code.value_or(rc::Ok);
    if (result.userInterface != rc::Ok)
        failed(kUserInterfaceFileName, result.userInterface, userInterface.holder, userInterface.refusal);
    const BlockWrite<SettingsBlock> settings = writeSettingsChanges(programDir, blocks.settingsBase, blocks.settings);
    // A nullopt here means the settings were not to be written back, and no message is added.
    result.settings = settings.code;
    if (result.settings && *result.settings != rc::Ok)
        failed(kSettingsFileName, *result.settings, settings.holder, settings.refusal);
    return result;
}

} // namespace korvadel
