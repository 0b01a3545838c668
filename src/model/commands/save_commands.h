#pragma once
// What a save does to the job before writing it, as a step of its own.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/commands/job_command.h"
#include "model/records/job.h"

namespace korvadel {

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

} // namespace korvadel
