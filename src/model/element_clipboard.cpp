/*
 * Keeps a copy of a span of a job's elements in a fresh job of its own, together with the job's
 * whole add-info, material and edge band lists the copied elements' ids point into.
 */
#include "model/element_clipboard.h"

namespace korvadel {

void ElementClipboard::remember(const Job& job, ElementSpan span)
{
    auto copy = std::make_shared<Job>();
    if (!span.empty())
        copy->elements.assign(job.elements.begin() + static_cast<std::ptrdiff_t>(span.begin()),
                              job.elements.begin() + static_cast<std::ptrdiff_t>(span.end()));
    copy->addInfo = job.addInfo;
    copy->materials = job.materials;
    copy->edgeBands = job.edgeBands;
    contents_ = std::move(copy);
}

} // namespace korvadel
