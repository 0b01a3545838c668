#pragma once
// korvadel-tab settings show|set: the settings of a program folder's Setup.Dat, through the same
// field table and checks as the program's settings dialog.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace korvadel {

struct SettingsCommand {
    CLI::App* command = nullptr;
    CLI::App* show = nullptr;
    CLI::App* set = nullptr;
    std::vector<std::string> assignments; // NAME=VALUE
    std::optional<std::string> dataDir;
};

// The folder the program itself would use: the tool's own folder when it holds the settings (a
// workshop installation), otherwise the user's data folder.
[[nodiscard]] std::string defaultProgramFolder();

// Adds "settings" with its two subcommands to the tool.
void addSettingsCommand(CLI::App& app, SettingsCommand& command);

// Runs the parsed subcommand and returns the exit status: 0 done, 1 a file error, 2 a setting
// that does not exist or a value it cannot take (one line on stderr each time).
[[nodiscard]] int runSettingsCommand(const SettingsCommand& command);

} // namespace korvadel
