#pragma once
// The changes of a job's element list made from the job window's grid and quick entry line, as
// commands that revert themselves exactly. Positions are 1-based, as the grid numbers elements.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/lists/element_set.h"
#include "model/records/job.h"
#include "model/commands/job_command.h"
#include "util/ui_text.h"

namespace korvadel {

// What a command that would pass kMaxJobElements answers; nothing is added then.
inline constexpr std::string_view kTooManyElementsMessage =
    KORVADEL_TEXT_NOOP("Messages", "Posao moze imati najvise 65535 elemenata!\rElementi nisu dodati.");
// What a command answers whose elements bring information texts when every one of the job's 65535
// information numbers is taken; nothing is added then, rather than the elements without their texts.
inline constexpr std::string_view kNoInfoNumbersMessage =
    KORVADEL_TEXT_NOOP("Messages", "Posao je iskoristio svih 65535 brojeva dodatnih informacija!\rElementi sa dodatnim informacijama nisu dodati.");

// Element `position` becomes `after` (a cell typed into, a band key, texture or priority).
class EditElementCommand final : public JobCommand {
  public:
    EditElementCommand(long position, const Element& after);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "izmena elementa"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }

  private:
    std::size_t index_;
    Element after_;
    Element before_;
};

// Appends one element; refused (nothing changes) when the job holds kMaxJobElements already.
class AppendElementCommand final : public JobCommand {
  public:
    explicit AppendElementCommand(const Element& element);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "dodavanje elementa"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }

    // After apply: the list was full (the caller shows kTooManyElementsMessage).
    [[nodiscard]] bool refused() const { return refused_; }

  private:
    Element element_;
    bool refused_ = false;
};

// The element of 1 x 1, quantity 1 that Shift+Down and Shift+Insert append in edit mode.
[[nodiscard]] Element unitElement();

enum class PriorityChange { Toggle, Set, Clear };

// Priority of the elements (those past the end of the list left out).
class SetPriorityCommand final : public JobCommand {
  public:
    SetPriorityCommand(ElementSet elements, PriorityChange change);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "prioritet"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }

    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(before_) + elements_.heldBytes();
    }

  private:
    ElementSet elements_;
    PriorityChange change_;
    std::vector<std::uint8_t> before_;
};

// "Obrisi element(e)": removes the elements (those past the end of the list left out), then
// drops the information records no element refers to any more and numbers the rest 1, 2, 3 ...,
// the elements' references following. Revert puts every element back at its own position.
class DeleteElementsCommand final : public JobCommand {
  public:
    explicit DeleteElementsCommand(ElementSet elements);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "brisanje elemenata"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements | JobPartAddInfo; }

    // After apply: the positions removed (as they were before the removal) and whether the
    // remaining elements' information ids changed.
    [[nodiscard]] const ElementSet& removed() const { return elements_; }
    [[nodiscard]] bool renumberedInfo() const { return !idChanges_.empty(); }

    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + elements_.heldBytes() + heldBytes(removed_) + heldBytes(infoBefore_) +
               heldBytes(idChanges_);
    }

  private:
    ElementSet elements_;
    ElementList removed_;
    AddInfoList infoBefore_;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> idChanges_; // index after removal, old id
};

// One element of the quick entry line: merged into the first equal element that can take its
// quantity when `merge` is set, else appended; with `sortAfter` the list is then in sort mode 6.
// Where it goes is decided when the command is made (the job must not change before apply), so
// that the window can announce the rows that change. An element that would be added to a full
// list (kMaxJobElements) is refused: apply changes nothing.
class QuickEntryCommand final : public JobCommand {
  public:
    QuickEntryCommand(const Job& job, const Element& element, bool merge, bool sortAfter);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "unos elementa"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }

    // 1-based position of the element that took the quantity; 0 when the element is added.
    [[nodiscard]] long mergedInto() const { return mergedInto_; }
    // 1-based position the added element ends at when the list needs no full sort.
    [[nodiscard]] long insertedAt() const { return insertedAt_; }
    // Whether the list had to be sorted as a whole (it was not in order before).
    [[nodiscard]] bool sortsWholeList() const { return sortWhole_; }
    // Whether the element would pass the list's limit (the caller shows kTooManyElementsMessage).
    [[nodiscard]] bool refused() const { return refused_; }

    [[nodiscard]] std::size_t memoryUse() const override { return sizeof(*this) + heldBytes(order_); }

  private:
    Element element_;
    long mergedInto_ = 0;
    long insertedAt_ = 0;
    bool sortWhole_ = false;
    bool refused_ = false;
    std::vector<std::uint32_t> order_; // after a whole sort: new index -> old index
};

} // namespace korvadel
