// Undo and redo across a job window's changes, the memory bound of its history, the recovery
// copies (written, offered again, and an end-to-end run killed with SIGKILL), and the window
// placement and screen faults.

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <unistd.h>

#include "gui_fixture.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_recovery.h"
#include "jobwindow/job_undo.h"
#include "jobwindow/job_window.h"
#include "model/commands/element_commands.h"
#include "model/commands/element_entry.h"
#include "model/files/job_file.h"
#include "model/files/recovery_files.h"
#include "model/settings/user_interface_block.h"
#include "platform/window_placement.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

// Set for a child run of this program: the recovery folder it works in.
constexpr const char* kRecoveryChildVariable = "KORVADEL_TEST_RECOVERY_CHILD";
// Set to any value for a child run of this program that must start without a screen. Both parent
// tests skip when either variable is set, so a child run never starts a child of its own. The
// child tests skip when their own variable is unset.
constexpr const char* kNoScreenChildVariable = "KORVADEL_TEST_NO_SCREEN_CHILD";

// Each test gets a fresh program folder, a main window whose recovery copies go to a temporary
// folder of their own, and one new job window. The fake UI services return the queued answers and
// file names and record every question and message, so a test can drive them and then check them.
class UndoTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The settings are written before startMainWindow, so the program it starts reads them.
        SettingsBlock settings = workshopSettings();
        settings.setAskNewWindow(1);
        settings.setSortAfterEntry(1);
        folder.writeSettings(settings);
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        // This is set before newJob, so the new window's recovery writer works in the temporary
        // folder and not in a shared one.
        main->setRecoveryFolder(recovery.path().toStdString());
        window = main->commands().newJob();
        // This drops the events from start-up and from the first window, so a test sees only the
        // events its own steps cause.
        ui.events.clear();
    }

    // Each call goes through runCommand, so each append is exactly one undo step. Varying the
    // length keeps the appended elements apart from one another.
    void append(int length) { window->runCommand(std::make_unique<AppendElementCommand>(makeElement(length, 100, 1))); }

    // Comparing encoded file bytes checks that an undo gives back the whole job exactly, not just
    // the same element count.
    [[nodiscard]] std::vector<std::uint8_t> fileBytes() const { return encodeJobFile(window->job()).value(); }

    // Members are destroyed in reverse order, so main goes before recovery, folder and ui, which
    // it was built from and still refers to.
    FakeUiServices ui;
    ProgramFolder folder;
    QTemporaryDir recovery;
    std::unique_ptr<MainWindow> main;
    // This pointer is not owned by the test. SetUp sets it to the window that newJob returns.
    JobWindow* window = nullptr;
};

// The undo and redo actions are looked up by object name. Their enabled state, text and target
// always follow the history of whichever job window is active.
TEST_F(UndoTest, TheMenuNamesTheStepAndFollowsTheActiveWindow)
{
    auto* opozovi = main->findChild<QAction*>(QStringLiteral("Opozovi1"));
    auto* ponovi = main->findChild<QAction*>(QStringLiteral("Ponovi1"));
    ASSERT_TRUE(opozovi && ponovi);
    EXPECT_FALSE(opozovi->isEnabled());
    append(500);
    EXPECT_TRUE(opozovi->isEnabled());
    // The undo text carries the name of the step it would undo.
    EXPECT_EQ(opozovi->text(), QStringLiteral("Opozovi: dodavanje elementa"));
    EXPECT_EQ(opozovi->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(ponovi->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    opozovi->trigger();
    EXPECT_TRUE(window->job().elements.empty());
    EXPECT_EQ(ponovi->text(), QStringLiteral("Ponovi: dodavanje elementa"));

    // Another window has its own history.
    JobWindow* other = main->commands().newJob();
    EXPECT_FALSE(opozovi->isEnabled());
    EXPECT_TRUE(ponovi->isEnabled() == false);
    // Making the first window active again brings back its redo step. The redo that follows
    // changes only that window's job.
    main->mdiArea()->setActiveSubWindow(window);
    EXPECT_TRUE(ponovi->isEnabled());
    ponovi->trigger();
    EXPECT_EQ(window->job().elements.size(), 1u);
    EXPECT_TRUE(other->job().elements.empty());
}

// All the keystrokes typed into one field make a single step, so typing into three fields gives
// three steps, even though the name field alone took eight keys.
TEST_F(UndoTest, CustomerTypingIsOneStepPerFieldAndTheFieldsFollowTheUndo)
{
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* phone = window->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    auto* note = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QTest::keyClicks(name, QStringLiteral("Petrovic"));
    QTest::keyClicks(phone, QStringLiteral("011"));
    QTest::keyClicks(note, QStringLiteral("hitno"));
    EXPECT_EQ(window->job().customerName, "Petrovic");
    EXPECT_EQ(window->job().noteLines, std::vector<std::string>{"hitno"});
    // Three fields give three steps. Index 2 is the newest step, the note.
    ASSERT_EQ(window->undoStack()->count(), 3);
    EXPECT_EQ(window->undoStack()->text(2), QStringLiteral("izmena napomene"));
    // The first Ctrl+Z undoes the note, which is the top step. The second undoes the phone, and
    // the name stays as typed.
    QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window->job().noteLines.empty());
    EXPECT_TRUE(note->toPlainText().isEmpty());
    QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(phone->text().isEmpty());
    EXPECT_EQ(name->text(), QStringLiteral("Petrovic"));
    // Ctrl+Y pressed in the name field still redoes the phone step, and the phone field shows the
    // value again.
    QTest::keyClick(name, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(phone->text(), QStringLiteral("011"));
    EXPECT_EQ(window->job().customerPhone, "011");
}

// The form's entry goes where the list puts it; its undo and redo tell the grid that row, not
// the row the entry had before it was applied (row 1).
TEST_F(UndoTest, UndoAndRedoOfAFormEntryAnnounceTheRowTheEntryWentTo)
{
    // The grid's rows are one ahead of the job's indices. elements[1], which is B, is grid row 2.
    // A fourth element, at index 3, is row 4. Four elements give a rowCount of 5.
    window->job().elements = {makeElement(900, 300, 1, "A"), makeElement(800, 300, 1, "B"),
                              makeElement(700, 300, 1, "C")};
    // The elements were assigned directly, bypassing any command, so the model has to be told to
    // rebuild.
    window->refreshElementGrid();
    ElementGridModel* model = window->elementGridModel();
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // rowsInserted and rowsRemoved carry the parent, the first row and the last row. This lambda
    // keeps the pairs (first, last) in the order they were signalled.
    const auto rows = [](const QSignalSpy& spy) {
        std::vector<std::pair<int, int>> v;
        for (const QList<QVariant>& args : spy)
            v.emplace_back(args.at(1).toInt(), args.at(2).toInt());
        return v;
    };
    // dataChanged carries the top-left and bottom-right indexes. Each range is spread into single
    // rows, so a test can ask whether a row fell inside any of the ranges.
    const auto changedRows = [&changed] {
        std::set<int> v;
        for (const QList<QVariant>& args : changed)
            for (int row = args.at(0).toModelIndex().row(); row <= args.at(1).toModelIndex().row(); ++row)
                v.insert(row);
        return v;
    };

    // Appended as element 4.
    window->enterElement(
        std::make_unique<AddElementCommand>(makeElement(500, 300, 1, "D"), AddInfoRecord{}, false,
                                            EntryOptions{.mergeEqual = false, .sortAfterEntry = false}));
    ASSERT_EQ(rows(inserted), (std::vector<std::pair<int, int>>{{4, 4}}));
    window->undo();
    EXPECT_EQ(rows(removed), (std::vector<std::pair<int, int>>{{4, 4}}));
    EXPECT_EQ(window->job().elements.size(), 3u);
    window->redo();
    // The spy keeps its earlier signals, so the redo adds a second {4, 4} and does not replace the
    // first.
    EXPECT_EQ(rows(inserted), (std::vector<std::pair<int, int>>{{4, 4}, {4, 4}}));
    EXPECT_EQ(model->cellText(4, ElementGridModel::Label), QStringLiteral("D"));

    // Taken into the equal element 2: undo and redo change that row, no row comes or goes.
    removed.clear();
    inserted.clear();
    // With mergeEqual on, the quantity 2 of this B is added to the existing B's quantity 1. That
    // gives 3 at elements[1], which is grid row 2.
    window->enterElement(
        std::make_unique<AddElementCommand>(makeElement(800, 300, 2, "B"), AddInfoRecord{}, false,
                                            EntryOptions{.mergeEqual = true, .sortAfterEntry = false}));
    ASSERT_EQ(window->job().elements[1].quantity(), 3);
    // changed is cleared after the entry, so only the undo's own dataChanged signals are looked
    // at.
    changed.clear();
    window->undo();
    EXPECT_EQ(window->job().elements[1].quantity(), 1);
    EXPECT_TRUE(rows(removed).empty());
    EXPECT_TRUE(changedRows().count(2));
    changed.clear();
    window->redo();
    EXPECT_TRUE(rows(inserted).empty());
    EXPECT_TRUE(changedRows().count(2));
    // The row count stays at 5, four elements plus the extra row, because merging neither adds a
    // row nor removes one.
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->cellText(2, ElementGridModel::Quantity), QStringLiteral("3"));
}

// Opening a file into a window that already has a job is recorded as one step, which the undo and
// redo below turn back and forth.
TEST_F(UndoTest, AMergedFileIsOneStep)
{
    append(500);
    Job other;
    other.elements = {makeElement(700, 300, 1), makeElement(600, 300, 2)};
    const QString file = folder.file(QStringLiteral("drugi.tab"));
    ASSERT_EQ(writeJobFile(file.toStdString(), other), rc::Ok);
    // This snapshot holds only the appended element of length 500.
    const std::vector<std::uint8_t> before = fileBytes();
    ui.answers = {Answer::No}; // into this window
    main->commands().openJobFile(file);
    ASSERT_EQ(window->job().elements.size(), 3u);
    // index() is where the next command would go, so text(index() - 1) is the name of the step
    // just applied.
    EXPECT_EQ(window->undoStack()->text(window->undoStack()->index() - 1), QStringLiteral("spajanje baza"));
    window->undo();
    EXPECT_EQ(fileBytes(), before);
    // After the undo there is one element, so the grid shows 2 rows. After the redo there are 3
    // elements, so it shows 4.
    EXPECT_EQ(window->elementGridModel()->rowCount(), 2);
    window->redo();
    EXPECT_EQ(window->elementGridModel()->rowCount(), 4);
}

TEST_F(UndoTest, UndoAfterASaveThatSortedFindsEveryElement)
{
    // The job is 100 then 900 before the edit and the save.
    append(100);
    append(900);
    Element e = window->job().elements[0];
    e.setLength(150);
    // EditElementCommand counts positions from 1: position 1 is elements[0], the 100, which
    // becomes 150.
    window->runCommand(std::make_unique<EditElementCommand>(1, e));
    // This queues the name that the save dialog returns.
    ui.fileNames = {folder.file(QStringLiteral("Polica.tab"))};
    main->findChild<QAction*>(QStringLiteral("ToolButton15"))->trigger();
    ASSERT_EQ(window->caption(), QStringLiteral("Polica"));
    // The save sorts the job to 900, 150, and the sort is its own undo step. The undo marks below
    // show how the saved mark follows the history.
    ASSERT_EQ(window->job().elements[0].length(), 900); // sorted longest first by the save
    EXPECT_FALSE(window->isWindowModified());
    // Undoing the sort moves away from the saved state, so the window shows as modified again.
    window->undo(); // the save's sort
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->job().elements[0].length(), 150);
    window->undo(); // the edit of the element that was first
    EXPECT_EQ(window->job().elements[0].length(), 100);
    EXPECT_EQ(window->job().elements[1].length(), 900);
    // Two redos reach the saved state again, so the modified mark clears.
    window->redo();
    window->redo();
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->job().elements[0].length(), 900);
}

TEST_F(UndoTest, TheOldestStepsGoAboveTheMemoryBoundAndTheSavedStateIsKept)
{
    JobUndoHistory& history = window->undoHistory();
    // 256 << 20 is 268,435,456 bytes, the default bound.
    EXPECT_EQ(history.memoryLimit(), std::size_t{256} << 20);
    for (int i = 0; i < 10; ++i)
        append(100 + i);
    window->markSaved();
    // This records the job at the saved point: 10 elements.
    const std::vector<std::uint8_t> saved = fileBytes();
    for (int i = 0; i < 10; ++i)
        append(200 + i);
    // This is the average cost of one of the 20 steps. The bound below is set in these units.
    const std::size_t perStep = history.memoryUse() / 20;
    ASSERT_GT(perStep, 0u);
    // Room for about eight steps: the oldest go, down to three quarters of it.
    history.setMemoryLimit(perStep * 8);
    const int left = window->undoStack()->count();
    EXPECT_LE(left, 8);
    EXPECT_GE(left, 5);
    EXPECT_LE(history.memoryUse(), perStep * 8);
    EXPECT_EQ(window->job().elements.size(), 20u);
    // Everything left undoes and redoes; the saved state is gone with the dropped steps.
    while (window->undoStack()->canUndo())
        window->undo();
    // The saved state was 10 steps back. With at most 8 steps left it cannot be reached. For
    // example, with left = 6 the undos stop at 14 elements, still modified.
    EXPECT_EQ(window->job().elements.size(), static_cast<std::size_t>(20 - left));
    EXPECT_TRUE(window->isModified());
    while (window->undoStack()->canRedo())
        window->redo();
    EXPECT_EQ(window->job().elements.size(), 20u);

    // With a bound that keeps the saved state in reach, undoing back to it clears the mark.
    history.setMemoryLimit(std::size_t{256} << 20);
    window->markSaved();
    append(1);
    append(2);
    // Room for one step and a third: only the newest stays.
    history.setMemoryLimit(perStep * 4 / 3);
    EXPECT_EQ(window->undoStack()->count(), 1);
    window->undo();
    EXPECT_TRUE(window->isModified()); // the step to the saved state was dropped
    window->redo();
    window->markSaved();
    // The job now has 22 elements, not the 10 recorded earlier.
    EXPECT_NE(fileBytes(), saved);
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(UndoTest, ARecoveryCopyIsWrittenRemovedOnSaveAndOfferedAgain)
{
    // The recovery writer is a child object of the job window.
    auto* recoveryWriter = window->findChild<JobRecovery*>();
    ASSERT_NE(recoveryWriter, nullptr);
    append(700);
    // The change queues a write rather than writing at once.
    EXPECT_TRUE(recoveryWriter->writePending());
    // These tests always follow the same order before looking at the folder: start the write, wait
    // for it, then let any posted events run.
    recoveryWriter->writeNow();
    recoveryWriter->waitForWrite();
    QCoreApplication::processEvents();
    const std::string folderPath = recovery.path().toStdString();
    const std::string id = recoveryWriter->slotId();
    ASSERT_FALSE(id.empty());
    // The folder holds exactly one slot, and it belongs to this window.
    EXPECT_EQ(recoverySlotIds(folderPath), std::vector<std::string>{id});
    // Saving removes the copy; a change after that writes it again.
    ui.fileNames = {folder.file(QStringLiteral("Ormar.tab"))};
    main->findChild<QAction*>(QStringLiteral("ToolButton15"))->trigger();
    ASSERT_EQ(window->caption(), QStringLiteral("Ormar"));
    EXPECT_TRUE(recoverySlotIds(folderPath).empty());
    append(800);
    recoveryWriter->writeNow();
    recoveryWriter->waitForWrite();
    QCoreApplication::processEvents();
    ASSERT_EQ(recoverySlotIds(folderPath).size(), 1u);
    // Another program running meanwhile leaves it alone: the slot is held.
    EXPECT_EQ(main->offerRecoveredJobs(), 0);
    EXPECT_TRUE(ui.questions.empty());

    // A killed program leaves its files without the lock: copy them as such a program's slot.
    RecoverySlot leftover = RecoverySlot::create(folderPath);
    ASSERT_TRUE(leftover.isLocked());
    ASSERT_EQ(writeRecoveryFiles(folderPath, leftover.id(), window->job(),
                                 {"Ormar", folder.file(QStringLiteral("Ormar.tab")).toStdString()}),
              rc::Ok);
    // The id is read while the slot still holds it.
    const std::string leftoverId = leftover.id();
    leftover = RecoverySlot{};

    // Answering Yes reopens the copy. Its caption and file path come from the info written above.
    ui.answers = {Answer::Yes};
    ASSERT_EQ(main->offerRecoveredJobs(), 1);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("\"Ormar\""))) << ui.questions[0].toStdString();
    JobWindow* reopened = main->activeJobWindow();
    ASSERT_NE(reopened, window);
    EXPECT_EQ(reopened->caption(), QStringLiteral("Ormar"));
    EXPECT_EQ(reopened->filePath(), folder.file(QStringLiteral("Ormar.tab")));
    EXPECT_TRUE(reopened->isWindowModified());
    // The two elements are the 700 and the 800 appended earlier in this test.
    EXPECT_EQ(reopened->job().elements.size(), 2u);
    // The reopened job keeps the slot; closing without saving removes it.
    reopened->closeConfirmed();
    // Closed windows are removed by deferred deletion. Running those deletions now lets the slot's
    // removal happen before the folder is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(recoverySlotIds(folderPath), std::vector<std::string>{id});

    // Discarding removes the copy.
    window->closeConfirmed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(recoverySlotIds(folderPath).empty());
    RecoverySlot another = RecoverySlot::create(folderPath);
    // A second killed-run slot, holding an empty job.
    ASSERT_EQ(writeRecoveryFiles(folderPath, another.id(), Job{}, {"Untitled 1", ""}), rc::Ok);
    another = RecoverySlot{};
    // With a single No answer, nothing is reopened and this slot is gone as well.
    ui.answers = {Answer::No};
    EXPECT_EQ(main->offerRecoveredJobs(), 0);
    EXPECT_TRUE(recoverySlotIds(folderPath).empty());
    (void)leftoverId;
}

TEST_F(UndoTest, ACopyThatCannotBeKeptIsSaidOnceShownAndTriedAgain)
{
    // The recovery folder's place is taken by a file: no folder can be made there.
    const QString blocked = recovery.filePath(QStringLiteral("blocked"));
    // This makes an ordinary file at the path that the folder below needs as its parent, so the
    // folder cannot be created.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    main->setRecoveryFolder((blocked + QStringLiteral("/recovery")).toStdString());
    // The window from SetUp is Untitled 1, so this one is Untitled 2.
    JobWindow* job = main->commands().newJob();
    auto* writer = job->findChild<JobRecovery*>();
    ASSERT_NE(writer, nullptr);
    // Cleared so that only the failure messages are counted.
    ui.messages.clear();
    for (int i = 0; i < 2; ++i) {
        job->runCommand(std::make_unique<AppendElementCommand>(makeElement(500 + i, 100, 1)));
        writer->writeNow();
        writer->waitForWrite();
        QCoreApplication::processEvents();
        EXPECT_TRUE(writer->failing());
        // A failed write stays pending, so it will be tried again after the delay.
        EXPECT_TRUE(writer->writePending()) << "tried again after the delay";
    }
    ASSERT_EQ(ui.messages.size(), 1u) << "said once per window";
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("ne moze da se sacuva"))) << ui.messages[0].toStdString();
    EXPECT_TRUE(job->windowTitle().contains(QStringLiteral("BEZ KOPIJE ZA OBNOVU")));
    // The status bar names the window that has no copy.
    EXPECT_TRUE(main->statusBar()->currentMessage().contains(job->caption()));
    EXPECT_EQ(job->caption(), QStringLiteral("Untitled 2")) << "the caption itself stays";

    // The folder can be written again: the next attempt keeps the copy and the mark goes.
    ASSERT_TRUE(QFile::remove(blocked));
    // Now the path can be created. The pending write succeeds and the mark leaves the title.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/recovery")));
    writer->writeNow();
    writer->waitForWrite();
    QCoreApplication::processEvents();
    EXPECT_FALSE(writer->failing());
    EXPECT_FALSE(job->windowTitle().contains(QStringLiteral("BEZ KOPIJE")));
    EXPECT_EQ(recoverySlotIds((blocked + QStringLiteral("/recovery")).toStdString()).size(), 1u);
    job->closeConfirmed();
}

TEST_F(UndoTest, DamagedAndUnreadableCopiesAreOfferedForWhatTheyHold)
{
    const std::string dir = recovery.path().toStdString();
    Job job;
    // Each copy holds 11 elements, with lengths 1001 to 1011.
    for (int i = 1; i <= 11; ++i)
        job.elements.push_back(makeElement(1000 + i, 300, 1));
    // A copy left by a killed program: the slot's files without a running owner.
    const auto leave = [&](const std::string& caption) {
        RecoverySlot slot = RecoverySlot::create(dir);
        EXPECT_EQ(writeRecoveryFiles(dir, slot.id(), job, {caption, ""}), rc::Ok);
        const std::string id = slot.id();
        slot = RecoverySlot{};
        return id;
    };
    // POSIX truncate cuts the job file to the given size in bytes. Any error fails the test.
    const auto cut = [](const std::string& path, std::size_t size) {
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    };

    // Cut after its first element: offered as damaged, with what it held and what is left.
    std::string id = leave("Kuhinja");
    // The header plus one element is left, so one of the 11 can be read. The question shows 1 of
    // 11.
    cut(recoveryJobPath(dir, id), JobFileHeader::kSize + Element::kSize);
    ui.answers = {Answer::Yes};
    ASSERT_EQ(main->offerRecoveredJobs(), 1);
    ASSERT_EQ(ui.questions.size(), 1u);
    const QString question = ui.questions[0];
    EXPECT_TRUE(question.contains(QStringLiteral("OSTECENA"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("\"Kuhinja\""))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("elemenata: 1 od 11"))) << question.toStdString();
    // The copy was written today, so today's date appears in the question.
    EXPECT_TRUE(question.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy."))));
    EXPECT_EQ(main->activeJobWindow()->job().elements.size(), 1u);
    main->activeJobWindow()->closeConfirmed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Kept (No, No) and offered again; then discarded (No, Yes).
    id = leave("Ormar");
    // The header plus three elements is left.
    cut(recoveryJobPath(dir, id), JobFileHeader::kSize + 3 * Element::kSize);
    ui.questions.clear();
    // Each damaged copy asks two questions. Two No answers keep the slot. No and then Yes discards
    // it.
    ui.answers = {Answer::No, Answer::No};
    EXPECT_EQ(main->offerRecoveredJobs(), 0);
    // The last question defaults to No, so pressing Enter there keeps the copy.
    EXPECT_EQ(ui.questionButtons.back(), QuestionButtons::YesNoDefaultNo); // Enter keeps the copy
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(recoverySlotIds(dir), std::vector<std::string>{id});
    ui.answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(main->offerRecoveredJobs(), 0);
    EXPECT_TRUE(recoverySlotIds(dir).empty());

    // Its info lost, an intact copy is still offered.
    id = leave("Polica");
    {
        // Only the info file is overwritten. The job file still holds all 11 elements.
        std::ofstream(recoveryInfoPath(dir, id), std::ios::trunc) << "x";
    }
    ui.questions.clear();
    ui.answers = {Answer::Yes};
    ASSERT_EQ(main->offerRecoveredJobs(), 1);
    EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("elemenata: 11"))) << ui.questions[0].toStdString();
    EXPECT_EQ(main->activeJobWindow()->job().elements.size(), 11u);
    main->activeJobWindow()->closeConfirmed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Nothing readable: the operator may discard it.
    id = leave("Sto");
    // Ten bytes are left. The Yes here discards the copy, so nothing opens and the slot is
    // removed.
    cut(recoveryJobPath(dir, id), 10);
    ui.questions.clear();
    ui.answers = {Answer::Yes};
    EXPECT_EQ(main->offerRecoveredJobs(), 0);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("ne moze da se procita"))) << ui.questions[0].toStdString();
    EXPECT_TRUE(recoverySlotIds(dir).empty());
}

TEST_F(UndoTest, LockFilesOfKilledRunsAreRemovedAtStart)
{
    const std::string dir = recovery.path().toStdString();
    // This is a live, locked slot with no job written.
    RecoverySlot running = RecoverySlot::create(dir); // another program's, holding nothing yet
    ASSERT_TRUE(running.isLocked());
    {
        // The temporary stream creates an empty lock file and closes it at the end of the block.
        // That is a killed run's lock with no copy behind it.
        std::ofstream(dir + "/job-1-2-3.lock");
    } // a killed run's
    ui.questions.clear();
    // The stray lock is deleted, the live one stays, and neither one leads to a question.
    EXPECT_EQ(main->offerRecoveredJobs(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir + "/job-1-2-3.lock"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + running.id() + ".lock"));
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(UndoTest, UndoneToTheSavedStateWhileTheCopyIsWrittenLeavesNoCopy)
{
    auto* recoveryWriter = window->findChild<JobRecovery*>();
    ASSERT_NE(recoveryWriter, nullptr);
    // A large job, so that the write is still running when the undo comes.
    for (int i = 0; i < 20000; ++i)
        window->job().elements.push_back(makeElement(3000 - i % 2900, 100 + i % 500, 1));
    window->refreshElementGrid();
    // The saved point is the large job without the appended 700.
    window->markSaved();
    append(700);
    recoveryWriter->writeNow();
    // The undo returns to the saved state while the write started above is still running.
    window->undo();
    EXPECT_FALSE(window->isModified());
    recoveryWriter->waitForWrite();
    QCoreApplication::processEvents();
    // Once the write ends, no copy remains and no new write is queued.
    EXPECT_TRUE(recoverySlotIds(recovery.path().toStdString()).empty());
    EXPECT_FALSE(recoveryWriter->writePending());
}

// The child side of the end-to-end test: a real program run that types, waits for its recovery
// copy, says so, and waits to be killed.
TEST(RecoveryChild, TypesAndWaitsToBeKilled)
{
    // The folder path arrives in the environment that the parent sets.
    const QByteArray folderPath = qgetenv(kRecoveryChildVariable);
    if (folderPath.isEmpty())
        GTEST_SKIP() << "runs only as the child of RecoveryEndToEnd";
    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    std::unique_ptr<MainWindow> main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    main->setRecoveryFolder(folderPath.toStdString());
    JobWindow* window = main->commands().newJob();
    auto* writer = window->findChild<JobRecovery*>();
    ASSERT_NE(writer, nullptr);
    QSignalSpy written(writer, &JobRecovery::written);
    // This appends 30 steps with lengths 1001 to 1030. The typing that follows adds the customer
    // name.
    for (int i = 1; i <= 30; ++i)
        window->runCommand(std::make_unique<AppendElementCommand>(makeElement(1000 + i, 400, 1)));
    QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("Edit2")), QStringLiteral("Kupac Markovic"));
    // The copy follows by itself within the delay.
    ASSERT_TRUE(written.wait(JobRecovery::kDelayMs + 5000));
    // An empty file named ready tells the parent that the copy exists.
    QFile ready(QString::fromLocal8Bit(folderPath) + QStringLiteral("/ready"));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    // This keeps the child alive until the parent kills it.
    QTest::qWait(60000);
}

TEST(RecoveryEndToEnd, AKilledProgramsJobIsOfferedWithEveryChange)
{
    // In a child run this test skips, so it never starts a nested child.
    if (!qEnvironmentVariableIsEmpty(kRecoveryChildVariable) || !qEnvironmentVariableIsEmpty(kNoScreenChildVariable))
        GTEST_SKIP();
    QTemporaryDir recovery;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRecoveryChildVariable), recovery.path());
    // The offscreen platform lets the child build windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // The child is this same test program, run with a filter so that only the child test runs.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RecoveryChild.TypesAndWaitsToBeKilled")});
    ASSERT_TRUE(child.waitForStarted(10000));
    const QString ready = recovery.filePath(QStringLiteral("ready"));
    // The loop polls every 50 ms for up to 30 s and stops early if the child has already exited.
    for (int waited = 0; !QFile::exists(ready) && waited < 30000; waited += 50) {
        if (child.state() == QProcess::NotRunning)
            break;
        QTest::qWait(50);
    }
    ASSERT_TRUE(QFile::exists(ready)) << child.readAllStandardOutput().toStdString();
    child.kill(); // SIGKILL: nothing of the program's own shutdown runs
    ASSERT_TRUE(child.waitForFinished(10000));
    // A killed process ends as a crash exit, not a normal one.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    std::unique_ptr<MainWindow> main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    // The new program uses the folder the child wrote to, so the child's slot is offered.
    main->setRecoveryFolder(recovery.path().toStdString());
    ui.answers = {Answer::Yes};
    ASSERT_EQ(main->offerRecoveredJobs(), 1);
    JobWindow* window = main->activeJobWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->caption(), QStringLiteral("Untitled 1"));
    EXPECT_TRUE(window->isWindowModified());
    // All 30 appends and the typed name survive the kill. The last element is the 1030.
    ASSERT_EQ(window->job().elements.size(), 30u);
    EXPECT_EQ(window->job().elements.back().length(), 1030);
    EXPECT_EQ(window->job().customerName, "Kupac Markovic");
    window->closeConfirmed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing without saving removes the child's slot.
    EXPECT_TRUE(recoverySlotIds(recovery.path().toStdString()).empty());
}

TEST_F(UndoTest, AWindowClosedWhileMinimisedKeepsItsNormalPlacement)
{
    window->showNormal();
    // The normal geometry is set while the window is shown normally, before it is minimised.
    window->setGeometry(20, 30, 500, 400);
    window->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isMinimized());
    window->closeConfirmed();
    // The stored placement keeps the normal size and the Normal state, not the minimised one.
    const WindowPlacement p = main->userInterface().placement(PlacementSlot::JobWindow);
    EXPECT_EQ(p.width(), 500);
    EXPECT_EQ(p.height(), 400);
    EXPECT_EQ(p.state(), WindowPlacement::Normal);
    JobWindow* next = main->commands().newJob();
    // A new job window opens at the stored size.
    EXPECT_EQ(next->size(), QSize(500, 400));
}

// The child side of the no-screen test: a program without any screen builds its main window
// and a job window, which read the screen's size to place themselves. (Qt refuses to show a
// window without a screen, so nothing is shown.)
TEST(NoScreenChild, BuildsItsWindows)
{
    if (qEnvironmentVariableIsEmpty(kNoScreenChildVariable))
        GTEST_SKIP() << "runs only as the child of NoScreen";
    // The screen list in the config is empty, so there is no primary screen.
    ASSERT_EQ(QGuiApplication::primaryScreen(), nullptr);
    // primaryScreenSize gives 1024 x 768 when there is no screen.
    EXPECT_EQ(primaryScreenSize(), QSize(1024, 768));
    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    std::unique_ptr<MainWindow> main = MainWindow::create(ui, folder.path());
    ASSERT_TRUE(main);
    // The window is built directly on the stack, not through the job commands, and it reads the
    // screen size for its placement.
    JobWindow window(*main);
    (void)window.restorePlacement();
    EXPECT_GT(window.width(), 0);
}

TEST(NoScreen, AProgramWithoutAScreenDoesNotCrash)
{
    if (!qEnvironmentVariableIsEmpty(kRecoveryChildVariable) || !qEnvironmentVariableIsEmpty(kNoScreenChildVariable))
        GTEST_SKIP();
    QTemporaryDir dir;
    // An empty screens list in the offscreen platform's config file gives the child no screen at
    // all.
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"screens": []})");
    config.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kNoScreenChildVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
    child.setProcessEnvironment(env);
    // Stderr is merged into stdout, so the failure messages below show everything the child
    // printed.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=NoScreenChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A skipped test does not count as passed. This line appears only if the child test really ran
    // and passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
} // namespace korvadel::testing
