#pragma once
// Little-endian field access on raw record bytes, independent of the host's byte order.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korvadel {

inline std::uint8_t getU8(const std::uint8_t* p) { return p[0]; }

inline std::uint16_t getU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t getU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t getI32(const std::uint8_t* p) { return static_cast<std::int32_t>(getU32(p)); }

inline std::uint64_t getU64(const std::uint8_t* p)
{
    return static_cast<std::uint64_t>(getU32(p)) | (static_cast<std::uint64_t>(getU32(p + 4)) << 32);
}

inline float getF32(const std::uint8_t* p) { return std::bit_cast<float>(getU32(p)); }
inline double getF64(const std::uint8_t* p) { return std::bit_cast<double>(getU64(p)); }

inline void putU8(std::uint8_t* p, std::uint8_t v) { p[0] = v; }

inline void putU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void putU32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void putI32(std::uint8_t* p, std::int32_t v) { putU32(p, static_cast<std::uint32_t>(v)); }

inline void putU64(std::uint8_t* p, std::uint64_t v)
{
    putU32(p, static_cast<std::uint32_t>(v));
    putU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

inline void putF32(std::uint8_t* p, float v) { putU32(p, std::bit_cast<std::uint32_t>(v)); }
inline void putF64(std::uint8_t* p, double v) { putU64(p, std::bit_cast<std::uint64_t>(v)); }

// A short string is one length byte followed by `capacity` character bytes. Reading clamps the
// length to the capacity so nothing outside the field is touched; writing cuts the text to the
// capacity and leaves the slack bytes after the text as they were.
inline std::string_view getShortStringView(const std::uint8_t* p, std::size_t capacity)
{
    return {reinterpret_cast<const char*>(p + 1), std::min<std::size_t>(p[0], capacity)};
}

inline std::string getShortString(const std::uint8_t* p, std::size_t capacity)
{
    return std::string(getShortStringView(p, capacity));
}

inline void putShortString(std::uint8_t* p, std::size_t capacity, std::string_view text)
{
    const std::size_t n = std::min(text.size(), std::min<std::size_t>(capacity, 255));
    p[0] = static_cast<std::uint8_t>(n);
    if (n > 0)
        std::memcpy(p + 1, text.data(), n);
}

} // namespace korvadel
