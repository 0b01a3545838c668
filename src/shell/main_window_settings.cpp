// The main window's side of the settings dialog.

#include <QDialog>
#include <QMdiArea>

#include "entry/entry_dialog.h"
#include "jobwindow/job_window.h"
#include "model/settings/block_merge.h"
#include "model/settings/settings_fields.h"
#include "model/files/startup_files.h"
#include "platform/ui_services.h"
#include "shell/main_window.h"
#include "shell/settings_dialog.h"
#include "util/paths.h"

namespace korvadel {

// (no overview: this file's first line of code carries no number)
void MainWindow::openSettingsDialog()
{
    // The settings as they were before the dialog opened are the base of the three-way merge
    // below.
    const SettingsBlock before = settings_;
    SettingsDialog dialog(ui_, settings_, this);
    const std::optional<Language> language = storedLanguage(programDirectory_);
    dialog.setLanguage(language);
    // On cancel neither the settings nor the language are touched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The language is stored only when it changed; a failure to store it only warns, and the
    // settings are applied anyway.
    if (dialog.language() != language && !storeLanguage(programDirectory_, dialog.language()))
        ui_.showMessage(tr("Izbor jezika ne moze da se sacuva u programskoj fascikli."), MessageKind::Warning);
    // What the dialog changed, over what arrived from other programs while it was open.
    applySettings(mergeSettings(before, dialog.settings(), settings_));
}

void MainWindow::showSettings(const SettingsBlock& settings)
{
    // The trims are compared before settings_ is overwritten, since afterwards both sides would be
    // equal.
    const bool trimsChanged = settings.activeTrims() != settings_.activeTrims();
    settings_ = settings;
    // The current material Setup.Dat carries has its usable size less the trims now in force.
    if (trimsChanged)
        refreshUsableBoardSize(settings_);
    // A wallpaper setting of zero drops the cached image; any other value prepares it.
    if (settings_.showWallpaper() == 0)
        wallpaper_ = QImage();
    else
        prepareWallpaperIfShown();
    applyColours();
    for (JobWindow* w : jobWindows())
        w->applySettings();
    // An open entry dialog is told about the length unit so that its fields follow it.
    if (entryDialog_)
        entryDialog_->lengthUnitChanged();
}

void MainWindow::applySettings(const SettingsBlock& settings)
{
    // The settings are shown before they are written, so the windows change even when the write
    // fails.
    showSettings(settings);
    const BlockWrite<SettingsBlock> written = writeSettingsChanges(programDirectory_, settingsBase_, settings_);
    // On failure the message names the settings file and adds the reason when it is known: a
    // symbolic link out of the program folder, or another program holding the file.
    if (written.code && *written.code != rc::Ok) {
        QString text = tr("Greska pri snimanju podesavanja u \"") +
                       QString::fromStdString(findFileIgnoringCase(programDirectory_, kSettingsFileName)) +
                       QStringLiteral("\"");
        if (!written.refusal.empty())
            text += tr("\rFajl je simbolicka veza ka fajlu van programske fascikle i ne menja se.");
        else if (written.holder)
            text += tr("\rFajl upravo menja drugi program (korisnik %1, racunar %2, od %3).")
                        .arg(QString::fromStdString(written.holder->user), QString::fromStdString(written.holder->host),
                             QString::fromStdString(written.holder->sinceText()));
        ShowResultMessage(ui_, text, *written.code);
        return;
    }
    // No code means no write took place, so the base stays as it is.
    if (!written.code)
        return;
    settingsBase_ = written.written;
    // Another program's changes came in with the write.
    if (!(written.written == settings_))
        showSettings(written.written);
}

void MainWindow::takeOverSettingsFromDisc()
{
    const std::string path = findFileIgnoringCase(programDirectory_, kSettingsFileName);
    const std::optional<FileStamp> stamp = fileStamp(path);
    // A missing file, or one whose stamp is unchanged, needs no reading.
    if (!stamp || stamp == settingsStamp_)
        return;
    SettingsBlock onDisc;
    // A file read half-written or gone for a moment is read at the next look.
    if (readSettingsFile(path, onDisc) != rc::Ok)
        return;
    // The stamp is recorded only after a successful read, so that a failed read is tried again at
    // the next look.
    settingsStamp_ = stamp;
    // The merge takes the last known disc state as its base, the shown settings as this program's
    // side and the new disc state as the other side; that disc state then becomes the new base.
    const SettingsBlock merged = mergeSettings(settingsBase_, settings_, onDisc);
    settingsBase_ = onDisc;
    if (!(merged == settings_))
        showSettings(merged);
}

} // namespace korvadel
