// The main window's side of the settings dialog.

#include <QDialog>
#include <QMdiArea>

#include "jobwindow/job_window.h"
#include "model/settings/settings_fields.h"
#include "model/files/startup_files.h"
#include "platform/ui_services.h"
#include "shell/main_window.h"
#include "shell/settings_dialog.h"
#include "util/paths.h"

namespace korvadel {

void MainWindow::openSettingsDialog()
{
    SettingsDialog dialog(ui_, settings_, this);
    if (dialog.exec() == QDialog::Accepted)
        applySettings(dialog.settings());
}

void MainWindow::applySettings(const SettingsBlock& settings)
{
    const bool trimsChanged = settings.activeTrims() != settings_.activeTrims();
    settings_ = settings;
    // The current material Setup.Dat carries has its usable size less the trims now in force.
    if (trimsChanged)
        refreshUsableBoardSize(settings_);
    if (settings_.showWallpaper() == 0)
        wallpaper_ = QImage();
    else
        prepareWallpaperIfShown();
    applyColours();
    for (JobWindow* w : jobWindows())
        w->applySettings();
    const std::optional<ResultCode> written = writeSettingsFile(programDirectory_, settings_);
    if (written && *written != rc::Ok)
        ShowResultMessage(ui_,
                          QStringLiteral("Greska pri snimanju podesavanja u \"") +
                              QString::fromStdString(findFileIgnoringCase(programDirectory_, kSettingsFileName)) +
                              QStringLiteral("\""),
                          *written);
}

} // namespace korvadel
