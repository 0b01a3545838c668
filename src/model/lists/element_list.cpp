/*
 * Works on lists of cut elements: counts and area totals, copying and joining lists, deciding when
 * two elements are the same piece, folding duplicates into one by quantity, and sorting by
 * numbered modes. An element without texture equals itself turned by a quarter. For that reason
 * sameShape, canonicalShape and elementKey must agree, so that mergeDuplicates merges exactly the
 * pairs sameElement accepts. Mode numbers are read by three switches (sortElements, comparisonFor
 * and goesBefore), which must map each mode to the same comparison.
 */
#include "model/lists/element_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "model/lists/side_lists.h"

namespace korvadel {

namespace {

// Quantities are 16-bit, so a sum above this cannot be stored.
constexpr std::uint32_t kMaxQuantity = 65535;

// The sides (top, bottom, left, right) once length and width are exchanged.
std::array<std::uint8_t, 4> rotatedEdges(const Element& e)
{
    // Example: edges top 1, bottom 2, left 3, right 4 become top 3, bottom 4, left 1, right 2.
    return {e.edgeLeft(), e.edgeRight(), e.edgeTop(), e.edgeBottom()};
}

} // namespace

std::size_t count(const ElementList& list)
{
    return list.size();
}

std::uint64_t totalQuantity(const ElementList& list)
{
    // A 64-bit sum keeps many 16-bit quantities from wrapping.
    std::uint64_t sum = 0;
    for (const Element& e : list)
        sum += e.quantity();
    return sum;
}

std::size_t countWithMaterial(const ElementList& list, std::uint16_t materialIndex)
{
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [&](const Element& e) { return e.materialIndex() == materialIndex; }));
}

double elementArea(const Element& element)
{
    // Square millimetres to square metres, multiplied in double so large sides cannot overflow;
    // quantity is not counted here.
    return static_cast<double>(element.length()) * static_cast<double>(element.width()) / 1000000.0;
}

void AreaSum::add(const Element& element)
{
    // The sum is kept exactly, in integer square millimetres times quantity, so the total does not
    // depend on the order elements are added.
    squareMillimetres_ +=
        static_cast<Wide>(static_cast<std::int64_t>(element.length()) * element.width()) * element.quantity();
}

double AreaSum::squareMetres() const
{
    // Rounds to tens of square millimetres, which is five decimals of a square metre, with halves
    // going to the even neighbour. Example: 1234567 gives 1.23457; 1234565 keeps 123456 (even) and
    // gives 1.23456; 1234575 becomes 123458.
    Wide tens = squareMillimetres_ / 10;
    const Wide rest = squareMillimetres_ % 10; // carries the sign of the total
    const Wide restMagnitude = rest < 0 ? -rest : rest;
    if (restMagnitude > 5 || (restMagnitude == 5 && tens % 2 != 0))
        tens += squareMillimetres_ < 0 ? -1 : 1;
    return static_cast<double>(tens) / 1e5;
}

double totalArea(const ElementList& list)
{
    AreaSum sum;
    for (const Element& e : list)
        sum.add(e);
    // Rounded once on the total, not per element.
    return sum.squareMetres();
}

const Element* last(const ElementList& list)
{
    return list.empty() ? nullptr : &list.back();
}
Element* last(ElementList& list)
{
    return list.empty() ? nullptr : &list.back();
}

const Element* nth(const ElementList& list, long position)
{
    return nthRecord(list, position);
}
Element* nth(ElementList& list, long position)
{
    return nthRecord(list, position);
}

Element& appendCopy(ElementList& list, const Element& element)
{
    list.push_back(element);
    return list.back();
}

ElementList copyList(const ElementList& list)
{
    return list;
}

ElementList copyWithMaterial(const ElementList& list, std::uint16_t materialIndex)
{
    ElementList out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out),
                 [&](const Element& e) { return e.materialIndex() == materialIndex; });
    return out;
}

void concatenate(ElementList& target, ElementList& source)
{
    // Without this check, moving a list into itself and then clearing the source would empty it.
    if (&target == &source)
        return;
    if (target.empty()) {
        // An empty target takes the source's storage whole instead of moving each element; either
        // way the source ends empty.
        target.swap(source);
    } else {
        target.insert(target.end(), std::make_move_iterator(source.begin()), std::make_move_iterator(source.end()));
    }
    source.clear();
}

void freeAll(ElementList& list)
{
    list.clear();
    list.shrink_to_fit();
}

// --- equality ---------------------------------------------------------------------------------

namespace {

bool sameShape(const Element& a, const Element& b)
{
    // Equal as stored, texture included.
    if (a.length() == b.length() && a.width() == b.width() && a.texture() == b.texture() && a.edges() == b.edges())
        return true;
    // When neither has texture, a piece turned by a quarter is the same piece: sides exchanged,
    // and b's edges moved as turning moves them.
    return a.texture() == 0 && b.texture() == 0 && a.length() == b.width() && a.width() == b.length() &&
           a.edges() == rotatedEdges(b);
}

} // namespace

bool sameElementIgnoringInfo(const Element& a, const Element& b)
{
    // Quantity and material index are not compared, so elements differing only in those count as
    // the same.
    return sameShape(a, b) && a.labelView() == b.labelView() && a.priority() == b.priority() &&
           a.markFlag() == b.markFlag();
}

bool sameElement(const Element& a, const Element& b)
{
    return a.addInfoId() == b.addInfoId() && sameElementIgnoringInfo(a, b);
}

FoundElement findSame(ElementList& list, const Element& record)
{
    // The position returned is 1-based, and the first match in list order wins.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (sameElement(list[i], record))
            return {&list[i], static_cast<long>(i + 1)};
    return {};
}

Element* findSameWithInfo(ElementList& list, const AddInfoList& info, const Element& record,
                          const AddInfoRecord& contents)
{
    static const AddInfoRecord blank{};
    for (Element& e : list) {
        // Info is compared by contents, not by id, so elements pointing to different records with
        // equal contents match. An id with no record is compared as a value-initialised record.
        if (!sameElementIgnoringInfo(e, record))
            continue;
        const AddInfoRecord* own = findInfo(info, e.addInfoId());
        if (sameInfo(own ? *own : blank, contents))
            return &e;
    }
    return nullptr;
}

bool anyUsesInfo(const ElementList& list, std::uint16_t infoId)
{
    return std::any_of(list.begin(), list.end(), [&](const Element& e) { return e.addInfoId() == infoId; });
}

bool canAddQuantity(std::uint16_t existing, std::uint16_t added)
{
    // Widened before adding so the 16-bit sum cannot wrap: 65000 + 600 = 65600 is refused.
    return static_cast<std::uint32_t>(existing) + added <= kMaxQuantity;
}

// --- merging ------------------------------------------------------------------------------------

ElementShape canonicalShape(const Element& e)
{
    ElementShape shape{e.length(), e.width(), e.edges()};
    // Of an untextured element's two orientations, the smaller by length, then width, then edges
    // is chosen. So 600 x 400 and 400 x 600 both give length 400, width 600, with the edges turned
    // to match.
    if (e.texture() == 0) {
        const ElementShape rotated{e.width(), e.length(), rotatedEdges(e)};
        if (std::tie(rotated.length, rotated.width, rotated.edges) < std::tie(shape.length, shape.width, shape.edges))
            shape = rotated;
    }
    return shape;
}

ElementKey elementKey(const Element& e, std::uint32_t infoTag)
{
    constexpr std::size_t kLabelAt = 16;
    const ElementShape shape = canonicalShape(e);
    // The key starts zeroed, so bytes after a short label are always zero. The layout is texture,
    // length, width, the four edges, priority, mark, label size, the label in a kLabelCapacity
    // slot, and then the tag.
    ElementKey key{};
    std::uint8_t* p = key.data();
    p[0] = e.texture();
    putI32(p + 1, shape.length);
    putI32(p + 5, shape.width);
    std::memcpy(p + 9, shape.edges.data(), 4);
    p[13] = e.priority();
    p[14] = e.markFlag();
    const std::string_view label = e.labelView();
    p[15] = static_cast<std::uint8_t>(label.size());
    std::memcpy(p + kLabelAt, label.data(), label.size());
    putU32(p + kLabelAt + Element::kLabelCapacity, infoTag);
    return key;
}

std::size_t ElementKeyHash::operator()(const ElementKey& key) const noexcept
{
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

void mergeDuplicates(ElementList& list)
{
    ElementList result;
    result.reserve(list.size());
    // Key -> position in `result` of the entry that takes further quantities of that key.
    std::unordered_map<ElementKey, std::size_t, ElementKeyHash> open;
    open.reserve(list.size());
    for (const Element& e : list) {
        // The id as the tag: equal keys are then exactly the pairs sameElement holds for.
        auto [it, inserted] = open.try_emplace(elementKey(e, e.addInfoId()), result.size());
        // A repeat adds its quantity to the open entry of its key; the kept entry's other fields,
        // such as the material index, stay the first occurrence's.
        if (!inserted) {
            Element& target = result[it->second];
            if (canAddQuantity(target.quantity(), e.quantity())) {
                target.setQuantity(static_cast<std::uint16_t>(target.quantity() + e.quantity()));
                continue;
            }
            // When the sum would pass 65535, the repeat stays a separate entry and becomes the
            // open one. Example: quantities 40000, 30000, 20000 of one key give 40000 and 50000.
            it->second = result.size();
        }
        result.push_back(e);
    }
    list.swap(result);
}

// --- rotation and sorting ---------------------------------------------------------------------

void rotate(Element& element)
{
    // Texture is not checked here; applyRotationStep skips textured elements itself.
    const std::int32_t length = element.length();
    element.setLength(element.width());
    element.setWidth(length);
    element.setEdges(rotatedEdges(element));
}

namespace {

template <typename T> int ascending(T a, T b)
{
    // Only < is used. A tie returns 0, so the callers fall through to their next field.
    return a < b ? -1 : (b < a ? 1 : 0);
}

template <typename T> int descending(T a, T b)
{
    return ascending(b, a);
}

int labelOrder(const Element& a, const Element& b)
{
    // string_view compares as unsigned bytes, a prefix before the longer string.
    const int c = a.labelView().compare(b.labelView());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Three-way comparisons per mode; negative means a goes before b.
int byLabel(const Element& a, const Element& b)
{
    // Pairs that tie on every field keep their list order, because sorting is stable.
    if (int c = labelOrder(a, b))
        return c;
    if (int c = ascending(a.length(), b.length()))
        return c;
    if (int c = ascending(a.width(), b.width()))
        return c;
    return ascending(a.legacyKey(), b.legacyKey());
}

int byLegacyKey(const Element& a, const Element& b)
{
    if (int c = ascending(a.legacyKey(), b.legacyKey()))
        return c;
    if (int c = labelOrder(a, b))
        return c;
    return ascending(a.length(), b.length());
}

int byLengthThenWidth(const Element& a, const Element& b)
{
    if (int c = ascending(a.length(), b.length()))
        return c;
    if (int c = ascending(a.width(), b.width()))
        return c;
    return ascending(a.legacyKey(), b.legacyKey());
}

int byWidthThenLength(const Element& a, const Element& b)
{
    if (int c = ascending(a.width(), b.width()))
        return c;
    if (int c = ascending(a.length(), b.length()))
        return c;
    return ascending(a.legacyKey(), b.legacyKey());
}

int byLengthThenWidthDescending(const Element& a, const Element& b)
{
    if (int c = descending(a.length(), b.length()))
        return c;
    if (int c = descending(a.width(), b.width()))
        return c;
    return ascending(a.legacyKey(), b.legacyKey());
}

int byWidthThenLengthDescending(const Element& a, const Element& b)
{
    if (int c = descending(a.width(), b.width()))
        return c;
    if (int c = descending(a.length(), b.length()))
        return c;
    return ascending(a.legacyKey(), b.legacyKey());
}

int byArea(const Element& a, const Element& b)
{
    // Area is compared in double square metres, and quantity breaks ties only after the label.
    if (int c = ascending(elementArea(a), elementArea(b)))
        return c;
    if (int c = labelOrder(a, b))
        return c;
    return ascending(a.quantity(), b.quantity());
}

int byMaterialIndex(const Element& a, const Element& b)
{
    if (int c = ascending(a.materialIndex(), b.materialIndex()))
        return c;
    return byLengthThenWidth(a, b);
}

enum class RotationStep { None, LengthNotLonger, LengthNotShorter };

template <int (*Compare)(const Element&, const Element&)> void stableSortBy(ElementList& list)
{
    // The three-way comparison is turned into the strict less-than that std::stable_sort needs.
    std::stable_sort(list.begin(), list.end(), [](const Element& a, const Element& b) { return Compare(a, b) < 0; });
}

void applyRotationStep(ElementList& list, RotationStep step)
{
    if (step == RotationStep::None)
        return;
    // Only untextured elements are turned. For example, LengthNotLonger makes 600 x 400 into 400 x
    // 600 before a sort by length.
    for (Element& e : list) {
        if (e.texture() != 0)
            continue;
        if ((step == RotationStep::LengthNotLonger && e.length() > e.width()) ||
            (step == RotationStep::LengthNotShorter && e.length() < e.width()))
            rotate(e);
    }
}

} // namespace

void sortElements(ElementList& list, int mode)
{
    // Modes 4, 5, 10 and 11 turn untextured elements first, so the sort sees each piece in one
    // orientation; modes 8 and 9 sort alike.
    switch (mode) {
    case 0:
        stableSortBy<byLabel>(list);
        break;
    case 1:
        stableSortBy<byLegacyKey>(list);
        break;
    case 3:
        stableSortBy<byWidthThenLength>(list);
        break;
    case 4:
        applyRotationStep(list, RotationStep::LengthNotLonger);
        stableSortBy<byLengthThenWidth>(list);
        break;
    case 5:
        applyRotationStep(list, RotationStep::LengthNotShorter);
        stableSortBy<byWidthThenLength>(list);
        break;
    case 6:
        stableSortBy<byLengthThenWidthDescending>(list);
        break;
    case 7:
        stableSortBy<byWidthThenLengthDescending>(list);
        break;
    case 8:
    case 9:
        stableSortBy<byArea>(list);
        break;
    case 10:
        applyRotationStep(list, RotationStep::LengthNotShorter);
        stableSortBy<byLengthThenWidthDescending>(list);
        break;
    case 11:
        applyRotationStep(list, RotationStep::LengthNotLonger);
        stableSortBy<byWidthThenLengthDescending>(list);
        break;
    case 12:
        stableSortBy<byMaterialIndex>(list);
        break;
    default: // 2 and every unknown mode
        stableSortBy<byLengthThenWidth>(list);
        break;
    }
}

namespace {

using Comparison = int (*)(const Element&, const Element&);

// The comparison of a mode without a rotation step; nullptr for modes with one.
Comparison comparisonFor(int mode)
{
    switch (mode) {
    case 0:
        return byLabel;
    case 1:
        return byLegacyKey;
    case 3:
        return byWidthThenLength;
    case 4:
    case 5:
    case 10:
    case 11:
        return nullptr;
    case 6:
        return byLengthThenWidthDescending;
    case 7:
        return byWidthThenLengthDescending;
    case 8:
    case 9:
        return byArea;
    case 12:
        return byMaterialIndex;
    default:
        return byLengthThenWidth;
    }
}

} // namespace

bool isSortedForMode(const ElementList& list, int mode)
{
    const Comparison compare = comparisonFor(mode);
    // A list in a rotation mode is never reported as sorted, since sortedness there also depends
    // on how each piece is turned.
    if (compare == nullptr)
        return false;
    return std::is_sorted(list.begin(), list.end(),
                          [compare](const Element& a, const Element& b) { return compare(a, b) < 0; });
}

std::size_t sortedInsertIndex(const ElementList& list, const Element& element, int mode)
{
    const Comparison compare = comparisonFor(mode);
    // In rotation modes the element goes at the end.
    if (compare == nullptr)
        return list.size();
    // upper_bound puts the element after every equal one, where a stable sort of the list with it
    // appended would also put it. The list must already be sorted in this mode.
    const auto at = std::upper_bound(list.begin(), list.end(), element,
                                     [compare](const Element& a, const Element& b) { return compare(a, b) < 0; });
    return static_cast<std::size_t>(at - list.begin());
}

bool goesBefore(const Element& a, const Element& b, int mode)
{
    // Rotation modes use their sort step's comparison without turning anything: 5 shares 3's, 10
    // shares 6's, 11 shares 7's, and 4 falls to the default with 2.
    switch (mode) {
    case 0:
        return byLabel(a, b) < 0;
    case 1:
        return byLegacyKey(a, b) < 0;
    case 3:
    case 5:
        return byWidthThenLength(a, b) < 0;
    case 6:
    case 10:
        return byLengthThenWidthDescending(a, b) < 0;
    case 7:
    case 11:
        return byWidthThenLengthDescending(a, b) < 0;
    case 8:
    case 9:
        return byArea(a, b) < 0;
    case 12:
        return byMaterialIndex(a, b) < 0;
    default:
        return byLengthThenWidth(a, b) < 0;
    }
}

} // namespace korvadel
