/*
 * Captures a job's customer fields and note lines as one value and swaps whole values in and out
 * of the job, so an edit can be applied and undone. The command reads its before-state from the
 * job when it is made, so the job must not change before apply. Both apply and revert copy a
 * complete value through store.
 */
#include "model/commands/customer_commands.h"

#include <utility>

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

std::size_t textBytes(const CustomerData& data)
{
    // Counts reserved capacity, not length. Each note line also adds its string object, since the
    // vector holds those, while the three fields sit inside the struct that sizeof already counts.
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

std::uint32_t EditCustomerDataCommand::touchedParts() const
{
    std::uint32_t parts = 0;
    if (before_.noteLines != after_.noteLines)
        parts |= JobPartNote;
    // Comparing copies with the note lines emptied tests only the customer fields. A note-only
    // edit then sets just JobPartNote, and an edit that changes nothing gives 0.
    CustomerData a = before_;
    CustomerData b = after_;
    a.noteLines.clear();
    b.noteLines.clear();
    if (a != b)
        parts |= JobPartCustomer;
    return parts;
}

std::string EditCustomerDataCommand::name() const
{
    // An edit that changes nothing has touchedParts 0, not JobPartNote, so it gets the
    // customer-data name.
    return touchedParts() == JobPartNote ? "izmena napomene" : "izmena podataka o kupcu";
}

std::size_t EditCustomerDataCommand::memoryUse() const
{
    return sizeof(*this) + textBytes(before_) + textBytes(after_);
}

} // namespace korvadel
