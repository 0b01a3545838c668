#pragma once
// The six lists of a job taken as a whole, for the commands that rewrite whole lists (a merged
// file, an import, recalled elements, MergeCommand): the job holds one version and the command
// the other, and undo and redo swap them without merging again.

#include <cstddef>
#include <utility>

#include "model/records/job.h"
#include "model/commands/job_command.h"

namespace korvadel {

struct JobLists {
    ElementList elements;
    JobMaterialList materials;
    JobEdgeBandList edgeBands;
    AddInfoList addInfo;
    BillingItemList openItems;
    BillingItemList bookedItems;

    [[nodiscard]] static JobLists of(const Job& job)
    {
        return {job.elements, job.materials, job.edgeBands, job.addInfo, job.openItems, job.bookedItems};
    }
    // The job takes these lists and these take the job's.
    void swapWith(Job& job)
    {
        std::swap(job.elements, elements);
        std::swap(job.materials, materials);
        std::swap(job.edgeBands, edgeBands);
        std::swap(job.addInfo, addInfo);
        std::swap(job.openItems, openItems);
        std::swap(job.bookedItems, bookedItems);
    }
    [[nodiscard]] std::size_t bytes() const
    {
        return heldBytes(elements) + heldBytes(materials) + heldBytes(edgeBands) + heldBytes(addInfo) +
               heldBytes(openItems) + heldBytes(bookedItems);
    }
};

} // namespace korvadel
