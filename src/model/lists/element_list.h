#pragma once
// Operations on a job's cutting list. Positions are 1-based, as the user sees them.

#include <array>
#include <cstdint>
#include <optional>

#include "model/records/job.h"

namespace korvadel {

enum class SortMode : int {
    Label = 0,
    LegacyKey = 1,
    Length = 2,
    Width = 3,
    RotateLengthShorter = 4,
    RotateLengthLonger = 5,
    LengthDescending = 6,
    WidthDescending = 7,
    Area = 8,
    AreaSame = 9,
    RotateLongerLengthDescending = 10,
    RotateShorterWidthDescending = 11,
    MaterialIndex = 12,
};

[[nodiscard]] std::size_t count(const ElementList& list);
[[nodiscard]] std::uint64_t totalQuantity(const ElementList& list);
[[nodiscard]] std::size_t countWithMaterial(const ElementList& list, std::uint16_t materialIndex);
// Square metres, rounded to 5 decimals (see AreaSum).
[[nodiscard]] double totalArea(const ElementList& list);

// Sum of element areas kept exactly in mm², so that rounding to 5 decimals of a square metre
// (multiples of 10 mm², halves to the even neighbour) is decided on the true total and not on
// the noise of a sum of doubles. Holds any list: 2^62 mm² a piece x 2^16 pieces x 2^16 elements.
class AreaSum {
public:
    void add(const Element& element);
    [[nodiscard]] double squareMetres() const;

private:
    __extension__ typedef __int128 Wide;
    Wide squareMillimetres_ = 0;
};

[[nodiscard]] const Element* last(const ElementList& list);
[[nodiscard]] Element* last(ElementList& list);
// nullptr when position < 1 or beyond the end.
[[nodiscard]] const Element* nth(const ElementList& list, long position);
[[nodiscard]] Element* nth(ElementList& list, long position);
Element& appendCopy(ElementList& list, const Element& element);
[[nodiscard]] ElementList copyList(const ElementList& list);
[[nodiscard]] ElementList copyWithMaterial(const ElementList& list, std::uint16_t materialIndex);
// Moves the source's elements after the target's; the source is left empty.
void concatenate(ElementList& target, ElementList& source);
void freeAll(ElementList& list);

[[nodiscard]] bool sameElement(const Element& a, const Element& b);
[[nodiscard]] bool sameElementIgnoringInfo(const Element& a, const Element& b);

// Size and sides of an element brought into one of its two rotations (the lexicographically
// smaller one) when it has no texture, and as they are when it has. Two elements of equal
// texture can be equal elements only when their canonical shapes are equal; hashed keys use it.
struct ElementShape {
    std::int32_t length = 0;
    std::int32_t width = 0;
    std::array<std::uint8_t, 4> edges{};
    friend bool operator==(const ElementShape&, const ElementShape&) = default;
};
[[nodiscard]] ElementShape canonicalShape(const Element& e);

// A hashable key of an element: texture, canonical shape, priority, mark, the label behind its
// length (zero padded) and a 32-bit tag the caller chooses for the information (its id, or a
// class of equal texts). Elements of equal tags have equal keys exactly when
// sameElementIgnoringInfo holds for them.
inline constexpr std::size_t kElementKeySize = 16 + Element::kLabelCapacity + 4;
using ElementKey = std::array<std::uint8_t, kElementKeySize>;
[[nodiscard]] ElementKey elementKey(const Element& e, std::uint32_t infoTag);
struct ElementKeyHash {
    [[nodiscard]] std::size_t operator()(const ElementKey& key) const noexcept;
};

struct FoundElement {
    Element* element = nullptr;
    long position = -1; // 1-based; -1 when none
};
[[nodiscard]] FoundElement findSame(ElementList& list, const Element& record);
// First element sameElementIgnoringInfo to the record whose own information record (looked up
// by addInfoId in `info`, all-zero when absent) has the same twenty strings as `contents`.
[[nodiscard]] Element* findSameWithInfo(ElementList& list, const AddInfoList& info, const Element& record,
                                        const AddInfoRecord& contents);
[[nodiscard]] bool anyUsesInfo(const ElementList& list, std::uint16_t infoId);

// Adding quantities never passes 65535: when the sum would, the caller keeps the elements apart.
[[nodiscard]] bool canAddQuantity(std::uint16_t existing, std::uint16_t added);

// Combines equal elements (sameElement); the first occurrence keeps its place and fields and
// takes the summed quantity. Linear time.
// When a quantity no longer fits (canAddQuantity), the element stays a separate entry and from
// then on takes the quantities of the equal elements that follow it.
void mergeDuplicates(ElementList& list);

// Exchanges length and width together with their side bands.
void rotate(Element& element);

// Square metres of one piece: length * width / 1000000.
[[nodiscard]] double elementArea(const Element& element);

// Stable sort with the mode's keys after the mode's rotation step; unknown modes sort as mode 2.
void sortElements(ElementList& list, int mode);
// Whether `a` goes before `b` in the order of sort mode `mode` (its rotation step aside), so that
// a caller can keep a sorted list sorted without sorting it again.
[[nodiscard]] bool goesBefore(const Element& a, const Element& b, int mode);
inline void sortElements(ElementList& list, SortMode mode)
{
    sortElements(list, static_cast<int>(mode));
}

// Whether sortElements(list, mode) would leave the list as it is. Modes with a rotation step
// always answer false (the step may change elements), so callers fall back to sorting.
[[nodiscard]] bool isSortedForMode(const ElementList& list, int mode);
// Where the stable sort of a list that isSortedForMode, with `element` appended, puts the element:
// after every element that does not come after it.
[[nodiscard]] std::size_t sortedInsertIndex(const ElementList& list, const Element& element, int mode);

} // namespace korvadel
