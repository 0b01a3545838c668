// korvadel-input [--data-dir DIR] [--lang en|sr|source] [FILE.tab ...]

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>
#include <QTimer>

#include "platform/language.h"
#include "platform/qt_ui_services.h"
#include "shell/job_commands_ui.h"
#include "shell/main_window.h"
#include "shell/program_folder_ui.h"
#include "util/atomic_file.h"
#include "util/program_version.h"

#include <cstdio>
#include <optional>

int main(int argc, char* argv[])
{
    korvadel::ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvadel-input"));
    QApplication::setOrganizationName(QStringLiteral("Korvadel"));
    // No display name: the desktop would add it to every window title ("Unesite... - Korvadel
    // Pro Input"), and the program's dialogs carry their own captions.
    QApplication::setApplicationVersion(QString::fromLatin1(korvadel::programVersion().data(),
                                                            static_cast<qsizetype>(korvadel::programVersion().size())));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Korvadel Pro Input: cutting lists for panel furniture"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Use DIR as the program folder (settings, catalogues)."),
                                     QStringLiteral("DIR"));
    parser.addOption(dataDir);
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  QStringLiteral("Language of the windows and printouts: en, sr or source (the texts as "
                                                 "written). Without it, the choice in Podesavanja, else the locale."),
                                  QStringLiteral("LANG"));
    parser.addOption(lang);
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Job files (.tab) to open."),
                                 QStringLiteral("[FILE.tab ...]"));
    parser.process(app);
    std::optional<korvadel::Language> chosen;
    if (parser.isSet(lang)) {
        chosen = korvadel::languageFromCode(parser.value(lang));
        if (!chosen) {
            std::fprintf(stderr, "korvadel-input: --lang takes en, sr or source, not \"%s\"\n",
                         parser.value(lang).toLocal8Bit().constData());
            return 2;
        }
    }
    // The program folder's own choice is known only once the folder is: until then (its first
    // seeding) the command line or the locale speaks.
    korvadel::installLanguage(chosen.value_or(korvadel::systemLanguage()));

    korvadel::QtUiServices ui;
    const std::string programDirectory =
        korvadel::programDirectoryForStart(ui, parser.isSet(dataDir) ? parser.value(dataDir) : QString());
    if (programDirectory.empty())
        return 1;
    if (!chosen) {
        if (const std::optional<korvadel::Language> stored = korvadel::storedLanguage(programDirectory))
            korvadel::installLanguage(*stored);
    }

    std::unique_ptr<korvadel::MainWindow> window = korvadel::MainWindow::create(ui, programDirectory);
    if (!window)
        return 1;
    ui.setDialogParent(window.get());
    window->show();
    window->noticeShippedCatalogues(korvadel::defaultFilesDirectory().toStdString());

    // The start screen comes first, once the frame is up; then the files named on the command
    // line, one window each.
    const QStringList files = parser.positionalArguments();
    QTimer::singleShot(0, window.get(), [&window, files] {
        window->showStartScreen();
        window->offerRecoveredJobs();
        for (const QString& file : files)
            window->commands().openJobFile(file, false);
    });
    return app.exec();
}
