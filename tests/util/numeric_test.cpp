/*
 * Pins down, through table-driven cases, how the numeric helpers read typed text and write numbers
 * back. The parsers treat every character after one leading sign as a decimal place, with
 * non-digits counting as zero, and integers wrap as 32-bit values. The formatting and rounding
 * helpers round halves to even and pad with spaces. Unit codes 1, 2 and 3 mean millimetres,
 * centimetres and metres, and any other code falls back to millimetres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "util/numeric.h"

using namespace korvadel;

// Each row follows the digit-by-digit rule: "12 " reads as 1, 2 and a zero for the blank, giving
// 120, and "007" keeps its leading zeros as places worth nothing.
TEST(ParseInteger, ReadsEveryCharacterAsADecimalPlace)
{
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"-12", -12},
        {"+12", 12},
        {"007", 7},
        {"1a2", 102}, // a non-digit counts as 0 but keeps its place
        {"12 ", 120},
        {"1-2", 102}, // only a leading sign is a sign
        {"--5", -5},  // the second minus is just a zero digit
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInteger(c.text), c.expected) << '"' << c.text << '"';
}

// Values past the int32 range keep only their low 32 bits: 4294967297 is 2^32 + 1, so it reads as
// 1, and 2147483648 lands on the minimum.
TEST(ParseInteger, OverlongTextsWrapAroundAs32BitArithmetic)
{
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"2147483648", std::numeric_limits<std::int32_t>::min()},
        {"4294967295", -1},
        {"4294967296", 0},
        {"4294967297", 1},
        {"-4294967297", -1},
        {"99999999999", static_cast<std::int32_t>(99999999999ULL % 4294967296ULL)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInteger(c.text), c.expected) << c.text;
    // A text far longer than any field stays well defined. (Appended: GCC 12 with the precompiled
    // header took `string + "0"` for an out-of-bounds copy.)
    EXPECT_EQ(ParseInteger(std::string(300, '9').append("0")), ParseInteger(std::string(300, '9')) * 10);
}

// Equality is exact, so each typed text must reach the same double as the matching C++ literal,
// with no drift of even one step for "0.1" or "999999999.999999999".
TEST(ParseDecimal, GivesTheDoubleNearestToTheTypedValue)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0.0},
        {"-", 0.0},
        {"+", 0.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"-1.25", -1.25},
        {"3", 3.0},
        {"3.", 3.0},
        {"1,5", 105.0}, // a comma is not a separator here
        {"2.50", 2.5},
        {"0.333", 0.333},
        {"0.1", 0.1},
        {"1250.7", 1250.7},
        {"0.007", 0.007},
        {"1.2.3", 1.203}, // the fraction "2.3" reads as 203
        {"999999999.999999999", 999999999.999999999},
        {"-0", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
    // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign bit is checked on its own: a typed negative
    // zero comes back as positive zero.
    EXPECT_FALSE(std::signbit(ParseDecimal("-0.0")));
}

// Fractions longer than a double can hold neither drift nor overflow: 400 zeros after "7." still
// give exactly 7.0, and 400 nines stay finite.
TEST(ParseDecimal, OverlongFractionsStayFinite)
{
    EXPECT_NEAR(ParseDecimal("1.0000000000001"), 1.0, 1e-9);
    EXPECT_EQ(ParseDecimal("7." + std::string(400, '0')), 7.0);
    EXPECT_TRUE(std::isfinite(ParseDecimal("1." + std::string(400, '9'))));
}

// Ties are judged on the decimal form as written: 0.125 and 0.135 go to the even digit (0.12 and
// 0.14), and 9.995 carries into 10.00. A negative decimal count acts as zero, so 7.6 gives "8".
TEST(FormatDecimal, FixedPointWithHalvesToEvenAndPadding)
{
    const struct {
        int width;
        int decimals;
        double value;
        const char* expected;
    } cases[] = {
        {0, 2, 12.5, "12.50"},
        {0, 3, 1.0, "1.000"},
        {0, 0, 2.4, "2"},
        {0, 0, 2.5, "2"},
        {0, 0, 3.5, "4"},
        {0, 2, 0.125, "0.12"},
        {0, 2, 0.135, "0.14"},
        {0, 2, 2.675, "2.68"}, // judged by its decimal form, not its binary value just below
        {0, 2, 1.005, "1.00"},
        {0, 2, 0.0051, "0.01"},
        {0, 2, 9.995, "10.00"},
        {0, 2, 0.004, "0.00"},
        {0, 2, -0.004, "0.00"}, // no "-0.00"
        {0, 2, -1234.5, "-1234.50"},
        {0, 2, 1e15, "1000000000000000.00"},
        {0, 1, 3e-7, "0.0"},
        {8, 2, 3.14159, "    3.14"},
        {8, 2, -3.14159, "   -3.14"},
        {2, 2, 123.0, "123.00"}, // longer text is not cut
        {0, -1, 7.6, "8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.width, c.decimals, c.value), c.expected)
            << c.width << ' ' << c.decimals << ' ' << c.value;
}

// Non-finite values print as capital words and are still right-aligned, so "INF" at width 5 gets
// two leading blanks.
TEST(FormatDecimal, NonFiniteValuesGiveAWord)
{
    EXPECT_EQ(FormatDecimal(0, 2, std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatDecimal(5, 2, std::numeric_limits<double>::infinity()), "  INF");
    EXPECT_EQ(FormatDecimal(0, 2, -std::numeric_limits<double>::infinity()), "-INF");
}

// The value becomes a multiple of 10^exponent. With exponent 2, 1250 is 12.5 hundreds and goes to
// the even 12, giving 1200. 1350 goes to 1400, and 1251, above the half, goes to 1300.
TEST(RoundToPowerOfTen, RoundsToMultiplesWithHalvesToEven)
{
    const struct {
        double value;
        int exponent;
        double expected;
    } cases[] = {
        {2.675, -2, 2.68},   {2.665, -2, 2.66},    {0.125, -2, 0.12},   {-0.125, -2, -0.12}, {1.2345, -3, 1.234},
        {1.2355, -3, 1.236}, {12.0, -2, 12.0},     {1250.0, 2, 1200.0}, {1350.0, 2, 1400.0}, {1251.0, 2, 1300.0},
        {49.0, 2, 0.0},      {0.1 + 0.2, -2, 0.3}, {-7.5, 0, -8.0},     {6.5, 0, 6.0},       {1e-300, -2, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundToPowerOfTen(c.value, c.exponent), c.expected) << c.value << " e" << c.exponent;
    // NaN passes through. A result beyond the double range becomes infinity: 1.7e308 at exponent
    // 308 rounds up to 2e308.
    EXPECT_TRUE(std::isnan(roundToPowerOfTen(std::nan(""), -2)));
    EXPECT_EQ(roundToPowerOfTen(1.7e308, 308), std::numeric_limits<double>::infinity());
}

// Millimetres are taken modulo 65536 before formatting: 66537 becomes 1001 mm, shown as "1.001" m,
// and -1 becomes 65535.
TEST(FormatLength, ShowsMillimetresInTheChosenUnit)
{
    const struct {
        std::int64_t mm;
        int unit;
        const char* expected;
    } cases[] = {
        {2440, 1, "2440"},
        {2440, 2, "244.0"},
        {2440, 3, "2.440"},
        {1250, 2, "125.0"},
        {1250, 3, "1.250"},
        {5, 2, "0.5"},
        {5, 3, "0.005"},
        {0, 3, "0.000"},
        {65535, 3, "65.535"},
        {65536, 1, "0"},
        {65537 + 1000, 3, "1.001"},
        {-1, 1, "65535"},
        {2440, 0, "2440"},
        {2440, 7, "2440"}, // unknown units mean millimetres
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLength(c.mm, c.unit), c.expected) << c.mm << " unit " << c.unit;
}

// The number is reduced modulo 65536 here too, so 65543 pads as 7, and a width smaller than the
// digits never cuts them.
TEST(PadNumber, LeadingZerosUpToTheWidth)
{
    const struct {
        int width;
        std::int64_t n;
        const char* expected;
    } cases[] = {
        {3, 5, "005"}, {2, 1, "01"}, {3, 1234, "1234"}, {0, 42, "42"}, {3, 0, "000"}, {5, 65536 + 7, "00007"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadNumber(c.width, c.n), c.expected) << c.width << ' ' << c.n;
}

TEST(UnitHelpers, DecimalsAndFactorsPerUnit)
{
    const struct {
        int unit;
        int decimals;
        double factor;
    } cases[] = {{1, 0, 1.0}, {2, 1, 0.1}, {3, 3, 0.001}, {0, 0, 1.0}, {-5, 0, 1.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(decimalsForUnit(c.unit), c.decimals) << c.unit;
        EXPECT_EQ(unitFactor(c.unit), c.factor) << c.unit;
    }
}

// Only the first "," or "." stays, as a point. Signs and other characters vanish. Extra decimals
// are cut rather than rounded, so "+1 234,5678" with 3 decimals keeps 1234.567.
TEST(CleanNumericText, KeepsDigitsAndOneSeparator)
{
    const struct {
        const char* text;
        int decimals;
        int unit;
        const char* expected;
    } cases[] = {
        {"12,345", 1, 1, "12.3"},
        {"1.2.3", 1, 1, "1.2"},
        {"1.5", 0, 1, "15"}, // without decimals a separator is not recognised
        {"1,5", 0, 3, "15"},
        {"-12.5x", 2, 1, "12.5"},
        {"+1 234,5678", 3, 1, "1234.567"},
        {",5", 1, 1, ".5"},
        {"abc", 2, 1, ""},
        {"", 2, 1, ""},
        {"12.345", -1, 1, "12345"}, // decimals from the unit: mm has none
        {"12.345", -1, 2, "12.3"},
        {"12,3456", -1, 3, "12.345"},
        {"12,3456", -1, 9, "123456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanNumericText(c.text, c.decimals, c.unit), c.expected)
            << '"' << c.text << "\" " << c.decimals << ' ' << c.unit;
}

// Unit 1 uses the integer rule. The other units parse a decimal and scale to millimetres, halves
// to even: "12.35" cm is 123.5 mm and goes to 124.
TEST(ParseTypedLength, MillimetresFromTheTypedUnit)
{
    const struct {
        const char* text;
        int unit;
        std::int32_t expected;
    } cases[] = {
        {"1234", 1, 1234},
        {"12.7", 1, 1207}, // in mm the point is just a non-digit
        {"", 1, 0},
        {"123.4", 2, 1234},
        {"0.5", 2, 5},
        {"12.35", 2, 124}, // a half goes to the even millimetre ...
        {"12.45", 2, 124},
        {"12.451", 2, 125},
        {"1.2345", 3, 1234}, // ... also where the binary quotient lies below the half
        {"1.2355", 3, 1236},
        {"2.44", 3, 2440},
        {".5", 3, 500},
        {"-1.5", 2, -15},
        {"1,5", 2, 1050}, // a comma is not a separator for the parser
        {"", 3, 0},
        {"999999.999", 3, 999999999},
        {"9999999999", 2, static_cast<std::int32_t>(99999999990ULL % 4294967296ULL)}, // wraps like ParseInteger
        {"2440", 0, 2440}, // unknown units mean millimetres
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseTypedLength(c.text, c.unit), c.expected) << '"' << c.text << "\" unit " << c.unit;
}
