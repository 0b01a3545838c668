#include "shell/program_folder_ui.h"

#include <QDir>
#include <QStandardPaths>

#include "model/files/program_folder.h"
#include "platform/ui_services.h"
#include "util/paths.h"

#ifndef KORVADEL_DEFAULTS_DIR
#define KORVADEL_DEFAULTS_DIR "/usr/local/share/korvadel-input/defaults"
#endif

namespace korvadel {

// The installed default files: beside the program's own installation first (bin/../share/...),
// so that a package unpacked elsewhere than its prefix still finds its own; else the build's
// prefix, or the build folder's own when nothing is installed there.
QString defaultFilesDirectory()
{
    const QString relative = QString::fromStdString(executableDirectory()) +
                             QStringLiteral("/../share/korvadel-input/defaults");
    if (QDir(relative).exists())
        return QDir(relative).canonicalPath();
    // A program run from its build folder, where the build writes the default files.
    const QString built = QString::fromStdString(executableDirectory()) + QStringLiteral("/defaults");
    if (!QDir(QString::fromUtf8(KORVADEL_DEFAULTS_DIR)).exists() && QDir(built).exists())
        return QDir(built).canonicalPath();
    return QString::fromUtf8(KORVADEL_DEFAULTS_DIR);
}

std::string programDirectoryForStart(UiServices& ui, const QString& dataDirArgument)
{
    std::optional<std::string> dataDir;
    if (!dataDirArgument.isEmpty())
        dataDir = QDir(dataDirArgument).absolutePath().toStdString();
    const std::string userDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    const QString defaults = defaultFilesDirectory();
    const ProgramFolder folder =
        resolveProgramDirectory(dataDir, executableDirectory(), userDir, defaults.toStdString());
    if (folder.seedCode != rc::Ok)
        ShowResultMessage(ui,
                          QCoreApplication::translate("ProgramFolder", "Error copying the default files from \"") + defaults +
                              QCoreApplication::translate("ProgramFolder", "\" to \"") +
                              QString::fromStdString(folder.path) + QStringLiteral("\""),
                          folder.seedCode);
    return folder.path;
}

} // namespace korvadel
