#pragma once
// A program folder in a temporary directory and a main window started on it.

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake_ui_services.h"
#include "model/records/catalogue_records.h"
#include "model/records/element.h"
#include "model/records/job_records.h"
#include "model/settings/settings_block.h"
#include "shell/main_window.h"

namespace korvadel::testing {

// Settings a workshop would have: written back at shutdown, millimetres, readable colours.
[[nodiscard]] SettingsBlock workshopSettings();

class ProgramFolder {
  public:
    ProgramFolder();
    [[nodiscard]] std::string path() const { return dir_.path().toStdString(); }
    [[nodiscard]] QString file(const QString& name) const { return dir_.filePath(name); }
    void writeSettings(const SettingsBlock& settings, const char* name = "Setup.Dat") const;

  private:
    QTemporaryDir dir_;
};

// Starts the main window and shows it (without the start screen, which main() adds).
[[nodiscard]] std::unique_ptr<MainWindow> startMainWindow(FakeUiServices& ui, const ProgramFolder& folder);

[[nodiscard]] Element makeElement(int length, int width, int quantity, const char* label = "");
[[nodiscard]] JobEdgeBand jobBand(std::uint16_t id, const char* code);
// A board of the catalogue, 2800 x 2070 mm.
[[nodiscard]] BoardMaterial catalogueBoard(const char* code, const char* label);

// Writes records byte for byte, as a catalogue file holds them.
template <typename R> void writeRecords(const QString& path, const std::vector<R>& records)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const R& r : records)
        f.write(reinterpret_cast<const char*>(r.bytes().data()), static_cast<qint64>(r.bytes().size()));
}

// Runs `step` on the modal window once it is up, then closes it if the step left it open.
void whenModalShows(std::function<void(QWidget*)> step);

} // namespace korvadel::testing
