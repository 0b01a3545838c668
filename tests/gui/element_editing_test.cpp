// Editing on the page "Elementi" with the keyboard: the grid's keys in both modes, typing into
// cells, deleting, and the quick entry line.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "model/commands/element_commands.h"
#include "model/lists/element_list.h"
#include "model/settings/user_interface_block.h"
#include "platform/stored_text.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

using C = ElementGridModel;
using Edges = std::array<std::uint8_t, 4>; // top, bottom, left, right

// Exercises the job window's element grid and quick entry line by keyboard and mouse. SetUp starts
// the main window, opens a new job holding edge bands 1 to 4 and clears the logged events.
// addElements pushes elements straight into the job and refreshes the grid. Row 0 of the grid is
// an empty row, so grid row n shows element n, which element(n) reads back. The tests set an
// element's state, press one key or type into the current cell, and then compare three things: the
// element, the grid text, and the beeps, pauses, messages and questions that FakeUiServices
// records. Settings such as the length unit are changed on the main window inside the tests. Loops
// that do not reset the element carry one case's result into the next case.
class ElementEditingTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder.writeSettings(workshopSettings());
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        window = main->commands().newJob();
        grid = window->elementGrid();
        // Bands 1 to 4 are in the job.
        for (std::uint16_t id = 1; id <= 4; ++id) {
            JobEdgeBand band;
            band.setId(id);
            window->job().edgeBands.push_back(band);
        }
        // The empty catalogue's beeps when the window opened.
        ui.events.clear();
    }

    void addElements(int n)
    {
        // Element i gets length 1000 + i, width 500 and quantity 1. After the first two of three
        // are deleted, the first one left therefore has length 1002.
        for (int i = 0; i < n; ++i)
            window->job().elements.push_back(makeElement(1000 + i, 500, 1));
        // The elements were changed behind the grid's model, which shows them only after this
        // refresh.
        window->refreshElementGrid();
    }

    // Row 0 is the empty row, so row 1 is element 1.
    void goTo(int row, int column) { grid->setCurrentIndex(grid->model()->index(row, column)); }

    // The open cell editor, nullptr when none is open (a closed one is hidden, then deleted later).
    QLineEdit* cellEditor() const
    {
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>(QStringLiteral("InplaceEdit")))
            if (!e->isHidden())
                return e;
        return nullptr;
    }

    // Types `text` into the current cell: the first key opens the editor, the rest go to it,
    // Enter closes it.
    void typeIntoCell(const QString& text)
    {
        // The first character is sent to the grid as a key, and the grid opens the editor with it,
        // so text must not be empty.
        QTest::keyClick(grid, text.at(0).toLatin1());
        QLineEdit* editor = cellEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The view closes the editor after the key.
        QCoreApplication::processEvents();
    }

    const Element& element(int position) const
    {
        // position counts from 1, like the grid rows; at() throws for a position past the end of
        // the list.
        return window->job().elements.at(static_cast<std::size_t>(position - 1));
    }

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
    JobWindow* window = nullptr;
    QTableView* grid = nullptr;
};

// One band-key case holds the mode and column to press in, the key and its modifiers, element 1's
// edges (top, bottom, left, right) before and after, and the expected beeps.
struct KeyCase {
    const char* what;
    bool editMode;
    int column;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Edges before;
    Edges after;
    int beeps;
};

TEST_F(ElementEditingTest, BandKeysFollowModeColumnModifiersAndTheJobsBands)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    // In edit mode a digit in the length-band column fills the first empty side of the top/bottom
    // pair, and clears the pair once both sides are set. The width-band column does the same with
    // left/right. A band the job lacks (5 or 9, while the job has 1 to 4) clears the pair with two
    // beeps from the main keys, but leaves the pair with three beeps from the keypad. In browse
    // mode a digit needs Ctrl or Alt. Ctrl+Alt puts the band on both pairs, unless the length pair
    // is full; then it only clears that pair.
    const KeyCase cases[] = {
        {"length column: first side", true, C::LengthBands, Qt::Key_3, none, {0, 0, 0, 0}, {3, 0, 0, 0}, 0},
        {"length column: second side", true, C::LengthBands, Qt::Key_3, none, {3, 0, 0, 0}, {3, 3, 0, 0}, 0},
        {"length column: full pair clears", true, C::LengthBands, Qt::Key_3, none, {3, 3, 1, 0}, {0, 0, 1, 0}, 0},
        {"width column", true, C::WidthBands, Qt::Key_4, none, {1, 0, 0, 0}, {1, 0, 4, 0}, 0},
        {"width column, keypad", true, C::WidthBands, Qt::Key_4, pad, {0, 0, 1, 0}, {0, 0, 1, 4}, 0},
        {"missing band clears, two beeps", true, C::WidthBands, Qt::Key_5, none, {2, 0, 1, 2}, {2, 0, 0, 0}, 2},
        {"missing band on the keypad: three beeps", true, C::WidthBands, Qt::Key_5, pad, {2, 0, 1, 2}, {2, 0, 1, 2}, 3},
        {"0 clears the column's pair", true, C::LengthBands, Qt::Key_0, none, {1, 2, 3, 4}, {0, 0, 3, 4}, 0},
        {"keypad 0 clears too", true, C::WidthBands, Qt::Key_0, pad, {1, 2, 3, 4}, {1, 2, 0, 0}, 0},
        {"Backspace clears", true, C::WidthBands, Qt::Key_Backspace, none, {1, 2, 3, 4}, {1, 2, 0, 0}, 0},
        {"Tab only moves", true, C::WidthBands, Qt::Key_Tab, none, {1, 2, 3, 4}, {1, 2, 3, 4}, 0},
        {"Enter only moves", true, C::LengthBands, Qt::Key_Return, none, {1, 2, 3, 4}, {1, 2, 3, 4}, 0},
        {"Num Lock changes nothing", true, C::LengthBands, Qt::Key_NumLock, none, {1, 2, 3, 4}, {1, 2, 3, 4}, 0},
        {"a letter is refused with a beep", true, C::LengthBands, Qt::Key_X, none, {1, 2, 3, 4}, {1, 2, 3, 4}, 1},
        {"keypad minus is not another key", true, C::LengthBands, Qt::Key_Minus, pad, {1, 2, 3, 4}, {1, 2, 3, 4}, 0},
        {"Ctrl is ignored in edit mode",
         true,
         C::Length,
         Qt::Key_4,
         Qt::ControlModifier,
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         0},
        {"typing into a read-only column beeps", true, C::Area, Qt::Key_4, none, {0, 0, 0, 0}, {0, 0, 0, 0}, 1},
        {"browse: a digit without Ctrl or Alt", false, C::Length, Qt::Key_4, none, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {"browse: Ctrl+Alt sets both pairs",
         false,
         C::Length,
         Qt::Key_4,
         Qt::ControlModifier | Qt::AltModifier,
         {0, 0, 0, 0},
         {4, 0, 4, 0},
         0},
        {"browse: a full length pair ends the key",
         false,
         C::Label,
         Qt::Key_4,
         Qt::ControlModifier | Qt::AltModifier,
         {1, 2, 3, 0},
         {0, 0, 3, 0},
         0},
        {"browse: Alt, missing band", false, C::Length, Qt::Key_9, Qt::AltModifier, {1, 1, 2, 2}, {1, 1, 0, 0}, 2},
        {"browse: Ctrl, keypad, missing band",
         false,
         C::Length,
         Qt::Key_9,
         Qt::ControlModifier | pad,
         {1, 1, 2, 2},
         {1, 1, 2, 2},
         3},
        {"browse: Tab does nothing", false, C::Length, Qt::Key_Tab, none, {1, 1, 2, 2}, {1, 1, 2, 2}, 0},
    };
    // Two elements, so that each case can check that element 2 stays untouched.
    addElements(2);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        window->setEditMode(c.editMode);
        // Each case starts from its own edges, not from the previous case's result.
        window->job().elements[0].setEdges(c.before);
        goTo(1, c.column);
        ui.events.clear();
        QTest::keyClick(grid, c.key, c.modifiers);
        EXPECT_EQ(element(1).edges(), c.after);
        EXPECT_EQ(ui.beeps(), c.beeps);
        // Two beeps come with a pause of 100 between them.
        if (c.beeps == 2) {
            EXPECT_EQ(ui.events, (QStringList{"beep", "pause 100", "beep"}));
        }
        EXPECT_EQ(element(2).edges(), (Edges{0, 0, 0, 0}));
        // The length-band cell shows the top and bottom bands, for example "3, 0".
        EXPECT_EQ(grid->model()->index(1, C::LengthBands).data().toString(),
                  QStringLiteral("%1, %2").arg(c.after[0]).arg(c.after[1]));
    }
    // Changes made by keys mark the job window as modified.
    EXPECT_TRUE(window->isModified());
}

TEST_F(ElementEditingTest, TextureAndPriorityKeys)
{
    addElements(4);
    window->setEditMode(true);
    goTo(2, C::Texture);
    // Keypad plus in the texture column sets texture 1, shown as "+".
    QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(element(2).texture(), 1);
    EXPECT_EQ(grid->model()->index(2, C::Texture).data().toString(), QStringLiteral("+"));
    goTo(2, C::Priority);
    QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(element(2).priority(), 1);
    // In the priority column keypad plus sets 1 and keypad minus sets 0.
    QTest::keyClick(grid, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(element(2).priority(), 0);
    // Typing there changes nothing and does not beep.
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(element(2).priority(), 0);
    EXPECT_EQ(ui.beeps(), 0);

    // Numpad * over four selected elements, outside edit mode.
    window->setEditMode(false);
    auto select = [this] {
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(1, 0), grid->model()->index(4, C::ColumnCount - 1)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    auto priorities = [this] {
        std::vector<int> p;
        for (const Element& e : window->job().elements)
            p.push_back(e.priority());
        return p;
    };
    window->job().elements[0].setPriority(1);
    window->job().elements[2].setPriority(1);
    goTo(1, C::Length);
    select();
    // Plain keypad * flips the priority of each selected element: {1,0,1,0} becomes {0,1,0,1}.
    QTest::keyClick(grid, Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(priorities(), (std::vector<int>{0, 1, 0, 1}));
    QTest::keyClick(grid, Qt::Key_Asterisk, Qt::KeypadModifier | Qt::ShiftModifier); // two of four: clear
    EXPECT_EQ(priorities(), (std::vector<int>{0, 0, 0, 0}));
    window->job().elements[3].setPriority(1);
    QTest::keyClick(grid, Qt::Key_Asterisk, Qt::KeypadModifier | Qt::ShiftModifier); // one of four: set
    EXPECT_EQ(priorities(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(ElementEditingTest, AppendingDeletingSelectingAndCopying)
{
    addElements(3);
    window->job().elements[0].setAddInfoId(5);
    window->job().elements[2].setAddInfoId(9);
    AddInfoRecord five;
    five.setId(5);
    AddInfoRecord seven;
    seven.setId(7);
    AddInfoRecord nine;
    nine.setId(9);
    // Record 0 is an empty record. Elements 1 and 3 refer to records 5 and 9, and record 7 belongs
    // to no element.
    window->job().addInfo = {AddInfoRecord{}, five, seven, nine};
    window->setEditMode(true);

    // Shift+Down only on the last row appends; Shift+Insert from any row.
    goTo(1, C::Label);
    // Row 1 is not the last element, so Shift+Down only moves down.
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(window->job().elements.size(), 3u);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    goTo(3, C::Label);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(window->job().elements.size(), 4u);
    Element unit = makeElement(1, 1, 1);
    // The appended element equals makeElement(1, 1, 1), and the cursor goes to its length cell.
    EXPECT_EQ(element(4).bytes(), unit.bytes());
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(4, C::Length));
    // Only the new element's cell is selected, although Shift was held: a Delete now removes it
    // alone.
    EXPECT_EQ(grid->selectionModel()->selectedIndexes(), QModelIndexList{grid->model()->index(4, C::Length)});
    goTo(1, C::Quantity);
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(window->job().elements.size(), 5u);
    // Five elements plus the empty row.
    EXPECT_EQ(grid->model()->rowCount(), 6);

    // Ctrl+C copies the selection; with Shift the whole grid with its header.
    window->setEditMode(false);
    goTo(1, C::Length);
    grid->selectionModel()->select(grid->model()->index(1, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // The row is tab-separated. It starts with row number 1, length 1000 with its bands "0, 0" and
    // width 500, and it shows 0.50 m² from 1000 x 500 mm.
    EXPECT_TRUE(ui.clipboard.startsWith(QStringLiteral("1\t1000\t0, 0\t500\t0, 0\t\t0.50 m²\t-\t\t5\t1\tINDEX - 0")));
    EXPECT_FALSE(ui.clipboard.contains(QLatin1Char('\r'))) << ui.clipboard.toStdString();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ui.clipboard.startsWith(QStringLiteral("RB\tDUZINA\t")));
    EXPECT_EQ(ui.clipboard.count(QLatin1Char('\r')), 6);

    // Delete the first two elements: record 5 goes with its element, 7 had none, and 9 becomes 1.
    grid->selectionModel()->select(QItemSelection(grid->model()->index(1, 0), grid->model()->index(2, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Elements 1 and 2, with lengths 1000 and 1001, are deleted. Record 5 goes with element 1, and
    // the unreferenced 7 and the empty record go too. Record 9, now the only one, is renumbered 1
    // together with the element that refers to it.
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(window->job().elements.size(), 3u);
    EXPECT_EQ(element(1).length(), 1002);
    EXPECT_EQ(element(1).addInfoId(), 1);
    ASSERT_EQ(window->job().addInfo.size(), 1u);
    EXPECT_EQ(window->job().addInfo[0].id(), 1);
    EXPECT_EQ(grid->model()->index(1, C::Rb).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(grid->model()->index(1, C::InfoId).data().toString(), QStringLiteral("1"));
    // After the delete the empty row 0 is current.
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // Ctrl+A selects every element (not the empty row), also when Ctrl is let go before the A;
    // Delete then empties the list.
    QTest::keyPress(grid, Qt::Key_A, Qt::ControlModifier);
    // The key is released without Ctrl, as happens when Ctrl is let go first.
    QTest::keyRelease(grid, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(grid->selectionModel()->isRowSelected(0, {}));
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(3, {}));
    QTest::keyClick(grid, Qt::Key_Delete);
    // The three remaining elements are deleted, and only the empty row is left.
    EXPECT_TRUE(window->job().elements.empty());
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(ElementEditingTest, TypingIntoCellsInEveryUnit)
{
    // One typing case holds the length unit, the column, the text typed into the cell, the field's
    // value afterwards and the expected beeps.
    struct Case {
        int unit;
        int column;
        const char* typed;
        int expected; // length, width or quantity after typing
        int beeps;
    };
    // A keystroke that makes the text no number, or one its field cannot hold, beeps and leaves
    // the element as it was before the typing (not as the keystroke before left it).
    const Case cases[] = {
        {1, C::Length, "1234", 1234, 0}, {2, C::Length, "12,5", 125, 0},  {3, C::Width, "1.2.3", 500, 2},
        {2, C::Width, "1.2", 12, 0},     {1, C::Length, "12.5", 12, 0},   {1, C::Length, "7a8", 12, 2},
        {1, C::Length, "555 ", 555, 0},  {3, C::Length, "0,6", 600, 0}, // "0" and "0," are no value yet: no beep
        {1, C::Quantity, "1,5", 1, 2},   {1, C::Quantity, "70000", 1, 1}, {1, C::Quantity, "3 ", 3, 0},
        {1, C::Quantity, "65536", 3, 1}, // not 6553
        {1, C::Length, "72005", 600, 1}, // would show as 6469
        {1, C::Length, "0", 600, 1},     // refused when the typing ends on it
    };
    // The cases run on the same element without resetting it, so each expected value follows from
    // the previous case: "7a8" keeps the 12 that "12.5" left.
    addElements(1);
    window->setEditMode(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Unit 1 takes the typed number as it stands, unit 2 ten times it and unit 3 a thousand
        // times it. So "12,5" in unit 2 is 125 and "0,6" in unit 3 is 600.
        main->settings().setLengthUnit(static_cast<std::uint8_t>(c.unit));
        ui.events.clear();
        goTo(1, c.column);
        typeIntoCell(QString::fromLatin1(c.typed));
        const Element& e = element(1);
        const int value = c.column == C::Length ? e.length() : c.column == C::Width ? e.width() : e.quantity();
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(ui.beeps(), c.beeps);
        // Every case ends with the editor closed by Enter.
        EXPECT_EQ(cellEditor(), nullptr);
    }
    main->settings().setLengthUnit(1);
    goTo(1, C::Length);
    typeIntoCell(QStringLiteral("1000"));
    // The width is 12, left by the "1.2" case, so 1000 x 12 = 12000 mm², which is shown rounded as
    // 0.01 m².
    EXPECT_EQ(grid->model()->index(1, C::Area).data().toString(), QStringLiteral("0.01 m²"));

    // Labels keep 25 characters; read-only cells beep and keep their text.
    goTo(1, C::Label);
    typeIntoCell(QStringLiteral("Polica gornja leva sa rupama za sarke"));
    // The label keeps its first 25 characters.
    EXPECT_EQ(element(1).label(), "Polica gornja leva sa rup");
    ui.events.clear();
    goTo(1, C::Material);
    // The material column is read-only: a key beeps and opens no editor.
    QTest::keyClick(grid, Qt::Key_Q);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(cellEditor(), nullptr);
    EXPECT_TRUE(window->isModified());
}

TEST_F(ElementEditingTest, EditModeIsKeptAndWindowKeysMovePagesAndRows)
{
    addElements(3);
    QCheckBox* edit = window->editModeBox();
    QTest::mouseClick(edit, Qt::LeftButton);
    // The mode is stored in the user interface block, and the next new job window starts with it.
    EXPECT_TRUE(window->editMode());
    EXPECT_EQ(main->userInterface().elementGridEditMode(), 1);
    // Edit mode selects single cells instead of rows.
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectItems);
    JobWindow* second = main->commands().newJob();
    EXPECT_TRUE(second->editMode());
    QTest::mouseClick(second->editModeBox(), Qt::LeftButton);
    // Turning the mode off in the second window stores 0.
    EXPECT_EQ(main->userInterface().elementGridEditMode(), 0);

    // Down anywhere on the page moves the grid's row; Left and Right change pages except in
    // the grid and the page's edit fields.
    goTo(1, C::Length);
    // Down in the entry field moves the grid from row 1 to row 2.
    QTest::keyClick(window->firstEntryField(), Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    QTest::keyClick(window->firstEntryField(), Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right);
    // Right in the entry field and in the grid leaves the page unchanged.
    EXPECT_EQ(window->pages()->currentIndex(), JobWindow::ElementsPage);
    QTest::keyClick(window->followGrainBox(), Qt::Key_Right);
    // From the follow-grain box, Right goes to the next page, Materials.
    EXPECT_EQ(window->pages()->currentIndex(), JobWindow::MaterialsPage);
    // A text field keeps them on every page: they move its cursor.
    QTest::keyClick(window->findChild<QLineEdit*>(QStringLiteral("Edit9")), Qt::Key_Right);
    EXPECT_EQ(window->pages()->currentIndex(), JobWindow::MaterialsPage);
    QTest::keyClick(window->pages(), Qt::Key_Right);
    EXPECT_EQ(window->pages()->currentIndex(), JobWindow::BillingPage);
    QTest::keyClick(window->pages(), Qt::Key_Left);
    EXPECT_EQ(window->pages()->currentIndex(), JobWindow::MaterialsPage);

    // F2 to F6 show the five pages, from any control of the window; the tabs name their keys.
    for (int page = 4; page >= 0; --page) {
        // F2 + page selects that page, so F6 shows page 4 and F2 shows page 0.
        QTest::keyClick(window->pages()->currentWidget(), static_cast<Qt::Key>(Qt::Key_F2 + page));
        EXPECT_EQ(window->pages()->currentIndex(), page);
        EXPECT_EQ(window->pages()->tabToolTip(page), QStringLiteral("F%1").arg(page + 2));
    }

    // Left and Right in an open cell editor move its caret, not the page.
    window->setEditMode(true);
    goTo(1, C::Label);
    QTest::keyClick(grid, Qt::Key_A);
    QLineEdit* editor = cellEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("bc"));
    // After "abc" the caret is at 3. Two Lefts bring it to 1 and one Right brings it to 2.
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(window->pages()->currentIndex(), JobWindow::ElementsPage);
    EXPECT_EQ(editor->cursorPosition(), 1);
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(window->pages()->currentIndex(), JobWindow::ElementsPage);
    EXPECT_EQ(editor->cursorPosition(), 2);
}

// The customer page by keyboard: F5 starts on the name, from another page and on the page
// itself; Left and Right move the cursor of the fields; Tab goes from the phone to the note, past
// the note's character counter.
TEST_F(ElementEditingTest, TheCustomerPageByKeyboard)
{
    main->activateWindow();
    // Without an active window there is no focus to check, so the test is skipped.
    if (!QTest::qWaitForWindowActive(main.get()))
        GTEST_SKIP() << "the platform activates no window, so no control has the focus";
    auto* number = window->findChild<QLineEdit*>(QStringLiteral("Edit8"));
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* phone = window->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    auto* note = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F5);
    ASSERT_EQ(window->pages()->currentIndex(), JobWindow::CustomerPage);
    EXPECT_EQ(QApplication::focusWidget(), name);
    note->setFocus();
    QTest::keyClick(note, Qt::Key_F5);
    EXPECT_EQ(QApplication::focusWidget(), name);

    for (QLineEdit* field : {number, name, phone}) {
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("123"));
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Right);
        EXPECT_EQ(window->pages()->currentIndex(), JobWindow::CustomerPage) << field->objectName().toStdString();
        // "123" followed by two Lefts and a Right leaves the cursor at 2, and the customer page
        // stays shown.
        EXPECT_EQ(field->cursorPosition(), 2) << field->objectName().toStdString();
    }

    phone->setFocus();
    QTest::keyClick(phone, Qt::Key_Tab);
    // Tab from the phone lands on the note and skips its character counter.
    EXPECT_EQ(QApplication::focusWidget(), note);
}

TEST_F(ElementEditingTest, EnterDoubleClickAndInsertAskForTheEntryDialog)
{
    QSignalSpy spy(window, &JobWindow::entryDialogRequested);
    QTest::keyClick(grid, Qt::Key_Return); // no element: nothing
    EXPECT_EQ(spy.count(), 0);
    addElements(2);
    goTo(2, C::Label);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(spy.count(), 1);
    // Enter outside edit mode, on an element, asks with argument true.
    EXPECT_TRUE(spy.takeFirst().at(0).toBool());
    window->setEditMode(true);
    goTo(2, C::Label);
    QTest::keyClick(grid, Qt::Key_Return); // plain Enter in edit mode is not a request
    EXPECT_EQ(spy.count(), 0);
    // In edit mode the request takes Shift+Enter, which also moves the current cell to the Length
    // column.
    QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.takeFirst().at(0).toBool());
    EXPECT_EQ(grid->currentIndex().column(), C::Length);
    const QPoint cell = grid->visualRect(grid->model()->index(1, C::Rb)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    // The first click arrives as a click of its own, and then the double click asks with argument
    // true.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.takeFirst().at(0).toBool());
    QTest::keyClick(window->quantityEntryField(), Qt::Key_Insert);
    ASSERT_EQ(spy.count(), 1);
    // Insert in the quantity field asks with argument false.
    EXPECT_FALSE(spy.takeFirst().at(0).toBool());
}

TEST_F(ElementEditingTest, QuickEntryNeedsAMaterial)
{
    window->firstEntryField()->setText(QStringLiteral("100"));
    window->widthEntryField()->setText(QStringLiteral("50"));
    window->quantityEntryField()->setText(QStringLiteral("1"));
    window->elementsPage()->addQuickElement();
    // With no materials in the job the first message is shown.
    EXPECT_EQ(ui.messages.back(), QStringLiteral("Niste ispravno definisali spisak koriscenih materijala!"));
    JobMaterial board;
    board.setCode("IVERAL18");
    window->job().materials.push_back(board);
    // With a material in the job but none chosen, because fillMaterialChoice was not called, the
    // second message is shown.
    window->elementsPage()->addQuickElement();
    EXPECT_EQ(ui.messages.back(), QStringLiteral("Niste ispravno izabrali materijal!"));
    EXPECT_TRUE(window->job().elements.empty());
}

TEST_F(ElementEditingTest, QuickEntryReadsTheWholeFieldOrRefusesWithABeep)
{
    JobMaterial board;
    board.setCode("IVERAL18");
    window->job().materials.push_back(board);
    window->fillMaterialChoice();
    window->materialChoice()->setCurrentIndex(0);
    window->applyChosenMaterial();
    // The quantity is kept, and merging and sorting are off, so each accepted entry becomes a new
    // last element.
    main->settings().setClearQuantityAfterEntry(0);
    main->settings().setMergeEqualElements(0);
    main->settings().setSortAfterEntry(0);
    struct Case {
        int unit;
        const char* length;
        const char* width;
        const char* quantity;
        std::int32_t expectedLength; // 0: refused with a beep, nothing added
        std::int32_t expectedWidth;
        std::uint16_t expectedQuantity;
        const char* quantityShown;
    };
    // The units work as in cell typing: "12,35" in unit 2 is 123.5 mm and is stored as 124, and
    // "0.4" in unit 3 is 400. Refused entries beep once, add nothing and leave the quantity field
    // as typed. Accepted entries show the quantity trimmed, so "3 " becomes "3".
    const Case cases[] = {
        {1, "720,5", "555 ", "3 ", 720, 555, 3, "3"}, {3, "0,6", "0.4", "2", 600, 400, 2, "2"},
        {1, "600", "400", "1,5", 0, 0, 0, "1,5"}, // not 105 pieces
        {1, "72005", "400", "1", 0, 0, 0, "1"},   // not 6469 mm
        {1, "12a4", "400", "1", 0, 0, 0, "1"},
        {2, "12,35", "40", "1", 124, 400, 1, "1"}, // rounded as the entry form rounds it
        {1, "0", "400", "1", 0, 0, 0, "1"},        // 0 adds nothing, with a beep
        {1, "000", "400", "1", 0, 0, 0, "1"},      // as the line leaves it after an entry
        {1, "600", "400", "0", 0, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        main->settings().setLengthUnit(static_cast<std::uint8_t>(c.unit));
        ui.events.clear();
        const std::size_t before = window->job().elements.size();
        window->firstEntryField()->setText(QString::fromLatin1(c.length));
        window->widthEntryField()->setText(QString::fromLatin1(c.width));
        window->quantityEntryField()->setText(QString::fromLatin1(c.quantity));
        window->elementsPage()->addQuickElement();
        EXPECT_EQ(window->quantityEntryField()->text(), QString::fromLatin1(c.quantityShown));
        if (c.expectedLength == 0) {
            EXPECT_EQ(ui.beeps(), 1);
            EXPECT_EQ(window->job().elements.size(), before);
            continue;
        }
        EXPECT_EQ(ui.beeps(), 0);
        ASSERT_EQ(window->job().elements.size(), before + 1);
        const Element& e = window->job().elements.back();
        EXPECT_EQ(e.length(), c.expectedLength);
        EXPECT_EQ(e.width(), c.expectedWidth);
        EXPECT_EQ(e.quantity(), c.expectedQuantity);
    }
}

// A part no board of its material holds is added only when the operator says so: 800 x 400 typed
// in cm is 8 x 4 m, said in cm.
TEST_F(ElementEditingTest, QuickEntryAsksBeforeAPartLargerThanTheBoard)
{
    window->job().materials.push_back(catalogueBoard("IV18", "Iveral 18")); // 2800 x 2070
    window->fillMaterialChoice();
    window->materialChoice()->setCurrentIndex(0);
    window->applyChosenMaterial();
    // Unit 2 is cm.
    main->settings().setLengthUnit(2);
    const auto add = [&](const char* length, const char* width) {
        window->firstEntryField()->setText(QString::fromLatin1(length));
        window->widthEntryField()->setText(QString::fromLatin1(width));
        window->quantityEntryField()->setText(QStringLiteral("1"));
        window->elementsPage()->addQuickElement();
    };
    // The answer is No. The question names both sizes in cm and defaults to No, nothing is added,
    // and the length field's 800 is left selected.
    ui.answers = {Answer::No};
    add("800", "400");
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].startsWith(QStringLiteral("Element 800.0 x 400.0 cm je veci od table svog materijala "
                                                          "(280.0 x 207.0 cm posle obreza)")))
        << ui.questions[0].toStdString();
    EXPECT_EQ(ui.questionButtons.back(), QuestionButtons::YesNoDefaultNo);
    EXPECT_TRUE(window->job().elements.empty());
    EXPECT_EQ(window->firstEntryField()->selectedText(), QStringLiteral("800"));

    ui.answers = {Answer::Yes};
    add("800", "400");
    ASSERT_EQ(window->job().elements.size(), 1u);
    // Yes adds the element: 800 cm is stored as 8000 mm.
    EXPECT_EQ(window->job().elements[0].length(), 8000);

    add("207", "280"); // fits turned: not asked
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(window->job().elements.size(), 2u);
}

// After an entry the line holds "000": a click into a field, focused or not, selects it whole, so
// that what is typed replaces it ("5600", never "05600").
TEST_F(ElementEditingTest, AQuickEntryFieldIsSelectedWholeOnFocusAndOnClick)
{
    QLineEdit* length = window->firstEntryField();
    QLineEdit* width = window->widthEntryField();
    length->setText(QStringLiteral("000"));
    width->setText(QStringLiteral("000"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->elementGrid()->setFocus();
    const auto clickAndType = [](QLineEdit* field, int x, const char* text) {
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(x, field->height() / 2));
        QCoreApplication::processEvents();
        QTest::keyClicks(field, QString::fromLatin1(text));
    };
    // A click near the left edge of the unfocused field selects its "000", so the typing replaces
    // it.
    clickAndType(width, 3, "5600");
    EXPECT_EQ(width->text(), QStringLiteral("5600"));
    clickAndType(width, width->width() - 4, "720"); // focused already
    EXPECT_EQ(width->text(), QStringLiteral("720"));
    clickAndType(length, length->width() / 2, "1200");
    EXPECT_EQ(length->text(), QStringLiteral("1200"));
}

TEST_F(ElementEditingTest, AFullJobRefusesTheNextElementWithAMessage)
{
    JobMaterial board;
    board.setCode("IVERAL18");
    window->job().materials.push_back(board);
    window->fillMaterialChoice();
    window->materialChoice()->setCurrentIndex(0);
    window->applyChosenMaterial();
    // Fills the job straight up to its element limit.
    window->job().elements.assign(kMaxJobElements, makeElement(100, 100, 1));
    window->refreshElementGrid();
    const QString limit = fromStored(std::string(kTooManyElementsMessage));
    // The stored limit message, once converted by fromStored, names 65535.
    ASSERT_NE(limit.indexOf(QStringLiteral("65535")), -1);

    window->firstEntryField()->setText(QStringLiteral("600"));
    window->widthEntryField()->setText(QStringLiteral("400"));
    window->quantityEntryField()->setText(QStringLiteral("1"));
    window->elementsPage()->addQuickElement();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.back(), limit);

    window->setEditMode(true);
    goTo(static_cast<int>(kMaxJobElements), C::Length);
    // Shift+Down on the last element is refused with the same message.
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages.back(), limit);
    EXPECT_EQ(window->job().elements.size(), kMaxJobElements);
    // Neither the directly filled list nor the two refusals marks the window as modified.
    EXPECT_FALSE(window->isModified());
}

TEST_F(ElementEditingTest, QuickEntryOfAHundredElementsMergesAndSorts)
{
    SettingsBlock& s = main->settings();
    s.setMergeEqualElements(1);
    s.setSortAfterEntry(1);
    // The length is kept after each entry, while width and quantity are cleared.
    s.setClearLengthAfterEntry(0);
    s.setClearWidthAfterEntry(1);
    s.setClearQuantityAfterEntry(1);
    JobMaterial board;
    board.setCode("IVERAL18");
    window->job().materials.push_back(board);
    window->fillMaterialChoice();
    window->materialChoice()->setCurrentIndex(0);
    window->applyChosenMaterial();
    ASSERT_TRUE(window->followGrainBox()->isHidden());

    ElementList expected;
    int lastLength = 0;
    QLineEdit* length = window->firstEntryField();
    QLineEdit* width = window->widthEntryField();
    QLineEdit* quantity = window->quantityEntryField();
    for (int i = 0; i < 100; ++i) {
        // (i * 37) % 23 runs over 0..22, so lengths run from 300 to 520 in steps of 10; i = 1
        // gives 440. Widths cycle through 200, 250 and 300, and quantities through 1 to 4. A
        // length and width pair repeats every 69 entries, so 100 entries must merge.
        const int l = 300 + (i * 37) % 23 * 10;
        const int w = 200 + (i % 3) * 50;
        const int q = 1 + i % 4;
        lastLength = l;
        length->clear();
        QTest::keyClicks(length, QString::number(l));
        QTest::keyClick(length, Qt::Key_Return);
        if (i > 0) {
            // After an entry, the cleared width field holds a selected "000".
            EXPECT_EQ(width->selectedText(), QStringLiteral("000")) << i;
        }
        width->clear();
        QTest::keyClicks(width, QString::number(w));
        QTest::keyClick(width, Qt::Key_Return);
        // Typed over what the field holds, as an operator types: the field is selected.
        EXPECT_EQ(quantity->selectedText(), quantity->text()) << i;
        QTest::keyClicks(quantity, QString::number(q));
        // Enter in the quantity field adds the element.
        QTest::keyClick(quantity, Qt::Key_Return);

        Element e = makeElement(l, w, q);
        e.setMaterialIndex(1);
        // The expected list is built with the same findSame and sortElements calls: an equal
        // element takes the added quantity, and the list is sorted by length descending after each
        // entry.
        const FoundElement same = findSame(expected, e);
        if (same.element != nullptr)
            same.element->setQuantity(static_cast<std::uint16_t>(same.element->quantity() + q));
        else
            expected.push_back(e);
        sortElements(expected, SortMode::LengthDescending);
    }
    ASSERT_EQ(window->job().elements.size(), expected.size());
    EXPECT_LT(expected.size(), 100u);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(window->job().elements[i].bytes(), expected[i].bytes()) << i;
    EXPECT_EQ(grid->model()->rowCount(), static_cast<int>(expected.size()) + 1);
    // The current row is the last element.
    EXPECT_EQ(grid->currentIndex().row(), static_cast<int>(expected.size()));
    // The longest length, 520 from (i * 37) % 23 = 22, heads the sorted list.
    EXPECT_EQ(grid->model()->index(1, C::Length).data().toString(), QStringLiteral("520"));
    EXPECT_EQ(length->text(), QString::number(lastLength)); // byte 3358 is off: the length stays
    EXPECT_EQ(length->selectedText(), length->text());
    EXPECT_EQ(width->text(), QStringLiteral("000"));
    // The cleared quantity field holds "1".
    EXPECT_EQ(quantity->text(), QStringLiteral("1"));
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_TRUE(window->isModified());

    // A zero quantity adds nothing, silently; an empty quantity field keeps Enter from adding.
    const std::size_t count = window->job().elements.size();
    quantity->setText(QStringLiteral("0"));
    window->elementsPage()->addQuickElement();
    quantity->clear();
    QTest::keyClick(quantity, Qt::Key_Return);
    EXPECT_EQ(window->job().elements.size(), count);
    // Neither refusal shows a message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ElementEditingTest, CtrlZUndoesABandKeyAndTypingIntoACellIsOneStep)
{
    addElements(2);
    // Marks the job as saved, so that undo can bring the window back to unmodified.
    window->markSaved();
    window->setEditMode(true);
    goTo(1, C::LengthBands);
    QTest::keyClick(grid, Qt::Key_3);
    EXPECT_EQ(element(1).edges(), (Edges{3, 0, 0, 0}));
    EXPECT_TRUE(window->isWindowModified());
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(element(1).edges(), (Edges{0, 0, 0, 0}));
    EXPECT_EQ(grid->model()->index(1, C::LengthBands).data().toString(), QStringLiteral("0, 0"));
    // Undoing the only change returns the window to its saved state.
    EXPECT_FALSE(window->isWindowModified());
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(element(1).edges(), (Edges{3, 0, 0, 0}));
    EXPECT_EQ(grid->model()->index(1, C::LengthBands).data().toString(), QStringLiteral("3, 0"));

    // Every keystroke in a cell changes the element; undo takes the whole typing back at once.
    const std::int32_t before = element(2).length();
    goTo(2, C::Length);
    // Four keystrokes, each of which changes the element.
    typeIntoCell(QStringLiteral("1234"));
    EXPECT_EQ(element(2).length(), 1234);
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(element(2).length(), before);
    // One undo takes back the whole typing but goes no further: the band edit stays.
    EXPECT_EQ(element(1).edges(), (Edges{3, 0, 0, 0}));
}

} // namespace
} // namespace korvadel::testing
