/*
 * Merges this program's edited catalogue with the file's current one, against the version both
 * started from, matching records by code with letter case ignored. mergeCatalogue indexes the
 * three lists, walks the codes of mine and then those of disk, and lets resolve pick which version
 * of each code stays. Where both sides changed one existing record, mergeRecord compares it field
 * by field over the byte ranges in the tables below. Refusals are collected in the result's
 * conflicts, and tookOthers marks a result that holds the other program's changes.
 */
#include "model/lists/catalogue_merge.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace korvadel {

namespace {

// A field as a slice of the record's stored bytes: key names it in conflict messages, and offset
// and size say where it lies.
struct FieldRange {
    const char* key;
    std::size_t offset;
    std::size_t size;
};

// The values of a record that are merged one by one; the link slot is left out, every other byte
// belongs to one of them (the bytes no field names form "other").
constexpr std::array kBoardRanges{
    FieldRange{"length", 0, 4},      FieldRange{"width", 4, 4},        FieldRange{"other", 8, 4},
    FieldRange{"grain", 12, 1},      FieldRange{"price", 13, 8},       FieldRange{"stock", 21, 4},
    FieldRange{"label", 25, 41},     FieldRange{"code", 66, 11},       FieldRange{"aux text", 77, 32},
    FieldRange{"critical stock", 109, 2}, FieldRange{"aux number", 111, 2}, FieldRange{"other", 117, 3},
};
// Bytes 92 to 95 fall in no range here, as 113 to 116 do in the board table, so they are never
// compared and the result keeps disk's.
constexpr std::array kBandRanges{
    FieldRange{"label", 0, 61},      FieldRange{"code", 61, 31},      FieldRange{"stock", 96, 4},
    FieldRange{"critical stock", 100, 4}, FieldRange{"width", 104, 2}, FieldRange{"thickness", 106, 8},
    FieldRange{"price", 114, 8},     FieldRange{"other", 122, 31},    FieldRange{"oversize", 153, 4},
    FieldRange{"other", 157, 113},
};
constexpr std::array kItemRanges{
    FieldRange{"label", 0, 61},  FieldRange{"code", 61, 62},   FieldRange{"other", 123, 2},
    FieldRange{"unit", 125, 11}, FieldRange{"price", 136, 6},  FieldRange{"stock", 142, 6},
    FieldRange{"critical stock", 148, 6}, FieldRange{"other", 154, 100},
};

// Picks the table at compile time; RecommendedBands never reaches it, because mergeRecord handles
// that type before calling it.
template <typename R> constexpr auto rangesOf()
{
    if constexpr (std::same_as<R, BoardMaterial>)
        return std::span<const FieldRange>(kBoardRanges);
    else if constexpr (std::same_as<R, EdgeBandType>)
        return std::span<const FieldRange>(kBandRanges);
    else
        return std::span<const FieldRange>(kItemRanges);
}

// The three versions of one record merged field by field into `disk`'s; the fields both changed
// differently stay as `disk` has them and are reported.
template <typename R>
R mergeRecord(const R& base, const R& mine, const R& disk, std::vector<CatalogueConflict>& conflicts)
{
    // A line of recommended bands is not split into fields. It gets here only when all three
    // versions exist and mine and disk differ from base and from each other, so the whole line is
    // reported and disk's is kept.
    if constexpr (std::same_as<R, RecommendedBands>) {
        conflicts.push_back({CatalogueConflict::Kind::BothChanged, mine.boardCode, "bands"});
        return disk;
    } else {
        // Starting from disk keeps its bytes wherever mine left a field alone, and in the bytes no
        // range covers.
        R result = disk;
        for (const FieldRange& f : rangesOf<R>()) {
            const auto* b = base.bytes().data() + f.offset;
            const auto* m = mine.bytes().data() + f.offset;
            const auto* d = disk.bytes().data() + f.offset;
            // Either this side did not change the field, or it changed it to what disk already
            // holds; disk's bytes are right either way.
            if (std::memcmp(m, b, f.size) == 0 || std::memcmp(m, d, f.size) == 0)
                continue;
            // Only this side changed the field, so mine's bytes replace disk's. Otherwise both
            // changed it differently (base price 10, mine 12, disk 11); 11 stays and a conflict is
            // reported.
            if (std::memcmp(d, b, f.size) == 0)
                std::memcpy(result.bytes().data() + f.offset, m, f.size);
            else
                conflicts.push_back({CatalogueConflict::Kind::BothChanged, mine.code(), f.key});
        }
        return result;
    }
}

} // namespace

std::string CatalogueConflict::text() const
{
    switch (kind) {
    case Kind::BothChanged:
        return code + ", " + field + ": changed by another program meanwhile; this change is not saved";
    case Kind::DeletedThere:
        return code + ": deleted by another program meanwhile; this change is not saved";
    case Kind::ChangedThere:
        return code + ": changed by another program meanwhile; it is not deleted";
    case Kind::AddedBoth:
        return code + ": added by another program too, differently; this one is not saved";
    }
    return code;
}

template <EditableCatalogueRecord R>
CatalogueMerge<R> mergeCatalogue(const std::vector<R>& base, const std::vector<R>& mine, const std::vector<R>& disk)
{
    using Index = std::unordered_map<std::string_view, const R*, CaseInsensitiveHash, CaseInsensitiveEqual>;
    // Emplace keeps the first record of a doubled code. The keys view the records' own bytes, so
    // the three lists must outlive these maps.
    const auto index = [](const std::vector<R>& list) {
        Index byCode;
        for (const R& r : list)
            byCode.emplace(r.codeView(), &r);
        return byCode;
    };
    const Index inBase = index(base);
    const Index inMine = index(mine);
    const Index onDisk = index(disk);
    const auto find = [](const Index& in, std::string_view code) -> const R* {
        const auto it = in.find(code);
        return it == in.end() ? nullptr : it->second;
    };
    // Two absent records count as the same; an absent and a present one never do.
    const auto same = [](const R* a, const R* b) {
        return a == nullptr ? b == nullptr : b != nullptr && sameCatalogueRecord(*a, *b);
    };

    CatalogueMerge<R> result;
    // What the record with this code becomes; nullptr: it is not in the result.
    const auto resolve = [&](std::string_view code, std::optional<R>& out) {
        const R* b = find(inBase, code);
        const R* m = find(inMine, code);
        const R* d = find(onDisk, code);
        const R* chosen = nullptr;
        if (same(m, b)) {
            chosen = d; // untouched here: as the other program left it
            // Any difference between disk and base is the other program's, and that includes
            // additions and deletions made there.
            if (!same(d, b))
                result.tookOthers = true;
        } else if (same(d, b) || same(d, m)) {
            // Either disk kept base or both sides made the same change (both deleting the record
            // included), so mine's version stays, or nothing if mine deleted it.
            chosen = m;
        } else if (m != nullptr && d != nullptr && b != nullptr) {
            out = mergeRecord(*b, *m, *d, result.conflicts);
            result.tookOthers = true;
            return;
        } else {
            using Kind = CatalogueConflict::Kind;
            // Only cases with an absent version remain. With no mine, it was deleted here and
            // changed there; with no disk, it was changed here and deleted there; otherwise both
            // added it differently. Disk's version, or its deletion, stays.
            const Kind kind = m == nullptr ? Kind::ChangedThere : d == nullptr ? Kind::DeletedThere : Kind::AddedBoth;
            result.conflicts.push_back({kind, std::string(code), {}});
            result.tookOthers = true;
            chosen = d;
        }
        if (chosen)
            out = *chosen;
    };

    // Codes already resolved, with case ignored. A code found in both lists, or twice in one, is
    // decided once, and later records with that code are skipped.
    std::unordered_set<std::string_view, CaseInsensitiveHash, CaseInsensitiveEqual> done;
    const auto take = [&](std::string_view code) {
        if (!done.insert(code).second)
            return;
        std::optional<R> record;
        resolve(code, record);
        if (record)
            result.merged.push_back(std::move(*record));
    };
    for (const R& r : mine)
        take(r.codeView());
    // Added there, or deleted here: resolve() says which stays.
    for (const R& r : disk)
        take(r.codeView());
    return result;
}

// The template is defined in this file, so it is instantiated here for the four record types the
// catalogues use.
template CatalogueMerge<BoardMaterial> mergeCatalogue(const BoardCatalogue&, const BoardCatalogue&,
                                                      const BoardCatalogue&);
template CatalogueMerge<EdgeBandType> mergeCatalogue(const EdgeBandCatalogue&, const EdgeBandCatalogue&,
                                                     const EdgeBandCatalogue&);
template CatalogueMerge<OtherMaterial> mergeCatalogue(const OtherMaterialCatalogue&, const OtherMaterialCatalogue&,
                                                      const OtherMaterialCatalogue&);
template CatalogueMerge<RecommendedBands> mergeCatalogue(const RecommendedBandsList&, const RecommendedBandsList&,
                                                         const RecommendedBandsList&);

} // namespace korvadel
