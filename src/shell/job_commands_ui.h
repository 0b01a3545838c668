#pragma once
// The toolbar's job commands: "Nova" (new job), "Ucitaj" (load a job file) and "Snimi" (save
// the active job). The dialogs and messages are here; reading, merging and writing are the
// model's.

#include <QString>

namespace korvadel {

class JobWindow;
class MainWindow;

class JobCommandsUi {
  public:
    explicit JobCommandsUi(MainWindow& main) : main_(main) {}

    JobWindow* Nova();
    void Ucitaj();
    void Snimi();

    // Opens one job file as "Ucitaj" does after its dialog. With askMerge off (files named on
    // the command line) the file always gets its own window.
    void openJobFile(const QString& path, bool askMerge = true);

    // Folder 01_DATA of the program folder, created when missing.
    [[nodiscard]] QString dataFolder() const;

  private:
    void saveJobFile(JobWindow& window, const QString& path);
    void exportCsv(JobWindow& window, const QString& path);

    MainWindow& main_;
};

} // namespace korvadel
