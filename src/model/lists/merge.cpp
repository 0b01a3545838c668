#include "model/lists/merge.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "model/lists/catalogue.h"
#include "model/lists/element_list.h"
#include "model/lists/side_lists.h"
#include "util/numeric.h"

namespace korvadel {

namespace {

constexpr int kMaxSide = 255;

std::string missingLine(std::string_view code, std::string_view label)
{
    std::string line = "Sifra: \"";
    line += code;
    line += "\", oznaka: \"";
    line += label;
    line += "\"\r";
    return line;
}

// The twenty texts, each behind its length, so different splits never collide.
std::string infoKey(const AddInfoRecord& r)
{
    std::string key;
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f) {
        const std::string_view text = r.fieldView(f);
        key += static_cast<char>(text.size());
        key += text;
    }
    return key;
}

// Equal information texts share one class number, so texts are compared once, when interned.
class InfoClasses {
  public:
    std::uint32_t classOf(const AddInfoRecord& r)
    {
        return classes_.try_emplace(infoKey(r), static_cast<std::uint32_t>(classes_.size())).first->second;
    }

  private:
    std::unordered_map<std::string, std::uint32_t> classes_;
};

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// The target's elements grouped by key (the information-text class as the tag), each group a
// chain of element positions in list order, so that finding an equal element does not walk the
// whole list for every incoming one.
class TargetIndex {
  public:
    TargetIndex(const Job& target, InfoClasses& classes) : blank_(classes.classOf(AddInfoRecord{}))
    {
        for (const AddInfoRecord& r : target.addInfo) {
            std::uint32_t& c = infoSlot(r.id()); // the first record of an id is the one that counts
            if (c == kNone)
                c = classes.classOf(r);
        }
        next_.reserve(target.elements.size());
        for (std::size_t i = 0; i < target.elements.size(); ++i)
            add(target.elements[i], i);
    }

    // The first element with the same key that can still take `e`'s quantity.
    [[nodiscard]] Element* findRoomFor(ElementList& elements, const Element& e, std::uint32_t infoClass)
    {
        const auto it = groups_.find(elementKey(e, infoClass));
        if (it == groups_.end())
            return nullptr;
        for (std::size_t i = it->second.first; i != kEnd; i = next_[i]) {
            Element& candidate = elements[i];
            if (canAddQuantity(candidate.quantity(), e.quantity()))
                return &candidate;
        }
        return nullptr;
    }

    void elementAppended(const ElementList& elements) { add(elements.back(), elements.size() - 1); }

    // A new id's texts; elements that already named the id (without a record) now have them.
    void infoAdded(ElementList& elements, std::uint16_t id, std::uint32_t infoClass)
    {
        std::uint32_t& c = infoSlot(id);
        if (c != kNone)
            return;
        c = infoClass;
        const auto waiting = unknownIds_.find(id);
        if (waiting == unknownIds_.end())
            return;
        for (const std::size_t i : waiting->second) {
            unlink(elementKey(elements[i], blank_), i);
            linkInOrder(elementKey(elements[i], infoClass), i);
        }
        unknownIds_.erase(waiting);
    }

  private:
    static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
    using Chain = std::pair<std::size_t, std::size_t>; // first and last position

    void add(const Element& e, std::size_t i)
    {
        const std::uint16_t id = e.addInfoId();
        std::uint32_t c = id < info_.size() ? info_[id] : kNone;
        if (c == kNone) {
            c = blank_;
            if (id != 0) // id 0 is never handed out
                unknownIds_[id].push_back(i);
        }
        next_.push_back(kEnd);
        const auto [it, inserted] = groups_.try_emplace(elementKey(e, c), Chain{i, i});
        if (!inserted) {
            next_[it->second.second] = i;
            it->second.second = i;
        }
    }

    void unlink(const ElementKey& key, std::size_t i)
    {
        const auto it = groups_.find(key);
        Chain& chain = it->second;
        std::size_t before = kEnd;
        for (std::size_t j = chain.first; j != i; j = next_[j])
            before = j;
        if (before == kEnd)
            chain.first = next_[i];
        else
            next_[before] = next_[i];
        if (chain.second == i)
            chain.second = before;
        if (chain.first == kEnd)
            groups_.erase(it);
        next_[i] = kEnd;
    }

    void linkInOrder(const ElementKey& key, std::size_t i)
    {
        const auto [it, inserted] = groups_.try_emplace(key, Chain{i, i});
        if (inserted)
            return;
        Chain& chain = it->second;
        if (i < chain.first) {
            next_[i] = chain.first;
            chain.first = i;
            return;
        }
        std::size_t before = chain.first;
        while (next_[before] != kEnd && next_[before] < i)
            before = next_[before];
        next_[i] = next_[before];
        next_[before] = i;
        if (chain.second == before)
            chain.second = i;
    }

    std::uint32_t blank_;
    // Text class per information id, as far as ids are in use: a small job's merge does not
    // fill a table of every possible id.
    std::uint32_t& infoSlot(std::uint16_t id)
    {
        if (id >= info_.size())
            info_.resize(std::max<std::size_t>(id + 1, info_.size() * 2), kNone);
        return info_[id];
    }
    std::vector<std::uint32_t> info_;
    std::unordered_map<ElementKey, Chain, ElementKeyHash> groups_;
    std::vector<std::size_t> next_;
    std::unordered_map<std::uint16_t, std::vector<std::size_t>> unknownIds_;
};

// Hands out information ids as repeated nextFreeInfoId calls would: each time the smallest id
// 1..65535 not yet used. The target list's final order is settled once at the end.
class InfoIdAllocator {
  public:
    explicit InfoIdAllocator(const AddInfoList& info)
    {
        for (const AddInfoRecord& r : info)
            used_[r.id()] = true;
    }

    // 0 when every id is taken.
    std::uint16_t next()
    {
        while (cursor_ <= 65535 && used_[cursor_])
            ++cursor_;
        if (cursor_ > 65535)
            return 0;
        used_[cursor_] = true;
        return static_cast<std::uint16_t>(cursor_);
    }

  private:
    std::vector<bool> used_ = std::vector<bool>(65536, false);
    std::uint32_t cursor_ = 1;
};

} // namespace

MergeReport mergeJob(Job& target, const Job& source, const BoardCatalogue& boards, const EdgeBandCatalogue& bands,
                     MergeOptions options)
{
    MergeReport report;

    // Edge bands by code.
    std::string missingBands;
    std::string keptBands;
    for (const JobEdgeBand& band : source.edgeBands) {
        if (findBandByCode(target.edgeBands, band.code()) != nullptr)
            continue;
        if (const EdgeBandType* fromCatalogue = findEdgeBandByCode(bands, band.code())) {
            if (addCatalogueBand(target.edgeBands, *fromCatalogue, band) != nullptr)
                ++report.bandsAdded;
            continue;
        }
        if (options.keepUnknownBands) {
            if (const int id = firstFreeId(target.edgeBands); id > 0) {
                JobEdgeBand kept;
                kept.setId(static_cast<std::uint16_t>(id));
                kept.setCode(band.code());
                kept.setLabel(band.label().empty() ? band.code() : band.label());
                target.edgeBands.push_back(kept);
                keptBands += missingLine(band.code(), kept.label());
                ++report.bandsKept;
                continue;
            }
        }
        missingBands += missingLine(band.code(), band.label());
        ++report.bandsMissing;
    }
    if (report.bandsKept > 0)
        report.text +=
            "Dodate kant trake kojih nema u katalogu (bez cene i debljine): " + std::to_string(report.bandsKept) +
            "\r" + keptBands;
    if (report.bandsMissing > 0) {
        report.text += "Ukupan broj nepostojecih kant traka: " + std::to_string(report.bandsMissing) +
                       "! Sledece kant trake nedostaju:\r" + missingBands +
                       "Sve stranice ucitanih elemenata koje se kantuju tim trakama - nece biti kantovane!";
    }

    // Materials by code.
    std::string missingMaterials;
    for (const JobMaterial& material : source.materials) {
        if (findBoardByCode(target.materials, material.code()) != nullptr)
            continue;
        if (const BoardMaterial* fromCatalogue = findBoardByCode(boards, material.code())) {
            appendCopy(target.materials, *fromCatalogue);
            ++report.materialsAdded;
            continue;
        }
        missingMaterials += missingLine(material.code(), material.label());
        ++report.materialsMissing;
    }
    if (report.materialsMissing > 0) {
        report.text += "Ukupan broj nepostojecih materijala: " + std::to_string(report.materialsMissing) +
                       "! Sledeci materijali nedostaju:\r" + missingMaterials +
                       "Svim elementima od tih materijala bice resetovan index materijala na \"0\"!";
    }

    // A side value that is a source band's id becomes the target band's id of the same code, or is
    // removed when the target has none; any other value is left as it is. Only removal counts: a
    // target band of that code keeps the side banded whatever id a damaged file gave it.
    constexpr int kKeepSide = -1;
    constexpr int kRemoveSide = -2;
    std::array<int, kMaxSide + 1> sideMap;
    sideMap.fill(kKeepSide);
    for (int id = 1; id <= kMaxSide; ++id) {
        if (const JobEdgeBand* band = findBandById(source.edgeBands, static_cast<std::uint16_t>(id))) {
            const JobEdgeBand* same = findBandByCode(target.edgeBands, band->code());
            sideMap[static_cast<std::size_t>(id)] = same ? static_cast<std::uint8_t>(same->id()) : kRemoveSide;
        }
    }
    // Source material position -> target position of the same code (0 when none).
    std::vector<std::uint16_t> materialMap(source.materials.size() + 1, 0);
    for (std::size_t i = 0; i < source.materials.size(); ++i) {
        const FoundBoard same = findBoardWithPosition(target.materials, source.materials[i].code(), 1);
        materialMap[i + 1] = same.record ? static_cast<std::uint16_t>(same.position) : 0;
    }

    InfoClasses classes;
    TargetIndex index(target, classes);
    InfoIdAllocator ids(target.addInfo);
    AddInfoList newInfo;
    std::string unbanded;
    std::string materialReset;
    target.elements.reserve(target.elements.size() + source.elements.size());
    const std::uint32_t blankClass = classes.classOf(AddInfoRecord{});

    // Each source id's first record (the one that counts) and its text class.
    struct SourceInfo {
        const AddInfoRecord* record = nullptr;
        std::uint32_t infoClass = 0;
    };
    std::uint16_t highestSourceId = 0;
    for (const AddInfoRecord& r : source.addInfo)
        highestSourceId = std::max(highestSourceId, r.id());
    std::vector<SourceInfo> sourceInfo(std::size_t{highestSourceId} + 1);
    const auto sourceInfoOf = [&](std::uint16_t id) { return id < sourceInfo.size() ? sourceInfo[id] : SourceInfo{}; };
    for (const AddInfoRecord& r : source.addInfo) {
        SourceInfo& slot = sourceInfo[r.id()];
        if (slot.record == nullptr)
            slot = {&r, classes.classOf(r)};
    }

    for (std::size_t n = 0; n < source.elements.size(); ++n) {
        const Element& incoming = source.elements[n];
        const std::size_t number = n + 1;
        const SourceInfo own = incoming.addInfoId() != 0 ? sourceInfoOf(incoming.addInfoId()) : SourceInfo{};
        const AddInfoRecord* ownInfo = own.record;
        const std::uint32_t contentsClass = ownInfo ? own.infoClass : blankClass;

        Element copy = incoming;
        copy.setLink(0);
        int removed = 0;
        std::array<std::uint8_t, 4> sides = copy.edges();
        for (std::uint8_t& side : sides) {
            if (side == 0)
                continue;
            const int mapped = sideMap[side];
            if (mapped == kKeepSide)
                continue;
            if (mapped == kRemoveSide) {
                ++removed;
                side = 0;
            } else {
                side = static_cast<std::uint8_t>(mapped);
            }
        }
        copy.setEdges(sides);
        const auto sizeText = [&copy] {
            std::string size = std::to_string(copy.length());
            size += " x ";
            size += std::to_string(copy.width());
            return size;
        };
        if (removed > 0) {
            unbanded += twoDigits(number) + ". element \"" + sizeText() + "\" - uklonjeno kantovanje sa " +
                        std::to_string(removed) + " stranice!\r";
        }

        bool reset = false;
        if (copy.materialIndex() != 0 && copy.materialIndex() <= source.materials.size()) {
            copy.setMaterialIndex(materialMap[copy.materialIndex()]);
            if (copy.materialIndex() == 0) {
                reset = true;
                materialReset += twoDigits(number) + ". element \"" + sizeText() + "\" - uklonjen index materijala!\r";
            }
        }
        if (removed > 0 || reset)
            report.repairs.push_back({number, removed, reset});

        if (Element* same = index.findRoomFor(target.elements, copy, contentsClass)) {
            same->setQuantity(static_cast<std::uint16_t>(same->quantity() + copy.quantity()));
            continue;
        }

        copy.setAddInfoId(0);
        if (ownInfo != nullptr) {
            if (const std::uint16_t id = ids.next(); id != 0) {
                AddInfoRecord& added = newInfo.emplace_back(*ownInfo);
                added.setId(id);
                added.setLink(0);
                index.infoAdded(target.elements, id, contentsClass);
                copy.setAddInfoId(id);
            } else {
                ++report.infoDropped;
            }
        }
        target.elements.push_back(copy);
        index.elementAppended(target.elements);
    }

    if (!unbanded.empty())
        report.text += "Uklonjeno kantovanje sa sledecih elemenata:\r" + unbanded;
    if (!materialReset.empty())
        report.text += "Uklonjen nepostojeci materijal sa elemenata:\r" + materialReset;

    // Each new id was taken after sorting the list by id and then appended: the list ends sorted
    // with the last new record behind the others.
    // New ids are handed out in rising order and are unused in the target, so sorting the
    // target's own records (stably) and merging the new ones in gives the same list.
    if (!newInfo.empty()) {
        const auto byId = [](const AddInfoRecord& a, const AddInfoRecord& b) { return a.id() < b.id(); };
        if (!std::is_sorted(target.addInfo.begin(), target.addInfo.end(), byId))
            std::stable_sort(target.addInfo.begin(), target.addInfo.end(), byId);
        const std::size_t own = target.addInfo.size();
        target.addInfo.reserve(own + newInfo.size());
        target.addInfo.insert(target.addInfo.end(), std::make_move_iterator(newInfo.begin()),
                              std::make_move_iterator(newInfo.end() - 1));
        std::inplace_merge(target.addInfo.begin(), target.addInfo.begin() + static_cast<std::ptrdiff_t>(own),
                           target.addInfo.end(), byId);
        target.addInfo.push_back(newInfo.back());
    }

    for (const BillingItem& item : source.openItems)
        target.openItems.emplace_back(item).setLink(0);
    for (const BillingItem& item : source.bookedItems)
        target.bookedItems.emplace_back(item).setLink(0);
    return report;
}

} // namespace korvadel
