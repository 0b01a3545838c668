#pragma once
// The page "Dodatne informacije" of the entry form: the twenty additional-information fields of
// the element being entered or corrected, in a grid (the empty row, then fields 1 to 20). Delete
// clears a field, Shift+Delete all of them; Ctrl+* copies a field of the corrected element to
// every element of its material, Shift+* on field 20 fills every element's fields from the page.
// Both are commands of model/commands/band_list_commands.h run on the attached job window.

#include <QWidget>

#include <array>
#include <string>

#include "model/records/job.h"

class QKeyEvent;
class QTableWidget;

namespace korvadel {

class EntryDialog;
class JobWindowHost;

class EntryInfoPage final : public QWidget {
    Q_OBJECT
  public:
    using Texts = std::array<std::string, AddInfoRecord::kFieldCount>;

    // The dialog sees the keys of the grid and of its cell editors first (its eventFilter hands
    // them here).
    EntryInfoPage(EntryDialog& dialog, JobWindowHost& host, QWidget* parent = nullptr);

    [[nodiscard]] QTableWidget* grid() const { return grid_; }
    // Every cell made anew and empty, field 1 current.
    void clear();
    // The fields' texts, and new ones for them (the cells stay, and the current one).
    [[nodiscard]] Texts texts() const;
    void setTexts(const Texts& texts);

    // Whether `control` is the grid or one of its cell editors.
    [[nodiscard]] bool ownsControl(const QObject* control) const;
    // A key pressed or released in the grid or a cell editor; true when it was consumed.
    bool keyEvent(const QKeyEvent* event, bool press);

  private:
    void keyRelease(const QKeyEvent* event);
    [[nodiscard]] static bool isCommandKey(const QKeyEvent* event);
    void commandKeyPress(const QKeyEvent* event);
    void runCommand(int row, bool copyField);

    EntryDialog& dialog_;
    JobWindowHost& host_;
    QTableWidget* grid_ = nullptr;
};

} // namespace korvadel
