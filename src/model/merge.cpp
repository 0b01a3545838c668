#include "model/merge.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>
#include <unordered_map>

#include "model/catalogue.h"
#include "model/element_list.h"
#include "model/side_lists.h"
#include "util/bytes.h"

namespace korvadel {

namespace {

constexpr int kMaxSide = 255;

// Report numbers have at least two digits.
std::string elementNumber(std::size_t n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

std::string missingLine(std::string_view code, std::string_view label)
{
    std::string line = "Sifra: \"";
    line += code;
    line += "\", oznaka: \"";
    line += label;
    line += "\"\r";
    return line;
}

// Elements that sameElementIgnoringInfo holds for have equal keys: an element without texture
// may match its rotated copy, so its shape is taken in the smaller of its two rotations.
std::string shapeKey(const Element& e)
{
    const ElementShape shape = canonicalShape(e);
    std::string key(15, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(key.data());
    p[0] = e.texture();
    putI32(p + 1, shape.length);
    putI32(p + 5, shape.width);
    std::memcpy(p + 9, shape.edges.data(), 4);
    p[13] = e.priority();
    p[14] = e.markFlag();
    key += e.labelView();
    return key;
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

// The target's elements grouped by shape key, and the information texts by id, so that finding
// an equal element does not walk the whole list for every incoming one.
class TargetIndex {
  public:
    explicit TargetIndex(const Job& target)
    {
        for (const AddInfoRecord& r : target.addInfo)
            info_.try_emplace(r.id(), infoKey(r)); // the first record of an id is the one that counts
        for (std::size_t i = 0; i < target.elements.size(); ++i)
            shapes_[shapeKey(target.elements[i])].push_back(i);
    }

    // The first equal element with the same information texts that can still take `quantity`.
    [[nodiscard]] Element* findRoomFor(ElementList& elements, const Element& e, const std::string& contents)
    {
        const auto it = shapes_.find(shapeKey(e));
        if (it == shapes_.end())
            return nullptr;
        for (const std::size_t i : it->second) {
            Element& candidate = elements[i];
            if (infoTextsOf(candidate.addInfoId()) == contents && canAddQuantity(candidate.quantity(), e.quantity()))
                return &candidate;
        }
        return nullptr;
    }

    void elementAppended(const ElementList& elements)
    {
        shapes_[shapeKey(elements.back())].push_back(elements.size() - 1);
    }
    void infoAdded(std::uint16_t id, std::string contents) { info_.try_emplace(id, std::move(contents)); }

  private:
    [[nodiscard]] const std::string& infoTextsOf(std::uint16_t id) const
    {
        static const std::string blank = infoKey(AddInfoRecord{});
        const auto it = info_.find(id);
        return it == info_.end() ? blank : it->second;
    }

    std::unordered_map<std::string, std::vector<std::size_t>> shapes_;
    std::unordered_map<std::uint16_t, std::string> info_;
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

MergeReport mergeJob(Job& target, const Job& source, const BoardCatalogue& boards, const EdgeBandCatalogue& bands)
{
    MergeReport report;

    // Edge bands by code.
    std::string missingBands;
    for (const JobEdgeBand& band : source.edgeBands) {
        if (findBandByCode(target.edgeBands, band.code()) != nullptr)
            continue;
        if (const EdgeBandType* fromCatalogue = findEdgeBandByCode(bands, band.code())) {
            if (addCatalogueBand(target.edgeBands, *fromCatalogue) != nullptr)
                ++report.bandsAdded;
            continue;
        }
        missingBands += missingLine(band.code(), band.label());
        ++report.bandsMissing;
    }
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
            JobMaterial& added = target.materials.emplace_back(*fromCatalogue);
            added.setLink(0);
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

    // A side value that is a source band's id becomes the target band's id of the same code, or 0
    // when the target has none; any other value is left as it is (-1).
    std::array<int, kMaxSide + 1> sideMap;
    sideMap.fill(-1);
    for (int id = 1; id <= kMaxSide; ++id) {
        if (const JobEdgeBand* band = findBandById(source.edgeBands, static_cast<std::uint16_t>(id))) {
            const JobEdgeBand* same = findBandByCode(target.edgeBands, band->code());
            sideMap[static_cast<std::size_t>(id)] = same ? static_cast<std::uint8_t>(same->id()) : 0;
        }
    }
    // Source material position -> target position of the same code (0 when none).
    std::vector<std::uint16_t> materialMap(source.materials.size() + 1, 0);
    for (std::size_t i = 0; i < source.materials.size(); ++i) {
        const FoundBoard same = findBoardWithPosition(target.materials, source.materials[i].code(), 1);
        materialMap[i + 1] = same.record ? static_cast<std::uint16_t>(same.position) : 0;
    }

    TargetIndex index(target);
    InfoIdAllocator ids(target.addInfo);
    AddInfoList newInfo;
    std::string unbanded;
    std::string materialReset;
    target.elements.reserve(target.elements.size() + source.elements.size());
    static const AddInfoRecord blankInfo{};

    std::unordered_map<std::uint16_t, const AddInfoRecord*> sourceInfo;
    for (const AddInfoRecord& r : source.addInfo)
        sourceInfo.try_emplace(r.id(), &r); // the first record of an id is the one that counts

    for (std::size_t n = 0; n < source.elements.size(); ++n) {
        const Element& incoming = source.elements[n];
        const std::size_t number = n + 1;
        const auto found = incoming.addInfoId() != 0 ? sourceInfo.find(incoming.addInfoId()) : sourceInfo.end();
        const AddInfoRecord* ownInfo = found != sourceInfo.end() ? found->second : nullptr;
        AddInfoRecord contents = ownInfo ? *ownInfo : blankInfo;

        Element copy = incoming;
        copy.setLink(0);
        int removed = 0;
        std::array<std::uint8_t, 4> sides = copy.edges();
        for (std::uint8_t& side : sides) {
            if (side == 0)
                continue;
            const int mapped = sideMap[side];
            if (mapped < 0)
                continue;
            if (mapped == 0)
                ++removed;
            side = static_cast<std::uint8_t>(mapped);
        }
        copy.setEdges(sides);
        const std::string size = std::to_string(copy.length()) + " x " + std::to_string(copy.width());
        if (removed > 0) {
            unbanded += elementNumber(number) + ". element \"" + size + " - uklonjeno kantovanje sa " +
                        std::to_string(removed) + " stranice!\r";
        }

        bool reset = false;
        if (copy.materialIndex() != 0 && copy.materialIndex() <= source.materials.size()) {
            copy.setMaterialIndex(materialMap[copy.materialIndex()]);
            if (copy.materialIndex() == 0) {
                reset = true;
                materialReset += elementNumber(number) + ". element \"" + size + " - uklonjen index materijala!\r";
            }
        }
        if (removed > 0 || reset)
            report.repairs.push_back({number, removed, reset});

        const std::string contentsKey = infoKey(contents);
        if (Element* same = index.findRoomFor(target.elements, copy, contentsKey)) {
            same->setQuantity(static_cast<std::uint16_t>(same->quantity() + copy.quantity()));
            continue;
        }

        copy.setAddInfoId(0);
        if (contents.id() != 0) {
            if (const std::uint16_t id = ids.next(); id != 0) {
                contents.setId(id);
                contents.setLink(0);
                newInfo.push_back(contents);
                index.infoAdded(id, contentsKey);
                copy.setAddInfoId(id);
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
    if (!newInfo.empty()) {
        target.addInfo.insert(target.addInfo.end(), newInfo.begin(), newInfo.end() - 1);
        std::stable_sort(target.addInfo.begin(), target.addInfo.end(),
                         [](const AddInfoRecord& a, const AddInfoRecord& b) { return a.id() < b.id(); });
        target.addInfo.push_back(newInfo.back());
    }

    for (const BillingItem& item : source.openItems)
        target.openItems.emplace_back(item).setLink(0);
    for (const BillingItem& item : source.bookedItems)
        target.bookedItems.emplace_back(item).setLink(0);
    return report;
}

} // namespace korvadel
