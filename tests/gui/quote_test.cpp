// "PONUDA" in a job window: the menu entries and the statistics page's button, the preview that
// says the layout is being computed and then shows the quote, and the PDF that waits for the
// layout under its box, read back with pdftotext.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "jobwindow/cutting_layout.h"
#include "jobwindow/job_quote.h"
#include "jobwindow/job_window.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

class QuoteTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        SettingsBlock settings = workshopSettings();
        settings.setSawKerf(4);
        settings.setTrimSetSelector(2); // no trims
        settings.setScrambledUserText(1, "Radionica Test");
        settings.setCutPricePerMetre(0.5);
        settings.setQuoteValidDays(21);
        settings.setRoundingExponent(-2);
        folder.writeSettings(settings);
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        window = main->commands().newJob();
        JobMaterial board;
        board.setCode("IV18");
        board.setLabel("Iverica");
        board.setLength(1000);
        board.setWidth(600);
        board.setPricePerSquareMetre(10);
        window->job().materials.push_back(board);
        window->job().currentMaterialPosition = 1;
        window->job().customerName = "Kupac \x9A\x9E\xE8\xE6\xF0"; // šžčćđ in the stored code page
        // Six pieces on 2 boards; items enough for the table to run over a page, with long labels.
        window->job().elements.push_back(makeElement(498, 298, 6, "Polica"));
        for (int i = 1; i <= 70; ++i) {
            BillingItem item;
            item.setCode("ST" + std::to_string(i));
            item.setLabel("Stavka sa veoma dugim nazivom broj " + std::to_string(i));
            item.setPrice(1.25);
            item.setQuantity(i);
            window->job().openItems.push_back(item);
        }
        window->refreshElementGrid();
        layout = window->findChild<CuttingLayout*>();
        quote = window->findChild<JobQuote*>();
        ASSERT_NE(layout, nullptr);
        ASSERT_NE(quote, nullptr);
    }

    // Enough parts of many sizes that the layout takes a while.
    void makeLarge()
    {
        for (int i = 0; i < 400; ++i)
            window->job().elements.push_back(makeElement(100 + (i * 37) % 400, 80 + (i * 53) % 300, 1, "Deo"));
        emit window->jobChanged();
    }

    QString pdfText(const QString& path)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext (poppler-utils) must be installed";
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    FakeUiServices ui;
    ProgramFolder folder;
    QTemporaryDir scratch;
    std::unique_ptr<MainWindow> main;
    JobWindow* window = nullptr;
    CuttingLayout* layout = nullptr;
    JobQuote* quote = nullptr;
};

TEST_F(QuoteTest, PrintingMenuAndStatisticsPageOfferTheQuote)
{
    QMenu* printing = window->elementGridMenu()->findChild<QMenu*>(QStringLiteral("STAMPANJE1"));
    ASSERT_NE(printing, nullptr);
    QMenu* entries = printing->findChild<QMenu*>(QStringLiteral("PONUDA1"));
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->title(), QStringLiteral("PONUDA"));
    QStringList captions;
    for (QAction* action : entries->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Pregled ponude", "Stampanje ponude", "Ponuda u PDF fajl..."}));
    ASSERT_NE(quote->statisticsButton(), nullptr);
    EXPECT_EQ(quote->statisticsButton()->text(), QStringLiteral("PONUDA"));
    EXPECT_EQ(quote->statisticsButton()->menu(), entries);
}

TEST_F(QuoteTest, PreviewSaysTheLayoutIsComputedThenShowsTheQuoteOverTwoPages)
{
    QAction* entry = window->elementGridMenu()->findChild<QAction*>(QStringLiteral("Pregledponude1"));
    ASSERT_NE(entry, nullptr);
    makeLarge();
    // Asked for and not yet there (its result arrives through the event loop): the page says so.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.filePath(QStringLiteral("computing.pdf")));
    EXPECT_EQ(quote->drawOn(printer, "K7MX4A-1"), print::PrintOutcome::Printed);
    ASSERT_EQ(layout->current(false), nullptr);
    EXPECT_EQ(pdfText(printer.outputFileName()).trimmed(), QStringLiteral("racunam krojnu listu..."));

    // The modal preview, looked at from inside its own event loop as the operator would: once
    // the layout is there it shows the quote, whose table runs over a page.
    int pagesAfter = -1;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (layout->current(false) != nullptr && preview->pageCount() >= 2) {
            pagesAfter = preview->pageCount();
            dialog->reject();
        }
    });
    watcher.start(10);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    deadline.start(20000);
    entry->trigger();
    watcher.stop();
    EXPECT_GE(pagesAfter, 2) << "the preview shows the quote once the layout is there";
}

TEST_F(QuoteTest, PdfWaitsForTheLayoutUnderItsBoxAndReadsAsTheCustomerSeesIt)
{
    const QString path = scratch.filePath(QStringLiteral("ponuda.pdf"));
    ui.fileNames.push_back(path);
    makeLarge();
    ASSERT_EQ(layout->current(false), nullptr) << "nothing computed before it is asked for";
    // When the layout arrives the box is still up, inside its own event loop.
    QString boxText;
    QObject::connect(layout, &CuttingLayout::ready, [&boxText] {
        if (auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()))
            boxText = box->labelText();
    });
    quote->writePdf();
    EXPECT_EQ(boxText, QStringLiteral("racunam krojnu listu..."));
    EXPECT_TRUE(ui.messages.empty());

    const QString text = pdfText(path);
    const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Radionica Test")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Kupac: Kupac šžčćđ"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("IV18"))) << pages[0].toStdString();
    for (const QString& page : pages.mid(0, pages.size() - 1)) {
        EXPECT_TRUE(page.contains(QStringLiteral("SIFRA"))) << "the table's header on every page it runs over";
    }
    EXPECT_TRUE(pages[1].contains(QStringLiteral("(nastavak)"))) << pages[1].toStdString();
    // The last item: 70 x 1.25.
    const QString all = pages.join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("87.50"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("UKUPNO ZA NAPLATU:")));
    EXPECT_TRUE(all.contains(QStringLiteral("Ponuda važi 21 dana")));
    EXPECT_TRUE(all.contains(QStringLiteral("Stavka sa veoma dugim nazivom broj 70")) ||
                all.contains(QStringLiteral("broj 70")));

    // The quote is numbered with the job's code, and the count stays with the job (unsaved until
    // the job is): the next quote of the job is the second.
    const QString code = QString::fromStdString(window->job().jobCode);
    ASSERT_FALSE(code.isEmpty()) << "a job without a code gets one for its quote";
    EXPECT_EQ(window->job().quotesMade, 1);
    EXPECT_TRUE(window->isModified());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Ponuda br. ") + code + QStringLiteral("-1"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("IZNOS [RSD]"))) << pages[0].toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral(" RSD")));
    const QString second = scratch.filePath(QStringLiteral("ponuda2.pdf"));
    ui.fileNames.push_back(second);
    quote->writePdf();
    EXPECT_TRUE(pdfText(second).contains(QStringLiteral("Ponuda br. ") + code + QStringLiteral("-2")));
    EXPECT_EQ(window->job().jobCode, code.toStdString());
}

} // namespace
} // namespace korvadel::testing
