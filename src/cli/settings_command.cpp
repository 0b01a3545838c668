/*
 * Implements `settings show` and `settings set` for a program folder's settings file.
 * runSettingsCommand first resolves the folder. For set it takes a lock record beside the file,
 * then reads the settings and either prints every field or applies all assignments to the
 * in-memory block before writing once. Because of that order, a rejected assignment returns before
 * anything reaches the disk. Each failure prints one line on stderr and returns 1 for file
 * problems or 2 for bad names or values.
 */
#include "settings_command.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "model/settings/settings_fields.h"
#include "model/files/startup_files.h"
#include "util/atomic_file.h"
#include "util/lock_record.h"
#include "util/paths.h"
#include "util/readable_file.h"
#include "util/result_code.h"

namespace korvadel {

namespace {

// This is the exit status for any read, write or lock failure.
constexpr int kExitFileError = 1;
// This is the exit status for an assignment that is malformed, names an unknown setting or carries
// a refused value.
constexpr int kExitUsage = 2;

// Prints the numeric result code followed by its text in brackets, and always returns the
// file-error status.
int fileError(const std::string& what, ResultCode code)
{
    std::cerr << "error: " << what << ": " << code << " [" << resultCodeText(code) << "]\n";
    return kExitFileError;
}

} // namespace

// The executable's folder wins when it holds either the settings file or its backup, matched
// ignoring case. Otherwise the folder is XDG_DATA_HOME if it is absolute, or HOME/.local/share if
// not. When neither variable is set, dataHome stays empty and the result is
// "/Korvadel/korvadel-input".
std::string defaultProgramFolder()
{
    const std::string exeDir = executableDirectory();
    for (const char* name : {kSettingsFileName, kSettingsBackupName})
        if (fileExists(findFileIgnoringCase(exeDir, name)))
            return exeDir;
    std::string dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        dataHome = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr)
        dataHome = std::string(home) + "/.local/share";
    return dataHome + "/Korvadel/korvadel-input";
}

void addSettingsCommand(CLI::App& app, SettingsCommand& command)
{
    command.command = app.add_subcommand("settings", "Shows or changes the settings of a program folder (Setup.Dat)");
    // Exactly one of show or set must be given, so runSettingsCommand can treat "not show" as set.
    command.command->require_subcommand(1);
    command.show =
        command.command->add_subcommand("show", "Every setting the program's dialog offers, as name = value");
    command.set = command.command->add_subcommand(
        "set", "Changes settings (checked as the dialog checks them) and writes Setup.Dat crash-safely");
    command.set->add_option("ASSIGNMENT", command.assignments, "NAME=VALUE, as `settings show` prints them")
        ->required();
    // --data-dir is also added to each subcommand and bound to the same field, so it is accepted
    // after the subcommand name too.
    for (CLI::App* sub : {command.show, command.set})
        sub->add_option(
            "--data-dir", command.dataDir,
            "Program folder (default: the one the program uses, e.g. ~/.local/share/Korvadel/korvadel-input)");
}

int runSettingsCommand(const SettingsCommand& command)
{
    const std::string folder = command.dataDir ? *command.dataDir : defaultProgramFolder();
    SettingsBlock settings;
    // Held from the read to the write, so that programs changing settings at once take turns, also
    // from other computers sharing the folder (a lock record beside the file; see util/lock_record.h).
    LockRecord held;
    // Only set takes the lock, and only when the folder exists. The record path is derived from
    // the settings file's path with ".hold", and a 30-second limit is passed to take.
    if (command.set->parsed() && directoryExists(folder)) {
        held = LockRecord::take(recordBeside(findFileIgnoringCase(folder, kSettingsFileName), ".hold"),
                                std::chrono::seconds(30));
        if (!held.isHeld()) {
            // When another holder is known, the message names its user, computer and start time.
            // Otherwise the record could not be created, and the failure text is added when there
            // is one.
            const std::optional<LockHolder>& other = held.refusedBy();
            std::cerr << "error: " << findFileIgnoringCase(folder, kSettingsFileName) << ": "
                      << (other ? "is being changed by another program (user " + other->user + ", computer " +
                                      other->host + ", since " + other->sinceText() + ")"
                                : "could not be held: " + held.path() + " cannot be created" +
                                      (held.failure().empty() ? "" : ": " + held.failure()))
                      << '\n';
            return kExitFileError;
        }
    }
    // The read happens after the lock is taken, so set starts from the file as it is now, not as
    // it was before waiting.
    const SettingsFileRead read = readProgramSettings(folder, settings);
    const std::string& path = read.path;
    if (read.code != rc::Ok)
        return fileError("reading " + path, read.code);

    if (command.show->parsed()) {
        for (const SettingField& field : settingFields())
            std::cout << field.name << " = " << formatSetting(settings, field) << '\n';
        std::cout.flush();
        // The stream state is checked after the flush, so a failed write to stdout, such as a
        // closed pipe, exits with 1.
        return std::cout ? 0 : kExitFileError;
    }

    // All or nothing: one refused value leaves the file as it was.
    bool trimsChanged = false;
    for (const std::string& assignment : command.assignments) {
        // The split is at the first '=', so a value may itself contain '=': "a=b=c" gives name "a"
        // and value "b=c".
        const std::size_t eq = assignment.find('=');
        if (eq == std::string::npos) {
            std::cerr << "error: \"" << assignment << "\" is not NAME=VALUE\n";
            return kExitUsage;
        }
        const std::string name = assignment.substr(0, eq);
        const SettingField* field = findSettingField(name);
        if (field == nullptr) {
            std::cerr << "error: no setting \"" << name << "\" (see `korvadel-tab settings show`)\n";
            return kExitUsage;
        }
        // A returned reason means the value was refused. Nothing has been written yet, so the file
        // stays unchanged.
        if (const auto why = setSettingFromText(settings, *field, assignment.substr(eq + 1))) {
            std::cerr << "error: " << *why << '\n';
            return kExitUsage;
        }
        // Any setting whose name starts with "trimSet" marks the trims as changed, and the usable
        // board size is then recomputed once after all assignments.
        trimsChanged = trimsChanged || name.starts_with("trimSet");
    }
    if (trimsChanged)
        refreshUsableBoardSize(settings);
    // The write is refused when the settings file is a symbolic link leading outside the program
    // folder.
    if (linksOutOfFolder(findFileIgnoringCase(folder, kSettingsFileName), folder)) {
        std::cerr << "error: " << findFileIgnoringCase(folder, kSettingsFileName)
                  << " is a symbolic link to a file outside the program folder; it is not written through\n";
        return kExitFileError;
    }
    const std::optional<ResultCode> written = writeSettingsFile(folder, settings);
    // An empty result means the file is marked not to be written back, as the message below
    // explains.
    if (!written) {
        std::cerr << "error: " << path << " is marked not to be written back (its first byte is 0)\n";
        return kExitFileError;
    }
    // The detail from lastWriteFailure is appended to the message only when it is non-empty.
    if (*written != rc::Ok)
        return fileError("writing " + findFileIgnoringCase(folder, kSettingsFileName) +
                             (lastWriteFailure().empty() ? std::string() : ": " + lastWriteFailure()),
                         *written);
    return 0;
}

} // namespace korvadel
