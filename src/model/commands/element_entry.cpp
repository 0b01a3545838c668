/*
 * Turns the typed fields of the element entry line into a checked element and stores it, with its
 * information texts, through undoable commands. prepareEntry reads and checks the fields.
 * keepUntouchedValues then lays a current element's untouched values over the result when
 * correcting. AddElementCommand or CorrectElementCommand writes the element and its information
 * record into the job, logging information-list edits through InfoListUndo and keeping a whole
 * copy of the element list only when they sort a list that was out of order. followElement maps a
 * position across a list change, and infoTextsOf reads an element's texts back.
 */
#include "model/commands/element_entry.h"

#include <algorithm>

#include "model/lists/catalogue.h"
#include "model/commands/element_commands.h"
#include "model/lists/element_list.h"
#include "model/lists/side_lists.h"
#include "util/typed_number.h"
#include "util/codec.h"
#include "util/numeric.h"

namespace korvadel {

// Bytes below 0x20 and DEL become spaces after conversion, so a label keeps its length but holds
// no tabs or line breaks.
std::string labelFromText(std::string_view utf8)
{
    std::string text = toWindows1250(utf8);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = ' ';
    return text;
}

bool isUsableBandNumber(std::int64_t number, const JobEdgeBandList& bands)
{
    // 0 means no band. Any other number must be in 1..255, checked before the narrowing cast, and
    // must name a band in the job's list.
    return number == 0 || (number >= 1 && number <= 255 && idExists(bands, static_cast<std::uint16_t>(number)));
}

PreparedEntry prepareEntry(const EntryFields& fields, int lengthUnit, const JobEdgeBandList& bands,
                           std::uint16_t materialIndex)
{
    PreparedEntry out;
    // A blank quantity is none; a negative one is read, then found not positive.
    const std::optional<std::int64_t> quantity =
        isBlankTyped(fields.quantity) ? 0 : typedWholeNumber(fields.quantity, -kMaxTypedQuantity, kMaxTypedQuantity);
    // An element holds at most 65535 pieces; a larger count, or no whole number, is refused
    // rather than cut or guessed at.
    if (!quantity) {
        out.check = EntryCheck::QuantityTooLarge;
        return out;
    }
    // Set before the positivity check, so a refused -3 is still reported as -3.
    out.quantityRead = static_cast<std::int32_t>(*quantity);
    if (*quantity <= 0) {
        out.check = EntryCheck::QuantityNotPositive;
        return out;
    }
    std::array<std::int64_t, 2> sizes{};
    // Length first, then width; badSize names the first that fails. A blank size reads as 0 and
    // fails later as ZeroDimension.
    for (int i = 0; i < 2; ++i) {
        const std::string& typed = i == 0 ? fields.length : fields.width;
        const std::optional<std::int64_t> size =
            isBlankTyped(typed) ? 0 : typedMillimetres(typed, lengthUnit, -kMaxTypedSize, kMaxTypedSize);
        if (!size) {
            out.check = EntryCheck::SizeRefused;
            out.badSize = i;
            return out;
        }
        sizes[static_cast<std::size_t>(i)] = *size;
    }
    if (sizes[0] <= 0 || sizes[1] <= 0) {
        out.check = EntryCheck::ZeroDimension;
        return out;
    }
    Element& e = out.element;
    e.setLength(static_cast<std::int32_t>(sizes[0]));
    e.setWidth(static_cast<std::int32_t>(sizes[1]));
    e.setQuantity(static_cast<std::uint16_t>(*quantity));
    e.setTexture(fields.texture ? 1 : 0);
    std::array<std::uint8_t, 4> edges{};
    for (int side = 0; side < 4; ++side) {
        // The byte stored is a truncation, but the check uses the full number: 256 is stored as 0
        // yet still reported as BadBand. Only the first bad side is recorded.
        const std::int32_t number = ParseInteger(fields.bands[static_cast<std::size_t>(side)]);
        edges[static_cast<std::size_t>(side)] = static_cast<std::uint8_t>(number);
        if (out.check == EntryCheck::Ok && !isUsableBandNumber(number, bands)) {
            out.check = EntryCheck::BadBand;
            out.badBand = side;
        }
    }
    e.setEdges(edges);
    e.setLabel(fields.label);
    e.setMaterialIndex(materialIndex);
    // Read even with a bad band: a correction may yet keep the element's own side.
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f) {
        const std::string& text = fields.info[static_cast<std::size_t>(f - 1)];
        out.info.setField(f, text);
        // Any non-empty field makes the entry carry information.
        out.anyInfo = out.anyInfo || !text.empty();
    }
    out.info.refreshLengths();
    return out;
}

void keepUntouchedValues(PreparedEntry& entry, const Element& current, const UntouchedFields& untouched,
                         const JobEdgeBandList& bands)
{
    // Before the element is read (quantity, sizes) there is nothing to keep.
    if (entry.check != EntryCheck::Ok && entry.check != EntryCheck::BadBand)
        return;
    Element& e = entry.element;
    if (untouched.length)
        e.setLength(current.length());
    if (untouched.width)
        e.setWidth(current.width());
    if (untouched.quantity) {
        e.setQuantity(current.quantity());
        // quantityRead follows the kept quantity, so the caller sees what will be stored.
        entry.quantityRead = current.quantity();
    }
    if (untouched.label)
        e.setLabel(current.label());
    if (untouched.texture)
        e.setTexture(current.texture());
    std::array<std::uint8_t, 4> edges = e.edges();
    const std::array<std::uint8_t, 4> kept = current.edges();
    for (std::size_t side = 0; side < 4; ++side)
        if (untouched.bands[side])
            edges[side] = kept[side];
    e.setEdges(edges);
    // The check is redone over the merged edges. An untouched bad side is replaced by the current
    // element's band, while a kept current band that is not in the job's list is still flagged.
    entry.check = EntryCheck::Ok;
    entry.badBand = -1;
    for (std::size_t side = 0; side < 4; ++side)
        if (!isUsableBandNumber(edges[side], bands)) {
            entry.check = EntryCheck::BadBand;
            entry.badBand = static_cast<int>(side);
            break;
        }
}

// Trims the common head and tail. Indices in the head stay put, and indices in the tail shift by m
// - n. Example: before A B C D, after A C D gives head 1 and tail 2, so index 2 (C) maps to 2 - 4
// + 3 = 1.
std::optional<std::size_t> followElement(const ElementList& before, std::size_t index, const ElementList& after)
{
    if (index >= before.size())
        return std::nullopt;
    const std::size_t n = before.size();
    const std::size_t m = after.size();
    std::size_t head = 0;
    while (head < n && head < m && before[head] == after[head])
        ++head;
    if (index < head)
        return index;
    std::size_t tail = 0;
    // Bounded by what is left after the head in both lists, so head and tail never overlap.
    while (tail < n - head && tail < m - head && before[n - 1 - tail] == after[m - 1 - tail])
        ++tail;
    if (index >= n - tail)
        return index - n + m;
    // Within the changed stretch: the same occurrence of equal contents.
    const Element& element = before[index];
    // Counts equal elements before index in the changed stretch, then returns the equal one with
    // the same count in after's stretch; for example, the second of two equal rows moved by a
    // sort.
    const auto occurrence = std::count(before.begin() + static_cast<std::ptrdiff_t>(head),
                                       before.begin() + static_cast<std::ptrdiff_t>(index), element);
    std::ptrdiff_t seen = 0;
    for (std::size_t at = head; at < m - tail; ++at)
        if (after[at] == element && seen++ == occurrence)
            return at;
    // No equal element is found, yet the size is unchanged, as when the row itself was edited: its
    // position is kept.
    if (n == m)
        return index;
    return std::nullopt;
}

bool applyAutomaticOversize(Element& element, const JobEdgeBandList& bands, const EdgeBandCatalogue& catalogue)
{
    // Sides 0 and 1 add to the width and sides 2 and 3 to the length. Example: width 500 with
    // oversize 2 on sides 0 and 1 gives 504. A band code absent from the catalogue adds 0.
    std::array<std::int64_t, 4> allowance{};
    const std::array<std::uint8_t, 4> edges = element.edges();
    for (std::size_t side = 0; side < 4; ++side) {
        if (edges[side] == 0)
            continue;
        const JobEdgeBand* band = findBandById(bands, edges[side]);
        // A band number missing from the job's list refuses the whole change, and nothing is
        // written.
        if (band == nullptr)
            return false;
        if (const EdgeBandType* entry = findEdgeBandByCode(catalogue, band->code()))
            allowance[side] = entry->oversize();
    }
    const std::int64_t width = element.width() + allowance[0] + allowance[1];
    const std::int64_t length = element.length() + allowance[2] + allowance[3];
    // A size the grid could not show is no size at all.
    if (width < 1 || width > kMaxTypedSize || length < 1 || length > kMaxTypedSize)
        return false;
    element.setWidth(static_cast<std::int32_t>(width));
    element.setLength(static_cast<std::int32_t>(length));
    return true;
}

bool entryFits(const ElementList& list, const Element& element, bool anyInfo, bool mergeEqual)
{
    // Below the limit anything fits. At the limit only a merge adds no element, and an entry with
    // information texts is refused even then.
    if (list.size() < kMaxJobElements)
        return true;
    if (!mergeEqual || anyInfo)
        return false;
    return std::any_of(list.begin(), list.end(), [&](const Element& e) {
        return sameElement(e, element) && canAddQuantity(e.quantity(), element.quantity());
    });
}

// --- information list undo ------------------------------------------------------------------------

void InfoListUndo::beforeSort(const AddInfoList& info)
{
    // The lowest free id sorts the list; only a list out of order changes, and that is rare
    // (files from elsewhere), so only then is the list kept whole.
    if (beforeSort_ || !steps_.empty())
        return;
    // The copy must come before every logged step, so it is taken only while none exist. Once it
    // is held, the other hooks log nothing, because assigning the copy back undoes them all.
    if (!std::is_sorted(info.begin(), info.end(),
                        [](const AddInfoRecord& a, const AddInfoRecord& b) { return a.id() < b.id(); }))
        beforeSort_ = info;
}

void InfoListUndo::changed(const AddInfoList& info, std::size_t index)
{
    // Must be called before the caller overwrites the record, so that the old contents are saved.
    if (!beforeSort_)
        steps_.push_back({Kind::Changed, index, info[index]});
}

void InfoListUndo::appended()
{
    // Nothing is saved; revert just pops the last record.
    if (!beforeSort_)
        steps_.push_back({Kind::Appended, 0, AddInfoRecord{}});
}

void InfoListUndo::erased(const AddInfoList& info, std::size_t index)
{
    // Must be called before the erase, while the record is still at index.
    if (!beforeSort_)
        steps_.push_back({Kind::Erased, index, info[index]});
}

void InfoListUndo::revert(AddInfoList& info)
{
    if (beforeSort_) {
        info = *beforeSort_;
    } else {
        // Newest first, so each index refers to the list as it stood when that step was logged.
        for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
            switch (it->kind) {
            case Kind::Changed:
                info[it->index] = it->old;
                break;
            case Kind::Appended:
                info.pop_back();
                break;
            case Kind::Erased:
                info.insert(info.begin() + static_cast<std::ptrdiff_t>(it->index), it->old);
                break;
            }
        }
    }
    // Emptied so a later apply starts a fresh log.
    clear();
}

void InfoListUndo::clear()
{
    steps_.clear();
    beforeSort_.reset();
}

namespace {

// Copies the twenty texts and their lengths; id and link stay.
void takeContents(AddInfoRecord& target, const AddInfoRecord& contents)
{
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        target.setField(f, contents.fieldView(f));
    target.refreshLengths();
}

std::uint16_t appendNewInfo(AddInfoList& info, const AddInfoRecord& contents, InfoListUndo& undo)
{
    // Must come before nextFreeInfoId, since that call may sort the list. An id of 0 means every
    // number is taken, and nothing is appended.
    undo.beforeSort(info);
    const std::uint16_t id = nextFreeInfoId(info);
    if (id == 0)
        return 0;
    AddInfoRecord record;
    takeContents(record, contents);
    record.setId(id);
    info.push_back(record);
    undo.appended();
    return id;
}

} // namespace

std::uint16_t storeNewInfo(AddInfoList& info, const AddInfoRecord& contents, InfoListUndo& undo)
{
    // A record with id 0 is reused before a new one is appended.
    const bool hasBlank = std::any_of(info.begin(), info.end(), [](const AddInfoRecord& r) { return r.id() == 0; });
    if (!hasBlank)
        return appendNewInfo(info, contents, undo);
    undo.beforeSort(info);
    const std::uint16_t id = nextFreeInfoId(info);
    if (id == 0)
        return 0;
    // The sort has put the id-0 records first.
    const auto blank = std::find_if(info.begin(), info.end(), [](const AddInfoRecord& r) { return r.id() == 0; });
    const auto index = static_cast<std::size_t>(blank - info.begin());
    // Logged before takeContents overwrites the blank record.
    undo.changed(info, index);
    takeContents(*blank, contents);
    blank->setId(id);
    return id;
}

// --- a new element ----------------------------------------------------------------------------------

AddElementCommand::AddElementCommand(const Element& element, const AddInfoRecord& info, bool anyInfo,
                                     EntryOptions options)
    : element_(element), info_(info), anyInfo_(anyInfo), options_(options)
{
}

std::string_view AddElementCommand::refusalMessage() const
{
    return refusedForInfo_ ? kNoInfoNumbersMessage : kTooManyElementsMessage;
}

void AddElementCommand::apply(Job& job)
{
    // The fit is judged only on the first apply. A redo after revert relies on the job being as it
    // was then.
    if (!applied_)
        refused_ = !entryFits(job.elements, element_, anyInfo_, options_.mergeEqual);
    if (refused_)
        return;
    infoUndo_.clear();
    beforeSort_.reset();
    Element element = element_;
    if (anyInfo_) {
        const std::uint16_t id = storeNewInfo(job.addInfo, info_, infoUndo_);
        // Every information number taken: the element is refused rather than stored without its
        // texts (nothing was changed).
        if (id == 0 && !applied_) {
            refused_ = refusedForInfo_ = true;
            return;
        }
        element.setAddInfoId(id);
    }

    ElementList& list = job.elements;
    if (applied_ && outcome_ != Outcome::Resorted) {
        // Again after a revert: the job is as it was the first time, so the element goes where it
        // went then, without searching the list for an equal element or checking its order.
        if (outcome_ == Outcome::Merged)
            list[index_].setQuantity(static_cast<std::uint16_t>(oldQuantity_ + element.quantity()));
        else
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(index_), element);
        return;
    }
    applied_ = true;
    if (options_.mergeEqual) {
        // position is 1-based, hence the - 1 below.
        const FoundElement same = findSame(list, element);
        if (same.element != nullptr && canAddQuantity(same.element->quantity(), element.quantity())) {
            // Quantity is no sort key, so the order stays as it was.
            outcome_ = Outcome::Merged;
            index_ = static_cast<std::size_t>(same.position - 1);
            oldQuantity_ = same.element->quantity();
            same.element->setQuantity(static_cast<std::uint16_t>(oldQuantity_ + element.quantity()));
            // A merge leaves the order as it was, so an already sorted list needs nothing more.
            if (!options_.sortAfterEntry || isSortedForMode(list, kSortAfterEntryMode))
                return;
            // The list was out of order before: sorted whole, as the entry always sorts.
            same.element->setQuantity(oldQuantity_);
            // The quantity is briefly undone so that beforeSort_ holds the list exactly as it was
            // before the merge.
            beforeSort_ = list;
            same.element->setQuantity(static_cast<std::uint16_t>(oldQuantity_ + element.quantity()));
            sortElements(list, kSortAfterEntryMode);
            outcome_ = Outcome::Resorted;
            // Placeholder only: revert restores beforeSort_, and a redo of Resorted runs this full
            // path again.
            index_ = list.size() - 1;
            return;
        }
    }
    if (options_.sortAfterEntry) {
        if (isSortedForMode(list, kSortAfterEntryMode)) {
            outcome_ = Outcome::Inserted;
            // The list is known to be in order here, so a single insert keeps it sorted.
            index_ = sortedInsertIndex(list, element, kSortAfterEntryMode);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(index_), element);
            return;
        }
        beforeSort_ = list;
        list.push_back(element);
        sortElements(list, kSortAfterEntryMode);
        outcome_ = Outcome::Resorted;
        index_ = list.size() - 1;
        return;
    }
    outcome_ = Outcome::Inserted;
    index_ = list.size();
    list.push_back(element);
}

void AddElementCommand::revert(Job& job)
{
    if (refused_)
        return;
    ElementList& list = job.elements;
    // Undone in the way the element was placed, then the info list, since the element's id pointed
    // into it.
    if (beforeSort_) {
        list = std::move(*beforeSort_);
        beforeSort_.reset();
    } else if (outcome_ == Outcome::Merged) {
        list[index_].setQuantity(oldQuantity_);
    } else {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index_));
    }
    infoUndo_.revert(job.addInfo);
}

// --- correcting an element ----------------------------------------------------------------------

CorrectElementCommand::CorrectElementCommand(std::size_t index, const Element& values, const AddInfoRecord& info,
                                             bool anyInfo, bool sortAfterEntry)
    : index_(index), values_(values), info_(info), anyInfo_(anyInfo), sortAfterEntry_(sortAfterEntry)
{
}

void CorrectElementCommand::apply(Job& job)
{
    infoUndo_.clear();
    beforeSort_.reset();
    infoRecreated_ = false;
    // Read on every apply, so a redo after revert takes the same element again.
    old_ = job.elements.at(index_);

    Element updated = values_;
    // Material, priority and link are kept from the existing element; the typed values do not
    // carry them.
    updated.setMaterialIndex(old_.materialIndex());
    updated.setPriority(old_.priority());
    updated.setLink(old_.link());

    AddInfoList& info = job.addInfo;
    const std::uint16_t n = old_.addInfoId();
    std::uint16_t newId = n;
    if (n != 0 && info.empty()) {
        // Nothing to reconcile with: the element keeps its id.
    } else if (n != 0 && !anyInfo_) {
        const FoundInfo found = findInfoWithPosition(info, n);
        if (found.record != nullptr) {
            const auto at = static_cast<std::size_t>(found.position - 1);
            if (at == 0) {
                // The first record stays as the list's blank record.
                infoUndo_.changed(info, 0);
                info[0] = AddInfoRecord{};
            } else {
                infoUndo_.erased(info, at);
                info.erase(info.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        newId = 0;
    } else if (n != 0) {
        const FoundInfo found = findInfoWithPosition(info, n);
        if (found.record != nullptr) {
            const auto at = static_cast<std::size_t>(found.position - 1);
            infoUndo_.changed(info, at);
            takeContents(info[at], info_);
        } else {
            newId = appendNewInfo(info, info_, infoUndo_);
            infoRecreated_ = true;
        }
    } else if (anyInfo_) {
        newId = storeNewInfo(info, info_, infoUndo_);
    }
    updated.setAddInfoId(newId);

    ElementList& list = job.elements;
    list[index_] = updated;
    if (sortAfterEntry_ && !isSortedForMode(list, kSortAfterEntryMode)) {
        // The old element is put back for a moment so that beforeSort_ is the list as it was
        // before the correction.
        list[index_] = old_;
        beforeSort_ = list;
        list[index_] = updated;
        sortElements(list, kSortAfterEntryMode);
    }
}

void CorrectElementCommand::revert(Job& job)
{
    if (beforeSort_) {
        job.elements = std::move(*beforeSort_);
        beforeSort_.reset();
    } else {
        job.elements[index_] = old_;
    }
    // After the elements, mirroring apply, which changed the info list first.
    infoUndo_.revert(job.addInfo);
}

std::array<std::string, AddInfoRecord::kFieldCount> infoTextsOf(const Element& element, const AddInfoList& info,
                                                                bool& missing)
{
    std::array<std::string, AddInfoRecord::kFieldCount> texts;
    missing = false;
    // A zero id or an empty list gives blank texts without setting missing. An id with no record
    // sets missing.
    if (element.addInfoId() == 0 || info.empty())
        return texts;
    const AddInfoRecord* record = findInfo(info, element.addInfoId());
    if (record == nullptr) {
        missing = true;
        return texts;
    }
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        texts[static_cast<std::size_t>(f - 1)] = record->field(f);
    return texts;
}

} // namespace korvadel
