#pragma once
// "Unos podataka": the keyboard-driven, non-modal form in which elements are typed into
// the active job window, or one element is corrected. Its right half holds the job's band list;
// its second page the twenty additional-information fields. The rules live in the model
// (entry_rules.h, entry_commands.h, band_list_commands.h); this class maps keys, focus and
// drawing onto them.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/records/job.h"
#include "widgets/stay_on_top.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace korvadel {

class ElementPreview;
class JobCommand;
class JobEditor;
class JobSettings;
class JobWindowHost;
class EdgeBandPicker;

class EntryDialog final : public QWidget {
    Q_OBJECT
  public:
    // `activeJobWindow` answers which job window is active when an action runs; `texture` is the
    // main window's texture picture (may be null). The parent is the main window.
    EntryDialog(JobWindowHost& host, std::function<JobEditor*()> activeJobWindow, const QImage* texture,
                QWidget* parent);
    ~EntryDialog() override;

    // A job window became active: fresh copies of its bands, its information list, the caption,
    // correction mode ends and the fields are cleared.
    void attachJobWindow(JobEditor* window);
    // A job window is closing.
    void jobWindowClosed(const QWidget* window);

    // Correction of the element at `index` (0-based) of the attached job window.
    void beginCorrection(std::size_t index, bool closeAfterCorrection);
    void resetFields(bool afterEntry);
    void refreshBandList();
    void addBandByCode(const std::string& code);
    // "I Z B O R  K T": opens the band catalogue picker for the current material, or closes it.
    void toggleBandPicker();
    [[nodiscard]] EdgeBandPicker* bandPicker() const;

    // Confirms the typed entry ("OK    ").
    void confirmEntry();

    [[nodiscard]] const JobEdgeBandList& bands() const { return bands_; }
    [[nodiscard]] bool correcting() const { return correctionIndex_.has_value(); }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildBasicPage(QWidget* page);
    void buildInfoPage(QWidget* page);
    void windowActivated();

    // Toggle actions.
    void bandingToggled();
    void textureToggled();
    void labelsToggled();
    void applyEntryOrder(int order);

    [[nodiscard]] std::vector<QWidget*> entryOrder() const;
    // Tab and Shift+Tab: the entry order, then the toggles, the entry order buttons, "OK    ",
    // the band list and "I Z B O R  K T".
    [[nodiscard]] std::vector<QWidget*> tabOrder() const;
    void moveFocusOn(QWidget* from);
    void tabFrom(QWidget* from, bool backwards);
    void focusAndSelect(QWidget* w);
    bool handleEnter(QWidget* focus);
    [[nodiscard]] bool isBandField(const QObject* o) const;
    [[nodiscard]] int bandSide(const QObject* o) const;
    // Leaving a band field: returns the control that takes the focus instead of the next one,
    // nullptr when the normal move stands.
    QWidget* leaveBandField(QLineEdit* field, bool& refused);
    // Enter or Tab that does not confirm: a band field is checked as it is left (and may keep
    // the focus or send it elsewhere), any other control hands the focus on.
    void leaveField(QWidget* focus, bool tab = false);
    void liveFilter(QLineEdit* field);

    void redraw();
    [[nodiscard]] bool drawingOn() const;

    // Runs a command on the attached job as an undo step (or, without one, on the dialog band
    // list alone), then copies the band list back. `changed` tells after apply whether anything
    // changed (nothing is recorded otherwise).
    void runBandCommand(std::unique_ptr<JobCommand> command, bool elementsChanged,
                        const std::function<bool()>& changed = {});
    // After an undo or redo in the attached job window.
    void jobRestored(std::uint32_t parts);
    // The band list's line that is highlighted, -1 when none is (a current line that is not
    // highlighted is no choice of the operator's).
    [[nodiscard]] int selectedBandLine() const;
    void selectBandLine(int line);
    void showBandMenu();
    void saveDefaultBands();
    void deleteSelectedBand();
    void deleteAllBands();
    void changeSelectedBandId();

    void infoKeyRelease(QKeyEvent* event);
    void switchPage();
    [[nodiscard]] static bool isInfoCommandKey(const QKeyEvent* event);
    void infoCommandKeyPress(const QKeyEvent* event);
    void runInfoCommand(int row, bool copyField);
    void clearInfoCells();
    [[nodiscard]] std::array<std::string, AddInfoRecord::kFieldCount> infoTexts() const;

    void restorePlacement();
    void savePlacement();

    // Correction: the fields from the element (those the operator has not changed, or all), the
    // element followed through changes of the list, and the end of a correction.
    void fillFromElement(const Element& e, bool untouchedOnly);
    [[nodiscard]] bool relocateCorrection();
    void endCorrection();
    // Whether a field of a correction shows something else than it was filled with.
    [[nodiscard]] bool touched(const QWidget* field) const;
    [[nodiscard]] static QString shownValue(const QWidget* field);
    // Escape: ends a correction, otherwise closes the form.
    void escape();

    JobWindowHost& host_;
    std::function<JobEditor*()> activeJobWindow_;
    const QImage* texture_;
    // The attached job window, while it lives.
    [[nodiscard]] JobEditor* attached() const { return jobWidget_ ? job_ : nullptr; }
    // The attached job's settings (its current material's grain and usable board size); without
    // one, the program's with no current material.
    [[nodiscard]] JobSettings jobSettings() const;
    QPointer<QWidget> jobWidget_;
    JobEditor* job_ = nullptr;
    QMetaObject::Connection restoredConnection_;
    QMetaObject::Connection captionConnection_;
    JobEdgeBandList bands_;
    std::optional<std::size_t> correctionIndex_;
    // The list as it was when the correction's element was last found in it.
    ElementList correctionList_;
    // What each field of a correction was filled with from the element.
    std::vector<std::pair<const QWidget*, QString>> filled_;
    StayOnTopYield stayOnTop_;
    bool closeAfterCorrection_ = false;
    QLineEdit* justChecked_ = nullptr;

    QTabWidget* pages_ = nullptr;
    QLineEdit* lengthField_ = nullptr;
    QLineEdit* topBandField_ = nullptr;
    QLineEdit* bottomBandField_ = nullptr;
    QLineEdit* leftBandField_ = nullptr;
    QLineEdit* widthField_ = nullptr;
    QLineEdit* rightBandField_ = nullptr;
    QLineEdit* quantityField_ = nullptr;
    QLineEdit* labelField_ = nullptr;
    QLineEdit* infoIdField_ = nullptr;
    QLabel* bandCaption_ = nullptr;
    QLabel* labelCaption_ = nullptr;
    QCheckBox* textureBox_ = nullptr;
    QToolButton* bandingToggle_ = nullptr;
    QToolButton* textureToggle_ = nullptr;
    QToolButton* labelsToggle_ = nullptr;
    QToolButton* drawingToggle_ = nullptr;
    QToolButton* bandPickerButton_ = nullptr;
    QPointer<EdgeBandPicker> bandPicker_;
    QRadioButton* entryOrder1Button_ = nullptr;
    QRadioButton* entryOrder2Button_ = nullptr;
    QPushButton* okButton_ = nullptr;
    ElementPreview* preview_ = nullptr;
    QListWidget* bandList_ = nullptr;
    QMenu* bandMenu_ = nullptr;
    QTableWidget* infoGrid_ = nullptr;
    QPoint dragStart_;
    QWidget* dragSource_ = nullptr;
};

} // namespace korvadel
