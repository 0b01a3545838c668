/*
 * Shows and edits the list of edge bands used by the job, "IZABRANE KANT TRAKE". bands_ holds a
 * copy of that list, and every change is made by a JobCommand. When the dialog is attached to a
 * job editor, the editor runs the command on its job and bands_ is copied back. When the dialog is
 * detached, the command is applied to a scratch Job that carries bands_. The class also toggles
 * the catalogue picker and adds the bands chosen in it. controlEvent handles keys, drags and drops
 * for the controls that ownsControl names.
 */
#include "entry/entry_band_list.h"

#include <QAction>
#include <QDrag>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "entry/edge_band_picker.h"
#include "entry/entry_dialog.h"
#include "entry/entry_element_page.h"
#include "model/commands/band_list_commands.h"
#include "model/lists/entry_rules.h"
#include "model/lists/side_lists.h"
#include "platform/hints.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/paths.h"
#include "util/typed_number.h"
#include "widgets/job_editor.h"
#include "widgets/job_window_host.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

EntryBandList::EntryBandList(EntryDialog& dialog, JobWindowHost& host, QWidget* parent)
    : QWidget(parent), dialog_(dialog), host_(host)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(boldLabel(tr("IZABRANE KANT TRAKE"), this));
    list_ = named(new QListWidget(this), "ListBox1");
    setHint(list_, tr("Spisak koriscenih vrsta kant traka u ovom poslu"));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A long band name wraps onto further lines of its own: it is read whole, and the list never
    // widens the form at the cost of the size fields.
    list_->setWordWrap(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setResizeMode(QListView::Adjust);
    layout->addWidget(list_, 1);
    pickerButton_ = named(new QToolButton(this), "SpeedButton5");
    pickerButton_->setText(tr("I Z B O R  K T"));
    setHint(pickerButton_, tr("Pozivanje magacina kant traka"));
    pickerButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pickerButton_->setFocusPolicy(Qt::TabFocus);
    pickerButton_->setCheckable(false);
    connect(pickerButton_, &QToolButton::clicked, this, [this] { togglePicker(); });
    layout->addWidget(pickerButton_);

    menu_ = named(new QMenu(this), "PM1");
    QAction* save = menu_->addAction(tr("Zapamti kao podrazumevani spisak kant traka"));
    QAction* del = menu_->addAction(tr("Obrisi selektovanu kant traku sa spiska"));
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    QAction* delAll = menu_->addAction(tr("Obrisi ceo spisak kant traka"));
    delAll->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QAction* changeId = menu_->addAction(tr("Promeni ID selektovane trake (oprez sa ovom funkcijom!)"));
    connect(save, &QAction::triggered, this, [this] { saveDefaultBands(); });
    connect(del, &QAction::triggered, this, [this] { deleteSelectedBand(); });
    connect(delAll, &QAction::triggered, this, [this] { deleteAllBands(); });
    connect(changeId, &QAction::triggered, this, [this] { changeSelectedBandId(); });
    // The menu opens at the click point, mapped through the viewport, because the list reports
    // positions in viewport coordinates.
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(list_->viewport()->mapToGlobal(at)); });

    // A row dragged from the band catalogue picker adds that band.
    list_->setAcceptDrops(true);
    // Drag and drop events arrive at the viewport, and controlEvent handles them there.
    list_->viewport()->setAcceptDrops(true);
}

// --- the list -------------------------------------------------------------------------------------

void EntryBandList::showBands(const JobEdgeBandList& bands)
{
    // Keeps its own copy, so edits made here do not touch the caller's list.
    bands_ = bands;
    refresh();
}

void EntryBandList::refresh()
{
    // Rebuilds every line from bands_, resolving each band through the catalogue. Clearing the
    // list drops the selection, so callers that need it select a line again afterwards.
    list_->clear();
    for (const JobEdgeBand& band : bands_)
        list_->addItem(fromStored(bandListLine(band, host_.edgeBandCatalogue())));
}

int EntryBandList::selectedLine() const
{
    // Returns -1 when there is no current item or the current item is not selected. Callers add 1
    // to get a 1-based position, where 0 means no band.
    const QListWidgetItem* item = list_->currentItem();
    return item != nullptr && item->isSelected() ? list_->row(item) : -1;
}

void EntryBandList::selectLine(int line)
{
    if (line >= 0 && line < list_->count())
        list_->setCurrentRow(line);
}

void EntryBandList::showMenu()
{
    const QListWidgetItem* item = list_->currentItem();
    const QRect at = item != nullptr ? list_->visualItemRect(item) : QRect();
    menu_->popup(list_->viewport()->mapToGlobal(at.isValid() ? at.bottomLeft() : QPoint(0, 0)));
}

void EntryBandList::runCommand(std::unique_ptr<JobCommand> command, bool elementsChanged,
                               const std::function<bool()>& changed)
{
    JobEditor* window = dialog_.attached();
    // When detached, the command works on a scratch Job that holds only the bands. The result
    // replaces bands_ with no element grid to refresh.
    if (window == nullptr) {
        Job scratch;
        scratch.edgeBands = bands_;
        command->apply(scratch);
        bands_ = std::move(scratch.edgeBands);
        refresh();
        return;
    }
    // The callback applies the command to the editor's job and copies the bands back. It refreshes
    // the element grid and statistics when the command touches element sides. Its result comes
    // from changed when one is given, otherwise it is true.
    window->runCommand(std::move(command), [&](JobCommand& c) {
        c.apply(window->job());
        bands_ = window->job().edgeBands;
        if (elementsChanged) {
            window->refreshElementGrid();
            window->refreshStatistics();
        }
        refresh();
        return !changed || changed();
    });
}

void EntryBandList::jobRestored(std::uint32_t parts)
{
    JobEditor* window = dialog_.attached();
    // Does nothing unless the restored parts include the edge bands.
    if (window == nullptr || (parts & JobPartEdgeBands) == 0)
        return;
    const int selected = selectedLine();
    bands_ = window->job().edgeBands;
    refresh();
    if (selected >= 0)
        selectLine(std::min(selected, list_->count() - 1));
}

void EntryBandList::addBandByCode(const std::string& code)
{
    // Passes the selected band's 1-based position, or 0 when nothing is selected.
    auto owned = std::make_unique<AddBandByCodeCommand>(host_.edgeBandCatalogue(), code, selectedLine() + 1);
    // The reference stays valid after owned is moved into the editor, because it points to the
    // command object itself.
    AddBandByCodeCommand& command = *owned;
    JobEditor* window = dialog_.attached();
    Job scratch;
    scratch.edgeBands = bands_;
    // target is the editor's job when attached, otherwise the scratch copy, so the outcome below
    // reads the same list either way.
    Job& target = window != nullptr ? window->job() : scratch;
    if (window != nullptr)
        window->runCommand(std::move(owned), [&](JobCommand&) {
            command.apply(target);
            // The editor is told the command changed the job only when the band was added or
            // repaired.
            return command.outcome() == AddBandByCodeCommand::Outcome::Added ||
                   command.outcome() == AddBandByCodeCommand::Outcome::Repaired;
        });
    else
        command.apply(target);
    // A code not in the catalogue is ignored silently. A band already in the list beeps, and a
    // full list shows a message. Repaired beeps and then continues as Added.
    switch (command.outcome()) {
    case AddBandByCodeCommand::Outcome::NotInCatalogue:
        return;
    case AddBandByCodeCommand::Outcome::AlreadyPresent:
        host_.ui().beep();
        return;
    case AddBandByCodeCommand::Outcome::ListFull:
        host_.ui().showMessage(QString::fromLatin1(kBandListFullMessage));
        return;
    case AddBandByCodeCommand::Outcome::Repaired:
        host_.ui().beep();
        break;
    case AddBandByCodeCommand::Outcome::Added:
        break;
    }
    // refresh clears the selection, so the line selected before the refresh is selected again.
    bands_ = target.edgeBands;
    const int selected = selectedLine();
    refresh();
    selectLine(selected);
}

void EntryBandList::saveDefaultBands()
{
    // The file is looked up in the program directory with any letter case.
    const std::string path = findFileIgnoringCase(host_.programDirectory(), "DefKT.Dat");
    const ResultCode code = writeBandFile(bands_, path, false);
    host_.ui().showMessage(code == rc::Ok ? tr("Spisak podrazumevanih kant traka je uspesno azuriran!")
                                          : tr("Nije uspesno azuriran spisak podrazumevanih kant traka!"));
}

void EntryBandList::deleteSelectedBand()
{
    const long position = selectedLine() + 1;
    // Position 0, meaning no selection, and positions past the end do nothing.
    if (position < 1 || position > static_cast<long>(bands_.size()))
        return;
    // Sides that use the band lose their banding with it: only when the operator says so.
    if (JobEditor* window = dialog_.attached()) {
        const JobEdgeBand* band = nthRecord(bands_, position);
        // Counts the element sides that use this band's id. Only an attached job has elements to
        // check, so a detached list deletes without asking.
        const std::size_t sides = band != nullptr ? bandSidesUsing(window->job().elements, band->id()) : 0;
        if (sides > 0 && !confirmDeletingUsed(band, sides))
            return;
    }
    auto command = std::make_unique<DeleteBandCommand>(position);
    const DeleteBandCommand& deleted = *command;
    runCommand(std::move(command), true, [&deleted] { return deleted.deleted(); });
    // Selects the band that followed the deleted one, or the new last band. With 5 bands, deleting
    // position 5 selects index min(5,4)-1 = 3, while deleting position 2 selects index 1.
    selectLine(std::min(static_cast<int>(position), static_cast<int>(bands_.size())) - 1);
}

void EntryBandList::deleteAllBands()
{
    if (bands_.empty())
        return;
    if (JobEditor* window = dialog_.attached()) {
        // Counts the sides that use any band in the list.
        const std::size_t sides = bandSidesUsing(window->job().elements, bands_);
        if (sides > 0 && !confirmDeletingUsed(nullptr, sides))
            return;
    }
    // Without a changed predicate, the editor is always told the job changed.
    runCommand(std::make_unique<DeleteAllBandsCommand>(), true);
}

bool EntryBandList::confirmDeletingUsed(const JobEdgeBand* band, std::size_t sides)
{
    // No is the default answer, so pressing Enter keeps the bands.
    return host_.ui().ask(fromStored(deleteUsedBandQuestion(band, sides)), MessageKind::Warning,
                          QuestionButtons::YesNoDefaultNo) == Answer::Yes;
}

void EntryBandList::changeSelectedBandId()
{
    const long position = selectedLine() + 1;
    const JobEdgeBand* band = nthRecord(bands_, position);
    if (band == nullptr)
        return;
    const QString preset = QString::number(band->id());
    // A cancelled box falls back to the preset, which is the band's current id.
    const std::optional<QString> answer = host_.ui().inputBox(
        tr("Unesite novi ID za selektovanu kant traku"), tr("Novi ID:"), preset);
    // Only a whole number is an id: "1a" is not read as 10.
    const std::optional<std::int64_t> typedId =
        typedWholeNumber(toStored(answer.value_or(preset)), std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max());
    if (!typedId) {
        host_.ui().showMessage(QString::fromLatin1(kBandIdRangeMessage));
        return;
    }
    const std::int64_t newId = *typedId;
    switch (classifyBandIdChange(bands_, position, newId)) {
    case BandIdChange::NoBand:
        return;
    case BandIdChange::SameId:
        host_.ui().showMessage(QString::fromLatin1(kSameBandIdMessage));
        return;
    case BandIdChange::OutOfRange:
        host_.ui().showMessage(QString::fromLatin1(kBandIdRangeMessage));
        return;
    // A taken id goes ahead only when the operator answers Yes.
    case BandIdChange::Taken:
        if (host_.ui().ask(QString::fromStdString(bandIdTakenQuestion(static_cast<std::uint16_t>(newId))),
                           MessageKind::Warning, QuestionButtons::YesNo) != Answer::Yes)
            return;
        break;
    case BandIdChange::Free:
        break;
    }
    auto owned = std::make_unique<ChangeBandIdCommand>(position, static_cast<std::uint16_t>(newId));
    const ChangeBandIdCommand& command = *owned;
    runCommand(std::move(owned), true, [&command] { return command.changed(); });
    // The command reporting no change after it was accepted shows the unexpected-error message.
    if (!command.changed()) {
        host_.ui().showMessage(QString::fromLatin1(kUnexpectedErrorMessage));
        return;
    }
    // The band is selected again by its new id, wherever the list now holds it.
    selectLine(static_cast<int>(positionOfId(bands_, static_cast<std::uint16_t>(newId))) - 1);
}

// --- the picker -----------------------------------------------------------------------------------

EdgeBandPicker* EntryBandList::picker() const
{
    // picker_ is a QPointer, so this returns nullptr once the picker window is gone.
    return picker_.data();
}

void EntryBandList::togglePicker()
{
    JobEditor* window = dialog_.attached();
    // A detached dialog has no job, so the picker opens with an empty material code.
    const std::string material = window != nullptr ? window->job().currentMaterialCode : std::string();
    // The picker belongs to the form: it stays above it and goes with it.
    if (EdgeBandPicker* opened = EdgeBandPicker::toggle(picker_, host_, material, &dialog_))
        connect(opened, &EdgeBandPicker::bandChosen, this, [this](const std::string& code) { addBandByCode(code); });
    else
        dialog_.activateWindow();
}

void EntryBandList::closePicker()
{
    if (picker_)
        picker_->close();
}

void EntryBandList::setPickerMaterial(const std::string& materialCode)
{
    if (picker_)
        picker_->setMaterialCode(materialCode);
}

// --- keys, drags and drops ------------------------------------------------------------------------

bool EntryBandList::ownsControl(const QObject* control) const
{
    // Keys arrive at the list itself; mouse and drop events arrive at its viewport.
    return control == list_ || control == list_->viewport();
}

bool EntryBandList::controlEvent(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (watched != list_)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            // Delete and Shift+Delete do the same as the menu's shortcuts, even when the menu is
            // not open.
            if ((key->modifiers() & Qt::ShiftModifier) != 0)
                deleteAllBands();
            else
                deleteSelectedBand();
            return true;
        }
        // The popup menu from the keyboard: the menu key, or Shift+F10.
        if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            showMenu();
            return true;
        }
        const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
        const bool backtab =
            key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
        if (tab || backtab) {
            // Tab and Backtab follow the element page's own control order instead of Qt's focus
            // chain.
            dialog_.elementPage()->tabFrom(list_, backtab);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Only a left press on the viewport arms a drag; a left press elsewhere disarms it.
        dragging_ = watched == list_->viewport();
        dragStart_ = mouse->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (watched != list_->viewport() || !dragging_ || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // A drag starts only after the mouse has moved at least 5 pixels (Manhattan distance) from
        // the press.
        if ((mouse->position().toPoint() - dragStart_).manhattanLength() < 5)
            return false;
        // The dragged band is the selected line's band; without a selection nothing is dragged.
        const JobEdgeBand* band = nthRecord(bands_, selectedLine() + 1);
        if (band == nullptr)
            return false;
        // Disarms first, so one press starts at most one drag.
        dragging_ = false;
        auto* drag = new QDrag(list_->viewport());
        auto* mime = new QMimeData;
        // Carries the band id as decimal text under kBandIdMimeType. This list accepts only the
        // picker's band-code data, so dropping the drag back onto itself adds nothing.
        mime->setData(QString::fromLatin1(kBandIdMimeType), QString::number(band->id()).toUtf8());
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        if (watched != list_->viewport())
            return false;
        auto* drag = static_cast<QDropEvent*>(event);
        // Only data carrying a picker band code is accepted. The event is consumed either way.
        if (EdgeBandPicker::bandCodeFromMime(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        if (watched != list_->viewport())
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        // A dropped code goes through addBandByCode, the same path as a band chosen in the picker.
        if (const auto code = EdgeBandPicker::bandCodeFromMime(drop->mimeData())) {
            drop->acceptProposedAction();
            addBandByCode(*code);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace korvadel
