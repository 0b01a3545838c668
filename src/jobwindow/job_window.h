#pragma once
// The child window of one job in the main window's MDI area. It owns the job (elements, side
// lists, customer data) from creation until it closes, runs every change of it as a command on
// its undo history, marks the caption while the job differs from its file, and shows the job on
// five pages: the elements (ElementListPage), the material choice (materials_page.cpp, this
// class's own), the billing items (BillingItemsPage), the customer data (CustomerDataPage) and
// the statistics (JobStatisticsPage). F2 to F6, and Left and Right outside text fields, switch
// the pages; a key preview sees every control's keys first (undo and redo of the job).

#include <QMdiSubWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "jobwindow/element_list_page.h"
#include "model/lists/element_set.h"
#include "model/records/job.h"
// Included, not declared ahead: lupdate cannot read an enum declared ahead and would lose the
// class's texts.
#include "model/settings/user_interface_block.h"
#include "print/printouts.h"
#include "widgets/job_editor.h"

class QLabel;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableView;
class QUndoStack;
class QWidget;

namespace korvadel {

class AddElementCommand;
class BillingItemsPage;
class CustomerDataPage;
class JobStatisticsPage;
class JobCommand;
class JobUndoHistory;
class JobSettings;
class JobWindowHost;
class MaterialChoiceBox;
class MaterialsPage;
class SettingsBlock;
class StringGridModel;

class JobWindow final : public QMdiSubWindow, public JobEditor {
    Q_OBJECT
  public:
    // Builds the pages and starts with an empty job. The caller sets the caption and, for a
    // loaded job, hands over the job.
    explicit JobWindow(JobWindowHost& host, QWidget* parent = nullptr);
    ~JobWindow() override;

    enum Page { ElementsPage = 0, MaterialsPage, BillingPage, CustomerPage, StatisticsPage };

    [[nodiscard]] Job& job() override { return job_; }
    [[nodiscard]] const Job& job() const { return job_; }
    // Takes over a loaded job: its lists, customer data and note.
    void setJob(Job job);

    // Refreshes after the job's lists changed.
    void refreshElementGrid() override;
    void refreshMaterialGrid();
    void refreshBillingGrid();
    void refreshStatistics() override;
    void refreshAll();

    // The current material (MaterialsPage): found again after the materials list changed, and
    // made current (which Setup.Dat then carries).
    void fillMaterialChoice();
    void applyChosenMaterial();
    // The settings this job is computed with: the program's, with this job's own current material.
    // The statistics, the entry checks, layouts, quotes, printouts and labels of the job read them.
    [[nodiscard]] JobSettings jobSettings() const override;

    // Shows changed settings at once: units, colours and the figures that depend on them.
    void applySettings();

    // Event handlers that the main window drives.
    void windowActivated();
    void pageShown();

    // Steps 1-4 of the close query: whether this window may close (asks when the job has elements
    // and is new, or was changed since it was loaded or saved). Nothing is released here, so a
    // refusal by a later window harms nothing.
    [[nodiscard]] bool mayClose();
    // Close without asking again (the query was answered before).
    void closeConfirmed();

    // Every change of the job runs here, as one undo step. `firstApply` applies the command the
    // first time with the caller's own row announcements and returns whether the job changed
    // (false: nothing is recorded); without it the command is applied and the parts it touches
    // are refreshed (refreshParts). Undo and redo refresh through refreshParts. Consecutive
    // commands with the same non-zero `mergeKey` form one step (keystrokes in one field).
    // `replay`, when given, makes undo and redo announce the element grid's rows as the first
    // apply did (it runs the revert or apply it is handed); without it they rebuild the grid.
    void runCommand(std::unique_ptr<JobCommand> command, const FirstApply& firstApply = {}, int mergeKey = 0,
                    Replay replay = {}) override;
    // Runs a new element of the entry form as one step: the grid is told of the one inserted or
    // merged row (or rebuilt when the list was sorted anew), by the first apply, the undo and the
    // redo alike.
    void enterElement(std::unique_ptr<AddElementCommand> command) override;
    // Refreshes what shows the given JobPart bits (the element grid unless `gridAnnounced`),
    // then tells jobRestored.
    void refreshParts(std::uint32_t parts, bool gridAnnounced = false);
    [[nodiscard]] QUndoStack* undoStack() const;
    [[nodiscard]] JobUndoHistory& undoHistory() const { return *undo_; }
    // The merge keys of runCommand: keystrokes in one grid cell or one customer field make one
    // undo step. The key for an edit by `owner` (the field or the grid), a new one when
    // `newStep`; endEditSession, and every undo and redo, end the step.
    int editSession(QObject* owner, bool newStep);
    [[nodiscard]] QObject* editSessionOwner() const { return editSessionOwner_; }
    void endEditSession() { ++editSession_; }
    void undo() override;
    void redo() override;

    // The rest of what the entry dialogs reach through JobEditor.
    [[nodiscard]] QWidget* editorWidget() override { return this; }
    QMetaObject::Connection onJobRestored(QObject* context, std::function<void(std::uint32_t parts)> restored) override;
    void elementChanged(std::size_t index) override;
    void showElementRow(int row) override;
    void focusElementGrid() override;

    // Whether the job differs from its file: the undo stack is away from its saved state. The
    // caption shows "*" then.
    [[nodiscard]] bool isModified() const;
    // The job is as its file now (loaded or saved): the current undo step is the saved state.
    void markSaved();
    // A job that no undo can bring back to its file (a recovered job): modified until saved.
    void markUnsaved();

    // The job's file, empty for a new job.
    [[nodiscard]] QString filePath() const { return filePath_; }
    void setFilePath(const QString& path) { filePath_ = path; }

    // The caption without the modified mark, which every rule that reads the caption uses.
    [[nodiscard]] QString caption() const override { return caption_; }
    void setCaption(const QString& caption);

    [[nodiscard]] bool yesToAll() const { return yesToAll_; }
    [[nodiscard]] bool noToAll() const { return noToAll_; }
    void setCloseFlags(bool yesToAll, bool noToAll);

    // Size and position of the last closed job window; the MDI area places a window when it is
    // added, so the main window calls this again afterwards. Returns whether that window was
    // maximised: the caller maximises this one once it is shown (before, the state would be set
    // but the window drawn at its normal size).
    bool restorePlacement();

    // The element grid's edit mode (the page's "EDIT").
    [[nodiscard]] bool editMode() const { return elementsPage_->editMode(); }
    void setEditMode(bool on) { elementsPage_->setEditMode(on); }

    // The printouts of "STAMPANJE". print() asks for the printer first and does nothing when that
    // is cancelled; preview() shows the same drawing in a preview window.
    enum class Printout { WholeTable, SelectedRows, List };
    void print(Printout printout);
    void preview(Printout printout);
    // Draws the printout on a printer that is set up (a preview's too).
    print::PrintOutcome drawPrintout(Printout printout, QPrinter& printer);

  signals:
    // The element page wants the entry dialog (see ElementListPage::requestEntryDialog); the
    // main window answers.
    void entryDialogRequested(bool correctCurrent);
    // After an undo or redo changed the parts given (JobPart bits): the entry dialog re-reads
    // what it copies from the job.
    void jobRestored(std::uint32_t parts);
    // Whenever the job changed (a command, an undo, a redo), and when it was saved.
    void jobChanged();

  public:
    // "ETIKETE": part labels for the elements (the selected ones when several rows are selected),
    // one per element or, with everyN, one per n pieces (n asked first).
    void printLabels(bool everyN);
    // Spreadsheet rows (a CSV file's bytes, or text) through the import dialog into the job; true
    // when rows were imported. pasteCsv takes the clipboard's text (Ctrl+Shift+V in the grid).
    bool importCsv(const std::string& bytes);
    void pasteCsv();

    // The pages, and their controls for the main window and the tests.
    [[nodiscard]] QTabWidget* pages() const { return pages_; }
    [[nodiscard]] ElementListPage* elementsPage() const { return elementsPage_; }
    [[nodiscard]] BillingItemsPage* billingPage() const { return billingPage_; }
    [[nodiscard]] CustomerDataPage* customerPage() const { return customerPage_; }
    [[nodiscard]] JobStatisticsPage* statisticsPage() const { return statisticsPage_; }
    [[nodiscard]] QTableView* elementGrid() const { return elementsPage_->grid(); }
    [[nodiscard]] ElementGridModel* elementGridModel() const { return elementsPage_->gridModel(); }
    [[nodiscard]] QMenu* elementGridMenu() const { return elementsPage_->menu(); }
    [[nodiscard]] ElementGridMenu* elementCommands() const { return elementsPage_->commands(); }
    [[nodiscard]] UnitIndicator* unitIndicator() const { return elementsPage_->unitIndicator(); }
    [[nodiscard]] QLineEdit* firstEntryField() const { return elementsPage_->lengthField(); }
    [[nodiscard]] QLineEdit* widthEntryField() const { return elementsPage_->widthField(); }
    [[nodiscard]] QLineEdit* quantityEntryField() const { return elementsPage_->quantityField(); }
    [[nodiscard]] QCheckBox* followGrainBox() const { return elementsPage_->followGrainBox(); }
    [[nodiscard]] QCheckBox* editModeBox() const { return elementsPage_->editModeBox(); }
    [[nodiscard]] MaterialChoiceBox* catalogueChoice() const { return catalogueChoice_; }
    [[nodiscard]] MaterialChoiceBox* materialChoice() const { return materialChoice_; }
    [[nodiscard]] QTableView* materialGrid() const { return materialGrid_; }
    [[nodiscard]] QMenu* materialMenu() const;
    [[nodiscard]] korvadel::MaterialsPage* materialsPage() const { return materialsPage_; }
    [[nodiscard]] QTableView* statisticsGrid() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildPages();
    QWidget* buildMaterialsPage();
    QWidget* buildBillingPage();

    void colourControls();
    void syncDefaultEdgeBands();
    void restoreColumnWidths();
    void saveWindowState();
    // The grids whose column widths are kept between sessions, each with its slot.
    [[nodiscard]] std::array<std::pair<QTableView*, ColumnWidthSlot>, 4> keptWidthGrids() const;
    // How many of a grid's columns have a kept width.
    [[nodiscard]] static int keptColumnCount(const QTableView* grid);
    // Sees the keys of every control of the window before the control does: undo and redo, the
    // page switch, then the element page's keys.
    class KeyPreview;
    bool previewKey(QObject* watched, QEvent* event);
    bool windowKeyDown(QObject* watched, const QKeyEvent* event);

    JobWindowHost& host_;
    Job job_;
    bool yesToAll_ = false;
    bool noToAll_ = false;
    bool closeAnswered_ = false;
    QString caption_;
    QString filePath_;
    // The geometry while neither minimised nor maximised, for the placement kept on closing.
    QRect normalGeometry_;
    void rememberNormalGeometry();
    JobUndoHistory* undo_ = nullptr;
    int editSession_ = 1;
    QObject* editSessionOwner_ = nullptr;
    QObject* keyPreview_ = nullptr;

    QWidget* body_ = nullptr;
    QTabWidget* pages_ = nullptr;
    ElementListPage* elementsPage_ = nullptr;
    // "Izbor materijala"; the job's material choice is on the element page.
    MaterialChoiceBox* materialChoice_ = nullptr;
    // (qualified: within the class, MaterialsPage names a Page)
    korvadel::MaterialsPage* materialsPage_ = nullptr;
    MaterialChoiceBox* catalogueChoice_ = nullptr;
    QTableView* materialGrid_ = nullptr;
    // "Dodatni Materijal"
    QTableView* billingGrid_ = nullptr;
    BillingItemsPage* billingPage_ = nullptr;
    CustomerDataPage* customerPage_ = nullptr;
    JobStatisticsPage* statisticsPage_ = nullptr;
};

} // namespace korvadel
