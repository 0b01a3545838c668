/*
 * Parses numbers typed into fields. splitTyped trims spaces and tabs, takes one sign, and accepts
 * digits with at most one ',' or '.' separator. The whole-number, decimal and millimetre parsers
 * each build on it and end with a range check. The blank-tolerant wrappers give 0 for text that is
 * empty or only blanks.
 */
#include "util/typed_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "util/numeric.h"

namespace korvadel {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A typed number taken apart: sign, the digits before and after the separator.
struct TypedParts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    bool separator = false;
};

std::optional<TypedParts> splitTyped(std::string_view text, bool decimalsAllowed)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    TypedParts parts;
    // Only one sign is taken. "+-5" and "- 5" are rejected by the digit loop, and "-" alone by the
    // no-digit check.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        parts.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t separator = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c))
            continue;
        // Comma and dot count the same. A second separator, as in "1.2.3", rejects the text.
        if ((c == ',' || c == '.') && decimalsAllowed && separator == std::string_view::npos) {
            separator = i;
            continue;
        }
        return std::nullopt;
    }
    parts.whole = text.substr(0, separator);
    if (separator != std::string_view::npos) {
        parts.separator = true;
        parts.fraction = text.substr(separator + 1);
    }
    // ".5" and "5." pass, but "." and "" do not.
    if (parts.whole.empty() && parts.fraction.empty())
        return std::nullopt; // no digit at all
    return parts;
}

// Digits (leading zeros allowed) as a non-negative number; nullopt beyond 18 significant digits.
std::optional<std::int64_t> digitsValue(std::string_view digits)
{
    // Leading zeros are dropped but one digit is kept, so "000" becomes "0". An empty whole part,
    // as from ".5", gives 0.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.empty())
        return 0;
    // Eighteen digits stay below the int64 maximum of about 9.2×10^18, so the conversion below
    // fits and its negation cannot overflow.
    if (digits.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::optional<std::int64_t> withinRange(std::int64_t value, std::int64_t minimum, std::int64_t maximum)
{
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace

bool isBlankTyped(std::string_view text)
{
    for (char c : text)
        if (!isBlank(c))
            return false;
    return true;
}

bool isNumberText(std::string_view text, bool decimalsAllowed)
{
    return splitTyped(text, decimalsAllowed).has_value();
}

std::optional<std::int64_t> typedWholeNumber(std::string_view text, std::int64_t minimum, std::int64_t maximum)
{
    const std::optional<TypedParts> parts = splitTyped(text, false);
    if (!parts)
        return std::nullopt;
    const std::optional<std::int64_t> value = digitsValue(parts->whole);
    if (!value)
        return std::nullopt;
    return withinRange(parts->negative ? -*value : *value, minimum, maximum);
}

std::optional<double> typedDecimalNumber(std::string_view text, double minimum, double maximum)
{
    const std::optional<TypedParts> parts = splitTyped(text, true);
    if (!parts)
        return std::nullopt;
    // The number is rebuilt with '.' because from_chars reads only that separator. An empty whole
    // part becomes "0", and "5," becomes "5".
    std::string exact(parts->whole.empty() ? std::string_view("0") : parts->whole);
    if (!parts->fraction.empty()) {
        exact += '.';
        exact += parts->fraction;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(exact.data(), exact.data() + exact.size(), value);
    if (ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    // The check on zero keeps "-0" from giving a negative zero.
    if (parts->negative && value != 0)
        value = -value;
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> typedMillimetres(std::string_view text, int lengthUnit, std::int64_t minimum,
                                             std::int64_t maximum)
{
    const std::optional<TypedParts> parts = splitTyped(text, true);
    if (!parts)
        return std::nullopt;
    // Moving the separator by the unit's decimals gives millimetres; what is left behind it
    // decides the rounding.
    const auto shift = static_cast<std::size_t>(decimalsForUnit(lengthUnit));
    std::string millimetres(parts->whole);
    std::string_view rest = parts->fraction;
    for (std::size_t i = 0; i < shift; ++i) {
        // Missing decimals are padded with '0'. With a shift of 2, "7" becomes "700" and "1,2"
        // becomes "120".
        millimetres += rest.empty() ? '0' : rest.front();
        if (!rest.empty())
            rest.remove_prefix(1);
    }
    // The 18-digit limit counts the shifted decimals too.
    std::optional<std::int64_t> value = digitsValue(millimetres);
    if (!value)
        return std::nullopt;
    if (!rest.empty()) {
        // An exact half is a '5' followed only by zeros, and it rounds to even. With a shift of 1,
        // "12.35" gives 124, "12.25" gives 122, and "12.251" gives 123.
        const bool exactHalf = rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
        if (rest.front() > '5' || (rest.front() == '5' && (!exactHalf || *value % 2 == 1)))
            ++*value;
    }
    return withinRange(parts->negative ? -*value : *value, minimum, maximum);
}

std::optional<std::int64_t> typedElementSize(std::string_view text, int lengthUnit)
{
    if (isBlankTyped(text))
        return 0;
    // The range starts at 0, so a negative size is rejected.
    return typedMillimetres(text, lengthUnit, 0, kMaxTypedSize);
}

std::optional<std::int32_t> typedInt32OrBlank(std::string_view text)
{
    if (isBlankTyped(text))
        return 0;
    const std::optional<std::int64_t> value =
        typedWholeNumber(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!value)
        return std::nullopt;
    // The range check above makes the narrowing exact.
    return static_cast<std::int32_t>(*value);
}

} // namespace korvadel
