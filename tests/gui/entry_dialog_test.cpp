// The element entry dialog driven from the keyboard: both entry orders, the band shortcuts and
// checks, oversize, correction, the band list commands and the information page.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <QWindow>

#include <vector>

#include <gtest/gtest.h>

#include "entry/edge_band_picker.h"
#include "entry/element_preview.h"
#include "entry/entry_dialog.h"
#include "gui_fixture.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "model/records/catalogue_records.h"
#include "model/lists/entry_rules.h"
#include "model/files/job_file.h"
#include "model/lists/side_lists.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

SettingsBlock entrySettings()
{
    SettingsBlock s = workshopSettings();
    s.setEdgeBandingEnabled(1);
    s.setElementLabelsEnabled(1);
    s.setEntryOrder(1);
    s.setClearLengthAfterEntry(1);
    s.setClearWidthAfterEntry(1);
    s.setClearQuantityAfterEntry(1);
    s.setClearLabelAfterEntry(1);
    s.setClearBandsAfterEntry(1);
    s.setUsableBoardLength(2780);
    s.setUsableBoardWidth(2050);
    s.setGrainDefault(1); // the current board has grain: the grain box is on and ticked
    return s;
}

JobEdgeBand band(std::uint16_t id, const char* code, const char* label = "")
{
    JobEdgeBand b;
    b.setId(id);
    b.setCode(code);
    b.setLabel(label);
    return b;
}

class EntryDialogTest : public ::testing::Test {
  protected:
    void start(const SettingsBlock& settings = entrySettings())
    {
        // A band catalogue with an oversize allowance of 2 mm for K22.
        EdgeBandType k22;
        k22.setCode("K22");
        k22.setLabel("BELA 22/2");
        k22.setOversize(2);
        EdgeBandType k33;
        k33.setCode("K33");
        k33.setLabel("CRNA 33/1");
        QFile f(folder.file(QStringLiteral("KTraka.T01")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const EdgeBandType& b : {k22, k33})
            f.write(reinterpret_cast<const char*>(b.bytes().data()), static_cast<qint64>(b.bytes().size()));
        f.close();
        folder.writeSettings(settings);
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
    }

    // "Dodvanje" on a program without jobs: a job is created and the dialog opens on it.
    void open(JobEdgeBandList bands = {band(1, "K22", "BELA 22/2"), band(2, "K33", "CRNA 33/1")})
    {
        main->findChild<QAction*>(QStringLiteral("ToolButton10"))->trigger();
        dlg = main->entryDialog();
        ASSERT_NE(dlg, nullptr);
        job = main->jobWindows().front();
        job->job().edgeBands = std::move(bands);
        dlg->attachJobWindow(job);
        dlg->activateWindow();
        (void)QTest::qWaitForWindowActive(dlg, 1000);
        // The folder has no board catalogue, which the new job window answers with three beeps.
        ui.events.clear();
    }

    QLineEdit* edit(const char* name) const { return dlg->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    template <typename W> W* control(const char* name) const { return dlg->findChild<W*>(QString::fromLatin1(name)); }
    QWidget* focused() const { return dlg->focusWidget(); }
    void type(const QString& text) { QTest::keyClicks(focused(), text); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(focused(), k, m);
        QCoreApplication::processEvents();
    }
    // Types the text into the focused control, then Enter.
    void entry(const QString& text)
    {
        if (!text.isEmpty())
            type(text);
        key(Qt::Key_Return);
    }
    const ElementList& elements() const { return job->job().elements; }

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
    EntryDialog* dlg = nullptr;
    JobWindow* job = nullptr;
};

TEST_F(EntryDialogTest, DodvanjeTogglesTheDialogOnANewJob)
{
    start();
    EXPECT_TRUE(main->jobWindows().isEmpty());
    open();
    EXPECT_EQ(main->jobWindows().size(), 1);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Unos podataka - Untitled 1"));
    EXPECT_TRUE(dlg->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(control<QListWidget>("ListBox1")->count(), 2);
    EXPECT_EQ(control<QListWidget>("ListBox1")->item(0)->text(), QStringLiteral("01. K22 (BELA 22/2)"));
    main->findChild<QAction*>(QStringLiteral("ToolButton10"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->entryDialog(), nullptr);
}

TEST_F(EntryDialogTest, TypesWholeElementsInEntryOrderOne)
{
    start();
    open();
    EXPECT_EQ(focused(), edit("Edit1"));
    // length, upper, lower, width, left, right, quantity, texture, label
    entry("600");
    EXPECT_EQ(focused(), edit("Edit2"));
    entry("1");
    entry("2");
    EXPECT_EQ(focused(), edit("Edit5"));
    entry("400");
    entry("");
    entry("1");
    EXPECT_EQ(focused(), edit("Edit7"));
    entry("3");
    EXPECT_EQ(focused(), control<QCheckBox>("CheckBox1"));
    EXPECT_TRUE(control<QCheckBox>("CheckBox1")->isChecked()); // the board's grain
    key(Qt::Key_Return);
    entry("Bok, levi"); // the comma stays, as in a grid cell
    ASSERT_EQ(elements().size(), 1u);
    const Element& e = elements()[0];
    EXPECT_EQ(e.length(), 600);
    EXPECT_EQ(e.width(), 400);
    EXPECT_EQ(e.edges(), (std::array<std::uint8_t, 4>{1, 2, 0, 1}));
    EXPECT_EQ(e.quantity(), 3);
    EXPECT_EQ(e.texture(), 1);
    EXPECT_EQ(e.label(), "Bok, levi");
    EXPECT_TRUE(job->isModified());
    EXPECT_EQ(job->elementGridModel()->rowCount(), 2);
    // Fields reset as the switches say; the length field is ready for the next element.
    EXPECT_EQ(focused(), edit("Edit1"));
    EXPECT_EQ(edit("Edit7")->text(), QStringLiteral("1"));
    EXPECT_TRUE(edit("Edit8")->text().isEmpty());
    EXPECT_TRUE(ui.events.isEmpty()) << ui.events.join(QLatin1Char(',')).toStdString();

    // Without labels the texture box confirms; without texture either, the quantity field.
    control<QToolButton>("SpeedButton3")->click();
    for (const char* text : {"500", "", "", "300", "", "", "2", ""})
        entry(QString::fromLatin1(text));
    ASSERT_EQ(elements().size(), 2u);
    control<QToolButton>("SpeedButton2")->click();
    EXPECT_FALSE(control<QCheckBox>("CheckBox1")->isEnabled());
    for (const char* text : {"450", "", "", "200", "", "", "4"})
        entry(QString::fromLatin1(text));
    ASSERT_EQ(elements().size(), 3u);
    EXPECT_EQ(elements()[2].quantity(), 4);
}

TEST_F(EntryDialogTest, TypesWholeElementsInEntryOrderTwo)
{
    start();
    open();
    control<QRadioButton>("RadioButton2")->click();
    EXPECT_EQ(main->settings().storedEntryOrder(), 2);
    // length, width, quantity, texture, label, upper, lower, left, right
    entry("720");
    entry("350");
    entry("2");
    key(Qt::Key_Return); // texture box: moves on
    entry("Vrata");      // the label field moves on as well
    EXPECT_EQ(focused(), edit("Edit2"));
    entry("1");
    entry("");
    entry("2");
    EXPECT_EQ(focused(), edit("Edit6"));
    entry("2");
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0].edges(), (std::array<std::uint8_t, 4>{1, 0, 2, 2}));
    EXPECT_EQ(elements()[0].label(), "Vrata");

    // Without bands only "OK    " confirms.
    control<QToolButton>("SpeedButton1")->click();
    EXPECT_FALSE(edit("Edit2")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>("RadioButton1")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>("RadioButton2")->isChecked());
    entry("300");
    entry("300");
    entry("1");
    key(Qt::Key_Return);
    entry("X");
    EXPECT_EQ(elements().size(), 1u);
    control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(elements().size(), 2u);
}

TEST_F(EntryDialogTest, TwoDigitShortcutAndBadBands)
{
    start();
    open();
    entry("600");
    entry("12"); // upper 1, lower 2, on to the width
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("1"));
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("2"));
    EXPECT_EQ(focused(), edit("Edit5"));
    entry("400");
    entry("00"); // two zeros: no band on either width side
    EXPECT_EQ(edit("Edit6")->text(), QStringLiteral("0"));
    EXPECT_EQ(focused(), edit("Edit7"));

    // A bad first digit: one beep, the field keeps the focus.
    key(Qt::Key_Backtab);
    edit("Edit4")->setFocus();
    edit("Edit4")->setText(QStringLiteral("71"));
    key(Qt::Key_Return);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(focused(), edit("Edit4"));
    // A bad second digit: the opposite field takes the focus.
    edit("Edit4")->setText(QStringLiteral("17"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), edit("Edit6"));
    EXPECT_EQ(edit("Edit6")->text(), QStringLiteral("7"));

    // Confirming with a band the job does not have: three beeps, focus on the first bad side.
    ui.events.clear();
    edit("Edit8")->setText(QStringLiteral("x"));
    edit("Edit7")->setText(QStringLiteral("1"));
    control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(ui.events, (QStringList{"beep", "pause 50", "beep", "pause 50", "beep"}));
    EXPECT_EQ(focused(), edit("Edit6"));
    EXPECT_TRUE(elements().empty());

    // Ten bands: "12" is band 12.
    JobEdgeBandList ten;
    for (std::uint16_t id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12})
        ten.push_back(band(id, "K"));
    job->job().edgeBands = ten;
    dlg->attachJobWindow(job);
    edit("Edit2")->setFocus();
    entry("12");
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("12"));
    EXPECT_EQ(focused(), edit("Edit3"));
}

TEST_F(EntryDialogTest, QuantityAndSizeFaults)
{
    start();
    open();
    edit("Edit1")->setText(QStringLiteral("600"));
    edit("Edit5")->setText(QStringLiteral("400"));
    edit("Edit7")->setText(QStringLiteral("0"));
    control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(focused(), edit("Edit7"));
    EXPECT_EQ(ui.beeps(), 0);
    // No whole number of pieces: refused with three beeps, the field keeps what was typed.
    for (const QString& pieces : {QStringLiteral("ab"), QStringLiteral("1,5")}) {
        ui.events.clear();
        edit("Edit7")->setText(pieces);
        control<QPushButton>("BitBtn1")->click();
        EXPECT_EQ(edit("Edit7")->text(), pieces);
        EXPECT_EQ(focused(), edit("Edit7"));
        EXPECT_EQ(ui.beeps(), 3);
    }
    ui.events.clear();
    edit("Edit7")->setText(QStringLiteral("2"));
    edit("Edit5")->clear();
    edit("Edit6")->setFocus(); // OK clicked from the last band field
    control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(focused(), edit("Edit5")); // the missing size is typed next
    // A size the grid could not show (72005 would show as 6469): a beep, the field focused.
    edit("Edit5")->setText(QStringLiteral("400"));
    edit("Edit1")->setText(QStringLiteral("72005"));
    control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(focused(), edit("Edit1"));
    EXPECT_TRUE(elements().empty());

    // Live filtering: letters are dropped with a beep.
    edit("Edit1")->setFocus();
    edit("Edit1")->clear();
    type(QStringLiteral("6a0"));
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("60"));
    EXPECT_EQ(ui.beeps(), 3);
    // A length in millimetres keeps one decimal (rounded to the millimetre on entry).
    type(QStringLiteral(",5"));
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("60.5"));
    // A selection made by the operator survives the filter: what is typed replaces it.
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("5"));
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("5"));

    // More pieces than an element holds: a refused entry, three beeps.
    ui.events.clear();
    edit("Edit5")->setText(QStringLiteral("400"));
    edit("Edit7")->setText(QStringLiteral("70000"));
    control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(ui.beeps(), 3);
    EXPECT_EQ(focused(), edit("Edit7"));
    EXPECT_TRUE(elements().empty());

    // A full job takes no further element: the message names the limit.
    job->job().elements.assign(kMaxJobElements, makeElement(100, 100, 1));
    ui.messages.clear();
    edit("Edit1")->setText(QStringLiteral("600"));
    edit("Edit7")->setText(QStringLiteral("1"));
    control<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].indexOf(QStringLiteral("najvise 65535 elemenata")), -1);
    EXPECT_EQ(elements().size(), kMaxJobElements);
}

TEST_F(EntryDialogTest, PagesByKeyboardAndTheCatalogueButtonsHint)
{
    start();
    open();
    auto* pages = control<QTabWidget>("PageControl1");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentIndex(), 0);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(control<QToolButton>("SpeedButton5")->toolTip(), QStringLiteral("Pozivanje magacina kant traka"));
}

TEST_F(EntryDialogTest, ACorrectedElementKeepsItsGrainOnABoardWithout)
{
    SettingsBlock settings = entrySettings();
    settings.setGrainDefault(0); // the current board has no grain
    start(settings);
    open();
    Element textured = makeElement(600, 400, 1);
    textured.setTexture(1);
    job->job().elements.push_back(textured);
    job->refreshElementGrid();
    dlg->beginCorrection(0, false);
    // The grid's window was active (the double click), then the dialog comes up again.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 1000));
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg, 1000));
    EXPECT_TRUE(control<QCheckBox>("CheckBox1")->isChecked());
    control<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0].texture(), 1);
}

TEST_F(EntryDialogTest, AutomaticOversizeOnlyForNewElements)
{
    SettingsBlock settings = entrySettings();
    settings.setAutoOversize(1);
    start(settings);
    open();
    edit("Edit1")->setText(QStringLiteral("600"));
    edit("Edit5")->setText(QStringLiteral("400"));
    edit("Edit2")->setText(QStringLiteral("1")); // K22: 2 mm
    edit("Edit4")->setText(QStringLiteral("1"));
    edit("Edit7")->setText(QStringLiteral("1"));
    control<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0].length(), 602);
    EXPECT_EQ(elements()[0].width(), 402);

    // The same values stored by a correction stay as typed.
    dlg->beginCorrection(0, false);
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("602"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("1"));
    EXPECT_EQ(edit("Edit3")->text(), QString());
    edit("Edit1")->setText(QStringLiteral("600"));
    edit("Edit5")->setText(QStringLiteral("400"));
    control<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0].length(), 600);
    EXPECT_EQ(elements()[0].width(), 400);
    EXPECT_FALSE(dlg->correcting());
}

TEST_F(EntryDialogTest, CorrectionReconcilesTheInformationAndClosesWhenAsked)
{
    start();
    open();
    Element e = makeElement(800, 300, 2, "A");
    e.setAddInfoId(5); // a record the job does not have
    e.setMaterialIndex(2);
    job->job().elements = {makeElement(100, 100, 1), e};
    job->refreshElementGrid();
    dlg->beginCorrection(1, true);
    EXPECT_EQ(ui.messages.size(), 1u); // the record is missing
    EXPECT_EQ(edit("Edit9")->text(), QStringLiteral("05"));
    auto* info = control<QTableWidget>("SG1");
    info->item(3, 1)->setText(QStringLiteral("hrast"));
    edit("Edit8")->setText(QStringLiteral("B"));
    control<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].startsWith(QStringLiteral("Greska: program nije uspeo da nadje referencu")));
    const Element& corrected = elements()[1];
    EXPECT_EQ(corrected.label(), "B");
    EXPECT_EQ(corrected.materialIndex(), 2);
    const AddInfoRecord* record = findInfo(job->job().addInfo, corrected.addInfoId());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->field(3), "hrast");
    EXPECT_EQ(job->elementGrid()->currentIndex().row(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->entryDialog(), nullptr); // closed after the correction
}

TEST_F(EntryDialogTest, BandListCommands)
{
    start();
    open({band(1, "K22", "BELA 22/2"), band(3, "K33", "CRNA 33/1")});
    job->job().elements = {makeElement(600, 400, 1)};
    job->job().elements[0].setEdges({3, 1, 3, 0});
    auto* list = control<QListWidget>("ListBox1");

    // ID 3 -> 1 while 1 is used: the question, then band 1 carries K33.
    list->setCurrentRow(1);
    ui.inputs = {QStringLiteral("1")};
    ui.answers = {Answer::Yes};
    QAction* changeId = control<QMenu>("PM1")->actions().at(3);
    changeId->trigger();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].startsWith(QStringLiteral("Vec postoji definisana kant traka sa ID-jem \"1\".")));
    EXPECT_EQ(job->job().edgeBands.size(), 1u);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("01. K33 (CRNA 33/1)"));
    EXPECT_EQ(job->job().elements[0].edges(), (std::array<std::uint8_t, 4>{1, 1, 1, 0}));
    EXPECT_EQ(list->currentRow(), 0);

    // The same id, one out of range and one that is no number ("2a" is not id 20): messages,
    // nothing changes.
    ui.inputs = {QStringLiteral("1"), QStringLiteral("255"), QStringLiteral("2a")};
    changeId->trigger();
    changeId->trigger();
    changeId->trigger();
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Uneli ste identican ID")));
    EXPECT_TRUE(ui.messages[1].startsWith(QStringLiteral("Uneli ste pogresnu vrednost.")));
    EXPECT_TRUE(ui.messages[2].startsWith(QStringLiteral("Uneli ste pogresnu vrednost.")));
    EXPECT_EQ(job->job().edgeBands[0].id(), 1);

    // Add by code, save as the default list, delete with the keys.
    dlg->addBandByCode("k22");
    EXPECT_EQ(list->count(), 2);
    dlg->addBandByCode("K22");
    EXPECT_EQ(ui.beeps(), 1);
    control<QMenu>("PM1")->actions().at(0)->trigger();
    EXPECT_EQ(ui.messages.back(), QStringLiteral("Spisak podrazumevanih kant traka je uspesno azuriran!"));
    EXPECT_EQ(QFile(folder.file(QStringLiteral("DefKT.Dat"))).size(), 200);
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Delete); // band 2: no side uses it, no question
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentRow(), 0);

    // Band 1 is on three sides: the question names them, No (the default) keeps everything,
    // Yes clears those sides with the band in one undo step.
    const auto steps = job->undoStack()->count();
    for (const bool all : {false, true}) {
        ui.answers = {Answer::No};
        if (all)
            QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
        else
            QTest::keyClick(list, Qt::Key_Delete);
        ASSERT_EQ(ui.questions.size(), all ? 3u : 2u);
        EXPECT_TRUE(ui.questions.back().contains(QStringLiteral("(broj stranica: 3)")))
            << ui.questions.back().toStdString();
        EXPECT_EQ(ui.questionButtons.back(), QuestionButtons::YesNoDefaultNo);
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(job->job().elements[0].edges(), (std::array<std::uint8_t, 4>{1, 1, 1, 0}));
    }
    EXPECT_EQ(job->undoStack()->count(), steps);
    ui.answers = {Answer::Yes};
    QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(job->job().edgeBands.empty());
    EXPECT_EQ(job->job().elements[0].edges(), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    ASSERT_EQ(job->undoStack()->count(), steps + 1);
    job->undo();
    EXPECT_EQ(job->job().edgeBands.size(), 1u);
    EXPECT_EQ(job->job().elements[0].edges(), (std::array<std::uint8_t, 4>{1, 1, 1, 0}));
    EXPECT_EQ(list->count(), 1);
}

TEST_F(EntryDialogTest, InformationFieldsGoWithTheElementAndFillAll)
{
    start();
    open();
    auto* info = control<QTableWidget>("SG1");
    EXPECT_EQ(info->rowCount(), 21);
    EXPECT_EQ(info->item(20, 0)->text(), QStringLiteral("20"));
    info->item(1, 1)->setText(QStringLiteral("boja"));
    info->item(2, 1)->setText(QString(60, QLatin1Char('x')));
    EXPECT_EQ(info->item(2, 1)->text().size(), 50);
    EXPECT_EQ(ui.beeps(), 1);
    edit("Edit1")->setText(QStringLiteral("500"));
    edit("Edit5")->setText(QStringLiteral("300"));
    edit("Edit7")->setText(QStringLiteral("1"));
    control<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0].addInfoId(), 1); // the job's blank record was reused
    ASSERT_EQ(job->job().addInfo.size(), 1u);
    EXPECT_EQ(job->job().addInfo[0].field(1), "boja");
    EXPECT_TRUE(info->item(1, 1)->text().isEmpty());

    job->job().elements.push_back(makeElement(10, 10, 1));
    // Shift + numeric-pad * is a command, with the field's editor open or not: the star is never
    // typed, the field keeps its text, every element gets it. The command's message box (a real
    // window with its own event loop in this double too) closes the open editor while it shows.
    const auto shiftStar = [&](QWidget* target) {
        QTest::keyClick(target, Qt::Key_Asterisk, Qt::ShiftModifier | Qt::KeypadModifier);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    info->setFocus();
    info->setCurrentCell(20, 1);
    info->editItem(info->item(20, 1));
    auto* editor = qobject_cast<QLineEdit*>(dlg->focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("kraj"));
    const int loops = ui.modalLoops;
    shiftStar(editor);
    EXPECT_EQ(ui.modalLoops, loops + 1);
    EXPECT_EQ(ui.messages.back().left(20), QStringLiteral("Sve addinfo informac"));
    EXPECT_EQ(info->item(20, 1)->text(), QStringLiteral("kraj"));
    ASSERT_EQ(job->job().addInfo.size(), 2u);
    EXPECT_EQ(job->job().addInfo[1].id(), 2);
    EXPECT_EQ(job->job().addInfo[1].field(20), "kraj");
    EXPECT_EQ(job->job().elements[1].addInfoId(), 2);

    info->item(20, 1)->setText(QStringLiteral("ZADNJE"));
    info->setFocus();
    info->setCurrentCell(20, 1);
    shiftStar(info);
    EXPECT_EQ(info->item(20, 1)->text(), QStringLiteral("ZADNJE"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->focusWidget()), nullptr); // the key opened no editor
    EXPECT_EQ(job->job().addInfo[0].field(20), "ZADNJE");
    EXPECT_EQ(job->job().addInfo[1].field(20), "ZADNJE");

    // While correcting, Ctrl + numeric-pad * copies the current field to every element of the
    // material; what the open editor holds counts, without the star.
    dlg->beginCorrection(0, false);
    EXPECT_EQ(info->item(20, 1)->text(), QStringLiteral("ZADNJE"));
    info->setFocus();
    info->setCurrentCell(3, 1);
    info->editItem(info->item(3, 1));
    editor = qobject_cast<QLineEdit*>(dlg->focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("lak"));
    QTest::keyClick(editor, Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ui.messages.back().startsWith(QStringLiteral("U selektovano addinfo polje")));
    EXPECT_EQ(info->item(3, 1)->text(), QStringLiteral("lak"));
    EXPECT_EQ(job->job().addInfo[0].field(3), "lak");
    EXPECT_EQ(job->job().addInfo[1].field(3), "lak");

    info->setFocus();
    QTest::keyClick(info, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(info->item(20, 1)->text().isEmpty());
}

TEST_F(EntryDialogTest, ATypedListIsSavedAndReadBack)
{
    SettingsBlock settings = entrySettings();
    settings.setSortAfterEntry(1);
    settings.setMergeEqualElements(1);
    start(settings);
    open();
    const QStringList rows[] = {{"600", "1", "", "400", "", "", "2", "", "Bok"},
                                {"900", "", "", "300", "", "", "1", "", "Plafon"},
                                {"600", "1", "", "400", "", "", "3", "", "Bok"}};
    for (const QStringList& row : rows)
        for (const QString& text : row)
            entry(text);
    ASSERT_EQ(elements().size(), 2u);
    EXPECT_EQ(elements()[0].label(), "Plafon"); // longest first
    EXPECT_EQ(elements()[1].quantity(), 5);     // added to the equal element

    const QString path = QDir(folder.file(QString())).filePath(QStringLiteral("Lista.TAB"));
    ui.fileNames = {path};
    main->commands().saveJob();
    JobFileContents read;
    ASSERT_EQ(readJobFile(path.toStdString(), read), rc::Ok);
    EXPECT_EQ(read.job.elements, elements());
}

} // namespace
} // namespace korvadel::testing

namespace korvadel::testing {
namespace {

TEST_F(EntryDialogTest, BandsDropOntoBandFields)
{
    start();
    open();
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-korvadel-band"), QByteArrayLiteral("2"));
    QLineEdit* lower = edit("Edit3");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lower, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lower, &drop);
    EXPECT_EQ(lower->text(), QStringLiteral("2"));
    EXPECT_EQ(focused(), lower);
}

TEST(ElementPreview, AnchorsTheElementBottomLeftAndMarksTheSideInRed)
{
    QImage surface(250, 180, QImage::Format_RGB32);
    PreviewInput input;
    input.lengthText = QStringLiteral("1400");
    input.widthText = QStringLiteral("1035");
    input.boardLength = 2800;
    input.boardWidth = 2070;
    input.focus = PreviewFocus::Top;
    drawElementPreview(surface, input);
    // 1400 of 2800 is 125 pixels wide, 1035 of 2070 is 90 pixels high, from the bottom-left.
    const auto isBlack = [&](int x, int y) { return surface.pixelColor(x, y) == QColor(Qt::black); };
    const auto isRed = [&](int x, int y) { return surface.pixelColor(x, y) == QColor(Qt::red); };
    EXPECT_TRUE(isBlack(125, 150)); // right edge of the element
    EXPECT_TRUE(isBlack(60, 180 - 90 - 2));
    EXPECT_FALSE(isBlack(140, 150));
    EXPECT_TRUE(isRed(60, 180 - 90)); // the upper side being entered
    EXPECT_FALSE(isRed(60, 180 - 5)); // not the lower one

    // Longer than the board: drawn at half the board.
    input.lengthText = QStringLiteral("5000");
    input.focus = PreviewFocus::None;
    drawElementPreview(surface, input);
    EXPECT_TRUE(isBlack(125, 150));
}

// Enter in the element grid opens the dialog on the current element to correct it.
TEST_F(EntryDialogTest, TheGridOpensTheDialogOnItsCurrentElement)
{
    start();
    open();
    entry("600");
    entry("");
    entry("");
    entry("400");
    entry("");
    entry("");
    entry("2");
    key(Qt::Key_Return);
    entry("A");
    ASSERT_EQ(elements().size(), 1u);
    main->toggleEntryDialog();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->entryDialog(), nullptr);

    QTableView* grid = job->elementGrid();
    ASSERT_NE(grid, nullptr);
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    QCoreApplication::processEvents();
    dlg = main->entryDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->correcting());
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("600"));
}

// Enter on a grid row while the form is open for typing corrects that element; the form stays
// open for typing afterwards. A correction that changes nothing is no undo step and no "*".
TEST_F(EntryDialogTest, ACorrectionFromTheGridKeepsAnOpenFormOpenAndAnUnchangedOneIsNoStep)
{
    start();
    open();
    for (const char* text : {"600", "", "", "400", "", "", "2", ""})
        entry(QString::fromLatin1(text));
    entry("A");
    ASSERT_EQ(elements().size(), 1u);
    job->markSaved();
    const std::vector<std::uint8_t> before(elements()[0].bytes().begin(), elements()[0].bytes().end());

    QTableView* grid = job->elementGrid();
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(main->entryDialog(), dlg);
    ASSERT_TRUE(dlg->correcting());
    control<QPushButton>("BitBtn1")->click(); // "OK    " with every field as it was filled in
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->entryDialog(), dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->correcting());
    EXPECT_EQ(std::vector<std::uint8_t>(elements()[0].bytes().begin(), elements()[0].bytes().end()), before);
    EXPECT_FALSE(job->isModified());
    EXPECT_FALSE(job->windowTitle().contains(QLatin1Char('*')) && job->isWindowModified());

    // A real correction is a step, and the form is still there for the next element.
    QTest::keyClick(grid, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(dlg->correcting());
    edit("Edit1")->setFocus();
    edit("Edit1")->selectAll();
    type(QStringLiteral("650"));
    control<QPushButton>("BitBtn1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->entryDialog(), dlg);
    EXPECT_EQ(elements()[0].length(), 650);
    EXPECT_TRUE(job->isModified());
}

// Sizes typed into the form are read by the quick entry line's rule: every decimal typed counts,
// rounded to the millimetre with halves to even ("12,35" cm is 124 mm, never 123).
TEST_F(EntryDialogTest, SizesTypedInCentimetresAreRoundedAsTheQuickEntryRoundsThem)
{
    SettingsBlock settings = entrySettings();
    settings.setLengthUnit(2);
    start(settings);
    open();
    for (const char* text : {"12,35", "", "", "40,05", "", "", "1", ""})
        entry(QString::fromLatin1(text));
    entry("");
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0].length(), 124);
    EXPECT_EQ(elements()[0].width(), 400);
}

// "I Z B O R  K T" opens the band picker; a band chosen there or dropped from it joins the list.
TEST_F(EntryDialogTest, TheBandPickerAddsBandsToTheList)
{
    start();
    open({band(1, "K22", "BELA 22/2")});
    control<QToolButton>("SpeedButton5")->click();
    EdgeBandPicker* picker = dlg->bandPicker();
    ASSERT_NE(picker, nullptr);
    emit picker->bandChosen("K33");
    ASSERT_EQ(job->job().edgeBands.size(), 2u);
    EXPECT_EQ(job->job().edgeBands[1].code(), "K33");

    job->job().edgeBands.pop_back();
    dlg->attachJobWindow(job);
    std::unique_ptr<QMimeData> mime(EdgeBandPicker::bandCodeMimeData("K33"));
    QWidget* list = control<QListWidget>("ListBox1")->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &drop);
    EXPECT_EQ(job->job().edgeBands.size(), 2u);

    control<QToolButton>("SpeedButton5")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dlg->bandPicker(), nullptr);

    // Opened again, the keys go to its code search: a code typed there and Enter choose the band.
    job->job().edgeBands.pop_back();
    dlg->attachJobWindow(job);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg, 1000));
    control<QToolButton>("SpeedButton5")->click();
    picker = dlg->bandPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([picker] { return QApplication::activeWindow() == picker; }, 1000));
    QWidget* keys = QApplication::focusWidget();
    ASSERT_EQ(keys, picker->findChild<QLineEdit*>(QStringLiteral("Edit1"))) << (keys ? keys->objectName().toStdString() + " in " + keys->window()->objectName().toStdString() : "none");
    QTest::keyClicks(keys, QStringLiteral("K33"));
    QTest::keyClick(keys, Qt::Key_Return);
    ASSERT_EQ(job->job().edgeBands.size(), 2u);
    EXPECT_EQ(job->job().edgeBands[1].code(), "K33");
}

TEST_F(EntryDialogTest, CtrlZUndoesAnEntryAndTheBandListFollowsAnUndo)
{
    start();
    open();
    entry("600");
    entry("1");
    entry("2");
    entry("400");
    entry("");
    entry("1");
    entry("3");
    key(Qt::Key_Return);
    entry("Bok");
    ASSERT_EQ(elements().size(), 1u);
    ASSERT_EQ(job->elementGridModel()->rowCount(), 2);
    auto* opozovi = main->findChild<QAction*>(QStringLiteral("Opozovi1"));
    ASSERT_NE(opozovi, nullptr);
    EXPECT_EQ(opozovi->text(), QStringLiteral("Opozovi: unos elementa"));
    EXPECT_TRUE(job->isWindowModified());

    // In a text field of the dialog, Ctrl+Z is the job's undo, not the field's.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(elements().empty());
    EXPECT_EQ(job->elementGridModel()->rowCount(), 1);
    EXPECT_FALSE(job->isWindowModified());
    key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0].label(), "Bok");
    EXPECT_EQ(job->elementGridModel()->rowCount(), 2);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(elements().size(), 1u);

    // A band deleted from the list comes back into the dialog's list with the undo, and onto the
    // side that lost it.
    const std::array<std::uint8_t, 4> sides = elements()[0].edges();
    auto* list = control<QListWidget>("ListBox1");
    list->setCurrentRow(1);
    list->setFocus();
    ui.answers = {Answer::Yes};
    key(Qt::Key_Delete);
    ASSERT_EQ(list->count(), 1);
    EXPECT_NE(elements()[0].edges(), sides);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(job->job().edgeBands.size(), 2u);
    EXPECT_EQ(elements()[0].edges(), sides);
}

} // namespace
} // namespace korvadel::testing

namespace korvadel::testing {
namespace {

// Band ids go up to 255: a band field shows all three digits, and a correction the operator
// walks through with Enter changes nothing; the two-digit shorthand is for what is typed.
TEST_F(EntryDialogTest, ACorrectionKeepsWhatTheOperatorLeftAlone)
{
    start();
    open({band(1, "K22"), band(2, "K33"), band(12, "K12"), band(100, "K100")});
    Element polica = makeElement(600, 400, 2, "Polica");
    polica.setEdges({100, 1, 12, 100});
    job->job().elements = {polica};
    job->refreshElementGrid();
    const auto enterThrough = [&] {
        // length, upper, lower, width, left, right, quantity, texture, label: the last confirms
        for (int field = 0; field < 9; ++field)
            key(Qt::Key_Return);
    };

    dlg->beginCorrection(0, false);
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("100"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("12")); // four bands: "12" would be 1 and 2 if typed
    enterThrough();
    EXPECT_FALSE(dlg->correcting());
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0], polica);
    EXPECT_EQ(ui.beeps(), 0);

    // Typed over, two digits are both sides of the width.
    dlg->beginCorrection(0, false);
    edit("Edit4")->setFocus();
    ASSERT_EQ(focused(), edit("Edit4"));
    edit("Edit4")->selectAll();
    entry(QStringLiteral("21"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("2"));
    EXPECT_EQ(edit("Edit6")->text(), QStringLiteral("1"));
    control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(elements()[0].edges(), (std::array<std::uint8_t, 4>{100, 1, 2, 1}));

    // A new element: three digits are one band, never the shorthand.
    edit("Edit1")->setFocus();
    entry(QStringLiteral("500"));
    entry(QStringLiteral("100"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("100"));
    EXPECT_EQ(focused(), edit("Edit3"));
}

TEST_F(EntryDialogTest, CtrlZInACorrectionKeepsCorrectingTheSameElement)
{
    start();
    open();
    const auto enterElement = [&](const char* length, const char* label) {
        edit("Edit1")->setFocus();
        for (const char* text : {length, "", "", "300", "", "", "2", ""})
            entry(QString::fromLatin1(text));
        entry(QString::fromLatin1(label));
    };
    enterElement("600", "Polica");
    enterElement("500", "Bok");
    ASSERT_EQ(elements().size(), 2u);
    ui.messages.clear();

    // The undo takes away the entry after it: the correction goes on with "Polica".
    dlg->beginCorrection(0, false);
    edit("Edit7")->setText(QStringLiteral("5"));
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_TRUE(dlg->correcting());
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("600"));
    control<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0].label(), "Polica");
    EXPECT_EQ(elements()[0].quantity(), 5);
    EXPECT_TRUE(ui.messages.empty());

    // The undo takes away the element itself: the form is cleared and says so.
    key(Qt::Key_Z, Qt::ControlModifier); // the correction
    enterElement("500", "Bok");
    dlg->beginCorrection(1, false);
    edit("Edit8")->setText(QStringLiteral("Bok 2"));
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_FALSE(dlg->correcting());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], QString::fromLatin1(kCorrectionEndedMessage));
    EXPECT_TRUE(edit("Edit1")->text().isEmpty());
    EXPECT_TRUE(edit("Edit8")->text().isEmpty());
    control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(elements().size(), 1u);
}

// A click below the last line leaves the current line without its highlight: the commands then
// have no band to act on.
TEST_F(EntryDialogTest, BandCommandsNeedAHighlightedBand)
{
    start();
    open();
    job->job().elements = {makeElement(600, 400, 1)};
    job->job().elements[0].setEdges({1, 1, 2, 0});
    auto* list = control<QListWidget>("ListBox1");
    list->setCurrentRow(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 4));
    ASSERT_EQ(list->currentRow(), 0);
    ASSERT_TRUE(list->selectedItems().isEmpty());

    ui.inputs = {QStringLiteral("7")};
    control<QMenu>("PM1")->actions().at(3)->trigger(); // "Promeni ID ..."
    list->setFocus();
    key(Qt::Key_Delete);
    EXPECT_FALSE(ui.events.join(QLatin1Char(',')).contains(QStringLiteral("input")));
    EXPECT_EQ(job->job().edgeBands.size(), 2u);
    EXPECT_EQ(job->job().elements[0].edges(), (std::array<std::uint8_t, 4>{1, 1, 2, 0}));

    // Highlighted, the line is the band the command takes.
    key(Qt::Key_Down);
    ASSERT_EQ(list->selectedItems().size(), 1);
    ui.answers = {Answer::Yes}; // a side uses it
    key(Qt::Key_Delete);
    EXPECT_EQ(job->job().edgeBands.size(), 1u);
}

TEST_F(EntryDialogTest, EveryControlIsReachedByKeyboard)
{
    start();
    open();
    // Tab goes on from the last field through the toggles, the entry orders, "OK    ", the band
    // list and "I Z B O R  K T", back to the length.
    edit("Edit8")->setFocus();
    const char* const chain[] = {"SpeedButton1", "SpeedButton3", "SpeedButton2", "SpeedButton4", "RadioButton1",
                                 "RadioButton2", "BitBtn1",      "ListBox1",     "SpeedButton5", "Edit1"};
    for (const char* name : chain) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focused()->objectName(), QString::fromLatin1(name));
    }
    key(Qt::Key_Backtab);
    EXPECT_EQ(focused(), control<QToolButton>("SpeedButton5"));

    // "I Z B O R  K T" opens the band picker with the keys in it; Escape closes it and gives them back.
    key(Qt::Key_Space);
    EdgeBandPicker* picker = dlg->bandPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker, 1000));
    // On its code search: a band is looked for by typing its code.
    EXPECT_EQ(QApplication::focusWidget(), picker->findChild<QLineEdit*>(QStringLiteral("Edit1")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dlg->bandPicker(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dlg, 1000));

    // The toggles and the entry order by Space and Enter.
    control<QToolButton>("SpeedButton1")->setFocus();
    key(Qt::Key_Space);
    EXPECT_FALSE(control<QToolButton>("SpeedButton1")->isChecked());
    EXPECT_FALSE(edit("Edit2")->isEnabled());
    key(Qt::Key_Return);
    EXPECT_TRUE(edit("Edit2")->isEnabled());
    control<QRadioButton>("RadioButton2")->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(control<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_EQ(focused(), edit("Edit1"));

    // The band list's popup menu from the keyboard.
    auto* menu = control<QMenu>("PM1");
    control<QListWidget>("ListBox1")->setFocus();
    key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_F(EntryDialogTest, EscapeEndsACorrectionThenClosesTheForm)
{
    start();
    open();
    job->job().elements = {makeElement(600, 400, 2, "Polica")};
    job->refreshElementGrid();
    dlg->beginCorrection(0, false);
    edit("Edit8")->setFocus();
    key(Qt::Key_Escape);
    EXPECT_FALSE(dlg->correcting());
    EXPECT_TRUE(edit("Edit1")->text().isEmpty());
    EXPECT_TRUE(edit("Edit8")->text().isEmpty());
    EXPECT_EQ(focused(), edit("Edit1"));
    EXPECT_EQ(main->entryDialog(), dlg);
    key(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->entryDialog(), nullptr);
    EXPECT_EQ(elements()[0].label(), "Polica");
}

// The form stays on top of the main window, but not of a dialog another window opens: while one
// is up the form gives up staying on top.
TEST_F(EntryDialogTest, DialogsOfOtherWindowsComeUpAboveTheForm)
{
    start();
    open();
    const auto onTop = [&] { return dlg->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
    ASSERT_TRUE(onTop());
    std::vector<bool> whileUp;
    job->pages()->setCurrentIndex(JobWindow::BillingPage);
    whenModalShows([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), QStringLiteral("TForm42"));
        whileUp.push_back(onTop());
    });
    main->addData();
    whenModalShows([&](QWidget*) { whileUp.push_back(onTop()); });
    main->openSettingsDialog();
    EXPECT_EQ(whileUp, (std::vector<bool>{false, false}));
    EXPECT_TRUE(onTop());
}

TEST_F(EntryDialogTest, TheCaptionFollowsSaveAsAndLongBandNamesWrapBesideTheFields)
{
    start();
    open({band(1, "K22", "BELA 22/2")});
    QCoreApplication::processEvents();
    const QSize formSize = dlg->size();
    const int lengthWidth = edit("Edit1")->width();
    const int widthWidth = edit("Edit5")->width();
    // A long name wraps within the list: read whole, and the size fields keep their room.
    job->job().edgeBands.push_back(band(123, "ABS-22X2-9", "HRAST LANCASTER NATUR PRIRODNI 22X2 MAT"));
    dlg->attachJobWindow(job);
    QCoreApplication::processEvents();
    auto* list = control<QListWidget>("ListBox1");
    const QRect longLine = list->visualItemRect(list->item(1));
    EXPECT_LE(longLine.right(), list->viewport()->width());
    EXPECT_GT(longLine.height(), list->visualItemRect(list->item(0)).height());
    EXPECT_EQ(dlg->size(), formSize);
    EXPECT_EQ(edit("Edit1")->width(), lengthWidth);
    EXPECT_EQ(edit("Edit5")->width(), widthWidth);

    edit("Edit1")->setText(QStringLiteral("600"));
    edit("Edit5")->setText(QStringLiteral("400"));
    edit("Edit7")->setText(QStringLiteral("1"));
    control<QPushButton>("BitBtn1")->click();
    ui.fileNames = {QDir(folder.file(QString())).filePath(QStringLiteral("Kuhinja.TAB"))};
    main->commands().saveJob();
    EXPECT_TRUE(job->caption().contains(QStringLiteral("Kuhinja"))) << job->caption().toStdString();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Unos podataka - ") + job->caption());
}

// The form says which unit the sizes are typed in, as the setting changes; a part no board of its
// material holds (800 x 400 typed in cm is 8 x 4 m) is taken only when the operator says so.
TEST_F(EntryDialogTest, TheUnitStandsBesideTheSizesAndAPartLargerThanTheBoardIsAskedAbout)
{
    start();
    open();
    job->job().materials = {catalogueBoard("IV18", "Iveral 18")}; // 2800 x 2070, no trims
    job->fillMaterialChoice();
    job->materialChoice()->setCurrentIndex(0);
    job->applyChosenMaterial();
    ASSERT_EQ(job->job().currentMaterialPosition, 1);
    auto* lengthUnit = control<QLabel>("LengthUnit");
    auto* widthUnit = control<QLabel>("WidthUnit");
    ASSERT_NE(lengthUnit, nullptr);
    ASSERT_NE(widthUnit, nullptr);
    EXPECT_TRUE(lengthUnit->isVisible());
    EXPECT_EQ(lengthUnit->text(), QStringLiteral("mm"));
    main->cycleLengthUnit();
    EXPECT_EQ(lengthUnit->text(), QStringLiteral("cm"));
    EXPECT_EQ(widthUnit->text(), QStringLiteral("cm"));
    // A unit that comes with the settings (the settings dialog, another program's Setup.Dat).
    SettingsBlock metres = main->settings();
    metres.setLengthUnit(3);
    main->applySettings(metres);
    EXPECT_EQ(widthUnit->text(), QStringLiteral("m"));
    main->cycleLengthUnit();
    ASSERT_EQ(main->settings().lengthUnit(), 1);
    main->cycleLengthUnit();
    ASSERT_EQ(lengthUnit->text(), QStringLiteral("cm"));

    const QString question = QStringLiteral(
        "Element 800.0 x 400.0 cm je veci od table svog materijala (280.0 x 207.0 cm posle obreza).\r"
        "Proverite jedinicu mere (cm). Da li ipak zelite da ga unesete?");
    const auto typeElement = [&](const char* length, const char* width) {
        edit("Edit1")->setFocus();
        // The board has no grain: the texture box is off and skipped.
        for (const char* text : {length, "", "", width, "", "", "1"})
            entry(QString::fromLatin1(text));
        entry(""); // the label confirms
    };
    ui.answers = {Answer::No};
    typeElement("800", "400");
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].toStdString(), question.toStdString());
    EXPECT_EQ(ui.questionButtons, std::vector<QuestionButtons>{QuestionButtons::YesNoDefaultNo});
    EXPECT_TRUE(elements().empty());
    EXPECT_EQ(focused(), edit("Edit1")) << focused()->objectName().toStdString();
    EXPECT_EQ(edit("Edit1")->selectedText(), QStringLiteral("800"));

    ui.answers = {Answer::Yes};
    typeElement("800", "400");
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0].length(), 8000);
    EXPECT_EQ(elements()[0].width(), 4000);

    // What fits (turned, without grain) is not asked about; a correction that leaves the size
    // as it was is not asked about again, one that types a size too large is.
    ui.questions.clear();
    control<QCheckBox>("CheckBox1")->setChecked(false);
    edit("Edit1")->setText(QStringLiteral("207")); // cm
    edit("Edit5")->setText(QStringLiteral("280"));
    edit("Edit7")->setText(QStringLiteral("1"));
    control<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(elements().size(), 2u);
    dlg->beginCorrection(0, false);
    edit("Edit7")->setText(QStringLiteral("3"));
    control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(elements()[0].quantity(), 3);
    EXPECT_TRUE(ui.questions.empty());
    dlg->beginCorrection(1, false);
    edit("Edit1")->setText(QStringLiteral("2070"));
    ui.answers = {Answer::No};
    control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(elements()[1].length(), 2070);
}

// "Ucitaj" with the form open: the form shows the loaded job's bands at once, whether the file
// opens in a window of its own or is merged into the active job.
TEST_F(EntryDialogTest, TheBandListFollowsAJobLoadedWhileTheFormIsOpen)
{
    SettingsBlock settings = entrySettings();
    settings.setAskNewWindow(1);
    start(settings);
    open({band(1, "K22", "BELA 22/2")});
    Job file;
    file.elements = {makeElement(600, 400, 1)};
    file.edgeBands = {band(1, "K33", "CRNA 33/1"), band(7, "K22", "BELA 22/2")};
    const QString path = folder.file(QStringLiteral("kuhinja.tab"));
    ASSERT_EQ(writeJobFile(path.toStdString(), file), rc::Ok);
    auto* list = control<QListWidget>("ListBox1");
    const auto lines = [list] {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    };

    ui.fileNames = {path};
    ui.answers = {Answer::Yes}; // a window of its own
    main->commands().openJob();
    ASSERT_EQ(main->jobWindows().size(), 2);
    ASSERT_EQ(dlg->attached(), main->activeJobWindow());
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("01. K33 (CRNA 33/1)"), QStringLiteral("07. K22 (BELA 22/2)")}));

    // Merged into the first job, whose form shows the bands the merge brought.
    main->mdiArea()->setActiveSubWindow(job);
    ASSERT_EQ(dlg->attached(), static_cast<JobEditor*>(job));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("01. K22 (BELA 22/2)")});
    ui.fileNames = {path};
    ui.answers = {Answer::No};
    main->commands().openJob();
    ASSERT_GT(job->job().edgeBands.size(), 1u);
    EXPECT_EQ(list->count(), static_cast<int>(job->job().edgeBands.size()));
}

} // namespace
} // namespace korvadel::testing
