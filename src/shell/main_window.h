#pragma once
// The frame window. It holds the job windows in an MDI area, carries the toolbar and
// menu, and owns the settings, the window state, the catalogues and the CSV profiles from
// start-up to shutdown.

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>

#include <memory>
#include <optional>
#include <string>

#include "model/files/catalogue_loaders.h"
#include "model/files/job_open_mark.h"
#include "model/files/startup_files.h"
#include "model/csv/csv_profiles.h"
#include "model/settings/settings_block.h"
#include "model/settings/user_interface_block.h"
#include "shell/catalogue_window.h"
#include "shell/stock_window.h"
#include "widgets/grid_delegate.h"
#include "widgets/job_window_host.h"

class QAction;
class QUndoGroup;
class QMdiArea;
class QMdiSubWindow;

namespace korvadel {

class EntryDialog;
class JobCommandsUi;
class JobWindow;
class UiServices;

class MainWindow final : public QMainWindow, public JobWindowHost {
    Q_OBJECT
  public:
    // Runs start-up. Returns nullptr when neither Setup.Dat nor setup.bak could be read: the
    // message has been shown and the program must end.
    [[nodiscard]] static std::unique_ptr<MainWindow> create(UiServices& ui, std::string programDirectory);
    ~MainWindow() override;

    // JobWindowHost
    [[nodiscard]] UiServices& ui() override { return ui_; }
    [[nodiscard]] SettingsBlock& settings() override { return settings_; }
    [[nodiscard]] UserInterfaceBlock& userInterface() override { return userInterface_; }
    [[nodiscard]] const BoardCatalogue& boardCatalogue() const override { return catalogues_.boards(); }
    [[nodiscard]] const EdgeBandCatalogue& edgeBandCatalogue() const override { return catalogues_.edgeBands(); }
    [[nodiscard]] const std::string& programDirectory() const override { return programDirectory_; }
    void answerEveryCloseQuestion(bool yesToAll, bool noToAll) override;
    [[nodiscard]] bool isActivatedLast(const JobEditor& window) const override;
    [[nodiscard]] std::shared_ptr<const GridColours> gridColours() const override { return gridColours_; }
    void cycleLengthUnit() override;
    bool reloadBoardCatalogueIfChanged() override { return loadBoardCatalogue(true); }
    [[nodiscard]] const OtherMaterialCatalogue& otherMaterialCatalogue() const override
    {
        return catalogues_.otherMaterials();
    }
    void reloadOtherMaterialCatalogue() override;
    void coloursChanged() override;

    [[nodiscard]] JobCommandsUi& commands() { return *commands_; }
    [[nodiscard]] QMdiArea* mdiArea() const { return mdiArea_; }
    [[nodiscard]] JobWindow* activeJobWindow() const;
    // Every open job window, the most recently active first.
    [[nodiscard]] QList<JobWindow*> jobWindows() const;
    [[nodiscard]] const QImage& wallpaper() const { return wallpaper_; }
    [[nodiscard]] const QImage& texture() const { return texture_; }
    [[nodiscard]] const QImage& grainTexture() const { return textureP_; }

    // "Dodvanje": closes the entry dialog when it is open; otherwise opens it on the active job
    // window, creating a job first when none is open.
    void toggleEntryDialog();
    // The add-data command (Insert in the job window's entry fields): the entry dialog on the
    // elements page, the additional-material picker on the billing page; nothing elsewhere.
    void addData();
    // "Izmena podataka": the entry dialog, opened or focused, corrects element `position`
    // (1-based) of `window` and closes after that one correction.
    void correctElement(JobWindow* window, long position);
    void createEntryDialog();
    [[nodiscard]] EntryDialog* entryDialog() const;

    // Where the recovery copies of modified jobs are kept: the user's data folder + "/recovery".
    [[nodiscard]] std::string recoveryFolder() const;
    // Another folder for the recovery copies (the tests' own); windows opened later use it.
    void setRecoveryFolder(std::string folder) { recoveryFolderOverride_ = std::move(folder); }
    // The recovery copies a previous run left (it ended without closing their windows), each
    // offered to reopen as a modified job or to discard; those another running program holds
    // are left alone. Returns how many were reopened.
    int offerRecoveredJobs();

    // A new, shown job window with empty lists and the given caption.
    JobWindow* createJobWindow(const QString& caption);
    // Rebuilds the element grid of every open job window.
    void refreshAllJobWindows();
    // Re-reads Table.T01 (unconditionally, or only when its file date changed); true when it
    // was read.
    bool loadBoardCatalogue(bool onlyIfChanged);

    // "Katalozi": the catalogue window (main_window_catalogues.cpp); one at a time.
    void openCatalogueWindow();
    [[nodiscard]] CatalogueWindow* catalogueWindow() const;
    // "Ostaci i zalihe": the stock window (main_window_catalogues.cpp); one at a time.
    void openStockWindow();
    [[nodiscard]] StockWindow* stockWindow() const;
    // After the catalogue window saved: the catalogues are read again, and the open job windows'
    // material choices and the band picker show them.
    void cataloguesSaved();
    // "Cene iz kataloga": the active job's materials and bands take the catalogue's prices, as one
    // step, and the operator is told what changed.
    void repriceActiveJob();
    // While the catalogues are the shipped example ones, a line under the toolbar says so and
    // offers the catalogue window; `defaultsFolder` holds the installed default files.
    void noticeShippedCatalogues(const std::string& defaultsFolder);
    [[nodiscard]] QToolBar* shippedCataloguesNotice() const { return shippedNotice_; }

    // The About box, shown modally once as the start screen, right after the frame is shown.
    void showStartScreen();

    // Runs when the frame becomes the active window: the wallpaper, then maximised.
    void windowActivated();

    // "Podesavanja": the settings dialog; OK applies and saves what it returns.
    void openSettingsDialog();
    // Takes over changed settings: every open window shows them at once, and what changed is
    // written into Setup.Dat crash-safely (unless the block is marked not to be written), over
    // what other programs on the folder wrote there meanwhile, which this program then shows too.
    void applySettings(const SettingsBlock& settings);
    // Reads Setup.Dat again when another program changed it: its changes are taken over (the
    // layouts and quotes follow), this program's own unwritten ones stay. Also run by a timer.
    void takeOverSettingsFromDisc();
    static constexpr int kSettingsWatchIntervalMs = 3000;

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The menu bar keeps the keys only while a menu is chosen by keyboard; given them back by a
    // closing dialog afterwards it would swallow them all, so they go where they were before.
    void keepKeysFromIdleMenuBar(QObject* watched, QEvent* event);
    MainWindow(UiServices& ui, std::string programDirectory, const SettingsLoad& load);
    // Shows new settings in every window, without writing them.
    void showSettings(const SettingsBlock& settings);
    void createActions();
    // "Uredi": undo and redo of the active job window (main_window_edit.cpp).
    void createEditMenu();
    void addUndoStack(JobWindow* window);
    void activateUndoStack(JobWindow* window);
    // Keeps recovery copies of the window's job (main_window_recovery.cpp).
    void attachRecovery(JobWindow* window);
    void loadCatalogues();
    void showLoadReport(const CatalogueLoadReport& report);
    void loadTextures();
    void applyColours();
    void prepareWallpaperIfShown();
    void updateActions();
    // The modified mark "*" of the title: the active job window's when it is maximised.
    void showModifiedMark();
    // "Dodvanje" and the Insert key of the job window's entry fields, by the page shown.
    // "Uvoz iz CSV...": a spreadsheet's parts list into the active job (a new one when none is open).
    void importCsvFile();
    void shutDown();

    UiServices& ui_;
    std::string programDirectory_;
    SettingsBlock settings_;
    UserInterfaceBlock userInterface_;
    // The blocks as this program last read or wrote the files: what it changed itself is what
    // differs from them, and only that is written back (model/settings/block_merge.h).
    SettingsBlock settingsBase_;
    UserInterfaceBlock userInterfaceBase_;
    // Setup.Dat as last read, to see another program's write.
    std::optional<FileStamp> settingsStamp_;
    CsvProfileBlock csvProfiles_;
    CatalogueStore catalogues_;
    std::shared_ptr<GridColours> gridColours_ = std::make_shared<GridColours>();
    QImage texture_;
    QImage textureP_;
    QImage wallpaper_;
    bool startScreenPending_ = true;
    bool shutDownDone_ = false;

    QMdiArea* mdiArea_ = nullptr;
    // The job window that was activated last, to tell a change of job window from the program
    // being activated again.
    QPointer<QMdiSubWindow> lastActivated_;
    std::unique_ptr<JobCommandsUi> commands_;
    QPointer<EntryDialog> entryDialog_;
    // The control that had the keys when the menu bar took them for a menu chosen by keyboard.
    QPointer<QWidget> focusBeforeMenu_;
    QAction* newJobAction_ = nullptr;
    QAction* openJobAction_ = nullptr;
    QAction* saveJobAction_ = nullptr;
    QAction* entryAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* closeJob_ = nullptr;
    QUndoGroup* undoGroup_ = nullptr;
    std::string recoveryFolderOverride_;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QPointer<CatalogueWindow> catalogueWindow_;
    QPointer<StockWindow> stockWindow_;
    QPointer<QToolBar> shippedNotice_;
};

} // namespace korvadel
