#include "model/commands/entry_commands.h"

#include <algorithm>

#include "model/commands/element_commands.h"
#include "model/lists/element_list.h"
#include "model/lists/entry_rules.h"
#include "model/lists/side_lists.h"

namespace korvadel {

// --- information list undo ------------------------------------------------------------------------

void InfoListUndo::beforeSort(const AddInfoList& info)
{
    // The lowest free id sorts the list; only a list out of order changes, and that is rare
    // (files from elsewhere), so only then is the list kept whole.
    if (beforeSort_ || !steps_.empty())
        return;
    if (!std::is_sorted(info.begin(), info.end(),
                        [](const AddInfoRecord& a, const AddInfoRecord& b) { return a.id() < b.id(); }))
        beforeSort_ = info;
}

void InfoListUndo::changed(const AddInfoList& info, std::size_t index)
{
    if (!beforeSort_)
        steps_.push_back({Kind::Changed, index, info[index]});
}

void InfoListUndo::appended()
{
    if (!beforeSort_)
        steps_.push_back({Kind::Appended, 0, AddInfoRecord{}});
}

void InfoListUndo::erased(const AddInfoList& info, std::size_t index)
{
    if (!beforeSort_)
        steps_.push_back({Kind::Erased, index, info[index]});
}

void InfoListUndo::revert(AddInfoList& info)
{
    if (beforeSort_) {
        info = *beforeSort_;
    } else {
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
        const FoundElement same = findSame(list, element);
        if (same.element != nullptr && canAddQuantity(same.element->quantity(), element.quantity())) {
            // Quantity is no sort key, so the order stays as it was.
            outcome_ = Outcome::Merged;
            index_ = static_cast<std::size_t>(same.position - 1);
            oldQuantity_ = same.element->quantity();
            same.element->setQuantity(static_cast<std::uint16_t>(oldQuantity_ + element.quantity()));
            if (!options_.sortAfterEntry || isSortedForMode(list, kSortAfterEntryMode))
                return;
            // The list was out of order before: sorted whole, as the entry always sorts.
            same.element->setQuantity(oldQuantity_);
            beforeSort_ = list;
            same.element->setQuantity(static_cast<std::uint16_t>(oldQuantity_ + element.quantity()));
            sortElements(list, kSortAfterEntryMode);
            outcome_ = Outcome::Resorted;
            index_ = list.size() - 1;
            return;
        }
    }
    if (options_.sortAfterEntry) {
        if (isSortedForMode(list, kSortAfterEntryMode)) {
            outcome_ = Outcome::Inserted;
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
    old_ = job.elements.at(index_);

    Element updated = values_;
    updated.setMaterialIndex(old_.materialIndex());
    updated.setPriority(old_.priority());
    updated.setLink(old_.link());
    // A label typed as it stands keeps its stored bytes, the slack behind it included, so that a
    // correction that changes nothing leaves the element as it was, byte for byte.
    if (updated.labelView() == old_.labelView())
        std::copy_n(old_.bytes().begin() + Element::kLabelOffset, Element::kLabelCapacity + 1,
                    updated.bytes().begin() + Element::kLabelOffset);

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
    infoUndo_.revert(job.addInfo);
}

} // namespace korvadel
