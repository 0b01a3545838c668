// The page "Elementi": editing in the element grid (edit mode, typed cells, the keys of the
// grid and of the window) and the quick entry line under it. The rules live in
// model/screens/grid_editing_rules.h, the changes are the commands of model/commands/element_commands.h.

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include "jobwindow/element_grid_delegate.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/grid_copy.h"
#include "jobwindow/job_undo.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "model/commands/bulk_element_commands.h"
#include "model/commands/element_commands.h"
#include "model/screens/grid_editing_rules.h"
#include "model/commands/entry_commands.h"
#include "model/screens/job_settings.h"
#include "model/settings/settings_block.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "widgets/job_window_host.h"
#include "widgets/undo_keys.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

using C = ElementGridModel;

// Sees the keys of every control of the window before the control does.
class JobWindow::KeyPreview final : public QObject {
  public:
    explicit KeyPreview(JobWindow* window) : QObject(window), window_(window) {}

    // The grid's keys act when released, with the modifiers they were pressed with as well:
    // Ctrl let go a moment before the A of Ctrl+A still selects.
    QHash<int, Qt::KeyboardModifiers> pressedWith;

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
        return window_->elementsPageEvent(watched, event);
    }

  private:
    JobWindow* window_;
    QSet<int> undoKeysDown_;
};

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isDigitKey(int key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

bool isBandColumn(int column)
{
    return column == C::LengthBands || column == C::WidthBands;
}

bool isMarkColumn(int column)
{
    return column == C::Texture || column == C::Priority;
}

} // namespace

void JobWindow::setUpElementEditing()
{
    keyPreview_ = new KeyPreview(this);
    QAbstractItemDelegate* drawing = elementGrid_->itemDelegate();
    auto* delegate = new ElementGridDelegate(host_.gridColours(), {C::Label}, keyPreview_, elementGrid_);
    connect(delegate, &ElementGridDelegate::editorOpened, elementGridModel_, &ElementGridModel::startTyping);
    connect(delegate, &ElementGridDelegate::editorClosed, elementGridModel_, &ElementGridModel::finishTyping);
    elementGrid_->setItemDelegate(delegate);
    delete drawing;
    elementGridModel_->setEditHandlers(
        [this](std::unique_ptr<JobCommand> command) {
            // The keystrokes typed into one cell are one undo step.
            if (elementGrid_->currentIndex() != QModelIndex(lastEditedCell_)) {
                lastEditedCell_ = elementGrid_->currentIndex();
                ++editSession_;
            }
            editSessionOwner_ = elementGrid_;
            runCommand(
                std::move(command),
                [this](JobCommand& c) {
                    c.apply(job_);
                    return true;
                },
                editSession_);
        },
        [this] { host_.ui().beep(); });
    connect(elementGrid_, &QAbstractItemView::doubleClicked, this, [this] { requestEntryDialog(true); });
    // Moving the cell: in edit mode the cell being left shows its element's value again (what
    // was typed may have been refused or cleaned).
    connect(elementGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                ++editSession_;
                if (editMode() && previous.isValid() && previous.row() >= 1 && current.column() >= C::Length &&
                    current.column() <= C::Quantity)
                    elementGridModel_->elementsChanged(previous.row(), previous.row(), previous.column(),
                                                       previous.column());
            });
    for (QWidget* w : body_->findChildren<QWidget*>())
        w->installEventFilter(keyPreview_);
}

void JobWindow::applyGridEditMode(bool on)
{
    // A cell editor open when edit mode ends hands its text over and closes.
    if (!on && cellEditorOpen()) {
        const QModelIndex current = elementGrid_->currentIndex();
        elementGrid_->setCurrentIndex({});
        elementGrid_->setCurrentIndex(current);
    }
    elementGrid_->setEditTriggers(on ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

void JobWindow::requestEntryDialog(bool correctCurrent)
{
    if (correctCurrent && currentElement() == 0)
        return;
    emit entryDialogRequested(correctCurrent);
}

bool JobWindow::cellEditorOpen() const
{
    const auto* delegate = qobject_cast<const ElementGridDelegate*>(elementGrid_->itemDelegate());
    return delegate != nullptr && delegate->editorOpen();
}

long JobWindow::currentElement() const
{
    const QModelIndex current = elementGrid_->currentIndex();
    if (!current.isValid() || current.row() < 1 || static_cast<std::size_t>(current.row()) > job_.elements.size())
        return 0;
    return current.row();
}

GridRows JobWindow::selectedRows() const
{
    // Exactly the highlighted rows: after a sort or a Ctrl+click they need not be neighbours, and
    // the rows between them are not the operator's choice.
    const QItemSelection selection = elementGrid_->selectionModel()->selection();
    if (selection.isEmpty()) {
        const QModelIndex current = elementGrid_->currentIndex();
        return current.isValid() ? GridRows{current.row()} : GridRows{};
    }
    std::vector<bool> marked(static_cast<std::size_t>(elementGridModel_->rowCount()), false);
    for (const QItemSelectionRange& range : selection)
        for (int row = std::max(range.top(), 0); row <= range.bottom() && row < elementGridModel_->rowCount(); ++row)
            marked[static_cast<std::size_t>(row)] = true;
    GridRows rows;
    for (std::size_t row = 0; row < marked.size(); ++row)
        if (marked[row])
            rows.push_back(static_cast<long>(row));
    return rows;
}

// Keys ---------------------------------------------------------------------------------------------

bool JobWindow::elementsPageEvent(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if (!press && !release)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (press && windowKeyDown(watched, key))
        return true;
    if (watched == elementGrid_) {
        // Keys the cell editor did not take come up to the grid; they are the editor's.
        if (cellEditorOpen())
            return false;
        if (press) {
            keyPreview_->pressedWith[key->key()] = key->modifiers();
            return elementGridKeyDown(key);
        }
        if (key->isAutoRepeat())
            return false;
        return elementGridKeyUp(key, key->modifiers() | keyPreview_->pressedWith.take(key->key()));
    }
    if (watched == lengthField_ || watched == widthField_ || watched == quantityField_ || watched == followGrainBox_)
        return quickEntryKey(watched, key, press);
    return false;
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
    if (elementGrid_->isAncestorOf(focused))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Keys in a text field belong to the field, on every page: they move its cursor.
        if (qobject_cast<QPlainTextEdit*>(focused) != nullptr || qobject_cast<QTextEdit*>(focused) != nullptr ||
            qobject_cast<QLineEdit*>(focused) != nullptr || focused == elementGrid_)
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
        const QModelIndex current = elementGrid_->currentIndex();
        const int row = current.isValid() ? current.row() : 0;
        if (row < elementGridModel_->rowCount() - 1)
            elementGrid_->setCurrentIndex(elementGridModel_->index(row + 1, current.isValid() ? current.column() : 0));
        return true;
    }
    default:
        return false;
    }
}

bool JobWindow::elementGridKeyDown(const QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool edit = editMode();
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    const bool ctrlOrAlt = (mods & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    const bool keypad = (mods & Qt::KeypadModifier) != 0;
    const int column = elementGrid_->currentIndex().isValid() ? elementGrid_->currentIndex().column() : 0;
    const bool element = currentElement() != 0;

    if (isEnter(key) && edit && shift) {
        elementGrid_->setCurrentIndex(elementGridModel_->index(elementGrid_->currentIndex().row(), C::Length));
        requestEntryDialog(true);
        return true;
    }
    if (isEnter(key) && !edit && !ctrlOrAlt) {
        requestEntryDialog(true);
        return true;
    }
    // Keys that act when released: the grid does nothing of its own with them.
    if (key == Qt::Key_Delete || ((mods & Qt::ControlModifier) != 0 && (key == Qt::Key_A || key == Qt::Key_C)) ||
        (edit && shift && key == Qt::Key_Insert))
        return true;
    if (edit) {
        if (keypad && (key == Qt::Key_Plus || key == Qt::Key_Minus) && isMarkColumn(column))
            return true;
        // A band column is set by the digits and cleared by Backspace, on release; every other
        // key keeps its meaning there (Tab and Enter still move).
        if (isBandColumn(column) && element &&
            (isDigitKey(key) || key == Qt::Key_Backspace || (keypad && (key == Qt::Key_Plus || key == Qt::Key_Minus))))
            return true;
        const QString text = event->text();
        if (!ctrlOrAlt && !text.isEmpty() && text.at(0).isPrint()) {
            if (element && isTypedColumn(column))
                return false; // opens the cell editor with the key
            if (!(element && isMarkColumn(column))) {
                // Typing into a read-only cell: the row is shown again as it is, with a beep.
                host_.ui().beep();
                elementGridModel_->elementsChanged(elementGrid_->currentIndex().row(),
                                                   elementGrid_->currentIndex().row());
            }
            return true;
        }
    }
    if (isDigitKey(key) || (keypad && key == Qt::Key_Asterisk))
        return true;
    return false;
}

bool JobWindow::elementGridKeyUp(const QKeyEvent* event, Qt::KeyboardModifiers mods)
{
    const int key = event->key();
    const bool edit = editMode();
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    const bool alt = (mods & Qt::AltModifier) != 0;
    const bool keypad = (mods & Qt::KeypadModifier) != 0;
    const QModelIndex current = elementGrid_->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const int row = current.isValid() ? current.row() : 0;
    const long element = currentElement();
    // Outside edit mode Ctrl chooses the length sides and Alt the width sides; in edit mode the
    // column does.
    const bool lengthSides = edit ? column == C::LengthBands : ctrl;
    const bool widthSides = edit ? column == C::WidthBands : alt;

    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
        return false;
    case Qt::Key_Down:
        if (edit && shift && row == elementGridModel_->rowCount() - 1)
            appendUnitElement();
        return true;
    case Qt::Key_Insert:
        if (!(edit && shift))
            return false;
        appendUnitElement();
        return true;
    case Qt::Key_Delete:
        deleteSelectedElements();
        return true;
    case Qt::Key_Asterisk:
        if (!keypad)
            break;
        if (!edit && element != 0)
            numpadPriority(shift);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (!keypad)
            break;
        if (edit && element != 0 && isMarkColumn(column)) {
            Element e = job_.elements[static_cast<std::size_t>(element - 1)];
            const std::uint8_t on = key == Qt::Key_Plus ? 1 : 0;
            if (column == C::Texture)
                e.setTexture(on);
            else
                e.setPriority(on);
            changeElement(element, e);
        }
        return true;
    case Qt::Key_A:
        if (!ctrl)
            break;
        selectAllElements();
        return true;
    case Qt::Key_C:
        if (!ctrl)
            break;
        copyGridToClipboard(elementGrid_, host_.ui(), shift);
        return true;
    default:
        if (!isDigitKey(key) || (keypad && key == Qt::Key_0))
            break; // keypad 0 is one of the other keys
        if (key == Qt::Key_0) {
            if (edit && element != 0 && (lengthSides || widthSides)) {
                Element e = job_.elements[static_cast<std::size_t>(element - 1)];
                clearBandPairs(e, lengthSides, widthSides);
                changeElement(element, e);
            }
            return true;
        }
        if (element != 0)
            bandKey(element, key - Qt::Key_0, lengthSides, widthSides, keypad);
        return true;
    }
    // Backspace and numeric-pad 0 clear the pair of a band column in edit mode too; moving
    // through the cell (Tab, Enter, a modifier let go) never changes its bands.
    if (edit && element != 0 && isBandColumn(column) && (key == Qt::Key_Backspace || (keypad && key == Qt::Key_0))) {
        Element e = job_.elements[static_cast<std::size_t>(element - 1)];
        clearBandPairs(e, column == C::LengthBands, column == C::WidthBands);
        changeElement(element, e);
        return true;
    }
    return false;
}

bool JobWindow::quickEntryKey(QObject* watched, const QKeyEvent* event, bool press)
{
    if (!press) {
        if (event->key() != Qt::Key_Insert || event->isAutoRepeat())
            return false;
        requestEntryDialog(false);
        return true;
    }
    if (!isEnter(event->key()))
        return false;
    if (watched == lengthField_) {
        if (lengthField_->text().isEmpty())
            return false;
        widthField_->setFocus();
        widthField_->selectAll();
        return true;
    }
    if (watched == widthField_) {
        if (widthField_->text().isEmpty())
            return false;
        // Selected like the width field, so that typing replaces the "1" left by the last entry
        // instead of appending to it.
        quantityField_->setFocus();
        quantityField_->selectAll();
        return true;
    }
    if (watched == quantityField_) {
        if (!quantityField_->text().isEmpty()) {
            if (!followGrainBox_->isHidden())
                followGrainBox_->setFocus();
            else
                addQuickElement();
        }
        return true;
    }
    addQuickElement();
    return true;
}

// Changes ------------------------------------------------------------------------------------------

void JobWindow::changeElement(long position, const Element& after)
{
    if (job_.elements[static_cast<std::size_t>(position - 1)].bytes() == after.bytes())
        return;
    runCommand(std::make_unique<EditElementCommand>(position, after), [this, position](JobCommand& command) {
        command.apply(job_);
        elementGridModel_->elementsChanged(position, position);
        return true;
    });
}

void JobWindow::appendUnitElement()
{
    // The command would refuse it; the rows are not announced for an element that never comes.
    if (job_.elements.size() >= kMaxJobElements) {
        host_.ui().showMessage(fromStored(std::string(kTooManyElementsMessage)), MessageKind::Warning);
        return;
    }
    const long position = static_cast<long>(job_.elements.size()) + 1;
    runCommand(std::make_unique<AppendElementCommand>(unitElement()), [this, position](JobCommand& command) {
        elementGridModel_->beginInsertElements(position, position);
        command.apply(job_);
        elementGridModel_->endInsertElements();
        return true;
    });
    // Shift is still held: the new row alone is selected, not the rows from the old one to it.
    elementGrid_->selectionModel()->setCurrentIndex(elementGridModel_->index(static_cast<int>(position), C::Length),
                                                    QItemSelectionModel::ClearAndSelect);
}

void JobWindow::bandKey(long position, int id, bool lengthSides, bool widthSides, bool keypad)
{
    Element e = job_.elements[static_cast<std::size_t>(position - 1)];
    switch (pressBandKey(e, id, lengthSides, widthSides, keypad, job_.edgeBands)) {
    case BandKeyOutcome::Unchanged:
        return;
    case BandKeyOutcome::MissingRefused:
        tripleBeep(host_.ui());
        return;
    case BandKeyOutcome::MissingCleared:
        changeElement(position, e);
        host_.ui().beep();
        host_.ui().pause(100);
        host_.ui().beep();
        return;
    case BandKeyOutcome::Changed:
        changeElement(position, e);
        return;
    }
}

void JobWindow::numpadPriority(bool shift)
{
    const GridRows rows = selectedRows();
    ElementSet elements = selectedElements(job_, rows);
    if (elements.empty())
        return;
    PriorityChange change = PriorityChange::Toggle;
    if (shift) {
        std::size_t withPriority = 0;
        for (const std::uint32_t i : elements)
            if (job_.elements[i].priority() != 0)
                ++withPriority;
        change = shiftPrioritySets(withPriority, rows.size()) ? PriorityChange::Set : PriorityChange::Clear;
    }
    const long first = elements.first();
    const long last = elements.last();
    runCommand(std::make_unique<SetPriorityCommand>(std::move(elements), change), [&](JobCommand& command) {
        command.apply(job_);
        elementGridModel_->elementsChanged(first, last, C::Priority, C::Priority);
        return true;
    });
}

void JobWindow::selectAllElements()
{
    const int last = elementGridModel_->rowCount() - 1;
    if (last < 1)
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (!editMode())
        flags |= QItemSelectionModel::Rows;
    elementGrid_->selectionModel()->select(
        QItemSelection(elementGridModel_->index(1, 0),
                       elementGridModel_->index(last, elementGridModel_->columnCount() - 1)),
        flags);
}

void JobWindow::deleteSelectedElements()
{
    ElementSet elements = selectedElements(job_, selectedRows());
    // Only the empty row under the header is selected: nothing to delete.
    if (elements.empty())
        return;
    const int column = elementGrid_->currentIndex().isValid() ? elementGrid_->currentIndex().column() : 0;
    // One run of neighbouring rows is announced as removed; rows apart from each other rebuild
    // the grid (the current row goes to the top either way).
    const std::vector<std::pair<long, long>> runs = elements.runs();
    auto owned = std::make_unique<DeleteElementsCommand>(std::move(elements));
    DeleteElementsCommand& command = *owned;
    runCommand(std::move(owned), [&](JobCommand&) {
        if (runs.size() == 1) {
            elementGridModel_->beginRemoveElements(runs.front().first, runs.front().second);
            command.apply(job_);
            elementGridModel_->endRemoveElements();
        } else {
            command.apply(job_);
            elementGridModel_->refresh();
        }
        const long count = static_cast<long>(job_.elements.size());
        elementGridModel_->elementsChanged(runs.front().first, count, C::Rb, C::Rb);
        if (command.renumberedInfo())
            elementGridModel_->elementsChanged(1, count, C::InfoId, C::InfoId);
        return true;
    });
    elementGrid_->setCurrentIndex(elementGridModel_->index(0, column));
}

// Quick entry --------------------------------------------------------------------------------------

void JobWindow::addQuickElement()
{
    const SettingsBlock& settings = host_.settings();
    const QuickEntry entry = buildQuickElement(job_, {toStored(lengthField_->text()), toStored(widthField_->text()),
                                                      toStored(quantityField_->text()), settings.lengthUnit(),
                                                      followGrainBox_->isChecked()});
    switch (entry.fault) {
    case QuickEntryFault::NoMaterialChosen:
        host_.ui().showMessage(fromStored(std::string(kNoMaterialChosenMessage)));
        return;
    case QuickEntryFault::NoMaterials:
        host_.ui().showMessage(fromStored(std::string(kNoMaterialsMessage)));
        return;
    default:
        break;
    }
    if (entry.quantityRead)
        quantityField_->setText(QString::number(*entry.quantityRead));
    if (entry.fault == QuickEntryFault::OutOfRange) {
        host_.ui().beep();
        return;
    }
    if (entry.fault == QuickEntryFault::Zero)
        return;

    auto owned = std::make_unique<QuickEntryCommand>(job_, entry.element, settings.mergeEqualElements() != 0,
                                                     settings.sortAfterEntry() != 0);
    QuickEntryCommand& command = *owned;
    if (command.refused()) {
        host_.ui().showMessage(fromStored(std::string(kTooManyElementsMessage)), MessageKind::Warning);
        return;
    }
    runCommand(std::move(owned), [&](JobCommand&) {
        if (command.sortsWholeList()) {
            command.apply(job_);
            elementGridModel_->refresh();
        } else if (command.mergedInto() != 0) {
            command.apply(job_);
            elementGridModel_->elementsChanged(command.mergedInto(), command.mergedInto());
        } else {
            elementGridModel_->beginInsertElements(command.insertedAt(), command.insertedAt());
            command.apply(job_);
            elementGridModel_->endInsertElements();
            elementGridModel_->elementsChanged(command.insertedAt() + 1, static_cast<long>(job_.elements.size()), C::Rb,
                                               C::Rb);
        }
        return true;
    });
    const int last = elementGridModel_->rowCount() - 1;
    const int column = elementGrid_->currentIndex().isValid() ? elementGrid_->currentIndex().column() : 0;
    elementGrid_->setCurrentIndex(elementGridModel_->index(last, column));
    elementGrid_->scrollTo(elementGrid_->currentIndex());

    followGrainBox_->setChecked(jobSettings().grainDefault());
    if (settings.clearLengthAfterEntry() != 0)
        lengthField_->setText(QStringLiteral("000"));
    if (settings.clearWidthAfterEntry() != 0)
        widthField_->setText(QStringLiteral("000"));
    if (settings.clearQuantityAfterEntry() != 0)
        quantityField_->setText(QStringLiteral("1"));
    lengthField_->setFocus();
    lengthField_->selectAll();
}

void JobWindow::enterElement(std::unique_ptr<AddElementCommand> owned)
{
    AddElementCommand& command = *owned;
    ElementGridModel* grid = elementGridModel_;
    runCommand(
        std::move(owned),
        [&](JobCommand&) {
            command.apply(job_);
            if (command.refused()) {
                host_.ui().showMessage(fromStored(std::string(command.refusalMessage())), MessageKind::Warning);
                return false;
            }
            switch (command.outcome()) {
            case AddElementCommand::Outcome::Inserted:
                grid->elementInserted(command.index());
                break;
            case AddElementCommand::Outcome::Merged:
                grid->elementChanged(command.index());
                break;
            case AddElementCommand::Outcome::Resorted:
                grid->refresh();
                break;
            }
            return true;
        },
        0,
        // Undo and redo announce the one row as the entry did. Where the entry went is known only
        // once it was applied, so it is read from the command (which lives as long as this step)
        // when the step is replayed, never taken before the first apply.
        [grid, entry = &command](bool undo, const std::function<void()>& change) {
            const std::size_t index = entry->index();
            const auto row = static_cast<long>(index) + 1;
            switch (entry->outcome()) {
            case AddElementCommand::Outcome::Inserted:
                if (undo) {
                    grid->beginRemoveElements(row, row);
                    change();
                    grid->endRemoveElements();
                } else {
                    grid->beginInsertElements(row, row);
                    change();
                    grid->endInsertElements();
                }
                grid->elementsChanged(row, grid->rowCount() - 1, ElementGridModel::Rb, ElementGridModel::Rb);
                break;
            case AddElementCommand::Outcome::Merged:
                change();
                grid->elementChanged(index);
                break;
            case AddElementCommand::Outcome::Resorted:
                change();
                grid->refresh();
                break;
            }
        });
}

} // namespace korvadel
