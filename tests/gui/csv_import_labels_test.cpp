// Spreadsheet import (the clipboard through Ctrl+Shift+V, the preview dialog) and part labels
// (the "ETIKETE" entries, the layout dialog, a PDF read back with pdftotext).

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "entry/csv_import_dialog.h"
#include "gui_fixture.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "model/csv/csv_import.h"
#include "model/files/job_code.h"
#include "print/label_layout.h"
#include "shell/job_commands_ui.h"
#include "util/numeric.h"

namespace korvadel::testing {
namespace {

void click(QWidget* dialog, const char* button)
{
    QPushButton* b = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

class ImportLabelsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder.writeSettings(workshopSettings());
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        window = main->commands().newJob();
        ASSERT_NE(window, nullptr);
        window->job().elements.push_back(makeElement(500, 300, 1, "Stari"));
        window->refreshElementGrid();
    }

    // The shortcut belongs to the grid: its window must be active and the grid focused. Done
    // before a modal step is set up, since waiting runs the event loop.
    void focusGrid()
    {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        window->elementGrid()->setFocus();
    }

    void pressPaste() { QTest::keyClick(window->elementGrid(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); }

    // Runs `step` on the import dialog once it is up, counting the dialogs that came.
    void whenImportDialogShows(std::function<void(CsvImportDialog*)> step)
    {
        whenModalShows([this, step = std::move(step)](QWidget* modal) {
            auto* dialog = qobject_cast<CsvImportDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            ++importDialogs;
            step(dialog);
        });
    }
    int importDialogs = 0;

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
    JobWindow* window = nullptr;
};

TEST_F(ImportLabelsTest, PastedRowsArePreviewedAndImportedOnConfirm)
{
    // As a spreadsheet copies: tabs, a header, one row that cannot be read.
    ui.clipboard = QStringLiteral("Naziv\tDuzina\tSirina\tKom\nVrata\t720\t400\t2\nLoše\tx\t1\t1\n");
    focusGrid();
    whenImportDialogShows([&](CsvImportDialog* dialog) {
        EXPECT_EQ(dialog->options().delimiter, '\t');
        EXPECT_TRUE(dialog->options().headerRow);
        EXPECT_EQ(dialog->columnBox(1)->currentText(), QStringLiteral("DUZINA"));
        EXPECT_EQ(dialog->preview()->item(2, 0)->text(), QStringLiteral("Vrata"));
        EXPECT_EQ(dialog->problems()->toPlainText(), QStringLiteral("red 3: DUZINA nije broj (\"x\")\n"));
        EXPECT_EQ(window->job().elements.size(), 1u) << "nothing is imported before the confirmation";
        // The user reads the lengths in centimetres instead.
        dialog->findChild<QComboBox*>(QStringLiteral("Jedinica"))->setCurrentIndex(1);
        click(dialog, "Uvezi");
    });
    pressPaste();
    ASSERT_EQ(importDialogs, 1);
    ASSERT_EQ(window->job().elements.size(), 2u);
    EXPECT_EQ(window->job().elements[1].length(), 7200);
    EXPECT_EQ(window->job().elements[1].label(), "Vrata");
    EXPECT_TRUE(window->isModified());
    EXPECT_EQ(window->elementGridModel()->rowCount(), 3) << "the empty row and both elements";
    // The import is one undo step.
    window->undo();
    EXPECT_EQ(window->job().elements.size(), 1u);
    EXPECT_EQ(window->elementGridModel()->rowCount(), 2);
    window->redo();
    ASSERT_EQ(window->job().elements.size(), 2u);
    EXPECT_EQ(window->job().elements[1].label(), "Vrata");

    // The choice is remembered for this header.
    const auto remembered = readCsvMappings(folder.path() + "/" + std::string(kCsvMappingFileName));
    ASSERT_EQ(remembered.size(), 1u);
    EXPECT_EQ(remembered.begin()->second.unit, CsvUnit::Centimetres);

    // Cancelled: nothing changes; an empty clipboard only beeps.
    bool cancelled = false;
    focusGrid();
    whenModalShows([&](QWidget* modal) {
        cancelled = true;
        click(modal, "Odustani");
    });
    pressPaste();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(window->job().elements.size(), 2u);
    ui.clipboard.clear();
    const int beeps = ui.beeps();
    focusGrid();
    pressPaste();
    EXPECT_EQ(ui.beeps(), beeps + 1);
}

TEST_F(ImportLabelsTest, ChoicesMadeByHandOutliveEveryNewGuess)
{
    // No header; the program works in centimetres, so the sizes are first read in centimetres.
    main->settings().setLengthUnit(length_unit::Centimetres);
    ui.clipboard = QStringLiteral("Vrata\t72\t40\t2\nBok\t70\t30\t1\n");
    focusGrid();
    whenImportDialogShows([&](CsvImportDialog* dialog) {
        auto* unit = dialog->findChild<QComboBox*>(QStringLiteral("Jedinica"));
        EXPECT_EQ(unit->currentText(), QStringLiteral("cm"));
        const int ignore = static_cast<int>(CsvTarget::Ignore);
        dialog->columnBox(3)->setCurrentIndex(ignore); // the pieces column is left out by hand
        auto* header = dialog->findChild<QCheckBox*>(QStringLiteral("Zaglavlje"));
        header->setChecked(true);
        header->setChecked(false);
        EXPECT_EQ(dialog->columnBox(3)->currentIndex(), ignore);
        dialog->findChild<QComboBox*>(QStringLiteral("Kodiranje"))->setCurrentIndex(1);
        EXPECT_EQ(dialog->columnBox(3)->currentIndex(), ignore);
        EXPECT_EQ(unit->currentText(), QStringLiteral("cm"));
        click(dialog, "Odustani");
    });
    pressPaste();
    EXPECT_EQ(importDialogs, 1);
}

TEST_F(ImportLabelsTest, FileMenuImportsACsvFile)
{
    // Windows-1250 with semicolons, as an older spreadsheet saves it.
    const QString path = folder.file(QStringLiteral("delovi.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("OZNAKA;DUZINA;SIRINA;KOM\r\n\x8A"
               "arka;100;50;4\r\n");
    file.close();
    ui.fileNames.push_back(path);
    whenImportDialogShows([&](CsvImportDialog* dialog) {
        EXPECT_EQ(dialog->options().delimiter, ';');
        EXPECT_EQ(dialog->options().encoding, TextEncoding::Windows1250);
        EXPECT_EQ(dialog->preview()->item(2, 0)->text(), QStringLiteral("Šarka"));
        click(dialog, "Uvezi");
    });
    main->findChild<QAction*>(QStringLiteral("UvozizCSV1"))->trigger();
    ASSERT_EQ(window->job().elements.size(), 2u);
    EXPECT_EQ(window->job().elements[1].label(), "\x8A"
                                                 "arka");
    EXPECT_EQ(window->job().elements[1].quantity(), 4);
}

// A file whose first line is millions of commas opens at once: the preview holds no column of
// it, the dialog says why in one line, and nothing can be imported.
TEST_F(ImportLabelsTest, AFileOfMillionsOfColumnsIsRefusedInOneLine)
{
    const QString path = folder.file(QStringLiteral("siroko.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3'000'000, ','));
    file.write("\n720,560\n");
    file.close();
    ui.fileNames.push_back(path);
    whenImportDialogShows([&](CsvImportDialog* dialog) {
        EXPECT_LE(dialog->preview()->columnCount(), static_cast<int>(kMaxCsvFields));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("Rezime"))->text(),
                  QStringLiteral("Red 1 ima vise od 256 kolona, koliko najvise moze imati spisak za uvoz. Nista nije "
                                 "uvezeno."));
        EXPECT_FALSE(dialog->importButton()->isEnabled());
        click(dialog, "Odustani");
    });
    main->findChild<QAction*>(QStringLiteral("UvozizCSV1"))->trigger();
    EXPECT_EQ(importDialogs, 1);
    EXPECT_EQ(window->job().elements.size(), 1u);
}

TEST_F(ImportLabelsTest, LabelsGoToAPdfWithTheRememberedLayout)
{
    const QString pdf = folder.file(QStringLiteral("etikete.pdf"));
    ui.inputs.push_back(QStringLiteral("1"));
    ui.fileNames.push_back(pdf);
    whenModalShows([&](QWidget* modal) {
        modal->findChild<QRadioButton*>(QStringLiteral("Rolna"))->setChecked(true);
        click(modal, "PDF");
    });
    window->elementGridMenu()->findChild<QAction*>(QStringLiteral("Stampanje1etiketenasvakihnelemenata1"))->trigger();

    ASSERT_TRUE(QFile::exists(pdf));
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("RB 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Stari"))) << text.toStdString();
    // A job without a code got one, which the barcodes carry, and differs from its file until saved.
    const std::string code = window->job().jobCode;
    EXPECT_TRUE(isJobCode(code)) << code;
    EXPECT_TRUE(text.contains(QString::fromStdString(code + "/1"))) << text.toStdString();
    EXPECT_TRUE(window->isModified());
    // The job is named by its caption, never by the window title with its modified marker.
    EXPECT_FALSE(text.contains(QStringLiteral("[*]"))) << text.toStdString();
    ASSERT_FALSE(ui.fileDialogs.empty());
    EXPECT_EQ(ui.fileDialogs.back().initialName, window->caption() + QStringLiteral(" - etikete.pdf"));
    EXPECT_TRUE(print::readLabelLayout(folder.path() + "/" + std::string(print::kLabelLayoutFileName)).roll);

    // An invalid n asks again for nothing: a message, no dialog.
    ui.inputs.push_back(QStringLiteral("0"));
    window->elementGridMenu()->findChild<QAction*>(QStringLiteral("Stampanje1etiketenasvakihnelemenata1"))->trigger();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(), QStringLiteral("Unesite ceo broj od 1 do 65535."));

    // More than 10,000 labels are asked about first; No (Enter's answer) prints nothing.
    window->job().elements.front().setQuantity(20000);
    ui.inputs.push_back(QStringLiteral("1"));
    ui.answers.push_back(Answer::No);
    const std::size_t dialogs = ui.fileDialogs.size();
    window->elementGridMenu()->findChild<QAction*>(QStringLiteral("Stampanje1etiketenasvakihnelemenata1"))->trigger();
    ASSERT_FALSE(ui.questions.empty());
    EXPECT_TRUE(ui.questions.back().startsWith(QStringLiteral("To je 2"))) << ui.questions.back().toStdString();
    EXPECT_EQ(ui.questionButtons.back(), QuestionButtons::YesNoDefaultNo);
    EXPECT_EQ(ui.fileDialogs.size(), dialogs);
}

// Thousands of labels show their progress, and "Prekini" stops the run: no file, no message.
TEST_F(ImportLabelsTest, ALongLabelRunCanBeStoppedAndWritesNothing)
{
    const QString pdf = folder.file(QStringLiteral("mnogo.pdf"));
    window->job().elements.front().setQuantity(9000);
    ui.inputs.push_back(QStringLiteral("1"));
    ui.fileNames.push_back(pdf);
    bool stopped = false;
    whenModalShows([&](QWidget* modal) {
        modal->findChild<QRadioButton*>(QStringLiteral("Rolna"))->setChecked(true);
        whenModalShows([&](QWidget* progress) {
            auto* dialog = qobject_cast<QProgressDialog*>(progress);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->labelText().endsWith(QStringLiteral(" od 9000)"))) << dialog->labelText().toStdString();
            dialog->cancel();
            stopped = true;
        });
        click(modal, "PDF");
    });
    const std::size_t messages = ui.messages.size();
    window->elementGridMenu()->findChild<QAction*>(QStringLiteral("Stampanje1etiketenasvakihnelemenata1"))->trigger();

    EXPECT_TRUE(stopped);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(ui.messages.size(), messages);
}

TEST_F(ImportLabelsTest, ZebraLayoutIsRememberedAndItsPdfIsTheRollLabel)
{
    const QString pdf = folder.file(QStringLiteral("zebra.pdf"));
    ui.fileNames.push_back(pdf);
    whenModalShows([&](QWidget* modal) {
        modal->findChild<QRadioButton*>(QStringLiteral("Zebra"))->setChecked(true);
        modal->findChild<QComboBox*>(QStringLiteral("Rezolucija"))->setCurrentIndex(1);
        modal->findChild<QSpinBox*>(QStringLiteral("Zatamnjenje"))->setValue(25);
        click(modal, "PDF");
    });
    window->elementGridMenu()->findChild<QAction*>(QStringLiteral("Stampanjeetiketazarazliciteelemente1"))->trigger();

    const print::LabelLayout layout =
        print::readLabelLayout(folder.path() + "/" + std::string(print::kLabelLayoutFileName));
    EXPECT_TRUE(layout.zpl);
    EXPECT_EQ(layout.dpi, 300);
    EXPECT_EQ(layout.darkness, 25);
    // A preview or PDF of Zebra labels is the roll's label, one a page.
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("283 x 142 pts")));
}


// Runs `step` on the progress window of a run once it is up (other modal windows come first).
void whenProgressShows(std::function<void(QWidget*)> step, QDeadlineTimer deadline = QDeadlineTimer(20000))
{
    QTimer::singleShot(5, [step = std::move(step), deadline]() mutable {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (progress == nullptr) {
            if (deadline.hasExpired())
                ADD_FAILURE() << "no progress window came up";
            else
                whenProgressShows(std::move(step), deadline);
            return;
        }
        step(progress);
    });
}

// "Prekini" and Escape on the progress window of every output stop the run and do nothing else:
// no file, no message, a preview closed without painting pages its printer deleted. The progress
// window runs the events meanwhile (a nested loop), repaints of the preview among them.
TEST_F(ImportLabelsTest, ALongLabelRunStopsOnPrekiniOrEscapeInEveryOutput)
{
    enum class Output { Pdf, Print, Preview, PreviewRedrawn };
    struct Case {
        Output output;
        bool escape;
    };
    const Case cases[] = {{Output::Pdf, true},      {Output::Pdf, false},           {Output::Print, true},
                          {Output::Print, false},   {Output::Preview, false},       {Output::Preview, true},
                          {Output::PreviewRedrawn, false}};
    window->job().elements.front().setQuantity(9000);
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(run);
        const QString file = folder.file(QStringLiteral("mnogo%1.pdf").arg(++run));
        ui.inputs.push_back(QStringLiteral("1"));
        if (c.output == Output::Pdf)
            ui.fileNames.push_back(file);
        int stops = 0;
        bool previewLeftOpen = false;
        const auto stop = [&](QWidget* progress) {
            // The operator watches it for a moment: the window and what lies under it repaint.
            QTest::qWait(120);
            if (c.escape)
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            ++stops;
            // A preview stopped closes by itself.
            QTimer::singleShot(300, [&] {
                if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                    previewLeftOpen = true;
                    preview->close();
                }
            });
        };
        whenModalShows([&](QWidget* layoutDialog) {
            layoutDialog->findChild<QRadioButton*>(QStringLiteral("Rolna"))->setChecked(true);
            switch (c.output) {
            case Output::Pdf:
                whenProgressShows(stop);
                click(layoutDialog, "PDF");
                break;
            case Output::Print:
                whenModalShows([&](QWidget* printDialog) {
                    auto* dialog = qobject_cast<QPrintDialog*>(printDialog);
                    ASSERT_NE(dialog, nullptr);
                    whenProgressShows(stop);
                    dialog->accept(); // takes its own settings over the printer's: a file after it
                    dialog->printer()->setOutputFileName(file);
                });
                click(layoutDialog, "Stampanje");
                break;
            case Output::Preview:
                whenProgressShows(stop);
                click(layoutDialog, "Pregled");
                break;
            case Output::PreviewRedrawn:
                // A few labels first; then all of them, drawn again over the pages shown.
                window->job().elements.front().setQuantity(10);
                whenModalShows([&](QWidget* preview) {
                    auto* widget = preview->findChild<QPrintPreviewWidget*>();
                    ASSERT_NE(widget, nullptr) << preview->metaObject()->className();
                    QTest::qWait(50);
                    window->job().elements.front().setQuantity(9000);
                    whenProgressShows(stop);
                    widget->setLandscapeOrientation();
                });
                click(layoutDialog, "Pregled");
                break;
            }
        });
        const std::size_t messages = ui.messages.size();
        window->elementGridMenu()->findChild<QAction*>(QStringLiteral("Stampanje1etiketenasvakihnelemenata1"))->trigger();
        QTest::qWait(400);
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(ui.messages.size(), messages);
        EXPECT_FALSE(previewLeftOpen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        window->job().elements.front().setQuantity(9000);
    }
}

} // namespace
} // namespace korvadel::testing
