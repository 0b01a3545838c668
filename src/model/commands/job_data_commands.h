#pragma once
// Changes of a job's customer data and note, and a merge of another job into it, as commands.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/job.h"
#include "model/commands/job_command.h"
#include "model/commands/job_lists.h"
#include "model/commands/material_commands.h"
#include "model/lists/merge.h"

namespace korvadel {

// The customer fields and the note, as stored.
struct CustomerData {
    std::int32_t number = 0;
    std::string name;
    std::string address;
    std::string phone;
    std::vector<std::string> noteLines;

    friend bool operator==(const CustomerData&, const CustomerData&) = default;
};

[[nodiscard]] CustomerData customerDataOf(const Job& job);

// The customer number as typed: a whole number the file's signed 32-bit field holds, 0 for a
// blank field; nullopt (refused) otherwise, so that "12a4" is never kept as 1204.
[[nodiscard]] std::optional<std::int32_t> typedCustomerNumber(std::string_view text);

// The customer fields and the note become `after`.
class EditCustomerDataCommand final : public JobCommand {
  public:
    EditCustomerDataCommand(const Job& job, CustomerData after);
    void apply(Job& job) override;
    void revert(Job& job) override;
    // "izmena napomene" when only the note changes, else "izmena podataka o kupcu".
    [[nodiscard]] std::string name() const override;
    [[nodiscard]] std::uint32_t touchedParts() const override;
    [[nodiscard]] std::size_t memoryUse() const override;

  private:
    CustomerData before_;
    CustomerData after_;
};

// The current material became another one, as a material added is made current. The window
// chooses it (the settings follow); the command keeps the choice for undo and redo.
class CurrentMaterialCommand final : public JobCommand {
  public:
    CurrentMaterialCommand(CurrentMaterialState before, CurrentMaterialState after)
        : before_(std::move(before)), after_(std::move(after))
    {
    }
    void apply(Job& job) override { after_.restore(job); }
    void revert(Job& job) override { before_.restore(job); }
    [[nodiscard]] std::string name() const override { return "izbor materijala"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartCurrentMaterial; }

  private:
    CurrentMaterialState before_;
    CurrentMaterialState after_;
};

// What a save does to the element list before writing it (prepareAndSaveJob's merge of equal
// elements and sort), as a step of its own: the steps before it refer to positions in the list
// as it was. It keeps the list before and after.
class PrepareSaveCommand final : public JobCommand {
  public:
    PrepareSaveCommand(bool mergeEqual, bool sortAfterEntry) : mergeEqual_(mergeEqual), sort_(sortAfterEntry) {}
    void apply(Job& job) override;
    void revert(Job& job) override { job.elements = before_; }
    [[nodiscard]] std::string name() const override { return "priprema za snimanje"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartElements; }
    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(before_) + heldBytes(after_);
    }
    // After the first apply: whether the list changed.
    [[nodiscard]] bool changed() const;

  private:
    bool mergeEqual_;
    bool sort_;
    bool prepared_ = false;
    ElementList before_;
    ElementList after_;
};

// Another job merged into this one (mergeLoadedJob). The merge rewrites whole lists and reads the
// catalogues, so the command keeps the lists as they were and as the merge left them; applying
// again restores the merged lists without merging anew. A merge that would leave more than
// kMaxJobElements elements is refused: the job stays as it was.
class MergeJobCommand final : public JobCommand {
  public:
    MergeJobCommand(Job loaded, const BoardCatalogue& boards, const EdgeBandCatalogue& bands, bool sortAfterEntry);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "spajanje baza"; }
    [[nodiscard]] std::uint32_t touchedParts() const override;
    [[nodiscard]] std::size_t memoryUse() const override;

    // The merge's report, after the first apply.
    [[nodiscard]] const MergeReport& report() const { return report_; }
    // After apply: the merge was refused, the job as it was (the caller shows refusalMessage()):
    // too many elements, or information texts without a free number.
    [[nodiscard]] bool refused() const { return refused_; }
    [[nodiscard]] std::string_view refusalMessage() const;

  private:
    Job loaded_;
    const BoardCatalogue* boards_;
    const EdgeBandCatalogue* bands_;
    bool sortAfterEntry_;
    bool merged_ = false;
    bool refused_ = false;
    bool refusedForInfo_ = false;
    MergeReport report_;
    JobLists before_;
    JobLists after_;
};

} // namespace korvadel
