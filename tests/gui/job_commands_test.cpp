// "Nova", "Ucitaj" and "Snimi" through the toolbar, with scripted dialogs.

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "gui_fixture.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "model/files/job_documents.h"
#include "model/files/job_file.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

class JobCommandsTest : public ::testing::Test {
  protected:
    void start(const SettingsBlock& settings = workshopSettings())
    {
        folder.writeSettings(settings);
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
    }

    void trigger(const char* button) { main->findChild<QAction*>(QString::fromLatin1(button))->trigger(); }

    [[nodiscard]] QStringList captions() const
    {
        QStringList result;
        for (const JobWindow* w : main->jobWindows())
            result.prepend(w->caption());
        return result;
    }

    [[nodiscard]] QString dataFile(const QString& name) const
    {
        return QDir(folder.file(QStringLiteral("01_DATA"))).filePath(name);
    }

    // A job window holding two elements and customer data, as a user would have typed them.
    JobWindow* typedJob()
    {
        trigger("ToolButton13");
        JobWindow* w = main->activeJobWindow();
        w->job().elements.push_back(makeElement(2400, 600, 2, "BOK"));
        w->job().elements.push_back(makeElement(800, 560, 4, "POLICA"));
        // Typed into the customer page, so that the fields reach the job as commands (a save
        // collects nothing from the page); the "ć" comes as its text alone, as a keyboard layout
        // with that letter sends it.
        auto* name = w->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        QTest::keyClicks(name, QStringLiteral("Petar Petrovi"));
        QTest::sendKeyEvent(QTest::Press, name, Qt::Key_unknown, QStringLiteral("ć"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, name, Qt::Key_unknown, QStringLiteral("ć"), Qt::NoModifier);
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("Edit8")), QStringLiteral("1042"));
        w->refreshElementGrid();
        return w;
    }

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
};

// A menu opened from the keyboard and closed with Escape leaves the menu bar with the keys; the
// save dialog that follows must not hand them back to a menu bar that no longer takes them: the
// keys reach the job window again.
TEST_F(JobCommandsTest, TheKeysComeBackToTheJobAfterAMenuClosedWithEscapeAndASave)
{
    start();
    JobWindow* job = typedJob();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 1000));
    QLineEdit* length = job->firstEntryField();
    length->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), length);

    QTest::keyClick(main.get(), Qt::Key_D, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), main->menuBar()); // still choosing a menu

    ui.fileNames = {dataFile(QStringLiteral("Ormar.tab"))};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(dataFile(QStringLiteral("Ormar.tab"))));
    QCoreApplication::processEvents();
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    EXPECT_NE(keys, main->menuBar());
    EXPECT_EQ(keys, length) << keys->objectName().toStdString();
    QTest::keyClicks(keys, QStringLiteral("720"));
    EXPECT_EQ(length->text(), QStringLiteral("720"));
}

TEST_F(JobCommandsTest, NovaNumbersTheUntitledWindows)
{
    start();
    trigger("ToolButton13");
    trigger("ToolButton13");
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Untitled 1"), QStringLiteral("Untitled 2")}));
    main->jobWindows().front()->setCaption(QStringLiteral("Kuhinja")); // saved under a name
    main->jobWindows().front()->markUnsaved();                         // the mark does not count in the numbering
    trigger("ToolButton13");
    EXPECT_EQ(captions().back(), QStringLiteral("Untitled 2"));
    EXPECT_TRUE(main->activeJobWindow()->firstEntryField()->hasFocus() ||
                main->activeJobWindow()->firstEntryField()->selectedText() ==
                    main->activeJobWindow()->firstEntryField()->text());
}

TEST_F(JobCommandsTest, SnimiRefusesAJobWithoutElementsAndSaysWhy)
{
    start();
    trigger("ToolButton15"); // no job window: nothing to say
    EXPECT_TRUE(ui.events.isEmpty());
    trigger("ToolButton13");
    EXPECT_EQ(ui.beeps(), 3); // the new window's catalogue choice: this folder has no boards
    ui.events.clear();
    main->commands().saveJob(); // an empty job: no file dialog, a message
    EXPECT_EQ(ui.events, QStringList{QStringLiteral("message ") + QString::fromLatin1(kEmptyJobNotSavedMessage)});
}

TEST_F(JobCommandsTest, SaveAndLoadRoundTrip)
{
    start();
    JobWindow* typed = typedJob();
    ui.fileNames = {dataFile(QStringLiteral("Kuhinja.TAB"))};
    trigger("ToolButton15");
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const FileDialogRequest& save = ui.fileDialogs[0];
    EXPECT_EQ(save.filters,
              (QStringList{QStringLiteral("Korvadel - spisak elemenata (*.tab)"),
                           QStringLiteral("Comma separated values (*.csv)"), QStringLiteral("Giben optisave (*.ad)"),
                           QStringLiteral("Selco parts file (*.pts)")}));
    EXPECT_EQ(save.filterIndex, 1);
    EXPECT_EQ(save.defaultExtension, QStringLiteral("TAB"));
    EXPECT_EQ(save.initialFolder, folder.file(QStringLiteral("01_DATA")));
    EXPECT_TRUE(QFileInfo(save.initialFolder).isDir()); // created for the dialog
    EXPECT_TRUE(save.initialName.isEmpty());            // no name proposed by these settings
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(typed->caption(), QStringLiteral("Kuhinja"));

    // Loaded into a window of its own once the saved one is closed (a file open here is not
    // opened twice).
    const ElementList typedElements = typed->job().elements;
    ASSERT_TRUE(typed->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui.fileNames = {dataFile(QStringLiteral("Kuhinja.TAB"))};
    trigger("ToolButton14");
    ASSERT_EQ(ui.fileDialogs.size(), 2u);
    EXPECT_EQ(ui.fileDialogs[1].title, QStringLiteral("Ucitavanje baze podataka"));
    EXPECT_EQ(ui.fileDialogs[1].filters, QStringList{QStringLiteral("Korvadel elements (*.tab)")});
    ASSERT_EQ(main->jobWindows().size(), 1);
    JobWindow* loaded = main->activeJobWindow();
    EXPECT_EQ(loaded->caption(), QStringLiteral("Kuhinja"));
    EXPECT_EQ(loaded->job().elements, typedElements);
    EXPECT_EQ(loaded->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), QStringLiteral("Petar Petrović"));
    EXPECT_EQ(loaded->findChild<QLineEdit*>(QStringLiteral("Edit8"))->text(), QStringLiteral("1042"));
    const QAbstractItemModel* grid = loaded->elementGrid()->model();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->index(2, ElementGridModel::Label).data().toString(), QStringLiteral("POLICA"));
    EXPECT_EQ(grid->index(1, ElementGridModel::Area).data().toString(), QStringLiteral("1.44 m²"));
}

TEST_F(JobCommandsTest, LoadingIntoTheActiveJobMergesIt)
{
    SettingsBlock settings = workshopSettings();
    settings.setAskNewWindow(1);
    start(settings);
    JobWindow* typed = typedJob();
    const QString file = dataFile(QStringLiteral("Ormar.tab"));
    ui.fileNames = {file};
    trigger("ToolButton15");
    typed->job().elements.push_back(makeElement(500, 300, 1, "LEDJA"));
    typed->refreshElementGrid();

    // "No" to a new window: the file's elements join the active job, equal ones add up.
    ui.fileNames = {file};
    ui.answers = {Answer::No};
    trigger("ToolButton14");
    ASSERT_EQ(ui.questions, std::vector<QString>{QStringLiteral("Zelite li da kreirate novi prozor za ovu bazu "
                                                                "podataka?")});
    EXPECT_TRUE(ui.messages.empty()); // nothing to report
    ASSERT_EQ(main->jobWindows().size(), 1);
    const ElementList& elements = typed->job().elements;
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].quantity(), 4);
    EXPECT_EQ(elements[1].quantity(), 8);
    EXPECT_EQ(elements[2].quantity(), 1);
    EXPECT_EQ(typed->elementGrid()->model()->index(2, ElementGridModel::Quantity).data().toString(),
              QStringLiteral("8"));

    // "Yes": a window of its own (for a copy: the file itself is open here already).
    const QString copy = dataFile(QStringLiteral("Ormar kopija.tab"));
    ASSERT_TRUE(QFile::copy(file, copy));
    ui.fileNames = {copy};
    ui.answers = {Answer::Yes};
    trigger("ToolButton14");
    EXPECT_EQ(main->jobWindows().size(), 2);
    EXPECT_EQ(main->activeJobWindow()->job().elements.size(), 2u);
}

TEST_F(JobCommandsTest, AFileWithoutMaterialsTakesItsMaterialFromTheCatalogue)
{
    BoardMaterial board;
    board.setCode("IV18");
    board.setLabel("Iverica 18");
    board.setLength(2800);
    QFile catalogue(folder.file(QStringLiteral("Table.T01")));
    ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
    catalogue.write(reinterpret_cast<const char*>(board.bytes().data()), BoardMaterial::kSize);
    catalogue.close();
    start();

    Job old;
    old.elements = {makeElement(700, 300, 1), makeElement(600, 300, 1)};
    old.currentMaterialCode = "iv18"; // written before jobs kept their materials
    const QString file = folder.file(QStringLiteral("stari.tab"));
    ASSERT_EQ(writeJobFile(file.toStdString(), old), rc::Ok);
    main->commands().openJobFile(file);

    JobWindow* w = main->activeJobWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->job().materials.size(), 1u);
    EXPECT_EQ(w->job().materials[0].length(), 2800);
    EXPECT_EQ(w->job().currentMaterialCode, "IV18");
    for (int row : {1, 2})
        EXPECT_EQ(w->elementGrid()->model()->index(row, ElementGridModel::Material).data().toString(),
                  QStringLiteral("IV18"));
}

TEST_F(JobCommandsTest, ASavedJobChangedSinceAsksBeforeClosing)
{
    SettingsBlock settings = workshopSettings();
    settings.setAskNewWindow(1);
    start(settings);
    const QString file = dataFile(QStringLiteral("Ormar.tab"));
    JobWindow* job = typedJob();
    ui.fileNames = {file};
    trigger("ToolButton15");
    ASSERT_EQ(job->caption(), QStringLiteral("Ormar"));
    const QString question = QStringLiteral("Baza podataka \"Ormar\" nije sacuvana. Zelite li da je zatvorite?\r");

    // Each way a saved job can change since: typing customer data, typing the note, merging a file
    // into it. Answering "No" keeps the window; saving again makes closing quiet.
    const std::function<void()> changes[] = {
        [&] { QTest::keyClicks(job->findChild<QLineEdit*>(QStringLiteral("Edit4")), QStringLiteral("011 222")); },
        [&] { QTest::keyClicks(job->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")), QStringLiteral("hitno")); },
        [&] {
            ui.fileNames = {file};
            ui.answers = {Answer::No}; // no new window: merge into this one
            trigger("ToolButton14");
        },
    };
    for (const auto& change : changes) {
        ui.questions.clear();
        change();
        ui.questions.clear();
        ui.answers = {Answer::No};
        EXPECT_FALSE(job->close());
        EXPECT_EQ(ui.questions, std::vector<QString>{question});
        ui.fileNames = {file};
        trigger("ToolButton15");
        ui.questions.clear();
        EXPECT_FALSE(job->isModified());
    }
    JobFileContents saved;
    ASSERT_EQ(readJobFile(file.toStdString(), saved), rc::Ok);
    EXPECT_EQ(saved.job.customerPhone, "011 222"); // the changes were saved
    EXPECT_EQ(saved.job.noteLines, std::vector<std::string>{"hitno"});

    // A job just saved, and a job just loaded from a file, close without a question.
    ui.questions.clear();
    EXPECT_TRUE(job->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui.fileNames = {file};
    trigger("ToolButton14");
    JobWindow* loaded = main->activeJobWindow();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->close());
    EXPECT_TRUE(ui.questions.empty());
}

// A share mounted again shows every file with another device and inode; a file put back with the
// same contents is the file this window loaded, and saving over it asks nothing.
TEST_F(JobCommandsTest, AFileOnlyMovedBackInPlaceIsNotTakenAsChangedByAnother)
{
    start(workshopSettings());
    const QString file = dataFile(QStringLiteral("Ormar.tab"));
    JobWindow* job = typedJob();
    ui.fileNames = {file};
    trigger("ToolButton15");
    ASSERT_EQ(job->caption(), QStringLiteral("Ormar"));

    const QString aside = file + QStringLiteral(".copy");
    ASSERT_TRUE(QFile::copy(file, aside));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(aside, file));
    QTest::keyClicks(job->findChild<QLineEdit*>(QStringLiteral("Edit4")), QStringLiteral("011 222"));
    ui.questions.clear();
    ui.fileNames = {file};
    trigger("ToolButton15");
    EXPECT_TRUE(ui.questions.empty()) << ui.questions.front().toStdString();
    EXPECT_FALSE(job->isModified());
}

TEST_F(JobCommandsTest, FormatsThatAreNotWrittenSaySo)
{
    start();
    JobWindow* w = typedJob();
    for (const char* name : {"posao.ad", "posao.PTS", "posao.txt"}) {
        ui.fileNames = {dataFile(QString::fromLatin1(name))};
        ui.messages.clear();
        trigger("ToolButton15");
        EXPECT_FALSE(QFile::exists(dataFile(QString::fromLatin1(name)))) << name;
        ASSERT_EQ(ui.messages.size(), 1u) << name;
        EXPECT_TRUE(ui.messages[0].contains(QString::fromLatin1(name))) << ui.messages[0].toStdString();
    }
    EXPECT_EQ(w->caption(), QStringLiteral("Untitled 1"));
}

TEST_F(JobCommandsTest, CsvChoiceExportsTheElementList)
{
    start();
    JobWindow* w = typedJob();
    ui.fileNames = {dataFile(QStringLiteral("posao.csv"))};
    trigger("ToolButton15");
    QFile csv(dataFile(QStringLiteral("posao.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].contains(QStringLiteral("POLICA")));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w->caption(), QStringLiteral("Untitled 1")); // still not saved as a job
}

TEST_F(JobCommandsTest, ProposedFileNameFromDateCustomerAndMaterial)
{
    SettingsBlock settings = workshopSettings();
    settings.setProposeFileName(1);
    start(settings);
    JobWindow* w = typedJob();
    w->job().currentMaterialCode = "IVER18";
    ui.fileNames = {QString()}; // cancelled
    trigger("ToolButton15");
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].initialName, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy.")) +
                                                 QStringLiteral(" - Petar Petrović (IVER18).TAB"));
    EXPECT_EQ(w->caption(), QStringLiteral("Untitled 1"));
}

// Two orders of one customer on one day: the second is proposed a name of its own, " (2)"; a
// saved job is proposed its own file, and saving over it asks nothing, while the name of another
// job's file asks (the dialog itself never does).
TEST_F(JobCommandsTest, ProposedNamesAreNewFilesAndOnlyAnotherFileIsAskedAbout)
{
    SettingsBlock settings = workshopSettings();
    settings.setProposeFileName(1);
    start(settings);
    const QString proposal = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy.")) +
                             QStringLiteral(" - Petar Petrović (IVER18)");
    JobWindow* first = typedJob();
    first->job().currentMaterialCode = "IVER18";
    ui.fileNames = {dataFile(proposal + QStringLiteral(".TAB"))};
    trigger("ToolButton15");
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].initialName, proposal + QStringLiteral(".TAB"));
    EXPECT_FALSE(ui.fileDialogs[0].confirmOverwrite);
    EXPECT_TRUE(ui.questions.empty());

    // The second order; a file in other letter case counts as taken too.
    QFile::copy(dataFile(proposal + QStringLiteral(".TAB")), dataFile(proposal + QStringLiteral(" (2).tab")));
    JobWindow* second = typedJob();
    second->job().currentMaterialCode = "IVER18";
    ui.fileNames = {QString()};
    trigger("ToolButton15");
    EXPECT_EQ(ui.fileDialogs.back().initialName, proposal + QStringLiteral(" (3).TAB"));

    // Saved again, the first job is proposed its own file and replaces it without a question.
    main->mdiArea()->setActiveSubWindow(first);
    ui.fileNames = {dataFile(proposal + QStringLiteral(".TAB"))};
    trigger("ToolButton15");
    EXPECT_EQ(ui.fileDialogs.back().initialName, proposal + QStringLiteral(".TAB"));
    EXPECT_EQ(ui.fileDialogs.back().initialFolder, QFileInfo(first->filePath()).absolutePath());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_FALSE(first->isModified());

    // The second job named as another job's file: asked, and Enter keeps that file.
    main->mdiArea()->setActiveSubWindow(second);
    ui.fileNames = {dataFile(proposal + QStringLiteral(" (2).tab"))};
    ui.answers = {Answer::No};
    ui.questions.clear();
    trigger("ToolButton15");
    EXPECT_EQ(ui.questions, std::vector<QString>{QStringLiteral("Fajl \"") + proposal +
                                                  QStringLiteral(" (2).tab\" vec postoji.\rZelite li da ga zamenite?")});
    EXPECT_TRUE(second->filePath().isEmpty());
}

// A name whose last dot starts no extension is a job file's name: it is saved with ".TAB". A name
// that an existing file has in other letter case is that file (asked first, Enter keeping it).
TEST_F(JobCommandsTest, NamesWithDotsAndNamesOfExistingFilesInOtherCase)
{
    SettingsBlock settings = workshopSettings();
    settings.setProposeFileName(1);
    start(settings);
    JobWindow* w = typedJob();
    w->job().currentMaterialCode = "IV18-HRSO";
    const QString proposal =
        QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy.")) + QStringLiteral(" - Petar Petrović (IV18-HRSO)");
    struct Case {
        QString typed;
        QString saved; // the file's name afterwards
    };
    const Case cases[] = {
        {proposal + QStringLiteral(".TAB"), proposal + QStringLiteral(".TAB")}, // the proposal accepted
        {proposal, proposal + QStringLiteral(".TAB")},                          // its extension removed
        {QStringLiteral("Kuhinja 13.12"), QStringLiteral("Kuhinja 13.12.TAB")},
    };
    for (const Case& c : cases) {
        ui.fileNames = {dataFile(c.typed)};
        ui.messages.clear();
        trigger("ToolButton15");
        EXPECT_TRUE(ui.messages.empty()) << c.typed.toStdString();
        EXPECT_TRUE(QFile::exists(dataFile(c.saved))) << c.saved.toStdString();
        EXPECT_EQ(w->caption(), QFileInfo(c.saved).completeBaseName());
    }
    EXPECT_TRUE(ui.questions.empty());

    // "ormar.tab" exists: "Ormar" (the dialog makes it "Ormar.TAB") and "ORMAR.tab" are that file.
    Job other;
    other.elements = {makeElement(300, 300, 1, "STARO")};
    ASSERT_EQ(writeJobFile(dataFile(QStringLiteral("ormar.tab")).toStdString(), other), rc::Ok);
    const QString question = QStringLiteral("Fajl \"ormar.tab\" vec postoji.\rZelite li da ga zamenite?");
    for (const QString& typed : {QStringLiteral("Ormar.TAB"), QStringLiteral("ORMAR.tab")}) {
        ui.fileNames = {dataFile(typed)};
        ui.questions.clear();
        ui.questionButtons.clear();
        ui.answers = {Answer::No};
        trigger("ToolButton15");
        EXPECT_EQ(ui.questions, std::vector<QString>{question});
        EXPECT_EQ(ui.questionButtons, std::vector<QuestionButtons>{QuestionButtons::YesNoDefaultNo});
        EXPECT_FALSE(QFile::exists(dataFile(typed)));
    }
    ui.fileNames = {dataFile(QStringLiteral("Ormar.TAB"))};
    ui.answers = {Answer::Yes};
    trigger("ToolButton15");
    EXPECT_EQ(QDir(folder.file(QStringLiteral("01_DATA"))).entryList({QStringLiteral("*rmar*")}, QDir::Files),
              QStringList{QStringLiteral("ormar.tab")});
    JobFileContents saved;
    ASSERT_EQ(readJobFile(dataFile(QStringLiteral("ormar.tab")).toStdString(), saved), rc::Ok);
    EXPECT_EQ(saved.job.elements.size(), 2u);
    EXPECT_EQ(w->caption(), QStringLiteral("ormar"));
    EXPECT_EQ(w->filePath(), dataFile(QStringLiteral("ormar.tab")));

    // Its own file again: no question, whatever case the name is typed in.
    ui.questions.clear();
    ui.fileNames = {dataFile(QStringLiteral("ORMAR"))};
    trigger("ToolButton15");
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_FALSE(w->isModified());
}

// One file is shown by one window of the program: opening it again brings that window to the
// front, and a job saved over a file another window shows asks first, naming that window.
TEST_F(JobCommandsTest, AFileOpenHereIsNotOpenedTwice)
{
    SettingsBlock settings = workshopSettings();
    settings.setAskNewWindow(1);
    start(settings);
    const QString file = dataFile(QStringLiteral("Kuhinja.tab"));
    JobWindow* kitchen = typedJob();
    ui.fileNames = {file};
    trigger("ToolButton15");
    JobWindow* other = typedJob();
    ASSERT_EQ(main->activeJobWindow(), other);

    // Asked for a window of its own: the one it has comes to the front.
    ui.fileNames = {file};
    ui.answers = {Answer::Yes};
    trigger("ToolButton14");
    EXPECT_EQ(main->jobWindows().size(), 2);
    EXPECT_EQ(main->activeJobWindow(), kitchen);
    // Without the question (named on the command line) the same.
    main->mdiArea()->setActiveSubWindow(other);
    main->commands().openJobFile(file, false);
    EXPECT_EQ(main->jobWindows().size(), 2);
    EXPECT_EQ(main->activeJobWindow(), kitchen);

    // Saving the other job over it, by its name in any letter case: asked once, naming the
    // window that shows it; Enter keeps the file.
    main->mdiArea()->setActiveSubWindow(other);
    const QString untitled = other->caption();
    for (const QString& typed : {dataFile(QStringLiteral("KUHINJA.TAB")), file}) {
        ui.questions.clear();
        ui.questionButtons.clear();
        ui.fileNames = {typed};
        ui.answers = {Answer::No};
        trigger("ToolButton15");
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0], QStringLiteral("Baza podataka \"Kuhinja.tab\" je otvorena i u prozoru \"Kuhinja\" "
                                                  "ovog programa.\rZelite li da je ipak zamenite ovom bazom?"));
        EXPECT_EQ(ui.questionButtons.back(), QuestionButtons::YesNoDefaultNo);
        EXPECT_EQ(other->caption(), untitled);
    }

    // Answered Yes, the file is the other job's; the first window's next save names who saved it.
    ui.fileNames = {file};
    ui.answers = {Answer::Yes};
    trigger("ToolButton15");
    EXPECT_EQ(other->caption(), QStringLiteral("Kuhinja"));
    main->mdiArea()->setActiveSubWindow(kitchen);
    ui.questions.clear();
    ui.questionButtons.clear();
    ui.fileNames = {file};
    ui.answers = {Answer::No, Answer::No}; // not over it, not under another name
    trigger("ToolButton15");
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("snimio ga je prozor \"Kuhinja\" ovog programa")))
        << ui.questions[0].toStdString();
    EXPECT_EQ(ui.questionButtons[0], QuestionButtons::YesNoDefaultNo);
}

TEST_F(JobCommandsTest, LoadRefusals)
{
    start();
    ui.fileNames = {dataFile(QStringLiteral("nema.tab"))};
    trigger("ToolButton14");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], QStringLiteral("Nije ispravno definisano ime fajla. Ucitavanje obustavljeno..."));
    // A named pipe given for a job (as on the command line) is said to be no file.
    const QString fifo = dataFile(QStringLiteral("cev.tab"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    main->commands().openJobFile(fifo);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1], QStringLiteral("\"") + fifo +
                                  QStringLiteral("\" nije obican fajl (folder, cev ili uredjaj). Ucitavanje obustavljeno..."));
    ui.messages.erase(ui.messages.begin() + 1);

    QFile broken(dataFile(QStringLiteral("pokvaren.tab")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("\x06"
                            "DAT6.4"
                            "\x06"
                            "tabdta")
                     .append(QByteArray(1500, '\0')));
    broken.close();
    ui.fileNames = {broken.fileName()};
    trigger("ToolButton14");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1], QStringLiteral("Greska prilikom ucitavanja podataka!\rError: -146 [Database header "
                                             "corrupted]"));

    // A file larger than any job file is not read at all (it is sparse here).
    ASSERT_TRUE(broken.resize(static_cast<qint64>(kMaxJobFileSize) + 1));
    ui.fileNames = {broken.fileName()};
    trigger("ToolButton14");
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[2], QStringLiteral("Greska prilikom ucitavanja podataka!\rFajl je veci od najvece moguce "
                                             "baze podataka (365646686 bajtova).\rError: -148 [File is corrupted]"));
    EXPECT_TRUE(main->jobWindows().isEmpty());
}

} // namespace
} // namespace korvadel::testing
