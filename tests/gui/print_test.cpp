// The job window's printouts: the "STAMPANJE" menu, and the printouts drawn on a printer that
// writes a PDF file, read back with pdftotext.

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QApplication>
#include <QGraphicsView>
#include <QTest>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "print/printouts.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

// Runs pdftotext with -layout, writing to standard output ("-"), and returns that output decoded
// as UTF-8. If it does not finish within 30 seconds, the test fails, but whatever output was read
// is still returned.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext (poppler-utils) must be installed";
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each test gets a main window over a program folder with adjusted workshop settings, and a new
// job window holding five elements labelled "Deo 1" to "Deo 5".
class PrintTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        SettingsBlock settings = workshopSettings();
        settings.setPrintInMillimetres(1);
        settings.setPrintEdgeBanding(1);
        settings.setScrambledUserText(1, "Radionica Test");
        // The settings are written before the main window starts, so the window starts with them;
        // the user text set here is what the list printout is expected to show.
        folder.writeSettings(settings);
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        window = main->commands().newJob();
        for (int i = 1; i <= 5; ++i)
            window->job().elements.push_back(makeElement(1000 + i, 400, i, ("Deo " + std::to_string(i)).c_str()));
        // The refresh makes the grid rows match the elements pushed straight into job().elements.
        window->refreshElementGrid();
    }

    // Each call draws into a high-resolution PDF printer writing to the same out.pdf in scratch,
    // so the returned text is that of this printout only.
    QString printToPdf(JobWindow::Printout printout)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = scratch.filePath(QStringLiteral("out.pdf"));
        printer.setOutputFileName(path);
        EXPECT_EQ(window->drawPrintout(printout, printer), print::PrintOutcome::Printed);
        return pdfText(path);
    }

    // Members are destroyed in reverse order, so main goes before scratch, folder and ui.
    FakeUiServices ui;
    ProgramFolder folder;
    QTemporaryDir scratch;
    std::unique_ptr<MainWindow> main;
    JobWindow* window = nullptr;
};

TEST_F(PrintTest, ThePopupMenuHoldsThePrintouts)
{
    QMenu* pm1 = window->elementGridMenu();
    ASSERT_NE(pm1, nullptr);
    EXPECT_EQ(pm1->objectName(), QStringLiteral("PM1"));
    QMenu* printing = pm1->findChild<QMenu*>(QStringLiteral("STAMPANJE1"));
    ASSERT_NE(printing, nullptr);
    EXPECT_EQ(printing->title(), QStringLiteral("STAMPANJE"));
    QStringList captions;
    // Separators are skipped so that only the entry captions are compared.
    for (QAction* action : printing->actions())
        if (!action->isSeparator())
            captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Stampanje cele tabele", "Stampanje spiska elemenata",
                                     "Stampanje selektovanih redova", "ETIKETE", "PONUDA", "PREGLED PRE STAMPANJA"}));
    EXPECT_EQ(printing->findChild<QMenu*>(QStringLiteral("ETIKETE1"))->actions().size(), 2);
    QAction* toolbarButton = main->findChild<QAction*>(QStringLiteral("ToolButton2"));
    ASSERT_NE(toolbarButton, nullptr);
    EXPECT_TRUE(toolbarButton->isEnabled()) << "a job window is open";
}

TEST_F(PrintTest, ElementListAndTablesReachThePrinter)
{
    const QString list = printToPdf(JobWindow::Printout::List);
    EXPECT_TRUE(list.contains(QStringLiteral("S P I S A K"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Radionica Test")));
    EXPECT_TRUE(list.contains(QStringLiteral("Deo 5")));

    const QString table = printToPdf(JobWindow::Printout::WholeTable);
    EXPECT_TRUE(table.contains(QStringLiteral("MATERIJAL")));
    EXPECT_TRUE(table.contains(QStringLiteral("Deo 1")));
    EXPECT_TRUE(table.contains(QStringLiteral("Deo 5")));

    // Model rows 2 and 3 hold elements 2 and 3.
    QTableView* grid = window->elementGrid();
    // ClearAndSelect with Rows replaces any earlier selection with the whole rows 2 to 3.
    grid->selectionModel()->select(QItemSelection(grid->model()->index(2, 0), grid->model()->index(3, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString selected = printToPdf(JobWindow::Printout::SelectedRows);
    EXPECT_FALSE(selected.contains(QStringLiteral("Deo 1"))) << selected.toStdString();
    EXPECT_TRUE(selected.contains(QStringLiteral("Deo 2")));
    EXPECT_TRUE(selected.contains(QStringLiteral("Deo 3")));
    EXPECT_FALSE(selected.contains(QStringLiteral("Deo 4")));

    // Rows apart from each other: those rows, not the ones between them.
    QItemSelection apart(grid->model()->index(1, 0), grid->model()->index(1, 0));
    // The second range is added to the same selection, so rows 1 and 4 are selected without rows 2
    // and 3 between them.
    apart.select(grid->model()->index(4, 0), grid->model()->index(4, 0));
    grid->selectionModel()->select(apart, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString spread = printToPdf(JobWindow::Printout::SelectedRows);
    EXPECT_TRUE(spread.contains(QStringLiteral("Deo 1"))) << spread.toStdString();
    EXPECT_FALSE(spread.contains(QStringLiteral("Deo 2")));
    EXPECT_FALSE(spread.contains(QStringLiteral("Deo 3")));
    EXPECT_TRUE(spread.contains(QStringLiteral("Deo 4")));
    EXPECT_FALSE(spread.contains(QStringLiteral("Deo 5")));
}

TEST_F(PrintTest, ThePrintJobIsTitledWithTheJobsCaption)
{
    // The document name is first set to another text, so the check shows that drawPrintout
    // replaced it with the window's caption for both printouts.
    for (const JobWindow::Printout printout : {JobWindow::Printout::List, JobWindow::Printout::WholeTable}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(scratch.filePath(QStringLiteral("titled.pdf")));
        printer.setDocName(QStringLiteral("the last printout"));
        ASSERT_EQ(window->drawPrintout(printout, printer), print::PrintOutcome::Printed);
        EXPECT_EQ(printer.docName(), window->caption());
    }
}

TEST_F(PrintTest, PreviewDrawsThePrintoutOfItsMenuEntry)
{
    QMenu* previews = window->elementGridMenu()->findChild<QMenu*>(QStringLiteral("PREGLED1"));
    ASSERT_NE(previews, nullptr);
    QAction* entry = previews->findChild<QAction*>(QStringLiteral("Pregledspiskaelemenata1"));
    ASSERT_NE(entry, nullptr);
    // The page count starts at -1 so that a preview that never appeared fails the check.
    int pages = -1;
    // Closes the preview once it is up (it draws while it opens, pumping events meanwhile).
    QTimer closer;
    // The timer fires every 20 ms from the events the preview processes while it is open. It reads
    // the page count of a visible preview dialog and rejects the dialog, which lets trigger()
    // return.
    QObject::connect(&closer, &QTimer::timeout, [&pages] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(w); dialog != nullptr && dialog->isVisible()) {
                pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
                dialog->reject();
            }
    });
    closer.start(20);
    entry->trigger();
    closer.stop();
    EXPECT_EQ(pages, 1) << "the preview drew the element list";
}

// Drawn anew (another page set-up, a refresh), a preview's old pages are gone before the new ones
// are there; the drawing runs events as it goes, and a repaint among them must not paint the
// pages that are gone.
TEST_F(PrintTest, APreviewDrawnAnewPaintsNothingUntilItsPagesAreThere)
{
    // 150 more elements make the list span several pages, so a redraw has old pages to drop, which
    // the final check on the page count relies on.
    for (int i = 0; i < 150; ++i)
        window->job().elements.push_back(makeElement(500 + i, 300, 1, "Polica"));
    window->refreshElementGrid();
    QMenu* previews = window->elementGridMenu()->findChild<QMenu*>(QStringLiteral("PREGLED1"));
    ASSERT_NE(previews, nullptr);
    QAction* entry = previews->findChild<QAction*>(QStringLiteral("Pregledspiskaelemenata1"));
    ASSERT_NE(entry, nullptr);

    // Counts paint events on the watched viewport only while drawing is set; returning false lets
    // every event through unchanged.
    class PaintWatch final : public QObject {
      public:
        bool drawing = false;
        int paintsWhileDrawing = 0;

      protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (drawing && event->type() == QEvent::Paint)
                ++paintsWhileDrawing;
            return false;
        }
    } watch;
    int pages = 0;
    whenModalShows([&](QWidget* modal) {
        auto* widget = modal->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr) << modal->metaObject()->className();
        auto* view = widget->findChild<QGraphicsView*>();
        ASSERT_NE(view, nullptr);
        QWidget* viewport = view->viewport();
        viewport->installEventFilter(&watch);
        // The wait lets the first drawing and its paints finish before anything is counted.
        QTest::qWait(50);
        // A repaint that comes while the pages are drawn (the window exposed, another moved over it).
        QTimer::singleShot(0, viewport, [viewport] { viewport->repaint(); });
        watch.drawing = true;
        // The drawing flag brackets this call alone, so only the paints that occur while the pages
        // are redrawn are counted.
        widget->updatePreview();
        watch.drawing = false;
        pages = widget->pageCount();
    });
    entry->trigger();
    EXPECT_GT(pages, 1);
    // Any paint counted during the redraw would have been a paint of pages already gone.
    EXPECT_EQ(watch.paintsWhileDrawing, 0);
}

} // namespace
} // namespace korvadel::testing
