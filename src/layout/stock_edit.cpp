/*
 * Builds the hand edits of the stock and applies each one as a three-way merge with the stock as
 * it is now read. The factory functions fill only the fields of their kind; reversed swaps what
 * was seen and what was set, so that an undo goes through applyStockEdit the same way. mergeField
 * decides per field whether our value may replace the current one, given the value the edit saw.
 */
#include "layout/stock_edit.h"

#include <algorithm>
#include <utility>

namespace korvadel::layout {

namespace {

// Takes `ours` into `now` when `now` still holds what was `seen` (or holds `ours` already);
// false when another program set a third value.
template <typename T> bool mergeField(T& now, const T& seen, const T& ours)
{
    // A field the edit leaves unchanged, or one the stock already has at our value, needs no
    // action. With 600 seen and 500 ours, a current 600 becomes 500, while a current 550 refuses.
    if (seen == ours || now == ours)
        return true;
    if (now != seen)
        return false;
    now = ours;
    return true;
}

} // namespace

StockEdit StockEdit::add(Offcut offcut)
{
    StockEdit edit;
    edit.kind = Kind::AddOffcut;
    edit.after = std::move(offcut);
    return edit;
}

StockEdit StockEdit::remove(Offcut seen)
{
    StockEdit edit;
    edit.kind = Kind::RemoveOffcut;
    edit.before = std::move(seen);
    return edit;
}

StockEdit StockEdit::change(Offcut seen, Offcut changed)
{
    StockEdit edit;
    edit.kind = Kind::ChangeOffcut;
    edit.before = std::move(seen);
    edit.after = std::move(changed);
    return edit;
}

StockEdit StockEdit::boards(std::string material, std::optional<std::int64_t> seen,
                            std::optional<std::int64_t> count)
{
    StockEdit edit;
    edit.kind = Kind::SetBoards;
    edit.material = std::move(material);
    edit.boardsBefore = seen;
    edit.boardsAfter = count;
    return edit;
}

StockEdit StockEdit::reversed() const
{
    switch (kind) {
    case Kind::AddOffcut:
        return remove(after);
    case Kind::RemoveOffcut:
        return add(before);
    case Kind::ChangeOffcut:
        return change(after, before);
    case Kind::SetBoards:
        return boards(material, boardsAfter, boardsBefore);
    }
    // Reached only by a kind outside the four, which is returned as a copy.
    return *this;
}

StockEditRefusal applyStockEdit(Stock& stock, StockEdit& edit)
{
    switch (edit.kind) {
    case StockEdit::Kind::AddOffcut:
        // An empty id marks a new offcut: the stock gives it an id, and the edit keeps the stored
        // offcut, so its reverse removes exactly what was added.
        if (edit.after.id.empty()) {
            edit.after.id = stock.add(edit.after);
            edit.after = *stock.find(edit.after.id);
            return StockEditRefusal::None;
        }
        // An offcut put back (an undone removal): its id was given before, so no new offcut took it.
        if (stock.find(edit.after.id) != nullptr)
            return StockEditRefusal::IdTaken;
        stock.offcuts.push_back(edit.after);
        return StockEditRefusal::None;
    case StockEdit::Kind::RemoveOffcut: {
        const Offcut* now = stock.find(edit.before.id);
        if (now == nullptr)
            return StockEditRefusal::Gone;
        // A removal needs the offcut to equal, field for field, what was seen; any change made
        // elsewhere refuses it.
        if (*now != edit.before)
            return StockEditRefusal::ChangedElsewhere;
        stock.remove(edit.before.id);
        return StockEditRefusal::None;
    }
    case StockEdit::Kind::ChangeOffcut: {
        Offcut* now = stock.find(edit.before.id);
        if (now == nullptr)
            return StockEditRefusal::Gone;
        // The merge works on a copy and && stops at the first conflicting field, so a refusal
        // leaves the stock as it was.
        Offcut merged = *now;
        const Offcut& seen = edit.before;
        const Offcut& ours = edit.after;
        const bool ok = mergeField(merged.material, seen.material, ours.material) &&
                        mergeField(merged.length, seen.length, ours.length) &&
                        mergeField(merged.width, seen.width, ours.width) &&
                        mergeField(merged.grain, seen.grain, ours.grain) &&
                        mergeField(merged.job, seen.job, ours.job) && mergeField(merged.date, seen.date, ours.date) &&
                        mergeField(merged.where, seen.where, ours.where);
        if (!ok)
            return StockEditRefusal::ChangedElsewhere;
        *now = std::move(merged);
        return StockEditRefusal::None;
    }
    case StockEdit::Kind::SetBoards: {
        std::optional<std::int64_t> now = stock.boardsOf(edit.material);
        // Two nullopts compare equal, so an unlimited count merges like any number.
        if (!mergeField(now, edit.boardsBefore, edit.boardsAfter))
            return StockEditRefusal::BoardsChangedElsewhere;
        stock.setBoards(edit.material, now);
        return StockEditRefusal::None;
    }
    }
    return StockEditRefusal::None;
}

} // namespace korvadel::layout
