/*
 * Converts between double and the six-byte real. decodeReal48 assembles the 39-bit fraction and
 * scales 1+fraction with ldexp. tryEncodeReal48 splits the value with frexp, rounds the fraction
 * to 39 bits, and carries a rounding overflow into the exponent. It gives zero bytes for
 * magnitudes below the format's range and refuses exponents above 255. encodeReal48 turns that
 * refusal into a Real48OverflowError.
 */
#include "util/real48.h"

#include <cmath>
#include <string>

namespace korvadel {

namespace {
constexpr double kFractionScale = 549755813888.0; // 2^39
constexpr std::uint64_t kFractionLimit = std::uint64_t{1} << 39;
} // namespace

Real48OverflowError::Real48OverflowError(double value)
    : std::overflow_error("value too large for a 48-bit real: " + std::to_string(value)), value_(value)
{
}

double decodeReal48(const std::uint8_t* p)
{
    const int exponent = p[0];
    // An exponent byte of 0 means zero, whatever the other bytes hold.
    if (exponent == 0)
        return 0.0;
    std::uint64_t fraction = 0;
    // Byte 1 ends up lowest. Byte 5's low seven bits become fraction bits 32 to 38.
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | p[i];
    fraction |= static_cast<std::uint64_t>(p[5] & 0x7F) << 32;
    // Exponent byte 129 with fraction 0 gives 1.0 × 2^0 = 1.0.
    const double magnitude = std::ldexp(1.0 + static_cast<double>(fraction) / kFractionScale, exponent - 129);
    return (p[5] & 0x80) ? -magnitude : magnitude;
}

std::optional<Real48Bytes> tryEncodeReal48(double value)
{
    Real48Bytes out{};
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        return out;
    const bool negative = value < 0;
    int binaryExponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &binaryExponent); // [0.5, 1)
    // frexp gives value = m × 2^b, so value = 2m × 2^(b−1) with 2m in [1, 2). For example, 1.0
    // gives m = 0.5, b = 1, exponent byte 129 and fraction 0.
    int exponent = binaryExponent + 128;                                    // value = 2m * 2^(e-129)
    // nearbyint rounds half to even in the default rounding mode.
    auto fraction = static_cast<std::uint64_t>(std::nearbyint((2.0 * mantissa - 1.0) * kFractionScale));
    // When 2m is just below 2, rounding can reach 2^39. The value is then 1.0 × 2^(e−128):
    // fraction 0 and exponent one higher.
    if (fraction >= kFractionLimit) {
        fraction = 0;
        ++exponent;
    }
    // A magnitude too small for exponent byte 1 becomes all-zero bytes, that is zero, and is not
    // refused.
    if (exponent < 1)
        return out;
    if (exponent > 255)
        return std::nullopt;
    out[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 1; i <= 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    out[5] = static_cast<std::uint8_t>((fraction >> 32) & 0x7F);
    if (negative)
        out[5] |= 0x80;
    return out;
}

Real48Bytes encodeReal48(double value)
{
    if (auto bytes = tryEncodeReal48(value))
        return *bytes;
    throw Real48OverflowError(value);
}

} // namespace korvadel
