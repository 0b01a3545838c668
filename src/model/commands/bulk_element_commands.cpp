/*
 * Implements the element grid's bulk commands, together with the input readers and checks that
 * decide whether a command may be built. Grid rows become element sets. readFactorAnswer,
 * canMultiplyQuantities, bandOversize, typedOversize and checkOversize vet the typed input before
 * any command exists. Commands that change single fields save the replaced values in set order, so
 * that revert writes them back by the same index. Priority merging and sorting instead keep a
 * whole other list and swap it in, so an apply after a revert only swaps.
 */
#include "model/commands/bulk_element_commands.h"

#include <algorithm>
#include <array>
#include <limits>

#include "model/lists/catalogue.h"
#include "model/commands/element_commands.h"
#include "model/lists/side_lists.h"
#include "util/typed_number.h"
#include "util/numeric.h"

namespace korvadel {

// Selections --------------------------------------------------------------------------------------

ElementSet allElements(const Job& job)
{
    return ElementSet::range(1, static_cast<long>(job.elements.size()));
}

ElementSet selectedElements(const Job& job, const GridRows& rows)
{
    return ElementSet::of(rows).clippedTo(job.elements.size());
}

bool selectionHoldsOnlyElements(const Job& job, const GridRows& rows)
{
    const auto count = static_cast<long>(job.elements.size());
    // An empty selection is refused. With 3 elements, rows {1,3} pass, while {1,4} or {0} fail.
    return !rows.empty() &&
           std::all_of(rows.begin(), rows.end(), [count](long row) { return row >= 1 && row <= count; });
}

// Texture ---------------------------------------------------------------------------------------

SetTextureCommand::SetTextureCommand(ElementSet elements, bool on) : elements_(std::move(elements)), value_(on ? 1 : 0)
{
}

void SetTextureCommand::apply(Job& job)
{
    // Cleared first so that an apply after a revert records the flags afresh instead of appending
    // to the earlier run's.
    before_.clear();
    before_.reserve(elements_.size());
    // before_[k] holds the flag of the k-th element in set order, which revert depends on.
    for (const std::uint32_t i : elements_) {
        before_.push_back(job.elements[i].texture());
        job.elements[i].setTexture(value_);
    }
}

void SetTextureCommand::revert(Job& job)
{
    // Each element gets back its own old flag, even when the set had a mix of on and off.
    for (std::size_t k = 0; k < before_.size(); ++k)
        job.elements[elements_[k]].setTexture(before_[k]);
}

CounterTextureCommand::CounterTextureCommand(ElementSet elements) : elements_(std::move(elements))
{
}

void CounterTextureCommand::turn(Job& job) const
{
    // Untextured elements are skipped; revert runs this same loop.
    for (const std::uint32_t i : elements_)
        if (job.elements[i].texture() != 0)
            rotate(job.elements[i]);
}

void CounterTextureCommand::apply(Job& job)
{
    turn(job);
}

void CounterTextureCommand::revert(Job& job)
{
    turn(job);
}

// Quantities -----------------------------------------------------------------------------------

namespace {

// The largest value a 16-bit quantity holds.
constexpr std::uint32_t kMaxQuantity = 0xFFFF;

} // namespace

FactorAnswer readFactorAnswer(std::string_view answer, std::string_view defaultText, std::uint64_t largest)
{
    // Blanks around the number are no part of it.
    while (!answer.empty() && (answer.front() == ' ' || answer.front() == '\t'))
        answer.remove_prefix(1);
    while (!answer.empty() && (answer.back() == ' ' || answer.back() == '\t'))
        answer.remove_suffix(1);
    std::string digits;
    for (const char c : answer)
        if (c >= '0' && c <= '9')
            digits += c;
    // Any non-digit makes digits shorter than the answer. For example, "1,5" or "-2" asks again
    // with an empty default.
    if (digits.size() != answer.size())
        return {FactorAnswer::Next::AskAgain, {}, 0};
    // Only an answer that was empty or all blanks reaches here, and it ends the command.
    if (digits.empty())
        return {FactorAnswer::Next::Stop, {}, 0};
    // Read without wrapping around: a number nothing can be multiplied by stays too large.
    std::uint64_t factor = 0;
    for (const char c : digits)
        factor = std::min<std::uint64_t>(factor * 10 + static_cast<std::uint64_t>(c - '0'), largest);
    // "0" or "000" gives 0, which asks again offering the caller's default text.
    if (factor == 0)
        return {FactorAnswer::Next::AskAgain, std::string(defaultText), 0};
    return {FactorAnswer::Next::Multiply, {}, factor};
}

bool canMultiplyQuantities(const Job& job, const ElementSet& elements, std::uint32_t factor)
{
    for (const std::uint32_t i : elements)
        if (static_cast<std::uint64_t>(job.elements[i].quantity()) * factor > kMaxQuantity)
            return false;
    return true;
}

MultiplyQuantitiesCommand::MultiplyQuantitiesCommand(ElementSet elements, std::uint32_t factor)
    : elements_(std::move(elements)), factor_(factor)
{
}

void MultiplyQuantitiesCommand::apply(Job& job)
{
    // Cleared so that a repeated apply does not append to the quantities saved earlier.
    before_.clear();
    before_.reserve(elements_.size());
    for (const std::uint32_t i : elements_) {
        Element& e = job.elements[i];
        before_.push_back(e.quantity());
        // The narrowing cast keeps the product only because canMultiplyQuantities held when the
        // command was built.
        e.setQuantity(static_cast<std::uint16_t>(e.quantity() * factor_));
    }
}

void MultiplyQuantitiesCommand::revert(Job& job)
{
    for (std::size_t k = 0; k < before_.size(); ++k)
        job.elements[elements_[k]].setQuantity(before_[k]);
}

// Priority --------------------------------------------------------------------------------------

TogglePriorityCommand::TogglePriorityCommand(ElementSet elements, bool mergeEqual)
    : elements_(std::move(elements)), mergeEqual_(mergeEqual)
{
}

void TogglePriorityCommand::toggle(Job& job) const
{
    for (const std::uint32_t i : elements_)
        job.elements[i].setPriority(job.elements[i].priority() != 0 ? 0 : 1);
}

void TogglePriorityCommand::apply(Job& job)
{
    if (merged_) {
        // Again after a revert: the combined list is the one kept.
        std::swap(job.elements, other_);
        return;
    }
    if (!mergeEqual_) {
        toggle(job);
        return;
    }
    // The list is copied before toggling so that revert can restore it whole if merging removes
    // elements.
    other_ = job.elements;
    toggle(job);
    const std::size_t before = job.elements.size();
    mergeDuplicates(job.elements);
    // Combining removes an element whenever it changes anything, so an unchanged count means
    // that the toggles were all.
    merged_ = job.elements.size() != before;
    if (!merged_)
        ElementList().swap(other_);
}

void TogglePriorityCommand::revert(Job& job)
{
    if (merged_)
        std::swap(job.elements, other_);
    else
        toggle(job);
}

// Sorting ---------------------------------------------------------------------------------------

SortElementsCommand::SortElementsCommand(SortMode mode) : mode_(mode)
{
}

void SortElementsCommand::apply(Job& job)
{
    // After a revert, other_ holds the sorted list, so swapping restores it without sorting again.
    if (applied_) {
        std::swap(job.elements, other_);
        return;
    }
    // other_ keeps the unsorted list, which also supplies each element's own link value after the
    // sort.
    other_ = job.elements;
    // The link slot is free in memory (it is written as 0 and ignored on reading): it carries each
    // element's old place through the sort and gets its own bytes back afterwards.
    for (std::size_t i = 0; i < job.elements.size(); ++i)
        job.elements[i].setLink(static_cast<std::uint32_t>(i));
    sortElements(job.elements, mode_);
    origin_.resize(job.elements.size());
    for (std::size_t i = 0; i < job.elements.size(); ++i) {
        // Example: if the element first at index 2 sorts to index 0, then origin_[0] = 2 and its
        // link comes back from other_[2].
        origin_[i] = job.elements[i].link();
        job.elements[i].setLink(other_[origin_[i]].link());
    }
    applied_ = true;
}

void SortElementsCommand::revert(Job& job)
{
    // Swapping rather than copying leaves the sorted list in other_ for the next apply.
    std::swap(job.elements, other_);
}

// Oversize --------------------------------------------------------------------------------------

std::optional<std::int32_t> readOversizeAnswer(std::string_view answer)
{
    return typedInt32OrBlank(answer);
}

std::vector<OversizeChange> bandOversize(const Job& job, const EdgeBandCatalogue& catalogue)
{
    // The allowance of every band id, looked up once.
    std::array<std::int32_t, 256> allowance{};
    // Index 0 is never filled, so a side with band id 0 adds nothing. A band is found in the job's
    // bands by id, then in the catalogue by its code.
    for (int id = 1; id < 256; ++id) {
        const JobEdgeBand* band = findBandById(job.edgeBands, static_cast<std::uint16_t>(id));
        if (band == nullptr)
            continue;
        if (const EdgeBandType* entry = findEdgeBandByCode(catalogue, band->code()))
            allowance[static_cast<std::size_t>(id)] = entry->oversize();
    }
    std::vector<OversizeChange> changes;
    for (std::size_t i = 0; i < job.elements.size(); ++i) {
        const Element& e = job.elements[i];
        // Whole millimetres of four 32-bit allowances cannot overflow 64 bits; checkOversize
        // refuses what the fields cannot hold.
        const std::int64_t width = std::int64_t{allowance[e.edgeTop()]} + allowance[e.edgeBottom()];
        const std::int64_t length = std::int64_t{allowance[e.edgeLeft()]} + allowance[e.edgeRight()];
        if (length == 0 && width == 0)
            continue;
        const auto clampToField = [](std::int64_t v) {
            // A sum beyond 32 bits is held at the int32 limit, which checkOversize then refuses as
            // too large or too small.
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                      std::numeric_limits<std::int32_t>::max()));
        };
        changes.push_back({static_cast<std::uint32_t>(i), clampToField(length), clampToField(width)});
    }
    return changes;
}

std::vector<OversizeChange> typedOversize(const ElementSet& elements, std::int32_t millimetres)
{
    std::vector<OversizeChange> changes;
    // A zero oversize gives the caller an empty list of changes.
    if (millimetres == 0)
        return changes;
    changes.reserve(elements.size());
    for (const std::uint32_t i : elements)
        changes.push_back({i, millimetres, millimetres});
    return changes;
}

std::string OversizeCheck::message() const
{
    switch (fault) {
    case OversizeFault::None:
        return {};
    case OversizeFault::TooSmall:
        return "Nadmera nije postavljena: element " + std::to_string(position) +
               " bi imao duzinu ili sirinu 0 ili manju!\rDimenzije elemenata nisu promenjene.";
    case OversizeFault::TooLarge:
        return "Nadmera nije postavljena: duzina ili sirina elementa " + std::to_string(position) +
               " bi bila prevelika za upis u bazu podataka!\rDimenzije elemenata nisu promenjene.";
    }
    return {};
}

OversizeCheck checkOversize(const Job& job, const std::vector<OversizeChange>& changes)
{
    for (const OversizeChange& c : changes) {
        const Element& e = job.elements[c.index];
        // Summed in 64 bits so a large change cannot wrap before the range test. Length 500 with
        // -500 gives 0, which is TooSmall.
        const std::int64_t length = std::int64_t{e.length()} + c.length;
        const std::int64_t width = std::int64_t{e.width()} + c.width;
        const long position = static_cast<long>(c.index) + 1;
        // The check stops at the first element that fails, so only one 1-based position is
        // reported.
        if (length < 1 || width < 1)
            return {OversizeFault::TooSmall, position};
        // The grid shows sizes up to 65535 mm; a larger one would show as another.
        if (length > kMaxTypedSize || width > kMaxTypedSize)
            return {OversizeFault::TooLarge, position};
    }
    return {};
}

OversizeCommand::OversizeCommand(std::vector<OversizeChange> changes) : changes_(std::move(changes))
{
}

void OversizeCommand::apply(Job& job)
{
    for (const OversizeChange& c : changes_) {
        Element& e = job.elements[c.index];
        // No range test here; this relies on checkOversize having passed for this same job state.
        e.setLength(e.length() + c.length);
        e.setWidth(e.width() + c.width);
    }
}

void OversizeCommand::revert(Job& job)
{
    for (const OversizeChange& c : changes_) {
        Element& e = job.elements[c.index];
        // Taking off the amounts apply added gives back the sizes apply started from.
        e.setLength(e.length() - c.length);
        e.setWidth(e.width() - c.width);
    }
}

ElementSet OversizeCommand::changed() const
{
    // Turns 0-based indices into 1-based positions; index 0 becomes position 1.
    std::vector<long> positions;
    positions.reserve(changes_.size());
    for (const OversizeChange& c : changes_)
        positions.push_back(static_cast<long>(c.index) + 1);
    return ElementSet::of(std::move(positions));
}

// Material --------------------------------------------------------------------------------------

ChangeMaterialCommand::ChangeMaterialCommand(ElementSet elements, std::uint16_t materialIndex)
    : elements_(std::move(elements)), materialIndex_(materialIndex)
{
}

void ChangeMaterialCommand::apply(Job& job)
{
    // Cleared so that each apply saves only the materials it replaces this time.
    before_.clear();
    before_.reserve(elements_.size());
    for (const std::uint32_t i : elements_) {
        before_.push_back(job.elements[i].materialIndex());
        job.elements[i].setMaterialIndex(materialIndex_);
    }
}

void ChangeMaterialCommand::revert(Job& job)
{
    // Restores in set order, so each element gets back its own previous material index.
    for (std::size_t k = 0; k < before_.size(); ++k)
        job.elements[elements_[k]].setMaterialIndex(before_[k]);
}

} // namespace korvadel
