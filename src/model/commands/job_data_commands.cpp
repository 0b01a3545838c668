/*
 * Each command here keeps whole snapshots rather than individual steps. The customer edit stores
 * the fields and note before and after, and apply and revert write one or the other back. The save
 * preparation records the element list before and after its merge and sort on the first apply, and
 * later applies copy the stored result. The job merge snapshots all six lists, runs mergeLoadedJob
 * once, and either refuses and puts the snapshot back, or keeps the merged lists so that redo
 * never merges again.
 */
#include "model/commands/job_data_commands.h"

#include <algorithm>
#include <utility>

#include "model/commands/element_commands.h"
#include "model/lists/element_list.h"
#include "model/files/job_documents.h"
#include "util/typed_number.h"

namespace korvadel {

CustomerData customerDataOf(const Job& job)
{
    return {job.customerNumber, job.customerName, job.customerAddress, job.customerPhone, job.noteLines};
}

std::optional<std::int32_t> typedCustomerNumber(std::string_view text)
{
    return typedInt32OrBlank(text);
}

namespace {

void store(Job& job, const CustomerData& data)
{
    job.customerNumber = data.number;
    job.customerName = data.name;
    job.customerAddress = data.address;
    job.customerPhone = data.phone;
    job.noteLines = data.noteLines;
}

// The string objects of name, address and phone are already counted in sizeof of the command. Only
// the note lines live in the vector's heap block, so each one also adds sizeof(std::string).
std::size_t textBytes(const CustomerData& data)
{
    std::size_t n = data.name.capacity() + data.address.capacity() + data.phone.capacity();
    for (const std::string& line : data.noteLines)
        n += sizeof(std::string) + line.capacity();
    return n;
}

} // namespace

EditCustomerDataCommand::EditCustomerDataCommand(const Job& job, CustomerData after)
    : before_(customerDataOf(job)), after_(std::move(after))
{
}

void EditCustomerDataCommand::apply(Job& job)
{
    store(job, after_);
}

void EditCustomerDataCommand::revert(Job& job)
{
    store(job, before_);
}

// The notes are cleared on copies so that the defaulted == compares only the customer fields. For
// example, changing just the phone gives JobPartCustomer, and changing nothing gives 0.
std::uint32_t EditCustomerDataCommand::touchedParts() const
{
    std::uint32_t parts = 0;
    if (before_.noteLines != after_.noteLines)
        parts |= JobPartNote;
    CustomerData a = before_;
    CustomerData b = after_;
    a.noteLines.clear();
    b.noteLines.clear();
    if (a != b)
        parts |= JobPartCustomer;
    return parts;
}

// An edit that changes nothing returns 0, so it gets the customer name, not the note name.
std::string EditCustomerDataCommand::name() const
{
    return touchedParts() == JobPartNote ? "izmena napomene" : "izmena podataka o kupcu";
}

std::size_t EditCustomerDataCommand::memoryUse() const
{
    return sizeof(*this) + textBytes(before_) + textBytes(after_);
}

void PrepareSaveCommand::apply(Job& job)
{
    if (prepared_) {
        job.elements = after_;
        return;
    }
    // The list is copied before mergeDuplicates and sortElements rewrite it, because revert needs
    // it exactly.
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
    // Lengths are compared too, so a merge that removed duplicates counts as a change. Before the
    // first apply, both lists are empty and this returns false.
    return !std::equal(before_.begin(), before_.end(), after_.begin(), after_.end(),
                       [](const Element& a, const Element& b) { return a.bytes() == b.bytes(); });
}

MergeJobCommand::MergeJobCommand(Job loaded, const BoardCatalogue& boards, const EdgeBandCatalogue& bands,
                                 bool sortAfterEntry)
    : loaded_(std::move(loaded)), boards_(&boards), bands_(&bands), sortAfterEntry_(sortAfterEntry)
{
}

std::string_view MergeJobCommand::refusalMessage() const
{
    return refusedForInfo_ ? kNoInfoNumbersMessage : kTooManyElementsMessage;
}

void MergeJobCommand::apply(Job& job)
{
    if (refused_)
        return;
    if (merged_) {
        after_.copyInto(job);
        return;
    }
    before_ = JobLists::of(job);
    report_ = mergeLoadedJob(job, loaded_, *boards_, *bands_, sortAfterEntry_);
    refusedForInfo_ = report_.infoDropped > 0;
    // After a refusal, the snapshots are emptied and loaded_ is released. Later applies and
    // reverts then do nothing.
    if (job.elements.size() > kMaxJobElements || refusedForInfo_) {
        before_.copyInto(job);
        before_ = {};
        report_ = {};
        refused_ = true;
        loaded_ = Job{};
        return;
    }
    after_ = JobLists::of(job);
    merged_ = true;
    // The source and the catalogues are not needed again.
    loaded_ = Job{};
    boards_ = nullptr;
    bands_ = nullptr;
}

void MergeJobCommand::revert(Job& job)
{
    if (!refused_)
        before_.copyInto(job);
}

std::uint32_t MergeJobCommand::touchedParts() const
{
    return JobPartElements | JobPartMaterials | JobPartEdgeBands | JobPartAddInfo | JobPartBilling;
}

std::size_t MergeJobCommand::memoryUse() const
{
    return sizeof(*this) + before_.bytes() + after_.bytes();
}

} // namespace korvadel
