/*
 * Turns typed text into integers, doubles and millimetre lengths, and turns doubles and lengths
 * back into display text, without ever failing. Decimal rounding works on exact decimal digits,
 * not on binary values. toDecimal takes the shortest round-trip text of a double as digits and a
 * power of ten, and roundedMultiple rounds those digits to a chosen power, halves to even.
 * FormatDecimal, parseTypedLength and roundToPowerOfTen build on that pair. Integer arithmetic
 * wraps as unsigned, and lengths are shown modulo 65536.
 */
#include "util/numeric.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace korvadel {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A finite double as an exact decimal: value = (-1)^negative * digits * 10^exponent, taken from
// the shortest text that reads back as the same double.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros; "0" for zero
    int exponent = 0;
};

// Without a precision, std::to_chars gives the shortest scientific text that reads back as the
// same double. Its mantissa digits, with the point dropped, become `digits`, and the exponent is
// lowered by the count of digits after the point. For 2.675 the text is "2.675e+00", giving digits
// "2675" and exponent -3.
Decimal toDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    // Zero, including -0.0, gets digits "0" and exponent 0; signbit above still marks -0.0 as
    // negative.
    if (value == 0) {
        d.digits.assign(1, '0');
        return d;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (isDigit(text[i]))
            d.digits += text[i];
    int scientificExponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // std::from_chars does not accept a leading "+" for integers, so it is stripped first.
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), scientificExponent);
    d.exponent = scientificExponent - static_cast<int>(d.digits.size() - 1);
    return d;
}

// Adds one to a decimal digit string, carrying through nines: "129" becomes "130" and "999"
// becomes "1000".
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The integer K (as digits) for which K * 10^unitExponent is nearest to the decimal, halves to
// the even K.
std::string roundedMultiple(const Decimal& d, int unitExponent)
{
    // Already a multiple of the unit, so the digits are padded with zeros: 12e1 at unit 10^0 gives
    // "120". Zero stays "0" instead of gaining zeros.
    if (d.exponent >= unitExponent) {
        if (d.digits == "0")
            return d.digits;
        std::string digits = d.digits;
        digits.append(static_cast<std::size_t>(d.exponent - unitExponent), '0');
        return digits;
    }

    const std::size_t dropped = static_cast<std::size_t>(unitExponent - d.exponent);
    const std::size_t n = d.digits.size();
    if (dropped > n)
        return "0"; // below a tenth of the unit
    std::string kept = d.digits.substr(0, n - dropped);
    const std::string_view rest = std::string_view(d.digits).substr(n - dropped);

    // Only the first dropped digit and whether the rest are zeros decide the rounding. A 5
    // followed only by zeros is an exact half, which goes up only when the last kept digit is odd.
    // 2675e-3 at unit 10^-2 keeps "267" with rest "5", so it becomes "268". 0.5 at unit 1 keeps
    // nothing, counts as even and gives "0".
    bool up = false;
    if (rest.front() > '5') {
        up = true;
    } else if (rest.front() == '5') {
        const bool exactHalf = rest.find_first_not_of('0', 1) == std::string_view::npos;
        const bool keptIsOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
        up = !exactHalf || keptIsOdd;
    }
    if (kept.empty())
        kept.assign(1, '0');
    if (up)
        incrementDigits(kept);
    return kept;
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

} // namespace

std::int32_t ParseInteger(std::string_view text)
{
    if (text.empty())
        return 0;
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    std::uint32_t value = 0;
    for (char c : text)
        value = value * 10u + (isDigit(c) ? static_cast<std::uint32_t>(c - '0') : 0u);
    // Negating in unsigned arithmetic keeps the wrap defined; "-" alone leaves nothing to read and
    // gives 0.
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

double ParseDecimal(std::string_view text)
{
    if (text.empty())
        return 0.0;
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    // A lone sign reads as 0.
    if (text.empty())
        return 0.0;

    // A leading "." reads as "0." because the empty integer part parses as 0.
    std::string_view integerPart = text;
    std::string_view fractionPart;
    if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        integerPart = text.substr(0, dot);
        fractionPart = text.substr(dot + 1);
    }
    const std::int64_t integer = ParseInteger(integerPart);
    const std::int64_t fraction = ParseInteger(fractionPart);
    const std::size_t places = fractionPart.size();

    double value = 0.0;
    if (places <= 9) {
        // integer * 10^places + fraction is exact in 64 bits; reading it back as decimal text
        // gives the nearest double, which is what rounding to `places` decimals is for.
        std::int64_t scale = 1;
        for (std::size_t i = 0; i < places; ++i)
            scale *= 10;
        // The integer part fits 32 bits and the scale is at most 10^9, so the sum fits 64 bits.
        // "2.50" gives 2 * 100 + 50, read back as "250e-2", exactly 2.5.
        std::string exact = std::to_string(integer * scale + fraction);
        exact += "e-";
        exact += std::to_string(places);
        std::from_chars(exact.data(), exact.data() + exact.size(), value);
    } else {
        // Beyond the supported nine decimals: a plain, well-defined approximation.
        value =
            static_cast<double>(static_cast<long double>(integer) +
                                static_cast<long double>(fraction) / std::pow(10.0L, static_cast<long double>(places)));
    }
    if (negative)
        value = -value;
    // Turns -0.0, as from "-0", into +0.0.
    return value == 0.0 ? 0.0 : value;
}

std::string FormatDecimal(int minWidth, int decimals, double value)
{
    std::string text;
    if (!std::isfinite(value)) {
        text = nonFiniteText(value);
    } else {
        if (decimals < 0)
            decimals = 0;
        // The value becomes a whole count of 10^-decimals. -0.004 with 2 decimals gives "0", which
        // gets no minus sign and is padded to "000", shown as "0.00". 3.14159 gives "314", shown
        // as "3.14".
        const Decimal d = toDecimal(value);
        std::string digits = roundedMultiple(d, -decimals);
        const std::size_t places = static_cast<std::size_t>(decimals);
        if (d.negative && digits != "0")
            text.push_back('-');
        // Zeros in front leave at least one digit before the point.
        if (digits.size() <= places)
            digits.insert(0, places + 1 - digits.size(), '0');
        text += digits.substr(0, digits.size() - places);
        if (places > 0) {
            text += '.';
            text += digits.substr(digits.size() - places);
        }
    }
    // Padding comes after both branches, so "NAN" and "INF" are padded too.
    if (minWidth > 0 && text.size() < static_cast<std::size_t>(minWidth))
        text.insert(0, static_cast<std::size_t>(minWidth) - text.size(), ' ');
    return text;
}

const char* lengthUnitName(int lengthUnit)
{
    switch (lengthUnit) {
    case length_unit::Centimetres:
        return "cm";
    case length_unit::Metres:
        return "m";
    default:
        return "mm";
    }
}

std::string FormatLength(std::int64_t millimetres, int lengthUnit)
{
    // The uint16 cast takes the length modulo 65536, so -1 shows as 65535. At most five digits, a
    // point and three decimals go into the buffer.
    const unsigned mm = static_cast<std::uint16_t>(millimetres);
    // Put together in a small buffer: a full element grid shows two lengths on each of up to
    // 65,535 rows.
    char buffer[16];
    char* p = buffer;
    switch (lengthUnit) {
    case length_unit::Centimetres:
        // 2440 mm becomes "244.0" in cm and "2.440" in m: the whole part first, then the tenths or
        // thousandths digit by digit, keeping their zeros.
        p = std::to_chars(p, buffer + sizeof buffer, mm / 10).ptr;
        *p++ = '.';
        *p++ = static_cast<char>('0' + mm % 10);
        break;
    case length_unit::Metres:
        p = std::to_chars(p, buffer + sizeof buffer, mm / 1000).ptr;
        *p++ = '.';
        *p++ = static_cast<char>('0' + mm % 1000 / 100);
        *p++ = static_cast<char>('0' + mm % 100 / 10);
        *p++ = static_cast<char>('0' + mm % 10);
        break;
    default:
        p = std::to_chars(p, buffer + sizeof buffer, mm).ptr;
        break;
    }
    return {buffer, p};
}

std::string PadNumber(int width, std::int64_t number)
{
    // Taken modulo 65536 through uint16 as well; a number with more digits than `width` is
    // returned whole.
    std::string text = std::to_string(static_cast<std::uint16_t>(number));
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::string twoDigits(std::size_t number)
{
    std::string text = std::to_string(number);
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    return text;
}

int decimalsForUnit(int lengthUnit)
{
    switch (lengthUnit) {
    case length_unit::Centimetres:
        return 1;
    case length_unit::Metres:
        return 3;
    default:
        return 0;
    }
}

double unitFactor(int lengthUnit)
{
    switch (lengthUnit) {
    case length_unit::Centimetres:
        return 0.1;
    case length_unit::Metres:
        return 0.001;
    default:
        return 1.0;
    }
}

std::int32_t parseTypedLength(std::string_view text, int lengthUnit)
{
    const int shift = decimalsForUnit(lengthUnit);
    // Millimetres have no decimals, so the text is read as an integer straight away.
    if (shift == 0)
        return ParseInteger(text);
    const double value = ParseDecimal(text);
    // A non-finite value has no digits to round, so it gives 0.
    if (!std::isfinite(value))
        return 0;
    // Dividing by 0.1 or 0.001 is moving the decimal point by 1 or 3 places.
    Decimal d = toDecimal(value);
    // Raising the exponent by the unit's decimals multiplies exactly by 10 or 1000. "12.35" cm has
    // digits "1235" at exponent -2, raised to -1; rounding at unit 1 keeps "123", an odd half, so
    // it becomes 124.
    d.exponent += shift;
    std::uint32_t millimetres = 0;
    for (char c : roundedMultiple(d, 0))
        millimetres = millimetres * 10u + static_cast<std::uint32_t>(c - '0');
    if (d.negative)
        millimetres = 0u - millimetres;
    return static_cast<std::int32_t>(millimetres);
}

std::string CleanNumericText(std::string_view text, int decimals, int lengthUnit)
{
    if (decimals < 0)
        decimals = decimalsForUnit(lengthUnit);
    std::string cleaned;
    bool separatorSeen = false;
    int fractionDigits = 0;
    // "1,234.5" with 1 decimal gives "1.2". The "1" is kept, the comma becomes ".", and "2" fills
    // the one decimal. Later digits and the second separator are dropped. A minus sign is dropped
    // like any other character.
    for (char c : text) {
        if (isDigit(c)) {
            if (!separatorSeen) {
                cleaned += c;
            } else if (fractionDigits < decimals) {
                cleaned += c;
                ++fractionDigits;
            }
        } else if ((c == '.' || c == ',') && decimals > 0 && !separatorSeen) {
            cleaned += '.';
            separatorSeen = true;
        }
    }
    return cleaned;
}

double roundToPowerOfTen(double value, int exponent)
{
    if (!std::isfinite(value))
        return value;
    const Decimal d = toDecimal(value);
    if (d.exponent >= exponent)
        return value; // already a multiple of the unit
    // 2.675 to exponent -2 gives "268", read as "268e-2", the double 2.68.
    const std::string digits = roundedMultiple(d, exponent);
    if (digits == "0")
        return 0.0;
    std::string text = digits;
    text += 'e';
    text += std::to_string(exponent);
    double result = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    // Text beyond a double's range is an overflow for a positive exponent and an underflow to zero
    // for a negative one; the sign is put back afterwards.
    if (parsed.ec == std::errc::result_out_of_range)
        result = exponent > 0 ? HUGE_VAL : 0.0;
    return d.negative ? -result : result;
}

} // namespace korvadel
