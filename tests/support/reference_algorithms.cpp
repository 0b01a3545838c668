/*
 * Reference sorting and duplicate merging for element lists. keysOf maps a sort mode to an ordered
 * list of keys with directions, compareKey compares two elements in one key, and
 * referenceComesAfter walks those keys until one differs. referenceSort turns a copy of each
 * element as its mode requires and inserts it by a linear scan, so equal elements keep their input
 * order. referenceMergeDuplicates compares each element with the result built so far, and counts
 * an untextured element turned a quarter as the same element.
 */
#include "support/reference_algorithms.h"

#include <span>
#include <string_view>

#include "model/lists/element_list.h"

namespace korvadel::test {

namespace {

enum class Key { Label, Length, Width, LegacyKey, Quantity, Area, MaterialIndex };

struct SortKey {
    Key key;
    bool descending;
};

std::span<const SortKey> keysOf(int mode)
{
    constexpr bool asc = false;
    constexpr bool desc = true;
    static constexpr SortKey label[] = {
        {Key::Label, asc}, {Key::Length, asc}, {Key::Width, asc}, {Key::LegacyKey, asc}};
    static constexpr SortKey legacy[] = {{Key::LegacyKey, asc}, {Key::Label, asc}, {Key::Length, asc}};
    static constexpr SortKey length[] = {{Key::Length, asc}, {Key::Width, asc}, {Key::LegacyKey, asc}};
    static constexpr SortKey width[] = {{Key::Width, asc}, {Key::Length, asc}, {Key::LegacyKey, asc}};
    // The legacy key stays ascending even in the descending modes, so ties are still broken the
    // same way.
    static constexpr SortKey lengthDesc[] = {{Key::Length, desc}, {Key::Width, desc}, {Key::LegacyKey, asc}};
    static constexpr SortKey widthDesc[] = {{Key::Width, desc}, {Key::Length, desc}, {Key::LegacyKey, asc}};
    static constexpr SortKey area[] = {{Key::Area, asc}, {Key::Label, asc}, {Key::Quantity, asc}};
    static constexpr SortKey material[] = {
        {Key::MaterialIndex, asc}, {Key::Length, asc}, {Key::Width, asc}, {Key::LegacyKey, asc}};
    // Pairs of modes share a key list and differ only in referenceRotationStep: 2 and 4 sort by
    // length, 3 and 5 by width, 6 and 10 by descending length, 7 and 11 by descending width. Modes
    // 8 and 9 are treated identically here.
    switch (mode) {
    case 0:
        return label;
    case 1:
        return legacy;
    case 3:
    case 5:
        return width;
    case 6:
    case 10:
        return lengthDesc;
    case 7:
    case 11:
        return widthDesc;
    case 8:
    case 9:
        return area;
    case 12:
        return material;
    default: // 2, 4 and unknown modes
        return length;
    }
}

// -1, 0 or 1 as x is smaller than, equal to or larger than e in that key.
int compareKey(const Element& x, const Element& e, Key key)
{
    auto three = [](auto a, auto b) { return a < b ? -1 : (a > b ? 1 : 0); };
    switch (key) {
    case Key::Label: {
        // Byte by byte as unsigned values; a prefix comes first.
        const std::string_view a = x.labelView();
        const std::string_view b = e.labelView();
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const auto ca = static_cast<unsigned char>(a[i]);
            const auto cb = static_cast<unsigned char>(b[i]);
            if (ca != cb)
                return three(ca, cb);
        }
        return three(a.size(), b.size());
    }
    case Key::Length:
        return three(x.length(), e.length());
    case Key::Width:
        return three(x.width(), e.width());
    case Key::LegacyKey:
        return three(x.legacyKey(), e.legacyKey());
    case Key::Quantity:
        return three(x.quantity(), e.quantity());
    case Key::Area:
        // Computed in double so that length times width cannot overflow an integer; 2000 by 600
        // becomes 1.2.
        return three(static_cast<double>(x.length()) * x.width() / 1000000.0,
                     static_cast<double>(e.length()) * e.width() / 1000000.0);
    case Key::MaterialIndex:
        return three(x.materialIndex(), e.materialIndex());
    }
    return 0;
}

// Turns an element a quarter. Length and width swap, and the edge banding moves with the sides:
// top takes the old left, bottom the old right, left the old top and right the old bottom. Top and
// bottom are saved first because they are overwritten before left and right are set.
void swapSides(Element& e)
{
    const std::int32_t length = e.length();
    const std::uint8_t top = e.edgeTop();
    const std::uint8_t bottom = e.edgeBottom();
    e.setLength(e.width());
    e.setWidth(length);
    e.setEdgeTop(e.edgeLeft());
    e.setEdgeBottom(e.edgeRight());
    e.setEdgeLeft(top);
    e.setEdgeRight(bottom);
}

} // namespace

// A tie in every key returns false, so an equal element never counts as coming after. In a
// descending key, a smaller x comes after.
bool referenceComesAfter(const Element& x, const Element& e, int mode)
{
    for (const SortKey& k : keysOf(mode)) {
        const int c = compareKey(x, e, k.key);
        if (c != 0)
            return k.descending ? c < 0 : c > 0;
    }
    return false;
}

void referenceRotationStep(Element& e, int mode)
{
    // Elements with a nonzero texture are never turned by any mode.
    if (e.texture() != 0)
        return;
    // Modes 4 and 11 leave length <= width, and modes 5 and 10 leave length >= width. A square is
    // never swapped, and every other mode keeps elements as they are.
    if ((mode == 4 || mode == 11) && e.length() > e.width())
        swapSides(e);
    else if ((mode == 5 || mode == 10) && e.length() < e.width())
        swapSides(e);
}

void referenceSort(ElementList& list, int mode)
{
    ElementList sorted;
    for (Element e : list) {
        referenceRotationStep(e, mode);
        auto at = sorted.begin();
        // Passes over equal entries and stops at the first entry that must come after e, which
        // keeps the sort stable. In mode 2, with equal widths and keys, lengths 500a, 300, 500b
        // end up as 300, 500a, 500b.
        while (at != sorted.end() && !referenceComesAfter(*at, e, mode))
            ++at;
        sorted.insert(at, e);
    }
    list = std::move(sorted);
}

// Label, priority, mark and add-info id must match. Sizes and edges must match either as they are
// or, for two untextured elements, with one turned a quarter. Quantity, material and legacy key
// are not compared.
bool referenceSameElement(const Element& a, const Element& b)
{
    const bool unrotated = a.length() == b.length() && a.width() == b.width() && a.texture() == b.texture() &&
                           a.edgeTop() == b.edgeTop() && a.edgeBottom() == b.edgeBottom() &&
                           a.edgeLeft() == b.edgeLeft() && a.edgeRight() == b.edgeRight();
    const bool rotated = a.texture() == 0 && b.texture() == 0 && a.length() == b.width() && a.width() == b.length() &&
                         a.edgeTop() == b.edgeLeft() && a.edgeBottom() == b.edgeRight() &&
                         a.edgeLeft() == b.edgeTop() && a.edgeRight() == b.edgeBottom();
    return (unrotated || rotated) && a.labelView() == b.labelView() && a.priority() == b.priority() &&
           a.markFlag() == b.markFlag() && a.addInfoId() == b.addInfoId();
}

void referenceMergeDuplicates(ElementList& list)
{
    ElementList result;
    for (const Element& e : list) {
        Element* latest = nullptr;
        // Searches from the back, so the most recent equal entry is the one that takes the
        // quantity.
        for (auto it = result.rbegin(); it != result.rend(); ++it) {
            if (referenceSameElement(*it, e)) {
                latest = &*it;
                break;
            }
        }
        // When canAddQuantity refuses, e becomes a new entry, and later equal elements merge into
        // that newer entry because the search finds the latest one.
        if (latest && canAddQuantity(latest->quantity(), e.quantity()))
            latest->setQuantity(static_cast<std::uint16_t>(latest->quantity() + e.quantity()));
        else
            result.push_back(e);
    }
    list = std::move(result);
}

} // namespace korvadel::test
