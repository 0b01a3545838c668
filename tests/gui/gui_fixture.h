#pragma once
// A program folder in a temporary directory and a main window started on it.

#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "fake_ui_services.h"
#include "model/element.h"
#include "model/settings_block.h"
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

// Runs `step` on the modal window once it is up, then closes it if the step left it open.
void whenModalShows(std::function<void(QWidget*)> step);

} // namespace korvadel::testing
