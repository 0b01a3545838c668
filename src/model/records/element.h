/*
 * Element names the fields of the 79-byte record; the label slot at 53 with capacity 25 runs to
 * the last byte. Four side bytes hold edge-band ids from the job's band list, 0 for an unbanded
 * side; materialIndex is a 1-based position in the job's materials, 0 for none; addInfoId is an
 * AddInfoRecord id, 0 for none.
 */
#pragma once
// One line of a cutting list: the 79-byte element record, identical in memory and in the job file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/records/record.h"

namespace korvadel {

// Unnamed bytes, such as 10 to 25 and 33 to 35, keep their values through copies.
class Element : public Record<79> {
public:
    static constexpr std::size_t kLinkOffset = 39;
    static constexpr std::size_t kLabelCapacity = 25;
    static constexpr std::size_t kLabelOffset = 53;

    [[nodiscard]] std::int32_t length() const { return i32(0); }
    void setLength(std::int32_t v) { setI32(0, v); }
    [[nodiscard]] std::int32_t width() const { return i32(4); }
    void setWidth(std::int32_t v) { setI32(4, v); }
    [[nodiscard]] std::uint8_t legacyEdgeLength() const { return u8(8); }
    void setLegacyEdgeLength(std::uint8_t v) { setU8(8, v); }
    [[nodiscard]] std::uint8_t legacyEdgeWidth() const { return u8(9); }
    void setLegacyEdgeWidth(std::uint8_t v) { setU8(9, v); }
    [[nodiscard]] std::uint16_t legacyKey() const { return u16(26); }
    void setLegacyKey(std::uint16_t v) { setU16(26, v); }
    // Texture, priority, markFlag and the label all go into mergeJob's shape key, so elements that
    // differ in any of them are never merged.
    [[nodiscard]] std::uint8_t texture() const { return u8(29); }
    void setTexture(std::uint8_t v) { setU8(29, v); }
    // Sixteen bits: mergeJob adds an incoming quantity onto an equal element only after
    // canAddQuantity accepts the two values.
    [[nodiscard]] std::uint16_t quantity() const { return u16(31); }
    void setQuantity(std::uint16_t v) { setU16(31, v); }
    [[nodiscard]] std::uint8_t priority() const { return u8(36); }
    void setPriority(std::uint8_t v) { setU8(36, v); }
    [[nodiscard]] std::uint32_t link() const { return u32(kLinkOffset); }
    void setLink(std::uint32_t v) { setU32(kLinkOffset, v); }
    // A side byte can only name band ids 1 to 255, which is why mergeJob maps no higher ids.
    [[nodiscard]] std::uint8_t edgeTop() const { return u8(43); }
    void setEdgeTop(std::uint8_t v) { setU8(43, v); }
    [[nodiscard]] std::uint8_t edgeBottom() const { return u8(44); }
    void setEdgeBottom(std::uint8_t v) { setU8(44, v); }
    [[nodiscard]] std::uint8_t edgeLeft() const { return u8(45); }
    void setEdgeLeft(std::uint8_t v) { setU8(45, v); }
    [[nodiscard]] std::uint8_t edgeRight() const { return u8(46); }
    void setEdgeRight(std::uint8_t v) { setU8(46, v); }
    [[nodiscard]] std::uint8_t markFlag() const { return u8(47); }
    void setMarkFlag(std::uint8_t v) { setU8(47, v); }
    [[nodiscard]] std::uint16_t addInfoId() const { return u16(48); }
    void setAddInfoId(std::uint16_t v) { setU16(48, v); }
    [[nodiscard]] std::uint16_t materialIndex() const { return u16(50); }
    void setMaterialIndex(std::uint16_t v) { setU16(50, v); }
    [[nodiscard]] std::string label() const { return str(kLabelOffset, kLabelCapacity); }
    void setLabel(std::string_view v) { setStr(kLabelOffset, kLabelCapacity, v); }

    [[nodiscard]] std::string_view labelView() const { return strView(kLabelOffset, kLabelCapacity); }

    // Sides in the order top, bottom, left, right.
    [[nodiscard]] std::array<std::uint8_t, 4> edges() const { return {edgeTop(), edgeBottom(), edgeLeft(), edgeRight()}; }
    // Writes in the same order edges() reads, so the two round-trip; mergeJob relies on this when
    // it remaps sides.
    void setEdges(const std::array<std::uint8_t, 4>& e)
    {
        setEdgeTop(e[0]);
        setEdgeBottom(e[1]);
        setEdgeLeft(e[2]);
        setEdgeRight(e[3]);
    }
};

} // namespace korvadel
