/*
 * Implements the side-list operations of a job: edge bands, additional-information records and
 * billing items. Lookups scan the list from the front, so the first match wins, and positions come
 * back 1-based with 0 meaning none. Band ids 1..255 feed the used-length totals, the cut sizes and
 * the fixed-size records of band files. Information records are tied to elements only through each
 * element's addInfoId, so purgedCopy and compact must rewrite both lists together. nextFreeInfoId
 * reorders the list in place, so positions or pointers taken before it can refer to other records
 * afterwards.
 */
#include "model/lists/side_lists.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/lists/catalogue.h"
#include "util/atomic_file.h"
#include "util/bytes.h"
#include "util/letter_case.h"
#include "util/readable_file.h"
#include "util/real48.h"

namespace korvadel {

// --- edge bands ---------------------------------------------------------------------------------

const JobEdgeBand* findBandByCode(const JobEdgeBandList& bands, std::string_view code)
{
    // The code comparison ignores case, so a later band whose code differs only in case is never
    // returned.
    for (const JobEdgeBand& b : bands)
        if (equalsIgnoringCase(b.code(), code))
            return &b;
    return nullptr;
}

const JobEdgeBand* findBandById(const JobEdgeBandList& bands, std::uint16_t id)
{
    for (const JobEdgeBand& b : bands)
        if (b.id() == id)
            return &b;
    return nullptr;
}

long positionOfId(const JobEdgeBandList& bands, std::uint16_t id)
{
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (bands[i].id() == id)
            return static_cast<long>(i + 1);
    return 0;
}

bool idExists(const JobEdgeBandList& bands, std::uint16_t id)
{
    return findBandById(bands, id) != nullptr;
}

int firstFreeId(const JobEdgeBandList& bands)
{
    // Only ids below 256 are marked, and only 1..255 are searched. For example, ids {1, 2, 4, 300}
    // give 3.
    std::array<bool, 256> used{};
    for (const JobEdgeBand& b : bands)
        if (b.id() < used.size())
            used[b.id()] = true;
    for (int id = 1; id <= 255; ++id)
        if (!used[static_cast<std::size_t>(id)])
            return id;
    return -1;
}

double computeUsedLength(const ElementList& elements, std::uint16_t id, std::int32_t allowanceMm)
{
    // Id 0 marks an unbanded side; without this check every unbanded side would be summed as if it
    // were a band.
    if (id == 0)
        return 0.0;
    // Each element's millimetres are exact in 64 bits. The total is a double: exact up to 2^53 mm,
    // and it cannot overflow on the absurd sizes and counts a damaged file may hold.
    double sum = 0;
    const std::int64_t allowance = allowanceMm;
    // Example with allowance 20: a 600 x 400 element, quantity 2, with top and left on this band
    // gives t = 620 + 420 = 1040 and adds 2080 mm, so the result is 2.08 m.
    for (const Element& e : elements) {
        std::int64_t t = 0;
        if (e.edgeTop() == id)
            t += allowance + e.length();
        if (e.edgeBottom() == id)
            t += allowance + e.length();
        if (e.edgeLeft() == id)
            t += allowance + e.width();
        if (e.edgeRight() == id)
            t += allowance + e.width();
        // The product is taken in 64 bits and converted only afterwards, so a large quantity
        // cannot overflow an int.
        sum += static_cast<double>(t * e.quantity());
    }
    return sum / 1000.0;
}

void refreshUsedLengths(JobEdgeBandList& bands, const ElementList& elements, std::int32_t allowanceMm)
{
    for (JobEdgeBand& b : bands)
        b.setUsedLength(computeUsedLength(elements, b.id(), allowanceMm));
}

Element cutSizeElement(const Element& e, const JobEdgeBandList& bands, bool finishedSizes)
{
    if (!finishedSizes)
        return e;
    const auto thickness = [&bands](std::uint8_t id) {
        const JobEdgeBand* band = id == 0 ? nullptr : findBandById(bands, id);
        const double t = band != nullptr ? band->thickness() : 0;
        // A damaged record's negative or not-a-number thickness takes nothing off.
        return std::isfinite(t) && t > 0 ? t : 0.0;
    };
    // A size of 0 or less, or nothing to take off, returns the size unchanged; a cut that would go
    // below 0 is clamped to 0. Example: 600 with 0.45 on both left and right gives round(599.1) =
    // 599.
    const auto less = [](std::int32_t size, double off) {
        if (off <= 0 || size <= 0)
            return size;
        const double cut = std::round(static_cast<double>(size) - off);
        return cut > 0 ? static_cast<std::int32_t>(cut) : 0;
    };
    Element cut = e;
    cut.setLength(less(e.length(), thickness(e.edgeLeft()) + thickness(e.edgeRight())));
    cut.setWidth(less(e.width(), thickness(e.edgeTop()) + thickness(e.edgeBottom())));
    return cut;
}

void sortById(JobEdgeBandList& bands, bool keepOrder)
{
    if (keepOrder)
        return;
    // The sort is stable, so bands with equal ids keep their relative order.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const JobEdgeBand& a, const JobEdgeBand& b) { return a.id() < b.id(); });
}

void takeCatalogueValues(JobEdgeBand& band, const EdgeBandType& catalogueBand, bool withPrice)
{
    if (withPrice && tryEncodeReal48(catalogueBand.price()))
        band.setPrice(catalogueBand.price());
    if (tryEncodeReal48(catalogueBand.thickness()))
        band.setThickness(catalogueBand.thickness());
}

JobEdgeBand* addCatalogueBand(JobEdgeBandList& bands, const EdgeBandType& catalogueBand, const JobEdgeBand& standIn)
{
    // The free id is checked first, so a full list adds nothing and returns nullptr.
    const int id = firstFreeId(bands);
    if (id < 0)
        return nullptr;
    JobEdgeBand band;
    band.setCode(catalogueBand.code());
    band.setLabel(catalogueBand.label());
    band.setPrice(standIn.price());
    band.setThickness(standIn.thickness());
    takeCatalogueValues(band, catalogueBand);
    band.setId(static_cast<std::uint16_t>(id));
    bands.push_back(band);
    return &bands.back();
}

namespace {

// Reads up to `size` bytes; returns the count read, or -1 on a read error.
long readFully(int fd, std::uint8_t* data, std::size_t size)
{
    // A read may return fewer bytes than asked for, so it loops; EINTR is retried, and a return of
    // 0 ends the loop with a short count.
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long>(got);
}

} // namespace

ResultCode readBandFile(JobEdgeBandList& bands, const std::string& path)
{
    struct stat st {};
    // Checking with stat first tells a missing file apart from one that exists but cannot be
    // opened.
    if (::stat(path.c_str(), &st) != 0)
        return rc::FileNotFound;
    const ReadableFile file(path, kMaxBandFileSize);
    if (file.refusal() != ReadRefusal::None)
        return file.refusal() == ReadRefusal::TooLarge ? rc::FileCorrupted : rc::FileAccessError;
    const int fd = file.fd();
    ResultCode result = rc::Ok;
    std::array<std::uint8_t, JobEdgeBand::kSize> block{};
    for (;;) {
        // A return of 0 means a clean end at a record boundary. A short record, or the -1 of a
        // read error, differs from the block size and becomes FileCorrupted.
        const long n = readFully(fd, block.data(), block.size());
        if (n == 0)
            break;
        if (n != static_cast<long>(block.size())) {
            result = rc::FileCorrupted;
            break;
        }
        bands.push_back(recordFromBytes<JobEdgeBand>(block));
    }
    return result;
}

ResultCode writeBandFile(const JobEdgeBandList& bands, const std::string& path, bool append)
{
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    WriteFailureCodes codes;
    // An existing file that is being appended to reports an open failure as an access error;
    // otherwise it is a create error.
    codes.create = (append && exists) ? rc::FileAccessError : rc::FileCreateError;
    codes.write = rc::DiscFull;
    AtomicFileWriter writer(path, codes);
    if (const ResultCode opened = writer.open(append); opened != rc::Ok)
        return opened;
    for (const JobEdgeBand& b : bands) {
        // The link slot is cleared only in the written copy, so the list in memory is unchanged.
        JobEdgeBand stored = b;
        stored.setLink(0);
        // Writing stops at the first failed record, and the result of commit is what gets
        // returned.
        if (!writer.write(stored.span()))
            break;
    }
    return writer.commit();
}

// --- additional information ---------------------------------------------------------------------

const AddInfoRecord* findInfo(const AddInfoList& info, std::uint16_t id)
{
    return findInfoWithPosition(info, id).record;
}

FoundInfo findInfoWithPosition(const AddInfoList& info, std::uint16_t id)
{
    for (std::size_t i = 0; i < info.size(); ++i)
        if (info[i].id() == id)
            return {&info[i], static_cast<long>(i + 1)};
    return {};
}

std::uint16_t nextFreeInfoId(AddInfoList& info)
{
    const auto byId = [](const AddInfoRecord& a, const AddInfoRecord& b) { return a.id() < b.id(); };
    // Records are large and the list is usually in order already (it is sorted on every call).
    if (!std::is_sorted(info.begin(), info.end(), byId))
        std::stable_sort(info.begin(), info.end(), byId);
    // Walks the sorted ids looking for the first gap; ids below the candidate (0 and duplicates)
    // are passed over. Example: {0, 1, 2, 2, 5} moves the candidate to 3 and then stops at 5,
    // giving 3.
    std::uint32_t candidate = 1;
    for (const AddInfoRecord& r : info) {
        if (r.id() == candidate)
            ++candidate;
        else if (r.id() > candidate)
            break;
    }
    // The candidate reaches 65536 only when every id 1..65535 is present.
    return candidate <= 65535 ? static_cast<std::uint16_t>(candidate) : 0;
}

bool sameInfo(const AddInfoRecord& a, const AddInfoRecord& b)
{
    // Fields are numbered from 1 to kFieldCount and compared by their views; the first difference
    // ends the comparison.
    for (int i = 1; i <= AddInfoRecord::kFieldCount; ++i)
        if (a.fieldView(i) != b.fieldView(i))
            return false;
    return true;
}

void deleteInfo(AddInfoList& info, const AddInfoRecord* record)
{
    // A pointer that is not into this list's storage is ignored, and nothing is erased.
    if (record == nullptr || info.empty() || record < info.data() || record >= info.data() + info.size())
        return;
    info.erase(info.begin() + (record - info.data()));
}

AddInfoList purgedCopy(const AddInfoList& info, const ElementList& elements)
{
    // The tables hold one entry for every 16-bit id, so any addInfoId can index them without a
    // range check.
    std::vector<bool> used(65536, false);
    for (const Element& e : elements)
        used[e.addInfoId()] = true;
    // An element refers to the first record with its id; a later record with the same id is
    // referred to by nobody.
    std::vector<bool> taken(65536, false);
    AddInfoList out;
    for (const AddInfoRecord& r : info) {
        if (r.id() == 0 || !used[r.id()] || taken[r.id()])
            continue;
        taken[r.id()] = true;
        out.push_back(r);
    }
    return out;
}

std::size_t compact(ElementList& elements, AddInfoList& info, const ElementList& source)
{
    ElementList copy = source; // the source may be `elements` itself
    AddInfoList kept = purgedCopy(info, copy);
    // The count covers id-0 records, unreferenced ones and later duplicates.
    const std::size_t removed = info.size() - kept.size();
    // Old id -> new number; 0 for ids without a kept record, which then refer to nothing, as before.
    std::vector<std::uint16_t> newId(65536, 0);
    // Kept records are numbered in list order. Example: kept ids 7, 3, 9 become 1, 2, 3; an
    // element on 3 gets 2, and an element on 5 (no kept record) gets 0.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const auto number = static_cast<std::uint16_t>(i + 1);
        newId[kept[i].id()] = number;
        kept[i].setId(number);
    }
    for (Element& e : copy)
        e.setAddInfoId(newId[e.addInfoId()]);
    elements = std::move(copy);
    info = std::move(kept);
    return removed;
}

// --- billing items ------------------------------------------------------------------------------

FoundItem findItemByLabel(const BillingItemList& items, std::string_view label)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (equalsIgnoringCase(items[i].label(), label))
            return {&items[i], static_cast<long>(i + 1)};
    return {};
}

bool billingItemBefore(const BillingItem& a, const BillingItem& b)
{
    // The comparison is byte-wise and case-sensitive, unlike findItemByLabel, which ignores case.
    const int byLabel = a.labelView().compare(b.labelView());
    if (byLabel != 0)
        return byLabel < 0;
    return a.codeView() < b.codeView();
}

void sortItems(BillingItemList& items)
{
    std::stable_sort(items.begin(), items.end(), billingItemBefore);
}

CatalogueItemResult makeCatalogueItem(const OtherMaterialCatalogue& catalogue, std::string_view code, double quantity)
{
    CatalogueItemResult result;
    const OtherMaterial* found = findOtherByCode(catalogue, code);
    if (found == nullptr)
        return result;
    result.item.setLabel(found->label());
    result.item.setCode(found->code());
    result.item.setPrice(found->pricePerUnit());
    result.item.setQuantity(quantity);
    // Every catalogue item is created with both flags set to 1.
    result.item.setFlag83(1);
    result.item.setFlag84(1);
    result.found = true;
    return result;
}

bool addCatalogueItem(BillingItemList& openItems, const OtherMaterialCatalogue& catalogue, std::string_view code,
                      double quantity)
{
    const CatalogueItemResult made = makeCatalogueItem(catalogue, code, quantity);
    if (!made.found)
        return false;
    // The item is built completely before it is pushed, so a quantity that throws leaves the list
    // untouched; sorting then puts the new item at its label and code position.
    openItems.push_back(made.item);
    sortItems(openItems);
    return true;
}

} // namespace korvadel
