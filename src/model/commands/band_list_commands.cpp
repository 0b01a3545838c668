/*
 * Implements the edge-band list commands, their dialog texts, and two commands that write
 * information fields for many elements. Each apply first clears its undo state. It then records
 * what its own change needs to be undone: a copy of the band list, the original sides of each
 * element it rewrote, the band it overwrote, or the replaced information records. Each revert puts
 * those back and clears them, so apply and revert must alternate on the same job. Element sides
 * hold one-byte band ids, so side searches use a 256-entry table indexed by that byte, and an id
 * outside 1..255 is never matched.
 */
#include "model/commands/band_list_commands.h"

#include <algorithm>
#include <unordered_set>

#include "model/lists/catalogue.h"
#include "model/lists/side_lists.h"
#include "util/numeric.h"

namespace korvadel {

std::string bandListLine(const JobEdgeBand& band)
{
    return twoDigits(band.id()) + ". " + band.code() + " (" + band.label() + ")";
}

std::string bandListLine(const JobEdgeBand& band, const EdgeBandCatalogue& catalogue)
{
    // A band whose code the catalogue lacks gets "(?)" straight after its code.
    const std::string unknown = findEdgeBandByCode(catalogue, band.code()) == nullptr ? "(?)" : "";
    return twoDigits(band.id()) + ". " + band.code() + unknown + " (" + band.label() + ")";
}

// --- add by code --------------------------------------------------------------------------------

AddBandByCodeCommand::AddBandByCodeCommand(const EdgeBandCatalogue& catalogue, std::string code, long selected)
    : selected_(selected)
{
    // The catalogue band is copied now; when the code is unknown entry_ stays empty and every
    // apply reports NotInCatalogue.
    if (const EdgeBandType* found = findEdgeBandByCode(catalogue, code))
        entry_ = *found;
    // Only the pointer is kept, and apply reads through it, so the catalogue must outlive the
    // command.
    catalogue_ = &catalogue;
}

void AddBandByCodeCommand::apply(Job& job)
{
    // Cleared first so that a revert after an apply that did not repair restores nothing.
    repairedBefore_.reset();
    JobEdgeBandList& bands = job.edgeBands;
    if (!entry_) {
        outcome_ = Outcome::NotInCatalogue;
        return;
    }
    // A code already in the job's list blocks both repairing and adding.
    if (findBandByCode(bands, entry_->code()) != nullptr) {
        outcome_ = Outcome::AlreadyPresent;
        return;
    }
    JobEdgeBand* selected = nthRecord(bands, selected_);
    // Whether the selected band is known to the catalogue is decided once, on the first apply, so
    // that applying again after a revert repeats the same change whatever the catalogue is then.
    if (selected != nullptr && !selectedUnknown_)
        selectedUnknown_ = findEdgeBandByCode(*catalogue_, selected->code()) == nullptr;
    // Repair path: the selected band keeps its place and id but takes the catalogue band's code,
    // label and values; the old record is kept for revert.
    if (selected != nullptr && *selectedUnknown_) {
        repairedBefore_ = *selected;
        selected->setCode(entry_->code());
        selected->setLabel(entry_->label());
        takeCatalogueValues(*selected, *entry_, false);
        outcome_ = Outcome::Repaired;
        return;
    }
    // addCatalogueBand gives null when the list has no room, and then nothing was added.
    outcome_ = addCatalogueBand(bands, *entry_) != nullptr ? Outcome::Added : Outcome::ListFull;
}

void AddBandByCodeCommand::revert(Job& job)
{
    // Repaired is undone by writing the saved record back at the same position; Added is undone by
    // removing the last band of the list.
    if (outcome_ == Outcome::Repaired && repairedBefore_)
        *nthRecord(job.edgeBands, selected_) = *repairedBefore_;
    else if (outcome_ == Outcome::Added)
        job.edgeBands.pop_back();
    repairedBefore_.reset();
}

// --- delete -------------------------------------------------------------------------------------

namespace {

using OldEdges = std::vector<std::pair<std::size_t, std::array<std::uint8_t, 4>>>;

// Whether side id `side` names one of the bands in `ids` (indexed by the side's byte).
using SideIds = std::array<bool, 256>;

SideIds sideIdsOf(const JobEdgeBandList& bands)
{
    // Ids outside 1..255 are skipped, and index 0 is never set, so a side holding 0 never matches.
    SideIds ids{};
    for (const JobEdgeBand& band : bands)
        if (band.id() >= 1 && band.id() <= 255)
            ids[band.id()] = true;
    return ids;
}

std::size_t countSides(const ElementList& elements, const SideIds& ids)
{
    std::size_t count = 0;
    for (const Element& e : elements)
        for (const std::uint8_t side : e.edges())
            count += ids[side] ? 1 : 0;
    return count;
}

// Sets every side that names one of `ids` to 0 and keeps the old sides of each element changed.
void clearSides(ElementList& elements, const SideIds& ids, OldEdges& old)
{
    // Only elements that actually change are recorded, each with its edges as they were before.
    old.clear();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        std::array<std::uint8_t, 4> edges = elements[i].edges();
        bool used = false;
        for (std::uint8_t& side : edges) {
            if (ids[side]) {
                side = 0;
                used = true;
            }
        }
        if (!used)
            continue;
        old.emplace_back(i, elements[i].edges());
        elements[i].setEdges(edges);
    }
}

void restoreSides(ElementList& elements, OldEdges& old)
{
    // Restoring writes back whole edge arrays by element index, so the element list must be in the
    // same order as at apply.
    for (const auto& [index, edges] : old)
        elements[index].setEdges(edges);
    old.clear();
}

} // namespace

std::size_t bandSidesUsing(const ElementList& elements, std::uint16_t id)
{
    SideIds ids{};
    // An id of 0 or above 255 leaves the table empty, so the count is 0.
    if (id >= 1 && id <= 255)
        ids[id] = true;
    return countSides(elements, ids);
}

std::size_t bandSidesUsing(const ElementList& elements, const JobEdgeBandList& bands)
{
    return countSides(elements, sideIdsOf(bands));
}

std::string deleteUsedBandQuestion(const JobEdgeBand* band, std::size_t sides)
{
    const std::string count = " (broj stranica: " + std::to_string(sides) + ").\r";
    if (band != nullptr)
        return "Kant traka " + bandListLine(*band) + " je postavljena na stranice elemenata" + count +
               "Ako je obrisete, te stranice ostaju bez kantovanja.\r\rDa li zelite da je obrisete?";
    return "Kant trake sa spiska su postavljene na stranice elemenata" + count +
           "Ako obrisete spisak, te stranice ostaju bez kantovanja.\r\rDa li zelite da obrisete ceo spisak kant traka?";
}

void DeleteBandCommand::apply(Job& job)
{
    // Reset first so that deleted() is false and revert changes nothing when the position is
    // outside the list.
    before_.reset();
    oldEdges_.clear();
    const JobEdgeBand* band = nthRecord(job.edgeBands, position_);
    if (band == nullptr)
        return;
    SideIds ids{};
    if (band->id() >= 1 && band->id() <= 255)
        ids[band->id()] = true;
    // The whole list is copied before the delete and sort, so revert restores the original order
    // as well.
    before_ = job.edgeBands;
    deleteNth(job.edgeBands, position_);
    sortById(job.edgeBands, false);
    // The deleted band's sides are cleared after the list change; each changed element's old edges
    // go to oldEdges_.
    clearSides(job.elements, ids, oldEdges_);
}

void DeleteBandCommand::revert(Job& job)
{
    if (before_)
        job.edgeBands = std::move(*before_);
    before_.reset();
    restoreSides(job.elements, oldEdges_);
}

void DeleteAllBandsCommand::apply(Job& job)
{
    // Sides are cleared before the list is moved away, because the id table is built from the
    // bands.
    clearSides(job.elements, sideIdsOf(job.edgeBands), oldEdges_);
    before_ = std::move(job.edgeBands);
    // clear() leaves the list empty whatever state the move left it in.
    job.edgeBands.clear();
}

void DeleteAllBandsCommand::revert(Job& job)
{
    job.edgeBands = std::move(before_);
    before_.clear();
    restoreSides(job.elements, oldEdges_);
}

// --- change id ----------------------------------------------------------------------------------

BandIdChange classifyBandIdChange(const JobEdgeBandList& bands, long position, std::int64_t newId)
{
    const JobEdgeBand* band = nthRecord(bands, position);
    if (band == nullptr)
        return BandIdChange::NoBand;
    if (newId == band->id())
        return BandIdChange::SameId;
    // 255 fits in a side byte yet is refused. Example: 300 and 0 give OutOfRange, and an unused 12
    // gives Free.
    if (newId < 1 || newId > 254)
        return BandIdChange::OutOfRange;
    return idExists(bands, static_cast<std::uint16_t>(newId)) ? BandIdChange::Taken : BandIdChange::Free;
}

std::string bandIdTakenQuestion(std::uint16_t newId)
{
    return "Vec postoji definisana kant traka sa ID-jem \"" + std::to_string(newId) +
           "\". Da li zelite da zamenite tu traku selektovanom kant trakom?\r"
           "Ako zamenite tu traku, automatski ce se promeniti kantovanje (na svim elementima na kojima je ta traka "
           "postavljena) na novu kant traku.\r"
           "Ukoliko odustanete, operacija ce se prekinuti bez promena.\r\r\r"
           "Da li zelite da nastavite ?";
}

void ChangeBandIdCommand::apply(Job& job)
{
    before_.reset();
    oldEdges_.clear();
    JobEdgeBandList& bands = job.edgeBands;
    const JobEdgeBand* selected = nthRecord(bands, position_);
    if (selected == nullptr)
        return;
    const std::uint16_t oldId = selected->id();
    // holder 0 means no band has the new id; a holder equal to the selected position means the
    // band already has it and nothing changes.
    const long holder = positionOfId(bands, newId_);
    if (holder == static_cast<long>(position_))
        return;
    before_ = bands;
    if (holder == 0) {
        nthRecord(bands, position_)->setId(newId_);
    } else {
        // The band with the new id takes over the selected band's contents; the selected one goes.
        JobEdgeBand& taker = *nthRecord(bands, holder);
        // The taker keeps its own four bytes at kLinkOffset and takes everything else from the
        // selected band.
        const JobEdgeBand kept = taker;
        taker = *selected;
        taker.setId(newId_);
        std::copy_n(kept.bytes().begin() + JobEdgeBand::kLinkOffset, 4,
                    taker.bytes().begin() + JobEdgeBand::kLinkOffset);
        // The taker was overwritten in place, so the list size is unchanged and position_ still
        // names the selected band.
        deleteNth(bands, position_);
    }
    sortById(bands, false);

    const auto id8 = static_cast<std::uint8_t>(oldId);
    const auto new8 = static_cast<std::uint8_t>(newId_);
    // Sides hold one byte: an old id above 255 is on no side.
    if (oldId > 255)
        return;
    for (std::size_t i = 0; i < job.elements.size(); ++i) {
        Element& e = job.elements[i];
        std::array<std::uint8_t, 4> edges = e.edges();
        if (std::find(edges.begin(), edges.end(), id8) == edges.end())
            continue;
        oldEdges_.emplace_back(i, edges);
        // Every side with the old id gets the new id, which in the Taken case merges the two
        // bands' sides.
        std::replace(edges.begin(), edges.end(), id8, new8);
        e.setEdges(edges);
    }
}

void ChangeBandIdCommand::revert(Job& job)
{
    if (!before_)
        return;
    job.edgeBands = std::move(*before_);
    before_.reset();
    for (const auto& [index, edges] : oldEdges_)
        job.elements[index].setEdges(edges);
    oldEdges_.clear();
}

// --- information fields ---------------------------------------------------------------------------

void CopyInfoFieldCommand::apply(Job& job)
{
    old_.clear();
    // An information id shared by several elements is changed once, so old_ never holds the same
    // position twice.
    std::unordered_set<std::uint16_t> done;
    for (const Element& e : job.elements) {
        // Only elements of the given material that have an information record (id not 0) are
        // handled.
        if (e.materialIndex() != materialIndex_ || e.addInfoId() == 0 || !done.insert(e.addInfoId()).second)
            continue;
        const FoundInfo found = findInfoWithPosition(job.addInfo, e.addInfoId());
        if (found.record == nullptr)
            continue;
        // found.position is 1-based.
        const auto at = static_cast<std::size_t>(found.position - 1);
        old_.emplace_back(at, job.addInfo[at]);
        job.addInfo[at].setField(field_, text_);
        job.addInfo[at].refreshLengths();
    }
}

void CopyInfoFieldCommand::revert(Job& job)
{
    // Records are written back in reverse order of their saving.
    for (auto it = old_.rbegin(); it != old_.rend(); ++it)
        job.addInfo[it->first] = it->second;
    old_.clear();
}

void FillAllInfoCommand::apply(Job& job)
{
    // The old list is moved out whole; apply builds a new one with one record per element.
    oldInfo_ = std::move(job.addInfo);
    job.addInfo.clear();
    oldIds_.clear();
    oldIds_.reserve(job.elements.size());
    // The template's lengths are refreshed and its link cleared once; only the id changes per
    // copy.
    AddInfoRecord record = contents_;
    record.refreshLengths();
    record.setLink(0);
    job.addInfo.reserve(job.elements.size());
    std::uint16_t k = 1;
    for (Element& e : job.elements) {
        // Old ids are kept by element index, so revert relies on the element list being in the
        // same order.
        oldIds_.push_back(e.addInfoId());
        e.setAddInfoId(k);
        record.setId(k);
        job.addInfo.push_back(record);
        ++k;
    }
}

void FillAllInfoCommand::revert(Job& job)
{
    job.addInfo = std::move(oldInfo_);
    oldInfo_.clear();
    // Both sizes bound the loop, so a changed element count cannot index past either vector.
    for (std::size_t i = 0; i < oldIds_.size() && i < job.elements.size(); ++i)
        job.elements[i].setAddInfoId(oldIds_[i]);
    oldIds_.clear();
}

} // namespace korvadel
