// The right half of the entry form (the job's band list with its popup menu) and the page
// "Dodatne informacije" (the twenty information fields and their keys).

#include <limits>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include "entry/entry_dialog.h"
#include "model/commands/band_list_commands.h"
#include "model/commands/element_entry.h"
#include "model/lists/side_lists.h"
#include "util/typed_number.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "widgets/job_editor.h"
#include "widgets/job_window_host.h"

namespace korvadel {

namespace {
// Row 0 stays empty and row f holds field f, so a row index doubles as the field number in
// infoTexts, infoKeyRelease and runInfoCommand.
constexpr int kInfoRows = AddInfoRecord::kFieldCount + 1; // the empty row, then fields 1..20
} // namespace

// --- band list ------------------------------------------------------------------------------------

void EntryDialog::refreshBandList()
{
    // The list is rebuilt whole from bands_, in the same order, so list row i always shows
    // bands_[i]. The 1-based positions passed to the band commands depend on that match.
    bandList_->clear();
    for (const JobEdgeBand& band : bands_)
        bandList_->addItem(fromStored(bandListLine(band, host_.edgeBandCatalogue())));
    // The list is as wide as its longest line: a band's name is read whole, not cut off.
    const int scrollBar = bandList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bandList_);
    // The minimum width is the widest line plus both frame edges, the vertical scroll bar and 4
    // pixels of slack. std::max keeps a negative size hint from reducing it.
    bandList_->setMinimumWidth(std::max(0, bandList_->sizeHintForColumn(0)) + 2 * bandList_->frameWidth() + scrollBar +
                               4);
}

// Returns -1 when there is no current item or the current one is not selected, so a current row
// without a highlight counts as no choice. Callers add 1 and treat 0 as nothing selected.
int EntryDialog::selectedBandLine() const
{
    const QListWidgetItem* item = bandList_->currentItem();
    return item != nullptr && item->isSelected() ? bandList_->row(item) : -1;
}

// Out-of-range lines, -1 included, are ignored, so callers may pass a computed line without
// checking it.
void EntryDialog::selectBandLine(int line)
{
    if (line >= 0 && line < bandList_->count())
        bandList_->setCurrentRow(line);
}

void EntryDialog::showBandMenu()
{
    const QListWidgetItem* item = bandList_->currentItem();
    // The menu opens under the current line's bottom-left corner, or at the list's top-left when
    // there is no current line.
    const QRect at = item != nullptr ? bandList_->visualItemRect(item) : QRect();
    bandMenu_->popup(bandList_->viewport()->mapToGlobal(at.isValid() ? at.bottomLeft() : QPoint(0, 0)));
}

// Without an attached editor, the command runs on a throwaway Job that holds a copy of the bands,
// and only the bands are taken back. With an editor, its runCommand gets a callback that applies
// the command to the editor's job, copies the bands back and refreshes. The callback returns the
// changed test, or true when no test is given.
void EntryDialog::runBandCommand(std::unique_ptr<JobCommand> command, bool elementsChanged,
                                 const std::function<bool()>& changed)
{
    JobEditor* window = attached();
    if (window == nullptr) {
        Job scratch;
        scratch.edgeBands = bands_;
        command->apply(scratch);
        bands_ = std::move(scratch.edgeBands);
        refreshBandList();
        return;
    }
    window->runCommand(std::move(command), [&](JobCommand& c) {
        c.apply(window->job());
        bands_ = window->job().edgeBands;
        // In this file only the id change passes true. The element grid and statistics are then
        // redrawn along with the band list.
        if (elementsChanged) {
            window->refreshElementGrid();
            window->refreshStatistics();
        }
        refreshBandList();
        return !changed || changed();
    });
}

void EntryDialog::jobRestored(std::uint32_t parts)
{
    // A change of the elements (an undo above all) may move the corrected one: the correction
    // goes on with it where it went, and ends (said so) when it is no more.
    if ((parts & JobPartElements) != 0 && correctionIndex_ && !relocateCorrection()) {
        endCorrection();
        host_.ui().showMessage(QString::fromLatin1(kCorrectionEndedMessage));
        focusAndSelect(lengthField_);
    }
    if (attached() == nullptr || (parts & JobPartEdgeBands) == 0)
        return;
    const int selected = selectedBandLine();
    bands_ = attached()->job().edgeBands;
    refreshBandList();
    if (selected >= 0)
        selectBandLine(std::min(selected, bandList_->count() - 1));
}

void EntryDialog::addBandByCode(const std::string& code)
{
    // The position passed is one past the selected line, so it is 0 when nothing is selected.
    auto owned = std::make_unique<AddBandByCodeCommand>(host_.edgeBandCatalogue(), code, selectedBandLine() + 1);
    // A plain reference stays behind because owned is moved into runCommand; the outcome is read
    // through it afterwards.
    AddBandByCodeCommand& command = *owned;
    JobEditor* window = attached();
    Job scratch;
    scratch.edgeBands = bands_;
    // Both paths apply the command to target, so the code below reads the result the same way with
    // or without an editor.
    Job& target = window != nullptr ? window->job() : scratch;
    if (window != nullptr)
        window->runCommand(std::move(owned), [&](JobCommand&) {
            command.apply(target);
            // The editor is told the job changed only for Added and Repaired.
            return command.outcome() == AddBandByCodeCommand::Outcome::Added ||
                   command.outcome() == AddBandByCodeCommand::Outcome::Repaired;
        });
    else
        command.apply(target);
    switch (command.outcome()) {
    case AddBandByCodeCommand::Outcome::NotInCatalogue:
        return;
    case AddBandByCodeCommand::Outcome::AlreadyPresent:
        host_.ui().beep();
        return;
    case AddBandByCodeCommand::Outcome::ListFull:
        host_.ui().showMessage(QString::fromLatin1(kBandListFullMessage));
        return;
    // Repaired beeps like a duplicate but, unlike it, goes on to reload the list.
    case AddBandByCodeCommand::Outcome::Repaired:
        host_.ui().beep();
        break;
    case AddBandByCodeCommand::Outcome::Added:
        break;
    }
    bands_ = target.edgeBands;
    const int selected = selectedBandLine();
    refreshBandList();
    // The same line number is reselected after the rebuild, which is not always the same band.
    selectBandLine(selected);
}

void EntryDialog::saveDefaultBands()
{
    // The file name is matched in the program directory without regard to case. The method writes
    // bands_, the dialog's copy, and reports success only for rc::Ok.
    const std::string path = findFileIgnoringCase(host_.programDirectory(), "DefKT.Dat");
    const ResultCode code = writeBandFile(bands_, path, false);
    host_.ui().showMessage(code == rc::Ok ? QStringLiteral("Spisak podrazumevanih kant traka je uspesno azuriran!")
                                          : QStringLiteral("Nije uspesno azuriran spisak podrazumevanih kant traka!"));
}

void EntryDialog::deleteSelectedBand()
{
    // The position is 1-based; 0 (nothing selected) and anything past the end are turned away.
    const long position = selectedBandLine() + 1;
    if (position < 1 || position > static_cast<long>(bands_.size()))
        return;
    auto command = std::make_unique<DeleteBandCommand>(position);
    const DeleteBandCommand& deleted = *command;
    runBandCommand(std::move(command), false, [&deleted] { return deleted.deleted(); });
    selectBandLine(std::min(static_cast<int>(position), static_cast<int>(bands_.size())) - 1);
}

void EntryDialog::deleteAllBands()
{
    // An empty list runs no command at all.
    if (bands_.empty())
        return;
    runBandCommand(std::make_unique<DeleteAllBandsCommand>(), false);
}

void EntryDialog::changeSelectedBandId()
{
    const long position = selectedBandLine() + 1;
    // nthRecord takes the 1-based position; with nothing selected it gets 0 and returns null.
    const JobEdgeBand* band = nthRecord(bands_, position);
    if (band == nullptr)
        return;
    const QString preset = QString::number(band->id());
    // A cancelled box gives no answer, and value_or then reads the preset, the band's current id.
    const std::optional<QString> answer = host_.ui().inputBox(
        QStringLiteral("Unesite novi ID za selektovanu kant traku"), QStringLiteral("Novi ID:"), preset);
    // Only a whole number is an id: "1a" is not read as 10.
    const std::optional<std::int64_t> typedId =
        typedWholeNumber(toStored(answer.value_or(preset)), std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max());
    // Text that is not a whole number gets the same message as an out-of-range id. The int64
    // bounds only reject non-numbers; the real range is judged by classifyBandIdChange.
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
    case BandIdChange::Taken:
        // A taken id goes ahead only after Yes to the warning. The 16-bit casts here and below
        // come only after classification has passed.
        if (host_.ui().ask(QString::fromStdString(bandIdTakenQuestion(static_cast<std::uint16_t>(newId))),
                           MessageKind::Warning, QuestionButtons::YesNo) != Answer::Yes)
            return;
        break;
    case BandIdChange::Free:
        break;
    }
    auto owned = std::make_unique<ChangeBandIdCommand>(position, static_cast<std::uint16_t>(newId));
    const ChangeBandIdCommand& command = *owned;
    runBandCommand(std::move(owned), true, [&command] { return command.changed(); });
    // The command is asked again after the run; if it changed nothing, that is reported as an
    // unexpected error.
    if (!command.changed()) {
        host_.ui().showMessage(QString::fromLatin1(kUnexpectedErrorMessage));
        return;
    }
    // The band is found by its new id rather than by its old line.
    selectBandLine(static_cast<int>(positionOfId(bands_, static_cast<std::uint16_t>(newId))) - 1);
}

// --- information fields ---------------------------------------------------------------------------

void EntryDialog::clearInfoCells()
{
    // Signals are off while every item is replaced, so the grid's itemChanged handler does not run
    // for each new item. setItem deletes the item it replaces.
    infoGrid_->blockSignals(true);
    for (int r = 0; r < kInfoRows; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem;
            // Row 0 and the number column are only enabled: neither selectable nor editable.
            if (r == 0 || c == 0)
                item->setFlags(Qt::ItemIsEnabled);
            else
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            if (r > 0 && c == 0) {
                item->setText(QString::number(r));
                item->setTextAlignment(Qt::AlignCenter);
            }
            infoGrid_->setItem(r, c, item);
        }
    infoGrid_->blockSignals(false);
    infoGrid_->setCurrentCell(1, 1);
}

std::array<std::string, AddInfoRecord::kFieldCount> EntryDialog::infoTexts() const
{
    std::array<std::string, AddInfoRecord::kFieldCount> texts;
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        texts[static_cast<std::size_t>(f - 1)] = toStored(infoGrid_->item(f, 1)->text());
    return texts;
}

void EntryDialog::infoKeyRelease(QKeyEvent* event)
{
    const int row = infoGrid_->currentRow();
    auto* editor = qobject_cast<QLineEdit*>(focusWidget());
    const bool editing = editor != nullptr && infoGrid_->isAncestorOf(editor);
    // Delete acts here only when no cell editor is open; inside an editor it just deletes
    // characters. Shift+Delete empties every field, plain Delete empties only the current field,
    // and row 0 or no row is skipped.
    if (event->key() == Qt::Key_Delete && !editing) {
        if ((event->modifiers() & Qt::ShiftModifier) != 0)
            clearInfoCells();
        else if (row >= 1 && row <= AddInfoRecord::kFieldCount)
            infoGrid_->item(row, 1)->setText(QString());
    }
}

bool EntryDialog::isInfoCommandKey(const QKeyEvent* event)
{
    // Only the keypad star counts, and only with Ctrl or Shift held.
    return event->key() == Qt::Key_Asterisk && (event->modifiers() & Qt::KeypadModifier) != 0 &&
           (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) != 0;
}

void EntryDialog::infoCommandKeyPress(const QKeyEvent* event)
{
    // Ctrl+* and Shift+* are commands: the star is never typed into a field, and the command
    // runs once the key event is over, since its message box closes the open cell editor.
    const int row = infoGrid_->currentRow();
    // Auto-repeat is dropped so that a held key runs the command once. The empty row and no row do
    // nothing.
    if (event->isAutoRepeat() || row < 1 || row > AddInfoRecord::kFieldCount)
        return;
    // What is being typed counts: the open editor's text goes into the cell first.
    auto* editor = qobject_cast<QLineEdit*>(focusWidget());
    if (editor != nullptr && infoGrid_->isAncestorOf(editor))
        infoGrid_->item(row, 1)->setText(editor->text());
    // Ctrl wins when both Ctrl and Shift are held; Shift alone takes the fill-all path.
    const bool copyField = (event->modifiers() & Qt::ControlModifier) != 0;
    // The zero-delay single shot runs after the current event returns, with row and mode captured
    // now.
    QTimer::singleShot(0, this, [this, row, copyField] { runInfoCommand(row, copyField); });
}

void EntryDialog::runInfoCommand(int row, bool copyField)
{
    JobEditor* window = attached();
    if (window == nullptr)
        return;
    Job& job = window->job();
    if (copyField) {
        // Copying needs a correction in progress whose element index still lies inside the job's
        // elements.
        if (!correctionIndex_ || *correctionIndex_ >= job.elements.size())
            return;
        // The command gets the corrected element's material index, the row as field number, and
        // the cell's text.
        window->runCommand(std::make_unique<CopyInfoFieldCommand>(job.elements[*correctionIndex_].materialIndex(), row,
                                                                  toStored(infoGrid_->item(row, 1)->text())));
        host_.ui().showMessage(QString::fromLatin1(kCopyInfoFieldMessage));
        return;
    }
    // Filling all fields runs only from the last field's row.
    if (row != AddInfoRecord::kFieldCount)
        return;
    AddInfoRecord record;
    const auto texts = infoTexts();
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        record.setField(f, texts[static_cast<std::size_t>(f - 1)]);
    window->runCommand(std::make_unique<FillAllInfoCommand>(record));
    host_.ui().showMessage(QString::fromLatin1(kFillAllInfoMessage));
}

} // namespace korvadel
