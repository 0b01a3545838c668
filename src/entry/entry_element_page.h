#pragma once
// The page "Osnovni podaci" of the entry form: the element's fields (length, width, the four
// band fields, pieces, texture, label), the toggles that switch banding, texture, labels and the
// drawing on and off, the two entry orders, "OK    " and the drawing of the element being typed;
// its right half is the job's band list (EntryBandList). Enter moves through the fields in the
// entry order and confirms after the last; a band field is checked as it is left. Confirming
// adds the element to the attached job window, or corrects the element a correction began on
// (beginCorrection), through the commands of model/commands/entry_commands.h.

#include <QPoint>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/records/job.h"

class QCheckBox;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace korvadel {

class ElementPreview;
class EntryBandList;
class EntryDialog;
class JobEditor;
class JobWindowHost;

class EntryElementPage final : public QWidget {
    Q_OBJECT
  public:
    // `texture` is the main window's texture picture (may be null). The dialog sees the keys,
    // focus, mouse and drops of every control first (its eventFilter hands them here).
    EntryElementPage(EntryDialog& dialog, JobWindowHost& host, const QImage* texture, QWidget* parent = nullptr);

    [[nodiscard]] EntryBandList* bandList() const { return bandList_; }

    // The toggles and the entry order as the settings have them, the fields' colours.
    void applySettings();
    // The length field, its text selected.
    void focusFirstField();
    // The unit of the settings beside the size fields (and in the drawing): the sizes are typed in it.
    void showLengthUnit();

    // A job window was attached: a correction ends and the fields are cleared.
    void jobWindowAttached();
    // The attached job window closes: a correction ends, the fields stay.
    void jobWindowClosed();
    // The form became active: texture entry follows the current material's board.
    void windowActivated();
    // After an undo or redo in the attached job window (JobPart bits): a correction follows its
    // element, or ends when the element is gone.
    void jobRestored(std::uint32_t parts);

    // Correction of element `index` (0-based) of `window`; the form closes after it when
    // `closeAfterCorrection`.
    void beginCorrection(JobEditor& window, std::size_t index, bool closeAfterCorrection);
    [[nodiscard]] std::optional<std::size_t> correctionIndex() const { return correctionIndex_; }
    [[nodiscard]] bool closesAfterCorrection() const { return closeAfterCorrection_; }
    void endCorrection();
    // Confirms the typed entry ("OK    ").
    void confirmEntry();
    void resetFields(bool afterEntry);

    // Tab and Shift+Tab from `from`: the entry order, then the toggles, the entry order buttons,
    // "OK    ", the band list and "I Z B O R  K T".
    void tabFrom(QWidget* from, bool backwards);
    // An event of one of the page's controls (the band list's own aside); true when consumed.
    bool controlEvent(QObject* watched, QEvent* event);

  private:
    void buildFields(QWidget* left);
    // Toggle actions.
    void bandingToggled();
    void textureToggled();
    void labelsToggled();
    void applyEntryOrder(int order);

    [[nodiscard]] std::vector<QWidget*> entryOrder() const;
    [[nodiscard]] std::vector<QWidget*> tabOrder() const;
    void moveFocusOn(QWidget* from);
    void focusAndSelect(QWidget* w);
    bool handleEnter(QWidget* focus);
    [[nodiscard]] bool isBandField(const QObject* o) const;
    // Leaving a band field: returns the control that takes the focus instead of the next one,
    // nullptr when the normal move stands.
    QWidget* leaveBandField(QLineEdit* field, bool& refused);
    // Enter or Tab that does not confirm: a band field is checked as it is left (and may keep
    // the focus or send it elsewhere), any other control hands the focus on.
    void leaveField(QWidget* focus, bool tab = false);
    void liveFilter(QLineEdit* field);
    // A part larger than the board of its material is taken only when the operator says so.
    [[nodiscard]] bool confirmBoardExcess(const Element& element);

    void redraw();
    [[nodiscard]] bool drawingOn() const;

    // Correction: the fields from the element (those the operator has not changed, or all), the
    // element followed through changes of the list.
    void fillFromElement(const Element& e, bool untouchedOnly);
    [[nodiscard]] bool relocateCorrection();
    // Whether a field of a correction shows something else than it was filled with.
    [[nodiscard]] bool touched(const QWidget* field) const;
    [[nodiscard]] static QString shownValue(const QWidget* field);

    EntryDialog& dialog_;
    JobWindowHost& host_;
    const QImage* texture_;
    std::optional<std::size_t> correctionIndex_;
    // The list as it was when the correction's element was last found in it.
    ElementList correctionList_;
    // What each field of a correction was filled with from the element.
    std::vector<std::pair<const QWidget*, QString>> filled_;
    bool closeAfterCorrection_ = false;
    QLineEdit* justChecked_ = nullptr;
    // A band field's text dragged to another band field.
    QWidget* dragSource_ = nullptr;
    QPoint dragStart_;

    QLineEdit* lengthField_ = nullptr;
    QLineEdit* widthField_ = nullptr;
    QLineEdit* topBandField_ = nullptr;
    QLineEdit* bottomBandField_ = nullptr;
    QLineEdit* leftBandField_ = nullptr;
    QLineEdit* rightBandField_ = nullptr;
    QLineEdit* quantityField_ = nullptr;
    QLineEdit* labelField_ = nullptr;
    // The information record of the element being corrected.
    QLineEdit* infoIdField_ = nullptr;
    QLabel* lengthUnitLabel_ = nullptr;
    QLabel* widthUnitLabel_ = nullptr;
    QLabel* bandCaption_ = nullptr;
    QLabel* labelCaption_ = nullptr;
    QCheckBox* textureBox_ = nullptr;
    QToolButton* bandingToggle_ = nullptr;
    QToolButton* textureToggle_ = nullptr;
    QToolButton* labelsToggle_ = nullptr;
    QToolButton* drawingToggle_ = nullptr;
    QRadioButton* entryOrder1Button_ = nullptr;
    QRadioButton* entryOrder2Button_ = nullptr;
    QPushButton* okButton_ = nullptr;
    ElementPreview* preview_ = nullptr;
    EntryBandList* bandList_ = nullptr;
};

} // namespace korvadel
