/*
 * Implements the one-time merge shared by the three merge commands, and the source each one
 * supplies. The first apply snapshots the job's lists into other_ and runs the subclass's merge.
 * It then either keeps the result or swaps the snapshot straight back and marks itself refused.
 * Either way, release() then drops the source and the catalogues. Every later apply and revert
 * only calls exchange, which swaps other_ with the job's lists and lets a subclass swap extra
 * state through exchangeMore.
 */
#include "model/commands/merge_commands.h"

#include <utility>

#include "model/commands/element_commands.h"
#include "model/files/job_documents.h"
#include "model/lists/element_list.h"

namespace korvadel {

// --- the shared part ------------------------------------------------------------------------------

void MergeCommand::apply(Job& job)
{
    // A refused command never changes the job, so a repeated apply does nothing.
    if (refused_)
        return;
    // Redo after an undo: other_ holds the merged lists, so one swap restores them without the
    // released source.
    if (merged_) {
        exchange(job);
        return;
    }
    // The snapshot has to come before merge(), which rewrites the job's lists in place.
    other_ = JobLists::of(job);
    report_ = merge(job);
    refusedForInfo_ = report_.infoDropped > 0;
    // The element count is checked only for commands built with Refuse, so ImportElementsCommand
    // is never refused for size here.
    const bool tooMany = limit_ == ElementLimit::Refuse && job.elements.size() > kMaxJobElements;
    if (tooMany || refusedForInfo_) {
        // Swapping returns the pre-merge lists from other_ and calls exchangeMore, so
        // RecallElementsCommand's current material comes back too. The rejected merge left in
        // other_ is then discarded along with the report.
        exchange(job);
        other_ = {};
        report_ = {};
        refused_ = true;
    } else {
        merged_ = true;
    }
    // After release the merge cannot run again, which is why later applies depend on merged_ and
    // refused_.
    release();
}

void MergeCommand::revert(Job& job)
{
    // A refused command has merged_ false, so revert leaves the job alone as well.
    if (merged_)
        exchange(job);
}

void MergeCommand::exchange(Job& job)
{
    other_.swapWith(job);
    exchangeMore(job);
}

std::uint32_t MergeCommand::touchedParts() const
{
    return JobPartElements | JobPartMaterials | JobPartEdgeBands | JobPartAddInfo | JobPartBilling;
}

std::size_t MergeCommand::memoryUse() const
{
    // The job holds one version of the lists; the command the other.
    return sizeof(*this) + other_.bytes();
}

std::string_view MergeCommand::refusalMessage() const
{
    // There are only two reasons to refuse. When refusedForInfo_ is false, the refusal came from
    // the element limit.
    return refusedForInfo_ ? kNoInfoNumbersMessage : kTooManyElementsMessage;
}

// --- a job file -----------------------------------------------------------------------------------

MergeJobCommand::MergeJobCommand(Job loaded, const BoardCatalogue& boards, const EdgeBandCatalogue& bands,
                                 bool sortAfterEntry)
    : MergeCommand(ElementLimit::Refuse), loaded_(std::move(loaded)), boards_(&boards), bands_(&bands),
      sortAfterEntry_(sortAfterEntry)
{
}

MergeReport MergeJobCommand::merge(Job& job)
{
    return mergeLoadedJob(job, loaded_, *boards_, *bands_, sortAfterEntry_);
}

void MergeJobCommand::release()
{
    // The loaded job is replaced by an empty one to free its lists, and the catalogue pointers are
    // cleared because nothing reads them again.
    loaded_ = Job{};
    boards_ = nullptr;
    bands_ = nullptr;
}

// --- remembered elements --------------------------------------------------------------------------

RecallElementsCommand::RecallElementsCommand(std::shared_ptr<const Job> source, const BoardCatalogue& boards,
                                             const EdgeBandCatalogue& bands, bool sortAfterEntry)
    : MergeCommand(ElementLimit::Refuse), source_(std::move(source)), boards_(&boards), bands_(&bands),
      sortAfterEntry_(sortAfterEntry)
{
}

std::uint32_t RecallElementsCommand::touchedParts() const
{
    // The current material is added to the parts because merge() may change it.
    return MergeCommand::touchedParts() | JobPartCurrentMaterial;
}

MergeReport RecallElementsCommand::merge(Job& job)
{
    // Saved before the merge, so the first exchange after it swaps this state back into the job.
    current_ = CurrentMaterialState::of(job);
    static const Job nothing;
    // A null source is merged as an empty job.
    const MergeReport report = mergeJob(job, source_ ? *source_ : nothing, *boards_, *bands_);
    if (sortAfterEntry_)
        sortElements(job.elements, SortMode::LengthDescending);
    // An added material means the list is not empty, so front() has a material to read.
    if (report.materialsAdded > 0) {
        job.currentMaterialPosition = 1;
        job.currentMaterialCode = job.materials.front().code();
        job.currentMaterialLabel = job.materials.front().label();
    }
    return report;
}

void RecallElementsCommand::release()
{
    source_.reset();
    boards_ = nullptr;
    bands_ = nullptr;
}

void RecallElementsCommand::exchangeMore(Job& job)
{
    // Trades the job's current material with current_, the same way other_ trades the lists, so
    // each undo or redo swaps the two states.
    const CurrentMaterialState held = CurrentMaterialState::of(job);
    current_.restore(job);
    current_ = held;
}

// --- a spreadsheet --------------------------------------------------------------------------------

ImportElementsCommand::ImportElementsCommand(Job imported, BoardCatalogue boards, EdgeBandCatalogue bands)
    : MergeCommand(ElementLimit::LeftToCaller), imported_(std::move(imported)), boards_(std::move(boards)),
      bands_(std::move(bands))
{
}

MergeReport ImportElementsCommand::merge(Job& job)
{
    // Here the catalogues are owned members, and keepUnknownBands keeps band codes the catalogue
    // lacks.
    return mergeJob(job, imported_, boards_, bands_, MergeOptions{.keepUnknownBands = true});
}

void ImportElementsCommand::release()
{
    imported_ = Job{};
    boards_.clear();
    bands_.clear();
}

} // namespace korvadel
