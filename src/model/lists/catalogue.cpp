/*
 * Looks up, loads, filters and sorts the three material catalogues: boards, edge bands and other
 * materials. A catalogue file is a flat run of fixed-size records. loadCatalogueFile checks the
 * path and opens it within a size limit, then readCatalogueRecords turns the bytes into records
 * chunk by chunk. Sorts chain keys through stableSortByKeys: ties fall to the next key, and full
 * ties keep their previous order. Filters build new lists of copies that match every given filter.
 */
#include "model/lists/catalogue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <compare>
#include <type_traits>

#include "util/atomic_file.h"
#include "util/letter_case.h"

namespace korvadel {

namespace {

std::weak_ordering compareText(const std::string& a, const std::string& b)
{
    // std::string compares through char_traits<char>, which orders bytes as unsigned values:
    // Windows-1250 letters above 127 sort after ASCII, and a prefix comes first.
    return a <=> b;
}

// A NaN read from a damaged file must not break the sort's ordering: it goes after all numbers.
std::weak_ordering compareNumbers(double a, double b)
{
    // 1, NaN and 2 sort as 1, 2, NaN, and two NaNs are equivalent, which keeps the ordering a
    // strict weak one.
    if (a < b)
        return std::weak_ordering::less;
    if (b < a)
        return std::weak_ordering::greater;
    const bool aNaN = std::isnan(a);
    const bool bNaN = std::isnan(b);
    if (aNaN == bNaN)
        return std::weak_ordering::equivalent;
    return aNaN ? std::weak_ordering::greater : std::weak_ordering::less;
}

template <typename T>
    requires std::is_integral_v<T>
std::weak_ordering compareNumbers(T a, T b)
{
    return a <=> b;
}

// Keys compared in turn; the first that differs decides.
template <typename R, typename... Keys>
void stableSortByKeys(std::vector<R>& list, Keys... keys)
{
    // The ternary stops calling keys once one has decided. With byCode, byLabel and byBoardPrice,
    // two equal codes are decided by label, and prices are compared only when labels tie too.
    std::stable_sort(list.begin(), list.end(), [&](const R& a, const R& b) {
        std::weak_ordering result = std::weak_ordering::equivalent;
        ((result = (result != 0 ? result : keys(a, b))), ...);
        return result < 0;
    });
}

// These keys are generic, so the same code and label keys serve all three record types.
constexpr auto byCode = [](const auto& a, const auto& b) { return compareText(a.code(), b.code()); };
constexpr auto byLabel = [](const auto& a, const auto& b) { return compareText(a.label(), b.label()); };

constexpr auto byBoardPrice = [](const BoardMaterial& a, const BoardMaterial& b) {
    return compareNumbers(a.pricePerSquareMetre(), b.pricePerSquareMetre());
};
constexpr auto byBoardNumber = [](const BoardMaterial& a, const BoardMaterial& b) {
    return compareNumbers(a.number(), b.number());
};
constexpr auto byAuxNumber = [](const BoardMaterial& a, const BoardMaterial& b) {
    return compareNumbers(a.auxNumber(), b.auxNumber());
};
constexpr auto byAuxText = [](const BoardMaterial& a, const BoardMaterial& b) {
    return compareText(a.auxText(), b.auxText());
};
constexpr auto byStock = [](const OtherMaterial& a, const OtherMaterial& b) {
    return compareNumbers(a.stock(), b.stock());
};
constexpr auto byPricePerUnit = [](const OtherMaterial& a, const OtherMaterial& b) {
    return compareNumbers(a.pricePerUnit(), b.pricePerUnit());
};

} // namespace

// Lookups ----------------------------------------------------------------------------------------

const BoardMaterial* findBoardByCode(const BoardCatalogue& boards, std::string_view code)
{
    return findByCode(boards, code);
}

const BoardMaterial* findBoardByLabel(const BoardCatalogue& boards, std::string_view label)
{
    // A linear walk in which the first label equal ignoring case wins.
    for (const BoardMaterial& b : boards)
        if (equalsIgnoringCase(b.label(), label))
            return &b;
    return nullptr;
}

FoundBoard findBoardWithPosition(const BoardCatalogue& boards, std::string_view text, int selector)
{
    for (std::size_t i = 0; i < boards.size(); ++i) {
        // Selector 2 matches on label and any other value on code. The position counts from 1, so
        // a match at index 0 gives 1.
        const std::string key = selector == 2 ? boards[i].label() : boards[i].code();
        if (equalsIgnoringCase(key, text))
            return {&boards[i], static_cast<long>(i + 1)};
    }
    return {};
}

const EdgeBandType* findEdgeBandByCode(const EdgeBandCatalogue& bands, std::string_view code)
{
    return findByCode(bands, code);
}

const OtherMaterial* findOtherByCode(const OtherMaterialCatalogue& others, std::string_view code)
{
    return findByCode(others, code);
}

// Files ----------------------------------------------------------------------------------------

template <CatalogueRecord R>
CatalogueReadResult readCatalogueRecords(int fd, std::vector<R>& list)
{
    // The list is emptied first, so every failure below leaves only the records read before it.
    list.clear();
    CatalogueReadResult result;
    result.refusal = checkReadable(fd, kMaxCatalogueFileSize<R>);
    if (result.refusal != ReadRefusal::None) {
        // A file over the size limit counts as damaged; any other refusal counts as not
        // accessible.
        result.code = result.refusal == ReadRefusal::TooLarge ? rc::FileCorrupted : rc::FileAccessError;
        return result;
    }
    constexpr std::size_t kRecordsPerChunk = 256;
    // The buffer holds 256 whole records. Fewer than one record's bytes are ever carried over, so
    // each pread has room for at least 255 more.
    std::vector<std::uint8_t> buffer(R::kSize * kRecordsPerChunk);
    std::size_t filled = 0; // bytes in the buffer not yet made into records
    off_t offset = 0;

    for (;;) {
        // pread reads at an explicit offset and leaves the descriptor's own position unchanged.
        const ssize_t n = ::pread(fd, buffer.data() + filled, buffer.size() - filled, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // A read error reports the file damaged, and recordsRead keeps the count reached so
            // far.
            result.code = rc::FileCorrupted;
            return result;
        }
        filled += static_cast<std::size_t>(n);
        offset += n;

        const std::size_t complete = filled / R::kSize;
        for (std::size_t i = 0; i < complete; ++i) {
            R& r = list.emplace_back(recordFromBytes<R>({buffer.data() + i * R::kSize, R::kSize}));
            // The link read from the file is cleared.
            r.setLink(0);
        }
        const std::size_t used = complete * R::kSize;
        // The partial record at the end of the chunk moves to the front, to be completed by the
        // next read.
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(used),
                  buffer.begin() + static_cast<std::ptrdiff_t>(filled), buffer.begin());
        filled -= used;
        result.recordsRead = list.size();

        // Only a read of zero bytes ends the loop; a short read just reads again at the new
        // offset.
        if (n == 0)
            break;
    }

    // A file of 2.5 records gives 2 records and this code, with half a record left in filled.
    if (filled != 0) { // the file ends inside a record
        result.code = rc::FileCorrupted;
        return result;
    }
    // Edge bands and other materials are marked 1 here; boards are not.
    if constexpr (!std::is_same_v<R, BoardMaterial>)
        setMark(list, 1);
    result.code = rc::Ok;
    return result;
}

template <CatalogueRecord R>
CatalogueReadResult loadCatalogueFile(const std::string& path, std::vector<R>& list)
{
    freeAll(list);
    // Any stat failure, not only a missing file, gives FileNotFound with no records.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {rc::FileNotFound, 0};

    const ReadableFile file(path, kMaxCatalogueFileSize<R>);
    // The same refusal mapping as in readCatalogueRecords, which checks the opened descriptor once
    // more.
    switch (file.refusal()) {
    case ReadRefusal::None:
        return readCatalogueRecords(file.fd(), list);
    case ReadRefusal::TooLarge:
        return {rc::FileCorrupted, 0, file.refusal()};
    default:
        return {rc::FileAccessError, 0, file.refusal()};
    }
}

// These explicit instantiations let other files link to both templates for the three catalogue
// types.
template CatalogueReadResult readCatalogueRecords(int, BoardCatalogue&);
template CatalogueReadResult readCatalogueRecords(int, EdgeBandCatalogue&);
template CatalogueReadResult readCatalogueRecords(int, OtherMaterialCatalogue&);
template CatalogueReadResult loadCatalogueFile(const std::string&, BoardCatalogue&);
template CatalogueReadResult loadCatalogueFile(const std::string&, EdgeBandCatalogue&);
template CatalogueReadResult loadCatalogueFile(const std::string&, OtherMaterialCatalogue&);

// Filtered copies --------------------------------------------------------------------------------

BoardCatalogue filterBoards(const BoardCatalogue& boards, std::string_view codeFilter, std::string_view labelFilter)
{
    BoardCatalogue copy;
    for (const BoardMaterial& b : boards) {
        // Only filtered boards are marked 1 here.
        if (containsIgnoringCase(b.code(), codeFilter) && containsIgnoringCase(b.label(), labelFilter))
            appendCopy(copy, b).setMark(1);
    }
    return copy;
}

EdgeBandCatalogue filterEdgeBands(const EdgeBandCatalogue& bands, std::string_view codeFilter,
                                  std::string_view labelFilter, std::int32_t widthFilter, double thicknessFilter)
{
    EdgeBandCatalogue copy;
    for (const EdgeBandType& b : bands) {
        if (!containsIgnoringCase(b.code(), codeFilter) || !containsIgnoringCase(b.label(), labelFilter))
            continue;
        // A width or thickness filter of 0 matches every band; a non-zero thickness must match
        // exactly.
        if (widthFilter != 0 && std::int32_t{b.bandWidth()} != widthFilter)
            continue;
        if (thicknessFilter != 0 && b.thickness() != thicknessFilter)
            continue;
        appendCopy(copy, b);
    }
    return copy;
}

OtherMaterialCatalogue filterOtherMaterials(const OtherMaterialCatalogue& others, std::string_view codeFilter,
                                            std::string_view labelFilter)
{
    OtherMaterialCatalogue copy;
    for (const OtherMaterial& o : others) {
        if (containsIgnoringCase(o.code(), codeFilter) && containsIgnoringCase(o.label(), labelFilter))
            appendCopy(copy, o);
    }
    return copy;
}

// Sorts ----------------------------------------------------------------------------------------

void sortBoards(BoardCatalogue& boards, int order)
{
    // Orders 0 to 6 each pick a key chain; for example, 3 sorts by price, then code, then label.
    // Any other order leaves the list as it was.
    switch (order) {
    case 0:
        stableSortByKeys(boards, byCode, byLabel, byBoardPrice);
        break;
    case 1:
        stableSortByKeys(boards, byLabel, byCode, byBoardPrice);
        break;
    case 2:
        stableSortByKeys(boards, byBoardNumber, byCode, byLabel);
        break;
    case 3:
        stableSortByKeys(boards, byBoardPrice, byCode, byLabel);
        break;
    case 4:
        stableSortByKeys(boards, byBoardPrice, byLabel, byCode);
        break;
    case 5:
        stableSortByKeys(boards, byAuxNumber, byCode, byLabel);
        break;
    case 6:
        stableSortByKeys(boards, byAuxText, byCode);
        break;
    default:
        break;
    }
}

void sortEdgeBands(EdgeBandCatalogue& bands, int order)
{
    // Order 0 sorts by label, then code, and order 1 by code, then label; any other order leaves
    // the list unchanged.
    switch (order) {
    case 0:
        stableSortByKeys(bands, byLabel, byCode);
        break;
    case 1:
        stableSortByKeys(bands, byCode, byLabel);
        break;
    default:
        break;
    }
}

void sortOtherMaterials(OtherMaterialCatalogue& others, int order)
{
    // Orders 2 and 3 sort by stock and by unit price, with ties going to label and then code; any
    // other order leaves the list unchanged.
    switch (order) {
    case 0:
        stableSortByKeys(others, byLabel, byCode);
        break;
    case 1:
        stableSortByKeys(others, byCode, byLabel);
        break;
    case 2:
        stableSortByKeys(others, byStock, byLabel, byCode);
        break;
    case 3:
        stableSortByKeys(others, byPricePerUnit, byLabel, byCode);
        break;
    default:
        break;
    }
}

} // namespace korvadel
