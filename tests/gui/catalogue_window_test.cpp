// The catalogue window: editing in place with the keyboard, undo and redo, deleting (asked, No by
// default), price changes, search and sort; a save the main window, the job windows and the
// repricing of a job see at once.

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "jobwindow/job_window.h"
#include "model/commands/material_commands.h"
#include "model/files/catalogue_files.h"
#include "shell/catalogue_window.h"

using namespace korvadel;
using namespace korvadel::testing;

namespace {

BoardMaterial pricedBoard(const char* code, const char* label, double price)
{
    BoardMaterial b = catalogueBoard(code, label);
    b.setPricePerSquareMetre(price);
    return b;
}

struct CatalogueWindowTest : ::testing::Test {
    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;

    void SetUp() override
    {
        folder.writeSettings(workshopSettings());
        writeRecords(folder.file(QStringLiteral("Table.T01")),
                     std::vector<BoardMaterial>{pricedBoard("IV18", "Iverica", 9.80), pricedBoard("MDF19", "MDF", 12),
                                                pricedBoard("HDF3", "Lesonit", 3.20)});
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
    }

    CatalogueWindow* openWindow()
    {
        main->findChild<QAction*>(QStringLiteral("ToolButtonKatalozi"))->trigger();
        CatalogueWindow* window = main->catalogueWindow();
        EXPECT_NE(window, nullptr);
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // Types `text` into a cell as an operator does: F2, the text, Enter.
    static void typeInto(QTableView* table, int row, int column, const QString& text)
    {
        table->setFocus();
        table->setCurrentIndex(table->model()->index(row, column));
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keySequence(editor, QKeySequence::SelectAll);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the delegate commits on the next turn of the event loop
    }
};

} // namespace

TEST_F(CatalogueWindowTest, APriceTypedAndSavedReachesTheProgramButNotAJobUntilRepriced)
{
    EdgeBandType band;
    band.setCode("BE1");
    band.setLabel("ABS bela");
    band.setBandWidth(22);
    band.setThickness(1);
    band.setPrice(0.30);
    writeRecords(folder.file(QStringLiteral("KTraka.T01")), std::vector<EdgeBandType>{band});
    main->cataloguesSaved(); // read again, as after a save of another program's window
    JobWindow* job = main->createJobWindow(QStringLiteral("Posao"));
    JobEdgeBand jobBandOne = jobBand(1, "BE1");
    jobBandOne.setPrice(0.30);
    job->job().edgeBands = {jobBandOne};

    CatalogueWindow* window = openWindow();
    window->showKind(CatalogueKind::Bands);
    QTableView* bands = window->table(CatalogueKind::Bands);
    typeInto(bands, 0, 4, QStringLiteral("0,35"));
    EXPECT_EQ(window->catalogues().bands[0].price(), 0.35);
    typeInto(bands, 0, 4, QStringLiteral("-2"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages.front().startsWith(QStringLiteral("Red 1, Cena/m: must be a number of 0 or more")));
    EXPECT_EQ(window->catalogues().bands[0].price(), 0.35);
    EXPECT_TRUE(window->isModified());

    QTest::keySequence(window, QKeySequence::Save);
    EXPECT_FALSE(window->isModified());
    EXPECT_EQ(main->edgeBandCatalogue().front().price(), 0.35);
    EXPECT_EQ(readCatalogueSet(folder.path()).set.bands[0].price(), 0.35);

    // The job keeps the price it was made with until it is repriced, as one undo step.
    EXPECT_NEAR(job->job().edgeBands[0].price(), 0.30, 1e-9);
    window->close();
    main->mdiArea()->setActiveSubWindow(job);
    main->findChild<QAction*>(QStringLiteral("CeneIzKataloga1"))->trigger();
    EXPECT_NEAR(job->job().edgeBands[0].price(), 0.35, 1e-9);
    EXPECT_TRUE(ui.messages.back().contains(QStringLiteral("BE1: 0.30 -> 0.35")));
    job->undoStack()->undo();
    EXPECT_NEAR(job->job().edgeBands[0].price(), 0.30, 1e-9);
    job->closeConfirmed();
}

TEST_F(CatalogueWindowTest, RowsAreAddedDeletedRepricedAndUndoneWithTheKeyboard)
{
    CatalogueWindow* window = openWindow();
    QTableView* boards = window->table(CatalogueKind::Boards);

    // Delete asks with No as the default; No keeps the row.
    boards->setFocus();
    boards->selectRow(1);
    ui.answers = {Answer::No, Answer::Yes};
    QTest::keyClick(boards, Qt::Key_Delete);
    EXPECT_EQ(window->catalogues().boards.size(), 3u);
    EXPECT_EQ(ui.questionButtons.back(), QuestionButtons::YesNoDefaultNo);
    QTest::keyClick(boards, Qt::Key_Delete);
    ASSERT_EQ(window->catalogues().boards.size(), 2u);
    EXPECT_EQ(window->catalogues().boards[1].code(), "HDF3");

    // Insert adds a row under the typed code; a code already there is refused.
    ui.inputs = {QStringLiteral("iv18"), QStringLiteral("PL18")};
    QTest::keyClick(boards, Qt::Key_Insert);
    EXPECT_EQ(window->catalogues().boards.size(), 2u);
    QTest::keyClick(boards, Qt::Key_Insert);
    ASSERT_EQ(window->catalogues().boards.size(), 3u);
    EXPECT_EQ(window->catalogues().boards[2].code(), "PL18");

    // Ten percent more on the two selected rows, in one step.
    boards->clearSelection();
    boards->selectionModel()->select(boards->model()->index(0, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    boards->selectionModel()->select(boards->model()->index(1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ui.inputs = {QStringLiteral("10%")};
    QTest::keyClick(boards, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(window->catalogues().boards[0].pricePerSquareMetre(), 10.78);
    EXPECT_EQ(window->catalogues().boards[1].pricePerSquareMetre(), 3.52);

    QTest::keyClick(boards, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->catalogues().boards[0].pricePerSquareMetre(), 9.80);
    QTest::keyClick(boards, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(boards, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->catalogues().boards.size(), 3u);
    EXPECT_EQ(window->catalogues().boards[1].code(), "MDF19");
    EXPECT_FALSE(window->isModified());
    QTest::keyClick(boards, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window->catalogues().boards.size(), 2u);

    // Search and sort work on what is shown; edits still reach the right record.
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(boards->model());
    QTest::keyClicks(window->searchField(CatalogueKind::Boards), QStringLiteral("lesonit"));
    EXPECT_EQ(proxy->rowCount(), 1);
    typeInto(boards, 0, 1, QStringLiteral("Lesonit beli"));
    EXPECT_EQ(window->catalogues().boards[1].label(), "Lesonit beli");
    window->searchField(CatalogueKind::Boards)->clear();
    boards->horizontalHeader()->setSortIndicator(5, Qt::AscendingOrder);
    EXPECT_EQ(proxy->index(0, 0).data().toString(), QStringLiteral("HDF3"));

    // Closing with changes asks; No leaves the files as they were.
    ui.answers = {Answer::No};
    window->close();
    EXPECT_EQ(readCatalogueSet(folder.path()).set.boards.size(), 3u);
}

TEST_F(CatalogueWindowTest, APriceListIsPreviewedAndTakenWholeOrNotAtAll)
{
    CatalogueWindow* window = openWindow();
    const auto writeList = [&](const QString& name, const QByteArray& text) {
        QFile f(folder.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return folder.file(name);
    };
    // A bad row: the whole list is refused, naming the line.
    ui.fileNames = {writeList(QStringLiteral("bad.csv"), "sifra;cena\nIV18;10,50\nMDF19;-1\n")};
    ui.answers = {Answer::No};
    window->importCsv();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().contains(QStringLiteral("line 3: price:")));
    EXPECT_FALSE(window->isModified());

    // A good one is shown first, then taken as one step.
    ui.fileNames = {writeList(QStringLiteral("good.csv"), "sifra;cena\nIV18;10,50\n")};
    ui.answers = {Answer::No, Answer::Yes};
    window->importCsv();
    EXPECT_TRUE(ui.questions.back().contains(QStringLiteral("changed IV18: price 9.80 -> 10.50")));
    EXPECT_EQ(window->catalogues().boards[0].pricePerSquareMetre(), 10.5);
    EXPECT_EQ(window->catalogues().boards.size(), 3u);
    window->undo();
    EXPECT_FALSE(window->isModified());

    // Titles the program does not know: the columns are named by hand.
    ui.fileNames = {writeList(QStringLiteral("plain.csv"), "A;B;C\nMDF19;x;13\n")};
    ui.answers = {Answer::No, Answer::Yes};
    ui.inputs = {QStringLiteral("sifra, ignore, cena")};
    window->importCsv();
    EXPECT_EQ(window->catalogues().boards[1].pricePerSquareMetre(), 13);
    EXPECT_EQ(window->catalogues().boards[1].label(), "MDF");
    ui.answers = {Answer::No};
    window->close();
}

TEST_F(CatalogueWindowTest, TheShippedCataloguesAreNoticedUntilTheirOwnAreSaved)
{
    main->noticeShippedCatalogues(folder.path() + "/nowhere");
    EXPECT_EQ(main->shippedCataloguesNotice(), nullptr);
    main->noticeShippedCatalogues(folder.path()); // the folder's own files are the shipped ones
    ASSERT_NE(main->shippedCataloguesNotice(), nullptr);
    main->findChild<QAction*>(QStringLiteral("OtvoriKataloge"))->trigger();
    CatalogueWindow* window = main->catalogueWindow();
    ASSERT_NE(window, nullptr);
    window->showKind(CatalogueKind::Boards);
    ui.inputs = {QStringLiteral("10%")};
    window->table(CatalogueKind::Boards)->selectAll();
    window->changePrices();
    EXPECT_TRUE(window->save());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the notice goes
    EXPECT_EQ(main->shippedCataloguesNotice(), nullptr);
    window->close();
}
