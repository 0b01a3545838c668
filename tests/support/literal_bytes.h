#pragma once
// Writing a record or file image by hand, byte by byte at literal offsets, without the program's
// own byte helpers or record classes: a layout test built this way cannot agree with a misplaced
// field in the code under test. Every write is bounds-checked (std::out_of_range), so a fixture
// offset past the image fails loudly.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace korvadel::literal {

using Image = std::vector<std::uint8_t>;

inline void putBytes(Image& b, std::size_t at, std::initializer_list<std::uint8_t> bytes)
{
    for (std::uint8_t byte : bytes)
        b.at(at++) = byte;
}

inline void put16(Image& b, std::size_t at, std::uint16_t v)
{
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

inline void put32(Image& b, std::size_t at, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// A short string: the length byte, then the characters.
inline void putText(Image& b, std::size_t at, std::string_view s)
{
    b.at(at) = static_cast<std::uint8_t>(s.size());
    for (char c : s)
        b.at(++at) = static_cast<std::uint8_t>(c);
}

// 48-bit reals: exponent byte, 39-bit fraction from the low byte up, sign in the top bit.
using Real48 = std::array<std::uint8_t, 6>;
inline constexpr Real48 kTwelveAndAHalf = {132, 0, 0, 0, 0, 0x48};
inline constexpr Real48 kMinusTwo = {130, 0, 0, 0, 0, 0x80};
inline constexpr Real48 kOneHalf = {128, 0, 0, 0, 0, 0};

inline void putReal(Image& b, std::size_t at, const Real48& v)
{
    for (std::uint8_t byte : v)
        b.at(at++) = byte;
}

} // namespace korvadel::literal
