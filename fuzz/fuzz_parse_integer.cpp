// ParseInteger on any text: never fails, and for texts inside the supported nine digits every
// character takes its decimal place, a non-digit counting as 0.

#include <string_view>

#include "fuzz_support.h"
#include "util/numeric.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int32_t value = korvadel::ParseInteger(text);

    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (digits.size() <= 9) {
        std::int64_t expected = 0;
        for (char c : digits)
            expected = expected * 10 + ((c >= '0' && c <= '9') ? c - '0' : 0);
        FUZZ_CHECK(value == (negative ? -expected : expected));
    }
    return 0;
}
