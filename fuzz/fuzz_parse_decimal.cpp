// ParseDecimal on any text: never fails; a plain decimal inside the supported nine digits per
// part reads as the double nearest to it, and one of at most 15 significant digits shows again
// as typed when formatted with as many decimals.

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "util/numeric.h"

namespace {

bool allDigits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = korvadel::ParseDecimal(text);
    FUZZ_CHECK(std::isfinite(value));

    std::string_view body = text;
    const bool negative = !body.empty() && body.front() == '-';
    if (!body.empty() && (body.front() == '-' || body.front() == '+'))
        body.remove_prefix(1);
    const auto dot = body.find('.');
    const std::string_view integerPart = body.substr(0, dot);
    const std::string_view fractionPart = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
    if (integerPart.size() > 9 || fractionPart.size() > 9)
        return 0;
    FUZZ_CHECK(std::fabs(value) < 1e10);
    if (!allDigits(integerPart) || !allDigits(fractionPart))
        return 0;

    // strtod reads the same plain decimal to the nearest double.
    FUZZ_CHECK(value == std::strtod(text.c_str(), nullptr));

    const std::size_t significant = integerPart.size() + fractionPart.size();
    const bool canonicalInteger = !integerPart.empty() && (integerPart.size() == 1 || integerPart.front() != '0');
    if (dot != std::string_view::npos && !fractionPart.empty() && canonicalInteger && significant <= 15) {
        std::string expected = (negative && value != 0.0 ? "-" : "") + std::string(body);
        FUZZ_CHECK(korvadel::FormatDecimal(0, static_cast<int>(fractionPart.size()), value) == expected);
    }
    return 0;
}
