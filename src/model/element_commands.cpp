/*
 * Undoable changes to a job's element list: apply stores what it overwrites or removes in the
 * command's own fields, and revert puts it back. Positions are 1-based. revert expects the list as
 * apply left it, so commands are undone in reverse order. The quick entry command settles merge,
 * refusal, insertion point or full sort when built, so it must be applied to the list it was built
 * from.
 */
#include "model/element_commands.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "model/element_list.h"
#include "model/side_lists.h"

namespace korvadel {

namespace {

// The one order quick entry uses, both for the constructor's insertion point and for apply's full
// sort, so the two agree.
constexpr int kQuickEntrySort = static_cast<int>(SortMode::LengthDescending);

// Positions first..last cut to the list; the range is empty (first > last) when none remain.
std::pair<long, long> clip(long first, long last, std::size_t size)
{
    // For example first 0, last 9 on a list of 4 gives 1..4; first 6, last 9 gives 6..4, which the
    // loops skip.
    return {std::max(first, 1L), std::min(last, static_cast<long>(size))};
}

} // namespace

// Edit ---------------------------------------------------------------------------------------------

EditElementCommand::EditElementCommand(long position, const Element& after)
    : index_(static_cast<std::size_t>(position - 1)), after_(after)
{
}

// The position must lie in 1..size. The old element is saved first so revert can restore it.
void EditElementCommand::apply(Job& job)
{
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
    // A full list refuses the append without a change; revert then does nothing, and otherwise
    // takes the element as still last.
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

SetPriorityCommand::SetPriorityCommand(long first, long last, PriorityChange change)
    : first_(first), last_(last), change_(change)
{
}

void SetPriorityCommand::apply(Job& job)
{
    // The range is clipped against the list as it is now and the old priorities are stored in
    // range order. Toggle turns any nonzero priority to 0, so a 2 toggles to 0, then to 1; revert
    // restores the 2.
    const auto [first, last] = clip(first_, last_, job.elements.size());
    before_.clear();
    for (long p = first; p <= last; ++p) {
        Element& e = job.elements[static_cast<std::size_t>(p - 1)];
        before_.push_back(e.priority());
        switch (change_) {
        case PriorityChange::Toggle:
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
    // Clipped as in apply; the count comes from before_, so an empty range reverts nothing.
    const long first = std::max(first_, 1L);
    for (std::size_t i = 0; i < before_.size(); ++i)
        job.elements[static_cast<std::size_t>(first - 1) + i].setPriority(before_[i]);
}

// Delete -------------------------------------------------------------------------------------------

DeleteElementsCommand::DeleteElementsCommand(long first, long last) : first_(first), last_(last)
{
}

void DeleteElementsCommand::apply(Job& job)
{
    // The clipped range is stored back, so revert reinserts where the elements really were.
    std::tie(first_, last_) = clip(first_, last_, job.elements.size());
    removed_.clear();
    if (first_ <= last_) {
        const auto begin = job.elements.begin() + (first_ - 1);
        const auto end = job.elements.begin() + last_;
        removed_.assign(begin, end);
        job.elements.erase(begin, end);
    }
    // compact may change the add-info list and the remaining elements' ids. The list is saved
    // whole; the ids are read before the call and only those it changed are kept, as index and old
    // id.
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
    // The indexes are positions in the list without the removed elements, so the ids go back
    // before the reinsert; after it they would land on shifted elements.
    for (const auto& [index, id] : idChanges_)
        job.elements[index].setAddInfoId(id);
    job.addInfo = std::move(infoBefore_);
    infoBefore_.clear();
    if (first_ <= last_)
        job.elements.insert(job.elements.begin() + (first_ - 1), removed_.begin(), removed_.end());
    removed_.clear();
}

// Quick entry --------------------------------------------------------------------------------------

QuickEntryCommand::QuickEntryCommand(const Job& job, const Element& element, bool merge, bool sortAfter)
    : element_(element)
{
    // Every decision is made here, against this job; apply and revert only read the fields set
    // here.
    const ElementList& list = job.elements;
    const auto before = [](const Element& a, const Element& b) { return goesBefore(a, b, kQuickEntrySort); };
    // One pass finds the equal element and whether the list is in order.
    bool sorted = true;
    // Equal elements have the same two sizes, in one order or the other.
    const auto sizesMatch = [&element](const Element& e) {
        return (e.length() == element.length() && e.width() == element.width()) ||
               (e.length() == element.width() && e.width() == element.length());
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        // mergedInto_ is a 1-based position, 0 for none; only the first element that matches and
        // can take the added quantity is used.
        if (merge && mergedInto_ == 0 && sizesMatch(list[i]) && sameElement(list[i], element) &&
            canAddQuantity(list[i].quantity(), element.quantity()))
            mergedInto_ = static_cast<long>(i + 1);
        if (sortAfter && sorted && i > 0 && before(list[i], list[i - 1]))
            sorted = false;
        // Stops once both questions are settled; while a sort is wanted and the list still looks
        // sorted, the walk runs to the end.
        if ((!merge || mergedInto_ != 0) && (!sortAfter || !sorted))
            break;
    }
    // The sort keys do not hold the quantity, so a merge keeps a list in order.
    if (mergedInto_ == 0 && list.size() >= kMaxJobElements) {
        refused_ = true;
        return;
    }
    // A merge into a list already out of order still needs the full sort; no insertion point is
    // computed then.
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
        // canAddQuantity approved this sum when the command was built; the list must be unchanged
        // since.
        Element& target = list[static_cast<std::size_t>(mergedInto_ - 1)];
        target.setQuantity(static_cast<std::uint16_t>(target.quantity() + element_.quantity()));
    } else {
        // For a full sort the element goes last and the sort places it.
        list.insert(list.begin() + (sortWhole_ ? static_cast<long>(list.size()) : insertedAt_ - 1), element_);
    }
    if (!sortWhole_)
        return;
    // order_[k] is the old index of the element that ends at k: if old indexes 1, 2, 0 move to 0,
    // 1, 2, order_ is {1, 2, 0}.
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
        // Each element returns to its old index, so the new element, appended before the sort, is
        // last again for the erase below.
        ElementList unsorted(list.size());
        for (std::size_t i = 0; i < order_.size(); ++i)
            unsorted[order_[i]] = list[i];
        list = std::move(unsorted);
        order_.clear();
    }
    // The merge is undone after the unsort because mergedInto_ is a position in the unsorted list.
    if (mergedInto_ != 0) {
        Element& target = list[static_cast<std::size_t>(mergedInto_ - 1)];
        target.setQuantity(static_cast<std::uint16_t>(target.quantity() - element_.quantity()));
        return;
    }
    list.erase(sortWhole_ ? list.end() - 1 : list.begin() + (insertedAt_ - 1));
}

} // namespace korvadel
