#pragma once
// The element grid's commands on many elements at once: texture, counter-texture, quantities,
// priority, sorting, oversize and material (removal is DeleteElementsCommand of
// element_commands.h, the recall of remembered elements RecallElementsCommand of
// merge_commands.h). Each is
// a JobCommand that reverts exactly; the guards and the checks that refuse a change come as
// functions beside them, so that a command is only built when it can be applied in full.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/lists/element_list.h"
#include "model/lists/element_set.h"
#include "model/records/job.h"
#include "model/commands/job_command.h"
#include "util/ui_text.h"

namespace korvadel {

// Selections --------------------------------------------------------------------------------------

[[nodiscard]] ElementSet allElements(const Job& job);
// The elements the selected rows hold, in list order; rows outside the list hold none.
[[nodiscard]] ElementSet selectedElements(const Job& job, const GridRows& rows);
// The texture commands take a selection only when it holds elements and nothing else: not the
// empty row, nothing past the last element.
[[nodiscard]] bool selectionHoldsOnlyElements(const Job& job, const GridRows& rows);

// Texture ---------------------------------------------------------------------------------------

// Sets or clears the texture flag of the elements; keeps the flags it replaced.
class SetTextureCommand final : public JobCommand {
  public:
    SetTextureCommand(ElementSet elements, bool on);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "tekstura"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }
    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(before_) + elements_.heldBytes();
    }

  private:
    ElementSet elements_;
    std::uint8_t value_;
    std::vector<std::uint8_t> before_;
};

// "Kontra-textura": every textured one of the elements is turned by 90 degrees (rotate). Turning
// twice gives the element back, so revert turns the same elements again.
class CounterTextureCommand final : public JobCommand {
  public:
    explicit CounterTextureCommand(ElementSet elements);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "kontra-tekstura"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }
    [[nodiscard]] std::size_t memoryUse() const override { return sizeof(*this) + elements_.heldBytes(); }

  private:
    void turn(Job& job) const;
    ElementSet elements_;
};

// Quantities -----------------------------------------------------------------------------------

inline constexpr std::string_view kMultiplyCaption = KORVADEL_TEXT_NOOP("Messages", "Unesite faktor mnozenja");
inline constexpr std::string_view kMultiplyPrompt = KORVADEL_TEXT_NOOP("Messages", "Faktor mnozenja: ");
inline constexpr std::string_view kProductTooLargeText =
    KORVADEL_TEXT_NOOP("Messages", "Proizvod je prevelik i ne moze se upisati u bazu podataka!\rKolicine nisu promenjene.");

// One answer of a multiply input box (the element grid's and the billing page's). A factor is a
// whole number: an answer with anything but digits (blanks around aside) is refused and the box
// asks again, empty, so that Enter never multiplies by a number the operator did not type ("1,5"
// cleaned would be 15); an empty answer ends the command, a factor of 0 asks again with the same
// default.
struct FactorAnswer {
    enum class Next { AskAgain, Stop, Multiply };
    Next next = Next::Stop;
    std::string defaultText; // for AskAgain
    // For Multiply: the typed number, held at `largest` when it is larger (by default one more than
    // a quantity holds: no quantity can take it).
    std::uint64_t factor = 0;
};
[[nodiscard]] FactorAnswer readFactorAnswer(std::string_view answer, std::string_view defaultText,
                                            std::uint64_t largest = 65536);

// Whether every quantity of the elements times `factor` still fits its 16 bits.
[[nodiscard]] bool canMultiplyQuantities(const Job& job, const ElementSet& elements, std::uint32_t factor);

// Multiplies the quantities of the elements (canMultiplyQuantities holds); keeps the old ones.
class MultiplyQuantitiesCommand final : public JobCommand {
  public:
    MultiplyQuantitiesCommand(ElementSet elements, std::uint32_t factor);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "mnozenje kolicina"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }
    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(before_) + elements_.heldBytes();
    }

  private:
    ElementSet elements_;
    std::uint32_t factor_;
    std::vector<std::uint16_t> before_;
};

// Priority --------------------------------------------------------------------------------------

// "Postavi prioritet": toggles the priority of the elements; with `mergeEqual` the list then has its
// equal elements combined (mergeDuplicates). Only when that combined something is the previous
// list kept; otherwise revert toggles back.
class TogglePriorityCommand final : public JobCommand {
  public:
    TogglePriorityCommand(ElementSet elements, bool mergeEqual);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "prioritet"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }
    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(other_) + elements_.heldBytes();
    }
    // After apply: whether equal elements were combined (the list was rewritten).
    [[nodiscard]] bool merged() const { return merged_; }

  private:
    void toggle(Job& job) const;
    ElementSet elements_;
    bool mergeEqual_;
    bool merged_ = false;
    ElementList other_; // the list not in the job: before apply, or after it once reverted
};

// Sorting ---------------------------------------------------------------------------------------

// Sorts the whole list in a sort mode; keeps the list as it was.
class SortElementsCommand final : public JobCommand {
  public:
    explicit SortElementsCommand(SortMode mode);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "sortiranje"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }
    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(other_) + origin_.capacity() * sizeof(std::uint32_t);
    }
    // Where each element of the sorted list stood before (0-based): origin()[new] = old.
    [[nodiscard]] const std::vector<std::uint32_t>& origin() const { return origin_; }

  private:
    SortMode mode_;
    bool applied_ = false;
    ElementList other_;
    std::vector<std::uint32_t> origin_;
};

// Oversize --------------------------------------------------------------------------------------

inline constexpr std::string_view kOversizeAllCaption = KORVADEL_TEXT_NOOP("Messages", "Postavljanje nadmere na sve elemente");
inline constexpr std::string_view kOversizeSelectedCaption = KORVADEL_TEXT_NOOP("Messages", "Postavljanje nadmere na selektovane elemente");
inline constexpr std::string_view kOversizePrompt = KORVADEL_TEXT_NOOP("Messages", "Nadmera (mm):");

// The typed oversize, a whole number of millimetres (a sign allowed, a blank answer is 0); nullopt
// when it is no whole number (isNumberText tells) or does not fit 32 bits.
[[nodiscard]] std::optional<std::int32_t> readOversizeAnswer(std::string_view answer);
inline constexpr std::string_view kOversizeTooLargeText =
    KORVADEL_TEXT_NOOP("Messages", "Nadmera nije postavljena: uneta vrednost je prevelika!\rDimenzije elemenata nisu promenjene.");

// Millimetres added to the length and the width of some elements.
struct OversizeChange {
    std::uint32_t index = 0; // 0-based
    std::int32_t length = 0;
    std::int32_t width = 0;
};

// The oversize of banded sides: per banded element, the catalogue allowance of the bands on its
// width sides goes to its length and that of its length sides to its width. A band that the job
// or the catalogue does not know counts 0. Elements whose sum is 0 are left out.
[[nodiscard]] std::vector<OversizeChange> bandOversize(const Job& job, const EdgeBandCatalogue& catalogue);
// `millimetres` on both sides of every one of the elements (nothing for 0).
[[nodiscard]] std::vector<OversizeChange> typedOversize(const ElementSet& elements, std::int32_t millimetres);

enum class OversizeFault { None, TooSmall, TooLarge };
struct OversizeCheck {
    OversizeFault fault = OversizeFault::None;
    long position = 0; // 1-based, the first element that could not take it
    // Empty when the oversize can be set; "\r" breaks lines.
    [[nodiscard]] std::string message() const;
};
// An element must keep a length and a width of 1 to 65535 mm.
[[nodiscard]] OversizeCheck checkOversize(const Job& job, const std::vector<OversizeChange>& changes);

// Adds the changes (checkOversize passed); revert takes them off again.
class OversizeCommand final : public JobCommand {
  public:
    explicit OversizeCommand(std::vector<OversizeChange> changes);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "nadmera"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }
    [[nodiscard]] std::size_t memoryUse() const override { return sizeof(*this) + heldBytes(changes_); }
    // The elements it changes.
    [[nodiscard]] ElementSet changed() const;

  private:
    std::vector<OversizeChange> changes_;
};

// Material --------------------------------------------------------------------------------------

// The elements take material `materialIndex` (1-based; 0 = none); keeps the old ones.
class ChangeMaterialCommand final : public JobCommand {
  public:
    ChangeMaterialCommand(ElementSet elements, std::uint16_t materialIndex);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "promena materijala elemenata"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }
    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(before_) + elements_.heldBytes();
    }

  private:
    ElementSet elements_;
    std::uint16_t materialIndex_;
    std::vector<std::uint16_t> before_;
};

} // namespace korvadel
