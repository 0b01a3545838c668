#pragma once
// What a dialog may do with the job window it works on: read and change its job through
// commands (each one undo step), undo and redo, and have the window show what changed. The job
// window implements it; the dialogs of src/entry know a job window only through it.

#include <QMetaObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace korvadel {

class AddElementCommand;
class JobCommand;
class JobSettings;
struct Job;

class JobEditor {
  public:
    // Applies a command the first time with the caller's own row announcements; returns whether
    // the job changed (false: nothing is recorded).
    using FirstApply = std::function<bool(JobCommand&)>;
    // Runs a step's revert (undo) or apply (redo), given as `change`, with the element grid's row
    // announcements around it.
    using Replay = std::function<void(bool undo, const std::function<void()>& change)>;

    virtual ~JobEditor() = default;

    // The window itself: it outlives the dialog's use of it only while this pointer lives.
    [[nodiscard]] virtual QWidget* editorWidget() = 0;
    [[nodiscard]] virtual Job& job() = 0;
    [[nodiscard]] virtual QString caption() const = 0;
    // The settings the job is computed with: the program's, with the job's own current material
    // (its grain default and usable board size are the entry form's).
    [[nodiscard]] virtual JobSettings jobSettings() const = 0;

    // Every change of the job runs here as one undo step (see JobWindow::runCommand).
    virtual void runCommand(std::unique_ptr<JobCommand> command, const FirstApply& firstApply = {}, int mergeKey = 0,
                            Replay replay = {}) = 0;
    // A new element of the entry form, as one step that announces only its row.
    virtual void enterElement(std::unique_ptr<AddElementCommand> command) = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // Calls `restored` with the changed JobPart bits after every undo or redo, while `context`
    // lives.
    virtual QMetaObject::Connection onJobRestored(QObject* context,
                                                  std::function<void(std::uint32_t parts)> restored) = 0;

    // Showing what changed: the element grid rebuilt, one element's row, the statistics.
    virtual void refreshElementGrid() = 0;
    virtual void elementChanged(std::size_t index) = 0;
    virtual void refreshStatistics() = 0;
    // Makes model row `row` (element `row`, 1-based; 0 is the empty row) the element grid's
    // current row, keeping its column.
    virtual void showElementRow(int row) = 0;
    // Brings the window forward with its element grid focused.
    virtual void focusElementGrid() = 0;

  protected:
    JobEditor() = default;
    JobEditor(const JobEditor&) = default;
    JobEditor& operator=(const JobEditor&) = default;
};

} // namespace korvadel
