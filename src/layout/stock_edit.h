#pragma once
// One change a person makes to the stock by hand (an offcut added, corrected or removed, the
// whole boards of a material counted), applied to the stock as it is in the file at that moment.
// A change names the offcut by its id and carries the values it saw, so that it merges with what
// another computer changed meanwhile: the fields it changes are taken when the file still has the
// values it saw (or already has the new ones); everything else stays as the file has it. When the
// file has other values for those fields, or the offcut is gone, the change is refused and said.
// Every change has its reverse, which the stock window's undo applies the same way.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/offcut_stock.h"

namespace korvadel::layout {

struct StockEdit {
    enum class Kind { AddOffcut, RemoveOffcut, ChangeOffcut, SetBoards };
    Kind kind = Kind::AddOffcut;
    Offcut before; // RemoveOffcut, ChangeOffcut: the offcut as it was seen
    Offcut after;  // AddOffcut (an empty id takes a new one), ChangeOffcut
    std::string material; // SetBoards
    std::optional<std::int64_t> boardsBefore; // SetBoards; nullopt: unlimited
    std::optional<std::int64_t> boardsAfter;

    [[nodiscard]] static StockEdit add(Offcut offcut);
    [[nodiscard]] static StockEdit remove(Offcut seen);
    [[nodiscard]] static StockEdit change(Offcut seen, Offcut changed);
    [[nodiscard]] static StockEdit boards(std::string material, std::optional<std::int64_t> seen,
                                          std::optional<std::int64_t> count);
    // The edit that takes this one back.
    [[nodiscard]] StockEdit reversed() const;
};

enum class StockEditRefusal {
    None,
    Gone,             // the offcut is no longer in stock (cut or removed on another computer)
    ChangedElsewhere, // another computer changed what this edit changes
    IdTaken,          // an offcut with the id is in stock again
    BoardsChangedElsewhere,
};

// Applies `edit` to `stock`; an added offcut without an id gets its new id in `edit.after.id`.
// A refused edit leaves the stock as it was.
[[nodiscard]] StockEditRefusal applyStockEdit(Stock& stock, StockEdit& edit);

} // namespace korvadel::layout
