/*
 * Implements the commands that change a job's open billing items (add, edit, delete, multiply
 * quantities) and the helpers the billing page uses to read typed amounts and map grid rows to
 * items. Every command works on openItems only and records in apply what its revert needs.
 * Positions are 1-based throughout, as nthRecord and deleteNth take them. Amounts are stored as
 * Real48, so typed values and products are checked or encoded before anything is written.
 */
#include "model/commands/billing_commands.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "model/lists/side_lists.h"
#include "util/typed_number.h"
#include "util/real48.h"

namespace korvadel {

namespace {

// Byte offset of the Real48 quantity inside an item record, where MultiplyBillingItemsCommand
// writes directly.
constexpr std::size_t kQuantityOffset = 63;

} // namespace

// --- adding -------------------------------------------------------------------------------------

AddBillingItemCommand::AddBillingItemCommand(BillingItem item) : item_(std::move(item))
{
    item_.setLink(0);
}

void AddBillingItemCommand::apply(Job& job)
{
    BillingItemList& items = job.openItems;
    // When the list is already sorted, inserting at upper_bound gives the same result as appending
    // and sorting, without a copy of the list; revert then deletes by position.
    if (std::is_sorted(items.begin(), items.end(), billingItemBefore)) {
        // Appending and a stable sort put the item after every equal one.
        const auto at = std::upper_bound(items.begin(), items.end(), item_, billingItemBefore);
        // upper_bound gives a 0-based index, hence + 1.
        position_ = static_cast<long>(at - items.begin()) + 1;
        items.insert(at, item_);
        previous_.reset();
        return;
    }
    // An unsorted list is copied whole, because the sort moves other items too and revert must
    // restore their order.
    previous_ = items;
    items.push_back(item_);
    sortItems(items);
    // The added item is the last of its equals.
    const auto at = std::upper_bound(items.begin(), items.end(), item_, billingItemBefore);
    // After the sort the item sits just before upper_bound, so the 0-based result equals its
    // 1-based position. Example: upper_bound at index 3 means the item is at 0-based 2, position
    // 3.
    position_ = static_cast<long>(at - items.begin());
}

void AddBillingItemCommand::revert(Job& job)
{
    if (previous_) {
        job.openItems = std::move(*previous_);
        previous_.reset();
    } else {
        deleteNth(job.openItems, position_);
    }
}

// --- editing ------------------------------------------------------------------------------------

EditBillingItemCommand::EditBillingItemCommand(long position, BillingItem item)
    : position_(position), item_(std::move(item))
{
}

void EditBillingItemCommand::apply(Job& job)
{
    BillingItem* target = nthRecord(job.openItems, position_);
    // replaced_ is false when the position is outside the list, and revert then does nothing.
    replaced_ = target != nullptr;
    if (replaced_) {
        previous_ = *target;
        *target = item_;
    }
}

void EditBillingItemCommand::revert(Job& job)
{
    if (BillingItem* target = nthRecord(job.openItems, position_); target != nullptr && replaced_)
        *target = previous_;
    replaced_ = false;
}

// --- deleting -----------------------------------------------------------------------------------

DeleteBillingItemCommand::DeleteBillingItemCommand(long position) : position_(position)
{
}

void DeleteBillingItemCommand::apply(Job& job)
{
    const BillingItem* target = nthRecord(job.openItems, position_);
    // didRemove_ is false when the position is outside the list, and revert then inserts nothing.
    didRemove_ = target != nullptr;
    if (didRemove_) {
        removed_ = *target;
        deleteNth(job.openItems, position_);
    }
}

void DeleteBillingItemCommand::revert(Job& job)
{
    if (didRemove_)
        job.openItems.insert(job.openItems.begin() + (position_ - 1), removed_);
    didRemove_ = false;
}

// --- multiplying --------------------------------------------------------------------------------

MultiplyBillingItemsCommand::MultiplyBillingItemsCommand(long factor) : factor_(factor)
{
}

void MultiplyBillingItemsCommand::apply(Job& job)
{
    // Every product is encoded before anything changes: one that cannot be stored throws and
    // leaves the job as it was.
    std::vector<Real48Bytes> products;
    // Encoding happens in a separate pass before any write, so an exception from encodeReal48
    // leaves every quantity unchanged.
    products.reserve(job.openItems.size());
    for (const BillingItem& item : job.openItems)
        products.push_back(encodeReal48(item.quantity() * static_cast<double>(factor_)));
    previous_.clear();
    previous_.reserve(job.openItems.size());
    for (std::size_t i = 0; i < job.openItems.size(); ++i) {
        // Only the quantity bytes are replaced; the old bytes are saved first so revert can copy
        // them back exactly.
        std::uint8_t* quantity = job.openItems[i].bytes().data() + kQuantityOffset;
        Real48Bytes& old = previous_.emplace_back();
        std::memcpy(old.data(), quantity, old.size());
        std::memcpy(quantity, products[i].data(), products[i].size());
    }
}

void MultiplyBillingItemsCommand::revert(Job& job)
{
    // Both sizes bound the loop, so items added since apply are left alone.
    for (std::size_t i = 0; i < job.openItems.size() && i < previous_.size(); ++i)
        std::memcpy(job.openItems[i].bytes().data() + kQuantityOffset, previous_[i].data(), previous_[i].size());
}

// --- the page's rules ---------------------------------------------------------------------------

long openItemAtRow(const Job& job, long gridRow)
{
    const long a = gridRow - 1;
    // Grid row k + 1 maps to open item k. Example: with 3 open items, row 2 gives 1, row 4 gives
    // 3, and rows 1 and 5 give 0.
    return a >= 1 && a <= static_cast<long>(job.openItems.size()) ? a : 0;
}

TypedAmount readTypedAmount(std::string_view text)
{
    // A blank entry counts as a valid 0.
    if (isBlankTyped(text))
        return {TypedAmount::Reading::Ok, 0};
    constexpr double kAny = std::numeric_limits<double>::max();
    // The bounds let through any finite double; the Real48 check below is the real limit.
    const std::optional<double> value = typedDecimalNumber(text, -kAny, kAny);
    if (!value)
        return {};
    // A number that parses but cannot be encoded as Real48 is reported as TooLarge rather than as
    // unreadable.
    if (!tryEncodeReal48(*value))
        return {TypedAmount::Reading::TooLarge, 0};
    return {TypedAmount::Reading::Ok, *value};
}

bool storableDecimal(std::string_view text)
{
    return readTypedAmount(text).reading == TypedAmount::Reading::Ok;
}

std::optional<BillingItem> editedItem(const BillingItem& item, const std::string& label, const std::string& code,
                                      const std::string& quantityText, const std::string& priceText)
{
    const TypedAmount quantity = readTypedAmount(quantityText);
    const TypedAmount price = readTypedAmount(priceText);
    if (quantity.reading != TypedAmount::Reading::Ok || price.reading != TypedAmount::Reading::Ok)
        return std::nullopt;
    BillingItem edited = item;
    // The setters may throw Real48OverflowError; the edits are made on a copy, so the caller's
    // item is unchanged when nullopt is returned.
    try {
        edited.setQuantity(quantity.value);
        edited.setPrice(price.value);
    } catch (const Real48OverflowError&) {
        return std::nullopt;
    }
    edited.setLabel(label);
    edited.setCode(code);
    return edited;
}

} // namespace korvadel
