#pragma once
// Base of every stored record: it owns its exact bytes and offers typed access at offsets.
// Bytes that no accessor names (reserved areas, string slack, link slots) survive every copy.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "util/bytes.h"
#include "util/real48.h"

namespace korvadel {

template <std::size_t N>
class Record {
public:
    static constexpr std::size_t kSize = N;
    using Bytes = std::array<std::uint8_t, N>;

    Record() : bytes_{} {}

    // Copies min(N, source size) bytes; the rest stays zero.
    static void assignFrom(Record& r, std::span<const std::uint8_t> source)
    {
        r.bytes_.fill(0);
        std::memcpy(r.bytes_.data(), source.data(), std::min(N, source.size()));
    }

    [[nodiscard]] const Bytes& bytes() const { return bytes_; }
    [[nodiscard]] Bytes& bytes() { return bytes_; }
    [[nodiscard]] std::span<const std::uint8_t> span() const { return {bytes_.data(), N}; }

    friend bool operator==(const Record& a, const Record& b) { return a.bytes_ == b.bytes_; }

protected:
    [[nodiscard]] std::uint8_t u8(std::size_t o) const { return bytes_[o]; }
    [[nodiscard]] std::int8_t i8(std::size_t o) const { return static_cast<std::int8_t>(bytes_[o]); }
    [[nodiscard]] std::uint16_t u16(std::size_t o) const { return getU16(bytes_.data() + o); }
    [[nodiscard]] std::int32_t i32(std::size_t o) const { return getI32(bytes_.data() + o); }
    [[nodiscard]] std::uint32_t u32(std::size_t o) const { return getU32(bytes_.data() + o); }
    [[nodiscard]] float f32(std::size_t o) const { return getF32(bytes_.data() + o); }
    [[nodiscard]] double f64(std::size_t o) const { return getF64(bytes_.data() + o); }
    [[nodiscard]] double real48(std::size_t o) const { return decodeReal48(bytes_.data() + o); }
    [[nodiscard]] std::string str(std::size_t o, std::size_t capacity) const
    {
        return getShortString(bytes_.data() + o, capacity);
    }
    // The stored bytes as a view, for comparisons without allocating; valid while the record is.
    [[nodiscard]] std::string_view strView(std::size_t o, std::size_t capacity) const
    {
        return getShortStringView(bytes_.data() + o, capacity);
    }

    void setU8(std::size_t o, std::uint8_t v) { bytes_[o] = v; }
    void setI8(std::size_t o, std::int8_t v) { bytes_[o] = static_cast<std::uint8_t>(v); }
    void setU16(std::size_t o, std::uint16_t v) { putU16(bytes_.data() + o, v); }
    void setI32(std::size_t o, std::int32_t v) { putI32(bytes_.data() + o, v); }
    void setU32(std::size_t o, std::uint32_t v) { putU32(bytes_.data() + o, v); }
    void setF32(std::size_t o, float v) { putF32(bytes_.data() + o, v); }
    void setF64(std::size_t o, double v) { putF64(bytes_.data() + o, v); }
    // Throws Real48OverflowError for a value too large for the format; the record is unchanged then.
    void setReal48(std::size_t o, double v)
    {
        const Real48Bytes b = encodeReal48(v);
        std::memcpy(bytes_.data() + o, b.data(), b.size());
    }
    void setStr(std::size_t o, std::size_t capacity, std::string_view text)
    {
        putShortString(bytes_.data() + o, capacity, text);
    }

private:
    Bytes bytes_;
};

// Builds a record of type R from raw bytes (a file block or a catalogue record).
template <typename R>
[[nodiscard]] R recordFromBytes(std::span<const std::uint8_t> source)
{
    R r;
    R::assignFrom(r, source);
    return r;
}

} // namespace korvadel
