// The program's main window driven from a script, for the network-share test: it starts on a
// program folder as korvadel-input does (without the start screen), opens the job files named, and
// closes the main window through its normal close path once the file given with --close-when
// appears. Every message and question the program has for the operator goes to standard output,
// one line each ("message: ..." / "ask: ...", answered No), so that the script can check them;
// "ready" follows once the jobs are open, "closed" once the window closed.
//
// With --commands FILE, the lines the script appends to FILE are carried out in turn, each
// followed by "done: LINE":
//   add LABEL   a part of 600 x 300 with that label appended to the active job
//   save        "Snimi" of the active job, under its own file's name
//   state       "state: modified=0|1 elements=N" of the active job
//   forget      every job counts as saved (the close asks nothing)
// With --answers DIR, the n-th question waits (up to two minutes) for the file DIR/answer-n and
// is answered Yes when it holds "yes", otherwise No; without it every question is answered No.
//
// usage: korvadel_share_gui_session --data-dir DIR --close-when FILE [--commands FILE]
//        [--answers DIR] [JOB.tab ...]

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "jobwindow/job_window.h"
#include "model/commands/element_commands.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "shell/job_commands_ui.h"
#include "shell/main_window.h"
#include "shell/program_folder_ui.h"

namespace {

void say(const QString& line)
{
    QString text = line;
    text.replace(QLatin1Char('\r'), QStringLiteral(" | "));
    text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class ScriptUi final : public korvadel::UiServices {
  public:
    void beep() override {}
    void pause(int ms) override { QThread::msleep(static_cast<unsigned long>(ms)); }
    void processEvents() override { QCoreApplication::processEvents(); }
    void showMessage(const QString& text, korvadel::MessageKind /*kind*/) override
    {
        say(QStringLiteral("message: ") + text);
    }
    [[nodiscard]] korvadel::Answer ask(const QString& text, korvadel::MessageKind /*kind*/,
                                       korvadel::QuestionButtons /*buttons*/) override
    {
        say(QStringLiteral("ask: ") + text);
        if (answers.isEmpty())
            return korvadel::Answer::No;
        // As a question box does, the question holds the program here until it is answered.
        const QString file = QDir(answers).filePath(QStringLiteral("answer-") + QString::number(++asked_));
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(file) && waited.elapsed() < 120000)
            QThread::msleep(50);
        QFile answer(file);
        const bool yes = answer.open(QIODevice::ReadOnly) && answer.readAll().trimmed() == "yes";
        say(QStringLiteral("answered: ") + (yes ? QStringLiteral("yes") : QStringLiteral("no")));
        return yes ? korvadel::Answer::Yes : korvadel::Answer::No;
    }
    [[nodiscard]] std::optional<QString> inputBox(const QString& caption, const QString& /*prompt*/,
                                                  const QString& /*defaultText*/) override
    {
        say(QStringLiteral("input: ") + caption);
        return std::nullopt;
    }
    [[nodiscard]] QString openFileName(const korvadel::FileDialogRequest& /*request*/) override { return {}; }
    [[nodiscard]] QString saveFileName(const korvadel::FileDialogRequest& /*request*/) override
    {
        return saveName;
    }
    [[nodiscard]] QString folderName(const korvadel::FileDialogRequest& /*request*/) override { return {}; }
    [[nodiscard]] std::optional<QColor> chooseColour(const QColor& /*initial*/) override { return std::nullopt; }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    [[nodiscard]] QString clipboardText() override { return clipboard_; }
    [[nodiscard]] bool openWithShell(const QString& /*target*/) override { return false; }

    QString answers;  // where the answers are, empty: every question answered No
    QString saveName; // what the save dialog gives

  private:
    QString clipboard_;
    int asked_ = 0;
};

// Carries out one line of the command file.
void carryOut(korvadel::MainWindow& main, ScriptUi& ui, const QString& line)
{
    korvadel::JobWindow* window = main.activeJobWindow();
    const QString verb = line.section(QLatin1Char(' '), 0, 0);
    if (window != nullptr && verb == QStringLiteral("add")) {
        korvadel::Element part;
        part.setLength(600);
        part.setWidth(300);
        part.setQuantity(1);
        part.setLabel(korvadel::toStored(line.section(QLatin1Char(' '), 1)));
        window->runCommand(std::make_unique<korvadel::AppendElementCommand>(part));
    } else if (window != nullptr && verb == QStringLiteral("save")) {
        ui.saveName = window->filePath();
        main.commands().saveJob();
    } else if (window != nullptr && verb == QStringLiteral("state")) {
        say(QStringLiteral("state: modified=") + QString::number(window->isModified() ? 1 : 0) +
            QStringLiteral(" elements=") + QString::number(window->job().elements.size()));
    } else if (verb == QStringLiteral("forget")) {
        for (korvadel::JobWindow* job : main.jobWindows())
            job->markSaved();
    }
    say(QStringLiteral("done: ") + line);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvadel-input"));
    QApplication::setOrganizationName(QStringLiteral("Korvadel"));
    QString dataDir;
    QString closeWhen;
    QString commands;
    QStringList jobs;
    ScriptUi ui;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--data-dir") && i + 1 < args.size())
            dataDir = args[++i];
        else if (args[i] == QStringLiteral("--close-when") && i + 1 < args.size())
            closeWhen = args[++i];
        else if (args[i] == QStringLiteral("--commands") && i + 1 < args.size())
            commands = args[++i];
        else if (args[i] == QStringLiteral("--answers") && i + 1 < args.size())
            ui.answers = args[++i];
        else
            jobs << args[i];
    }
    if (dataDir.isEmpty() || closeWhen.isEmpty()) {
        std::fputs("usage: korvadel_share_gui_session --data-dir DIR --close-when FILE [--commands FILE] "
                   "[--answers DIR] [JOB.tab ...]\n",
                   stderr);
        return 2;
    }

    const std::string programDirectory = korvadel::programDirectoryForStart(ui, dataDir);
    if (programDirectory.empty())
        return 1;
    std::unique_ptr<korvadel::MainWindow> window = korvadel::MainWindow::create(ui, programDirectory);
    if (!window) {
        say(QStringLiteral("not started"));
        return 1;
    }
    window->show();

    bool closed = false;
    QTimer::singleShot(0, window.get(), [&window, jobs] {
        for (const QString& job : jobs)
            window->commands().openJobFile(job, false);
        say(QStringLiteral("ready"));
    });
    QTimer poll;
    qint64 commandsRead = 0;
    bool busy = false;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (busy)
            return; // a command's question runs its own loop
        if (!commands.isEmpty()) {
            QFile file(commands);
            if (file.open(QIODevice::ReadOnly) && file.size() > commandsRead) {
                file.seek(commandsRead);
                const QByteArray more = file.readAll();
                const qsizetype end = more.lastIndexOf('\n') + 1;
                commandsRead += end;
                busy = true;
                for (const QByteArray& line : more.left(end).split('\n'))
                    if (!line.trimmed().isEmpty())
                        carryOut(*window, ui, QString::fromUtf8(line.trimmed()));
                busy = false;
            }
        }
        if (!QFile::exists(closeWhen))
            return;
        poll.stop();
        closed = window->close();
        say(closed ? QStringLiteral("closed") : QStringLiteral("close refused"));
        QApplication::quit();
    });
    poll.start(100);
    QApplication::exec();
    window.reset();
    return closed ? 0 : 1;
}
