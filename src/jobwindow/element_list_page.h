#pragma once
// The page "Elementi" of a job window: the element grid with its popup menu, editing in the grid
// (edit mode, typed cells, the grid's keys) and the quick entry line under it; above them the
// job's material choice (which the window fills) and the edit mode switch. Every change of the
// elements is a command run through the window (model/commands/element_commands.h,
// bulk_element_commands.h), after which the grid is told the rows it changed rather than
// rebuilt; the rules of the keys and cells live in model/screens/grid_editing_rules.h.

#include <QHash>
#include <QPersistentModelIndex>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <vector>

#include "model/commands/bulk_element_commands.h"
#include "model/records/job.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QTableView;

namespace korvadel {

class AddElementCommand;
class ElementGridMenu;
class ElementGridModel;
class JobWindow;
class JobWindowHost;
class MaterialChoiceBox;
class UnitIndicator;

class ElementListPage final : public QWidget {
    Q_OBJECT
  public:
    // `keyFilter`, the window's key preview, sees the keys of the grid's cell editor as well.
    ElementListPage(JobWindow& window, JobWindowHost& host, QObject* keyFilter, QWidget* parent = nullptr);

    [[nodiscard]] QTableView* grid() const { return grid_; }
    [[nodiscard]] ElementGridModel* gridModel() const { return model_; }
    // The popup menu, with its "STAMPANJE" entries, and the commands it offers on many elements.
    [[nodiscard]] QMenu* menu() const { return menu_; }
    [[nodiscard]] ElementGridMenu* commands() const { return commands_; }
    // The job's materials, in the top bar; the window fills it and applies its choice.
    [[nodiscard]] MaterialChoiceBox* materialChoice() const { return materialChoice_; }
    [[nodiscard]] QLineEdit* lengthField() const { return lengthField_; }
    [[nodiscard]] QLineEdit* widthField() const { return widthField_; }
    [[nodiscard]] QLineEdit* quantityField() const { return quantityField_; }
    [[nodiscard]] QCheckBox* followGrainBox() const { return followGrainBox_; }
    [[nodiscard]] QCheckBox* editModeBox() const { return editModeBox_; }
    [[nodiscard]] UnitIndicator* unitIndicator() const { return unitIndicator_; }
    // The controls whose background follows the controls' colour setting.
    [[nodiscard]] QList<QWidget*> colouredControls() const;

    // The grid rebuilt from the element list; one element's row (0-based `index`); model row
    // `row` made current, keeping the column.
    void refresh();
    void elementChanged(std::size_t index);
    void showElementRow(int row);

    [[nodiscard]] bool editMode() const;
    void setEditMode(bool on);

    // The 1-based position of the grid's current element; 0 when the current row holds none.
    [[nodiscard]] long currentElement() const;
    // The grid rows highlighted, top first (rows that need not be neighbours); the current row
    // when nothing is highlighted. Every command on "the selected elements" acts on these.
    [[nodiscard]] GridRows selectedRows() const;
    // Element positions (0-based) of the selected rows; empty for the whole list, also when the
    // one row selected is just the cursor.
    [[nodiscard]] std::vector<std::size_t> labelElements() const;

    // Enter, Shift+Enter and a double click in the grid want the element entry dialog on the
    // current element (`correctCurrent`, as "Izmena podataka"; nothing without one); Insert in
    // the quick entry line wants it opened, or closed when it is open.
    void requestEntryDialog(bool correctCurrent);
    // The quick entry line adds one element.
    void addQuickElement();
    // Delete and "Obrisi element(e)": the selected elements go.
    void deleteSelectedElements();
    // A new element of the entry form, as one step that announces its row only (see
    // JobWindow::enterElement).
    void enterElement(std::unique_ptr<AddElementCommand> command);

    // The keys of the grid and the quick entry line, which the window's key preview hands on;
    // true when the event was consumed.
    bool keyEvent(QObject* watched, const QKeyEvent* event, bool press);
    // Down from a control of the page that does not take it: the next row becomes current.
    void moveToNextRow();

  signals:
    void entryDialogRequested(bool correctCurrent);

  private:
    [[nodiscard]] Job& job() const;
    void buildMenu();
    void setUpEditing(QObject* keyFilter);
    void applyGridEditMode(bool on);
    [[nodiscard]] bool cellEditorOpen() const;
    bool gridKeyDown(const QKeyEvent* event);
    bool gridKeyUp(const QKeyEvent* event, Qt::KeyboardModifiers modifiers);
    bool quickEntryKey(QObject* watched, const QKeyEvent* event, bool press);
    void changeElement(long position, const Element& after);
    void appendUnitElement();
    void bandKey(long position, int id, bool lengthSides, bool widthSides, bool keypad);
    void numpadPriority(bool shift);
    void selectAllElements();

    JobWindow& window_;
    JobWindowHost& host_;
    QTableView* grid_ = nullptr;
    ElementGridModel* model_ = nullptr;
    QMenu* menu_ = nullptr;
    ElementGridMenu* commands_ = nullptr;
    MaterialChoiceBox* materialChoice_ = nullptr;
    QCheckBox* editModeBox_ = nullptr;
    QLineEdit* lengthField_ = nullptr;
    QLineEdit* widthField_ = nullptr;
    QLineEdit* quantityField_ = nullptr;
    QCheckBox* followGrainBox_ = nullptr;
    UnitIndicator* unitIndicator_ = nullptr;
    // The cell typed into last: typing on in it extends the same undo step.
    QPersistentModelIndex lastEditedCell_;
    // The grid's keys act when released, with the modifiers they were pressed with as well:
    // Ctrl let go a moment before the A of Ctrl+A still selects.
    QHash<int, Qt::KeyboardModifiers> pressedWith_;
};

} // namespace korvadel
