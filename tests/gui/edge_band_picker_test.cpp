// The edge-band picker "KANT TRAKE": the catalogue and recommended grids, search, filters,
// sorting, choosing by keyboard and mouse, the drag data, the kept window state, and the
// recommendations following the job window's current material.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include "entry/edge_band_picker.h"
#include "gui_fixture.h"
#include "jobwindow/job_window.h"
#include "model/records/catalogue_records.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

// Checks the edge band picker window against a small workshop folder. Before each test the fixture
// writes a catalogue file of four band records and a TableKT.csv that maps material codes to
// recommended band codes, then starts the main window, opens the picker for IVERAL18 and clears
// the logged events. connect() appends each code the picker emits through bandChosen to chosen,
// and it can make that receiver throw. The other helpers drive the grids with QTest keys and mouse
// events and read cells back from the models. Row 0 of both grids is an empty row, so the
// catalogue bands start at row 1 in file order: K205, K22, K2, M10.
EdgeBandType band(const char* code, const char* label, double thickness, std::uint16_t width, float stock = 100,
                  float critical = 0)
{
    // Every band gets price 1.5, which the catalogue grid shows as "1.50". Stock and critical
    // stock come from the arguments, so only K22, with stock 10 and critical stock 10, sits at its
    // critical value.
    EdgeBandType b;
    b.setCode(code);
    b.setLabel(label);
    b.setThickness(thickness);
    b.setBandWidth(width);
    b.setPrice(1.5);
    b.setStock(stock);
    b.setCriticalStock(critical);
    return b;
}

class EdgeBandPickerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder.writeSettings(workshopSettings());
        // The catalogue holds the raw bytes of each record, one after another, with nothing
        // written before them.
        QFile catalogue(folder.file(QStringLiteral("KTraka.T01")));
        ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
        // This order is the grid order until a sort action is triggered: K205 is row 1, K22 row 2,
        // K2 row 3 and M10 row 4.
        for (const EdgeBandType& b :
             {band("K205", "Abs bela 22x2", 2.0, 22), band("K22", "Abs hrast 22x0.45", 0.45, 22, 10, 10),
              band("K2", "Pvc siva 42x2", 2.0, 42), band("M10", "Melamin 22x0.4", 0.4, 22)})
            catalogue.write(reinterpret_cast<const char*>(b.bytes().data()), static_cast<qint64>(b.bytes().size()));
        catalogue.close();
        // IVERAL18's line ends in CR LF and MDF19's in a bare LF, so the test covers both line
        // ends. NEMA-1 has no catalogue entry and shows how an unknown recommendation is listed.
        writeTableKt("IVERAL18,K2,NEMA-1,K22\r\nMDF19,M10\n");
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        open("IVERAL18");
        // Starting the window and opening the picker may already have logged events. Clearing them
        // lets each test count only its own beeps and pauses.
        ui.events.clear();
    }

    void TearDown() override
    {
        // slot is a QPointer, so it is null once the picker object is gone.
        if (slot)
            slot->close();
    }

    void writeTableKt(const QByteArray& text)
    {
        QFile f(folder.file(QStringLiteral("TableKT.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    void open(const std::string& material)
    {
        // toggle opens a picker for the material and keeps it in slot. On a picker that is already
        // open it closes it and returns nullptr, which the closing test relies on. A failed ASSERT
        // here leaves only this helper, not the calling test.
        picker = EdgeBandPicker::toggle(slot, *main, material, nullptr);
        ASSERT_NE(picker, nullptr);
        connect();
        QApplication::setActiveWindow(picker);
    }

    void connect()
    {
        // The lambda has no receiver object, so it stays connected as long as the picker exists.
        // Each code is recorded before the optional throw, so a choice whose handler fails is
        // still counted.
        QObject::connect(picker, &EdgeBandPicker::bandChosen, [this](const std::string& code) {
            chosen.push_back(code);
            if (throwOnChoice)
                throw std::runtime_error("the band list is full");
        });
    }

    [[nodiscard]] QLineEdit* field(const char* name) const
    {
        return picker->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Rows count the empty row 0, so a search that finds nothing gives 0.
    [[nodiscard]] int currentRow() const { return picker->catalogueGrid()->currentIndex().row(); }
    [[nodiscard]] QString cell(QTableView* grid, int row, int column) const
    {
        return grid->model()->index(row, column).data().toString();
    }
    // Reads the picker's filtered and sorted choice rather than the grid, so the empty row is left
    // out: one shown code means a grid of two rows.
    [[nodiscard]] std::vector<std::string> shownCodes() const
    {
        std::vector<std::string> codes;
        for (const EdgeBandType& b : picker->choice().entries())
            codes.push_back(b.code());
        return codes;
    }
    // The first click of a double click arrives as a click of its own.
    static void doubleClick(QTableView* grid, QPoint at)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    static void moveWithLeftButton(QWidget* w, QPoint to)
    {
        // The move changes no button but reports the left button as held, which is the state in
        // which a view starts a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(w->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    void typeAndEnter(const char* name, const QString& text)
    {
        QLineEdit* f = field(name);
        f->setFocus();
        QTest::keyClicks(f, text);
        enter(f);
    }

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
    QPointer<EdgeBandPicker> slot;
    EdgeBandPicker* picker = nullptr;
    std::vector<std::string> chosen;
    bool throwOnChoice = false;
};

TEST_F(EdgeBandPickerTest, ShowsTheCatalogueAndTheBandsRecommendedForTheMaterial)
{
    EXPECT_EQ(picker->windowTitle(), "KANT TRAKE");
    EXPECT_TRUE(picker->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(picker->isModal());
    EXPECT_EQ(picker->minimumHeight(), 400);
    // openPicker returns the picker that is open; the closing test later waits for it to become
    // null.
    EXPECT_EQ(EdgeBandPicker::openPicker(), picker);

    QTableView* sg1 = picker->catalogueGrid();
    QTableView* sg2 = picker->recommendedGrid();
    EXPECT_EQ(sg1->objectName(), "SG1");
    EXPECT_EQ(sg1->model()->headerData(5, Qt::Horizontal).toString(), "STANJE [m]");
    // Five rows: the empty row 0 and the four catalogue bands in file order.
    ASSERT_EQ(sg1->model()->rowCount(), 5);
    // Row 2 is K22: its number, code, label, thickness, price with two decimals and stock with
    // three decimals.
    const QStringList row2 = {"002", "K22", "Abs hrast 22x0.45", "0.45", "1.50", "10.000"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(cell(sg1, 2, c), row2[c]) << c;
    EXPECT_TRUE(cell(sg1, 0, 1).isEmpty());
    // K22 is at its critical stock.
    EXPECT_EQ(sg1->model()->index(2, 1).data(Qt::BackgroundRole), QVariant(QColor(252, 220, 215)));
    EXPECT_EQ(sg1->model()->index(2, 1).data(Qt::ForegroundRole), QVariant(QColor(105, 105, 105)));
    // K205 has stock 100, above its critical 0, so its row gets no background.
    EXPECT_EQ(sg1->model()->index(1, 1).data(Qt::BackgroundRole), QVariant());

    // An unknown code is listed with empty name, price and stock; the marking follows the
    // catalogue entry.
    ASSERT_EQ(sg2->model()->rowCount(), 4);
    // Recommended rows follow the CSV line: the empty row, then K2, NEMA-1 and K22.
    EXPECT_EQ(cell(sg2, 1, 1), "K2");
    EXPECT_EQ(cell(sg2, 1, 2), "Pvc siva 42x2");
    EXPECT_EQ(cell(sg2, 2, 1), "NEMA-1");
    for (int c : {2, 4, 5})
        EXPECT_TRUE(cell(sg2, 2, c).isEmpty()) << c;
    // Column 3 still shows 0.00 for the unknown code.
    EXPECT_EQ(cell(sg2, 2, 3), "0.00");
    // Row 3 is K22, and it gets the same marking as in the catalogue grid.
    EXPECT_EQ(sg2->model()->index(3, 0).data(Qt::BackgroundRole), QVariant(QColor(252, 220, 215)));

    // LF lines, a material without a line, no material, no file: all quietly.
    picker->setMaterialCode("MDF19");
    // MDF19's LF-ended line gives its one band, M10.
    ASSERT_EQ(picker->recommended().size(), 1u);
    EXPECT_EQ(picker->recommended()[0].band.code(), "M10");
    picker->setMaterialCode("IVERAL25");
    EXPECT_TRUE(picker->recommended().empty());
    picker->setMaterialCode("");
    EXPECT_TRUE(picker->recommended().empty());
    QFile::remove(folder.file(QStringLiteral("TableKT.csv")));
    picker->setMaterialCode("IVERAL18");
    EXPECT_TRUE(picker->recommended().empty());
    // Without the table file only the empty row is left.
    EXPECT_EQ(sg2->model()->rowCount(), 1);
    // None of these cases beeped or showed a message.
    EXPECT_TRUE(ui.events.isEmpty()) << ui.events.join(", ").toStdString();
}

TEST_F(EdgeBandPickerTest, SearchMovesTheRowAndLeavesTheFieldAsTyped)
{
    QLineEdit* code = field("Edit1");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("k"));
    // Typed letters appear in upper case in the field.
    EXPECT_EQ(code->text(), "K");
    EXPECT_EQ(currentRow(), 3); // K2, the shortest code beginning with K
    QTest::keyClicks(code, QStringLiteral("2"));
    EXPECT_EQ(currentRow(), 3); // K2 itself
    QTest::keyClicks(code, QStringLiteral("0"));
    // K20 matches only K205, in row 1.
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(code->text(), "K20");
    QTest::keyClicks(code, QStringLiteral("X"));
    // K20X matches nothing, so the empty row 0 becomes current.
    EXPECT_EQ(currentRow(), 0);

    QLineEdit* label = field("Edit2");
    label->setFocus();
    QTest::keyClicks(label, QStringLiteral("mel"));
    EXPECT_EQ(label->text(), "MEL");
    // The label field searches the labels: MEL finds Melamin 22x0.4 in row 4.
    EXPECT_EQ(currentRow(), 4);

    // Without K2 on the list, K22 is the shorter of K22 and K205.
    typeAndEnter("Edit6", QStringLiteral("22"));
    code->clear();
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("K2"));
    EXPECT_EQ(cell(picker->catalogueGrid(), currentRow(), 1), "K22");
}

TEST_F(EdgeBandPickerTest, FilterWithAMatchTurnsRedWithoutOneBeepsAndShowsEverything)
{
    QLabel* caption = picker->findChild<QLabel*>(QStringLiteral("Label5"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "FILTER:");
    // Applying a filter empties the code search field, as checked below.
    field("Edit1")->setText(QStringLiteral("K"));

    typeAndEnter("Edit5", QStringLiteral("0,45")); // a comma separates the decimals too
    EXPECT_EQ(shownCodes(), std::vector<std::string>{"K22"});
    // Two rows remain: the empty row and K22, the only band that is 0.45 thick.
    EXPECT_EQ(picker->catalogueGrid()->model()->rowCount(), 2);
    EXPECT_TRUE(field("Edit1")->text().isEmpty());
    // The red bold caption and the bold Edit3 show that a filter is applied.
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(field("Edit3")->font().bold());
    EXPECT_EQ(ui.beeps(), 0);
    // A width that is no number is refused with a beep (not read as 20); the filter stays.
    typeAndEnter("Edit6", QStringLiteral("2a"));
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(shownCodes(), std::vector<std::string>{"K22"});
    field("Edit6")->clear();
    ui.events.clear();

    field("Edit5")->clear();
    typeAndEnter("Edit4", QStringLiteral("abs"));
    typeAndEnter("Edit3", QStringLiteral("k2"));
    // Label abs together with code k2 keeps K205 and K22. K2 is a Pvc band, so it drops out.
    EXPECT_EQ(shownCodes(), (std::vector<std::string>{"K205", "K22"}));

    typeAndEnter("Edit6", QStringLiteral("42"));
    // With the other filters still set, a width of 42 leaves no band, and ui.beeps() reaches 3.
    // Two "pause 50" events are logged since the clear above. Every filter field is then emptied
    // and all four bands come back.
    EXPECT_EQ(ui.beeps(), 3);
    EXPECT_EQ(ui.events.count(QStringLiteral("pause 50")), 2);
    for (const char* name : {"Edit3", "Edit4", "Edit5", "Edit6"})
        EXPECT_TRUE(field(name)->text().isEmpty()) << name;
    EXPECT_EQ(shownCodes().size(), 4u);
    EXPECT_FALSE(caption->font().bold());
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(EdgeBandPickerTest, SortPopupOrdersByCodeOrLabel)
{
    QMenu* popup = picker->popupMenu();
    // The SORTIRANJE submenu holds the two sort actions, which are found by object name.
    QAction* sorting = popup->findChild<QMenu*>(QStringLiteral("SORTIRANJE1"))->menuAction();
    EXPECT_EQ(sorting->text(), "SORTIRANJE");
    QAction* byCode = popup->findChild<QAction*>(QStringLiteral("Premasifri1"));
    QAction* byLabel = popup->findChild<QAction*>(QStringLiteral("Premaoznaci1"));
    ASSERT_TRUE(byCode && byLabel);
    EXPECT_EQ(byCode->text(), "Prema sifri");
    byCode->trigger();
    // By code the order is plain text order: K2, K205, K22, M10.
    EXPECT_EQ(shownCodes(), (std::vector<std::string>{"K2", "K205", "K22", "M10"}));
    EXPECT_EQ(cell(picker->catalogueGrid(), 1, 1), "K2");
    // The search follows the new order.
    QTest::keyClicks(field("Edit1"), QStringLiteral("K22"));
    // In the new order K22 is row 3, after the empty row, K2 and K205.
    EXPECT_EQ(currentRow(), 3);
    byLabel->trigger();
    // By label the order is Abs bela, Abs hrast, Melamin, Pvc siva.
    EXPECT_EQ(shownCodes(), (std::vector<std::string>{"K205", "K22", "M10", "K2"}));
}

TEST_F(EdgeBandPickerTest, ChoosesByEnterAndDoubleClickAndSwallowsTheOwnersErrors)
{
    QTableView* sg1 = picker->catalogueGrid();
    // The empty row chooses nothing.
    sg1->setFocus();
    enter(sg1);
    EXPECT_TRUE(chosen.empty());

    // Enter on row 2 chooses K22.
    sg1->setCurrentIndex(sg1->model()->index(2, 1));
    enter(sg1);
    // The search moves to row 4, M10, and Enter in the search field chooses it.
    QTest::keyClicks(field("Edit2"), QStringLiteral("MEL"));
    enter(field("Edit2"));
    const QRect row3 = sg1->visualRect(sg1->model()->index(3, 2));
    // Row 3 is K2, and the double click chooses it.
    doubleClick(sg1, row3.center());

    QTableView* sg2 = picker->recommendedGrid();
    // Recommended row 2 is NEMA-1, which is chosen although the catalogue lacks it.
    doubleClick(sg2, sg2->visualRect(sg2->model()->index(2, 1)).center());
    EXPECT_EQ(chosen, (std::vector<std::string>{"K22", "M10", "K2", "NEMA-1"}));

    throwOnChoice = true;
    // The current catalogue row is still K2. The handler records it and then throws, and the
    // picker stays open.
    enter(sg1);
    EXPECT_EQ(chosen.size(), 5u);
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(EdgeBandPickerTest, ACatalogueRowDragsItsCode)
{
    QAbstractItemModel* model = picker->catalogueGrid()->model();
    EXPECT_TRUE(model->flags(model->index(2, 3)).testFlag(Qt::ItemIsDragEnabled));
    // The empty row 0 cannot be dragged, and it gives no MIME data.
    EXPECT_FALSE(model->flags(model->index(0, 3)).testFlag(Qt::ItemIsDragEnabled));
    std::unique_ptr<QMimeData> mime(model->mimeData({model->index(2, 3)}));
    ASSERT_TRUE(mime);
    EXPECT_TRUE(mime->hasFormat(QString::fromLatin1(EdgeBandPicker::kBandCodeMimeType)));
    EXPECT_EQ(EdgeBandPicker::bandCodeFromMime(mime.get()), std::optional<std::string>("K22"));
    // The code is also carried as plain text.
    EXPECT_EQ(mime->text(), "K22");
    EXPECT_EQ(model->mimeData({model->index(0, 0)}), nullptr);

    // Pressing on a row and moving 2 pixels drags that row's code.
    QTableView* sg1 = picker->catalogueGrid();
    const QPoint start = sg1->visualRect(model->index(2, 2)).center();
    QTest::mousePress(sg1->viewport(), Qt::LeftButton, {}, start);
    moveWithLeftButton(sg1->viewport(), start + QPoint(1, 0));
    // One pixel of movement starts no drag.
    EXPECT_EQ(sg1->findChild<QDrag*>(), nullptr);
    // The offscreen platform ends the drag at once; the drag object holds what it carried.
    moveWithLeftButton(sg1->viewport(), start + QPoint(2, 0));
    auto* drag = sg1->findChild<QDrag*>();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(EdgeBandPicker::bandCodeFromMime(drag->mimeData()), std::optional<std::string>("K22"));
    QTest::mouseRelease(sg1->viewport(), Qt::LeftButton, {}, start + QPoint(2, 0));

    QMimeData other;
    other.setText(QStringLiteral("K22"));
    // Plain text alone is not read as a band code, and a null pointer gives no code.
    EXPECT_EQ(EdgeBandPicker::bandCodeFromMime(&other), std::nullopt);
    EXPECT_EQ(EdgeBandPicker::bandCodeFromMime(nullptr), std::nullopt);
}

TEST_F(EdgeBandPickerTest, ClosingKeepsPlacementWidthsAndPanelHeightForTheNextOpening)
{
    picker->resize(700, 520);
    picker->catalogueGrid()->setColumnWidth(2, 333);
    auto* splitter = picker->findChild<QSplitter*>(QStringLiteral("Splitter1"));
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    // Gives the lower panel 120 pixels, inside the 50..450 range that the picker accepts.
    splitter->setSizes({total - 120, 120});
    bool closedCalled = false;
    QObject::connect(picker, &EdgeBandPicker::pickerClosed, [&] { closedCalled = true; });

    // toggle on the open picker closes it, returns nullptr and stores the window state in the main
    // window's user interface block.
    EXPECT_EQ(EdgeBandPicker::toggle(slot, *main, "IVERAL18", nullptr), nullptr);
    EXPECT_TRUE(closedCalled);
    const UserInterfaceBlock& state = main->userInterface();
    EXPECT_EQ(state.placement(PlacementSlot::EdgeBandPicker).valid(), 1);
    EXPECT_EQ(state.placement(PlacementSlot::EdgeBandPicker).width(), 700);
    EXPECT_EQ(state.columnWidth(ColumnWidthSlot::EdgeBandPicker, 2), 333);
    EXPECT_EQ(state.pickerPanelHeight(), 120);
    // The picker is gone only after queued events have run, so the test waits before reopening it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return EdgeBandPicker::openPicker() == nullptr; }));

    open("IVERAL18");
    EXPECT_EQ(picker->width(), 700);
    EXPECT_EQ(picker->catalogueGrid()->columnWidth(2), 333);
    // Both grids take the stored column width.
    EXPECT_EQ(picker->recommendedGrid()->columnWidth(2), 333);
    // The panel height is checked only after the window has been shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    EXPECT_EQ(picker->panelHeight(), 120);

    // A stored height outside 50..450 is not taken.
    slot->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return EdgeBandPicker::openPicker() == nullptr; }));
    // 600 is above 450, so the reopened picker uses another height, one of at least 50.
    main->userInterface().setPickerPanelHeight(600);
    open("IVERAL18");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    EXPECT_NE(picker->panelHeight(), 600);
    EXPECT_GE(picker->panelHeight(), 50);
}

TEST_F(EdgeBandPickerTest, MinimisingThePickerMinimisesTheProgram)
{
    picker->showMinimized();
    EXPECT_TRUE(main->isMinimized());
    // When KORVADEL_PICKER_SHOT is set, the test also saves a picture of the picker to that path.
    if (qEnvironmentVariableIsSet("KORVADEL_PICKER_SHOT")) {
        picker->showNormal();
        picker->setMaterialCode("IVERAL18");
        picker->grab().save(qEnvironmentVariable("KORVADEL_PICKER_SHOT"));
    }
}

TEST_F(EdgeBandPickerTest, RecommendationsFollowTheJobWindowsCurrentMaterial)
{
    JobWindow* window = main->commands().newJob();
    ASSERT_NE(window, nullptr);
    for (const char* code : {"IVERAL18", "MDF19"}) {
        JobMaterial m;
        m.setCode(code);
        // With two materials in the job, ComboBox2 has two entries after fillMaterialChoice.
        window->job().materials.push_back(m);
    }
    window->fillMaterialChoice();
    auto* comboBox2 = window->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    ASSERT_NE(comboBox2, nullptr);
    comboBox2->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the test emits it the way a user's choice
    // would.
    emit comboBox2->activated(1);
    EXPECT_EQ(picker->materialCode(), "MDF19");
    ASSERT_EQ(picker->recommended().size(), 1u);
    EXPECT_EQ(picker->recommended()[0].band.code(), "M10");

    comboBox2->setCurrentIndex(0);
    // Activating the job window again sends its current material, IVERAL18, to the picker, which
    // recommends K2, NEMA-1 and K22.
    window->windowActivated();
    EXPECT_EQ(picker->materialCode(), "IVERAL18");
    EXPECT_EQ(picker->recommended().size(), 3u);
}

} // namespace
} // namespace korvadel::testing
