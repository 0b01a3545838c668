/*
 * Picks the program folder from the command-line option, the executable's folder or the user data
 * folder, and fills a user data folder that has no settings yet with the installed default files.
 * resolveProgramDirectory decides by looking for the settings file or its backup in any letter
 * case, and calls seedProgramFolder only when the user folder has neither. seedProgramFolder first
 * recreates every sub-folder while walking the source, then copies the gathered files with the
 * settings file moved to the end, skipping any file the target already has under some letter case.
 */
#include "model/files/program_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "model/files/startup_files.h"
#include "util/bytes.h"
#include "util/file_copy.h"
#include "util/paths.h"

namespace korvadel {

namespace fs = std::filesystem;

namespace {

std::string withoutTrailingSeparator(std::string path)
{
    // A lone "/" is kept so the root stays a path; "/data//" becomes "/data".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool holdsFile(const std::string& dir, const std::string& name)
{
    return fileExists(findFileIgnoringCase(dir, name));
}

bool isSettingsFile(const fs::path& relative)
{
    return !relative.has_parent_path() && fileNamesEqualIgnoringCase(relative.filename().string(), kSettingsFileName);
}

} // namespace

ResultCode seedProgramFolder(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::create_directories(to, ec);
    if (!fs::is_directory(to, ec))
        return rc::CannotCreateDirectory;

    std::vector<fs::path> files;
    // The walk stops at the first iteration error held in ec; a failing fs::relative breaks out
    // too, and both end as FileAccessError below.
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), from, ec);
        if (ec)
            break;
        if (it->is_directory()) {
            fs::create_directories(fs::path(to) / relative, ec);
            if (ec)
                return rc::CannotCreateDirectory;
        } else if (it->is_regular_file()) {
            files.push_back(relative);
        }
    }
    if (ec)
        return rc::FileAccessError;

    // Setup.Dat last: a folder without it is seeded again at the next start.
    std::stable_partition(files.begin(), files.end(), [](const fs::path& p) { return !isSettingsFile(p); });
    // stable_partition keeps the walk order among the other files, so only the settings file's
    // place changes.
    for (const fs::path& relative : files) {
        const fs::path target = fs::path(to) / relative;
        // A file that is there under another letter case counts: copying ours would hide it.
        if (holdsFile(target.parent_path().string(), target.filename().string()))
            continue;
        // The first failed copy ends seeding with its code; files already copied stay, and the
        // still missing settings file makes the next start seed again.
        if (const ResultCode code = CopyFileBlocks((fs::path(from) / relative).string(), target.string());
            code != rc::Ok)
            return code;
    }
    return rc::Ok;
}

ProgramFolder resolveProgramDirectory(const std::optional<std::string>& dataDirArg, const std::string& exeDir,
                                      const std::string& userDataDir, const std::string& defaultFilesDir)
{
    if (dataDirArg && !dataDirArg->empty())
        return {withoutTrailingSeparator(*dataDirArg)};
    const std::string exe = withoutTrailingSeparator(exeDir);
    // With no user data folder given, the executable's folder is used even when it holds no
    // settings.
    if (holdsFile(exe, kSettingsFileName) || holdsFile(exe, kSettingsBackupName) || userDataDir.empty())
        return {exe};

    ProgramFolder folder{withoutTrailingSeparator(userDataDir)};
    // A backup alone is the user's settings too: start-up restores Setup.Dat from it.
    if (!holdsFile(folder.path, kSettingsFileName) && !holdsFile(folder.path, kSettingsBackupName)) {
        folder.seedCode = seedProgramFolder(defaultFilesDir, folder.path);
        // seeded stays false on any failure, and seedCode keeps that failure's code.
        folder.seeded = folder.seedCode == rc::Ok;
    }
    return folder;
}

std::string jobFolder(const std::string& programDir)
{
    return programDir + "/01_DATA";
}

} // namespace korvadel
