#pragma once
// The workshop's catalogues: board materials, edge bands and other material, read from their
// files; lookups, filtered copies and sorts. Positions are 1-based, as the user sees them.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/job.h"
#include "model/lists/side_lists.h"
#include "util/bytes.h"
#include "util/readable_file.h"
#include "util/result_code.h"
#include "util/letter_case.h"

namespace korvadel {

template <typename R>
concept CatalogueRecord =
    std::same_as<R, BoardMaterial> || std::same_as<R, EdgeBandType> || std::same_as<R, OtherMaterial>;

// Shared list operations (removing a record: deleteNth of side_lists.h) ------------------------

template <CatalogueRecord R>
[[nodiscard]] std::size_t count(const std::vector<R>& list)
{
    return list.size();
}

template <CatalogueRecord R>
[[nodiscard]] const R* last(const std::vector<R>& list)
{
    return list.empty() ? nullptr : &list.back();
}

template <CatalogueRecord R>
[[nodiscard]] R* last(std::vector<R>& list)
{
    return list.empty() ? nullptr : &list.back();
}

// All bytes of the record are copied; the copy's link slot is cleared so it is stored as 0.
template <CatalogueRecord R>
R& appendCopy(std::vector<R>& list, const R& record)
{
    R& added = list.emplace_back(record);
    added.setLink(0);
    return added;
}

template <CatalogueRecord R>
[[nodiscard]] std::vector<R> copyList(const std::vector<R>& list)
{
    std::vector<R> copy;
    copy.reserve(list.size());
    for (const R& r : list)
        appendCopy(copy, r);
    return copy;
}

// nullptr when position < 1 or beyond the end.
template <CatalogueRecord R>
[[nodiscard]] const R* nth(const std::vector<R>& list, long position)
{
    return nthRecord(list, position);
}

template <CatalogueRecord R>
[[nodiscard]] R* nth(std::vector<R>& list, long position)
{
    return nthRecord(list, position);
}

// The first record whose code equals `code`, ignoring letter case.
template <CatalogueRecord R>
[[nodiscard]] const R* findByCode(const std::vector<R>& list, std::string_view code)
{
    for (const R& r : list)
        if (equalsIgnoringCase(r.codeView(), code))
            return &r;
    return nullptr;
}

template <CatalogueRecord R>
void freeAll(std::vector<R>& list)
{
    std::vector<R>().swap(list);
}

template <CatalogueRecord R>
void setMark(std::vector<R>& list, std::uint8_t mark)
{
    for (R& r : list)
        r.setMark(mark);
}

// Lookups --------------------------------------------------------------------------------------

// Lookups: codes and labels compare ignoring letter case.
[[nodiscard]] const BoardMaterial* findBoardByCode(const BoardCatalogue& boards, std::string_view code);
[[nodiscard]] const BoardMaterial* findBoardByLabel(const BoardCatalogue& boards, std::string_view label);
struct FoundBoard {
    const BoardMaterial* record = nullptr;
    long position = -1;
};
// selector 2 = by label, anything else = by code
[[nodiscard]] FoundBoard findBoardWithPosition(const BoardCatalogue& boards, std::string_view text, int selector);
[[nodiscard]] const EdgeBandType* findEdgeBandByCode(const EdgeBandCatalogue& bands, std::string_view code);
[[nodiscard]] const OtherMaterial* findOtherByCode(const OtherMaterialCatalogue& others, std::string_view code);

// Files ----------------------------------------------------------------------------------------

struct CatalogueReadResult {
    ResultCode code = rc::Ok;
    std::size_t recordsRead = 0;
    // Why the file was not read at all, when it was refused.
    ReadRefusal refusal = ReadRefusal::None;
};

// A catalogue file has no count, but every list the program stores is counted in 16 bits (and
// the board catalogue's position is kept so in Setup.Dat): a file of more records than that is
// refused before it is read.
inline constexpr std::uint64_t kMaxCatalogueRecords = 65535;
template <CatalogueRecord R>
inline constexpr std::uint64_t kMaxCatalogueFileSize = kMaxCatalogueRecords * R::kSize;

// Replaces `list` with the records of a catalogue file: rc::FileNotFound when it does not exist,
// rc::FileAccessError when it cannot be opened or is not a regular file, rc::FileCorrupted when
// it is larger than kMaxCatalogueFileSize (nothing is read), a read fails or the file ends inside
// a record (the complete records before it stay in the list). The file is made
// owner-writable first. Link slots are cleared; edge bands and other material get mark 1 on
// success (the board loader marks its records itself).
template <CatalogueRecord R>
[[nodiscard]] CatalogueReadResult loadCatalogueFile(const std::string& path, std::vector<R>& list);

// The reading part of the above on an open file descriptor, always from the file's start, so a
// retry after a failed read sees the whole file again.
template <CatalogueRecord R>
[[nodiscard]] CatalogueReadResult readCatalogueRecords(int fd, std::vector<R>& list);

// Filtered copies --------------------------------------------------------------------------------
// A field passes when it contains the filter, both upper-cased; an empty filter passes all.

// Each copy gets mark 1.
[[nodiscard]] BoardCatalogue filterBoards(const BoardCatalogue& boards, std::string_view codeFilter,
                                          std::string_view labelFilter);
// A width or thickness filter of 0 passes all; otherwise the value must be equal (thickness exactly).
// The width filter is the typed whole number as parsed: one outside 0..65535 matches no band.
[[nodiscard]] EdgeBandCatalogue filterEdgeBands(const EdgeBandCatalogue& bands, std::string_view codeFilter,
                                                std::string_view labelFilter, std::int32_t widthFilter,
                                                double thicknessFilter);
[[nodiscard]] OtherMaterialCatalogue filterOtherMaterials(const OtherMaterialCatalogue& others,
                                                          std::string_view codeFilter, std::string_view labelFilter);

// Sorts ----------------------------------------------------------------------------------------
// Stable and ascending; text keys compare the stored bytes (case-sensitive, a prefix first).
// An order outside the ones listed leaves the catalogue order.

// 0 code, label, price; 1 label, code, price; 2 number, code, label; 3 price, code, label;
// 4 price, label, code; 5 auxNumber, code, label; 6 auxText, code.
void sortBoards(BoardCatalogue& boards, int order);
// 0 label, code; 1 code, label.
void sortEdgeBands(EdgeBandCatalogue& bands, int order);
// 0 label, code; 1 code, label; 2 stock, label, code; 3 price per unit, label, code.
void sortOtherMaterials(OtherMaterialCatalogue& others, int order);

} // namespace korvadel
