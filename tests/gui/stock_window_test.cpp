// "Ostaci i zalihe": the stock window driven by keys; every change reaches the file at once,
// merged with what another computer changed meanwhile, and is undone and redone the same way.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "layout/offcut_stock.h"
#include "print/label_layout.h"
#include "shell/stock_window.h"

using namespace korvadel;
using namespace korvadel::testing;
using layout::Offcut;
using layout::OffcutGrain;

namespace {

struct StockWindowTest : ::testing::Test {
    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
    StockWindow* window = nullptr;

    void SetUp() override
    {
        folder.writeSettings(workshopSettings());
        changeFile([](layout::Stock& stock) {
            (void)stock.add({"", "IV18", 1500, 800, OffcutGrain::Along, "K7MX4A", "2026-01-05", "regal 1"});
            (void)stock.add({"", "MDF19", 600, 400, OffcutGrain::None, "", "2026-01-06", "regal 3"});
            stock.setBoards("IV18", 5);
        });
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        main->findChild<QAction*>(QStringLiteral("ToolButtonZalihe"))->trigger();
        window = main->stockWindow();
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // What another computer does to the stock meanwhile.
    void changeFile(const std::function<void(layout::Stock&)>& change) const
    {
        const layout::StockChange done = layout::changeStock(folder.path(), [&](layout::Stock& stock, std::string&) {
            change(stock);
            return true;
        });
        ASSERT_TRUE(done.done) << done.error;
    }
    [[nodiscard]] layout::Stock file() const { return layout::readStock(folder.path()).stock; }
    [[nodiscard]] Offcut inFile(const char* id) const
    {
        const layout::Stock stock = file();
        const Offcut* o = stock.find(id);
        return o ? *o : Offcut{};
    }

    [[nodiscard]] int rowOf(const char* id) const
    {
        QAbstractItemModel* model = window->offcutTable()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, StockWindow::Id).data().toString() == QLatin1String(id))
                return row;
        return -1;
    }

    // Types `text` into an offcut's cell as an operator does: F2, the text, Enter.
    void typeInto(const char* id, StockWindow::Column column, const QString& text) const
    {
        QTableView* table = window->offcutTable();
        table->setFocus();
        const int row = rowOf(id);
        ASSERT_GE(row, 0) << id;
        table->setCurrentIndex(table->model()->index(row, column));
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keySequence(editor, QKeySequence::SelectAll);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits on the next turn of the event loop, and the window writes the
        // change on the turn after.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void pressOn(const char* id, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTableView* table = window->offcutTable();
        table->setFocus();
        table->setCurrentIndex(table->model()->index(rowOf(id), StockWindow::Id));
        QTest::keyClick(table, key, modifiers);
        QApplication::processEvents();
    }
};

TEST_F(StockWindowTest, KeysAddCorrectFilterAndRemoveOffcutsAndCountBoardsEachWrittenAtOnce)
{
    // Insert: material and size in one line; the new offcut is in the file with the next id.
    ui.inputs.push_back(QStringLiteral("IV18 700x300"));
    QTest::keyClick(window->offcutTable(), Qt::Key_Insert);
    ASSERT_EQ(file().offcuts.size(), 3u);
    EXPECT_EQ(inFile("S003").length, 700);
    EXPECT_EQ(inFile("S003").material, "IV18");
    EXPECT_EQ(window->offcutTable()->currentIndex().siblingAtColumn(StockWindow::Id).data().toString(),
              QStringLiteral("S003"));

    typeInto("S003", StockWindow::Where, QStringLiteral("regal 2"));
    typeInto("S003", StockWindow::Grain, QStringLiteral("d"));
    EXPECT_EQ(inFile("S003").where, "regal 2");
    EXPECT_EQ(inFile("S003").grain, OffcutGrain::Along);
    // A width over the length turns the offcut: the length stays the longer side and the grain
    // still runs the same way on the board.
    typeInto("S003", StockWindow::Width, QStringLiteral("900"));
    EXPECT_EQ(inFile("S003").length, 900);
    EXPECT_EQ(inFile("S003").width, 700);
    EXPECT_EQ(inFile("S003").grain, OffcutGrain::Across);
    // Refused text changes nothing.
    typeInto("S003", StockWindow::Length, QStringLiteral("abc"));
    EXPECT_EQ(inFile("S003").length, 900);
    EXPECT_TRUE(ui.messages.back().startsWith(QStringLiteral("Mera ostatka"))) << ui.messages.back().toStdString();

    // Ctrl+F finds by any text, the material box by material.
    QTest::keyClick(window->offcutTable(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->searchField());
    QTest::keyClicks(window->searchField(), QStringLiteral("regal 2"));
    EXPECT_EQ(window->offcutTable()->model()->rowCount(), 1);
    window->searchField()->clear();
    window->filterMaterial(QStringLiteral("MDF19"));
    EXPECT_EQ(window->offcutTable()->model()->rowCount(), 1);
    window->filterMaterial(QString());
    EXPECT_EQ(window->offcutTable()->model()->rowCount(), 3);
    if (qEnvironmentVariableIsSet("KORVADEL_STOCK_SHOT")) // to look at it
        window->grab().save(qEnvironmentVariable("KORVADEL_STOCK_SHOT"));

    // Delete asks, No by default.
    ui.answers.push_back(Answer::No);
    pressOn("S002", Qt::Key_Delete);
    EXPECT_EQ(ui.questionButtons.back(), QuestionButtons::YesNoDefaultNo);
    EXPECT_NE(file().find("S002"), nullptr);
    ui.answers.push_back(Answer::Yes);
    pressOn("S002", Qt::Key_Delete);
    EXPECT_EQ(file().find("S002"), nullptr);
    const layout::Stock removed = file();

    // Whole boards: Ctrl+B with material and count, a number typed in the boards table, nothing
    // for unlimited.
    ui.inputs.push_back(QStringLiteral("MDF19 2"));
    QTest::keyClick(window->offcutTable(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(file().boardsOf("MDF19"), 2);
    EXPECT_TRUE(window->editBoards("IV18", QStringLiteral("7")));
    EXPECT_EQ(file().boardsOf("IV18"), 7);
    ui.inputs.push_back(QStringLiteral("MDF19"));
    QTest::keyClick(window->offcutTable(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(file().boardsOf("MDF19"), std::nullopt);
    EXPECT_EQ(window->boardTable()->rowCount(), 1);

    // Ctrl+Z goes back step by step through the file, Ctrl+Y forward again.
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(window->offcutTable(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(file().boards, removed.boards);
    QTest::keyClick(window->offcutTable(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(inFile("S002").where, "regal 3");
    QTest::keyClick(window->offcutTable(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(file().find("S002"), nullptr);
    for (int step = 0; step < 8; ++step)
        QTest::keyClick(window->offcutTable(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(file().offcuts.size(), 2u);
    EXPECT_EQ(file().find("S003"), nullptr);
    EXPECT_EQ(file().boardsOf("IV18"), 5);
    EXPECT_FALSE(window->canUndo());
}

TEST_F(StockWindowTest, AnotherComputersChangesAreKeptAndAClashIsTold)
{
    // Meanwhile another computer says where S001 stands and adds an offcut.
    changeFile([](layout::Stock& stock) {
        stock.find("S001")->where = "regal 9";
        (void)stock.add({"", "IV18", 900, 500, OffcutGrain::None, "", "2026-01-07", ""});
    });
    typeInto("S001", StockWindow::Length, QStringLiteral("1400"));
    EXPECT_EQ(inFile("S001").length, 1400);
    EXPECT_EQ(inFile("S001").where, "regal 9");
    EXPECT_NE(file().find("S003"), nullptr);
    EXPECT_GE(rowOf("S003"), 0); // shown now
    // Its undo takes back the length only.
    QTest::keyClick(window->offcutTable(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(inFile("S001").length, 1500);
    EXPECT_EQ(inFile("S001").where, "regal 9");
    QTest::keyClick(window->offcutTable(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(inFile("S001").length, 1400);
    const std::size_t told = ui.messages.size();

    // Both change the same field: the window's change is refused and said, the file's shown.
    changeFile([](layout::Stock& stock) { stock.find("S001")->length = 1300; });
    typeInto("S001", StockWindow::Length, QStringLiteral("1200"));
    EXPECT_EQ(inFile("S001").length, 1300);
    ASSERT_GT(ui.messages.size(), told);
    EXPECT_TRUE(ui.messages.back().contains(QStringLiteral("S001 je u medjuvremenu promenjen")))
        << ui.messages.back().toStdString();
    EXPECT_EQ(window->offcutTable()->model()->index(rowOf("S001"), StockWindow::Length).data().toInt(), 1300);

    // An offcut another computer cut meanwhile cannot be removed here.
    changeFile([](layout::Stock& stock) { stock.remove("S002"); });
    ui.answers.push_back(Answer::Yes);
    pressOn("S002", Qt::Key_Delete);
    EXPECT_TRUE(ui.messages.back().contains(QStringLiteral("S002 vise nije na zalihi")))
        << ui.messages.back().toStdString();
    EXPECT_EQ(rowOf("S002"), -1);

    // A board count set here, then counted down by a cut elsewhere: the undo is refused, not
    // written over the cut.
    EXPECT_TRUE(window->editBoards("IV18", QStringLiteral("10")));
    changeFile([](layout::Stock& stock) { stock.setBoards("IV18", 8); });
    QTest::keyClick(window->offcutTable(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(file().boardsOf("IV18"), 8);
    EXPECT_TRUE(ui.messages.back().contains(QStringLiteral("Broj tabli IV18"))) << ui.messages.back().toStdString();
    // Nor is the undo of the length typed here, since the other computer set it after.
    QTest::keyClick(window->offcutTable(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(inFile("S001").length, 1300);
    EXPECT_TRUE(ui.messages.back().contains(QStringLiteral("S001 je u medjuvremenu promenjen")));
    EXPECT_FALSE(window->canUndo());
}

// Ctrl+E: the chosen offcuts' labels, as ZPL first where the part labels go to a ZPL printer.
TEST_F(StockWindowTest, CtrlEWritesTheChosenOffcutsLabelsAsZplWhereThePartLabelsAreZpl)
{
    print::LabelLayout zpl;
    zpl.zpl = true;
    ASSERT_TRUE(print::writeLabelLayout(folder.file(QStringLiteral("Etikete.txt")).toStdString(), zpl));
    const QString target = folder.file(QStringLiteral("regal.zpl"));
    ui.fileNames.push_back(target);
    pressOn("S002", Qt::Key_E, Qt::ControlModifier);
    ASSERT_FALSE(ui.fileDialogs.empty());
    EXPECT_EQ(ui.fileDialogs.back().filterIndex, 2);
    EXPECT_TRUE(ui.fileDialogs.back().initialName.endsWith(QStringLiteral(".zpl")));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("^XA"));
    EXPECT_TRUE(bytes.contains("S002"));
    EXPECT_FALSE(bytes.contains("S001"));
}

} // namespace
