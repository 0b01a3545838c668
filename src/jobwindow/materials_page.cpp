/*
 * Controls the materials page. It builds the catalogue choice, the search and filter fields and
 * the materials grid on the given widget. A single event filter on those fields, the grid and the
 * window's element grid handles completion, filtering, Delete keys and the drop-down height.
 * fillCatalogueChoice fills filteredCatalogue_, catalogueCodes_ and catalogueLabels_ alongside the
 * choice lines, and the code uses one line index for all four. Changes to the materials list go
 * through the window's runCommand. The current material passes between the window's material
 * choice and the job through fillMaterialChoice and applyChosenMaterial, which also carry the
 * job's settings into the host's settings.
 */
#include "jobwindow/materials_page.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "entry/edge_band_picker.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "model/commands/material_commands.h"
#include "model/screens/job_materials.h"
#include "model/screens/job_settings.h"
#include "model/settings/settings_block.h"
#include "platform/hints.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/text_tools.h"
#include "widgets/grid_view.h"
#include "widgets/job_window_host.h"
#include "widgets/string_grid_model.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

namespace {

// setLines gives these colours to the catalogue lines that isLowStock marks.
const QColor kLowStockBackground(252, 220, 215);
const QColor kLowStockText(105, 105, 105);

// The selected job material: the current row of the material grid is material k on model row k.
int selectedMaterialRow(const QTableView* grid)
{
    // With no current cell, row 0 is passed on. The checks called with the position decide whether
    // it names a material.
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? current.row() : 0;
}

// One line per job material in list order, with no colours of its own, so choice line i is
// material i. The sort order only shapes each line's text.
QVector<MaterialChoiceBox::Line> materialChoiceLines(const Job& job, std::uint8_t sortOrder)
{
    QVector<MaterialChoiceBox::Line> lines;
    for (const JobMaterial& m : job.materials)
        lines.push_back({fromStored(materialChoiceLine(m, sortOrder)), {}, {}});
    return lines;
}

} // namespace

// build must come before the connects, which need its widgets. The window's material choice and
// element grid already exist.
MaterialsPage::MaterialsPage(JobWindow& window, JobWindowHost& host, QWidget* page)
    : QObject(page), window_(window), host_(host)
{
    setObjectName(QStringLiteral("MaterialsPage"));
    build(page);
    buildMenu();
    // The add button and an Enter released in the catalogue choice both add the chosen catalogue
    // line. Dropping the list down first checks whether the catalogue changed.
    connect(addButton_, &QPushButton::clicked, this, [this] { addSelectedMaterial(); });
    connect(catalogueChoice_, &MaterialChoiceBox::enterReleased, this, [this] { addSelectedMaterial(); });
    connect(catalogueChoice_, &MaterialChoiceBox::aboutToDropDown, this, [this] { catalogueDropDown(); });
    connect(window_.materialChoice(), &QComboBox::activated, this, [this] { applyChosenMaterial(); });
    // The element grid is watched only for resizes, which set how far the catalogue drops down.
    for (QObject* watched : {static_cast<QObject*>(codeSearchField_), static_cast<QObject*>(labelSearchField_),
                             static_cast<QObject*>(codeFilterField_), static_cast<QObject*>(labelFilterField_),
                             static_cast<QObject*>(grid_), static_cast<QObject*>(window_.elementGrid())})
        watched->installEventFilter(this);
}

void MaterialsPage::build(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* titleBar = new QHBoxLayout;
    catalogueChoice_ = named(new MaterialChoiceBox(host_.gridColours(), page), "ComboBox1");
    // The box is sized for 50 characters, not for its longest line. Its stretch of 1 lets it take
    // the rest of the row next to the button.
    catalogueChoice_->setMinimumContentsLength(50);
    catalogueChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setHint(catalogueChoice_, tr("Selekcija materijala iz baze materijala (enter za selekciju)"));
    addButton_ = named(new QPushButton(tr("DODAJ MATERIJAL"), page), "Button1");
    setHint(addButton_, tr("Dodavanje materijala na spisak izabranih materijala"));
    titleBar->addWidget(catalogueChoice_, 1);
    titleBar->addWidget(addButton_);
    layout->addLayout(titleBar);

    auto* search = new QHBoxLayout;
    auto* searchLabel = named(new QLabel(tr("PRETRAGA:"), page), "Label5");
    search->addWidget(searchLabel);
    codeSearchField_ = named(new QLineEdit(page), "Edit9");
    setHint(codeSearchField_,
            tr("Pretraga po sifri materijala (odnosi se samo na selekciju, ukoliko su zadati "
                           "filteri)"));
    labelSearchField_ = named(new QLineEdit(page), "Edit10");
    setHint(labelSearchField_,
            tr("Pretraga po oznaci materijala (odnosi se samo na selekciju, ukoliko su zadati "
                           "filteri)"));
    // Code and label fields stretch 1 to 3 here and in the filter row, so the search and filter
    // fields stand above each other.
    search->addWidget(codeSearchField_, 1);
    search->addWidget(labelSearchField_, 3);
    layout->addLayout(search);

    auto* filter = new QHBoxLayout;
    filterLabel_ = named(new QLabel(tr("FILTER:"), page), "Label6");
    filter->addWidget(filterLabel_);
    codeFilterField_ = named(new QLineEdit(page), "Edit11");
    setHint(codeFilterField_,
            tr("Filter za pretragu po sifri materijala (ukucajte pojam pa pritisnite enter)"));
    labelFilterField_ = named(new QLineEdit(page), "Edit12");
    setHint(labelFilterField_,
            tr("Filter za pretragu po oznaci materijala (ukucajte pojam pa pritisnite enter)"));
    filter->addWidget(codeFilterField_, 1);
    filter->addWidget(labelFilterField_, 3);
    layout->addLayout(filter);
    // The two caption labels share one width so that the fields line up.
    const int captionWidth = std::max(filterLabel_->sizeHint().width(), searchLabel->sizeHint().width());
    filterLabel_->setFixedWidth(captionWidth);
    searchLabel->setFixedWidth(captionWidth);

    auto* title = named(boldLabel(tr("SPISAK IZABRANIH MATERIJALA"), page), "Label7");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    model_ = new StringGridModel({tr("RB"), tr("SIFRA"), tr("OZNAKA"),
                                  tr("ELEMENTI"), tr("POVRSINA")});
    grid_ = createGrid({QStringLiteral("SG4"), {30, 90, 260, 110, 100}, {}, {1, 2}}, model_, host_.gridColours(), page);
    setHint(grid_, tr("Spisak izabranih materijala za ovaj posao"));
    layout->addWidget(grid_, 1);
}

void MaterialsPage::buildMenu()
{
    // customContextMenuRequested gives the position in viewport coordinates, so the popup maps it
    // from the viewport.
    menu_ = new QMenu(grid_);
    menu_->setObjectName(QStringLiteral("PM2"));
    // The menu's delete is the unforced one, the same as Delete without Ctrl.
    QAction* remove = menu_->addAction(tr("Obrisi materijal"), this, [this] { deleteJobMaterial(false); });
    remove->setObjectName(QStringLiteral("Obrisimaterijal1"));
    remove->setStatusTip(tr("Brisanje selektovanog materijala sa spiska"));
    menu_->addAction(tr("Obrisi ceo spisak"), this, [this] { deleteAllJobMaterials(); })
        ->setObjectName(QStringLiteral("Obrisicelispisak1"));
    menu_->addAction(tr("Zameni sel. mat. - izabranim materijalom"), this, [this] { replaceJobMaterial(); })
        ->setObjectName(QStringLiteral("Zamenimaterijal1"));
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(grid_->viewport()->mapToGlobal(at)); });
}

QList<QWidget*> MaterialsPage::textFields() const
{
    return {codeSearchField_, labelSearchField_, codeFilterField_, labelFilterField_};
}

bool MaterialsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_.elementGrid() && event->type() == QEvent::Resize) {
        // The element grid resized: the catalogue drops down as far as the page is high.
        const int entryHeight = std::max(1, catalogueChoice_->fontMetrics().height() + 2);
        catalogueChoice_->setMaxVisibleItems(
            std::max(1, (window_.elementGrid()->height() + catalogueChoice_->height() - 20) / entryHeight));
        return false;
    }
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if (!press && !release)
        return false;
    // The cast is reached only for key presses and releases.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    // The search runs on release, when the field already holds the key's effect. Enter is
    // swallowed both ways, so it does nothing else in the field.
    if (watched == codeSearchField_ || watched == labelSearchField_) {
        if (release)
            searchKeyUp(static_cast<QLineEdit*>(watched),
                        watched == codeSearchField_ ? catalogueCodes_ : catalogueLabels_, key);
        return enter;
    }
    if (watched == codeFilterField_ || watched == labelFilterField_) {
        // Filters apply on Enter's press only, and the release is swallowed too.
        if (enter && press)
            applyCatalogueFilter();
        return enter;
    }
    if (watched == grid_ && press && key->key() == Qt::Key_Delete) {
        // Shift+Delete clears the list, Ctrl+Delete deletes with force, and plain Delete deletes
        // the selected material. The key is consumed in every case.
        if ((key->modifiers() & Qt::ShiftModifier) != 0)
            deleteAllJobMaterials();
        else
            deleteJobMaterial((key->modifiers() & Qt::ControlModifier) != 0);
        return true;
    }
    return false;
}

void MaterialsPage::colourFilters()
{
    // A filter counts as active while either field holds text. The caption and both fields are
    // then bold and red, otherwise normal and black.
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

void MaterialsPage::fillCatalogueChoice()
{
    const SettingsBlock& settings = host_.settings();
    CatalogueChoice choice = buildCatalogueChoice(host_.boardCatalogue(), toStored(codeFilterField_->text()),
                                                  toStored(labelFilterField_->text()), settings.boardSortOrder());
    if (choice.filtersDropped) {
        // A dropped filter leaves both fields empty, so the fields show the same thing the list
        // shows.
        tripleBeep(host_.ui());
        codeFilterField_->clear();
        labelFilterField_->clear();
    }
    // Coloured after a fruitless filter was dropped: the list is then unfiltered.
    colourFilters();

    // Each entry becomes one line in the same order, so line i is filteredCatalogue_[i].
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
    // setLines leaves nothing selected; the selection is set again below, after the three members
    // are refilled.
    catalogueChoice_->setLines(lines);
    filteredCatalogue_ = std::move(choice.entries);
    catalogueCodes_ = std::move(choice.codes);
    catalogueLabels_ = std::move(choice.labels);

    // A filter that hides the current board (or a board gone from the catalogue) only leaves the
    // choice list without a line: the job keeps its current material while the material choice
    // shows it.
    catalogueChoice_->setCurrentIndex(findCodeLine(catalogueCodes_, window_.job().currentMaterialCode));
}

void MaterialsPage::selectCurrentInCatalogue()
{
    // Unlike fillCatalogueChoice, a code that is not listed leaves the current selection as it is.
    if (const int line = findCodeLine(catalogueCodes_, window_.job().currentMaterialCode); line >= 0)
        catalogueChoice_->setCurrentIndex(line);
}

void MaterialsPage::applyCatalogueFilter()
{
    // The searches are emptied because the list they completed against is rebuilt.
    codeSearchField_->clear();
    labelSearchField_->clear();
    fillCatalogueChoice();
}

void MaterialsPage::searchKeyUp(QLineEdit* field, const std::vector<std::string>& list, QKeyEvent* event)
{
    // Keys that cannot have changed the text end here without searching.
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
    // The property holds the text each field last searched with. Backspace always searches again,
    // because it has just changed the text above.
    if (event->key() != Qt::Key_Backspace && field->text() == field->property(kSearchedText).toString())
        return;
    std::string typed = toStored(field->text());
    const std::size_t typedLength = static_cast<std::size_t>(field->text().size());
    // IncrementalSearch returns a 1-based line, or less than 1 when nothing matches. typed is read
    // back afterwards as the completed text.
    const int found = IncrementalSearch(typed, list, 1);
    if (found < 1) {
        // The failed text is recorded, so further keys that leave it unchanged do not search
        // again. The catalogue falls back to its first line.
        field->setProperty(kSearchedText, field->text());
        if (catalogueChoice_->count() > 0)
            catalogueChoice_->setCurrentIndex(0);
        return;
    }
    event->accept();
    const QString completed = fromStored(typed);
    field->setText(completed);
    field->setProperty(kSearchedText, completed);
    // The completed tail is selected, so the next typed character replaces it. For example, typing
    // "AB" completed to "ABCD" selects 2 characters starting at position 2.
    field->setSelection(static_cast<int>(typedLength),
                        static_cast<int>(completed.size()) - static_cast<int>(typedLength));
    // found is 1-based; the choice's lines are 0-based.
    catalogueChoice_->setCurrentIndex(found - 1);
}

void MaterialsPage::catalogueDropDown()
{
    // Nothing is done unless the host reports a reload. The previous line is then selected again
    // by its index, when that index is still in range.
    if (!host_.reloadBoardCatalogueIfChanged())
        return;
    const int previous = catalogueChoice_->currentIndex();
    fillCatalogueChoice();
    if (previous >= 0 && previous < catalogueChoice_->count())
        catalogueChoice_->setCurrentIndex(previous);
}

void MaterialsPage::pageShown()
{
    // The grid first, then the catalogue, whose current line follows the job's current material.
    refreshGrid();
    fillCatalogueChoice();
    catalogueChoice_->setFocus();
}

void MaterialsPage::applySettings()
{
    fillCatalogueChoice();
    MaterialChoiceBox* choice = window_.materialChoice();
    const int current = choice->currentIndex();
    // The lines keep the job's material order, so the old index still names the same material. It
    // is restored with signals blocked, so listeners are not told of a change.
    choice->setLines(materialChoiceLines(window_.job(), host_.settings().boardSortOrder()));
    {
        const QSignalBlocker block(choice);
        choice->setCurrentIndex(current);
    }
    refreshGrid();
}

void MaterialsPage::run(std::unique_ptr<JobCommand> command)
{
    // refreshParts shows a material change as this page always did: element grid, material
    // grid, statistics and the material choice.
    window_.runCommand(std::move(command));
}

void MaterialsPage::addSelectedMaterial()
{
    // An empty or out-of-range catalogue line adds nothing.
    const int line = catalogueChoice_->currentIndex();
    if (line < 0 || line >= static_cast<int>(filteredCatalogue_.size()))
        return;
    Job& job = window_.job();
    std::unique_ptr<JobCommand> add = makeAddMaterial(job, filteredCatalogue_[static_cast<std::size_t>(line)]);
    // A null command from makeAddMaterial means nothing is added and no edit session is opened.
    if (!add)
        return;
    // The material added becomes current: both are one undo step.
    const int step = window_.editSession(this, true);
    window_.runCommand(std::move(add), {}, step);
    const CurrentMaterialState before = CurrentMaterialState::of(job);
    // The choice's last line is made the current material and applied. The state is taken before
    // and after, and a CurrentMaterialCommand is recorded only if code, label or position changed.
    window_.materialChoice()->setCurrentIndex(window_.materialChoice()->count() - 1);
    applyChosenMaterial();
    const CurrentMaterialState after = CurrentMaterialState::of(job);
    if (after.code != before.code || after.label != before.label || after.position != before.position)
        window_.runCommand(
            std::make_unique<CurrentMaterialCommand>(before, after), [](JobCommand&) { return true; }, step);
    (void)window_.editSession(nullptr, true);
}

void MaterialsPage::deleteJobMaterial(bool force)
{
    const int position = selectedMaterialRow(grid_);
    // NoSuchMaterial returns silently. InUse shows the model's message, read as Latin-1 text. Only
    // Ok runs the command.
    switch (checkDeleteMaterial(window_.job(), position, force)) {
    case DeleteMaterialCheck::NoSuchMaterial:
        return;
    case DeleteMaterialCheck::InUse:
        host_.ui().showMessage(
            QString::fromLatin1(kMaterialInUseMessage.data(), static_cast<qsizetype>(kMaterialInUseMessage.size())));
        return;
    case DeleteMaterialCheck::Ok:
        break;
    }
    run(std::make_unique<DeleteMaterialCommand>(position, force));
}

void MaterialsPage::deleteAllJobMaterials()
{
    // An empty list creates no command, so no undo step is recorded for it.
    if (window_.job().materials.empty())
        return;
    run(std::make_unique<DeleteAllMaterialsCommand>());
}

void MaterialsPage::replaceJobMaterial()
{
    const int line = catalogueChoice_->currentIndex();
    // entry is null when nothing is selected in the catalogue, and checkReplaceMaterial reports on
    // it.
    const BoardMaterial* entry = line >= 0 && line < static_cast<int>(filteredCatalogue_.size())
                                     ? &filteredCatalogue_[static_cast<std::size_t>(line)]
                                     : nullptr;
    const int position = selectedMaterialRow(grid_);
    const ReplaceMaterialCheck check = checkReplaceMaterial(window_.job(), entry, position);
    if (check.fault != ReplaceMaterialFault::None) {
        host_.ui().showMessage(QString::fromLatin1(check.message.data(), static_cast<qsizetype>(check.message.size())));
        // Focus moves to the control the message is about: the catalogue for a missing
        // replacement, the grid for a missing material.
        if (check.fault == ReplaceMaterialFault::NoReplacement)
            catalogueChoice_->setFocus();
        else if (check.fault == ReplaceMaterialFault::NoMaterial)
            grid_->setFocus();
        return;
    }
    run(std::make_unique<ReplaceMaterialCommand>(position, *entry));
}

void MaterialsPage::refreshGrid()
{
    Job& job = window_.job();
    // One flag per job material, passed to materialGridRows. The last column goes through
    // fromFigureText, the others through fromStored.
    const std::vector<bool> inCatalogue = followCatalogue(job.materials, host_.boardCatalogue());
    QVector<StringGridModel::Row> rows;
    for (const MaterialGridRow& row : materialGridRows(job, inCatalogue))
        rows.push_back(
            {{fromStored(row[0]), fromStored(row[1]), fromStored(row[2]), fromStored(row[3]), fromFigureText(row[4])},
             {},
             {}});
    model_->setRows(std::move(rows));
}

void MaterialsPage::fillMaterialChoice()
{
    Job& job = window_.job();
    // The position is found before the lines are rebuilt. Position 0 becomes index -1 below, which
    // leaves the choice blank.
    const int position = findCurrentMaterialAgain(job);
    // The list changed under the job made current last: Setup.Dat carries its material as it now
    // stands (gone, moved, or replaced in place).
    if (host_.isActivatedLast(window_))
        window_.jobSettings().carryInto(host_.settings());
    MaterialChoiceBox* choice = window_.materialChoice();
    choice->setLines(materialChoiceLines(job, host_.settings().boardSortOrder()));
    const QSignalBlocker block(choice);
    choice->setCurrentIndex(position - 1);
}

void MaterialsPage::applyChosenMaterial()
{
    Job& job = window_.job();
    // Line indices are 0-based and positions 1-based. For example, the third line (index 2) passes
    // 3, and no selection (-1) passes 0.
    chooseCurrentMaterial(job, window_.materialChoice()->currentIndex() + 1);
    const JobSettings settings = window_.jobSettings();
    // This job is now the one made current last.
    settings.carryInto(host_.settings());
    // The follow-grain box is shown and ticked only when the material's settings default to grain.
    window_.followGrainBox()->setVisible(settings.grainDefault());
    window_.followGrainBox()->setChecked(settings.grainDefault());
    EdgeBandPicker::currentMaterialChanged(job.currentMaterialCode);
}

} // namespace korvadel
