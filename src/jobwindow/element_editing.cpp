// The page "Elementi", its editing: the keys of the element grid and of the quick entry line,
// and the changes they make. The rules live in model/screens/grid_editing_rules.h, the changes
// are the commands of model/commands/element_commands.h.

#include "jobwindow/element_list_page.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "jobwindow/element_grid_model.h"
#include "jobwindow/grid_copy.h"
#include "jobwindow/job_window.h"
#include "model/commands/bulk_element_commands.h"
#include "model/commands/element_commands.h"
#include "model/commands/entry_commands.h"
#include "model/lists/entry_rules.h"
#include "model/screens/grid_editing_rules.h"
#include "model/screens/job_settings.h"
#include "model/settings/settings_block.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "widgets/job_window_host.h"

namespace korvadel {

using C = ElementGridModel;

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

// Keys ---------------------------------------------------------------------------------------------

bool ElementListPage::keyEvent(QObject* watched, const QKeyEvent* key, bool press)
{
    if (watched == grid_) {
        // Keys the cell editor did not take come up to the grid; they are the editor's.
        if (cellEditorOpen())
            return false;
        if (press) {
            pressedWith_[key->key()] = key->modifiers();
            return gridKeyDown(key);
        }
        if (key->isAutoRepeat())
            return false;
        return gridKeyUp(key, key->modifiers() | pressedWith_.take(key->key()));
    }
    if (watched == lengthField_ || watched == widthField_ || watched == quantityField_ || watched == followGrainBox_)
        return quickEntryKey(watched, key, press);
    return false;
}

bool ElementListPage::gridKeyDown(const QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool edit = editMode();
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    const bool ctrlOrAlt = (mods & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    const bool keypad = (mods & Qt::KeypadModifier) != 0;
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
    const bool element = currentElement() != 0;

    if (isEnter(key) && edit && shift) {
        grid_->setCurrentIndex(model_->index(grid_->currentIndex().row(), C::Length));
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
                model_->elementsChanged(grid_->currentIndex().row(), grid_->currentIndex().row());
            }
            return true;
        }
    }
    if (isDigitKey(key) || (keypad && key == Qt::Key_Asterisk))
        return true;
    return false;
}

bool ElementListPage::gridKeyUp(const QKeyEvent* event, Qt::KeyboardModifiers mods)
{
    const int key = event->key();
    const bool edit = editMode();
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    const bool alt = (mods & Qt::AltModifier) != 0;
    const bool keypad = (mods & Qt::KeypadModifier) != 0;
    const QModelIndex current = grid_->currentIndex();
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
        if (edit && shift && row == model_->rowCount() - 1)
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
            Element e = job().elements[static_cast<std::size_t>(element - 1)];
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
        copyGridToClipboard(grid_, host_.ui(), shift);
        return true;
    default:
        if (!isDigitKey(key) || (keypad && key == Qt::Key_0))
            break; // keypad 0 is one of the other keys
        if (key == Qt::Key_0) {
            if (edit && element != 0 && (lengthSides || widthSides)) {
                Element e = job().elements[static_cast<std::size_t>(element - 1)];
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
        Element e = job().elements[static_cast<std::size_t>(element - 1)];
        clearBandPairs(e, column == C::LengthBands, column == C::WidthBands);
        changeElement(element, e);
        return true;
    }
    return false;
}

bool ElementListPage::quickEntryKey(QObject* watched, const QKeyEvent* event, bool press)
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

void ElementListPage::changeElement(long position, const Element& after)
{
    if (job().elements[static_cast<std::size_t>(position - 1)].bytes() == after.bytes())
        return;
    window_.runCommand(std::make_unique<EditElementCommand>(position, after), [this, position](JobCommand& command) {
        command.apply(job());
        model_->elementsChanged(position, position);
        return true;
    });
}

void ElementListPage::appendUnitElement()
{
    // The command would refuse it; the rows are not announced for an element that never comes.
    if (job().elements.size() >= kMaxJobElements) {
        host_.ui().showMessage(fromStored(std::string(kTooManyElementsMessage)), MessageKind::Warning);
        return;
    }
    const long position = static_cast<long>(job().elements.size()) + 1;
    window_.runCommand(std::make_unique<AppendElementCommand>(unitElement()), [this, position](JobCommand& command) {
        model_->beginInsertElements(position, position);
        command.apply(job());
        model_->endInsertElements();
        return true;
    });
    // Shift is still held: the new row alone is selected, not the rows from the old one to it.
    grid_->selectionModel()->setCurrentIndex(model_->index(static_cast<int>(position), C::Length),
                                             QItemSelectionModel::ClearAndSelect);
}

void ElementListPage::bandKey(long position, int id, bool lengthSides, bool widthSides, bool keypad)
{
    Element e = job().elements[static_cast<std::size_t>(position - 1)];
    switch (pressBandKey(e, id, lengthSides, widthSides, keypad, job().edgeBands)) {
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

void ElementListPage::numpadPriority(bool shift)
{
    const GridRows rows = selectedRows();
    ElementSet elements = selectedElements(job(), rows);
    if (elements.empty())
        return;
    PriorityChange change = PriorityChange::Toggle;
    if (shift) {
        std::size_t withPriority = 0;
        for (const std::uint32_t i : elements)
            if (job().elements[i].priority() != 0)
                ++withPriority;
        change = shiftPrioritySets(withPriority, rows.size()) ? PriorityChange::Set : PriorityChange::Clear;
    }
    const long first = elements.first();
    const long last = elements.last();
    window_.runCommand(std::make_unique<SetPriorityCommand>(std::move(elements), change), [&](JobCommand& command) {
        command.apply(job());
        model_->elementsChanged(first, last, C::Priority, C::Priority);
        return true;
    });
}

void ElementListPage::selectAllElements()
{
    const int last = model_->rowCount() - 1;
    if (last < 1)
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (!editMode())
        flags |= QItemSelectionModel::Rows;
    grid_->selectionModel()->select(QItemSelection(model_->index(1, 0), model_->index(last, model_->columnCount() - 1)),
                                    flags);
}

void ElementListPage::deleteSelectedElements()
{
    ElementSet elements = selectedElements(job(), selectedRows());
    // Only the empty row under the header is selected: nothing to delete.
    if (elements.empty())
        return;
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
    // One run of neighbouring rows is announced as removed; rows apart from each other rebuild
    // the grid (the current row goes to the top either way).
    const std::vector<std::pair<long, long>> runs = elements.runs();
    auto owned = std::make_unique<DeleteElementsCommand>(std::move(elements));
    DeleteElementsCommand& command = *owned;
    window_.runCommand(std::move(owned), [&](JobCommand&) {
        if (runs.size() == 1) {
            model_->beginRemoveElements(runs.front().first, runs.front().second);
            command.apply(job());
            model_->endRemoveElements();
        } else {
            command.apply(job());
            model_->refresh();
        }
        const long count = static_cast<long>(job().elements.size());
        model_->elementsChanged(runs.front().first, count, C::Rb, C::Rb);
        if (command.renumberedInfo())
            model_->elementsChanged(1, count, C::InfoId, C::InfoId);
        return true;
    });
    grid_->setCurrentIndex(model_->index(0, column));
}

// Quick entry --------------------------------------------------------------------------------------

void ElementListPage::addQuickElement()
{
    const SettingsBlock& settings = host_.settings();
    const QuickEntry entry = buildQuickElement(job(), {toStored(lengthField_->text()), toStored(widthField_->text()),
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
    // A size or quantity of 0 (or none) adds nothing, and says so.
    if (entry.fault == QuickEntryFault::Zero) {
        host_.ui().beep();
        return;
    }

    // A part no board of its material can hold is most likely typed in another unit: asked first.
    if (const std::optional<BoardExcess> excess = partExceedsBoard(entry.element, job().materials, settings.activeTrims());
        excess && host_.ui().ask(fromStored(partExceedsBoardQuestion(entry.element, *excess, settings.lengthUnit())),
                                 MessageKind::Warning, QuestionButtons::YesNoDefaultNo) != Answer::Yes) {
        lengthField_->setFocus();
        lengthField_->selectAll();
        return;
    }

    auto owned = std::make_unique<QuickEntryCommand>(job(), entry.element, settings.mergeEqualElements() != 0,
                                                     settings.sortAfterEntry() != 0);
    QuickEntryCommand& command = *owned;
    if (command.refused()) {
        host_.ui().showMessage(fromStored(std::string(kTooManyElementsMessage)), MessageKind::Warning);
        return;
    }
    window_.runCommand(std::move(owned), [&](JobCommand&) {
        if (command.sortsWholeList()) {
            command.apply(job());
            model_->refresh();
        } else if (command.mergedInto() != 0) {
            command.apply(job());
            model_->elementsChanged(command.mergedInto(), command.mergedInto());
        } else {
            model_->beginInsertElements(command.insertedAt(), command.insertedAt());
            command.apply(job());
            model_->endInsertElements();
            model_->elementsChanged(command.insertedAt() + 1, static_cast<long>(job().elements.size()), C::Rb, C::Rb);
        }
        return true;
    });
    const int last = model_->rowCount() - 1;
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
    grid_->setCurrentIndex(model_->index(last, column));
    grid_->scrollTo(grid_->currentIndex());

    followGrainBox_->setChecked(window_.jobSettings().grainDefault());
    if (settings.clearLengthAfterEntry() != 0)
        lengthField_->setText(QStringLiteral("000"));
    if (settings.clearWidthAfterEntry() != 0)
        widthField_->setText(QStringLiteral("000"));
    if (settings.clearQuantityAfterEntry() != 0)
        quantityField_->setText(QStringLiteral("1"));
    lengthField_->setFocus();
    lengthField_->selectAll();
}

void ElementListPage::enterElement(std::unique_ptr<AddElementCommand> owned)
{
    AddElementCommand& command = *owned;
    ElementGridModel* grid = model_;
    window_.runCommand(
        std::move(owned),
        [&](JobCommand&) {
            command.apply(job());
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
