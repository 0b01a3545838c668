#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cwctype>
#include <optional>
#include <iconv.h>

#include "util/codec.h"
#include "util/letter_case.h"

using namespace korvadel;

namespace {

// One code point through the C library's converter; nullopt when the byte or the character has
// no counterpart.
std::optional<std::string> convert(const char* to, const char* from, const std::string& in)
{
    const iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string input = in;
    char out[16];
    char* inPtr = input.data();
    char* outPtr = out;
    std::size_t inLeft = input.size();
    std::size_t outLeft = sizeof out;
    const bool ok = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(cd);
    if (!ok || inLeft != 0)
        return std::nullopt;
    return std::string(out, outPtr);
}

} // namespace

// The table is typed in; the C library's Unicode case mapping, through its converter, checks
// every byte: a letter whose capital is one character of the code page maps to it, all else stays.
TEST(LetterCase, AgreesWithTheSystemCaseMappingOnEveryByte)
{
    if (!convert("WCHAR_T", "WINDOWS-1250", "A") ||
        std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        GTEST_SKIP() << "no WINDOWS-1250 converter or C.UTF-8 locale installed";
    int folded = 0;
    for (int b = 0; b < 0x100; ++b) {
        const std::string byte(1, static_cast<char>(b));
        char expected = byte[0];
        if (const auto wide = convert("WCHAR_T", "WINDOWS-1250", byte); wide && wide->size() == sizeof(wchar_t)) {
            wchar_t w;
            std::memcpy(&w, wide->data(), sizeof w);
            const wchar_t upper = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(w)));
            std::string upperBytes(reinterpret_cast<const char*>(&upper), sizeof upper);
            if (const auto back = convert("WINDOWS-1250", "WCHAR_T", upperBytes); back && back->size() == 1)
                expected = (*back)[0];
        }
        EXPECT_EQ(upperCase(byte[0]), expected) << std::hex << b;
        folded += expected != byte[0];
    }
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(folded, 66); // 26 ASCII letters and 40 others
}

TEST(LetterCase, SerbianWordsCompareIgnoringCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
        bool contains; // b in a
    };
    const Case cases[] = {
        {"ČK1", "čk1", true, true},
        {"ŠPER 18", "šper", false, true},
        {"Đurđevak", "ĐURĐEVAK", true, true},
        {"Ćošak Žuti", "ćOŠAK žUTI", true, true},
        {"IVERICA ŽUTA", "žuta", false, true},
        {"Č", "C", false, false}, // a letter with a caron is another letter
        {"ć", "č", false, false},
        {"Straße", "STRASSE", false, false}, // ß has no capital of its own here
        {"KT", "", false, true},
    };
    for (const Case& c : cases) {
        const std::string a = toWindows1250(c.a);
        const std::string b = toWindows1250(c.b);
        EXPECT_EQ(equalsIgnoringCase(a, b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(containsIgnoringCase(a, b), c.contains) << c.a << " / " << c.b;
    }
    EXPECT_EQ(fromWindows1250(upperCase(toWindows1250("čelik šper žuta đak ćup ß"))), "ČELIK ŠPER ŽUTA ĐAK ĆUP ß");
    EXPECT_TRUE(startsWithIgnoringCase(toWindows1250("ŠPERPLOČA"), toWindows1250("šper")));
    EXPECT_FALSE(startsWithIgnoringCase(toWindows1250("ŠPER"), toWindows1250("šperploča")));
}
