#pragma once
// Small builders for test records and a seeded generator of realistic element lists.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/records/job.h"

namespace korvadel::test {

// Named fields of a new element; everything else stays zero, as in a freshly entered element.
struct ElementFields {
    std::int32_t length = 0;
    std::int32_t width = 0;
    std::uint16_t quantity = 1;
    std::string label{};
    std::array<std::uint8_t, 4> edges{}; // top, bottom, left, right
    std::uint8_t texture = 0;
    std::uint8_t priority = 0;
    std::uint16_t materialIndex = 0;
    std::uint16_t addInfoId = 0;
    std::uint16_t legacyKey = 0;
    std::uint8_t markFlag = 0;
};

[[nodiscard]] Element makeElement(const ElementFields& fields);
// The common case: a part of length x width with a label.
[[nodiscard]] Element makeElement(std::int32_t length, std::int32_t width, std::string_view label = {},
                                  std::uint16_t quantity = 1);

[[nodiscard]] JobEdgeBand makeBand(std::uint16_t id, std::string_view code, std::string_view label = {},
                                   double price = 0, double thickness = 0);
// Information record with the given strings as fields 1, 2, 3 ...
[[nodiscard]] AddInfoRecord makeInfo(std::uint16_t id, std::initializer_list<std::string_view> fields = {});
[[nodiscard]] BillingItem makeItem(std::string_view label, std::string_view code, double price = 0,
                                   double quantity = 0);


// Mix of a generated cutting list. The defaults resemble a workshop job: most parts without
// texture, labels from a small vocabulary (some differing only in case), repeated and rotated
// parts, several materials and bands, a few information records.
struct RandomJobShape {
    double textureShare = 0.4;
    double repeatShare = 0.3;        // copies of an earlier element (quantity and material may differ)
    double rotatedRepeatShare = 0.5; // of those repeats, how many come rotated
    double nearMissShare = 0.15;     // of those repeats, how many differ in one detail equality looks at
    double priorityShare = 0.05;
    double infoShare = 0.15;
    double legacyKeyShare = 0.1;      // elements from old files carry a small legacy key
    double reservedBytesShare = 0.05; // and sometimes non-zero reserved bytes and link slots
    double markShare = 0.02;          // and a set mark flag
    double largeQuantityShare = 0.0;  // quantities near 65535, to exercise the quantity limit
    std::uint16_t maxQuantity = 20;
    std::uint16_t materialCount = 4;
    std::uint8_t bandCount = 6;
    std::uint16_t infoCount = 5;
    std::int32_t minSize = 50;
    std::int32_t maxSize = 2800;
    std::int32_t sizeStep = 50; // coarse sizes so that equal dimensions are common
};

[[nodiscard]] ElementList randomElements(std::size_t n, std::uint32_t seed, const RandomJobShape& shape = {});

} // namespace korvadel::test
