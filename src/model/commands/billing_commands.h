#pragma once
// The changes the billing page makes to a job's open items. Booked items are never touched.
// Each command is built with values that can be stored (the factories and the callers check
// first), so apply cannot fail half-way.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/job.h"
#include "model/commands/job_command.h"
#include "util/real48.h"
#include "util/ui_text.h"

namespace korvadel {

// Appends an item to the open items and sorts them by label, then code. When the list was in
// that order already the item only goes in after its equals, and revert takes it out again;
// otherwise the sort reorders the list and revert puts the previous list back.
class AddBillingItemCommand final : public JobCommand {
  public:
    explicit AddBillingItemCommand(BillingItem item);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "dodavanje stavke za naplatu"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartBilling; }
    // 1-based position of the added item after apply.
    [[nodiscard]] long position() const { return position_; }

  private:
    BillingItem item_;
    long position_ = 0;
    std::optional<BillingItemList> previous_; // only when the list was not sorted before
};

// Replaces open item `position` (1-based) with `item`.
class EditBillingItemCommand final : public JobCommand {
  public:
    EditBillingItemCommand(long position, BillingItem item);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "izmena stavke za naplatu"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartBilling; }

  private:
    long position_;
    BillingItem item_;
    BillingItem previous_;
    bool replaced_ = false;
};

// Removes open item `position` (1-based); a position without an open item changes nothing.
class DeleteBillingItemCommand final : public JobCommand {
  public:
    explicit DeleteBillingItemCommand(long position);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "brisanje stavke za naplatu"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartBilling; }

  private:
    long position_;
    BillingItem removed_;
    bool didRemove_ = false;
};

// Multiplies the quantity of every open item; keeps the six bytes of each old quantity.
class MultiplyBillingItemsCommand final : public JobCommand {
  public:
    explicit MultiplyBillingItemsCommand(long factor);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "mnozenje stavki za naplatu"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartBilling; }

    [[nodiscard]] std::size_t memoryUse() const override { return sizeof(*this) + heldBytes(previous_); }

  private:
    long factor_;
    std::vector<Real48Bytes> previous_;
};

// The position that decides what the page may do with grid row `gridRow` (0 header, 1 empty,
// items from 2): 1..openItems for an open item, otherwise 0.
[[nodiscard]] long openItemAtRow(const Job& job, long gridRow);

// The answer to a typed quantity or price that cannot be stored.
inline constexpr std::string_view kValueTooLargeText =
    KORVADEL_TEXT_NOOP("Messages", "Uneta vrednost je prevelika i ne moze se upisati u bazu podataka!");

// A quantity or price as typed (model/typed_number.h: "," or "." before the decimals, blanks
// around ignored; a blank field is 0): its value, or why it is refused.
struct TypedAmount {
    enum class Reading { Ok, NotANumber, TooLarge };
    Reading reading = Reading::NotANumber;
    double value = 0; // when Ok
};
[[nodiscard]] TypedAmount readTypedAmount(std::string_view text);

// Whether readTypedAmount takes `text`: a number an item's 48-bit real can hold.
[[nodiscard]] bool storableDecimal(std::string_view text);

// Open item `position` with the dialog's texts: label (at most 40), code (at most 15), quantity
// and price read by readTypedAmount. nullopt when the quantity or the price is not storableDecimal;
// the job is not changed either way.
[[nodiscard]] std::optional<BillingItem> editedItem(const BillingItem& item, const std::string& label,
                                                    const std::string& code, const std::string& quantityText,
                                                    const std::string& priceText);

} // namespace korvadel
