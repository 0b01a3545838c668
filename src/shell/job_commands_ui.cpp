#include "shell/job_commands_ui.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QRegularExpression>

#include "jobwindow/customer_data_page.h"
#include "jobwindow/job_recovery.h"
#include "jobwindow/job_window.h"
#include "model/csv/csv_export.h"
#include "model/commands/element_commands.h"
#include "model/files/job_documents.h"
#include "model/commands/merge_commands.h"
#include "model/commands/save_commands.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "shell/main_window.h"
#include "util/paths.h"

namespace korvadel {

namespace {

const QString kSaveFilters[] = {
    QStringLiteral("Korvadel - spisak elemenata (*.tab)"),
    QStringLiteral("Comma separated values (*.csv)"),
    QStringLiteral("Giben optisave (*.ad)"),
    QStringLiteral("Selco parts file (*.pts)"),
};

// The caption of the job window that shows this file.
QString captionFor(const QString& path)
{
    return fromStored(captionForFile(toStored(path)));
}

// Whether two paths name one file (through links as well); a file not written yet by its path.
bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

// The reason a file was not read at all, as a line of the load's error message.
QString refusalLine(ReadRefusal refusal)
{
    switch (refusal) {
    case ReadRefusal::Folder:
        return QCoreApplication::translate("JobCommandsUi", "\rIzabrano ime je folder, a ne fajl.");
    case ReadRefusal::NotRegular:
        return QCoreApplication::translate("JobCommandsUi", "\rIzabrano ime nije obican fajl (uredjaj, cev ili soket).");
    case ReadRefusal::TooLarge:
        return QCoreApplication::translate("JobCommandsUi", "\rFajl je veci od najvece moguce baze podataka (%1 bajtova).")
            .arg(QString::number(kMaxJobFileSize));
    case ReadRefusal::InUse:
        return QCoreApplication::translate("JobCommandsUi", "\rFajl upravo koristi drugi program; pokusajte ponovo malo kasnije.");
    default:
        return {};
    }
}

// What a save that did not reach the job's folder says when the folder cannot be reached (it was
// removed, or the share it lies on went away); empty when the folder is there. The job stays in
// its window, modified, and in its recovery copy, so the operator loses nothing by reading on.
QString unreachableFolderText(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const std::string reason = unreachableFolderReason(folder.toStdString());
    if (reason.empty())
        return {};
    return QCoreApplication::translate("JobCommandsUi",
                                       "Baza podataka \"%1\" nije snimljena: folder \"%2\" nije dostupan (%3).\r"
                                       "Mozda je mreza ili deljeni disk iskljucen. Baza ostaje otvorena u ovom prozoru "
                                       "i cuva se njena kopija za obnovu; snimite je ponovo kada folder bude dostupan, "
                                       "ili pod drugim imenom.")
        .arg(QFileInfo(path).fileName(), folder, QString::fromLocal8Bit(reason.c_str()));
}

} // namespace

QString JobCommandsUi::dataFolder() const
{
    const std::string folder = joinPath(main_.programDirectory(), "01_DATA");
    (void)ensureDirectory(folder);
    return QString::fromStdString(folder);
}

JobWindow* JobCommandsUi::newJob()
{
    main_.loadBoardCatalogue(false);
    std::vector<std::string> captions;
    for (const JobWindow* w : main_.jobWindows())
        captions.push_back(toStored(w->caption()));
    JobWindow* window = main_.createJobWindow(fromStored(untitledCaption(captions)));
    window->customerPage()->showJob();
    window->firstEntryField()->setFocus();
    window->firstEntryField()->selectAll();
    return window;
}

void JobCommandsUi::openJob()
{
    FileDialogRequest request;
    request.title = tr("Ucitavanje baze podataka");
    request.filters = {tr("Korvadel elements (*.tab)")};
    request.initialFolder = dataFolder();
    const QString path = main_.ui().openFileName(request);
    if (path.isEmpty())
        return;
    openJobFile(path);
}

void JobCommandsUi::openJobFile(const QString& path, bool askMerge)
{
    UiServices& ui = main_.ui();
    if (const QFileInfo file(path); !file.isFile()) {
        // Something that is there but is no file (a folder, a named pipe, a device) is said so.
        ui.showMessage(file.exists() ? QStringLiteral("\"") + path +
                                           tr("\" nije obican fajl (folder, cev ili uredjaj). "
                                                          "Ucitavanje obustavljeno...")
                                     : tr("Nije ispravno definisano ime fajla. Ucitavanje obustavljeno..."));
        return;
    }
    if (!isJobFileName(path.toStdString()))
        return;
    // A job open here already is not opened a second time: its window comes to the front (unless
    // the file is asked for to be merged into the active job).
    JobWindow* openHere = windowWithFile(path);
    const bool mayMerge = askMerge && main_.activeJobWindow() != nullptr && main_.settings().askNewWindow() != 0;
    if (openHere != nullptr && !mayMerge) {
        main_.mdiArea()->setActiveSubWindow(openHere);
        return;
    }

    // Taken before the read: a save by another program during it counts as a change.
    const std::optional<FileStamp> stamp = fileStamp(path.toStdString());
    LoadResult loaded = loadJob(path.toStdString(), main_.boardCatalogue());
    if (loaded.code != rc::Ok) {
        ShowResultMessage(ui, tr("Greska prilikom ucitavanja podataka!") + refusalLine(loaded.refusal),
                          loaded.code);
        return;
    }
    if (!loaded.groupsNotice.empty())
        ui.showMessage(fromStored(loaded.groupsNotice));
    const bool sortAfterEntry = main_.settings().sortAfterEntry() != 0;

    JobWindow* active = main_.activeJobWindow();
    if (mayMerge && ui.ask(tr("Zelite li da kreirate novi prozor za ovu bazu podataka?"),
                           MessageKind::Confirmation, QuestionButtons::YesNo) == Answer::No) {
        auto merge = std::make_unique<MergeJobCommand>(std::move(loaded.job), main_.boardCatalogue(),
                                                       main_.edgeBandCatalogue(), sortAfterEntry);
        const MergeJobCommand& command = *merge;
        active->runCommand(std::move(merge), [active, &command](JobCommand& c) {
            c.apply(active->job());
            if (command.refused())
                return false;
            // The entry form's band list follows too: the merge brings the file's bands.
            active->refreshParts(c.touchedParts());
            return true;
        });
        if (command.refused()) {
            ui.showMessage(fromStored(std::string(command.refusalMessage())), MessageKind::Warning);
            return;
        }
        if (!command.report().text.empty())
            ui.showMessage(fromStored(command.report().text));
        return;
    }
    if (openHere != nullptr) {
        main_.mdiArea()->setActiveSubWindow(openHere);
        return;
    }

    if (const std::optional<JobHolder> other = JobOpenMark::heldBy(path.toStdString()))
        ui.showMessage(tr("Baza podataka \"") + QFileInfo(path).fileName() +
                           tr("\" je vec otvorena u drugom programu (korisnik ") +
                           QString::fromStdString(other->user) + tr(", racunar ") +
                           QString::fromStdString(other->host) + tr(", od ") +
                           QString::fromStdString(other->sinceText()) +
                           tr(").\rAko je oba programa menjaju, pri snimanju cete biti upitani."),
                       MessageKind::Warning);
    prepareLoadedJobForWindow(loaded.job, main_.boardCatalogue(), sortAfterEntry);
    JobWindow* window = main_.createJobWindow(captionFor(path));
    window->setJob(std::move(loaded.job));
    window->setFilePath(path);
    rememberFile(*window, path, stamp);
}

void JobCommandsUi::rememberFile(JobWindow& window, const QString& path, std::optional<FileStamp> stamp)
{
    if (openFile(window) == nullptr)
        QObject::connect(&window, &QObject::destroyed, &connections_, [this, key = &window] { openFiles_.erase(key); });
    OpenFile& file = openFiles_[&window];
    file.window = &window;
    file.stamp = stamp;
    file.mark.release();
    file.mark = JobOpenMark::claim(path.toStdString());
}

JobWindow* JobCommandsUi::windowWithFile(const QString& path, const JobWindow* except) const
{
    for (JobWindow* w : main_.jobWindows())
        if (w != except && !w->filePath().isEmpty() && sameFile(w->filePath(), path))
            return w;
    return nullptr;
}

JobCommandsUi::OpenFile* JobCommandsUi::openFile(const JobWindow& window)
{
    std::erase_if(openFiles_, [](const auto& entry) { return entry.second.window.isNull(); });
    const auto it = openFiles_.find(&window);
    return it == openFiles_.end() ? nullptr : &it->second;
}

bool JobCommandsUi::changedOnDisc(JobWindow& window, const QString& path, const std::optional<FileStamp>& now,
                                  const std::optional<FileStamp>& accepted)
{
    const OpenFile* file = openFile(window);
    if (file == nullptr || !file->stamp || !sameFile(path, window.filePath()))
        return false;
    return now && !now->sameContents(accepted ? *accepted : *file->stamp);
}

bool JobCommandsUi::mayOverwrite(JobWindow& window, const QString& path, const std::optional<FileStamp>& now,
                                 std::optional<FileStamp>& accepted)
{
    UiServices& ui = main_.ui();
    const QString name = QFileInfo(path).fileName();
    // Another window of this program that shows the file.
    const JobWindow* other = windowWithFile(path, &window);
    if (!changedOnDisc(window, path, now, accepted)) {
        // Saving this job over the file another window shows loses that one's job at its next
        // save, or this one's. A reflex Enter keeps the file.
        return other == nullptr ||
               ui.ask(tr("Baza podataka \"") + name + tr("\" je otvorena i u prozoru \"") +
                          other->caption() +
                          tr("\" ovog programa.\rZelite li da je ipak zamenite ovom bazom?"),
                      MessageKind::Warning, QuestionButtons::YesNoDefaultNo) == Answer::Yes;
    }
    // Changed since this window loaded or saved it. Who saved it: a window of this program that
    // shows the same file, or another program.
    const QString who = other != nullptr ? tr("snimio ga je prozor \"") + other->caption() +
                                               tr("\" ovog programa")
                                         : tr("snimio ga je drugi program");
    if (ui.ask(tr("Fajl \"") + name + tr("\" je promenjen na disku posle ucitavanja (") + who +
                   tr(").\rZelite li da ga ipak zamenite ovom bazom? (Ne: druge mogucnosti)"),
               MessageKind::Warning, QuestionButtons::YesNoDefaultNo) == Answer::Yes) {
        accepted = now;
        return true;
    }
    if (ui.ask(tr("Zelite li da ovu bazu snimite pod drugim imenom? (Ne: snimanje se otkazuje, \"") + name +
                   tr("\" ostaje kakav je.)"),
               MessageKind::Confirmation, QuestionButtons::YesNo) == Answer::Yes) {
        FileDialogRequest request;
        request.filters = {kSaveFilters[0]};
        request.defaultExtension = QStringLiteral("TAB");
        request.initialFolder = QFileInfo(path).absolutePath();
        const QString another = ui.saveFileName(request);
        if (!another.isEmpty() && QFileInfo(another).absoluteFilePath() != QFileInfo(path).absoluteFilePath())
            saveJobFile(window, another);
    }
    return false;
}

void JobCommandsUi::saveJob()
{
    JobWindow* window = main_.activeJobWindow();
    if (window == nullptr)
        return;
    // The cutting optimiser takes no job without elements: the save is refused, and says so.
    if (window->job().elements.empty()) {
        main_.ui().showMessage(QString::fromLatin1(kEmptyJobNotSavedMessage), MessageKind::Warning);
        return;
    }
    FileDialogRequest request;
    request.filters = {std::begin(kSaveFilters), std::end(kSaveFilters)};
    request.filterIndex = 1;
    request.defaultExtension = QStringLiteral("TAB");
    request.initialFolder = dataFolder();
    // Whether the chosen file may be replaced is asked below, and only for another file than the
    // job's own: a question at every save is answered out of habit.
    request.confirmOverwrite = false;
    if (main_.settings().proposeFileName() != 0) {
        if (!window->filePath().isEmpty()) {
            // A saved job is proposed its own file.
            const QFileInfo own(window->filePath());
            request.initialFolder = own.absolutePath();
            request.initialName = own.fileName();
        } else {
            const QDate today = QDate::currentDate();
            const std::chrono::year_month_day date{std::chrono::year(today.year()),
                                                   std::chrono::month(static_cast<unsigned>(today.month())),
                                                   std::chrono::day(static_cast<unsigned>(today.day()))};
            // A name no job file of the folder has: another order of the customer that day is
            // another file. With its extension: the proposal holds dots ("13.12.2026. - ..."),
            // and the dialog adds its default extension only to a name without any.
            const QString proposed =
                fromStored(proposedFileName(date, window->job().customerName, window->job().currentMaterialCode));
            request.initialName = QString::fromStdString(
                                      unusedJobFileName(request.initialFolder.toStdString(), proposed.toStdString())) +
                                  QStringLiteral(".TAB");
        }
    }
    const QString path = savedFileFor(*window, main_.ui().saveFileName(request));
    if (path.isEmpty())
        return;
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == QStringLiteral("TAB"))
        saveJobFile(*window, path);
    else if (extension == QStringLiteral("CSV"))
        exportCsv(*window, path);
    else
        main_.ui().showMessage(tr("Fajl \"") + QFileInfo(path).fileName() +
                                   tr("\" nije snimljen: ovaj program snima samo spisak elemenata (*.tab) "
                                                  "i CSV fajl (*.csv)."),
                               MessageKind::Warning);
}

QString JobCommandsUi::savedFileFor(const JobWindow& window, const QString& chosen)
{
    if (chosen.isEmpty())
        return {};
    QString path = chosen;
    // What follows the last dot of "13.12.2026. - Jovana (IV18-HRSO)" or "Kuhinja 13.12" is part
    // of the name, not an extension (one to four letters and digits, a letter among them): such a
    // name is a job file's name typed without its extension.
    static const QRegularExpression kExtension(QStringLiteral("^(?=.*[A-Za-z])[A-Za-z0-9]{1,4}$"));
    if (!kExtension.match(QFileInfo(path).suffix()).hasMatch())
        path += QStringLiteral(".TAB");
    // The jobs come from systems that ignore letter case: "Kupac.TAB" for an existing
    // "kupac.tab" is that file, not a second one beside it.
    const QFileInfo info(path);
    const QString existing =
        QString::fromStdString(findFileIgnoringCase(info.absolutePath().toStdString(), info.fileName().toStdString()));
    if (!QFileInfo::exists(existing))
        return path;
    // The window's own file is replaced by every save without a question; any other file only
    // when the operator says so (a file another window shows is asked about by name of that
    // window, when it is saved).
    if (sameFile(existing, window.filePath()) || windowWithFile(existing, &window) != nullptr)
        return existing;
    if (main_.ui().ask(tr("Fajl \"") + QFileInfo(existing).fileName() +
                           tr("\" vec postoji.\rZelite li da ga zamenite?"),
                       MessageKind::Warning, QuestionButtons::YesNoDefaultNo) != Answer::Yes)
        return {};
    return existing;
}

void JobCommandsUi::saveJobFile(JobWindow& window, const QString& path)
{
    // The save holds the job as korvadel-tab's in-place commands do, so that it neither lands in
    // the middle of such a change nor is overwritten by it; the file is looked at again once held.
    // Nothing is held while a question waits for its answer.
    std::optional<FileStamp> accepted;
    bool askedAboutOtherWindow = false;
    LockRecord hold;
    for (;;) {
        hold = LockRecord::take(jobHoldPath(path.toStdString()), kJobHoldPatience);
        if (!hold.isHeld()) {
            const std::optional<LockHolder>& other = hold.refusedBy();
            if (const QString unreachable = other ? QString() : unreachableFolderText(path); !unreachable.isEmpty()) {
                keepRecoveryCopy(window);
                main_.ui().showMessage(unreachable, MessageKind::Warning);
                return;
            }
            QString text =
                tr("Baza podataka \"") + QFileInfo(path).fileName() + tr("\" nije snimljena: ");
            if (other)
                text += tr("upravo je menja drugi program (korisnik ") +
                        QString::fromStdString(other->user) + tr(", racunar ") +
                        QString::fromStdString(other->host) + tr(", od ") +
                        QString::fromStdString(other->sinceText()) + tr("). Pokusajte ponovo.");
            else
                text += tr("fajl ") + QString::fromStdString(hold.path()) +
                        tr(" se ne moze napraviti") +
                        (hold.failure().empty() ? QString()
                                                : QStringLiteral(" (") + QString::fromStdString(hold.failure()) +
                                                      QStringLiteral(")")) +
                        QStringLiteral(".");
            main_.ui().showMessage(text, MessageKind::Warning);
            return;
        }
        const std::optional<FileStamp> now = fileStamp(path.toStdString());
        const bool otherWindow = !askedAboutOtherWindow && windowWithFile(path, &window) != nullptr;
        if (!otherWindow && !changedOnDisc(window, path, now, accepted))
            break;
        hold.release();
        askedAboutOtherWindow = true;
        if (!mayOverwrite(window, path, now, accepted))
            return;
    }
    // The merge and sort before writing are an undo step of their own, so that the steps before
    // it still find their elements where they left them.
    auto prepare = std::make_unique<PrepareSaveCommand>(main_.settings().mergeEqualElements() != 0,
                                                        main_.settings().sortAfterEntry() != 0);
    const PrepareSaveCommand& prepared = *prepare;
    window.runCommand(std::move(prepare), [&](JobCommand& c) {
        c.apply(window.job());
        return prepared.changed();
    });
    SaveSettings save;
    save.edgeBandAllowance = main_.settings().edgeBandAllowance();
    const ResultCode code = prepareAndSaveJob(window.job(), path.toStdString(), save);
    window.refreshElementGrid();
    if (code != rc::Ok) {
        keepRecoveryCopy(window);
        // The folder may have gone away between the hold and the write (a share dropped).
        if (const QString unreachable = unreachableFolderText(path); !unreachable.isEmpty()) {
            main_.ui().showMessage(unreachable, MessageKind::Warning);
            return;
        }
        ShowResultMessage(main_.ui(), tr("Greska prilikom snimanja baze podataka!"), code);
        return;
    }
    window.setCaption(captionFor(path));
    window.setFilePath(path);
    window.markSaved();
    rememberFile(window, path, fileStamp(path.toStdString()));
}

void JobCommandsUi::keepRecoveryCopy(JobWindow& window)
{
    // At once, not after the usual delay: the save that failed may have been the only copy of
    // the last changes but the window.
    if (auto* recovery = window.findChild<JobRecovery*>())
        recovery->writeNow();
}

void JobCommandsUi::exportCsv(JobWindow& window, const QString& path)
{
    const ResultCode code = exportElementsCsv(window.job(), path.toStdString());
    if (code != rc::Ok)
        ShowResultMessage(main_.ui(), tr("Greska prilikom izvoza podataka u CSV fajl!"), code);
}

} // namespace korvadel
