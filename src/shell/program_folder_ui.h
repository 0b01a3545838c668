#pragma once
// Finds the program folder at start: --data-dir, the executable's folder when it holds the
// settings, or the user's data folder seeded from the installed default files.

#include <QString>

#include <string>

namespace korvadel {

class UiServices;

// The folder of the installed default files.
[[nodiscard]] QString defaultFilesDirectory();

// An empty result when no folder can be used (the user has been told why).
[[nodiscard]] std::string programDirectoryForStart(UiServices& ui, const QString& dataDirArgument);

} // namespace korvadel
