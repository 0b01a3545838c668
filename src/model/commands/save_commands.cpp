/*
 * Prepares the element list for saving only once. The first apply merges and sorts as configured
 * and stores copies of the list before and after. Every later apply just puts the stored after
 * list back.
 */
#include "model/commands/save_commands.h"

#include <algorithm>

#include "model/lists/element_list.h"

namespace korvadel {

void PrepareSaveCommand::apply(Job& job)
{
    if (prepared_) {
        job.elements = after_;
        return;
    }
    before_ = job.elements;
    if (mergeEqual_)
        mergeDuplicates(job.elements);
    if (sort_)
        sortElements(job.elements, SortMode::LengthDescending);
    after_ = job.elements;
    prepared_ = true;
}

bool PrepareSaveCommand::changed() const
{
    // Compares the lists element by element on their bytes, so a different length or any
    // reordering counts as changed.
    return !std::equal(before_.begin(), before_.end(), after_.begin(), after_.end(),
                       [](const Element& a, const Element& b) { return a.bytes() == b.bytes(); });
}

} // namespace korvadel
