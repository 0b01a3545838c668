// The program's main window driven from a script, for the network-share test: it starts on a
// program folder as korvadel-input does (without the start screen), opens the job files named, and
// closes the main window through its normal close path once the file given with --close-when
// appears. Every message and question the program has for the operator goes to standard output,
// one line each ("message: ..." / "ask: ...", answered No), so that the script can check them;
// "ready" follows once the jobs are open, "closed" once the window closed.
//
// usage: korvadel_share_gui_session --data-dir DIR --close-when FILE [JOB.tab ...]

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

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
        return korvadel::Answer::No;
    }
    [[nodiscard]] std::optional<QString> inputBox(const QString& caption, const QString& /*prompt*/,
                                                  const QString& /*defaultText*/) override
    {
        say(QStringLiteral("input: ") + caption);
        return std::nullopt;
    }
    [[nodiscard]] QString openFileName(const korvadel::FileDialogRequest& /*request*/) override { return {}; }
    [[nodiscard]] QString saveFileName(const korvadel::FileDialogRequest& /*request*/) override { return {}; }
    [[nodiscard]] QString folderName(const korvadel::FileDialogRequest& /*request*/) override { return {}; }
    [[nodiscard]] std::optional<QColor> chooseColour(const QColor& /*initial*/) override { return std::nullopt; }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    [[nodiscard]] QString clipboardText() override { return clipboard_; }
    [[nodiscard]] bool openWithShell(const QString& /*target*/) override { return false; }

  private:
    QString clipboard_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvadel-input"));
    QApplication::setOrganizationName(QStringLiteral("Korvadel"));
    QString dataDir;
    QString closeWhen;
    QStringList jobs;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--data-dir") && i + 1 < args.size())
            dataDir = args[++i];
        else if (args[i] == QStringLiteral("--close-when") && i + 1 < args.size())
            closeWhen = args[++i];
        else
            jobs << args[i];
    }
    if (dataDir.isEmpty() || closeWhen.isEmpty()) {
        std::fputs("usage: korvadel_share_gui_session --data-dir DIR --close-when FILE [JOB.tab ...]\n", stderr);
        return 2;
    }

    ScriptUi ui;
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
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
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
