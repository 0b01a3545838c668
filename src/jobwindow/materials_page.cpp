// The page "Izbor materijala": choosing boards from the catalogue for the job, the job's
// materials grid with its popup menu, and the current material chosen in the material choice on the
// page "Elementi". The rules live in model/screens/job_materials.h and model/commands/material_commands.h.

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "entry/edge_band_picker.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "model/commands/job_data_commands.h"
#include "model/screens/job_materials.h"
#include "model/commands/material_commands.h"
#include "model/settings/settings_block.h"
#include "platform/hints.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/text_tools.h"
#include "widgets/job_window_host.h"
#include "widgets/string_grid_model.h"

namespace korvadel {

namespace {

const QColor kLowStockBackground(252, 220, 215);
const QColor kLowStockText(105, 105, 105);

// The selected job material: the current row of the material grid is material k on model row k.
int selectedMaterialRow(const QTableView* grid)
{
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? current.row() : 0;
}

} // namespace

void JobWindow::buildMaterialMenu()
{
    materialMenu_ = new QMenu(materialGrid_);
    materialMenu_->setObjectName(QStringLiteral("PM2"));
    QAction* remove =
        materialMenu_->addAction(QStringLiteral("Obrisi materijal"), this, [this] { deleteJobMaterial(false); });
    remove->setObjectName(QStringLiteral("Obrisimaterijal1"));
    remove->setStatusTip(QStringLiteral("Brisanje selektovanog materijala sa spiska"));
    materialMenu_->addAction(QStringLiteral("Obrisi ceo spisak"), this, [this] { deleteAllJobMaterials(); })
        ->setObjectName(QStringLiteral("Obrisicelispisak1"));
    materialMenu_
        ->addAction(QStringLiteral("Zameni sel. mat. - izabranim materijalom"), this, [this] { replaceJobMaterial(); })
        ->setObjectName(QStringLiteral("Zamenimaterijal1"));
    materialGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(materialGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { materialMenu_->popup(materialGrid_->viewport()->mapToGlobal(at)); });

    connect(addMaterialButton_, &QPushButton::clicked, this, [this] { addSelectedMaterial(); });
    connect(catalogueChoice_, &MaterialChoiceBox::enterReleased, this, [this] { addSelectedMaterial(); });
    connect(catalogueChoice_, &MaterialChoiceBox::aboutToDropDown, this, [this] { catalogueDropDown(); });
    connect(materialChoice_, &QComboBox::activated, this, [this] { applyChosenMaterial(); });
    for (QObject* watched : {static_cast<QObject*>(codeSearchField_), static_cast<QObject*>(labelSearchField_),
                             static_cast<QObject*>(codeFilterField_), static_cast<QObject*>(labelFilterField_),
                             static_cast<QObject*>(materialGrid_), static_cast<QObject*>(elementGrid())})
        watched->installEventFilter(this);
}

bool JobWindow::materialsPageEvent(QObject* watched, QEvent* event)
{
    if (watched == elementGrid() && event->type() == QEvent::Resize) {
        // The element grid resized: the catalogue drops down as far as the page is high.
        const int entryHeight = std::max(1, catalogueChoice_->fontMetrics().height() + 2);
        catalogueChoice_->setMaxVisibleItems(
            std::max(1, (elementGrid()->height() + catalogueChoice_->height() - 20) / entryHeight));
        return false;
    }
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if (!press && !release)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    if (watched == codeSearchField_ || watched == labelSearchField_) {
        if (release)
            searchKeyUp(static_cast<QLineEdit*>(watched),
                        watched == codeSearchField_ ? catalogueCodes_ : catalogueLabels_, key);
        return enter;
    }
    if (watched == codeFilterField_ || watched == labelFilterField_) {
        if (enter && press)
            applyCatalogueFilter();
        return enter;
    }
    if (watched == materialGrid_ && press && key->key() == Qt::Key_Delete) {
        if ((key->modifiers() & Qt::ShiftModifier) != 0)
            deleteAllJobMaterials();
        else
            deleteJobMaterial((key->modifiers() & Qt::ControlModifier) != 0);
        return true;
    }
    return false;
}

void JobWindow::colourFilters()
{
    const bool active = !codeFilterField_->text().isEmpty() || !labelFilterField_->text().isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(filterLabel_), static_cast<QWidget*>(codeFilterField_),
                       static_cast<QWidget*>(labelFilterField_)}) {
        QFont f = w->font();
        f.setBold(active);
        w->setFont(f);
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, active ? Qt::red : Qt::black);
        p.setColor(QPalette::Text, active ? Qt::red : Qt::black);
        w->setPalette(p);
    }
}

void JobWindow::fillCatalogueChoice()
{
    const SettingsBlock& settings = host_.settings();
    CatalogueChoice choice = buildCatalogueChoice(host_.boardCatalogue(), toStored(codeFilterField_->text()),
                                                  toStored(labelFilterField_->text()), settings.boardSortOrder());
    if (choice.filtersDropped) {
        tripleBeep(host_.ui());
        codeFilterField_->clear();
        labelFilterField_->clear();
    }
    // Coloured after a fruitless filter was dropped: the list is then unfiltered.
    colourFilters();

    QVector<MaterialChoiceBox::Line> lines;
    lines.reserve(static_cast<int>(choice.entries.size()));
    for (const BoardMaterial& entry : choice.entries) {
        MaterialChoiceBox::Line line{fromStored(materialChoiceLine(entry, settings.boardSortOrder())), {}, {}};
        if (isLowStock(entry)) {
            line.background = kLowStockBackground;
            line.textColour = kLowStockText;
        }
        lines.push_back(line);
    }
    catalogueChoice_->setLines(lines);
    filteredCatalogue_ = std::move(choice.entries);
    catalogueCodes_ = std::move(choice.codes);
    catalogueLabels_ = std::move(choice.labels);

    // A filter that hides the current board (or a board gone from the catalogue) only leaves the
    // choice list without a line: the job keeps its current material while the material choice shows it.
    const int line = findCodeLine(catalogueCodes_, job_.currentMaterialCode);
    catalogueChoice_->setCurrentIndex(line);
}

void JobWindow::applyCatalogueFilter()
{
    codeSearchField_->clear();
    labelSearchField_->clear();
    fillCatalogueChoice();
}

void JobWindow::searchKeyUp(QLineEdit* field, const std::vector<std::string>& list, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // A modifier alone types nothing; searching again would drop the completion's selection.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return;
    case Qt::Key_Backspace: {
        // The key itself deleted the completed part; this takes back the last typed character.
        QString text = field->text();
        text.chop(1);
        field->setText(text);
        break;
    }
    default:
        break;
    }
    // Only a change of the text searches again: a key that moves the cursor, selects (Ctrl+A,
    // Shift+arrows) or copies leaves the field as the operator made it.
    static constexpr const char* kSearchedText = "searchedText";
    if (event->key() != Qt::Key_Backspace && field->text() == field->property(kSearchedText).toString())
        return;
    std::string typed = toStored(field->text());
    const std::size_t typedLength = static_cast<std::size_t>(field->text().size());
    const int found = IncrementalSearch(typed, list, 1);
    if (found < 1) {
        field->setProperty(kSearchedText, field->text());
        if (catalogueChoice_->count() > 0)
            catalogueChoice_->setCurrentIndex(0);
        return;
    }
    event->accept();
    const QString completed = fromStored(typed);
    field->setText(completed);
    field->setProperty(kSearchedText, completed);
    field->setSelection(static_cast<int>(typedLength),
                        static_cast<int>(completed.size()) - static_cast<int>(typedLength));
    catalogueChoice_->setCurrentIndex(found - 1);
}

void JobWindow::catalogueDropDown()
{
    if (!host_.reloadBoardCatalogueIfChanged())
        return;
    const int previous = catalogueChoice_->currentIndex();
    fillCatalogueChoice();
    if (previous >= 0 && previous < catalogueChoice_->count())
        catalogueChoice_->setCurrentIndex(previous);
}

void JobWindow::runMaterialCommand(std::unique_ptr<JobCommand> command)
{
    // refreshParts shows a material change as this page always did: element grid, material
    // grid, statistics and the material choice.
    runCommand(std::move(command));
}

void JobWindow::addSelectedMaterial()
{
    const int line = catalogueChoice_->currentIndex();
    if (line < 0 || line >= static_cast<int>(filteredCatalogue_.size()))
        return;
    std::unique_ptr<JobCommand> add = makeAddMaterial(job_, filteredCatalogue_[static_cast<std::size_t>(line)]);
    if (!add)
        return;
    // The material added becomes current: both are one undo step.
    const int step = ++editSession_;
    runCommand(std::move(add), {}, step);
    const CurrentMaterialState before = CurrentMaterialState::of(job_);
    materialChoice_->setCurrentIndex(materialChoice_->count() - 1);
    applyChosenMaterial();
    const CurrentMaterialState after = CurrentMaterialState::of(job_);
    if (after.code != before.code || after.label != before.label || after.position != before.position)
        runCommand(
            std::make_unique<CurrentMaterialCommand>(before, after), [](JobCommand&) { return true; }, step);
    ++editSession_;
}

void JobWindow::deleteJobMaterial(bool force)
{
    const int position = selectedMaterialRow(materialGrid_);
    switch (checkDeleteMaterial(job_, position, force)) {
    case DeleteMaterialCheck::NoSuchMaterial:
        return;
    case DeleteMaterialCheck::InUse:
        host_.ui().showMessage(
            QString::fromLatin1(kMaterialInUseMessage.data(), static_cast<qsizetype>(kMaterialInUseMessage.size())));
        return;
    case DeleteMaterialCheck::Ok:
        break;
    }
    runMaterialCommand(std::make_unique<DeleteMaterialCommand>(position, force));
}

void JobWindow::deleteAllJobMaterials()
{
    if (job_.materials.empty())
        return;
    runMaterialCommand(std::make_unique<DeleteAllMaterialsCommand>());
}

void JobWindow::replaceJobMaterial()
{
    const int line = catalogueChoice_->currentIndex();
    const BoardMaterial* entry = line >= 0 && line < static_cast<int>(filteredCatalogue_.size())
                                     ? &filteredCatalogue_[static_cast<std::size_t>(line)]
                                     : nullptr;
    const int position = selectedMaterialRow(materialGrid_);
    const ReplaceMaterialCheck check = checkReplaceMaterial(job_, entry, position);
    if (check.fault != ReplaceMaterialFault::None) {
        host_.ui().showMessage(QString::fromLatin1(check.message.data(), static_cast<qsizetype>(check.message.size())));
        if (check.fault == ReplaceMaterialFault::NoReplacement)
            catalogueChoice_->setFocus();
        else if (check.fault == ReplaceMaterialFault::NoMaterial)
            materialGrid_->setFocus();
        return;
    }
    runMaterialCommand(std::make_unique<ReplaceMaterialCommand>(position, *entry));
}

void JobWindow::refreshMaterialGrid()
{
    const std::vector<bool> inCatalogue = followCatalogue(job_.materials, host_.boardCatalogue());
    QVector<StringGridModel::Row> rows;
    for (const MaterialGridRow& row : materialGridRows(job_, inCatalogue))
        rows.push_back(
            {{fromStored(row[0]), fromStored(row[1]), fromStored(row[2]), fromStored(row[3]), fromFigureText(row[4])},
             {},
             {}});
    materialGridModel_->setRows(std::move(rows));
}

void JobWindow::fillMaterialChoice()
{
    const int position = findCurrentMaterialAgain(job_, host_.settings());
    QVector<MaterialChoiceBox::Line> lines;
    for (const JobMaterial& m : job_.materials)
        lines.push_back({fromStored(materialChoiceLine(m, host_.settings().boardSortOrder())), {}, {}});
    materialChoice_->setLines(lines);
    const QSignalBlocker block(materialChoice_);
    materialChoice_->setCurrentIndex(position - 1);
}

void JobWindow::applyChosenMaterial()
{
    const bool grain =
        applyCurrentMaterial(job_, host_.settings(), host_.boardCatalogue(), materialChoice_->currentIndex() + 1);
    followGrainBox()->setVisible(grain);
    followGrainBox()->setChecked(grain);
    printSettings_ = std::make_unique<SettingsBlock>(host_.settings());
    EdgeBandPicker::currentMaterialChanged(job_.currentMaterialCode);
}

const SettingsBlock& JobWindow::printSettings() const
{
    return printSettings_ ? *printSettings_ : host_.settings();
}

} // namespace korvadel
