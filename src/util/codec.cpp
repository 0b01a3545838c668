/*
 * Converts between Windows-1250 bytes and UTF-8. Decoding passes bytes below 0x80 through
 * unchanged and maps each higher byte through kHighHalf, then writes the code point with
 * appendUtf8. Encoding walks the UTF-8 with decodeUtf8 and maps each code point back through
 * reverseTable. That reverse table is built from kHighHalf at compile time, so both directions
 * follow the one table.
 */
#include "util/codec.h"

#include <array>
#include <cstdint>

namespace korvadel {

namespace {

// U+FFFD, the Unicode replacement character, fills the table slots that hold no character;
// fromWindows1250 emits it as it stands.
constexpr char32_t kUndefined = 0xFFFD;

// Code points of the bytes 0x80..0xFF; below 0x80 the code page is ASCII.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x20AC,     kUndefined, 0x201A, kUndefined, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    kUndefined, 0x2030,     0x0160, 0x2039,     0x015A, 0x0164, 0x017D, 0x0179, // 88
    kUndefined, 0x2018,     0x2019, 0x201C,     0x201D, 0x2022, 0x2013, 0x2014, // 90
    kUndefined, 0x2122,     0x0161, 0x203A,     0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0,     0x02C7,     0x02D8, 0x0141,     0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8,     0x00A9,     0x015E, 0x00AB,     0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0,     0x00B1,     0x02DB, 0x0142,     0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8,     0x0105,     0x015F, 0x00BB,     0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154,     0x00C1,     0x00C2, 0x0102,     0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C,     0x00C9,     0x0118, 0x00CB,     0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110,     0x0143,     0x0147, 0x00D3,     0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158,     0x016E,     0x00DA, 0x0170,     0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155,     0x00E1,     0x00E2, 0x0103,     0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D,     0x00E9,     0x0119, 0x00EB,     0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111,     0x0144,     0x0148, 0x00F3,     0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159,     0x016F,     0x00FA, 0x0171,     0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Reverse of kHighHalf: every code point it holds lies below U+2200. 0 means "not encodable".
struct ReverseTable {
    // Indexed by code point, giving the Windows-1250 byte. Every byte written here is at least
    // 0x80, so the zero default can mean "not encodable".
    std::array<std::uint8_t, 0x2200> byteOf{};
    constexpr ReverseTable()
    {
        // An undefined slot is entered under the code point equal to its own byte. For example,
        // byte 0x81 is stored at index 0x81, so the U+0081 that fromWindows1250Exactly writes
        // comes back as 0x81.
        for (std::size_t i = 0; i < kHighHalf.size(); ++i)
            byteOf[kHighHalf[i] != kUndefined ? kHighHalf[i] : 0x80 + i] = static_cast<std::uint8_t>(0x80 + i);
    }
};

const ReverseTable& reverseTable()
{
    // Built during compilation, so there is no run-time initialization and no question of its
    // order.
    static constexpr ReverseTable table;
    return table;
}

// Decodes one well-formed UTF-8 sequence at the start of `in`; returns its length, or 0 when
// the bytes there are malformed (overlong forms, surrogates and values past U+10FFFF included).
std::size_t decodeUtf8(std::string_view in, char32_t& cp)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, cp = lead & 0x07;
    } else {
        // Lead bytes 0xC0, 0xC1 and those above 0xF4 land here, since they can only begin overlong
        // forms or values past U+10FFFF; stray continuation bytes 0x80..0xBF land here too.
        return 0;
    }
    // Checked before any continuation byte is read. The caller must pass non-empty input, because
    // byte(0) is read unconditionally.
    if (in.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Example: E2 82 AC starts from 0x2, becomes (0x2<<6)|0x02 = 0x82, then (0x82<<6)|0x2C =
        // 0x20AC, which is at least min 0x800, so 3 is returned.
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // min rejects overlong forms; for example, E0 80 80 decodes to 0, which is below 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

void appendUtf8(std::string& out, char32_t cp)
{
    // Chooses 1 to 4 bytes by range and does no validation of its own. Callers in this file pass
    // kHighHalf values or raw byte values. Example: 0x20AC is below 0x10000, so it becomes E2 82
    // AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string fromWindows1250(std::string_view bytes)
{
    std::string out;
    // The input size is only a lower bound, since each high byte grows to two or three UTF-8
    // bytes.
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else
            appendUtf8(out, kHighHalf[b - 0x80]);
    }
    return out;
}

std::string fromWindows1250Exactly(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else
            appendUtf8(out, kHighHalf[b - 0x80] != kUndefined ? kHighHalf[b - 0x80] : b);
    }
    return out;
}

std::string toWindows1250(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8(utf8, cp);
        // Skipping just one byte lets the next byte be tried as a fresh lead. Each broken byte
        // thus costs one '?', and a valid character right after it is kept.
        if (length == 0) {
            out += '?';
            utf8.remove_prefix(1);
            continue;
        }
        utf8.remove_prefix(length);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            // Code points at or past 0x2200, U+FFFD among them, fall outside the table and become
            // '?', as do in-range ones whose entry is 0.
            const std::uint8_t b = cp < reverseTable().byteOf.size() ? reverseTable().byteOf[cp] : 0;
            out += b != 0 ? static_cast<char>(b) : '?';
        }
    }
    return out;
}

} // namespace korvadel
