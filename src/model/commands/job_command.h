#pragma once
// A change to a job that can apply and revert itself. Every edit the windows make goes through one
// of these, so that an undo stack can hold them: a command keeps only what it needs to go back
// (the changed records and their positions), not a copy of every list, unless it rewrites the
// whole list anyway (sort, merge, multiply).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace korvadel {

struct Job;

// Which parts of a job a command touches, so that a window refreshes only those.
enum JobPart : std::uint32_t {
    JobPartNone = 0,
    JobPartElements = 1u << 0,
    JobPartMaterials = 1u << 1,
    JobPartEdgeBands = 1u << 2,
    JobPartAddInfo = 1u << 3,
    JobPartBilling = 1u << 4,
    JobPartCustomer = 1u << 5,
    JobPartNote = 1u << 6,
    JobPartCurrentMaterial = 1u << 7,
};
inline constexpr std::uint32_t kEveryJobPart = JobPartElements | JobPartMaterials | JobPartEdgeBands | JobPartAddInfo |
                                               JobPartBilling | JobPartCustomer | JobPartNote | JobPartCurrentMaterial;

// The bytes a vector (or an optional one) holds, for memoryUse.
template <class Vector> [[nodiscard]] std::size_t heldBytes(const Vector& v)
{
    return v.capacity() * sizeof(typename Vector::value_type);
}
template <class Vector> [[nodiscard]] std::size_t heldBytes(const std::optional<Vector>& v)
{
    return v ? heldBytes(*v) : 0;
}

class JobCommand {
  public:
    virtual ~JobCommand() = default;

    // Makes the change (the first time, and again after a revert). Applying after a revert gives
    // the same job, byte for byte, as the first apply did.
    virtual void apply(Job& job) = 0;
    // Puts the job back exactly as it was before apply.
    virtual void revert(Job& job) = 0;

    // The user's name for the step ("unos elementa"), for an undo menu.
    [[nodiscard]] virtual std::string name() const = 0;
    // A bitwise or of JobPart values.
    [[nodiscard]] virtual std::uint32_t touchedParts() const = 0;

    // About how many bytes the command holds, for the undo stack's memory bound. Commands that
    // keep lists (removed records, a previous order, whole lists) add them up; the default covers
    // a command of a few records.
    [[nodiscard]] virtual std::size_t memoryUse() const { return 512; }
};

} // namespace korvadel
