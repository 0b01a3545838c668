#pragma once
// Shared part of the catalogue fuzz targets. An input is one sort order byte, one filter length
// byte, the filter text and then the catalogue file itself. The main window's loader reads the
// file from a scratch program folder; the loaded records must be exactly the file's complete
// records, and the sorts, filters and lookups the program then runs must keep to their rules on
// whatever those records hold.

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "model/lists/catalogue.h"
#include "model/files/catalogue_loaders.h"
#include "util/bytes.h"
#include "util/letter_case.h"

namespace korvadel::fuzz {

struct CatalogueInput {
    int order = 0;
    std::string filter;
    const std::uint8_t* file = nullptr;
    std::size_t fileSize = 0;
};

inline bool splitCatalogueInput(const std::uint8_t* data, std::size_t size, CatalogueInput& in)
{
    if (size < 2)
        return false;
    in.order = data[0] % 10; // every order and some that do not exist
    const std::size_t filterSize = std::min<std::size_t>(data[1] % 16, size - 2);
    in.filter.assign(reinterpret_cast<const char*>(data + 2), filterSize);
    in.file = data + 2 + filterSize;
    in.fileSize = size - 2 - filterSize;
    return true;
}

// One store for the whole run, so that a failed load has a previous catalogue to keep.
inline CatalogueStore& catalogueStore()
{
    static CatalogueStore store(scratch().path(), [](int) {});
    return store;
}

// The file's complete records as the loader must hold them: link cleared, and the mark set
// when the loader marks.
template <typename R>
std::vector<R> recordsOf(const CatalogueInput& in, bool marked)
{
    std::vector<R> records;
    for (std::size_t at = 0; at + R::kSize <= in.fileSize; at += R::kSize) {
        R r = recordFromBytes<R>({in.file + at, R::kSize});
        r.setLink(0);
        if (marked)
            r.setMark(1);
        records.push_back(r);
    }
    return records;
}

// Keys of a sort order compared in turn, as a three-way result; unordered when a number is NaN.
template <typename... Keys>
std::partial_ordering compareKeys(Keys... keys)
{
    std::partial_ordering result = std::partial_ordering::equivalent;
    ((result = (result != 0 ? result : keys())), ...);
    return result;
}

inline std::partial_ordering text(const std::string& a, const std::string& b) { return a <=> b; }
inline std::partial_ordering number(double a, double b) { return a <=> b; }

// The rule as written: each record in turn goes before the first record already placed that is
// strictly greater, or at the end. Returns false when a comparison met a NaN, where the
// program's own order (NaN last) is its choice.
template <typename R, typename Compare>
bool insertionSort(std::vector<R>& list, Compare compare)
{
    std::vector<R> sorted;
    for (const R& r : list) {
        auto at = sorted.end();
        for (auto it = sorted.begin(); it != sorted.end(); ++it) {
            const std::partial_ordering c = compare(*it, r);
            if (c == std::partial_ordering::unordered)
                return false;
            if (c > 0) {
                at = it;
                break;
            }
        }
        sorted.insert(at, r);
    }
    list = std::move(sorted);
    return true;
}

// Sorts a copy both ways and compares them byte for byte.
template <typename R, typename ProgramSort, typename Compare>
void checkSort(const std::vector<R>& list, ProgramSort programSort, Compare compare)
{
    std::vector<R> program = list;
    programSort(program);
    std::vector<R> expected = list;
    if (insertionSort(expected, compare))
        FUZZ_CHECK(program == expected);
    else
        FUZZ_CHECK(std::is_permutation(program.begin(), program.end(), list.begin(), list.end()));
}

template <typename R>
void checkFilterResult(const std::vector<R>& all, const std::vector<R>& filtered, std::string_view codeFilter,
                       std::string_view labelFilter)
{
    FUZZ_CHECK(filtered.size() <= all.size());
    for (const R& r : filtered) {
        FUZZ_CHECK(containsIgnoringCase(r.code(), codeFilter) && containsIgnoringCase(r.label(), labelFilter));
        FUZZ_CHECK(r.mark() == 1 || !std::is_same_v<R, BoardMaterial>);
    }
}

template <typename R>
void checkLookup(const std::vector<R>& list, const std::string& code)
{
    const R* found = findByCode(list, code);
    if (found)
        FUZZ_CHECK(equalsIgnoringCase(found->code(), code));
    else
        for (const R& r : list)
            FUZZ_CHECK(!equalsIgnoringCase(r.code(), code));
}

} // namespace korvadel::fuzz
