#pragma once
// The toolbar's job commands: "Nova" (new job), "Ucitaj" (load a job file) and "Snimi" (save
// the active job). The dialogs and messages are here; reading, merging and writing are the
// model's.

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <optional>

#include "model/files/job_open_mark.h"

namespace korvadel {

class JobWindow;
class MainWindow;

class JobCommandsUi {
    Q_DECLARE_TR_FUNCTIONS(JobCommandsUi)

  public:
    explicit JobCommandsUi(MainWindow& main) : main_(main) {}

    JobWindow* newJob();
    void openJob();
    void saveJob();

    // Opens one job file as "Ucitaj" does after its dialog. With askMerge off (files named on
    // the command line) the file always gets its own window.
    void openJobFile(const QString& path, bool askMerge = true);

    // Folder 01_DATA of the program folder, created when missing.
    [[nodiscard]] QString dataFolder() const;

  private:
    // The file a name chosen in the save dialog stands for: ".TAB" added to a name without one of
    // the dialog's extensions, an existing file of that name in other letter case taken as it
    // (asked first), and any existing file other than the job's own asked about. Empty when cancelled.
    [[nodiscard]] QString savedFileFor(const JobWindow& window, const QString& chosen);
    // The job window of this program that shows the file at `path`, other than `except`.
    [[nodiscard]] JobWindow* windowWithFile(const QString& path, const JobWindow* except = nullptr) const;
    void saveJobFile(JobWindow& window, const QString& path);
    // Whether another program saved `path` (now as `now`) since this window loaded or saved it, or
    // since the operator last answered that it may be replaced (`accepted`).
    bool changedOnDisc(JobWindow& window, const QString& path, const std::optional<FileStamp>& now,
                       const std::optional<FileStamp>& accepted);
    // Asks whether to write over `path` all the same: when another window of this program shows
    // it, or when it changed on disc (then a Yes makes `accepted` `now`); may save under another
    // name instead (then false).
    bool mayOverwrite(JobWindow& window, const QString& path, const std::optional<FileStamp>& now,
                      std::optional<FileStamp>& accepted);
    // The job's file is now `path` as it is on disc: its stamp, and the mark of an open job.
    void rememberFile(JobWindow& window, const QString& path, std::optional<FileStamp> stamp);

    // Per window; an entry whose window is gone is dropped at the next look-up (a window may end
    // after this object, while the main window is destroyed).
    struct OpenFile {
        QPointer<JobWindow> window;
        std::optional<FileStamp> stamp;
        JobOpenMark mark;
    };
    std::map<const JobWindow*, OpenFile> openFiles_;
    OpenFile* openFile(const JobWindow& window);
    // Context of the connections that drop a closed window's entry: they end with this object.
    QObject connections_;
    void exportCsv(JobWindow& window, const QString& path);
    // Writes the window's recovery copy now, after a save that did not reach the file.
    static void keepRecoveryCopy(JobWindow& window);

    MainWindow& main_;
};

} // namespace korvadel
