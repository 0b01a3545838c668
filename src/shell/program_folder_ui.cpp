#include "shell/program_folder_ui.h"

#include <QDir>
#include <QStandardPaths>

#include "model/program_folder.h"
#include "platform/ui_services.h"
#include "util/paths.h"

#ifndef KORVADEL_DEFAULTS_DIR
#define KORVADEL_DEFAULTS_DIR "/usr/local/share/korvadel-input/defaults"
#endif

namespace korvadel {

std::string programDirectoryForStart(UiServices& ui, const QString& dataDirArgument)
{
    std::optional<std::string> dataDir;
    if (!dataDirArgument.isEmpty())
        dataDir = QDir(dataDirArgument).absolutePath().toStdString();
    const std::string userDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    const ProgramFolder folder =
        resolveProgramDirectory(dataDir, executableDirectory(), userDir, KORVADEL_DEFAULTS_DIR);
    if (folder.seedCode != rc::Ok)
        ShowResultMessage(ui,
                          QStringLiteral("Error copying the default files from \"") +
                              QString::fromUtf8(KORVADEL_DEFAULTS_DIR) + QStringLiteral("\" to \"") +
                              QString::fromStdString(folder.path) + QStringLiteral("\""),
                          folder.seedCode);
    return folder.path;
}

} // namespace korvadel
