#pragma once
// The right half of the entry form's first page: the edge bands of the attached job ("IZABRANE
// KANT TRAKE") with its popup menu (save as the default list, delete one or all, change a band's
// id), and "I Z B O R  K T", which opens the band catalogue picker. A band from the picker is
// added by its code, dropped on the list or chosen there; a line dragged from the list onto a
// band field of the form puts its id there. Every change of the list is a command of
// model/commands/band_list_commands.h run on the attached job window; without one the form keeps
// a list of its own.

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/records/job.h"

class QListWidget;
class QMenu;
class QToolButton;

namespace korvadel {

class EdgeBandPicker;
class EntryDialog;
class JobCommand;
class JobWindowHost;

class EntryBandList final : public QWidget {
    Q_OBJECT
  public:
    // A band id dragged from the list to a band field.
    static constexpr const char* kBandIdMimeType = "application/x-korvadel-band";

    // The dialog sees the keys and mouse of the list first (its eventFilter hands them here).
    EntryBandList(EntryDialog& dialog, JobWindowHost& host, QWidget* parent = nullptr);

    [[nodiscard]] QListWidget* list() const { return list_; }
    [[nodiscard]] QToolButton* pickerButton() const { return pickerButton_; }
    [[nodiscard]] const JobEdgeBandList& bands() const { return bands_; }

    // A copy of the job's bands, shown.
    void showBands(const JobEdgeBandList& bands);
    // After an undo or redo in the attached job window (JobPart bits).
    void jobRestored(std::uint32_t parts);
    void addBandByCode(const std::string& code);

    // "I Z B O R  K T": opens the band catalogue picker for the current material, or closes it.
    void togglePicker();
    [[nodiscard]] EdgeBandPicker* picker() const;
    void closePicker();
    void setPickerMaterial(const std::string& materialCode);

    // Whether `control` is the list or its viewport.
    [[nodiscard]] bool ownsControl(const QObject* control) const;
    // An event of the list or its viewport; true when it was consumed.
    bool controlEvent(QObject* watched, QEvent* event);

  private:
    void refresh();
    // Runs a command on the attached job as an undo step (or, without one, on the form's list
    // alone), then copies the band list back. `changed` tells after apply whether anything
    // changed (nothing is recorded otherwise).
    void runCommand(std::unique_ptr<JobCommand> command, bool elementsChanged,
                    const std::function<bool()>& changed = {});
    // The line that is highlighted, -1 when none is (a current line that is not highlighted is
    // no choice of the operator's).
    [[nodiscard]] int selectedLine() const;
    void selectLine(int line);
    void showMenu();
    void saveDefaultBands();
    void deleteSelectedBand();
    void deleteAllBands();
    // Asks (default No) before deleting a band, or the whole list when `band` is null, that
    // `sides` element sides use.
    [[nodiscard]] bool confirmDeletingUsed(const JobEdgeBand* band, std::size_t sides);
    void changeSelectedBandId();

    EntryDialog& dialog_;
    JobWindowHost& host_;
    JobEdgeBandList bands_;
    QListWidget* list_ = nullptr;
    QToolButton* pickerButton_ = nullptr;
    QMenu* menu_ = nullptr;
    QPointer<EdgeBandPicker> picker_;
    bool dragging_ = false;
    QPoint dragStart_;
};

} // namespace korvadel
