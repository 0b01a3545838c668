#pragma once
// Changes of a job's customer data and note, as a command.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/job.h"
#include "model/commands/job_command.h"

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

} // namespace korvadel
