// "Krojna lista": the layout computed off the window's thread, shown beside the statistics and
// in its own window, printed after a summary one board a page, and computed anew when the job
// changes.

#include <QFileInfo>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "jobwindow/cutting_layout.h"
#include "jobwindow/cutting_layout_window.h"
#include "jobwindow/job_window.h"
#include "layout/offcut_stock.h"
#include "print/cutting_layout_common.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

class CuttingLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        SettingsBlock settings = workshopSettings();
        settings.setSawKerf(4);
        settings.setTrimSetSelector(2); // no trims
        settings.setScrambledUserText(1, "Radionica Test");
        folder.writeSettings(settings);
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        window = main->commands().newJob();
        JobMaterial board;
        board.setCode("IV18");
        board.setLabel("Iverica");
        board.setLength(1000);
        board.setWidth(600);
        window->job().materials.push_back(board);
        window->job().currentMaterialPosition = 1;
        // Six pieces without a material (the current one): four a board, two by two with the kerf
        // between them exactly filling it, so 2 boards.
        window->job().elements.push_back(makeElement(498, 298, 6, "Polica"));
        window->refreshElementGrid();
        layout = window->findChild<CuttingLayout*>();
        ASSERT_NE(layout, nullptr);
    }

    QString statisticsLine() const { return layout->statisticsLine()->text(); }

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
    JobWindow* window = nullptr;
    CuttingLayout* layout = nullptr;
};

TEST_F(CuttingLayoutTest, StatisticsShowTheLayoutsBoardsAndAChangeComputesThemAnew)
{
    window->pages()->setCurrentIndex(JobWindow::StatisticsPage);
    // The grid keeps its rows; the line under it repeats the area's minimum ("03", model row 3).
    const QString areaMinimum = window->statisticsGrid()->model()->index(3, 2).data().toString();
    EXPECT_EQ(statisticsLine(), QStringLiteral("Minimalan broj tabli po povrsini: ") + areaMinimum +
                                    QStringLiteral("  |  po krojnoj listi: racuna se..."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return layout->current(false) != nullptr; }, 20000));
    EXPECT_TRUE(
        statisticsLine().endsWith(QStringLiteral("  |  po krojnoj listi: 2  ([01] IV18: 2, iskoriscenje 74.2 %)")))
        << statisticsLine().toStdString();

    // Twelve pieces now: the old layout goes at once, the new one follows.
    window->job().elements[0].setQuantity(12);
    emit window->jobChanged();
    EXPECT_EQ(layout->current(false), nullptr);
    EXPECT_TRUE(statisticsLine().endsWith(QStringLiteral("racuna se...")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return layout->current(false) != nullptr; }, 20000));
    EXPECT_EQ(layout->current(false)->layout.boards.size(), 3u);
    EXPECT_TRUE(statisticsLine().contains(QStringLiteral("po krojnoj listi: 3"))) << statisticsLine().toStdString();

    // A new kerf in the settings makes the layout old as well.
    main->settings().setSawKerf(10);
    EXPECT_EQ(layout->current(false), nullptr);
}

TEST_F(CuttingLayoutTest, PopupMenuOpensTheViewWhichPrintsASummaryThenOneBoardAPage)
{
    // A side longer than the board either way: not placed, and the status lines say why.
    window->job().elements.push_back(makeElement(1200, 300, 1, "Bok"));
    window->refreshElementGrid();
    QAction* entry = window->elementGridMenu()->findChild<QAction*>(QStringLiteral("Krojnalista1"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Krojna lista"));
    entry->trigger();
    CuttingLayoutWindow* view = layout->window();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->shown() != nullptr; }, 20000));
    EXPECT_EQ(view->shown()->layout.boards.size(), 2u);
    const QString notPlaced = QStringLiteral("nije smesteno: 1 - RB 2: veci od table posle obreza 1000 x 600 mm");
    const QLabel* status = view->findChild<QLabel*>(QStringLiteral("KrojnaListaStanje"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().endsWith(notPlaced)) << status->text().toStdString();
    window->pages()->setCurrentIndex(JobWindow::StatisticsPage);
    EXPECT_TRUE(statisticsLine().endsWith(notPlaced)) << statisticsLine().toStdString();
    // The summary, then a page for each set of boards cut alike.
    const int pages = 1 + static_cast<int>(print::boardGroups(view->shown()->layout).size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->preview()->pageCount() == pages; }, 20000));
    EXPECT_EQ(view->preview()->orientation(), QPageLayout::Landscape);
    view->preview()->zoomIn();

    QTemporaryDir scratch;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.filePath(QStringLiteral("layout.pdf")));
    // The page korvadel-tab's sheet has (A4 landscape, 5 mm margin, 600 dpi), and the job's
    // name for the PDF the print dialog proposes.
    view->preparePrinter(printer);
    const QString document = window->caption() + QStringLiteral(" - krojna lista");
    EXPECT_EQ(printer.docName(), document);
    EXPECT_EQ(QFileInfo(printer.outputFileName()).fileName(), document + QStringLiteral(".pdf"));
    EXPECT_EQ(printer.resolution(), 600);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(5, 5, 5, 5));
    printer.setOutputFileName(scratch.filePath(QStringLiteral("layout.pdf")));
    view->drawOn(printer);
    EXPECT_EQ(printer.docName(), document) << "the printout does not rename the job's document";
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), printer.outputFileName(), QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(text.count(QChar('\f')), pages) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("RB 2: veci od table posle obreza 1000 x 600 mm")));
    EXPECT_TRUE(text.contains(QStringLiteral("Radionica Test")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tabli: 2 (razlicitih rasporeda: %1)").arg(pages - 1)));
    EXPECT_TRUE(text.contains(QStringLiteral(" / 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("498 x 298")));
    EXPECT_TRUE(text.contains(QStringLiteral("Posao: ") + window->caption())) << text.toStdString();

    // Podesavanja -> OK with a wider kerf: the open view lays the job out again.
    SettingsBlock wider = main->settings();
    wider.setSawKerf(10);
    main->applySettings(wider);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->shown() != nullptr && view->shown()->layoutSettings.kerf == 10; }, 20000));
    // Escape closes the view.
    QTest::keyClick(view->preview(), Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(CuttingLayoutTest, ExportWritesABoardsDrawingPerLayoutIntoTheChosenFolder)
{
    window->setCaption(QStringLiteral("Kuhinja \u0160i\u0107"));
    layout->showWindow();
    CuttingLayoutWindow* view = layout->window();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->shown() != nullptr; }, 20000));
    QAction* exportDxf = view->findChild<QAction*>(QStringLiteral("IzvozDXF"));
    ASSERT_NE(exportDxf, nullptr);
    EXPECT_EQ(exportDxf->text(), QStringLiteral("Izvoz DXF..."));

    // Cancelled in the folder dialog: nothing is written.
    QTemporaryDir scratch;
    ui.fileNames.push_back(QString());
    exportDxf->trigger();
    EXPECT_TRUE(QDir(scratch.path()).isEmpty());

    // Two boards cut alike: one file, with their count; the folder is made.
    const QString dxfFolder = scratch.filePath(QStringLiteral("dxf"));
    ui.fileNames.push_back(dxfFolder);
    exportDxf->trigger();
    EXPECT_EQ(QDir(dxfFolder).entryList(QDir::Files), QStringList{QStringLiteral("Kuhinja_Sic_IV18_tabla-1-2_x2.dxf")});
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(), QStringLiteral("Upisano DXF fajlova: 1 (%1).").arg(QDir::toNativeSeparators(dxfFolder)));

    // A folder that cannot be made: the error names it.
    QFile plain(scratch.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ui.fileNames.push_back(scratch.filePath(QStringLiteral("plain/dxf")));
    exportDxf->trigger();
    EXPECT_TRUE(ui.messages.back().startsWith(QStringLiteral("Greska pri upisu fajla ") +
                                              scratch.filePath(QStringLiteral("plain/dxf"))))
        << ui.messages.back().toStdString();
}

// An offcut in stock takes two parts and saves a board; "Iskrojeno" takes it and the board off
// the stock and puts the new offcuts in, once: a second time is asked about.
TEST_F(CuttingLayoutTest, OffcutFromStockIsLaidOutAndIskrojenoCutsTheJobOnce)
{
    const layout::StockChange seeded = layout::changeStock(folder.path(), [](layout::Stock& stock, std::string&) {
        // 10 mm trimmed a side: room for two 498 x 298 parts side by side, and 396 x 400 left.
        (void)stock.add({"", "IV18", 1420, 420, layout::OffcutGrain::None, "", "2026-01-01", "regal 5"});
        stock.setBoards("IV18", 3);
        return true;
    });
    ASSERT_TRUE(seeded.done) << seeded.error;
    // Offcuts from 200 x 90 mm: the strip beside the parts on the offcut is kept.
    SettingsBlock settings = main->settings();
    settings.setOffcutMinimumLength(200);
    settings.setOffcutMinimumWidth(90);
    main->applySettings(settings);
    window->elementGridMenu()->findChild<QAction*>(QStringLiteral("Krojnalista1"))->trigger();
    CuttingLayoutWindow* view = layout->window();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->shown() != nullptr; }, 20000));
    const layout::JobLayout& laid = view->shown()->layout;
    ASSERT_EQ(laid.materials.size(), 1u);
    EXPECT_EQ(laid.materials[0].boards, 1u);
    EXPECT_EQ(laid.materials[0].offcutsUsed, 1u);
    ASSERT_TRUE(laid.boards[0].offcut);
    EXPECT_EQ(laid.boards[0].offcut->id, "S001");

    QAction* cut = view->findChild<QAction*>(QStringLiteral("Iskrojeno"));
    ASSERT_NE(cut, nullptr);
    ui.answers.push_back(Answer::No); // no labels now
    cut->trigger();
    ASSERT_FALSE(ui.questions.empty()) << (ui.messages.empty() ? std::string() : ui.messages.back().toStdString());
    EXPECT_TRUE(ui.questions.back().startsWith(QStringLiteral("Iskrojeno. Novi ostaci na zalihi: S002")))
        << ui.questions.back().toStdString();
    const layout::Stock after = layout::readStock(folder.path()).stock;
    EXPECT_EQ(after.find("S001"), nullptr);
    EXPECT_EQ(after.boardsOf("IV18"), 2);
    ASSERT_EQ(after.cuts.size(), 1u);
    EXPECT_FALSE(after.offcuts.empty());

    ui.answers.push_back(Answer::No); // not again
    cut->trigger();
    EXPECT_TRUE(ui.questions.back().startsWith(QStringLiteral("Ovaj posao je vec iskrojen")));
    EXPECT_EQ(layout::readStock(folder.path()).stock, after);
}

// The cut's labels go to a ZPL file when its name says so, and "Ponisti iskrojeno" (asked, No by
// default) puts the stock back as it was before the cut.
TEST_F(CuttingLayoutTest, IskrojenoWritesZplLabelsAndPonistiIskrojenoPutsTheStockBack)
{
    const layout::StockChange seeded = layout::changeStock(folder.path(), [](layout::Stock& stock, std::string&) {
        (void)stock.add({"", "IV18", 1420, 420, layout::OffcutGrain::None, "", "2026-01-01", "regal 5"});
        stock.setBoards("IV18", 3);
        return true;
    });
    ASSERT_TRUE(seeded.done) << seeded.error;
    SettingsBlock settings = main->settings();
    settings.setOffcutMinimumLength(200);
    settings.setOffcutMinimumWidth(90);
    main->applySettings(settings);
    window->elementGridMenu()->findChild<QAction*>(QStringLiteral("Krojnalista1"))->trigger();
    CuttingLayoutWindow* view = layout->window();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->shown() != nullptr; }, 20000));

    QAction* undo = view->findChild<QAction*>(QStringLiteral("PonistiIskrojeno"));
    ASSERT_NE(undo, nullptr);
    ui.answers.push_back(Answer::Yes);
    undo->trigger();
    EXPECT_TRUE(ui.messages.back().startsWith(QStringLiteral("Ovaj posao nije iskrojen"))) << ui.messages.back().toStdString();

    const QString zpl = folder.file(QStringLiteral("ostaci.zpl"));
    ui.answers.push_back(Answer::Yes);
    ui.fileNames.push_back(zpl);
    view->findChild<QAction*>(QStringLiteral("Iskrojeno"))->trigger();
    QFile labels(zpl);
    ASSERT_TRUE(labels.open(QIODevice::ReadOnly));
    const QByteArray bytes = labels.readAll();
    EXPECT_TRUE(bytes.startsWith("^XA")) << bytes.left(40).toStdString();
    EXPECT_TRUE(bytes.contains("S002"));
    const layout::Stock cut = layout::readStock(folder.path()).stock;
    ASSERT_NE(cut.find("S002"), nullptr);

    ui.answers.push_back(Answer::No);
    undo->trigger();
    EXPECT_EQ(ui.questionButtons.back(), QuestionButtons::YesNoDefaultNo);
    EXPECT_EQ(layout::readStock(folder.path()).stock, cut);

    ui.answers.push_back(Answer::Yes);
    undo->trigger();
    const layout::Stock back = layout::readStock(folder.path()).stock;
    EXPECT_EQ(back.offcuts, seeded.stock.offcuts);
    EXPECT_EQ(back.boards, seeded.stock.boards);
    EXPECT_TRUE(back.cuts.empty());
}

} // namespace
} // namespace korvadel::testing
