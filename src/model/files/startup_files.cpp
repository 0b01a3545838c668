#include "model/files/startup_files.h"

#include <vector>

#include "util/atomic_file.h"
#include "util/file_copy.h"
#include "util/paths.h"

namespace korvadel {

namespace {

// Tries an action until it succeeds or finds no file, pausing between attempts.
template <typename Attempt> ResultCode withRetries(Attempt attempt, const WaitFunction& wait)
{
    ResultCode code = rc::UnexpectedError;
    for (int i = 0; i < kUserInterfaceAttempts; ++i) {
        if (i > 0 && wait)
            for (int step = 0; step < kUserInterfaceWaitSteps; ++step)
                wait(kUserInterfaceWaitStepMs);
        code = attempt();
        if (code == rc::Ok || code == rc::FileNotFound)
            break;
    }
    return code;
}

} // namespace

ResultCode readSettingsFile(const std::string& path, SettingsBlock& settings)
{
    std::vector<std::uint8_t> content;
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
            result.settings = SettingsBlock{};
            result.message = FileMessage{"Error loading file [" + backupPath + "]", backupCode};
            return result;
        }
        result.loaded = true;
        result.fromBackup = true;
        const ResultCode copyCode = CopyFileBlocks(backupPath, settingsPath);
        if (copyCode != rc::Ok)
            result.message =
                FileMessage{"Error copying file \"" + backupPath + "\" to \"" + settingsPath + "\".", copyCode};
    }
    result.settings.stampProgramStart();
    return result;
}

std::optional<ResultCode> writeSettingsFile(const std::string& programDir, const SettingsBlock& settings)
{
    if (settings.writeBackFlag() == 0)
        return std::nullopt;
    return writeFileAtomically(findFileIgnoringCase(programDir, kSettingsFileName), settings.span());
}

ResultCode readUserInterfaceFile(const std::string& programDir, UserInterfaceBlock& block, const WaitFunction& wait)
{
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
        wait);
}

ResultCode writeUserInterfaceFile(const std::string& programDir, const UserInterfaceBlock& block,
                                  const WaitFunction& wait)
{
    const std::string path = findFileIgnoringCase(programDir, kUserInterfaceFileName);
    return withRetries([&] { return writeFileAtomically(path, block.span()); }, wait);
}

ShutdownWrites writeShutdownFiles(const std::string& programDir, const UserInterfaceBlock& block,
                                  const SettingsBlock& settings, const WaitFunction& wait)
{
    ShutdownWrites result;
    const auto failed = [&](const char* name, ResultCode code) {
        std::string text = "Error saving file [" + findFileIgnoringCase(programDir, name) + "]";
        if (!lastWriteFailure().empty())
            text += "\r" + lastWriteFailure();
        result.failures.push_back(FileMessage{std::move(text), code});
    };
    result.userInterface = writeUserInterfaceFile(programDir, block, wait);
    if (result.userInterface != rc::Ok)
        failed(kUserInterfaceFileName, result.userInterface);
    result.settings = writeSettingsFile(programDir, settings);
    if (result.settings && *result.settings != rc::Ok)
        failed(kSettingsFileName, *result.settings);
    return result;
}

} // namespace korvadel
