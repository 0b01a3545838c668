/*
 * Copies the selected elements by index, and the side lists, into a fresh shared job, then
 * replaces the pointer; holders of earlier contents keep theirs.
 */
#include "model/commands/element_clipboard.h"

namespace korvadel {

void ElementClipboard::remember(const Job& job, const ElementSet& elements)
{
    auto copy = std::make_shared<Job>();
    copy->elements.reserve(elements.size());
    for (const std::uint32_t i : elements)
        copy->elements.push_back(job.elements[i]);
    copy->addInfo = job.addInfo;
    copy->materials = job.materials;
    copy->edgeBands = job.edgeBands;
    contents_ = std::move(copy);
}

} // namespace korvadel
