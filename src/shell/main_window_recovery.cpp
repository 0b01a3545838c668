// Recovery copies of modified jobs: one writer per job window, and the offer at start of what a
// previous run left.

#include <QDateTime>
#include <QStandardPaths>
#include <QStatusBar>

#include <memory>

#include "jobwindow/job_recovery.h"
#include "jobwindow/job_window.h"
#include "model/files/job_documents.h"
#include "model/files/recovery_files.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "shell/main_window.h"
#include "util/result_code.h"

namespace korvadel {

// (no overview: this file's first line of code carries no number)
std::string MainWindow::recoveryFolder() const
{
    // A set override takes precedence over the standard data location.
    if (!recoveryFolderOverride_.empty())
        return recoveryFolderOverride_;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Without a writable data location the result is empty, and both attachRecovery and
    // offerRecoveredJobs then do nothing.
    if (dataFolder.isEmpty())
        return {};
    // For example, a data folder D gives the recovery folder "D/recovery".
    return (dataFolder + QStringLiteral("/recovery")).toStdString();
}

namespace {

// The window's title with a mark while no recovery copy of its job can be kept.
constexpr auto kNoCopyMark = QT_TRANSLATE_NOOP("MainWindow", " - BEZ KOPIJE ZA OBNOVU");

QString copyTime(std::int64_t seconds)
{
    // Seconds of zero or less are shown as "nepoznato"; any other value is shown as a local date
    // and time such as "dd.MM.yyyy. HH:mm:ss".
    return seconds > 0 ? QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("dd.MM.yyyy. HH:mm:ss"))
                       : QCoreApplication::translate("MainWindow", "nepoznato");
}

} // namespace

void MainWindow::attachRecovery(JobWindow* window)
{
    const std::string folder = recoveryFolder();
    // Without a recovery folder the window gets no copy writer, and its title gets no mark.
    if (folder.empty())
        return;
    auto* recovery = new JobRecovery(*window, folder);
    // Said once per window: the copy is tried again after every change, and a message at each
    // attempt would stop the typing.
    auto warned = std::make_shared<bool>(false);
    connect(recovery, &JobRecovery::copyStateChanged, this, [this, window, folder, warned](bool failing, int code) {
        QString title = window->windowTitle();
        // The mark is removed first, so that the title carries it at most once however many
        // failures are reported.
        title.remove(QCoreApplication::translate("MainWindow", kNoCopyMark));
        const QString caption = window->caption();
        // Once copying works again, the title loses its mark and the status bar says that the copy
        // is being kept again.
        if (!failing) {
            window->setWindowTitle(title);
            statusBar()->showMessage(tr("Kopija za obnovu baze \"") + caption +
                                     tr("\" se ponovo cuva."));
            return;
        }
        window->setWindowTitle(title + QCoreApplication::translate("MainWindow", kNoCopyMark));
        const QString text = tr("Kopija za obnovu baze \"") + caption +
                             tr("\" ne moze da se sacuva u ") + QString::fromStdString(folder) +
                             tr(". Ako se program nasilno prekine, promene ce biti izgubljene.");
        statusBar()->showMessage(text);
        // Only the first failure for this window opens a warning with the result code; any later
        // failure changes only the status bar and the title.
        if (!*warned) {
            *warned = true;
            ui_.showMessage(QString::fromStdString(resultMessageText(text.toStdString(), code)), MessageKind::Warning);
        }
    });
}

int MainWindow::offerRecoveredJobs()
{
    const std::string folder = recoveryFolder();
    if (folder.empty())
        return 0;
    // Abandoned locks are removed before the slots are listed and adopted.
    removeAbandonedRecoveryLocks(folder);
    int reopened = 0;
    for (const std::string& id : recoverySlotIds(folder)) {
        RecoverySlot slot = RecoverySlot::adopt(folder, id);
        if (!slot.isLocked())
            continue; // another running program's, or removed meanwhile
        // Only slots whose lock this run now holds are read.
        RecoveredCopy copy = readRecoveredCopy(folder, id);
        if (copy.state == RecoveredCopy::State::Unreadable) {
            // Kept unless the operator lets it go: the file may still be worth something to them.
            const QString question = tr("Kopija nesacuvane baze podataka \"") +
                                     QString::fromStdString(recoveryJobPath(folder, id)) +
                                     tr("\" ne moze da se procita.\rZelite li da je obrisete?");
            if (ui_.ask(question, MessageKind::Warning, QuestionButtons::YesNoDefaultNo) == Answer::Yes)
                slot.close();
            continue;
        }
        // A copy without readable info gets a default RecoveryInfo, so the caption falls back to
        // "Obnovljena baza" followed by the slot id, and the path is empty.
        const RecoveryInfo info = copy.info.value_or(RecoveryInfo{});
        const QString caption = info.caption.empty() ? tr("Obnovljena baza ") + QString::fromStdString(id)
                                                     : fromStored(info.caption);
        const QString path = QString::fromStdString(info.originalPath);
        const bool whole = copy.state == RecoveredCopy::State::Whole;
        // For example, caption A with path P gives "\"A\" (P)"; with no path only "\"A\"" remains.
        QString about = QStringLiteral("\"") + caption + QStringLiteral("\"") +
                        (path.isEmpty() ? QString() : QStringLiteral(" (") + path + QStringLiteral(")"));
        about += tr("\rKopija od: ") + copyTime(info.writtenAt) + tr(", elemenata: ");
        // The element count stands alone for a whole copy or an unchecked one; a damaged, checked
        // copy shows the elements read out of those expected, as in "40 od 52".
        if (whole || !info.checked)
            about += QString::number(copy.job.elements.size());
        else
            about +=
                QString::number(copy.job.elements.size()) + tr(" od ") + QString::number(info.elementCount);
        bool open = false;
        // For a whole copy, Yes reopens it and No deletes it at once.
        if (whole) {
            open =
                ui_.ask(tr("Program nije bio pravilno zatvoren. Pronadjena je nesacuvana baza podataka ") +
                            about + tr(".\rZelite li da je ponovo otvorite? (Ne: kopija se brise.)"),
                        MessageKind::Confirmation, QuestionButtons::YesNo) == Answer::Yes;
            if (!open) {
                slot.close();
                continue;
            }
        } else {
            // Damaged: opening what can be read, keeping it for later, or discarding it.
            open = ui_.ask(tr("Program nije bio pravilno zatvoren. Pronadjena je OSTECENA kopija "
                                          "nesacuvane baze podataka ") +
                               about + tr(".\rZelite li da otvorite ono sto moze da se procita?"),
                           MessageKind::Warning, QuestionButtons::YesNo) == Answer::Yes;
            // Declining to open a damaged copy leads to a second question, whose default is No and
            // keeps the copy for the next start.
            if (!open) {
                if (ui_.ask(tr("Zelite li da obrisete ostecenu kopiju baze ") + about +
                                tr("?\r(Ne: kopija ostaje i nudi se pri sledecem pokretanju.)"),
                            MessageKind::Confirmation, QuestionButtons::YesNoDefaultNo) == Answer::Yes)
                    slot.close();
                continue;
            }
        }
        // The materials are refreshed against the current board catalogue, and the job is
        // prepared, before any window is built for it.
        refreshMaterials(copy.job.materials, boardCatalogue());
        prepareLoadedJobForWindow(copy.job, boardCatalogue(), false);
        JobWindow* window = createJobWindow(caption);
        window->setJob(std::move(copy.job));
        window->setFilePath(path);
        // When the new window has a recovery writer, the writer takes over the adopted slot
        // instead of starting another one.
        if (auto* recovery = window->findChild<JobRecovery*>())
            recovery->takeSlot(std::move(slot));
        // Not as its file: the close question asks, and a save is needed.
        window->markUnsaved();
        // The count covers only the copies that were opened in a window.
        ++reopened;
    }
    return reopened;
}

} // namespace korvadel
