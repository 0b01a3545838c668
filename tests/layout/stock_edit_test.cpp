// A hand edit of the stock applied onto the file as another computer left it: what the edit
// changes is taken where the file still holds what the edit saw, the rest stays the file's, and
// a clash refuses the whole edit.

#include "layout/stock_edit.h"

#include <gtest/gtest.h>

namespace korvadel::layout {
namespace {

Offcut offcut(std::int32_t length, std::int32_t width, OffcutGrain grain, const char* where)
{
    return {"S001", "IV18", length, width, grain, "K7", "2026-01-05", where};
}

TEST(StockEditTest, AChangeMergesFieldByFieldWithTheFileAndAClashLeavesItAsItWas)
{
    const Offcut seen = offcut(1500, 800, OffcutGrain::Along, "regal 1");
    struct Case {
        const char* what;
        Offcut inFile;
        Offcut ours;
        StockEditRefusal refusal;
        Offcut after;
    };
    const Case cases[] = {
        {"file unchanged", seen, offcut(1400, 800, OffcutGrain::Along, "regal 1"), StockEditRefusal::None,
         offcut(1400, 800, OffcutGrain::Along, "regal 1")},
        {"other field changed there", offcut(1500, 800, OffcutGrain::Along, "regal 9"),
         offcut(1400, 800, OffcutGrain::Along, "regal 1"), StockEditRefusal::None,
         offcut(1400, 800, OffcutGrain::Along, "regal 9")},
        {"same value set there", offcut(1400, 800, OffcutGrain::None, "regal 1"),
         offcut(1400, 800, OffcutGrain::Along, "regal 1"), StockEditRefusal::None,
         offcut(1400, 800, OffcutGrain::None, "regal 1")},
        {"same field set otherwise", offcut(1300, 800, OffcutGrain::Along, "regal 9"),
         offcut(1400, 800, OffcutGrain::Along, "regal 2"), StockEditRefusal::ChangedElsewhere,
         offcut(1300, 800, OffcutGrain::Along, "regal 9")},
    };
    for (const Case& c : cases) {
        Stock stock;
        stock.offcuts = {c.inFile};
        StockEdit edit = StockEdit::change(seen, c.ours);
        EXPECT_EQ(applyStockEdit(stock, edit), c.refusal) << c.what;
        EXPECT_EQ(stock.offcuts.front(), c.after) << c.what;
    }
}

TEST(StockEditTest, AddRemoveAndBoardsAndTheirReversesMeetTheFileAsItIs)
{
    Stock stock;
    stock.nextId = 7;
    StockEdit add = StockEdit::add({"", "MDF19", 400, 600, OffcutGrain::None, "", "2026-01-05", ""});
    ASSERT_EQ(applyStockEdit(stock, add), StockEditRefusal::None);
    EXPECT_EQ(add.after.id, "S007");
    EXPECT_EQ(add.after.length, 600); // the longer side
    // The reverse removes it; the reverse of that puts it back under its id, which is given once.
    StockEdit back = add.reversed();
    ASSERT_EQ(applyStockEdit(stock, back), StockEditRefusal::None);
    EXPECT_TRUE(stock.offcuts.empty());
    StockEdit again = back.reversed();
    ASSERT_EQ(applyStockEdit(stock, again), StockEditRefusal::None);
    EXPECT_EQ(stock.offcuts, std::vector<Offcut>{add.after});
    StockEdit twice = back.reversed();
    EXPECT_EQ(applyStockEdit(stock, twice), StockEditRefusal::IdTaken);

    // A removal of an offcut changed or taken elsewhere is refused.
    Offcut changed = add.after;
    changed.where = "regal 4";
    stock.offcuts = {changed};
    StockEdit remove = StockEdit::remove(add.after);
    EXPECT_EQ(applyStockEdit(stock, remove), StockEditRefusal::ChangedElsewhere);
    stock.offcuts.clear();
    EXPECT_EQ(applyStockEdit(stock, remove), StockEditRefusal::Gone);

    // Boards: set over the count seen; refused over a count changed elsewhere; unlimited is a value.
    stock.setBoards("IV18", 5);
    StockEdit count = StockEdit::boards("IV18", 5, std::nullopt);
    ASSERT_EQ(applyStockEdit(stock, count), StockEditRefusal::None);
    EXPECT_EQ(stock.boardsOf("IV18"), std::nullopt);
    stock.setBoards("IV18", 3);
    StockEdit undo = count.reversed();
    EXPECT_EQ(applyStockEdit(stock, undo), StockEditRefusal::BoardsChangedElsewhere);
    EXPECT_EQ(stock.boardsOf("IV18"), 3);
}

} // namespace
} // namespace korvadel::layout
