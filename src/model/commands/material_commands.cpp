/*
 * Implements the undoable changes to a job's materials list (add, delete, delete all and replace)
 * and the checks run before delete and replace. Elements point at materials by 1-based index, and
 * index 0 names no list position. Each removal first moves the material's own elements elsewhere
 * with moveElements, then lowers every higher index with closeGap. Revert puts the material back
 * and calls reopenGap with the remembered element positions. Every command snapshots the current
 * material in apply and restores it as the last step of revert, after the lists are back.
 */
#include "model/commands/material_commands.h"

#include <algorithm>

#include "model/lists/catalogue.h"
#include "util/letter_case.h"

namespace korvadel {

namespace {

// Turns a 1-based material position into a vector index, so position 3 gives 2. A position of 0 or
// below wraps to a huge size_t, so every caller must pass a position already checked against the
// list.
std::size_t at(int position)
{
    return static_cast<std::size_t>(position - 1);
}

// Elements of material `position` go to `target`, remembered by their list positions.
std::vector<std::uint32_t> moveElements(ElementList& elements, int position, std::uint16_t target)
{
    std::vector<std::uint32_t> moved;
    // Scans every element once. For material 3, in a list whose elements 0, 4 and 7 have it, this
    // returns {0, 4, 7} and sets those three elements to target.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].materialIndex() == position) {
            moved.push_back(static_cast<std::uint32_t>(i));
            elements[i].setMaterialIndex(target);
        }
    }
    return moved;
}

// The elements after a removed material move down by one.
void closeGap(ElementList& elements, int position)
{
    // With position 2 removed, an element on 5 goes to 4 and one on 1 stays. Elements on
    // `position` itself must already have been moved off; otherwise their index would now name the
    // next material.
    for (Element& e : elements)
        if (e.materialIndex() > position)
            e.setMaterialIndex(static_cast<std::uint16_t>(e.materialIndex() - 1));
}

// Undoes closeGap, then puts the remembered elements back on `position`. After closeGap no
// element is left on an index of `position` or above that did not come from above it (the
// material's own elements were moved elsewhere first), so raising them all is exact.
void reopenGap(ElementList& elements, int position, const std::vector<std::uint32_t>& moved)
{
    // Raises every index of `position` and above. With position 2, an element that closeGap
    // lowered from 5 to 4 returns to 5, and elements released to 0 stay below the bound.
    for (Element& e : elements)
        if (e.materialIndex() >= position)
            e.setMaterialIndex(static_cast<std::uint16_t>(e.materialIndex() + 1));
    // The remembered positions index the element list directly, so this relies on that list having
    // the same order and length it had at apply.
    for (const std::uint32_t i : moved)
        elements[i].setMaterialIndex(static_cast<std::uint16_t>(position));
}

// Commands that can renumber elements or change the current material report these three parts.
// DeleteAllMaterialsCommand leaves elements out because it keeps their indices.
constexpr std::uint32_t kListParts = JobPartElements | JobPartMaterials | JobPartCurrentMaterial;

} // namespace

CurrentMaterialState CurrentMaterialState::of(const Job& job)
{
    return {job.currentMaterialCode, job.currentMaterialLabel, job.currentMaterialPosition};
}

void CurrentMaterialState::restore(Job& job) const
{
    job.currentMaterialCode = code;
    job.currentMaterialLabel = label;
    job.currentMaterialPosition = position;
}

// Add --------------------------------------------------------------------------------------------

AddMaterialCommand::AddMaterialCommand(const BoardMaterial& entry) : entry_(entry)
{
}

void AddMaterialCommand::apply(Job& job)
{
    // The snapshot is retaken on every apply, so a redo captures the current material the job has
    // at that moment.
    before_ = CurrentMaterialState::of(job);
    // As an example, three elements all on 0 and no materials give true, and all three move to 1.
    // An empty element list, or one element on 2, leaves every index alone.
    gaveFirstMaterial_ =
        job.materials.empty() && !job.elements.empty() &&
        std::all_of(job.elements.begin(), job.elements.end(), [](const Element& e) { return e.materialIndex() == 0; });
    if (gaveFirstMaterial_)
        for (Element& e : job.elements)
            e.setMaterialIndex(1);
    // The new material goes to the end, so no existing element index shifts. Its position is the
    // list size after the append.
    appendCopy(job.materials, entry_);
}

void AddMaterialCommand::revert(Job& job)
{
    // Removes the last material, which is the appended copy only while nothing else has changed
    // the list since apply.
    job.materials.pop_back();
    // Before apply every element was on 0, and after it every element was on 1, so setting all of
    // them to 0 restores the list exactly.
    if (gaveFirstMaterial_)
        for (Element& e : job.elements)
            e.setMaterialIndex(0);
    before_.restore(job);
}

std::uint32_t AddMaterialCommand::touchedParts() const
{
    return kListParts;
}

std::unique_ptr<JobCommand> makeAddMaterial(const Job& job, const BoardMaterial& entry)
{
    // A duplicate code gives nullptr instead of a command, so the caller has to test the result
    // before using it.
    if (findByCode(job.materials, entry.code()) != nullptr)
        return nullptr;
    return std::make_unique<AddMaterialCommand>(entry);
}

// Delete -----------------------------------------------------------------------------------------

DeleteMaterialCommand::DeleteMaterialCommand(int position, bool force) : position_(position), force_(force)
{
}

void DeleteMaterialCommand::apply(Job& job)
{
    before_ = CurrentMaterialState::of(job);
    // Without force the window has checked that no element has the material; the elements are
    // released all the same, so that no element is left pointing at the next material.
    released_ = moveElements(job.elements, position_, 0);
    // closeGap runs after the release, so the released elements, now on 0, are not lowered. With
    // position 2 of 4, elements on 3 and 4 become 2 and 3.
    closeGap(job.elements, position_);
    // Copied before the erase, so revert can insert the same material back at the same position.
    removed_ = job.materials[at(position_)];
    job.materials.erase(job.materials.begin() + static_cast<std::ptrdiff_t>(at(position_)));
}

void DeleteMaterialCommand::revert(Job& job)
{
    // Reverses apply's steps in the opposite order: the material goes back first, then reopenGap
    // raises the renumbered elements and returns the released ones to `position`.
    job.materials.insert(job.materials.begin() + static_cast<std::ptrdiff_t>(at(position_)), removed_);
    reopenGap(job.elements, position_, released_);
    before_.restore(job);
}

std::uint32_t DeleteMaterialCommand::touchedParts() const
{
    return kListParts;
}

DeleteMaterialCheck checkDeleteMaterial(const Job& job, int position, bool force)
{
    // Positions are 1-based, so with three materials only 1 to 3 pass, and 0 or 4 give
    // NoSuchMaterial.
    if (position < 1 || position > static_cast<int>(job.materials.size()))
        return DeleteMaterialCheck::NoSuchMaterial;
    // With force the in-use scan is skipped. The delete still sends those elements to 0.
    if (!force && std::any_of(job.elements.begin(), job.elements.end(),
                              [position](const Element& e) { return e.materialIndex() == position; }))
        return DeleteMaterialCheck::InUse;
    return DeleteMaterialCheck::Ok;
}

// Delete all ---------------------------------------------------------------------------------------

void DeleteAllMaterialsCommand::apply(Job& job)
{
    before_ = CurrentMaterialState::of(job);
    // Moving the vector hands its storage to removed_. clear then puts the moved-from job list
    // into a known empty state.
    removed_ = std::move(job.materials);
    job.materials.clear();
}

void DeleteAllMaterialsCommand::revert(Job& job)
{
    // removed_ is cleared after the move back, so memoryUse does not count materials the job holds
    // again, and a later apply refills it.
    job.materials = std::move(removed_);
    removed_.clear();
    before_.restore(job);
}

std::uint32_t DeleteAllMaterialsCommand::touchedParts() const
{
    // Elements are not listed because their indices are left untouched.
    return JobPartMaterials | JobPartCurrentMaterial;
}

// Replace ----------------------------------------------------------------------------------------

ReplaceMaterialCommand::ReplaceMaterialCommand(int position, const BoardMaterial& entry)
    : position_(position), entry_(entry)
{
}

void ReplaceMaterialCommand::apply(Job& job)
{
    before_ = CurrentMaterialState::of(job);
    // The old material is kept in both branches, because the merge erases it and the overwrite
    // replaces it.
    old_ = job.materials[at(position_)];
    // Another material with the entry's code takes this one's elements. The material itself is
    // never that other one: a code that differs from its own only in letter case is a rename.
    int other = 0;
    for (std::size_t k = 0; k < job.materials.size(); ++k) {
        // Skips `position` itself and compares codes without regard to case. With materials A, b,
        // C and entry code B, replacing position 1 finds material 2, while replacing position 2
        // finds none and overwrites.
        if (static_cast<int>(k + 1) != position_ && equalsIgnoringCase(job.materials[k].code(), entry_.code())) {
            // Stored 1-based to match element indices, and the first match wins.
            other = static_cast<int>(k + 1);
            break;
        }
    }
    merged_ = other != 0;
    if (merged_) {
        // If the other material lies above `position`, closeGap then lowers the moved elements
        // with the rest. For example, position 2 merging into 4 leaves them on 3, which is
        // material 4's new position. On revert, reopenGap raises them back to 4 and then returns
        // them to 2.
        moved_ = moveElements(job.elements, position_, static_cast<std::uint16_t>(other));
        closeGap(job.elements, position_);
        job.materials.erase(job.materials.begin() + static_cast<std::ptrdiff_t>(at(position_)));
        return;
    }
    JobMaterial& material = job.materials[at(position_)];
    // The overwrite keeps the job material's own link value and takes everything else from the
    // catalogue entry.
    const std::uint32_t link = material.link();
    material = entry_;
    material.setLink(link);
    // Only the current material's code is set here. Label and position stay as they were, and
    // revert restores all three from before_.
    job.currentMaterialCode = entry_.code();
}

void ReplaceMaterialCommand::revert(Job& job)
{
    if (merged_) {
        // Mirrors the merge branch of apply in reverse order: insert the old material, then let
        // reopenGap undo the renumbering.
        job.materials.insert(job.materials.begin() + static_cast<std::ptrdiff_t>(at(position_)), old_);
        reopenGap(job.elements, position_, moved_);
    } else {
        job.materials[at(position_)] = old_;
    }
    before_.restore(job);
}

std::uint32_t ReplaceMaterialCommand::touchedParts() const
{
    return kListParts;
}

ReplaceMaterialCheck checkReplaceMaterial(const Job& job, const BoardMaterial* entry, int position)
{
    const JobMaterial* material = nthRecord(job.materials, position);
    std::string prefix;
    // The same-code test compares codes byte for byte and needs both records. When it holds, the
    // two checks below pass and SameMaterial returns the prefix alone.
    if (entry != nullptr && material != nullptr && entry->code() == material->code())
        prefix = kSameMaterialsPrefix;
    if (entry == nullptr)
        return {ReplaceMaterialFault::NoReplacement, prefix + std::string(kNoReplacementChosenMessage)};
    if (material == nullptr)
        return {ReplaceMaterialFault::NoMaterial, prefix + "\r" + std::string(kNoMaterialToReplaceMessage)};
    if (!prefix.empty())
        return {ReplaceMaterialFault::SameMaterial, prefix};
    // A default result has fault None and an empty message, which means the replacement may go
    // ahead.
    return {};
}

} // namespace korvadel
