#include "shell/job_commands_ui.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "jobwindow/job_window.h"
#include "model/catalogue.h"
#include "model/element_list.h"
#include "model/job_file.h"
#include "model/merge.h"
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

const char* const kGroupsNotice =
    "Baza koju otvarate je u starijem formatu zapisa podataka!\rU njoj postoje definisane grupe elemenata, koje "
    "ova verzija programa\rne podrzava! Program ce automatski da ih rasformira a elemente\riz tih grupa ce da "
    "prebaci u spisak elemenata za optimizaciju.\r";

// A job's materials follow the catalogue: an entry found by code takes the catalogue's record,
// one that left the catalogue loses its number.
void refreshMaterialsFromCatalogue(Job& job, const BoardCatalogue& boards)
{
    for (JobMaterial& material : job.materials) {
        if (const BoardMaterial* found = findBoardByCode(boards, material.code()))
            material = *found;
        else
            material.setNumber(0);
        material.setLink(0);
    }
}

// The element groups of old files become ordinary elements at the end of the list.
bool dissolveGroups(JobFileContents& contents)
{
    const std::vector<ElementList> groups = groupsInUse(contents.groups);
    if (groups.empty())
        return false;
    ElementList elements;
    for (const ElementList& group : groups)
        elements.insert(elements.end(), group.begin(), group.end());
    mergeDuplicates(elements);
    concatenate(contents.job.elements, elements);
    return true;
}

// The material a loaded job starts with: its first material, or for files written before jobs
// kept materials, the catalogue's record of the stored current material code.
void chooseCurrentMaterial(Job& job, const BoardCatalogue& boards)
{
    if (job.materials.empty() && !job.currentMaterialCode.empty()) {
        if (const BoardMaterial* found = findBoardByCode(boards, job.currentMaterialCode)) {
            job.materials.push_back(*found);
            job.materials.back().setLink(0);
            for (Element& e : job.elements)
                e.setMaterialIndex(1);
        }
    }
    if (!job.materials.empty()) {
        job.currentMaterialCode = job.materials.front().code();
        job.currentMaterialLabel = job.materials.front().label();
        job.currentMaterialPosition = 1;
    }
}

// The caption of a job from its file: the name without folder and without its last four
// characters (the extension with its dot).
QString captionFor(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

} // namespace

QString JobCommandsUi::dataFolder() const
{
    const std::string folder = joinPath(main_.programDirectory(), "01_DATA");
    (void)ensureDirectory(folder);
    return QString::fromStdString(folder);
}

JobWindow* JobCommandsUi::Nova()
{
    main_.loadBoardCatalogue(false);
    int untitled = 0;
    for (const JobWindow* w : main_.jobWindows())
        if (w->windowTitle().left(8).toUpper() == QStringLiteral("UNTITLED"))
            ++untitled;
    JobWindow* window = main_.createJobWindow(QStringLiteral("Untitled ") + QString::number(untitled + 1));
    window->showCustomerData();
    window->firstEntryField()->setFocus();
    window->firstEntryField()->selectAll();
    return window;
}

void JobCommandsUi::Ucitaj()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Ucitavanje baze podataka");
    request.filters = {QStringLiteral("Korvadel elements (*.tab)")};
    request.initialFolder = dataFolder();
    const QString path = main_.ui().openFileName(request);
    if (path.isEmpty())
        return;
    openJobFile(path);
}

void JobCommandsUi::openJobFile(const QString& path, bool askMerge)
{
    UiServices& ui = main_.ui();
    if (!QFileInfo(path).isFile()) {
        ui.showMessage(QStringLiteral("Nije ispravno definisano ime fajla. Ucitavanje obustavljeno..."));
        return;
    }
    if (QFileInfo(path).suffix().compare(QStringLiteral("tab"), Qt::CaseInsensitive) != 0)
        return;

    JobFileContents loaded;
    const ResultCode code = readJobFile(path.toStdString(), loaded);
    if (code != rc::Ok) {
        ShowResultMessage(ui, QStringLiteral("Greska prilikom ucitavanja podataka!"), code);
        return;
    }
    refreshMaterialsFromCatalogue(loaded.job, main_.boardCatalogue());
    if (dissolveGroups(loaded))
        ui.showMessage(QString::fromLatin1(kGroupsNotice));
    const bool sortAfterLoad = main_.settings().sortAfterEntry() != 0;

    JobWindow* active = main_.activeJobWindow();
    if (askMerge && active != nullptr && main_.settings().askNewWindow() != 0 &&
        ui.ask(QStringLiteral("Zelite li da kreirate novi prozor za ovu bazu podataka?"), MessageKind::Confirmation,
               QuestionButtons::YesNo) == Answer::No) {
        const MergeReport report =
            mergeJob(active->job(), loaded.job, main_.boardCatalogue(), main_.edgeBandCatalogue());
        if (!report.text.empty())
            ui.showMessage(fromStored(report.text));
        if (sortAfterLoad)
            sortElements(active->job().elements, SortMode::LengthDescending);
        active->refreshAll();
        return;
    }

    if (sortAfterLoad)
        sortElements(loaded.job.elements, SortMode::LengthDescending);
    chooseCurrentMaterial(loaded.job, main_.boardCatalogue());
    JobWindow* window = main_.createJobWindow(captionFor(path));
    window->setJob(std::move(loaded.job));
}

void JobCommandsUi::Snimi()
{
    JobWindow* window = main_.activeJobWindow();
    if (window == nullptr || window->job().elements.empty())
        return;
    FileDialogRequest request;
    request.filters = {std::begin(kSaveFilters), std::end(kSaveFilters)};
    request.filterIndex = 1;
    request.defaultExtension = QStringLiteral("TAB");
    request.initialFolder = dataFolder();
    if (main_.settings().proposeFileName() != 0) {
        window->collectCustomerData();
        const QDate today = QDate::currentDate();
        request.initialName = today.toString(QStringLiteral("dd.MM.yyyy."));
        if (!window->job().customerName.empty())
            request.initialName += QStringLiteral(" - ") + fromStored(window->job().customerName);
        if (!window->job().currentMaterialCode.empty())
            request.initialName +=
                QStringLiteral(" (") + fromStored(window->job().currentMaterialCode) + QStringLiteral(")");
    }
    const QString path = main_.ui().saveFileName(request);
    if (path.isEmpty())
        return;
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == QStringLiteral("TAB"))
        saveJobFile(*window, path);
    else if (extension == QStringLiteral("CSV"))
        exportCsv(*window, path);
    else
        main_.ui().showMessage(QStringLiteral("Fajl \"") + QFileInfo(path).fileName() +
                                   QStringLiteral("\" nije snimljen: ovaj program snima samo spisak elemenata (*.tab) "
                                                  "i CSV fajl (*.csv)."),
                               MessageKind::Warning);
}

void JobCommandsUi::saveJobFile(JobWindow& window, const QString& path)
{
    window.collectCustomerData();
    Job& job = window.job();
    if (main_.settings().mergeEqualElements() != 0)
        mergeDuplicates(job.elements);
    if (main_.settings().sortAfterEntry() != 0)
        sortElements(job.elements, SortMode::LengthDescending);
    window.RefreshElementGrid();
    const ResultCode code = writeJobFile(path.toStdString(), job);
    if (code != rc::Ok) {
        ShowResultMessage(main_.ui(), QStringLiteral("Greska prilikom snimanja baze podataka!"), code);
        return;
    }
    window.setWindowTitle(captionFor(path));
}

void JobCommandsUi::exportCsv(JobWindow& window, const QString& path)
{
    (void)window;
    main_.ui().showMessage(QStringLiteral("Fajl \"") + QFileInfo(path).fileName() +
                               QStringLiteral("\" nije snimljen: izvoz u CSV jos nije moguc."),
                           MessageKind::Warning);
}

} // namespace korvadel
