/*
 * Builds the "Elementi" page and wires it to the window and the host. The constructor lays out the
 * top bar, the grid and the quick entry line. It then calls buildMenu and setUpEditing, and
 * creates the ElementGridMenu last because that menu is handed menu_. Typed cells go from the
 * delegate's editor signals into the model. The model's edit handler passes each change to the
 * window as a command, and the undo step it joins depends on lastEditedCell_. The selection
 * helpers turn grid rows into element positions: model row m is element m, and row 0 is the empty
 * row.
 */
#include "jobwindow/element_list_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

#include "jobwindow/element_grid_delegate.h"
#include "jobwindow/element_grid_menu.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "jobwindow/unit_indicator.h"
#include "model/commands/job_command.h"
#include "model/settings/settings_block.h"
#include "model/settings/user_interface_block.h"
#include "platform/colours.h"
#include "platform/hints.h"
#include "platform/ui_services.h"
#include "widgets/grid_view.h"
#include "widgets/job_window_host.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

using C = ElementGridModel;

namespace {

// Adds a menu action whose object name is set from `name`, so the action can be found by a fixed
// name rather than by its translated caption.
QAction* addNamedAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Gives both the submenu and the action that opens it in the parent menu the same object name.
QMenu* addNamedMenu(QMenu* menu, const char* name, const QString& caption)
{
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

} // namespace

namespace {

// A field of the quick entry line holds a number to be typed over (the "000" or "1" the last
// entry left): it is selected whole when it takes the focus and when it is clicked, so that what
// is typed replaces it instead of joining it ("05600"). A selection dragged by hand stays.
class SelectWholeField final : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Never consumes the event: it only adds a selection, and the base call returns false, so the
    // line edit still handles the focus change and the click itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            // After the click that gave the focus has placed the cursor.
            if (event->type() == QEvent::FocusIn)
                QTimer::singleShot(0, field, &QLineEdit::selectAll);
            else if (event->type() == QEvent::MouseButtonRelease && !field->hasSelectedText())
                field->selectAll();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The order matters here: the model and grid must exist before buildMenu and setUpEditing use
// grid_ and model_, and ElementGridMenu comes last because it takes menu_.
ElementListPage::ElementListPage(JobWindow& window, JobWindowHost& host, QObject* keyFilter, QWidget* parent)
    : QWidget(parent), window_(window), host_(host)
{
    setObjectName(QStringLiteral("TabSheet1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* topBar = named(new QWidget(this), "Panel1");
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(0, 0, 0, 0);
    materialChoice_ = named(new MaterialChoiceBox(host_.gridColours(), topBar), "ComboBox2");
    materialChoice_->setMaxVisibleItems(15);
    materialChoice_->setMinimumContentsLength(40);
    materialChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setHint(materialChoice_, tr("Izbor materijala sa spiska selektovanih materijala (Selekcija se vrsi na "
                                            "stranici \"izbor materijala\")"));
    editModeBox_ = named(new QCheckBox(tr("EDIT"), topBar), "CheckBox3");
    setHint(editModeBox_, tr("Ukljuci/iskljuci mod za direktnu izmenu podataka u tabeli"));
    top->addWidget(materialChoice_, 1);
    top->addWidget(editModeBox_);
    layout->addWidget(topBar);

    // The model is created without a parent; createGrid makes the grid its parent, so the grid
    // owns it. The unit lambda reads the host's current setting each time it is called.
    model_ = new ElementGridModel(job(), [this] { return host_.settings().lengthUnit(); });
    // One sample text per column, in column order, widens each column to fit a typical value; only
    // the Label column is drawn left-aligned, the others centred.
    grid_ = createGrid(
        {QStringLiteral("SG1"),
         QVector<int>(kElementGridInitialWidths.begin(), kElementGridInitialWidths.end()),
         {QStringLiteral("65535"), QStringLiteral("2800.0"), QStringLiteral("255, 255"), QStringLiteral("2070.0"),
          QStringLiteral("255, 255"), QStringLiteral("Polica gornja"), QStringLiteral("5.80 m²"), QString(), QString(),
          QString(), QString(), QStringLiteral("INDEX - 10")},
         {ElementGridModel::Label}},
        model_, host_.gridColours(), this);
    // Ctrl+click picks or drops one row, Shift+click a span, as in every list: the popup commands
    // act on exactly the highlighted rows.
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Until the control background setting is applied.
    QPalette p = grid_->palette();
    p.setColor(QPalette::Base, QColor(254, 239, 237));
    grid_->setPalette(p);
    layout->addWidget(grid_, 1);

    auto* bottomBar = named(new QWidget(this), "Panel2");
    bottomBar->setAutoFillBackground(true);
    auto* bottom = new QHBoxLayout(bottomBar);
    bottom->setContentsMargins(2, 2, 2, 2);
    lengthField_ = named(new QLineEdit(bottomBar), "Edit1");
    widthField_ = named(new QLineEdit(bottomBar), "Edit5");
    quantityField_ = named(new QLineEdit(bottomBar), "Edit6");
    // Four characters allow quantities up to 9999.
    quantityField_->setMaxLength(4);
    // One filter object serves all three fields; it is parented to the page, so it lives as long
    // as the fields do.
    auto* selectWhole = new SelectWholeField(this);
    for (QLineEdit* e : {lengthField_, widthField_, quantityField_})
        e->installEventFilter(selectWhole);
    for (QLineEdit* e : {lengthField_, widthField_})
        e->setFixedWidth(70);
    quantityField_->setFixedWidth(44);
    followGrainBox_ = named(new QCheckBox(tr("Prati teksturu"), bottomBar), "CheckBox1");
    // The indicator gets callbacks rather than values, so the unit and the selected-text colour it
    // uses come from the host's settings at the time of the call.
    unitIndicator_ = new UnitIndicator(
        [this] { return host_.settings().lengthUnit(); },
        [this] { return colourFromSetting(host_.settings().selectedTextBackgroundColour(), window_.palette()); },
        bottomBar);
    unitIndicator_->setFixedSize(56, 26);
    bottom->addWidget(lengthField_);
    bottom->addWidget(named(new QLabel(QStringLiteral("x"), bottomBar), "Label1"));
    bottom->addWidget(widthField_);
    bottom->addSpacing(8);
    bottom->addWidget(quantityField_);
    bottom->addWidget(named(new QLabel(tr("kom"), bottomBar), "Label2"));
    bottom->addSpacing(8);
    bottom->addWidget(followGrainBox_);
    bottom->addStretch(1);
    bottom->addWidget(unitIndicator_);
    layout->addWidget(bottomBar);

    // A double click on the indicator steps the host's length unit on.
    connect(unitIndicator_, &UnitIndicator::doubleClicked, this, [this] { host_.cycleLengthUnit(); });
    // clicked fires only on the user's own click, not on setChecked, so setEditMode's syncing of
    // the box does not come back here. The new state is also stored in the user interface settings
    // as 1 or 0, and focus returns to the grid.
    connect(editModeBox_, &QCheckBox::clicked, this, [this](bool on) {
        setEditMode(on);
        host_.userInterface().setElementGridEditMode(on ? 1 : 0);
        grid_->setFocus();
    });
    buildMenu();
    setUpEditing(keyFilter);
    // Ctrl+Shift+V: a spreadsheet's rows from the clipboard.
    auto* paste = new QAction(grid_);
    paste->setObjectName(QStringLiteral("UvozIzClipboarda"));
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // WidgetShortcut: the keys paste only while the grid itself has the focus.
    paste->setShortcutContext(Qt::WidgetShortcut);
    grid_->addAction(paste);
    connect(paste, &QAction::triggered, this, [this] { window_.pasteCsv(); });
    commands_ = new ElementGridMenu(window_, *this, host_, menu_);
}

// Builds the grid's popup menu: a printing submenu whose print and preview entries come from one
// table, with a labels submenu and a previews submenu inside it.
void ElementListPage::buildMenu()
{
    menu_ = new QMenu(grid_);
    menu_->setObjectName(QStringLiteral("PM1"));
    QMenu* printing = addNamedMenu(menu_, "STAMPANJE1", tr("STAMPANJE"));
    struct Entry {
        const char* name;
        const char* previewName;
        const char* caption;
        JobWindow::Printout printout;
    };
    // One row per printout: the same caption serves the print entry and its preview under
    // different object names. QT_TRANSLATE_NOOP only marks a caption; it is translated in the
    // loops with the same context.
    const Entry entries[] = {
        {"Stampanjeceletabele1", "Pregledceletabele1", QT_TRANSLATE_NOOP("ElementListPage", "Stampanje cele tabele"), JobWindow::Printout::WholeTable},
        {"Stampanjespiskaelemenata1", "Pregledspiskaelemenata1", QT_TRANSLATE_NOOP("ElementListPage", "Stampanje spiska elemenata"),
         JobWindow::Printout::List},
        {"Stampanjeselektovanihredova1", "Pregledselektovanihredova1", QT_TRANSLATE_NOOP("ElementListPage", "Stampanje selektovanih redova"),
         JobWindow::Printout::SelectedRows},
    };
    for (const Entry& entry : entries) {
        // Copied out so that each lambda captures its own printout by value.
        const JobWindow::Printout printout = entry.printout;
        connect(addNamedAction(printing, entry.name, QCoreApplication::translate("ElementListPage", entry.caption)), &QAction::triggered, this,
                [this, printout] { window_.print(printout); });
    }
    QMenu* labels = addNamedMenu(printing, "ETIKETE1", tr("ETIKETE"));
    // printLabels is passed false here and true for the next entry; the two choose between the two
    // label printouts the captions name.
    connect(addNamedAction(labels, "Stampanjeetiketazarazliciteelemente1",
                           tr("Stampanje etiketa za razlicite elemente")),
            &QAction::triggered, this, [this] { window_.printLabels(false); });
    connect(addNamedAction(labels, "Stampanje1etiketenasvakihnelemenata1",
                           tr("Stampanje 1 etikete na svakih n elemenata")),
            &QAction::triggered, this, [this] { window_.printLabels(true); });
    printing->addSeparator();
    // The same printouts on screen first.
    QMenu* previews = addNamedMenu(printing, "PREGLED1", tr("PREGLED PRE STAMPANJA"));
    for (const Entry& entry : entries) {
        const JobWindow::Printout printout = entry.printout;
        connect(addNamedAction(previews, entry.previewName, QCoreApplication::translate("ElementListPage", entry.caption)), &QAction::triggered,
                this, [this, printout] { window_.preview(printout); });
    }

    // With CustomContextMenu the view emits customContextMenuRequested with viewport coordinates,
    // which are mapped to global ones for popup.
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(grid_->viewport()->mapToGlobal(at)); });
}

void ElementListPage::setUpEditing(QObject* keyFilter)
{
    // The drawing delegate that createGrid installed is kept so it can be deleted once the view
    // uses the new one; setItemDelegate does not delete the delegate it replaces.
    QAbstractItemDelegate* drawing = grid_->itemDelegate();
    auto* delegate = new ElementGridDelegate(host_.gridColours(), {C::Label}, keyFilter, grid_);
    // The editor's open and close signals bracket the model's typing record: startTyping keeps the
    // cell's value from before the typing, and finishTyping checks for a 0 left behind.
    connect(delegate, &ElementGridDelegate::editorOpened, model_, &ElementGridModel::startTyping);
    connect(delegate, &ElementGridDelegate::editorClosed, model_, &ElementGridModel::finishTyping);
    grid_->setItemDelegate(delegate);
    delete drawing;
    model_->setEditHandlers(
        [this](std::unique_ptr<JobCommand> command) {
            // The keystrokes typed into one cell are one undo step.
            const bool newCell = grid_->currentIndex() != QModelIndex(lastEditedCell_);
            // lastEditedCell_ is a persistent index, so it follows its row through inserts and
            // removals; a different current cell starts a new undo step.
            if (newCell)
                lastEditedCell_ = grid_->currentIndex();
            // The value editSession returns is passed to runCommand as the step; the apply lambda
            // runs the command on the job and always reports success.
            const int step = window_.editSession(grid_, newCell);
            window_.runCommand(
                std::move(command),
                [this](JobCommand& c) {
                    c.apply(job());
                    return true;
                },
                step);
        },
        [this] { host_.ui().beep(); });
    // A double click asks for the entry dialog on the current element; requestEntryDialog drops
    // the request on a row without an element.
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { requestEntryDialog(true); });
    // Moving the cell: in edit mode the cell being left shows its element's value again (what
    // was typed may have been refused or cleaned).
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Any move of the current cell ends the window's edit session.
                window_.endEditSession();
                // The previous cell is announced again only when it was on an element row (row 0
                // is the empty row) and the new current column lies within Length..Quantity.
                if (editMode() && previous.isValid() && previous.row() >= 1 && current.column() >= C::Length &&
                    current.column() <= C::Quantity)
                    model_->elementsChanged(previous.row(), previous.row(), previous.column(), previous.column());
            });
}

// The page keeps no job of its own; it always reads the window's.
Job& ElementListPage::job() const
{
    return window_.job();
}

QList<QWidget*> ElementListPage::colouredControls() const
{
    return {materialChoice_, grid_, lengthField_, widthField_, quantityField_};
}

void ElementListPage::refresh()
{
    model_->refresh();
}

void ElementListPage::elementChanged(std::size_t index)
{
    model_->elementChanged(index);
}

void ElementListPage::showElementRow(int row)
{
    // Without a current cell the new current cell is in column 1. `row` is a model row, so 0 is
    // the empty row.
    grid_->setCurrentIndex(model_->index(row, grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 1));
}

bool ElementListPage::editMode() const
{
    return model_->editMode();
}

void ElementListPage::setEditMode(bool on)
{
    // Column 1 of the first element (or of the empty row when there is none) becomes current.
    const int row = model_->rowCount() > 1 ? 1 : 0;
    // The model changes first, then the view's edit triggers and selection behaviour: single cells
    // are selected in edit mode, whole rows outside it.
    model_->setEditMode(on);
    applyGridEditMode(on);
    setWholeRowSelection(grid_, !on);
    grid_->setCurrentIndex(model_->index(row, C::Length));
    // In edit mode the Length cell becomes the only selection, replacing any rows highlighted
    // before.
    if (on)
        grid_->selectionModel()->select(model_->index(row, C::Length), QItemSelectionModel::ClearAndSelect);
    // Keeps the box in step when edit mode is switched from elsewhere; setChecked emits no
    // clicked, so the box's handler does not run again.
    if (editModeBox_->isChecked() != on)
        editModeBox_->setChecked(on);
}

void ElementListPage::applyGridEditMode(bool on)
{
    // A cell editor open when edit mode ends hands its text over and closes.
    if (!on && cellEditorOpen()) {
        // Clearing the current index and then restoring the same one makes the view commit and
        // close the open editor without moving the cursor.
        const QModelIndex current = grid_->currentIndex();
        grid_->setCurrentIndex({});
        grid_->setCurrentIndex(current);
    }
    // In edit mode any key, or the edit key, opens an editor; outside edit mode nothing does.
    grid_->setEditTriggers(on ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                              : QAbstractItemView::NoEditTriggers);
}

bool ElementListPage::cellEditorOpen() const
{
    // qobject_cast returns null for any other type of delegate, which counts as no editor open.
    const auto* delegate = qobject_cast<const ElementGridDelegate*>(grid_->itemDelegate());
    return delegate != nullptr && delegate->editorOpen();
}

void ElementListPage::requestEntryDialog(bool correctCurrent)
{
    // The request is dropped when it is meant to correct the current element and the current row
    // holds none.
    if (correctCurrent && currentElement() == 0)
        return;
    emit entryDialogRequested(correctCurrent);
}

long ElementListPage::currentElement() const
{
    const QModelIndex current = grid_->currentIndex();
    // Row 0 (the empty row) and rows past the end of the element list give 0; otherwise the model
    // row is the 1-based position itself, so row 3 is element 3.
    if (!current.isValid() || current.row() < 1 || static_cast<std::size_t>(current.row()) > job().elements.size())
        return 0;
    return current.row();
}

GridRows ElementListPage::selectedRows() const
{
    // Exactly the highlighted rows: after a sort or a Ctrl+click they need not be neighbours, and
    // the rows between them are not the operator's choice.
    const QItemSelection selection = grid_->selectionModel()->selection();
    // When nothing is highlighted, the result is the current row alone, or no rows when there is
    // no current cell.
    if (selection.isEmpty()) {
        const QModelIndex current = grid_->currentIndex();
        return current.isValid() ? GridRows{current.row()} : GridRows{};
    }
    // One flag per model row merges overlapping ranges and yields the rows top first: ranges 5..6
    // and 2..2 give {2, 5, 6}. Rows outside 0..rowCount-1 are skipped, and row 0 can be among the
    // results.
    std::vector<bool> marked(static_cast<std::size_t>(model_->rowCount()), false);
    for (const QItemSelectionRange& range : selection)
        for (int row = std::max(range.top(), 0); row <= range.bottom() && row < model_->rowCount(); ++row)
            marked[static_cast<std::size_t>(row)] = true;
    GridRows rows;
    for (std::size_t row = 0; row < marked.size(); ++row)
        if (marked[row])
            rows.push_back(static_cast<long>(row));
    return rows;
}

std::vector<std::size_t> ElementListPage::labelElements() const
{
    // Model row m > 0 shows element m; row 0 is the empty row.
    const std::size_t elements = job().elements.size();
    // selectedIndexes lists every selected cell, so a whole row gives one index per column; the
    // set keeps each row once and in order.
    std::set<std::size_t> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes())
        if (index.row() >= 1 && static_cast<std::size_t>(index.row()) <= elements)
            rows.insert(static_cast<std::size_t>(index.row() - 1));
    // One selected row is just the cursor: the whole list then.
    if (rows.size() < 2)
        return {};
    // For example, selected rows 3 and 5 give positions {2, 4}.
    return {rows.begin(), rows.end()};
}

void ElementListPage::moveToNextRow()
{
    // Without a current cell, row 0 stands in, so the move goes to row 1, column 0; on the last
    // row nothing moves.
    const QModelIndex current = grid_->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (row < model_->rowCount() - 1)
        grid_->setCurrentIndex(model_->index(row + 1, current.isValid() ? current.column() : 0));
}

} // namespace korvadel
