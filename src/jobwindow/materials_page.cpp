// The page "Izbor materijala": choosing boards from the catalogue for the job, the job's
// materials grid SG4 with its menu PM2, and the current material chosen in ComboBox2 on the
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
#include "jobwindow/cutting_layout.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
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

// The selected job material: the current row of SG4 is material k on model row k.
int selectedMaterialRow(const QTableView* grid)
{
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? current.row() : 0;
}

} // namespace

void JobWindow::buildMaterialMenu()
{
    pm2_ = new QMenu(sg4_);
    pm2_->setObjectName(QStringLiteral("PM2"));
    QAction* remove = pm2_->addAction(QStringLiteral("Obrisi materijal"), this, [this] { DeleteJobMaterial(false); });
    remove->setObjectName(QStringLiteral("Obrisimaterijal1"));
    remove->setStatusTip(QStringLiteral("Brisanje selektovanog materijala sa spiska"));
    pm2_->addAction(QStringLiteral("Obrisi ceo spisak"), this, [this] { DeleteAllJobMaterials(); })
        ->setObjectName(QStringLiteral("Obrisicelispisak1"));
    pm2_->addAction(QStringLiteral("Zameni sel. mat. - izabranim materijalom"), this, [this] { ReplaceJobMaterial(); })
        ->setObjectName(QStringLiteral("Zamenimaterijal1"));
    sg4_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sg4_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm2_->popup(sg4_->viewport()->mapToGlobal(at)); });

    connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(comboBox1_, &MaterialChoiceBox::enterReleased, this, [this] { Button1Click(); });
    connect(comboBox1_, &MaterialChoiceBox::aboutToDropDown, this, [this] { ComboBox1DropDown(); });
    connect(comboBox2_, &QComboBox::activated, this, [this] { ApplyCurrentMaterial(); });
    for (QObject* watched : {static_cast<QObject*>(edit9_), static_cast<QObject*>(edit10_),
                             static_cast<QObject*>(edit11_), static_cast<QObject*>(edit12_),
                             static_cast<QObject*>(sg4_), static_cast<QObject*>(sg2_), static_cast<QObject*>(sg1_)})
        watched->installEventFilter(this);
}

bool JobWindow::materialsPageEvent(QObject* watched, QEvent* event)
{
    if (watched == sg1_ && event->type() == QEvent::Resize) {
        // TabSheet1Resize: the catalogue drops down as far as the page is high.
        const int entryHeight = std::max(1, comboBox1_->fontMetrics().height() + 2);
        comboBox1_->setMaxVisibleItems(std::max(1, (sg1_->height() + comboBox1_->height() - 20) / entryHeight));
        return false;
    }
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if (!press && !release)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    if (watched == edit9_ || watched == edit10_) {
        if (release)
            SearchKeyUp(static_cast<QLineEdit*>(watched), watched == edit9_ ? catalogueCodes_ : catalogueLabels_, key);
        return enter;
    }
    if (watched == edit11_ || watched == edit12_) {
        if (enter && press)
            FilterEnter();
        return enter;
    }
    if (watched == sg4_ && press && key->key() == Qt::Key_Delete) {
        if ((key->modifiers() & Qt::ShiftModifier) != 0)
            DeleteAllJobMaterials();
        else
            DeleteJobMaterial((key->modifiers() & Qt::ControlModifier) != 0);
        return true;
    }
    if (watched == sg2_ && (key->modifiers() & Qt::ControlModifier) != 0) {
        const bool keypad = (key->modifiers() & Qt::KeypadModifier) != 0;
        const bool copy =
            key->key() == Qt::Key_C || (keypad && (key->key() == Qt::Key_3 || key->key() == Qt::Key_PageDown));
        if (!copy)
            return false;
        if (release)
            copyStatistics((key->modifiers() & Qt::ShiftModifier) != 0);
        // The view would copy its current cell on the press by itself.
        return true;
    }
    return false;
}

void JobWindow::colourFilters()
{
    const bool active = !edit11_->text().isEmpty() || !edit12_->text().isEmpty();
    for (QWidget* w :
         {static_cast<QWidget*>(filterLabel_), static_cast<QWidget*>(edit11_), static_cast<QWidget*>(edit12_)}) {
        QFont f = w->font();
        f.setBold(active);
        w->setFont(f);
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, active ? Qt::red : Qt::black);
        p.setColor(QPalette::Text, active ? Qt::red : Qt::black);
        w->setPalette(p);
    }
}

void JobWindow::FillCatalogueChoice()
{
    const SettingsBlock& settings = host_.settings();
    CatalogueChoice choice = buildCatalogueChoice(host_.boardCatalogue(), toStored(edit11_->text()),
                                                  toStored(edit12_->text()), settings.boardSortOrder());
    if (choice.filtersDropped) {
        tripleBeep(host_.ui());
        edit11_->clear();
        edit12_->clear();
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
    comboBox1_->setLines(lines);
    filteredCatalogue_ = std::move(choice.entries);
    catalogueCodes_ = std::move(choice.codes);
    catalogueLabels_ = std::move(choice.labels);

    // A filter that hides the current board (or a board gone from the catalogue) only leaves the
    // choice list without a line: the job keeps its current material while ComboBox2 shows it.
    const int line = findCodeLine(catalogueCodes_, job_.currentMaterialCode);
    comboBox1_->setCurrentIndex(line);
}

void JobWindow::FilterEnter()
{
    edit9_->clear();
    edit10_->clear();
    FillCatalogueChoice();
}

void JobWindow::SearchKeyUp(QLineEdit* field, const std::vector<std::string>& list, QKeyEvent* event)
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
        if (comboBox1_->count() > 0)
            comboBox1_->setCurrentIndex(0);
        return;
    }
    event->accept();
    const QString completed = fromStored(typed);
    field->setText(completed);
    field->setProperty(kSearchedText, completed);
    field->setSelection(static_cast<int>(typedLength),
                        static_cast<int>(completed.size()) - static_cast<int>(typedLength));
    comboBox1_->setCurrentIndex(found - 1);
}

void JobWindow::ComboBox1DropDown()
{
    if (!host_.reloadBoardCatalogueIfChanged())
        return;
    const int previous = comboBox1_->currentIndex();
    FillCatalogueChoice();
    if (previous >= 0 && previous < comboBox1_->count())
        comboBox1_->setCurrentIndex(previous);
}

void JobWindow::runMaterialCommand(std::unique_ptr<JobCommand> command)
{
    // refreshParts shows a material change as this page always did: element grid, material
    // grid, statistics and the material choice.
    runCommand(std::move(command));
}

void JobWindow::Button1Click()
{
    const int line = comboBox1_->currentIndex();
    if (line < 0 || line >= static_cast<int>(filteredCatalogue_.size()))
        return;
    std::unique_ptr<JobCommand> add = makeAddMaterial(job_, filteredCatalogue_[static_cast<std::size_t>(line)]);
    if (!add)
        return;
    // The material added becomes current: both are one undo step.
    const int step = ++editSession_;
    runCommand(std::move(add), {}, step);
    const CurrentMaterialState before = CurrentMaterialState::of(job_);
    comboBox2_->setCurrentIndex(comboBox2_->count() - 1);
    ApplyCurrentMaterial();
    const CurrentMaterialState after = CurrentMaterialState::of(job_);
    if (after.code != before.code || after.label != before.label || after.position != before.position)
        runCommand(
            std::make_unique<CurrentMaterialCommand>(before, after), [](JobCommand&) { return true; }, step);
    ++editSession_;
}

void JobWindow::DeleteJobMaterial(bool force)
{
    const int position = selectedMaterialRow(sg4_);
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

void JobWindow::DeleteAllJobMaterials()
{
    if (job_.materials.empty())
        return;
    runMaterialCommand(std::make_unique<DeleteAllMaterialsCommand>());
}

void JobWindow::ReplaceJobMaterial()
{
    const int line = comboBox1_->currentIndex();
    const BoardMaterial* entry = line >= 0 && line < static_cast<int>(filteredCatalogue_.size())
                                     ? &filteredCatalogue_[static_cast<std::size_t>(line)]
                                     : nullptr;
    const int position = selectedMaterialRow(sg4_);
    const ReplaceMaterialCheck check = checkReplaceMaterial(job_, entry, position);
    if (check.fault != ReplaceMaterialFault::None) {
        host_.ui().showMessage(QString::fromLatin1(check.message.data(), static_cast<qsizetype>(check.message.size())));
        if (check.fault == ReplaceMaterialFault::NoReplacement)
            comboBox1_->setFocus();
        else if (check.fault == ReplaceMaterialFault::NoMaterial)
            sg4_->setFocus();
        return;
    }
    runMaterialCommand(std::make_unique<ReplaceMaterialCommand>(position, *entry));
}

void JobWindow::RefreshMaterialGrid()
{
    const std::vector<bool> inCatalogue = followCatalogue(job_.materials, host_.boardCatalogue());
    QVector<StringGridModel::Row> rows;
    for (const MaterialGridRow& row : materialGridRows(job_, inCatalogue))
        rows.push_back(
            {{fromStored(row[0]), fromStored(row[1]), fromStored(row[2]), fromStored(row[3]), fromFigureText(row[4])},
             {},
             {}});
    sg4Model_->setRows(std::move(rows));
}

void JobWindow::FillMaterialChoice()
{
    const int position = findCurrentMaterialAgain(job_, host_.settings());
    QVector<MaterialChoiceBox::Line> lines;
    for (const JobMaterial& m : job_.materials)
        lines.push_back({fromStored(materialChoiceLine(m, host_.settings().boardSortOrder())), {}, {}});
    comboBox2_->setLines(lines);
    const QSignalBlocker block(comboBox2_);
    comboBox2_->setCurrentIndex(position - 1);
}

void JobWindow::ApplyCurrentMaterial()
{
    const bool grain =
        applyCurrentMaterial(job_, host_.settings(), host_.boardCatalogue(), comboBox2_->currentIndex() + 1);
    checkBox1_->setVisible(grain);
    checkBox1_->setChecked(grain);
    printSettings_ = std::make_unique<SettingsBlock>(host_.settings());
    EdgeBandPicker::currentMaterialChanged(job_.currentMaterialCode);
}

const SettingsBlock& JobWindow::printSettings() const
{
    return printSettings_ ? *printSettings_ : host_.settings();
}

// The page "Statistika baze" ------------------------------------------------------------------------

void JobWindow::RefreshStatistics()
{
    const std::vector<StatisticsRow> rows = refreshStatisticsPage(job_, host_.settings());
    QVector<StringGridModel::Row> shown;
    shown.reserve(static_cast<int>(rows.size()));
    // The header is the view's own and the empty row the model's first.
    for (std::size_t r = 2; r < rows.size(); ++r) {
        StringGridModel::Row row;
        for (int c = 0; c < 3; ++c) {
            const std::string& cell = rows[r][static_cast<std::size_t>(c)];
            row.cells.push_back(isStoredTextCell(r, c) ? fromStored(cell) : fromFigureText(cell));
        }
        shown.push_back(std::move(row));
    }
    if (auto* layout = findChild<CuttingLayout*>(QString(), Qt::FindDirectChildrenOnly))
        layout->statisticsRefreshed(shown);
    sg2Model_->setRows(std::move(shown));
}

void JobWindow::copyStatistics(bool wholeGrid)
{
    const QAbstractItemModel* model = sg2_->model();
    int top = 0;
    int bottom = model->rowCount() - 1;
    int left = 0;
    int right = model->columnCount() - 1;
    bool withHeader = true;
    const QItemSelection selection = sg2_->selectionModel()->selection();
    if (!wholeGrid && !selection.isEmpty()) {
        const QItemSelectionRange& range = selection.first();
        top = range.top();
        bottom = range.bottom();
        left = range.left();
        right = range.right();
        withHeader = false;
    }
    std::vector<std::vector<std::string>> cells;
    if (withHeader) {
        std::vector<std::string>& header = cells.emplace_back();
        for (int c = left; c <= right; ++c)
            header.push_back(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    }
    for (int r = top; r <= bottom; ++r) {
        std::vector<std::string>& row = cells.emplace_back();
        for (int c = left; c <= right; ++c)
            row.push_back(model->index(r, c).data(Qt::DisplayRole).toString().toStdString());
    }
    host_.ui().setClipboardText(QString::fromStdString(gridToText(cells)));
}

} // namespace korvadel
