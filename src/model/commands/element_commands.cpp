/*
 * Applies element-list changes so that each apply records exactly what it alters: the old element,
 * the old priorities, the removed elements and renumbered info ids, or a sort permutation. Revert
 * uses that record to restore the list. QuickEntryCommand settles its outcome when it is made, so
 * the job must not change before apply; the other commands decide at apply. Commands that could
 * pass kMaxJobElements set refused_ and then leave the job untouched in both apply and revert.
 */
#include "model/commands/element_commands.h"

#include <algorithm>
#include <numeric>

#include "model/lists/element_list.h"
#include "model/lists/side_lists.h"

namespace korvadel {

namespace {

// goesBefore takes the sort mode as a plain int.
constexpr int kQuickEntrySort = static_cast<int>(SortMode::LengthDescending);

} // namespace

// Edit ---------------------------------------------------------------------------------------------

EditElementCommand::EditElementCommand(long position, const Element& after)
    : index_(static_cast<std::size_t>(position - 1)), after_(after)
{
}

void EditElementCommand::apply(Job& job)
{
    // The old element is read at apply time, so revert restores whatever the row held just before.
    // The position must be from 1 to the list size; nothing here checks it.
    before_ = job.elements[index_];
    job.elements[index_] = after_;
}

void EditElementCommand::revert(Job& job)
{
    job.elements[index_] = before_;
}

// Append -------------------------------------------------------------------------------------------

AppendElementCommand::AppendElementCommand(const Element& element) : element_(element)
{
}

void AppendElementCommand::apply(Job& job)
{
    // Decided afresh on every apply. Revert pops only when this apply pushed, and it assumes the
    // appended element is still last.
    refused_ = job.elements.size() >= kMaxJobElements;
    if (!refused_)
        job.elements.push_back(element_);
}

void AppendElementCommand::revert(Job& job)
{
    if (!refused_)
        job.elements.pop_back();
}

Element unitElement()
{
    Element e;
    e.setLength(1);
    e.setWidth(1);
    e.setQuantity(1);
    return e;
}

// Priority -----------------------------------------------------------------------------------------

SetPriorityCommand::SetPriorityCommand(ElementSet elements, PriorityChange change)
    : elements_(std::move(elements)), change_(change)
{
}

void SetPriorityCommand::apply(Job& job)
{
    // Positions past the end are dropped first, and the clipped set is kept, so revert walks the
    // same positions in the same order as before_.
    elements_ = elements_.clippedTo(job.elements.size());
    before_.clear();
    before_.reserve(elements_.size());
    for (const std::uint32_t i : elements_) {
        Element& e = job.elements[i];
        before_.push_back(e.priority());
        switch (change_) {
        case PriorityChange::Toggle:
            // Toggle treats any non-zero priority as set. A priority of 2 becomes 0, and revert
            // puts the 2 back from before_.
            e.setPriority(e.priority() != 0 ? 0 : 1);
            break;
        case PriorityChange::Set:
            e.setPriority(1);
            break;
        case PriorityChange::Clear:
            e.setPriority(0);
            break;
        }
    }
}

void SetPriorityCommand::revert(Job& job)
{
    for (std::size_t k = 0; k < before_.size(); ++k)
        job.elements[elements_[k]].setPriority(before_[k]);
}

// Delete -------------------------------------------------------------------------------------------

DeleteElementsCommand::DeleteElementsCommand(ElementSet elements) : elements_(std::move(elements))
{
}

void DeleteElementsCommand::apply(Job& job)
{
    elements_ = elements_.clippedTo(job.elements.size());
    removed_.clear();
    removed_.reserve(elements_.size());
    if (!elements_.empty()) {
        // One pass keeps the others in order, however many are removed from wherever.
        ElementList kept;
        kept.reserve(job.elements.size() - elements_.size());
        // The walk relies on the set yielding positions in ascending order, matching the list
        // index i.
        auto next = elements_.begin();
        for (std::size_t i = 0; i < job.elements.size(); ++i) {
            if (next != elements_.end() && *next == i) {
                removed_.push_back(job.elements[i]);
                ++next;
            } else {
                kept.push_back(job.elements[i]);
            }
        }
        job.elements.swap(kept);
    }
    // The info list and every remaining element's id are saved before compact, which may drop and
    // renumber records. Only ids that changed are stored, as (index after removal, old id).
    infoBefore_ = job.addInfo;
    std::vector<std::uint16_t> ids;
    ids.reserve(job.elements.size());
    for (const Element& e : job.elements)
        ids.push_back(e.addInfoId());
    (void)compact(job.elements, job.addInfo, job.elements);
    idChanges_.clear();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (job.elements[i].addInfoId() != ids[i])
            idChanges_.emplace_back(static_cast<std::uint32_t>(i), ids[i]);
}

void DeleteElementsCommand::revert(Job& job)
{
    // Ids are restored while the list still has its post-removal indices, before the removed
    // elements go back; done later, they would land on the wrong rows.
    for (const auto& [index, id] : idChanges_)
        job.elements[index].setAddInfoId(id);
    job.addInfo = std::move(infoBefore_);
    infoBefore_.clear();
    if (!removed_.empty()) {
        ElementList whole;
        whole.reserve(job.elements.size() + removed_.size());
        std::size_t k = 0;
        std::size_t kept = 0;
        // Walks the final positions, placing a removed element wherever the next removed position
        // equals i. Example: from A B C D E with {1,3} removed, kept A C E and removed B D rebuild
        // A B C D E.
        for (std::size_t i = 0; i < job.elements.size() + removed_.size(); ++i) {
            if (k < removed_.size() && elements_[k] == i)
                whole.push_back(removed_[k++]);
            else
                whole.push_back(job.elements[kept++]);
        }
        job.elements.swap(whole);
    }
    // Emptied so the next apply refills it from scratch.
    removed_.clear();
}

// Quick entry --------------------------------------------------------------------------------------

QuickEntryCommand::QuickEntryCommand(const Job& job, const Element& element, bool merge, bool sortAfter)
    : element_(element)
{
    const ElementList& list = job.elements;
    const auto before = [](const Element& a, const Element& b) { return goesBefore(a, b, kQuickEntrySort); };
    // One pass finds the equal element and whether the list is in order.
    bool sorted = true;
    // Equal elements have the same two sizes, in one order or the other.
    const auto sizesMatch = [&element](const Element& e) {
        return (e.length() == element.length() && e.width() == element.width()) ||
               (e.length() == element.width() && e.width() == element.length());
    };
    // Stops as soon as both answers are known: the first mergeable element when merging, and the
    // first out-of-order pair when sorting.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // mergedInto_ is 1-based, so 0 means no match yet. Only the first equal element that can
        // take the quantity is chosen.
        if (merge && mergedInto_ == 0 && sizesMatch(list[i]) && sameElement(list[i], element) &&
            canAddQuantity(list[i].quantity(), element.quantity()))
            mergedInto_ = static_cast<long>(i + 1);
        if (sortAfter && sorted && i > 0 && before(list[i], list[i - 1]))
            sorted = false;
        if ((!merge || mergedInto_ != 0) && (!sortAfter || !sorted))
            break;
    }
    // The sort keys do not hold the quantity, so a merge keeps a list in order.
    if (mergedInto_ == 0 && list.size() >= kMaxJobElements) {
        refused_ = true;
        return;
    }
    sortWhole_ = sortAfter && !sorted;
    if (mergedInto_ != 0 || sortWhole_)
        return;
    // A stable sort puts the new last element after every element it does not go before.
    insertedAt_ =
        sortAfter ? static_cast<long>(std::upper_bound(list.begin(), list.end(), element, before) - list.begin()) + 1
                  : static_cast<long>(list.size() + 1);
}

void QuickEntryCommand::apply(Job& job)
{
    if (refused_)
        return;
    ElementList& list = job.elements;
    if (mergedInto_ != 0) {
        Element& target = list[static_cast<std::size_t>(mergedInto_ - 1)];
        target.setQuantity(static_cast<std::uint16_t>(target.quantity() + element_.quantity()));
    } else {
        // For a whole sort the element is first appended, so it is the last old index that order_
        // maps from.
        list.insert(list.begin() + (sortWhole_ ? static_cast<long>(list.size()) : insertedAt_ - 1), element_);
    }
    if (!sortWhole_)
        return;
    // The stable sort of indices keeps equal elements in their old order, so order_ matches a
    // stable sort of the list itself.
    order_.resize(list.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::stable_sort(order_.begin(), order_.end(), [&list](std::uint32_t a, std::uint32_t b) {
        return goesBefore(list[a], list[b], kQuickEntrySort);
    });
    ElementList sorted;
    sorted.reserve(list.size());
    for (const std::uint32_t i : order_)
        sorted.push_back(list[i]);
    list = std::move(sorted);
}

void QuickEntryCommand::revert(Job& job)
{
    if (refused_)
        return;
    ElementList& list = job.elements;
    if (sortWhole_) {
        // Inverts the permutation: the element at new index i returns to old index order_[i],
        // which leaves the appended element last again.
        ElementList unsorted(list.size());
        for (std::size_t i = 0; i < order_.size(); ++i)
            unsorted[order_[i]] = list[i];
        list = std::move(unsorted);
        order_.clear();
    }
    // A merge can come with a whole sort. The order is undone first, so mergedInto_ again names
    // the merged row.
    if (mergedInto_ != 0) {
        Element& target = list[static_cast<std::size_t>(mergedInto_ - 1)];
        target.setQuantity(static_cast<std::uint16_t>(target.quantity() - element_.quantity()));
        return;
    }
    // The added element is last after unsorting; otherwise it sits at insertedAt_.
    list.erase(sortWhole_ ? list.end() - 1 : list.begin() + (insertedAt_ - 1));
}

} // namespace korvadel
