// Spreadsheet import (the clipboard through Ctrl+Shift+V, the preview dialog) and part labels
// (the "ETIKETE" entries, the layout dialog, a PDF read back with pdftotext).

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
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

} // namespace
} // namespace korvadel::testing
