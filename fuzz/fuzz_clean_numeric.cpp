// The numeric text cleaner on any text, decimal count and length unit: the result holds only
// digits taken in order from the text and at most one ".", with no more decimals than allowed,
// and cleaning it again changes nothing.

#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "util/numeric.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int decimals = static_cast<int>(data[0] % 8) - 1; // -1 takes the unit's count
    const int unit = data[0] / 8 % 5;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string cleaned = korvadel::CleanNumericText(text, decimals, unit);
    const int allowed = decimals < 0 ? korvadel::decimalsForUnit(unit) : decimals;

    std::string inputDigits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            inputDigits += c;
    std::size_t next = 0; // cleaned digits are a subsequence of the input's digits
    const auto point = cleaned.find('.');
    for (std::size_t i = 0; i < cleaned.size(); ++i) {
        const char c = cleaned[i];
        if (c == '.') {
            FUZZ_CHECK(i == point && allowed > 0);
            continue;
        }
        FUZZ_CHECK(c >= '0' && c <= '9');
        next = inputDigits.find(c, next);
        FUZZ_CHECK(next != std::string::npos);
        ++next;
    }
    if (point != std::string::npos)
        FUZZ_CHECK(static_cast<int>(cleaned.size() - point - 1) <= allowed);
    else if (allowed == 0)
        FUZZ_CHECK(cleaned == inputDigits);
    FUZZ_CHECK(korvadel::CleanNumericText(cleaned, decimals, unit) == cleaned);
    return 0;
}
