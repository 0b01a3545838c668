#pragma once
// The two changes an entry of the element form makes to a job, as commands that revert exactly: a
// new element, or the correction of one. The form's rules (reading the fields, the checks, the
// oversize) are in model/lists/entry_rules.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/commands/job_command.h"
#include "model/records/job.h"
#include "util/ui_text.h"

namespace korvadel {

// A correction whose element's information record was missing made a new one (infoRecreated).
inline constexpr const char* kMissingInfoOnCorrectionMessage =
    KORVADEL_TEXT_NOOP("Messages", "Greska: program nije uspeo da nadje referencu na dodatne informacije o elementu!\rNovi podatak ce biti "
    "automatski kreiran u memeoriji...");

struct EntryOptions {
    bool mergeEqual = false;     // add the quantity to an equal element
    bool sortAfterEntry = false; // keep the list sorted longest first
};

// Undo record of the changes made to a job's information list.
class InfoListUndo {
  public:
    // Call before a change that may reorder the list (the lowest free id sorts it).
    void beforeSort(const AddInfoList& info);
    void changed(const AddInfoList& info, std::size_t index);
    void appended();
    void erased(const AddInfoList& info, std::size_t index);
    void revert(AddInfoList& info);
    void clear();
    [[nodiscard]] std::size_t memoryUse() const { return heldBytes(steps_) + heldBytes(beforeSort_); }

  private:
    enum class Kind { Changed, Appended, Erased };
    struct Step {
        Kind kind;
        std::size_t index;
        AddInfoRecord old;
    };
    std::vector<Step> steps_;
    std::optional<AddInfoList> beforeSort_;
};

// Stores the contents of a new information record: an id-0 record receives them and the lowest
// free id, otherwise a new record with the lowest free id is appended. Returns the id (0 when all
// 65535 are in use, nothing stored then).
std::uint16_t storeNewInfo(AddInfoList& info, const AddInfoRecord& contents, InfoListUndo& undo);

// A confirmed new element: information record, then add to an equal element or append, then the
// sort after entry. A list already in order takes the element at its sorted place; a list out of
// order is sorted whole (the result equals a stable sort of the list with the element appended).
class AddElementCommand final : public JobCommand {
  public:
    AddElementCommand(const Element& element, const AddInfoRecord& info, bool anyInfo, EntryOptions options);

    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "unos elementa"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements | JobPartAddInfo; }

    enum class Outcome { Inserted, Merged, Resorted };
    [[nodiscard]] Outcome outcome() const { return outcome_; }
    // 0-based index of the inserted or merged element after apply (the last element for Resorted).
    [[nodiscard]] std::size_t index() const { return index_; }
    // After apply: the element did not fit (entryFits), or its information found no free number;
    // nothing changed. The caller shows refusalMessage().
    [[nodiscard]] bool refused() const { return refused_; }
    [[nodiscard]] std::string_view refusalMessage() const;

    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(beforeSort_) + infoUndo_.memoryUse();
    }

  private:
    Element element_;
    AddInfoRecord info_;
    bool anyInfo_;
    EntryOptions options_;

    bool refused_ = false;
    bool refusedForInfo_ = false;
    bool applied_ = false; // the outcome and the index are known
    Outcome outcome_ = Outcome::Inserted;
    std::size_t index_ = 0;
    std::uint16_t oldQuantity_ = 0;
    std::optional<ElementList> beforeSort_;
    InfoListUndo infoUndo_;
};

// A confirmed correction of the element at `index` (0-based): the new values keep the element's
// material index, priority and link; the information record is reconciled; no merge; then the
// sort after entry.
class CorrectElementCommand final : public JobCommand {
  public:
    CorrectElementCommand(std::size_t index, const Element& values, const AddInfoRecord& info, bool anyInfo,
                          bool sortAfterEntry);

    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "izmena elementa"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements | JobPartAddInfo; }

    // After apply: whether the element's record was missing and a new one was made (the caller
    // shows kMissingInfoOnCorrectionMessage), and whether the list was reordered.
    [[nodiscard]] bool infoRecreated() const { return infoRecreated_; }
    [[nodiscard]] bool resorted() const { return beforeSort_.has_value(); }

    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(beforeSort_) + infoUndo_.memoryUse();
    }

  private:
    std::size_t index_;
    Element values_;
    AddInfoRecord info_;
    bool anyInfo_;
    bool sortAfterEntry_;

    Element old_;
    bool infoRecreated_ = false;
    std::optional<ElementList> beforeSort_;
    InfoListUndo infoUndo_;
};

} // namespace korvadel
