// Recovery copies of modified jobs: one writer per job window, and the offer at start of what a
// previous run left.

#include <QStandardPaths>

#include "jobwindow/job_recovery.h"
#include "jobwindow/job_window.h"
#include "model/job_commands.h"
#include "model/recovery_files.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "shell/main_window.h"

namespace korvadel {

std::string MainWindow::recoveryFolder() const
{
    if (!recoveryFolderOverride_.empty())
        return recoveryFolderOverride_;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dataFolder.isEmpty())
        return {};
    return (dataFolder + QStringLiteral("/recovery")).toStdString();
}

void MainWindow::attachRecovery(JobWindow* window)
{
    const std::string folder = recoveryFolder();
    if (!folder.empty())
        new JobRecovery(*window, folder);
}

int MainWindow::offerRecoveredJobs()
{
    const std::string folder = recoveryFolder();
    if (folder.empty())
        return 0;
    int reopened = 0;
    for (const std::string& id : recoverySlotIds(folder)) {
        RecoverySlot slot = RecoverySlot::adopt(folder, id);
        if (!slot.isLocked())
            continue; // another running program's, or removed meanwhile
        const std::optional<RecoveryInfo> info = readRecoveryInfo(recoveryInfoPath(folder, id));
        LoadResult loaded;
        if (info)
            loaded = loadJob(recoveryJobPath(folder, id), boardCatalogue());
        if (!info || loaded.code != rc::Ok) {
            // Kept on disc, never removed unread: the user may still want the file.
            ui_.showMessage(QStringLiteral("Kopija nesacuvane baze podataka \"") +
                                QString::fromStdString(recoveryJobPath(folder, id)) +
                                QStringLiteral("\" ne moze da se procita."),
                            MessageKind::Warning);
            continue;
        }
        const QString caption = fromStored(info->caption);
        const QString path = QString::fromStdString(info->originalPath);
        const QString question =
            QStringLiteral("Program nije bio pravilno zatvoren. Pronadjena je nesacuvana baza podataka \"") + caption +
            QStringLiteral("\"") + (path.isEmpty() ? QString() : QStringLiteral(" (") + path + QStringLiteral(")")) +
            QStringLiteral(".\rZelite li da je ponovo otvorite? (Ne: kopija se brise.)");
        if (ui_.ask(question, MessageKind::Confirmation, QuestionButtons::YesNo) != Answer::Yes) {
            slot.close();
            continue;
        }
        prepareLoadedJobForWindow(loaded.job, boardCatalogue(), false);
        JobWindow* window = createJobWindow(caption);
        window->setJob(std::move(loaded.job));
        window->setFilePath(path);
        if (auto* recovery = window->findChild<JobRecovery*>())
            recovery->takeSlot(std::move(slot));
        // Not as its file: the close question asks, and a save is needed.
        window->markUnsaved();
        ++reopened;
    }
    return reopened;
}

} // namespace korvadel
