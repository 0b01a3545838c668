/*
 * Checks the Windows-1250 conversions in util/codec.h both ways: against fixed pairs, over every
 * byte value, and against the C library's iconv converter where one is installed. fromWindows1250
 * gives U+FFFD for a byte the code page leaves undefined, while fromWindows1250Exactly keeps such
 * a byte as the control character of the same number. toWindows1250 writes '?' for anything it
 * cannot encode.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

#include "util/codec.h"

using namespace korvadel;

TEST(Codec, ConvertsTheLettersOfStoredText)
{
    const struct {
        const char* stored;
        const char* utf8;
    } cases[] = {
        {"\xE8\xE6\xF0\x9A\x9E", "čćđšž"},
        {"\xC8\xC6\xD0\x8A\x8E", "ČĆĐŠŽ"},
        {"Ivi\xE6 d.o.o. \x80 12,50", "Ivić d.o.o. € 12,50"},
        {"\x84\x93\x94\x96\xB0\xD7", "„“”–°×"},
        {"\xA3\xB3\xFF", "Łł˙"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromWindows1250(c.stored), c.utf8) << c.utf8;
        EXPECT_EQ(toWindows1250(c.utf8), c.stored) << c.utf8;
    }
}

TEST(Codec, EveryDefinedByteSurvivesTheRoundTrip)
{
    for (int b = 0; b < 256; ++b) {
        const std::string stored(1, static_cast<char>(b));
        const std::string utf8 = fromWindows1250(stored);
        // An undefined byte is skipped because its U+FFFD encodes to '?', not back to the byte.
        if (utf8 == "\uFFFD")
            continue;
        EXPECT_EQ(toWindows1250(utf8), stored) << b;
    }
    // The embedded NUL shows that the string's length, not a terminator, bounds the conversion.
    EXPECT_EQ(fromWindows1250(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Codec, UndefinedBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(fromWindows1250("\x81\x83\x88\x90\x98"), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(toWindows1250("\uFFFD"), "?");
    // Exported text keeps them, as the control characters of the same number, and they come back.
    EXPECT_EQ(fromWindows1250Exactly("\x81\x83\x88\x90\x98\x8A"), "\u0081\u0083\u0088\u0090\u0098\u0160");
    // U+0080 gets '?' because byte 0x80 is a defined character, so its control character is not
    // one of those kept.
    EXPECT_EQ(toWindows1250("\u0081\u0083\u0088\u0090\u0098\u0080"), "\x81\x83\x88\x90\x98?");
}

TEST(Codec, WhatCannotBeEncodedBecomesQuestionMarks)
{
    const struct {
        std::string utf8;
        const char* stored;
    } cases[] = {
        {"m²", "m?"}, // not in the code page
        {"ćevap 😀", "\346evap ?"},
        {"\xC3", "?"},                // cut short
        {"a\350b", "a?b"},            // a stored byte passed as UTF-8
        {"\xC0\xAF", "??"},           // overlong
        {"\xED\xA0\x80", "???"},      // surrogate
        {"\xF4\x90\x80\x80", "????"}, // past U+10FFFF
        {"\x80x", "?x"},
    };
    // A valid code point outside the code page yields one '?', as the emoji shows, but malformed
    // input yields one per byte: two for the overlong pair, three for the surrogate and four past
    // U+10FFFF.
    for (const auto& c : cases)
        EXPECT_EQ(toWindows1250(c.utf8), c.stored) << c.utf8;
}

// The table is typed in by hand; the C library's converter, where installed, checks every entry.
TEST(Codec, AgreesWithTheSystemConverter)
{
    const iconv_t cd = ::iconv_open("UTF-8", "WINDOWS-1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "no WINDOWS-1250 converter installed";
    for (int b = 0x80; b < 0x100; ++b) {
        char in[1] = {static_cast<char>(b)};
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        const bool converted = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // The null call resets the converter's state so each byte starts fresh. A byte iconv
        // rejects is expected to decode to U+FFFD, and eight output bytes hold any one UTF-8
        // character.
        const std::string expected = converted ? std::string(out, outPtr) : std::string("\uFFFD");
        EXPECT_EQ(fromWindows1250(std::string(1, static_cast<char>(b))), expected) << std::hex << b;
    }
    ::iconv_close(cd);
}
