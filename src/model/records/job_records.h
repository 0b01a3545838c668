/*
 * Declares the three side-list record types as fixed-size Records with typed accessors at byte
 * offsets; these types offer setLink but no getter for the link, and mergeJob calls it with 0 on
 * the information and billing records it copies into a target job. A JobEdgeBand id is what an
 * element's side bytes refer to, and an AddInfoRecord id is what an element's addInfoId refers to.
 */
#pragma once
// The records of a job's side lists: edge bands, additional information, billing items.
// The job's board materials are BoardMaterial records (catalogue_records.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "model/records/record.h"

namespace korvadel {

// The id is 16 bits, but elements store sides as single bytes. Bytes 13 to 22, between the code
// and the label, have no accessor.
class JobEdgeBand : public Record<100> {
public:
    static constexpr std::size_t kLinkOffset = 96;

    [[nodiscard]] std::uint16_t id() const { return u16(0); }
    void setId(std::uint16_t v) { setU16(0, v); }
    [[nodiscard]] std::string code() const { return str(2, 10); }
    void setCode(std::string_view v) { setStr(2, 10, v); }
    [[nodiscard]] std::string label() const { return str(23, 40); }
    void setLabel(std::string_view v) { setStr(23, 40, v); }
    [[nodiscard]] double usedLength() const { return real48(78); }
    void setUsedLength(double v) { setReal48(78, v); }
    [[nodiscard]] double price() const { return real48(84); }
    void setPrice(double v) { setReal48(84, v); }
    [[nodiscard]] double thickness() const { return real48(90); }
    void setThickness(double v) { setReal48(90, v); }
    void setLink(std::uint32_t v) { setU32(kLinkOffset, v); }
};

class AddInfoRecord : public Record<1048> {
public:
    static constexpr int kFieldCount = 20;
    static constexpr std::size_t kFieldCapacity = 50;
    static constexpr std::size_t kLinkOffset = 1044;
    // Each field slot is 51 bytes: field 1 starts at 24 and field 20 at 993, ending at 1043 just
    // before the link at 1044.
    static constexpr std::size_t fieldOffset(int i) { return 24 + 51 * static_cast<std::size_t>(i - 1); }

    [[nodiscard]] std::uint16_t id() const { return u16(0); }
    void setId(std::uint16_t v) { setU16(0, v); }
    // Information strings are numbered 1..20.
    [[nodiscard]] std::string field(int i) const { return str(fieldOffset(i), kFieldCapacity); }
    void setField(int i, std::string_view v) { setStr(fieldOffset(i), kFieldCapacity, v); }
    [[nodiscard]] std::string_view fieldView(int i) const { return strView(fieldOffset(i), kFieldCapacity); }
    // The length table at 4..23 is refreshed from the strings before the record is stored.
    [[nodiscard]] std::uint8_t storedLength(int i) const { return u8(4 + static_cast<std::size_t>(i - 1)); }
    // Fields hold at most 50 characters, so each length fits its byte. Until this runs,
    // storedLength can disagree with the text; mergeJob's comparisons read the texts themselves,
    // not this table.
    void refreshLengths()
    {
        for (int i = 1; i <= kFieldCount; ++i)
            setU8(4 + static_cast<std::size_t>(i - 1), static_cast<std::uint8_t>(fieldView(i).size()));
    }
    void setLink(std::uint32_t v) { setU32(kLinkOffset, v); }
};

// The quantity is a real48 value, not a whole number; bytes 69 to 82 and 85 to 124 have no
// accessor.
class BillingItem : public Record<129> {
public:
    static constexpr std::size_t kLinkOffset = 125;

    [[nodiscard]] std::string label() const { return str(0, 40); }
    [[nodiscard]] std::string_view labelView() const { return strView(0, 40); }
    void setLabel(std::string_view v) { setStr(0, 40, v); }
    [[nodiscard]] std::string code() const { return str(41, 15); }
    [[nodiscard]] std::string_view codeView() const { return strView(41, 15); }
    void setCode(std::string_view v) { setStr(41, 15, v); }
    [[nodiscard]] double price() const { return real48(57); }
    void setPrice(double v) { setReal48(57, v); }
    [[nodiscard]] double quantity() const { return real48(63); }
    void setQuantity(double v) { setReal48(63, v); }
    [[nodiscard]] std::uint8_t flag83() const { return u8(83); }
    void setFlag83(std::uint8_t v) { setU8(83, v); }
    [[nodiscard]] std::uint8_t flag84() const { return u8(84); }
    void setFlag84(std::uint8_t v) { setU8(84, v); }
    void setLink(std::uint32_t v) { setU32(kLinkOffset, v); }
};

} // namespace korvadel
