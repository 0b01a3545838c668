#pragma once
// Operations on a job's side lists: edge bands, additional information and billing items.
// Positions are 1-based.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/records/job.h"
#include "util/result_code.h"

namespace korvadel {

// Edge bands --------------------------------------------------------------------------------
[[nodiscard]] const JobEdgeBand* findBandByCode(const JobEdgeBandList& bands, std::string_view code);
[[nodiscard]] const JobEdgeBand* findBandById(const JobEdgeBandList& bands, std::uint16_t id);
[[nodiscard]] long positionOfId(const JobEdgeBandList& bands, std::uint16_t id); // 0 when none
[[nodiscard]] bool idExists(const JobEdgeBandList& bands, std::uint16_t id);
[[nodiscard]] int firstFreeId(const JobEdgeBandList& bands); // 1..255, -1 when all are used
// Metres of band `id` on the elements, each banded side counting its length plus the allowance.
[[nodiscard]] double computeUsedLength(const ElementList& elements, std::uint16_t id, std::int32_t allowanceMm);
void refreshUsedLengths(JobEdgeBandList& bands, const ElementList& elements, std::int32_t allowanceMm);
// The element at the size it is cut at. Sizes typed as finished sizes (`finishedSizes`) lose each
// banded side's band thickness: the top and bottom bands run along the length and come off the
// width, the left and right ones off the length; the result is rounded to the whole millimetre
// (a side of 0.45 mm band alone takes nothing off, two take 1 mm). A band the job lacks, or one
// without a thickness, takes nothing off. Otherwise, and for everything but the size, the
// element as it is. Every cut size (layouts, sheets, labels, quotes) comes from here.
[[nodiscard]] Element cutSizeElement(const Element& e, const JobEdgeBandList& bands, bool finishedSizes);
void sortById(JobEdgeBandList& bands, bool keepOrder);
// Ids run from 1 to 255, so a band file holds at most 255 records.
inline constexpr std::uint64_t kMaxBandFileSize = 255ULL * JobEdgeBand::kSize;
// Copies the catalogue's price (when `withPrice`) and thickness into a band. A damaged catalogue
// can hold a value the band record cannot store: such a value is not taken and the band keeps its
// own. Every copy of catalogue values into a job band goes through here.
void takeCatalogueValues(JobEdgeBand& band, const EdgeBandType& catalogueBand, bool withPrice = true);
// Adds a band taken from the catalogue with the first free id; nullptr when no id is free. Price
// and thickness come through takeCatalogueValues onto the values of `standIn` (zero by default).
JobEdgeBand* addCatalogueBand(JobEdgeBandList& bands, const EdgeBandType& catalogueBand,
                              const JobEdgeBand& standIn = JobEdgeBand{});
// Appends the 100-byte records of a band file; records read before a fault stay appended.
// rc::FileNotFound when it does not exist, rc::FileAccessError when it cannot be opened or is
// not a regular file, rc::FileCorrupted when it is larger than kMaxBandFileSize (nothing is
// read), a read fails or the file ends inside a record.
[[nodiscard]] ResultCode readBandFile(JobEdgeBandList& bands, const std::string& path);
// Crash-safe: the file is replaced (or appended to) only when everything was written. Link slots
// are written as 0.
[[nodiscard]] ResultCode writeBandFile(const JobEdgeBandList& bands, const std::string& path, bool append);

// Additional information --------------------------------------------------------------------
[[nodiscard]] const AddInfoRecord* findInfo(const AddInfoList& info, std::uint16_t id);
struct FoundInfo {
    const AddInfoRecord* record = nullptr;
    long position = 0;
};
[[nodiscard]] FoundInfo findInfoWithPosition(const AddInfoList& info, std::uint16_t id);
// Sorts the list by ascending id (stable) and returns the smallest free id 1..65535, 0 when none.
std::uint16_t nextFreeInfoId(AddInfoList& info);
[[nodiscard]] bool sameInfo(const AddInfoRecord& a, const AddInfoRecord& b);
void deleteInfo(AddInfoList& info, const AddInfoRecord* record);
// Drops id-0 records and records no element refers to (an element refers to the first record
// with its id, so a later record with the same id is dropped too).
[[nodiscard]] AddInfoList purgedCopy(const AddInfoList& info, const ElementList& elements);
// Elements become a copy of `source` and `info` its purged copy, renumbered 1, 2, 3 ... in list
// order, with the elements' addInfoId mapped along; an element whose id had no record gets 0.
// Returns how many records were removed.
std::size_t compact(ElementList& elements, AddInfoList& info, const ElementList& source);

// Billing items -----------------------------------------------------------------------------
struct FoundItem {
    const BillingItem* item = nullptr;
    long position = 0;
};
[[nodiscard]] FoundItem findItemByLabel(const BillingItemList& items, std::string_view label);
// The order of the open items: label, then code, both ascending in byte order.
[[nodiscard]] bool billingItemBefore(const BillingItem& a, const BillingItem& b);
void sortItems(BillingItemList& items);
// A new billing item for the catalogue entry with `code` (ignoring case) and the quantity: label,
// code and price from the catalogue, both flags set; `found` is false when the code is not in
// the catalogue. Throws Real48OverflowError for a quantity the record cannot store.
struct CatalogueItemResult {
    bool found = false;
    BillingItem item;
};
[[nodiscard]] CatalogueItemResult makeCatalogueItem(const OtherMaterialCatalogue& catalogue, std::string_view code,
                                                    double quantity);
// Adds the catalogue item with that code (and the chosen quantity) to the open items and sorts
// them; returns false (adding nothing) when the code is not in the catalogue. Throws
// Real48OverflowError (adding nothing) for a quantity the record cannot store.
bool addCatalogueItem(BillingItemList& openItems, const OtherMaterialCatalogue& catalogue, std::string_view code,
                      double quantity);

// Generic list helpers shared by every record list --------------------------------------------
template <typename List> [[nodiscard]] auto* nthRecord(List& list, long position)
{
    return (position < 1 || position > static_cast<long>(list.size())) ? nullptr
                                                                       : &list[static_cast<std::size_t>(position - 1)];
}

// A position outside 1..size leaves the list unchanged. Returns whether a record was removed.
template <typename List> bool deleteNth(List& list, long position)
{
    if (nthRecord(list, position) == nullptr)
        return false;
    list.erase(list.begin() + (position - 1));
    return true;
}

} // namespace korvadel
