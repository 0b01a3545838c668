#pragma once
// Typed numbers in, displayed numbers out. Nothing here fails: malformed text still yields a
// number, so entry fields never need an error path of their own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvadel {

// Length units of the settings: 2 = centimetres, 3 = metres, anything else = millimetres.
namespace length_unit {
inline constexpr int Millimetres = 1;
inline constexpr int Centimetres = 2;
inline constexpr int Metres = 3;
} // namespace length_unit

// "mm", "cm" or "m", as the fields and the grid show lengths in the unit.
[[nodiscard]] const char* lengthUnitName(int lengthUnit);

// Decimal text to integer. An optional leading "-" or "+" is removed; every remaining
// character takes its decimal place and counts as 0 unless it is a digit ("1a2" is 102).
// Arithmetic wraps around like unsigned 32-bit integers, so overlong texts give a defined value.
[[nodiscard]] std::int32_t ParseInteger(std::string_view text);

// Decimal text with "." as the only separator; integer and fraction part are each read as by
// ParseInteger (a comma is just a non-digit). The result is the double nearest to the typed
// decimal value, so "2.50" gives exactly 2.5 and "0.333" exactly the double 0.333.
[[nodiscard]] double ParseDecimal(std::string_view text);

// Fixed-point text with exactly `decimals` decimals (halves round to even), "." as separator,
// no grouping, and leading blanks up to `minWidth` (0 = none). A value that rounds to zero has
// no minus sign.
[[nodiscard]] std::string FormatDecimal(int minWidth, int decimals, double value);

// A length in whole millimetres (taken modulo 65536) shown in the given unit: "2440",
// "244.0" (cm) or "2.440" (m).
[[nodiscard]] std::string FormatLength(std::int64_t millimetres, int lengthUnit);

// The number (modulo 65536) with leading zeros up to `width`; longer texts are not cut.
[[nodiscard]] std::string PadNumber(int width, std::int64_t number);

// The number with at least two digits ("07", "123"), as report and statistics lines count;
// unlike PadNumber never taken modulo 65536.
[[nodiscard]] std::string twoDigits(std::size_t number);

// Decimals typed and shown for a length unit: 0 for mm, 1 for cm, 3 for m.
[[nodiscard]] int decimalsForUnit(int lengthUnit);

// Millimetres to the unit: 0.1 for cm, 0.001 for m, otherwise 1.
[[nodiscard]] double unitFactor(int lengthUnit);

// A typed length in whole millimetres: in mm read by ParseInteger; in cm or m read by
// ParseDecimal, divided by the unit factor and rounded to the nearest millimetre, halves to the
// even neighbour ("12.35" cm is 124 mm). The half is judged on the typed decimal, not on the
// binary quotient (12.35 / 0.1 lies just below 123.5). Results beyond 32 bits wrap around as
// ParseInteger's do.
[[nodiscard]] std::int32_t parseTypedLength(std::string_view text, int lengthUnit);

// Keeps the digits of a numeric entry and at most one separator: the first "." or "," becomes
// ".", later separators are dropped, and digits after the separator are kept up to `decimals`.
// With 0 decimals no separator is recognised and every digit is kept. A negative `decimals`
// takes the count from the length unit.
[[nodiscard]] std::string CleanNumericText(std::string_view text, int decimals, int lengthUnit);

// `value` rounded to a multiple of 10^exponent (exponent -2 rounds to cents). Halves go to the
// even neighbour; "half" is judged on the shortest decimal form of the double, so 2.675 counts
// as a half although its binary value lies a little below.
[[nodiscard]] double roundToPowerOfTen(double value, int exponent);

} // namespace korvadel
