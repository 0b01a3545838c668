#include "jobwindow/job_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QUndoStack>

#include "jobwindow/billing_items_page.h"
#include "jobwindow/customer_data_page.h"
#include "jobwindow/cutting_layout.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_quote.h"
#include "jobwindow/job_statistics_page.h"
#include "jobwindow/job_undo.h"
#include "jobwindow/material_choice_box.h"
#include "jobwindow/materials_page.h"
#include "jobwindow/unit_indicator.h"
#include "model/commands/entry_commands.h"
#include "model/lists/catalogue.h"
#include "model/lists/entry_rules.h"
#include "model/commands/job_command.h"
#include "model/files/job_documents.h"
#include "model/lists/catalogue.h"
#include "model/lists/side_lists.h"
#include "model/screens/job_materials.h"
#include "model/settings/settings_block.h"
#include "model/settings/user_interface_block.h"
#include "platform/colours.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "platform/window_placement.h"
#include "util/paths.h"
#include "widgets/grid_delegate.h"
#include "widgets/grid_view.h"
#include "widgets/job_window_host.h"
#include "widgets/string_grid_model.h"
#include "widgets/undo_keys.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

class JobWindow::KeyPreview final : public QObject {
  public:
    explicit KeyPreview(JobWindow* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A menu or list that is open owns the keyboard: its keys are never the window's.
        if (popupOwnsKeyboard(watched))
            return false;
        // The release of an undo key is not a key of the grid, whatever was let go first.
        if (event->type() == QEvent::KeyRelease && !undoKeysDown_.isEmpty()) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (!key->isAutoRepeat() && undoKeysDown_.remove(key->key()))
                return true;
        }
        // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z are the job's undo and redo in every control of the
        // window, the text fields included (they would otherwise undo only their own text).
        switch (undoKeyOf(event)) {
        case UndoKey::None:
            break;
        case UndoKey::Undo:
        case UndoKey::Redo:
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (event->type() == QEvent::KeyRelease)
                return true;
            undoKeysDown_.insert(static_cast<const QKeyEvent*>(event)->key());
            if (undoKeyOf(event) == UndoKey::Undo)
                window_->undo();
            else
                window_->redo();
            return true;
        }
        return window_->previewKey(watched, event);
    }

  private:
    JobWindow* window_;
    QSet<int> undoKeysDown_;
};

JobWindow::JobWindow(JobWindowHost& host, QWidget* parent) : QMdiSubWindow(parent), host_(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TForm16"));
    // 1. A job window starts with empty lists, no current material and no close flags.
    job_ = Job{};
    yesToAll_ = noToAll_ = false;
    undo_ = new JobUndoHistory(
        job_,
        [this](std::uint32_t parts, bool gridAnnounced) {
            // "Prati teksturu" and Setup.Dat follow the current material, as after choosing it.
            if ((parts & (JobPartMaterials | JobPartCurrentMaterial)) != 0) {
                fillMaterialChoice();
                applyChosenMaterial();
            }
            refreshParts(parts, gridAnnounced);
        },
        this);
    connect(&undo_->stack(), &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    connect(&undo_->stack(), &QUndoStack::indexChanged, this, &JobWindow::jobChanged);
    // 2. The pages with their grids and choice lists; every control's keys pass the key preview
    // first.
    keyPreview_ = new KeyPreview(this);
    buildPages();
    for (QWidget* w : body_->findChildren<QWidget*>())
        w->installEventFilter(keyPreview_);
    auto* cuttingLayout = new CuttingLayout(*this, host_, elementsPage_->menu());
    new JobQuote(*this, host_, *cuttingLayout, elementsPage_->menu());
    connect(pages_, &QTabWidget::currentChanged, this, [this] { pageShown(); });
    connect(elementsPage_, &ElementListPage::entryDialogRequested, this, &JobWindow::entryDialogRequested);
    // The catalogue choice, its first entry selected.
    materialsPage_->fillCatalogueChoice();
    if (catalogueChoice_->count() > 0)
        catalogueChoice_->setCurrentIndex(0);
    // 3. Colours (the note counter counts from the start).
    colourControls();
    // 4. One empty information record.
    job_.addInfo.emplace_back();
    // 5. The job's edge bands from the default list.
    syncDefaultEdgeBands();
    // 6. The element page first.
    pages_->setCurrentIndex(ElementsPage);
    // 7, 8. Where the last job window was and how wide its columns were (maximised, it is
    // maximised by the main window once shown).
    (void)restorePlacement();
    restoreColumnWidths();
    // 9.
    customerPage_->setSplitterColour(colourFromSetting(host_.settings().selectedTextBackgroundColour(), palette()));
    // 10.
    const bool edit = host_.userInterface().elementGridEditMode() != 0;
    elementsPage_->editModeBox()->setChecked(edit);
    setEditMode(edit);
    refreshElementGrid();
}

JobWindow::~JobWindow() = default;

void JobWindow::setJob(Job job)
{
    job_ = std::move(job);
    if (job_.addInfo.empty())
        job_.addInfo.emplace_back();
    // A job from a file always shows its customer number, 0 included; only a new job starts
    // with the field empty.
    customerPage_->showJob(true);
    refreshAll();
    applyChosenMaterial();
    materialsPage_->selectCurrentInCatalogue();
    // The history of the job this window held before does not apply to the new one.
    undo_->stack().clear();
    markSaved();
    // What copies parts of the job (the entry form's band list) takes them anew.
    emit jobRestored(kEveryJobPart);
}

void JobWindow::runCommand(std::unique_ptr<JobCommand> command, const FirstApply& firstApply, int mergeKey,
                           Replay replay)
{
    if (firstApply) {
        if (!firstApply(*command))
            return;
    } else {
        command->apply(job_);
        refreshParts(command->touchedParts());
    }
    undo_->pushApplied(std::move(command), mergeKey, std::move(replay));
}

void JobWindow::refreshParts(std::uint32_t parts, bool gridAnnounced)
{
    if (!gridAnnounced && (parts & (JobPartElements | JobPartAddInfo | JobPartMaterials | JobPartEdgeBands)) != 0)
        refreshElementGrid();
    if ((parts & (JobPartMaterials | JobPartCurrentMaterial)) != 0) {
        refreshMaterialGrid();
        fillMaterialChoice();
    }
    if ((parts & JobPartBilling) != 0)
        refreshBillingGrid();
    if ((parts & (JobPartCustomer | JobPartNote)) != 0)
        customerPage_->showJob();
    // The statistics page is recomputed when it is shown (pageShown), as after grid edits; a
    // change of the materials recomputes it at once, as the materials page always did.
    if (pages_->currentIndex() == StatisticsPage || (parts & (JobPartMaterials | JobPartCurrentMaterial)) != 0)
        refreshStatistics();
    emit jobRestored(parts);
}

QUndoStack* JobWindow::undoStack() const
{
    return &undo_->stack();
}

void JobWindow::undo()
{
    // A step typed into a cell or field ends with the undo.
    ++editSession_;
    undo_->stack().undo();
}

void JobWindow::redo()
{
    ++editSession_;
    undo_->stack().redo();
}

bool JobWindow::isModified() const
{
    return !undo_->stack().isClean();
}

void JobWindow::markSaved()
{
    undo_->stack().setClean();
    customerPage_->markSaved();
    setWindowModified(false);
    emit jobChanged();
}

void JobWindow::markUnsaved()
{
    undo_->stack().resetClean();
    setWindowModified(true);
    emit jobChanged();
}

void JobWindow::setCaption(const QString& caption)
{
    caption_ = caption;
    // "[*]" is where the modified mark goes; a caption's own "[*]" is written doubled.
    QString shown = caption;
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(shown + QStringLiteral("[*]"));
}

void JobWindow::refreshElementGrid()
{
    elementsPage_->refresh();
}

QMetaObject::Connection JobWindow::onJobRestored(QObject* context, std::function<void(std::uint32_t parts)> restored)
{
    return connect(this, &JobWindow::jobRestored, context, std::move(restored));
}

void JobWindow::elementChanged(std::size_t index)
{
    elementsPage_->elementChanged(index);
}

void JobWindow::showElementRow(int row)
{
    elementsPage_->showElementRow(row);
}

void JobWindow::focusElementGrid()
{
    activateWindow();
    elementGrid()->setFocus();
}

void JobWindow::enterElement(std::unique_ptr<AddElementCommand> command)
{
    elementsPage_->enterElement(std::move(command));
}

void JobWindow::refreshBillingGrid()
{
    billingPage_->refresh();
}

void JobWindow::refreshStatistics()
{
    statisticsPage_->refresh();
}

QTableView* JobWindow::statisticsGrid() const
{
    return statisticsPage_->grid();
}

int JobWindow::editSession(QObject* owner, bool newStep)
{
    if (newStep)
        ++editSession_;
    editSessionOwner_ = owner;
    return editSession_;
}

void JobWindow::refreshAll()
{
    refreshElementGrid();
    refreshMaterialGrid();
    fillMaterialChoice();
    refreshBillingGrid();
    refreshStatistics();
}

void JobWindow::windowActivated()
{
    yesToAll_ = noToAll_ = false;
    // Setup.Dat carries the current material of the job made current last.
    applyChosenMaterial();
    pageShown();
}

void JobWindow::pageShown()
{
    switch (pages_->currentIndex()) {
    case ElementsPage:
        elementGrid()->setFocus();
        break;
    case CustomerPage:
        customerPage_->focusFirstField();
        break;
    case StatisticsPage:
        refreshStatistics();
        break;
    case BillingPage:
        refreshBillingGrid();
        break;
    case MaterialsPage:
        materialsPage_->pageShown();
        break;
    default:
        break;
    }
}

void JobWindow::setCloseFlags(bool yesToAll, bool noToAll)
{
    yesToAll_ = yesToAll;
    noToAll_ = noToAll;
}

bool JobWindow::mayClose()
{
    // Asked exactly when the job differs from its file (the caption shows the modified mark): a
    // new job with elements, and customer data or a note typed into a job without elements too.
    const QString caption = caption_;
    if (!isModified())
        return true;

    Answer answer;
    if (yesToAll_)
        answer = noToAll_ ? Answer::No : Answer::Yes;
    else if (noToAll_)
        answer = Answer::No;
    else
        answer = host_.ui().ask(tr("Baza podataka \"") + caption +
                                    tr("\" nije sacuvana. Zelite li da je zatvorite?\r"),
                                MessageKind::Warning, QuestionButtons::YesNoNoToAllYesToAll);

    if (answer == Answer::YesToAll || answer == Answer::NoToAll) {
        host_.answerEveryCloseQuestion(answer == Answer::YesToAll, answer == Answer::NoToAll);
        setCloseFlags(false, false);
    }
    return answer == Answer::Yes || answer == Answer::YesToAll;
}

void JobWindow::closeConfirmed()
{
    closeAnswered_ = true;
    close();
    closeAnswered_ = false;
}

void JobWindow::closeEvent(QCloseEvent* event)
{
    if (!closeAnswered_ && !mayClose()) {
        event->ignore();
        return;
    }
    saveWindowState();
    QMdiSubWindow::closeEvent(event);
}

void JobWindow::saveWindowState()
{
    UserInterfaceBlock& ui = host_.userInterface();
    WindowPlacement placement = ui.placement(PlacementSlot::JobWindow);
    // Minimised, a window's geometry is its title bar: the last normal geometry is kept instead.
    const bool minimised = (windowState() & Qt::WindowMinimized) != 0;
    storeWindowPlacement(placement, minimised && normalGeometry_.isValid() ? normalGeometry_ : geometry(),
                         windowState() & ~Qt::WindowMinimized);
    ui.setPlacement(PlacementSlot::JobWindow, placement);

    for (const auto& [grid, slot] : keptWidthGrids()) {
        std::vector<std::uint16_t> widths;
        const int n = keptColumnCount(grid);
        for (int c = 0; c < n; ++c)
            widths.push_back(static_cast<std::uint16_t>(std::clamp(grid->columnWidth(c), 0, 65535)));
        ui.setColumnWidths(slot, widths);
    }
}

bool JobWindow::restorePlacement()
{
    const WindowPlacement placement = host_.userInterface().placement(PlacementSlot::JobWindow);
    const QSize screen = primaryScreenSize();
    QWidget* area = parentWidget();
    const QSize areaSize = area ? area->size() : screen;
    const PlacedGeometry placed = restoredGeometry(placement, QRect(QPoint(0, 0), QSize(760, 520)), screen, areaSize);
    setGeometry(placed.geometry);
    // Not maximised here: a subwindow flagged maximised before it is shown stays drawn at its
    // normal size, in the corner. The caller maximises it once it is shown.
    return placed.maximised;
}

void JobWindow::restoreColumnWidths()
{
    const UserInterfaceBlock& ui = host_.userInterface();
    for (const auto& [grid, slot] : keptWidthGrids()) {
        const int n = keptColumnCount(grid);
        for (int c = 0; c < n; ++c)
            if (const std::uint16_t w = ui.columnWidth(slot, c); w != 0)
                grid->setColumnWidth(c, w);
    }
    // A width kept from before is never narrower than the largest element number needs: a cut
    // "65535" reads as "5535".
    const int numbers = elementGrid()->fontMetrics().horizontalAdvance(QStringLiteral("65535")) + 8;
    if (elementGrid()->columnWidth(ElementGridModel::Rb) < numbers)
        elementGrid()->setColumnWidth(ElementGridModel::Rb, numbers);
}

std::array<std::pair<QTableView*, ColumnWidthSlot>, 4> JobWindow::keptWidthGrids() const
{
    return {{{elementGrid(), ColumnWidthSlot::ElementGrid},
             {statisticsPage_->grid(), ColumnWidthSlot::StatisticsGrid},
             {billingGrid_, ColumnWidthSlot::BillingGrid},
             {materialGrid_, ColumnWidthSlot::MaterialGrid}}};
}

int JobWindow::keptColumnCount(const QTableView* grid)
{
    return std::min(grid->model()->columnCount(), UserInterfaceBlock::kMaxColumns);
}

void JobWindow::colourControls()
{
    const QColor background = colourFromSetting(host_.settings().controlsBackgroundColour(), palette());
    QList<QWidget*> controls = elementsPage_->colouredControls();
    controls << catalogueChoice_ << materialGrid_ << billingGrid_ << materialsPage_->textFields()
             << customerPage_->colouredControls() << statisticsPage_->grid();
    for (QWidget* w : controls) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, background);
        // A closed choice list is drawn as a button: its face takes the colour as well.
        if (qobject_cast<QComboBox*>(w) != nullptr)
            p.setColor(QPalette::Button, background);
        w->setPalette(p);
    }
}

void JobWindow::syncDefaultEdgeBands()
{
    JobEdgeBandList bands;
    const std::string path = findFileIgnoringCase(host_.programDirectory(), "DefKT.Dat");
    const ResultCode code = readBandFile(bands, path);
    if (code == rc::FileNotFound) {
        job_.edgeBands.clear();
        return;
    }
    if (code != rc::Ok) {
        host_.ui().showMessage(tr("Nije uspesno ucitan spisak podrazumevanih kant traka!"));
        job_.edgeBands.clear();
        return;
    }
    int missing = 0;
    for (JobEdgeBand& band : bands) {
        const EdgeBandType* found = findEdgeBandByCode(host_.edgeBandCatalogue(), band.code());
        if (found == nullptr) {
            ++missing;
            continue;
        }
        takeCatalogueValues(band, *found);
        band.bytes()[77] = 0;
        band.setUsedLength(0.0);
    }
    if (missing > 0)
        host_.ui().showMessage(
            tr("Nije uspela sinhronizacija podataka o kant trakama sa spiska sa aktuelnim kant trakama u "
                           "magacinu!\rBroj traka koje nisu pronadjene u magacinu: ") +
            QString::number(missing) +
            tr("\r\rRADI ISPRAVNOSTI PODATAKA, BILO BI DOBRO DA OBRISETE CEO SPISAK, I PONOVO IZVRSITE "
                           "IZBOR\rKANT TRAKA KOJE CETE KORISTITI U OPTIMIZACIJI."));
    job_.edgeBands = std::move(bands);
}

void JobWindow::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    rememberNormalGeometry();
}

void JobWindow::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    rememberNormalGeometry();
}

void JobWindow::rememberNormalGeometry()
{
    if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0)
        normalGeometry_ = geometry();
}

// Keys ---------------------------------------------------------------------------------------------

bool JobWindow::previewKey(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if (!press && !release)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (press && windowKeyDown(watched, key))
        return true;
    return elementsPage_->keyEvent(watched, key, press);
}

bool JobWindow::windowKeyDown(QObject* watched, const QKeyEvent* event)
{
    // A control passes a key it does not take up to its parents: the focused control is still the
    // one that had it.
    QWidget* focused = qobject_cast<QWidget*>(watched);
    if (focused == nullptr)
        return false;
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focused->isAncestorOf(focus))
        focused = focus;
    // Keys typed into an open cell editor are the editor's.
    if (elementGrid()->isAncestorOf(focused))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Keys in a text field belong to the field, on every page: they move its cursor.
        if (qobject_cast<QPlainTextEdit*>(focused) != nullptr || qobject_cast<QTextEdit*>(focused) != nullptr ||
            qobject_cast<QLineEdit*>(focused) != nullptr || focused == elementGrid())
            return false;
        const int page = pages_->currentIndex() + (event->key() == Qt::Key_Left ? -1 : 1);
        if (page >= 0 && page < pages_->count())
            pages_->setCurrentIndex(page);
        return true;
    }
    case Qt::Key_Down: {
        if (pages_->currentIndex() != ElementsPage)
            return false;
        for (const QWidget* box :
             {static_cast<const QWidget*>(catalogueChoice_), static_cast<const QWidget*>(materialChoice_)})
            if (focused == box || box->isAncestorOf(focused))
                return false;
        elementsPage_->moveToNextRow();
        return true;
    }
    default:
        return false;
    }
}

} // namespace korvadel
