// Two programs on one job file, as operators sharing a program folder have them: the second one
// is told that the job is open elsewhere, and a save over the other's newer file asks first.

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "gui_fixture.h"
#include "jobwindow/job_recovery.h"
#include "jobwindow/job_window.h"
#include "model/commands/element_commands.h"
#include "model/files/job_file.h"
#include "model/files/job_open_mark.h"
#include "model/files/recovery_files.h"
#include "shell/job_commands_ui.h"

using namespace korvadel;
using namespace korvadel::testing;

namespace {

// Switches this test binary into the child role. Its value is the temporary folder that both
// processes share, for the job and for the handshake files "opened", "go" and "saved".
constexpr const char* kChildVariable = "KORVADEL_TEST_SHARED_JOB_CHILD";

// Polls every 20 ms, up to 30000 ms of requested waiting, which is about 1500 checks. It counts
// requested waits rather than measured time. If a child process is given and has stopped, it
// returns false at once, so a crashed child fails fast instead of after 30 s.
bool waitForFile(const QString& path, QProcess* child = nullptr)
{
    for (int waited = 0; waited < 30000; waited += 20) {
        if (QFile::exists(path))
            return true;
        if (child != nullptr && child->state() == QProcess::NotRunning)
            return false;
        QTest::qWait(20);
    }
    return false;
}

// Creates an empty file, or empties an existing one, as a signal between the two processes, so its
// content never matters. A failed ASSERT here only leaves this helper, and the calling test
// carries on.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Queues the path for the fake file dialog, then triggers the toolbar action that the toolbar test
// in shell_test lists as "Snimi". Any earlier queued names are replaced by this one.
void save(MainWindow& main, FakeUiServices& ui, const QString& path)
{
    ui.fileNames = {path};
    main.findChild<QAction*>(QStringLiteral("ToolButton15"))->trigger();
}

// A failed read is only a non-fatal expectation, so the helper still returns the element count of
// whatever contents were filled in.
std::size_t elementsOnDisc(const QString& path)
{
    JobFileContents contents;
    EXPECT_EQ(readJobFile(path.toStdString(), contents), rc::Ok);
    return contents.job.elements.size();
}

} // namespace

// The other program: opens the job, adds an element and saves when told, then waits to be killed.
TEST(SharedJobChild, OpensAndSavesWhenTold)
{
    const QString dir = qEnvironmentVariable(kChildVariable);
    // In a normal run this test is skipped; it does work only when the parent test starts this
    // binary with the variable set.
    if (dir.isEmpty())
        GTEST_SKIP() << "runs only as the child of SharedJob";
    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    std::unique_ptr<MainWindow> main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    const QString job = dir + QStringLiteral("/Ormar.tab");
    // The child opens the job first, so the parent then finds the job marked as held by another
    // program.
    main->commands().openJobFile(job, false);
    JobWindow* window = main->activeJobWindow();
    ASSERT_NE(window, nullptr);
    // Tells the parent that the job is open, so the parent opens it second.
    touch(dir + QStringLiteral("/opened"));
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    // With this element the file on disc goes from the parent's two elements to three, which the
    // parent checks after "saved".
    window->runCommand(std::make_unique<AppendElementCommand>(makeElement(900, 400, 1, "drugi")));
    save(*main, ui, job);
    // Nothing wrote the file between the child's open and its save, so no question may come up.
    ASSERT_TRUE(ui.questions.empty()) << "nobody saved it meanwhile";
    touch(dir + QStringLiteral("/saved"));
    // Keeps the process, and so its mark, alive for up to 60 s; the parent kills it before then.
    QTest::qWait(60000);
}

TEST(SharedJob, TheSecondProgramIsToldAndASaveOverTheOthersAsks)
{
    // Inside the child this test would start yet another child, so it is skipped there.
    if (!qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP();
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("Ormar.tab"));
    Job start;
    // Two elements to begin with; the child's save makes three.
    start.elements = {makeElement(700, 300, 1), makeElement(600, 300, 1)};
    ASSERT_EQ(writeJobFile(job.toStdString(), start), rc::Ok);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), dir.path());
    // Lets the child create windows with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // Runs this same executable again, filtered to the child test alone.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SharedJobChild.OpensAndSavesWhenTold")});
    ASSERT_TRUE(child.waitForStarted(10000));
    // On failure, the child's standard output is printed to show why it stopped.
    ASSERT_TRUE(waitForFile(dir.filePath(QStringLiteral("opened")), &child)) << child.readAll().toStdString();

    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    std::unique_ptr<MainWindow> main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    // The child already holds the job, so opening it here must give exactly one message.
    main->commands().openJobFile(job, false);
    JobWindow* window = main->activeJobWindow();
    ASSERT_NE(window, nullptr);
    // Both processes run under the same user on the same computer, so the expected text uses this
    // program's user and host. The time comes from the child's mark.
    const JobHolder me = thisProgram();
    const std::optional<JobHolder> other = JobOpenMark::heldBy(job.toStdString());
    ASSERT_TRUE(other);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("je vec otvorena u drugom programu (korisnik ") +
                                        QString::fromStdString(me.user) + QStringLiteral(", racunar ") +
                                        QString::fromStdString(me.host) + QStringLiteral(", od ") +
                                        QString::fromStdString(other->sinceText()) + QStringLiteral(")")))
        << ui.messages[0].toStdString();

    // The other program saves its change; this one changes the job too.
    touch(dir.filePath(QStringLiteral("go")));
    // The child writes "saved" only after a save that asked nothing.
    ASSERT_TRUE(waitForFile(dir.filePath(QStringLiteral("saved")), &child)) << child.readAll().toStdString();
    ASSERT_EQ(elementsOnDisc(job), 3u);
    // From here the window's job (two elements plus "prvi") differs from the child's file (two
    // plus "drugi").
    window->runCommand(std::make_unique<AppendElementCommand>(makeElement(500, 300, 1, "prvi")));

    // Cancelled: the other's file stays.
    ui.answers = {Answer::No, Answer::No};
    // The first No declines overwriting the changed file, and the second declines the offer of
    // another name, so nothing is written.
    save(*main, ui, job);
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("je promenjen na disku"))) << ui.questions[0].toStdString();
    EXPECT_EQ(ui.questionButtons[0], QuestionButtons::YesNoDefaultNo); // Enter keeps the other's file
    EXPECT_TRUE(ui.questions[1].contains(QStringLiteral("pod drugim imenom"))) << ui.questions[1].toStdString();
    EXPECT_EQ(elementsOnDisc(job), 3u);
    EXPECT_TRUE(window->isWindowModified());

    // Under another name: the other's file stays, the window follows the new file.
    const QString copy = dir.filePath(QStringLiteral("Ormar 2.tab"));
    // No to overwriting, Yes to another name. Two names are queued: the job's own, as save()
    // queues it, and the copy's, which the window must end up following.
    ui.answers = {Answer::No, Answer::Yes};
    ui.fileNames = {job, copy};
    // The action is triggered directly because save() would replace the two queued names with one.
    main->findChild<QAction*>(QStringLiteral("ToolButton15"))->trigger();
    EXPECT_EQ(elementsOnDisc(job), 3u);
    // The copy has three elements by the same count as the file but with different content: the
    // two starting elements plus "prvi", against the file's two plus "drugi".
    EXPECT_EQ(elementsOnDisc(copy), 3u);
    EXPECT_EQ(window->filePath(), copy);

    // Saved anyway, once asked.
    window->setFilePath(job);
    ui.questions.clear();
    // A single Yes answers the changed-on-disc question; no second question may follow.
    ui.answers = {Answer::Yes};
    save(*main, ui, job);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_FALSE(window->isWindowModified());
    JobFileContents contents;
    ASSERT_EQ(readJobFile(job.toStdString(), contents), rc::Ok);
    // Three elements with "prvi": the window's version has replaced the child's.
    ASSERT_EQ(contents.job.elements.size(), 3u);
    EXPECT_TRUE(std::any_of(contents.job.elements.begin(), contents.job.elements.end(),
                            [](const Element& e) { return e.label() == "prvi"; }));

    // The child is killed rather than ended normally, so it never removes its own mark, yet heldBy
    // must report the job free.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_FALSE(JobOpenMark::heldBy(job.toStdString())) << "a killed program's mark is stale";

    // This program takes the mark over, and closing its window removes it.
    const std::string mark = JobOpenMark::markPath(job.toStdString());
    // Polls up to 15000 ms in 50 ms steps, which is 300 reads, until the mark names this process's
    // pid. Right after the kill, one read could still see the child's record or no record at all.
    for (int waited = 0; waited < 15000; waited += 50) {
        const std::optional<JobHolder> holder = readLockRecord(mark);
        if (holder && holder->pid == me.pid)
            break;
        QTest::qWait(50);
    }
    // Checked again after the loop, because the loop ends silently when time runs out.
    ASSERT_TRUE(readLockRecord(mark));
    EXPECT_EQ(readLockRecord(mark)->pid, me.pid);
    window->close();
    // The short wait plus flushing DeferredDelete events lets any deferred deletion of the window
    // run before the mark file is checked.
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(mark)));
}

// korvadel-tab's in-place commands hold the job from their read to their replace; a save that
// comes in between waits for the change to end and then finds the file changed, instead of being
// overwritten by it.
TEST(SharedJob, ASaveWaitsForAnInPlaceChangeAndAsksAfterIt)
{
    // Skipped inside the child process of the first test.
    if (!qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP();
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("Ormar.tab"));
    Job start;
    start.elements = {makeElement(700, 300, 1)};
    ASSERT_EQ(writeJobFile(job.toStdString(), start), rc::Ok);

    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    std::unique_ptr<MainWindow> main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    main->commands().openJobFile(job, false);
    JobWindow* window = main->activeJobWindow();
    ASSERT_NE(window, nullptr);
    // The window now holds two elements, the second being "prozor", while the file has one.
    window->runCommand(std::make_unique<AppendElementCommand>(makeElement(500, 300, 1, "prozor")));

    // The in-place change: held, read, and replaced 300 ms later.
    LockRecord held = LockRecord::take(jobHoldPath(job.toStdString()), std::chrono::milliseconds(0));
    // With a zero wait, the take succeeds only if nobody holds the job. The test holds it here as
    // an in-place command would.
    ASSERT_TRUE(held.isHeld());
    // The thread keeps the hold for 300 ms, writes the starting job plus "komanda", and only then
    // releases. A save that started meanwhile can go ahead only after the release.
    std::thread change([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Job changed = start;
        changed.elements.push_back(makeElement(400, 300, 1, "komanda"));
        EXPECT_EQ(writeJobFile(job.toStdString(), changed), rc::Ok);
        held.release();
    });
    // Timing from just before the save: at least the thread's 300 ms must pass, which shows that
    // the save waited for the hold.
    const auto before = std::chrono::steady_clock::now();
    ui.answers = {Answer::No, Answer::No};
    save(*main, ui, job);
    // Joined before checking, so the thread's write and release are certainly done.
    change.join();
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
    // The save saw the file changed, asked, and both No answers left it alone.
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("je promenjen na disku"))) << ui.questions[0].toStdString();
    JobFileContents contents;
    ASSERT_EQ(readJobFile(job.toStdString(), contents), rc::Ok);
    // The file keeps the command's version, the starting element plus "komanda", not the window's
    // "prozor".
    ASSERT_EQ(contents.job.elements.size(), 2u);
    EXPECT_EQ(contents.job.elements[1].label(), "komanda");
    EXPECT_TRUE(window->isWindowModified());
    // Neither the released test hold nor one taken by the save may remain.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(jobHoldPath(job.toStdString())))) << "no hold is left";

    // Answered: the save holds the job and replaces it.
    ui.questions.clear();
    // One Yes allows overwriting, so the window's two elements replace the command's.
    ui.answers = {Answer::Yes};
    save(*main, ui, job);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_FALSE(window->isWindowModified());
    ASSERT_EQ(readJobFile(job.toStdString(), contents), rc::Ok);
    EXPECT_EQ(contents.job.elements.size(), 2u);
    EXPECT_EQ(contents.job.elements[1].label(), "prozor");
}

// A change that does not end within the save's patience: the save is refused and says who holds
// the job; the file stays as the other program leaves it.
TEST(SharedJob, ASaveRefusedByAHoldThatLastsNamesTheHolder)
{
    if (!qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP();
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("Ormar.tab"));
    Job start;
    start.elements = {makeElement(700, 300, 1)};
    ASSERT_EQ(writeJobFile(job.toStdString(), start), rc::Ok);
    FakeUiServices ui;
    ProgramFolder folder;
    folder.writeSettings(workshopSettings());
    std::unique_ptr<MainWindow> main = startMainWindow(ui, folder);
    ASSERT_TRUE(main);
    main->commands().openJobFile(job, false);
    JobWindow* window = main->activeJobWindow();
    ASSERT_NE(window, nullptr);
    window->runCommand(std::make_unique<AppendElementCommand>(makeElement(500, 300, 1, "prozor")));

    // The hold is kept for the whole test, so the save's wait for it runs out.
    const LockRecord held = LockRecord::take(jobHoldPath(job.toStdString()), std::chrono::milliseconds(0));
    ASSERT_TRUE(held.isHeld());
    // Reads the hold's own record to get the user, host and time that the refusal must name.
    const LockHolder holder = *readLockRecord(held.path());
    // Clears earlier messages so that only the save's message is counted.
    ui.messages.clear();
    save(*main, ui, job);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              QStringLiteral("Baza podataka \"Ormar.tab\" nije snimljena: upravo je menja drugi program "
                             "(korisnik ") +
                  QString::fromStdString(holder.user) + QStringLiteral(", racunar ") +
                  QString::fromStdString(holder.host) + QStringLiteral(", od ") +
                  QString::fromStdString(holder.sinceText()) + QStringLiteral("). Pokusajte ponovo."));
    EXPECT_TRUE(ui.questions.empty());
    // The refused save left the single starting element on disc.
    EXPECT_EQ(elementsOnDisc(job), 1u);
    EXPECT_TRUE(window->isWindowModified());
}

// The job's folder went away while the job was open (removed, or the share it lies on dropped): a
// save says that the folder cannot be reached, naming it, instead of a bare result code, and the
// job stays in its window, modified, and in its recovery copy.
TEST(SharedJob, ASaveIntoAFolderThatWentAwaySaysSoAndKeepsTheJob)
{
    if (!qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP();
    // The two ways the folder disappears. The reason texts are the system's error texts for a
    // missing path and for a path that runs through a file.
    const struct {
        const char* what;
        bool fileInItsPlace;
        const char* reason;
    } cases[] = {
        {"the folder removed", false, "No such file or directory"},
        {"a file where the folder was", true, "Not a directory"},
    };
    for (const auto& c : cases) {
        // Fresh temporary folders for each case, so one case's files never reach the other.
        QTemporaryDir dir;
        QTemporaryDir recovery;
        const QString folder = dir.filePath(QStringLiteral("radionica"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString job = folder + QStringLiteral("/Ormar.tab");
        Job start;
        start.elements = {makeElement(700, 300, 1)};
        ASSERT_EQ(writeJobFile(job.toStdString(), start), rc::Ok);

        FakeUiServices ui;
        ProgramFolder programFolder;
        programFolder.writeSettings(workshopSettings());
        std::unique_ptr<MainWindow> main = startMainWindow(ui, programFolder);
        ASSERT_TRUE(main);
        // The recovery copy goes to its own folder, outside the folder that is removed.
        main->setRecoveryFolder(recovery.path().toStdString());
        main->commands().openJobFile(job, false);
        JobWindow* window = main->activeJobWindow();
        ASSERT_NE(window, nullptr);
        window->runCommand(std::make_unique<AppendElementCommand>(makeElement(500, 300, 1, "prozor")));

        // The folder is removed while the window still has the job open with one unsaved element.
        ASSERT_TRUE(QDir(folder).removeRecursively()) << c.what;
        // Puts a plain file at the folder's path, so the job's path now runs through a file.
        if (c.fileInItsPlace)
            touch(folder);
        ui.messages.clear();
        save(*main, ui, job);
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        // Lines inside the message are separated by \r, as in the program's other messages in
        // these tests.
        EXPECT_EQ(ui.messages[0], QStringLiteral("Baza podataka \"Ormar.tab\" nije snimljena: folder \"") + folder +
                                      QStringLiteral("\" nije dostupan (") + QString::fromLatin1(c.reason) +
                                      QStringLiteral(").\rMozda je mreza ili deljeni disk iskljucen. Baza ostaje "
                                                     "otvorena u ovom prozoru i cuva se njena kopija za obnovu; snimite "
                                                     "je ponovo kada folder bude dostupan, ili pod drugim imenom."))
            << c.what;
        EXPECT_TRUE(ui.questions.empty()) << c.what;
        EXPECT_TRUE(window->isWindowModified()) << c.what;
        // The window still holds both elements, the starting one and "prozor", and still points at
        // the old path.
        ASSERT_EQ(window->job().elements.size(), 2u) << c.what;
        EXPECT_EQ(window->filePath(), job) << c.what;

        // The recovery copy is written at once, with the window's job.
        auto* copy = window->findChild<JobRecovery*>();
        ASSERT_NE(copy, nullptr);
        // Waits for the recovery write, then processes pending events before the recovery slots
        // are listed.
        copy->waitForWrite();
        QCoreApplication::processEvents();
        const std::vector<std::string> copies = recoverySlotIds(recovery.path().toStdString());
        // Exactly one recovery slot, the one for this window's job.
        ASSERT_EQ(copies.size(), 1u) << c.what;
        const RecoveredCopy kept = readRecoveredCopy(recovery.path().toStdString(), copies[0]);
        EXPECT_EQ(kept.state, RecoveredCopy::State::Whole) << c.what;
        EXPECT_EQ(kept.job.elements.size(), 2u) << c.what;
        window->markSaved(); // closed without the close question
    }
}
