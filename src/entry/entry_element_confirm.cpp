/*
 * Turns the typed fields into an element, which is either added to the attached job window or
 * applied as a correction to the element chosen by beginCorrection. A correction holds its
 * element's index and a copy of the element list taken when it began or was last followed
 * (correctionList_). relocateCorrection uses that copy to find the element again after the list
 * changes, both before confirming and from jobRestored. filled_ records what each field showed
 * when fillFromElement filled it, so touched() tells which fields the operator has typed over.
 * endCorrection, resetFields and a finished entry clear this state again.
 */
#include "entry/entry_element_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

#include "entry/entry_band_list.h"
#include "entry/entry_dialog.h"
#include "entry/entry_info_page.h"
#include "model/screens/job_settings.h"
#include "model/commands/band_list_commands.h"
#include "model/commands/element_commands.h"
#include "model/commands/entry_commands.h"
#include "model/lists/entry_rules.h"
#include "model/lists/side_lists.h"
#include "model/settings/settings_block.h"
#include "model/settings/user_interface_block.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "widgets/job_editor.h"
#include "widgets/job_window_host.h"

namespace korvadel {

// Confirming: the typed entry becomes a new element or corrects one, and a correction fills
// the fields from its element and follows it through changes of the list.

void EntryElementPage::confirmEntry()
{
    // With no job window attached there is nothing to add to or correct, so a beep is the only
    // answer.
    JobEditor* window = dialog_.attached();
    if (window == nullptr) {
        host_.ui().beep();
        return;
    }
    Job& job = window->job();
    SettingsBlock& settings = host_.settings();

    EntryFields fields;
    fields.length = toStored(lengthField_->text());
    fields.width = toStored(widthField_->text());
    fields.quantity = toStored(quantityField_->text());
    fields.bands = {toStored(topBandField_->text()), toStored(bottomBandField_->text()),
                    toStored(leftBandField_->text()), toStored(rightBandField_->text())};
    fields.label = toStored(labelField_->text());
    fields.texture = textureBox_->isChecked();
    fields.info = dialog_.infoPage()->texts();
    // A negative current material position is clamped to 0 before the cast, so -1 becomes material
    // index 0 instead of wrapping around in 16 bits.
    const auto materialIndex = static_cast<std::uint16_t>(std::max(0, job.currentMaterialPosition));
    PreparedEntry entry = prepareEntry(fields, settings.lengthUnit(), bandList_->bands(), materialIndex);
    if (correctionIndex_) {
        // The element may have moved since the correction began (a change made in the grid).
        if (!relocateCorrection()) {
            endCorrection();
            host_.ui().showMessage(QString::fromLatin1(kCorrectionEndedMessage));
            focusAndSelect(lengthField_);
            return;
        }
        // Each field still showing what fillFromElement put there is marked untouched.
        // keepUntouchedValues is then given these marks together with the element as it now stands
        // in the job.
        const std::array<const QWidget*, 4> sides = {topBandField_, bottomBandField_, leftBandField_, rightBandField_};
        UntouchedFields untouched;
        untouched.length = !touched(lengthField_);
        untouched.width = !touched(widthField_);
        untouched.quantity = !touched(quantityField_);
        untouched.label = !touched(labelField_);
        untouched.texture = !touched(textureBox_);
        for (std::size_t s = 0; s < 4; ++s)
            untouched.bands[s] = !touched(sides[s]);
        keepUntouchedValues(entry, job.elements[*correctionIndex_], untouched, bandList_->bands());
    }

    // The quantity as read is written back before the checks, so the field shows the number that
    // was checked, even when that number is refused.
    if (entry.quantityRead)
        quantityField_->setText(QString::number(*entry.quantityRead));
    // Every refused case returns before the job changes, with the focus and selection on the field
    // to be typed again.
    switch (entry.check) {
    case EntryCheck::QuantityTooLarge:
        // More pieces than an element can hold: a refused entry, not a silent one.
        tripleBeep(host_.ui());
        focusAndSelect(quantityField_);
        return;
    case EntryCheck::QuantityNotPositive:
        focusAndSelect(quantityField_);
        return;
    case EntryCheck::ZeroDimension:
        host_.ui().beep();
        // The size that is missing is typed next, wherever the focus was.
        focusAndSelect(entry.badSize == 0 ? lengthField_ : widthField_);
        return;
    case EntryCheck::SizeRefused:
        host_.ui().beep();
        focusAndSelect(entry.badSize == 0 ? lengthField_ : widthField_);
        return;
    case EntryCheck::BadBand: {
        tripleBeep(host_.ui());
        const std::array<QLineEdit*, 4> sides = {topBandField_, bottomBandField_, leftBandField_, rightBandField_};
        // Cleared so that the refused band field is checked again when it is next left.
        justChecked_ = nullptr;
        focusAndSelect(sides[static_cast<std::size_t>(entry.badBand)]);
        return;
    }
    case EntryCheck::Ok:
        break;
    }

    const bool sortAfterEntry = settings.sortAfterEntry() != 0;
    int currentRow = 0;
    if (correctionIndex_) {
        const std::size_t index = *correctionIndex_;
        // A size typed anew is set against the board of the element's own material; one left as
        // it was is not asked about again.
        Element corrected = entry.element;
        // This copy serves only the board check against the element's own material; the command
        // below is built from entry.element.
        corrected.setMaterialIndex(job.elements[index].materialIndex());
        // The board question is asked only when length or width was typed over. Answering No
        // returns here with the correction still open.
        if ((touched(lengthField_) || touched(widthField_)) && !confirmBoardExcess(corrected))
            return;
        auto owned =
            std::make_unique<CorrectElementCommand>(index, entry.element, entry.info, entry.anyInfo, sortAfterEntry);
        // A reference is taken before ownership moves into runCommand, so the flags resorted() and
        // infoRecreated() can still be read once it returns.
        CorrectElementCommand& command = *owned;
        // A correction that changes nothing is no step and leaves the job unmodified.
        const ElementList elementsBefore = job.elements;
        const AddInfoList infoBefore = job.addInfo;
        // The callback returns false when the job is unchanged; otherwise a resort refreshes the
        // whole grid and a plain change redraws only the corrected row.
        window->runCommand(std::move(owned), [&](JobCommand&) {
            command.apply(job);
            if (job.elements == elementsBefore && job.addInfo == infoBefore)
                return false;
            if (command.resorted())
                window->refreshElementGrid();
            else
                window->elementChanged(index);
            return true;
        });
        if (command.infoRecreated())
            host_.ui().showMessage(QString::fromLatin1(kMissingInfoOnCorrectionMessage));
        // Rows given to showElementRow are counted from 1. The element at index 4 shows row 5, and
        // a new element in a list of now 7 elements shows row 7, the last.
        currentRow = static_cast<int>(index) + 1;
    } else {
        // The count check comes before oversize and the board question, so a job that is full
        // refuses the element with a warning and nothing else happens.
        if (!entryFits(job.elements, entry.element, entry.anyInfo, settings.mergeEqualElements() != 0)) {
            host_.ui().showMessage(fromStored(std::string(kTooManyElementsMessage)), MessageKind::Warning);
            return;
        }
        // A failed automatic oversize only produces a message; the element is still entered with
        // its typed sizes.
        if (settings.autoOversize() != 0 &&
            !applyAutomaticOversize(entry.element, bandList_->bands(), host_.edgeBandCatalogue()))
            host_.ui().showMessage(QString::fromLatin1(kOversizeFailedMessage));
        if (!confirmBoardExcess(entry.element))
            return;
        window->enterElement(std::make_unique<AddElementCommand>(
            entry.element, entry.info, entry.anyInfo,
            EntryOptions{.mergeEqual = settings.mergeEqualElements() != 0, .sortAfterEntry = sortAfterEntry}));
        currentRow = static_cast<int>(job.elements.size());
    }
    window->refreshStatistics();
    // Passing true makes the clear-after-entry settings decide which fields are emptied.
    resetFields(true);
    focusAndSelect(lengthField_);
    window->showElementRow(currentRow);

    // The correction state is dropped only after the fields are reset. When the correction was
    // opened to close afterwards, the dialog closes and the focus goes back to the element grid.
    if (correctionIndex_) {
        correctionIndex_.reset();
        correctionList_.clear();
        infoIdField_->hide();
        if (closeAfterCorrection_) {
            closeAfterCorrection_ = false;
            dialog_.close();
            window->focusElementGrid();
        }
    }
}

// Returns true when there is no window, when the element fits its board, or when the operator
// answers Yes. The question defaults to No.
bool EntryElementPage::confirmBoardExcess(const Element& element)
{
    JobEditor* window = dialog_.attached();
    if (window == nullptr)
        return true;
    const SettingsBlock& settings = host_.settings();
    const std::optional<BoardExcess> excess =
        partExceedsBoard(element, window->job().materials, settings.activeTrims());
    if (!excess)
        return true;
    if (host_.ui().ask(fromStored(partExceedsBoardQuestion(element, *excess, settings.lengthUnit())),
                       MessageKind::Warning, QuestionButtons::YesNoDefaultNo) == Answer::Yes)
        return true;
    // Most likely typed in another unit: the length is typed again.
    focusAndSelect(lengthField_);
    return false;
}

// index must be valid in the window's elements, since it is used directly. filled_ is cleared
// first, so only the values filled now count as untouched.
void EntryElementPage::beginCorrection(JobEditor& window, std::size_t index, bool closeAfterCorrection)
{
    correctionIndex_ = index;
    closeAfterCorrection_ = closeAfterCorrection;
    const Element& e = window.job().elements[index];

    bool missing = false;
    dialog_.infoPage()->setTexts(infoTextsOf(e, window.job().addInfo, missing));
    if (missing)
        host_.ui().showMessage(QString::fromLatin1(kMissingInfoOnFillMessage));
    filled_.clear();
    fillFromElement(e, false);
    correctionList_ = window.job().elements;
    // An add-info id of 0 means none, so the field is hidden; any other id is shown padded to two
    // digits.
    if (e.addInfoId() != 0) {
        infoIdField_->setText(QString::fromStdString(PadNumber(2, e.addInfoId())));
        infoIdField_->show();
    } else {
        infoIdField_->hide();
    }
    dialog_.pages()->setCurrentIndex(0);
    focusAndSelect(lengthField_);
    redraw();
}

// With untouchedOnly set, fields the operator has typed over keep their text. Every field that is
// filled has its new text recorded in filled_, replacing any earlier record for that field.
void EntryElementPage::fillFromElement(const Element& e, bool untouchedOnly)
{
    const auto remember = [this](const QWidget* field) {
        const auto at =
            std::find_if(filled_.begin(), filled_.end(), [field](const auto& f) { return f.first == field; });
        if (at != filled_.end())
            at->second = shownValue(field);
        else
            filled_.emplace_back(field, shownValue(field));
    };
    const auto fill = [&](QLineEdit* field, const QString& text) {
        if (untouchedOnly && touched(field))
            return;
        field->setText(text);
        remember(field);
    };
    const int unit = host_.settings().lengthUnit();
    // Sizes are held in millimetres. Centimetres are shown with one decimal and metres with three,
    // both scaled by unitFactor; any other unit shows whole millimetres.
    const auto shown = [unit, this](std::int32_t mm) {
        if (unit == length_unit::Centimetres)
            return fromStored(FormatDecimal(3, 1, mm * host_.settings().unitFactor()));
        if (unit == length_unit::Metres)
            return fromStored(FormatDecimal(1, 3, mm * host_.settings().unitFactor()));
        return QString::number(mm);
    };
    fill(lengthField_, shown(e.length()).trimmed());
    fill(widthField_, shown(e.width()).trimmed());
    const std::array<QLineEdit*, 4> sides = {topBandField_, bottomBandField_, leftBandField_, rightBandField_};
    const auto edges = e.edges();
    for (std::size_t s = 0; s < 4; ++s)
        fill(sides[s], edges[s] == 0 ? QString() : QString::number(edges[s]));
    fill(quantityField_, QString::number(e.quantity()));
    fill(labelField_, fromStored(e.label()));
    // The checkbox is not a line edit, so it takes the same untouched test and record by hand.
    if (!untouchedOnly || !touched(textureBox_)) {
        textureBox_->setChecked(e.texture() != 0);
        remember(textureBox_);
    }
}

// Returns false when there is no window or correction, or when followElement cannot find the
// element in the current list. On success the index and copy are moved to the current list, so the
// next follow starts from here.
bool EntryElementPage::relocateCorrection()
{
    JobEditor* window = dialog_.attached();
    if (window == nullptr || !correctionIndex_)
        return false;
    const ElementList& now = window->job().elements;
    const std::optional<std::size_t> at = followElement(correctionList_, *correctionIndex_, now);
    if (!at || *at >= now.size())
        return false;
    const bool changed = now[*at] != correctionList_[*correctionIndex_];
    correctionIndex_ = at;
    correctionList_ = now;
    // Changed by the undo: what the operator has not typed over shows the element as it is now.
    if (changed) {
        fillFromElement(now[*at], true);
        redraw();
    }
    return true;
}

// resetFields(false) empties every field, the quantity included, unlike the reset after an entry.
void EntryElementPage::endCorrection()
{
    correctionIndex_.reset();
    correctionList_.clear();
    closeAfterCorrection_ = false;
    infoIdField_->hide();
    resetFields(false);
    redraw();
}

// A checkbox is read as "1" or "0", so it can be compared as text like a line edit; any other
// widget reads as empty.
QString EntryElementPage::shownValue(const QWidget* field)
{
    if (const auto* box = qobject_cast<const QCheckBox*>(field))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    return {};
}

// A field with no record in filled_ counts as touched. Outside a correction, filled_ is empty, so
// every field counts as typed.
bool EntryElementPage::touched(const QWidget* field) const
{
    const auto at = std::find_if(filled_.begin(), filled_.end(), [field](const auto& f) { return f.first == field; });
    return at == filled_.end() || shownValue(field) != at->second;
}

// After an entry the settings choose which fields are emptied, and the quantity is set back to "1"
// rather than cleared. Any other reset empties all fields. The grain box is reset only while it is
// enabled.
void EntryElementPage::resetFields(bool afterEntry)
{
    filled_.clear();
    if (textureBox_->isEnabled())
        textureBox_->setChecked(dialog_.jobSettings().grainDefault());
    const SettingsBlock& s = host_.settings();
    if (!afterEntry || s.clearLengthAfterEntry() != 0)
        lengthField_->clear();
    if (!afterEntry || s.clearWidthAfterEntry() != 0)
        widthField_->clear();
    if (!afterEntry)
        quantityField_->clear();
    else if (s.clearQuantityAfterEntry() != 0)
        quantityField_->setText(QStringLiteral("1"));
    if (!afterEntry || s.clearLabelAfterEntry() != 0)
        labelField_->clear();
    if (!afterEntry || s.clearBandsAfterEntry() != 0)
        for (QLineEdit* e : {topBandField_, bottomBandField_, leftBandField_, rightBandField_})
            e->clear();
    dialog_.infoPage()->setTexts({});
}

// parts is a bit mask; only a change that includes JobPartElements can move the corrected element.
void EntryElementPage::jobRestored(std::uint32_t parts)
{
    // A change of the elements (an undo above all) may move the corrected one: the correction
    // goes on with it where it went, and ends (said so) when it is no more.
    if ((parts & JobPartElements) != 0 && correctionIndex_ && !relocateCorrection()) {
        endCorrection();
        host_.ui().showMessage(QString::fromLatin1(kCorrectionEndedMessage));
        focusAndSelect(lengthField_);
    }
}

} // namespace korvadel
