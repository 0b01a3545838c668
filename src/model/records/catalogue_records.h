/*
 * Declares the three catalogue record types, each a fixed-size Record whose accessors read and
 * write typed values at fixed byte offsets. Each string slot leaves room for its capacity plus one
 * byte: the board label at 25 with capacity 40 puts the code at 66. Bytes between named fields
 * keep their values through copies, and kLinkOffset names the link slot that mergeJob zeroes with
 * setLink(0) on a board material it copies into a job.
 */
#pragma once
// Catalogue records, read byte for byte from the workshop's catalogue files. A job's board
// material (JobMaterial) is a byte copy of a BoardMaterial.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/records/record.h"

namespace korvadel {

// Bytes 8 to 11 and 118 to 119 have no accessor; the price at 13 is an eight-byte double that
// starts at an odd offset.
class BoardMaterial : public Record<120> {
public:
    static constexpr std::size_t kLinkOffset = 113;

    [[nodiscard]] std::int32_t length() const { return i32(0); }
    void setLength(std::int32_t v) { setI32(0, v); }
    [[nodiscard]] std::int32_t width() const { return i32(4); }
    void setWidth(std::int32_t v) { setI32(4, v); }
    [[nodiscard]] std::uint8_t grain() const { return u8(12); }
    void setGrain(std::uint8_t v) { setU8(12, v); }
    [[nodiscard]] double pricePerSquareMetre() const { return f64(13); }
    void setPricePerSquareMetre(double v) { setF64(13, v); }
    [[nodiscard]] std::int32_t number() const { return i32(21); }
    void setNumber(std::int32_t v) { setI32(21, v); }
    [[nodiscard]] std::string label() const { return str(25, 40); }
    void setLabel(std::string_view v) { setStr(25, 40, v); }
    [[nodiscard]] std::string code() const { return str(66, 10); }
    [[nodiscard]] std::string_view codeView() const { return strView(66, 10); }
    void setCode(std::string_view v) { setStr(66, 10, v); }
    [[nodiscard]] std::string auxText() const { return str(77, 31); }
    void setAuxText(std::string_view v) { setStr(77, 31, v); }
    [[nodiscard]] std::uint16_t criticalStock() const { return u16(109); }
    void setCriticalStock(std::uint16_t v) { setU16(109, v); }
    [[nodiscard]] std::uint16_t auxNumber() const { return u16(111); }
    void setAuxNumber(std::uint16_t v) { setU16(111, v); }
    [[nodiscard]] std::uint32_t link() const { return u32(kLinkOffset); }
    void setLink(std::uint32_t v) { setU32(kLinkOffset, v); }
    [[nodiscard]] std::uint8_t mark() const { return u8(117); }
    void setMark(std::uint8_t v) { setU8(117, v); }
};

using JobMaterial = BoardMaterial;

// Bytes between the price (114 to 121) and the oversize at 153, and those after the mark at 170,
// have no accessor and are carried unchanged. stock and criticalStock are four-byte floats here,
// unlike the six-byte values of OtherMaterial.
class EdgeBandType : public Record<270> {
public:
    static constexpr std::size_t kLinkOffset = 92;

    [[nodiscard]] std::string label() const { return str(0, 60); }
    void setLabel(std::string_view v) { setStr(0, 60, v); }
    [[nodiscard]] std::string code() const { return str(61, 30); }
    [[nodiscard]] std::string_view codeView() const { return strView(61, 30); }
    void setCode(std::string_view v) { setStr(61, 30, v); }
    [[nodiscard]] std::uint32_t link() const { return u32(kLinkOffset); }
    void setLink(std::uint32_t v) { setU32(kLinkOffset, v); }
    [[nodiscard]] float stock() const { return f32(96); }
    void setStock(float v) { setF32(96, v); }
    [[nodiscard]] float criticalStock() const { return f32(100); }
    void setCriticalStock(float v) { setF32(100, v); }
    [[nodiscard]] std::uint16_t bandWidth() const { return u16(104); }
    void setBandWidth(std::uint16_t v) { setU16(104, v); }
    [[nodiscard]] double thickness() const { return f64(106); }
    void setThickness(double v) { setF64(106, v); }
    [[nodiscard]] double price() const { return f64(114); }
    void setPrice(double v) { setF64(114, v); }
    // Oversize allowance in millimetres added to a banded side at entry.
    [[nodiscard]] std::int32_t oversize() const { return i32(153); }
    void setOversize(std::int32_t v) { setI32(153, v); }
    [[nodiscard]] std::uint8_t mark() const { return u8(170); }
    void setMark(std::uint8_t v) { setU8(170, v); }
};

// Price, stock and critical stock are six-byte real48 values packed back to back at 136, 142 and
// 148; their setters throw for values too large and then leave the record as it was. Bytes 123 to
// 124, after the 61-character code slot, have no accessor.
class OtherMaterial : public Record<258> {
public:
    static constexpr std::size_t kLinkOffset = 254;

    [[nodiscard]] std::string label() const { return str(0, 60); }
    void setLabel(std::string_view v) { setStr(0, 60, v); }
    [[nodiscard]] std::string code() const { return str(61, 61); }
    [[nodiscard]] std::string_view codeView() const { return strView(61, 61); }
    void setCode(std::string_view v) { setStr(61, 61, v); }
    [[nodiscard]] std::string unit() const { return str(125, 10); }
    void setUnit(std::string_view v) { setStr(125, 10, v); }
    [[nodiscard]] double pricePerUnit() const { return real48(136); }
    void setPricePerUnit(double v) { setReal48(136, v); }
    // Compared with criticalStock by lowOnStock, so an entry at exactly its critical level counts
    // as low.
    [[nodiscard]] double stock() const { return real48(142); }
    void setStock(double v) { setReal48(142, v); }
    [[nodiscard]] double criticalStock() const { return real48(148); }
    void setCriticalStock(double v) { setReal48(148, v); }
    [[nodiscard]] std::uint8_t mark() const { return u8(154); }
    void setMark(std::uint8_t v) { setU8(154, v); }
    [[nodiscard]] std::uint32_t link() const { return u32(kLinkOffset); }
    void setLink(std::uint32_t v) { setU32(kLinkOffset, v); }
};

} // namespace korvadel
