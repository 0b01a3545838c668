// The billing page's rules without widgets: line totals and their rounding, the grid rows and the
// total, the order of added items, and the commands that add, edit, delete and multiply open
// items (each must revert to the same bytes).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/billing.h"
#include "model/commands/billing_commands.h"
#include "model/files/job_file.h"
#include "support/catalogue_builders.h"
#include "support/job_assertions.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

BillingItem makeItem(const char* code, const char* label, double price, double quantity)
{
    BillingItem item;
    item.setCode(code);
    item.setLabel(label);
    item.setPrice(price);
    item.setQuantity(quantity);
    return item;
}

std::vector<std::string> labelsAndCodes(const BillingItemList& items)
{
    std::vector<std::string> out;
    for (const BillingItem& i : items)
        out.push_back(i.label() + "/" + i.code());
    return out;
}

std::vector<std::string> column(const BillingGrid& grid, int c)
{
    std::vector<std::string> out;
    for (const BillingGridRow& r : grid.rows)
        out.push_back(r.cells[static_cast<std::size_t>(c)]);
    return out;
}

TEST(BillingLineTotal, RoundsQuantityPriceAndProductToTheMoneyDigit)
{
    struct Case {
        double quantity, price;
        int exponent;
        double expected;
    };
    const Case cases[] = {
        {3, 12.5, -2, 37.5},      {2.125, 1, -2, 2.12}, // a half goes to the even neighbour
        {2.135, 1, -2, 2.14},     {1, 1.005, -2, 1.0},  // judged on the typed decimal, not the binary value below it
        {0.333, 0.333, -2, 0.11},                       // 0.33 x 0.33 = 0.1089
        {36.3, 0.85, -2, 30.86},  {-36.3, 0.85, -2, -30.86}, // 30.855 exactly, 30.854999... in doubles
        {1.5, 0.5, 0, 0},                               // 2 x 0
        {2.5, 3.5, 0, 8},                               // 2 x 4
        {0.25, 10, -1, 2},                              // 0.2 x 10
        {-2, 4.5, -2, -9},                              // negative quantities are allowed in the dialog
        {0, 99, -2, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(billingLineTotal(c.quantity, c.price, c.exponent), c.expected)
            << c.quantity << " x " << c.price << " e" << c.exponent;
    EXPECT_EQ(moneyDecimals(-2), 2);
    EXPECT_EQ(moneyDecimals(0), 0);
    EXPECT_EQ(moneyDecimals(1), 0);
}

TEST(BillingGridRows, EmptyJobShowsTheEmptyRowAndTheTotal)
{
    const BillingGrid grid = billingGridRows(Job{}, {}, -2);
    ASSERT_EQ(grid.rows.size(), 2u); // + header and empty row 1 = 4 grid rows
    EXPECT_EQ(grid.rows[0].kind, BillingGridRow::Kind::Empty);
    EXPECT_EQ(grid.rows[1].kind, BillingGridRow::Kind::Total);
    EXPECT_EQ(grid.rows[1].cells[kBillingQuantity], "UKUPNO:");
    EXPECT_EQ(grid.rows[1].cells[kBillingTotal], "0.00");
}

TEST(BillingGridRows, OpenThenBookedWithOwnPricesUnknownCodesAndTheSum)
{
    OtherMaterialCatalogue catalogue = {makeOther("SARK-1", "Sarka", "kom", 12.5),
                                        makeOther("VIJ-4", "Vijak", "kom", 2)};
    Job job;
    job.openItems = {makeItem("sark-1", "Sarka", 12.5, 3), // what is billed is the item's own price
                     makeItem("STARO", "Staro", 1.25, 2),  // not in the catalogue: own price, "(?)"
                     makeItem("VIJ-4", "Vijak", 2, 0)};    // quantity 0: empty amounts
    job.bookedItems = {makeItem("VIJ-4", "Vijak", 2, 100)};
    const BillingGrid grid = billingGridRows(job, catalogue, -2);
    ASSERT_EQ(grid.rows.size(), 6u);
    EXPECT_EQ(column(grid, kBillingRb), (std::vector<std::string>{"01", "02", "03", "04", "", ""}));
    EXPECT_EQ(column(grid, kBillingCode), (std::vector<std::string>{"sark-1", "STARO(?)", "VIJ-4", "VIJ-4", "", ""}));
    EXPECT_EQ(column(grid, kBillingPrice), (std::vector<std::string>{"12.50", "1.25", "2.00", "2.00", "", ""}));
    EXPECT_EQ(column(grid, kBillingQuantity), (std::vector<std::string>{"3.00", "2.00", "", "100.00", "", "UKUPNO:"}));
    EXPECT_EQ(column(grid, kBillingTotal), (std::vector<std::string>{"37.50", "2.50", "", "200.00", "", "240.00"}));
    EXPECT_FALSE(grid.rows[0].booked);
    EXPECT_TRUE(grid.rows[3].booked);
    EXPECT_TRUE(grid.rows[0].inCatalogue);
    EXPECT_FALSE(grid.rows[1].inCatalogue);
    // A price changed by hand is what the grid and the total show, not the catalogue's.
    job.openItems[0].setPrice(10);
    EXPECT_EQ(billingGridRows(job, catalogue, -2).rows[0].cells[kBillingPrice], "10.00");
    EXPECT_EQ(billingGridRows(job, catalogue, -2).rows[0].cells[kBillingTotal], "30.00");
    job.openItems[0].setPrice(12.5);

    // Three decimals for a rounding digit of -3; none for 0.
    EXPECT_EQ(billingGridRows(job, catalogue, -3).rows[0].cells[kBillingPrice], "12.500");
    EXPECT_EQ(billingGridRows(job, catalogue, 0).rows[0].cells[kBillingTotal], "36"); // 3 x round(12.5) = 3 x 12
}

TEST(AddBillingItemCommand, SortsByLabelThenCodeAndRevertsToTheSameBytes)
{
    struct Case {
        std::vector<BillingItem> before;
        BillingItem added;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, makeItem("A", "Sarka", 1, 1), {"Sarka/A"}},
        {{makeItem("B", "Sarka", 1, 1), makeItem("A", "Vijak", 1, 1)},
         makeItem("A", "Sarka", 1, 1),
         {"Sarka/A", "Sarka/B", "Vijak/A"}},
        // Byte order: capitals before small letters, a prefix first.
        {{makeItem("X", "Sar", 1, 1), makeItem("X", "sarka", 1, 1)},
         makeItem("X", "Sarka", 1, 1),
         {"Sar/X", "Sarka/X", "sarka/X"}},
        // An unsorted list (edited labels, an old file) is sorted as a whole.
        {{makeItem("C", "Zavrtanj", 1, 1), makeItem("B", "Ekser", 1, 1)},
         makeItem("A", "Lepak", 1, 1),
         {"Ekser/B", "Lepak/A", "Zavrtanj/C"}},
    };
    for (const Case& c : cases) {
        Job job;
        job.openItems = c.before;
        job.bookedItems = {makeItem("Z", "Booked", 1, 1)};
        const Job original = job;
        AddBillingItemCommand command(c.added);
        command.apply(job);
        EXPECT_EQ(labelsAndCodes(job.openItems), c.expected);
        EXPECT_EQ(job.openItems[static_cast<std::size_t>(command.position() - 1)], c.added);
        command.revert(job);
        expectSameLists(job, original);
        command.apply(job);
        EXPECT_EQ(labelsAndCodes(job.openItems), c.expected);
    }
    // Equal items: the new one goes after its equals, whichever path sorted.
    Job job;
    BillingItem first = makeItem("A", "Sarka", 1, 1);
    BillingItem second = makeItem("A", "Sarka", 2, 2);
    job.openItems = {first};
    AddBillingItemCommand add(second);
    add.apply(job);
    EXPECT_EQ(add.position(), 2);
    EXPECT_EQ(job.openItems[1], second);
}

TEST(MultiplyBillingItemsCommand, MultipliesOnlyOpenItemsAndRevertsExactly)
{
    Job job;
    job.openItems = {makeItem("A", "a", 12.5, 3), makeItem("B", "b", 1, 0.1)};
    job.bookedItems = {makeItem("C", "c", 1, 5)};
    const Job original = job;
    ASSERT_TRUE(canMultiplyOpenItems(job, 3));
    MultiplyBillingItemsCommand command(3);
    command.apply(job);
    EXPECT_EQ(job.openItems[0].quantity(), 9);
    EXPECT_NEAR(job.openItems[1].quantity(), 0.3, 1e-11); // a 48-bit real holds 0.1 x 3 a little off
    EXPECT_EQ(job.bookedItems[0].quantity(), 5);
    EXPECT_EQ(billingGridRows(job, {}, -2).rows.back().cells[kBillingTotal], "117.80"); // 112.5 + 0.3 + booked 5
    command.revert(job);
    expectSameLists(job, original);

    // A product the record cannot hold is refused before anything changes.
    job.openItems.push_back(makeItem("D", "d", 1, 1e38));
    const Job beforeOverflow = job;
    EXPECT_FALSE(canMultiplyOpenItems(job, 10));
    EXPECT_TRUE(canMultiplyOpenItems(job, 1));
    MultiplyBillingItemsCommand tooLarge(10);
    EXPECT_THROW(tooLarge.apply(job), Real48OverflowError);
    expectSameLists(job, beforeOverflow);
}

TEST(DeleteBillingItemCommand, RemovesOnlyOpenItemsAtValidPositions)
{
    Job job;
    job.openItems = {makeItem("A", "a", 1, 1), makeItem("B", "b", 1, 1), makeItem("C", "c", 1, 1)};
    job.bookedItems = {makeItem("D", "d", 1, 1)};
    const Job original = job;
    struct Case {
        long position;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1, {"b/B", "c/C"}}, {3, {"a/A", "b/B"}}, {0, {"a/A", "b/B", "c/C"}}, {4, {"a/A", "b/B", "c/C"}}};
    for (const Case& c : cases) {
        DeleteBillingItemCommand command(c.position);
        command.apply(job);
        EXPECT_EQ(labelsAndCodes(job.openItems), c.expected) << c.position;
        EXPECT_EQ(job.bookedItems, original.bookedItems);
        command.revert(job);
        expectSameLists(job, original);
    }
}

TEST(BillingItemEditing, OnlyOpenRowsAndStorableValues)
{
    Job job;
    job.openItems = {makeItem("A", "a", 1, 1), makeItem("B", "b", 1, 1)};
    job.bookedItems = {makeItem("C", "c", 1, 1)};
    // Grid rows: 0 header, 1 empty, 2-3 open, 4 booked, 5 empty, 6 total.
    const std::pair<long, long> rows[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 0}, {6, 0}, {-1, 0}};
    for (const auto& [row, position] : rows)
        EXPECT_EQ(openItemAtRow(job, row), position) << row;

    const std::optional<BillingItem> edited =
        editedItem(job.openItems[1], std::string(45, 'x'), "SIFRA-DUZA-OD-15", "-2.5", "3.333");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->label(), std::string(40, 'x'));
    EXPECT_EQ(edited->code(), "SIFRA-DUZA-OD-1");
    EXPECT_EQ(edited->quantity(), -2.5);
    EXPECT_NEAR(edited->price(), 3.333, 1e-11);
    // Read as typed, however long; what is no number, or too large for the item, is refused.
    EXPECT_EQ(editedItem(job.openItems[1], "x", "y", "5000000000", "1")->quantity(), 5e9);
    EXPECT_NEAR(editedItem(job.openItems[1], "x", "y", "1", "0,12345678901")->price(), 0.12345678901, 1e-11);
    EXPECT_FALSE(editedItem(job.openItems[1], "x", "y", "1a", "1"));
    EXPECT_FALSE(editedItem(job.openItems[1], "x", "y", "1", "1,2,3"));
    EXPECT_FALSE(editedItem(job.openItems[1], "x", "y", "1" + std::string(50, '0'), "1"));

    const Job original = job;
    EditBillingItemCommand command(2, *edited);
    command.apply(job);
    EXPECT_EQ(job.openItems[1], *edited);
    EXPECT_EQ(job.openItems[0], original.openItems[0]);
    command.revert(job);
    expectSameLists(job, original);
}

TEST(StorableDecimal, OnlyNumbersAnItemCanHold)
{
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"0", true},
        {"-2.5", true},
        {"+3", true},
        {"2147483648", true}, // no longer wrapped around, so no longer refused
        {"1,9999999999", true},
        {"99999999999999", true},
        {"12a", false}, // no number: not read as 120
        {"1,2,3", false},
        {"1e5", false},
        {"1000000000000000000000000000000000000000", false}, // beyond the 48-bit real
    };
    for (const auto& [text, storable] : cases)
        EXPECT_EQ(storableDecimal(text), storable) << text;
}

TEST(BillingCommands, AJobFileWrittenAfterApplyAndRevertIsUnchanged)
{
    Job job;
    job.openItems = {makeItem("B", "b", 1, 2), makeItem("A", "a", 3, 4)};
    job.bookedItems = {makeItem("C", "c", 5, 6)};
    job.openItems[0].bytes()[100] = 0x5A; // reserved bytes survive
    const auto before = encodeJobFile(job);
    ASSERT_TRUE(before);
    AddBillingItemCommand add(makeItem("D", "d", 1, 1));
    EditBillingItemCommand edit(1, makeItem("E", "e", 7, 8));
    DeleteBillingItemCommand remove(2);
    MultiplyBillingItemsCommand multiply(7);
    std::vector<JobCommand*> commands = {&add, &edit, &remove, &multiply};
    for (JobCommand* c : commands)
        c->apply(job);
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        (*it)->revert(job);
    EXPECT_EQ(encodeJobFile(job), before);
    for (JobCommand* c : commands)
        EXPECT_EQ(c->touchedParts(), JobPartBilling);
}

} // namespace
