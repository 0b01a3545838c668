// The element grid's popup menu PM1 on the real grid: its entries, and the commands on many
// elements driven through them, with the UI-services double answering the boxes.

#include <QAction>
#include <QFile>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <deque>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "entry/entry_dialog.h"
#include "gui_fixture.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/element_list_page.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "model/records/catalogue_records.h"
#include "model/commands/element_clipboard.h"
#include "model/lists/element_list.h"
#include "model/records/job_records.h"
#include "shell/job_commands_ui.h"
#include "widgets/grid_delegate.h"

namespace korvadel::testing {
namespace {

using C = ElementGridModel;

// Builds a catalogue edge-band type from its code and oversize. The oversizes given in start are
// what OversizeOnBandedSidesAndTyped adds: 2 for each side banded with KT22, 1 for each side
// banded with KT40.
EdgeBandType catalogueBand(const char* code, std::int32_t oversize)
{
    EdgeBandType b;
    b.setCode(code);
    b.setOversize(oversize);
    return b;
}

// Builds an element with four edge-band numbers, where 0 leaves a side unbanded. An empty brace
// list gives four zeros. Judging by the grid columns in TextureCommandsRefuseTheEmptyRow, the
// first two numbers band the length sides and the last two the width sides.
Element banded(int length, int width, int quantity, std::array<std::uint8_t, 4> edges, const char* label = "")
{
    Element e = makeElement(length, width, quantity, label);
    e.setEdges(edges);
    return e;
}

// Each test gets a fresh program folder and a running main window driven through FakeUiServices.
// Boxes are answered from ui.answers, ui.inputs and ui.colours, while ui.events, ui.messages,
// ui.clipboard and ui.colourDialogs record what the program showed.
class ElementGridMenuTest : public ::testing::Test {
  protected:
    // Every test starts on the workshop settings. A test needing other settings resets main and
    // calls start itself.
    void SetUp() override { start(workshopSettings()); }

    // The settings, the board table (M1, M2) and the band table (KT22, KT40) are written into the
    // folder before startMainWindow is called. If ASSERT_TRUE fails during SetUp, gtest does not
    // run the test body.
    void start(const SettingsBlock& settings)
    {
        folder.writeSettings(settings);
        writeRecords(
            folder.file(QStringLiteral("Table.T01")),
            std::vector<BoardMaterial>{catalogueBoard("M1", "Iveral bela"), catalogueBoard("M2", "Iveral siva")});
        writeRecords(folder.file(QStringLiteral("KTraka.T01")),
                     std::vector<EdgeBandType>{catalogueBand("KT22", 2), catalogueBand("KT40", 1)});
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
    }

    // A new job window showing these elements, unchanged as far as closing is concerned.
    JobWindow* jobWith(std::vector<Element> elements)
    {
        // The elements replace the new job's list directly, so no undo step exists for them. The
        // grid is only rebuilt by the explicit refreshElementGrid call.
        JobWindow* w = main->commands().newJob();
        w->job().elements = std::move(elements);
        w->refreshElementGrid();
        // Clears the modified state so that isModified afterwards reflects only the command under
        // test, and a later undo can return the job to unmodified.
        w->markSaved();
        // Events and messages from opening the job are dropped, so tests can count prompts and
        // messages from zero, as in the count of 2 after one multiply.
        ui.events.clear();
        ui.messages.clear();
        return w;
    }

    static QAction* entry(JobWindow* w, const char* name)
    {
        // findChild searches recursively, so entries inside the submenus are found by their object
        // names as well. EXPECT rather than ASSERT lets the helper return a value, and the missing
        // name is printed with the failure.
        auto* action = w->elementGridMenu()->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    // Grid model rows: 0 is the empty row, element i is on row i.
    static void selectRows(JobWindow* w, int top, int bottom)
    {
        // The current index moves to the top row first. ClearAndSelect with Rows then replaces any
        // earlier highlight with the one contiguous span from top to bottom across all columns.
        QTableView* grid = w->elementGrid();
        grid->setCurrentIndex(grid->model()->index(top, 0));
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(top, 0), grid->model()->index(bottom, C::ColumnCount - 1)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // A click on a row of the grid, as the operator makes it (Ctrl: one row more or less).
    static void clickRow(JobWindow* w, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A real mouse event on the centre of the Label cell, so the view applies its own
        // selection rules: plain click selects one row, Ctrl toggles the clicked row.
        QTableView* grid = w->elementGrid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                          grid->visualRect(grid->model()->index(row, C::Label)).center());
    }

    // Rows highlighted apart from each other, as Ctrl+clicks leave them.
    static void selectApart(JobWindow* w, std::initializer_list<int> rows)
    {
        // Each row goes into the selection as its own range, so the rows stay separate instead of
        // being one span from first to last. The current index is put on the first row listed.
        QTableView* grid = w->elementGrid();
        grid->setCurrentIndex(grid->model()->index(*rows.begin(), 0));
        QItemSelection selection;
        for (const int row : rows)
            selection.select(grid->model()->index(row, 0), grid->model()->index(row, C::ColumnCount - 1));
        grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Snapshot of every element's length and width, in list order.
    static std::vector<std::pair<int, int>> sizes(const JobWindow* w)
    {
        std::vector<std::pair<int, int>> v;
        for (const Element& e : w->job().elements)
            v.emplace_back(e.length(), e.width());
        return v;
    }

    // Snapshot of every element's quantity, in list order.
    static std::vector<int> quantities(const JobWindow* w)
    {
        std::vector<int> v;
        for (const Element& e : w->job().elements)
            v.push_back(e.quantity());
        return v;
    }

    // The UI-services double: queued answers for boxes, inputs and colours, plus a record of
    // events, messages and clipboard text.
    FakeUiServices ui;
    ProgramFolder folder;
    // Reset and rebuilt by start when a test needs different settings.
    std::unique_ptr<MainWindow> main;
};

TEST_F(ElementGridMenuTest, EntriesInMenuOrderWithTheirShortcuts)
{
    JobWindow* w = jobWith({});
    // Separators carry no text, so only real entries are compared, in their order in the menu.
    auto captions = [](const QMenu* menu) {
        QStringList list;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator())
                list << a->text();
        return list;
    };
    QMenu* pm1 = w->elementGridMenu();
    EXPECT_EQ(captions(pm1), (QStringList{"Obrisi element(e)", "Izmena podataka", "TEXTURA", "PREBACIVANJE PODATAKA",
                                          "Pomnozi spisak elemenata sa...", "Pomnozi selektovane elemente sa...",
                                          "Postavi prioritet", "SORTIRANJE SPISKA", "NADMERA", "PODESAVANJE BOJE",
                                          "STAMPANJE", "Promeni materijal za elemente na sel. mat.", "Krojna lista"}));
    // Submenus are looked up by object name under PM1. Only the entries of each submenu are
    // compared.
    auto sub = [pm1](const char* name) { return pm1->findChild<QMenu*>(QString::fromLatin1(name)); };
    EXPECT_EQ(captions(sub("TEXTURA1")),
              (QStringList{"Postavi na selektovane elemente", "Postavi na sve elemente",
                           "Ukloni sa selektovanih elemenata", "Ukloni sa svih elemenata",
                           "Kontra-textura na svim elementima", "Kontra-textura na selektovanim elementima"}));
    EXPECT_EQ(captions(sub("PREBACIVANJEPODATAKA1")),
              (QStringList{"Zapamti element(e)", "Pozovi element(e)", "Iseci element(e)"}));
    // The three transfer entries carry the standard copy, paste and cut keys.
    EXPECT_EQ(entry(w, "Zapamtielemente1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(entry(w, "Pozovielemente1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    EXPECT_EQ(entry(w, "Isecielemente1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(captions(sub("SORTIRANJESPISKA1")),
              (QStringList{"Prema duzini elementa", "Prema sirini elementa", "Prema povrsini elementa",
                           "Prema oznaci elementa", "Prema indexu materijala"}));
    EXPECT_EQ(captions(sub("NADMERA1")),
              (QStringList{"Postavi nadmeru na kantovane stranice", "Postavi nadmeru na sve stranice",
                           "Postavi nadmeru na sve stranice selektovanih elelenata"}));
    EXPECT_EQ(captions(sub("PODESAVANJEBOJE1")), (QStringList{"Selektovani tekst", "Pozadina sel. teksta",
                                                              "Pozadina kontrola", "Pozadina glavnog prozora"}));
    // Only the existence of this submenu is checked, not its entries.
    EXPECT_NE(pm1->findChild<QMenu*>(QStringLiteral("ETIKETE1")), nullptr);
}

TEST_F(ElementGridMenuTest, RememberInOneJobCloseItRecallInAnother)
{
    // Job A: band 3 is KT22, band 4 a band no catalogue knows; its material M1.
    JobWindow* a = jobWith({banded(900, 300, 2, {3, 0, 4, 4}, "A1"), banded(600, 400, 1, {3, 3, 0, 0}, "A2"),
                            banded(500, 500, 9, {}, "A3")});
    a->job().edgeBands = {jobBand(3, "KT22"), jobBand(4, "NEMA")};
    a->job().materials = {catalogueBoard("M1", "Iveral bela")};
    for (Element& e : a->job().elements)
        e.setMaterialIndex(1);
    // Rows 0 to 2 include the empty row. Only the two elements A1 and A2 are remembered, which is
    // why job B ends with 1 + 2 = 3 elements.
    selectRows(a, 0, 2); // the empty row and the first two elements
    entry(a, "Zapamtielemente1")->trigger();
    // The selection blinks: the top row alone for 75 ms, then the whole selection again.
    EXPECT_TRUE(ui.events.contains(QStringLiteral("pause 75")));
    EXPECT_TRUE(a->elementGrid()->selectionModel()->isRowSelected(2, {}));
    // Remembering reads the list only, so the job stays unmodified.
    EXPECT_FALSE(a->isModified());

    // One Yes is queued for the question that closing a new job with elements asks.
    ui.answers.push_back(Answer::Yes); // closing a new job with elements asks
    a->close();
    // The closed window is deleted through deferred deletion. Posting those events makes the count
    // below see it gone, while the element clipboard on the main window keeps its contents.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->jobWindows().size(), 0);

    // Job B: KT22 is its band 7; it has no materials.
    JobWindow* b = jobWith({banded(2000, 100, 1, {})});
    // Bands are matched by code regardless of case. Band 3 "KT22" becomes B's band 7 through
    // "kt22". Band 4 "NEMA" has no match in B and is cleared. Example: A1's {3,0,4,4} becomes
    // {7,0,0,0}, and one unknown band is reported.
    b->job().edgeBands = {jobBand(7, "kt22")};
    entry(b, "Pozovielemente1")->trigger();
    ASSERT_EQ(b->job().elements.size(), 3u);
    const Element& a1 = b->job().elements[1];
    EXPECT_EQ(a1.length(), 900);
    EXPECT_EQ(a1.edges(), (std::array<std::uint8_t, 4>{7, 0, 0, 0})); // band 4 went, with the report
    EXPECT_EQ(b->job().elements[2].edges(), (std::array<std::uint8_t, 4>{7, 7, 0, 0}));
    // Job B had no materials, so M1 is added as its first material. The elements' material index 1
    // then points at it.
    ASSERT_EQ(b->job().materials.size(), 1u);
    EXPECT_EQ(a1.materialIndex(), 1);
    EXPECT_EQ(b->materialChoice()->currentIndex(), 0); // the material that came along is current
    EXPECT_EQ(b->job().currentMaterialCode, "M1");
    // The 4 rows are the empty row plus three elements.
    EXPECT_EQ(b->elementGridModel()->rowCount(), 4);
    EXPECT_EQ(b->elementGridModel()->cellText(2, C::Material), QStringLiteral("M1"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Ukupan broj nepostojecih kant traka: 1")))
        << ui.messages[0].toStdString();
    EXPECT_TRUE(b->isModified());

    // The clipboard keeps its elements: recalled again they add to the equal ones.
    entry(b, "Pozovielemente1")->trigger();
    EXPECT_EQ(quantities(b), (std::vector<int>{1, 4, 2}));

    // Each recall is one undo step: undoing both gives job B back as it was, materials and all.
    b->undo();
    EXPECT_EQ(quantities(b), (std::vector<int>{1, 2, 1}));
    b->undo();
    EXPECT_EQ(quantities(b), (std::vector<int>{1}));
    EXPECT_TRUE(b->job().materials.empty());
    EXPECT_EQ(b->elementGridModel()->rowCount(), 2);
    // After undoing back to the state saved by jobWith, the job counts as unmodified again.
    EXPECT_FALSE(b->isModified());
    // Redo restores the first recall, including M1 in the Material column.
    b->redo();
    EXPECT_EQ(quantities(b), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(b->elementGridModel()->cellText(2, C::Material), QStringLiteral("M1"));
}

TEST_F(ElementGridMenuTest, TheTransferKeysWorkInTheGrid)
{
    JobWindow* w = jobWith({makeElement(700, 300, 1, "A"), makeElement(500, 200, 1, "B")});
    // Shortcuts reach the grid only in an active window. Platforms that never activate one skip
    // the test rather than fail it.
    main->activateWindow();
    w->elementGrid()->setFocus();
    if (!QTest::qWaitForWindowActive(main.get()))
        GTEST_SKIP() << "the platform activates no window, so no shortcut can reach the grid";
    // Only B (500x200, quantity 1) is copied. Pasting it back merges with B, so the quantities
    // become {1, 2}.
    selectRows(w, 2, 2);
    QTest::keyClick(w->elementGrid(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_FALSE(main->elementClipboard().empty());
    QTest::keyClick(w->elementGrid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(quantities(w), (std::vector<int>{1, 2}));
}

TEST_F(ElementGridMenuTest, CutWithTheEmptyRowRemovesOnlyTheSelectedElements)
{
    JobWindow* w =
        jobWith({makeElement(700, 300, 1, "A"), makeElement(600, 300, 2, "B"), makeElement(500, 300, 3, "C")});
    // Rows 0 to 2 cover the empty row, A and B. Only A and B leave the list, leaving C (500x300).
    // The grid then has the empty row plus C, and the current row returns to 0.
    selectRows(w, 0, 2);
    entry(w, "Isecielemente1")->trigger();
    EXPECT_EQ(sizes(w), (std::vector<std::pair<int, int>>{{500, 300}}));
    EXPECT_EQ(w->elementGridModel()->rowCount(), 2);
    EXPECT_EQ(w->elementGrid()->currentIndex().row(), 0);
    EXPECT_TRUE(w->isModified());
    const auto remembered = main->elementClipboard().contents();
    ASSERT_TRUE(remembered);
    // The clipboard keeps the cut elements in list order, so B is second.
    ASSERT_EQ(remembered->elements.size(), 2u);
    EXPECT_EQ(remembered->elements[1].label(), "B");
}

// Every command on "the selected elements" acts on the highlighted rows alone, however far apart
// they are; its undo gives back exactly the list it changed, and the grid shows the list each time.
TEST_F(ElementGridMenuTest, CommandsOnSelectedElementsTakeOnlyTheHighlightedRows)
{
    using Change = std::function<void(Element&)>;
    // One menu command or key, the queued inputs it needs, and the result expected on the
    // highlighted elements and the clipboard.
    struct Case {
        const char* command; // an entry of the menu, or "*" on the numeric pad
        QStringList inputs;
        Change change;          // what happens to each highlighted element; nullptr: it is removed
        const char* remembered; // labels the clipboard holds afterwards ("" when untouched)
    };
    const Case cases[] = {
        {"Obrisielemente1", {}, nullptr, ""},
        {"Isecielemente1", {}, nullptr, "ACE"},
        {"Zapamtielemente1", {}, [](Element&) {}, "ACE"},
        {"Pomnoziselektovaneelementesa1",
         {QStringLiteral("3")},
         [](Element& e) { e.setQuantity(static_cast<std::uint16_t>(e.quantity() * 3)); },
         ""},
        {"Postaviprioritet1", {}, [](Element& e) { e.setPriority(e.priority() != 0 ? 0 : 1); }, ""},
        {"*", {}, [](Element& e) { e.setPriority(e.priority() != 0 ? 0 : 1); }, ""},
        {"Postavinaselektovaneelemente1", {}, [](Element& e) { e.setTexture(1); }, ""},
        {"Uklonisaselektovanihelemenata1", {}, [](Element& e) { e.setTexture(0); }, ""},
        {"Kontratexturanaselektovanimelementima1",
         {},
         [](Element& e) {
             // Only textured elements rotate. Of the highlighted A, C and E, only A is textured,
             // so A goes from 900x300 to 300x900.
             if (e.texture() != 0)
                 rotate(e);
         },
         ""},
        {"Postavinadmerunasvestraniceselektovanihelelenata1",
         {QStringLiteral("2")},
         [](Element& e) {
             // With input 2, each dimension grows by 2 once, so 900x300 becomes 902x302, matching
             // the -3 case in OversizeOnBandedSidesAndTyped.
             e.setLength(e.length() + 2);
             e.setWidth(e.width() + 2);
         },
         ""},
        {"Promenimaterijalzaelementenaselmat1", {}, [](Element& e) { e.setMaterialIndex(2); }, ""},
    };
    // Every element textured but the highlighted C and E: each change of texture shows whether
    // a row between the highlighted ones was taken as well.
    std::vector<Element> elements;
    // Quantities 1 to 6 make every element distinct. Letters A to F label them, and all use
    // material 1.
    for (int i = 0; i < 6; ++i) {
        Element e = makeElement(900, 300, i + 1, std::string(1, static_cast<char>('A' + i)).c_str());
        e.setTexture(i == 2 || i == 4 ? 0 : 1);
        e.setMaterialIndex(1);
        elements.push_back(e);
    }
    // Comparing the raw bytes of each element checks every field, not just the ones shown in the
    // grid.
    auto bytesOf = [](const std::vector<Element>& list) {
        std::vector<std::vector<std::uint8_t>> v;
        for (const Element& e : list)
            v.emplace_back(e.bytes().begin(), e.bytes().end());
        return v;
    };
    // The grid must have one row more than the list (the empty row 0). Row i+1 must show element
    // i's label and quantity.
    auto expectShown = [](JobWindow* w) {
        ASSERT_EQ(w->elementGridModel()->rowCount(), static_cast<int>(w->job().elements.size()) + 1);
        for (std::size_t i = 0; i < w->job().elements.size(); ++i) {
            const auto row = static_cast<long>(i + 1);
            EXPECT_EQ(w->elementGridModel()->cellText(row, C::Label).toStdString(), w->job().elements[i].label());
            EXPECT_EQ(w->elementGridModel()->cellText(row, C::Quantity).toInt(), w->job().elements[i].quantity());
        }
    };
    // Each case gets a fresh window and an empty clipboard, so remembered labels and the undo
    // state belong to that case alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        main->elementClipboard().clear();
        JobWindow* w = jobWith(elements);
        w->job().materials = {catalogueBoard("M1", "Iveral bela"), catalogueBoard("M2", "Iveral siva")};
        // The material choice is filled and set to index 1, which is M2. The change-material case
        // therefore gives the highlighted elements material index 2. markSaved runs again so these
        // setup steps do not count as modifications.
        w->fillMaterialChoice();
        w->materialChoice()->setCurrentIndex(1);
        w->markSaved();
        // A, C and E by Ctrl+click; B and D between them, F after them. D picked and dropped again.
        clickRow(w, 1);
        for (const int row : {3, 4, 5, 4})
            clickRow(w, row, Qt::ControlModifier);
        ASSERT_EQ(w->elementsPage()->selectedRows(), (GridRows{1, 3, 5}));
        // The inputs are queued in order for the prompts the command will show.
        ui.inputs = std::deque<QString>(c.inputs.begin(), c.inputs.end());
        // The numeric-pad asterisk is the key form of the priority command.
        if (QString::fromLatin1(c.command) == QStringLiteral("*"))
            QTest::keyClick(w->elementGrid(), Qt::Key_Asterisk, Qt::KeypadModifier);
        else
            entry(w, c.command)->trigger();

        // Builds the expected list: elements 0, 2 and 4 (A, C, E) are highlighted. They are
        // removed when the case has no change, otherwise changed. Every other element is copied as
        // it was.
        std::vector<Element> expected;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            Element e = elements[i];
            const bool highlighted = i % 2 == 0 && i < 5;
            if (highlighted && !c.change)
                continue;
            if (highlighted)
                c.change(e);
            expected.push_back(e);
        }
        EXPECT_EQ(bytesOf(w->job().elements), bytesOf(expected));
        expectShown(w);
        std::string remembered;
        if (const auto contents = main->elementClipboard().contents())
            for (const Element& e : contents->elements)
                remembered += e.label();
        EXPECT_EQ(remembered, c.remembered);

        // Only commands that modified the job are undone. Remembering leaves the job unmodified
        // and has nothing to undo.
        if (w->isModified()) {
            // One undo must give back exactly the original six elements and the unmodified state.
            // One redo must reproduce the expected list.
            w->undo();
            EXPECT_EQ(bytesOf(w->job().elements), bytesOf(elements));
            EXPECT_FALSE(w->isModified());
            expectShown(w);
            w->redo();
            EXPECT_EQ(bytesOf(w->job().elements), bytesOf(expected));
            expectShown(w);
        }
        // No is queued in case closing asks to save. Clearing afterwards drops the answer if no
        // question was asked, so it cannot leak into the next case.
        ui.answers.push_back(Answer::No);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui.answers.clear();
    }
}

// Rows picked apart stay apart when the grid is rebuilt: never the span from the first to the last.
TEST_F(ElementGridMenuTest, RowsPickedApartStayApartThroughARebuild)
{
    JobWindow* w = jobWith({makeElement(900, 300, 1, "A"), makeElement(400, 300, 1, "B"), makeElement(800, 300, 1, "C"),
                            makeElement(300, 300, 1, "D")});
    clickRow(w, 1);
    clickRow(w, 3, Qt::ControlModifier);
    // Plain click on A and Ctrl+click on C leave rows 1 and 3, with B between them.
    ASSERT_EQ(w->elementsPage()->selectedRows(), (GridRows{1, 3}));
    // Rebuilding the grid must restore the same two separate rows.
    w->refreshElementGrid();
    EXPECT_EQ(w->elementsPage()->selectedRows(), (GridRows{1, 3}));
    // Ctrl+C copies those rows' text, not the one between them.
    w->elementGrid()->setFocus();
    // This Ctrl+C is checked on ui.clipboard, the text clipboard, not on the element clipboard.
    QTest::keyClick(w->elementGrid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(ui.clipboard.contains(QStringLiteral("A"))) << ui.clipboard.toStdString();
    EXPECT_TRUE(ui.clipboard.contains(QStringLiteral("C"))) << ui.clipboard.toStdString();
    EXPECT_FALSE(ui.clipboard.contains(QStringLiteral("B"))) << ui.clipboard.toStdString();
}

// A sort moves highlighted elements apart; Delete then removes those and nothing between them.
TEST_F(ElementGridMenuTest, DeleteAfterASortRemovesTheElementsThatStayedHighlighted)
{
    JobWindow* w = jobWith({makeElement(900, 300, 1, "A"), makeElement(400, 300, 1, "B"), makeElement(800, 300, 1, "C"),
                            makeElement(300, 300, 1, "D"), makeElement(700, 300, 1, "E")});
    // Rows 2 and 3 are B (400) and C (800). Sorting by length gives A900, C800, E700, B400, D300,
    // so C lands on row 2 and B on row 4, with E between them.
    selectRows(w, 2, 3); // B and C
    entry(w, "Premaduzinielementa1")->trigger();
    ASSERT_EQ(w->elementGridModel()->cellText(2, C::Label), QStringLiteral("C"));
    ASSERT_EQ(w->elementGridModel()->cellText(4, C::Label), QStringLiteral("B"));
    w->elementGrid()->setFocus();
    // Delete removes only C and B, leaving A, E and D. Undo gives back the sorted list ACEBD with
    // B on row 4 again.
    QTest::keyClick(w->elementGrid(), Qt::Key_Delete);
    std::string labels;
    for (const Element& e : w->job().elements)
        labels += e.label();
    EXPECT_EQ(labels, "AED");
    w->undo();
    labels.clear();
    for (const Element& e : w->job().elements)
        labels += e.label();
    EXPECT_EQ(labels, "ACEBD");
    EXPECT_EQ(w->elementGridModel()->cellText(4, C::Label), QStringLiteral("B"));
}

TEST_F(ElementGridMenuTest, MultiplyAsksAgainEmptyAfterAWrongFactorAndRefusesTooLargeProducts)
{
    JobWindow* w = jobWith({makeElement(700, 300, 1), makeElement(600, 300, 3), makeElement(500, 300, 20000)});
    // "1,5" is no factor: asked again, empty, so that Enter (the default) multiplies by nothing
    // the operator did not type, never by 15.
    ui.inputs = {QStringLiteral("1,5")};
    // Only "1,5" is queued, so the repeated prompt gets no further answer. The quantities stay
    // unchanged and the job unmodified.
    entry(w, "Pomnozispisakelemenatasa1")->trigger();
    EXPECT_EQ(ui.events.count(QStringLiteral("input Unesite faktor mnozenja")), 2);
    EXPECT_EQ(quantities(w), (std::vector<int>{1, 3, 20000}));
    EXPECT_FALSE(w->isModified());

    // "2x" is refused and asked again, then "2" is accepted. That makes four prompts so far, and
    // every quantity doubles: 20000 becomes 40000.
    ui.inputs = {QStringLiteral("2x"), QStringLiteral("2")};
    entry(w, "Pomnozispisakelemenatasa1")->trigger();
    EXPECT_EQ(ui.events.count(QStringLiteral("input Unesite faktor mnozenja")), 4);
    EXPECT_EQ(quantities(w), (std::vector<int>{2, 6, 40000}));
    EXPECT_EQ(w->elementGridModel()->cellText(3, C::Quantity), QStringLiteral("40000"));

    // Doubling 40000 gives 80000, above 65535, the largest std::uint16_t, the type setQuantity is
    // given in the other test. No element changes, not even the first two, and one message is
    // shown.
    ui.inputs = {QStringLiteral("2")};
    entry(w, "Pomnozispisakelemenatasa1")->trigger();
    EXPECT_EQ(quantities(w), (std::vector<int>{2, 6, 40000}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Proizvod je prevelik")));

    // Rows 1 and 2 are multiplied by 3, giving 2→6 and 6→18. The third element stays at 40000.
    selectRows(w, 1, 2);
    ui.inputs = {QStringLiteral("3")};
    entry(w, "Pomnoziselektovaneelementesa1")->trigger();
    EXPECT_EQ(quantities(w), (std::vector<int>{6, 18, 40000}));

    // An empty string stands for a cancelled prompt, and the quantities stay as they were.
    ui.inputs = {QString()}; // cancelled
    entry(w, "Pomnoziselektovaneelementesa1")->trigger();
    EXPECT_EQ(quantities(w), (std::vector<int>{6, 18, 40000}));
}

TEST_F(ElementGridMenuTest, OversizeOnBandedSidesAndTyped)
{
    JobWindow* w =
        jobWith({banded(1000, 500, 1, {1, 1, 0, 0}), banded(800, 400, 1, {0, 0, 2, 0}), banded(600, 300, 1, {})});
    // "kt40" matches the catalogue's KT40 regardless of case.
    w->job().edgeBands = {jobBand(1, "KT22"), jobBand(2, "kt40")};
    // The first element has two sides banded with KT22 at 2 each, so 500 becomes 504. The second
    // has one side banded with KT40 at 1, so 800 becomes 801. The unbanded third is untouched.
    entry(w, "Postavinadmerunakantovanestranice1")->trigger();
    EXPECT_EQ(sizes(w), (std::vector<std::pair<int, int>>{{1000, 504}, {801, 400}, {600, 300}}));
    EXPECT_EQ(w->elementGridModel()->cellText(1, C::Width), QStringLiteral("504"));

    ui.inputs = {QStringLiteral("-3")};
    // -3 on all sides takes 3 off each dimension of every element: 1000x504 becomes 997x501.
    entry(w, "Postavinadmerunasvestranice1")->trigger();
    EXPECT_EQ(ui.events.last(), QStringLiteral("input Postavljanje nadmere na sve elemente"));
    EXPECT_EQ(sizes(w), (std::vector<std::pair<int, int>>{{997, 501}, {798, 397}, {597, 297}}));

    // Down to nothing: refused, nothing changes.
    selectRows(w, 3, 3);
    ui.inputs = {QStringLiteral("-297")};
    entry(w, "Postavinadmerunasvestraniceselektovanihelelenata1")->trigger();
    EXPECT_EQ(ui.events.at(ui.events.size() - 2), QStringLiteral("input Postavljanje nadmere na selektovane elemente"));
    EXPECT_EQ(sizes(w), (std::vector<std::pair<int, int>>{{997, 501}, {798, 397}, {597, 297}}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("element 3"))) << ui.messages[0].toStdString();

    // +3 on the same selected element alone restores 600x300.
    ui.inputs = {QStringLiteral("+3")};
    entry(w, "Postavinadmerunasvestraniceselektovanihelelenata1")->trigger();
    EXPECT_EQ(sizes(w), (std::vector<std::pair<int, int>>{{997, 501}, {798, 397}, {600, 300}}));
}

TEST_F(ElementGridMenuTest, SortsRebuildTheGrid)
{
    JobWindow* w =
        jobWith({makeElement(500, 300, 1, "C"), makeElement(700, 200, 1, "B"), makeElement(500, 400, 1, "A")});
    // Sorting by length puts the longest first. The two 500 lengths come out as 500x400 before
    // 500x300, not in their list order, leaving C on row 3.
    entry(w, "Premaduzinielementa1")->trigger();
    EXPECT_EQ(sizes(w), (std::vector<std::pair<int, int>>{{700, 200}, {500, 400}, {500, 300}}));
    EXPECT_EQ(w->elementGridModel()->cellText(1, C::Length), QStringLiteral("700"));
    EXPECT_EQ(w->elementGridModel()->cellText(3, C::Label), QStringLiteral("C"));
    EXPECT_TRUE(w->isModified());
    entry(w, "Premaoznacielementa1")->trigger();
    EXPECT_EQ(w->elementGridModel()->cellText(1, C::Label), QStringLiteral("A"));
    // Sorting by width is also longest first: 400, 300, 200.
    entry(w, "Premasirinielementa1")->trigger();
    EXPECT_EQ(sizes(w), (std::vector<std::pair<int, int>>{{500, 400}, {500, 300}, {700, 200}}));

    // The selection stays on the elements it was on: "C" moves from row 2 to row 3, "B" from
    // row 3 to row 2.
    selectRows(w, 2, 3);
    entry(w, "Premaoznacielementa1")->trigger();
    std::set<int> rows;
    for (const QModelIndex& index : w->elementGrid()->selectionModel()->selectedRows())
        rows.insert(index.row());
    EXPECT_EQ(rows, (std::set<int>{2, 3}));
    EXPECT_EQ(w->elementGridModel()->cellText(2, C::Label), QStringLiteral("B"));
    EXPECT_EQ(w->elementGridModel()->cellText(3, C::Label), QStringLiteral("C"));
    // Sorting by label moves C to row 3 and B to row 2. The highlight follows the elements, so the
    // same rows stay selected, and the current row follows C to row 3.
    EXPECT_EQ(w->elementGrid()->currentIndex().row(), 3); // the current row was on "C"
}

TEST_F(ElementGridMenuTest, AnOpenMenuOwnsTheKeyboard)
{
    JobWindow* w = jobWith({makeElement(500, 300, 1, "C"), makeElement(700, 200, 1, "B")});
    QTableView* grid = w->elementGrid();
    // Row 1 is current before the menu opens, so any key reaching the grid would move it.
    grid->setCurrentIndex(grid->model()->index(1, C::Length));
    QMenu* pm1 = w->elementGridMenu();
    pm1->popup(grid->viewport()->mapToGlobal(QPoint(10, 10)));
    // Keys are sent only after the menu is exposed. Otherwise they would go elsewhere and the test
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pm1, 1000));
    for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left})
        QTest::keyClick(pm1, k);
    // The grid's row and the window's page did not move; the menu's highlight did.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // Neither the grid row nor the window page moved, even with Left and Right among the keys
    // sent.
    EXPECT_EQ(w->pages()->currentIndex(), JobWindow::ElementsPage);
    EXPECT_NE(pm1->activeAction(), nullptr);
    pm1->close();
}

TEST_F(ElementGridMenuTest, TextureCommandsRefuseTheEmptyRow)
{
    Element textured = banded(800, 400, 1, {1, 2, 3, 0});
    textured.setTexture(1);
    JobWindow* w = jobWith({textured, makeElement(600, 300, 1)});
    auto textures = [w] {
        std::vector<int> v;
        for (const Element& e : w->job().elements)
            v.push_back(e.texture());
        return v;
    };
    // A selection that includes the empty row makes the whole command refuse. The textures stay
    // {1, 0} and the job stays unmodified.
    selectRows(w, 0, 2);
    entry(w, "Postavinaselektovaneelemente1")->trigger();
    EXPECT_EQ(textures(), (std::vector<int>{1, 0}));
    EXPECT_FALSE(w->isModified());

    selectRows(w, 1, 2);
    // Only the textured element rotates, from 800x400 to 400x800. Its bands move with it: the
    // length sides now show bands 3 and 0, the width sides bands 1 and 2.
    entry(w, "Kontratexturanaselektovanimelementima1")->trigger();
    EXPECT_EQ(sizes(w), (std::vector<std::pair<int, int>>{{400, 800}, {600, 300}}));
    EXPECT_EQ(w->elementGridModel()->cellText(1, C::LengthBands), QStringLiteral("3, 0"));
    EXPECT_EQ(w->elementGridModel()->cellText(1, C::WidthBands), QStringLiteral("1, 2"));

    selectRows(w, 2, 2);
    // Texturing row 2 alone gives {1, 1}, and the grid marks the texture with "+".
    entry(w, "Postavinaselektovaneelemente1")->trigger();
    EXPECT_EQ(textures(), (std::vector<int>{1, 1}));
    EXPECT_EQ(w->elementGridModel()->cellText(2, C::Texture), QStringLiteral("+"));
    entry(w, "Uklonisasvihelemenata1")->trigger();
    EXPECT_EQ(textures(), (std::vector<int>{0, 0}));
    // Both elements are textured again, then both rotate. 400x800 goes back to 800x400, and
    // 600x300 becomes 300x600.
    entry(w, "Postavinasveelemente1")->trigger();
    entry(w, "Kontratexturanasvimelementima1")->trigger();
    EXPECT_EQ(sizes(w), (std::vector<std::pair<int, int>>{{800, 400}, {300, 600}}));
}

TEST_F(ElementGridMenuTest, PriorityCombinesEqualElementsWhenTheSettingSaysSo)
{
    // The old main window is destroyed before start builds a new one on the same folder with
    // merging switched on.
    main.reset();
    SettingsBlock settings = workshopSettings();
    settings.setMergeEqualElements(1);
    start(settings);
    Element first = makeElement(700, 300, 2, "A");
    first.setPriority(1);
    // The first and third elements differ only in quantity and priority. Setting priority 1 on row
    // 3 makes them equal, so they merge into the first position with 2 + 5 = 7. That leaves the
    // list {7, 1} and 3 grid rows.
    JobWindow* w = jobWith({first, makeElement(500, 300, 1), makeElement(700, 300, 5, "A")});
    selectRows(w, 3, 3);
    entry(w, "Postaviprioritet1")->trigger();
    EXPECT_EQ(quantities(w), (std::vector<int>{7, 1}));
    EXPECT_EQ(w->elementGridModel()->rowCount(), 3);
}

TEST_F(ElementGridMenuTest, ChangeMaterialGivesTheSelectedElementsTheCurrentMaterial)
{
    JobWindow* w = jobWith({makeElement(700, 300, 1), makeElement(600, 300, 1), makeElement(500, 300, 1)});
    w->job().materials = {catalogueBoard("M1", "Iveral bela"), catalogueBoard("M2", "Iveral siva")};
    w->fillMaterialChoice();
    // Index 1 of the choice is M2, the job's second material, so the selected elements get
    // material index 2. Element 1 keeps index 0, and the current row goes back to 0.
    w->materialChoice()->setCurrentIndex(1);
    selectRows(w, 2, 3);
    entry(w, "Promenimaterijalzaelementenaselmat1")->trigger();
    std::vector<int> indices;
    for (const Element& e : w->job().elements)
        indices.push_back(e.materialIndex());
    EXPECT_EQ(indices, (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(w->elementGridModel()->cellText(3, C::Material), QStringLiteral("M2"));
    EXPECT_EQ(w->elementGrid()->currentIndex().row(), 0);
}

TEST_F(ElementGridMenuTest, CorrectionOpensTheEntryDialogOnAnElementOnly)
{
    JobWindow* w = jobWith({makeElement(700, 300, 1)});
    QSignalSpy requests(w, &JobWindow::entryDialogRequested);
    // On the empty row no request is made. On an element, one request is emitted with true as its
    // argument, and the entry dialog opens in correcting mode.
    selectRows(w, 0, 0);
    entry(w, "Izmenapodataka1")->trigger();
    EXPECT_EQ(requests.count(), 0);
    selectRows(w, 1, 1);
    entry(w, "Izmenapodataka1")->trigger();
    ASSERT_EQ(requests.count(), 1);
    EXPECT_TRUE(requests.at(0).at(0).toBool());
    ASSERT_NE(main->entryDialog(), nullptr);
    EXPECT_TRUE(main->entryDialog()->correcting());
}

TEST_F(ElementGridMenuTest, ColoursGoToTheSettingsAndTheGrids)
{
    JobWindow* w = jobWith({});
    // The queued colour answers the dialog. The dialog was preset with white, the setting's
    // previous value.
    ui.colours = {QColor(255, 0, 0)};
    entry(w, "Selektovanitekst1")->trigger();
    EXPECT_EQ(ui.colourDialogs.back(), QColor(255, 255, 255)); // preset with the setting
    // The colour is stored with red in the low byte. Red (255,0,0) gives 0x000000FF. Likewise,
    // (1,2,3) gives 0x00030201 and (10,20,30) gives 0x001E140A.
    EXPECT_EQ(main->settings().selectedTextColour(), 0x000000FFu);
    EXPECT_EQ(main->gridColours()->selectedText, QColor(255, 0, 0));

    ui.colours = {QColor(0, 128, 0)};
    entry(w, "Pozadinaselteksta1")->trigger();
    EXPECT_EQ(main->gridColours()->selectedBackground, QColor(0, 128, 0));

    ui.colours = {QColor(1, 2, 3)};
    entry(w, "Pozadinaglavnogprozora1")->trigger();
    EXPECT_EQ(main->settings().mainWindowBackgroundColour(), 0x00030201u);
    EXPECT_EQ(main->mdiArea()->background().color(), QColor(1, 2, 3));

    ui.colours = {QColor(10, 20, 30)};
    entry(w, "Pozadinakontrola1")->trigger();
    EXPECT_EQ(main->settings().controlsBackgroundColour(), 0x001E140Au);
    // No colour is queued for this dialog, so the setting keeps the earlier value. None of the
    // colour commands touch the job's modified state.
    entry(w, "Pozadinakontrola1")->trigger(); // cancelled: the setting stays
    EXPECT_EQ(main->settings().controlsBackgroundColour(), 0x001E140Au);
    EXPECT_FALSE(w->isModified());
}

} // namespace
} // namespace korvadel::testing
