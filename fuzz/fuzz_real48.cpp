// The six-byte real decoder on every bit pattern, and the encoder on what it decodes: a pattern
// with a non-zero exponent is exact in a double and must encode back to the same six bytes.

#include <cmath>
#include <cstring>

#include "fuzz_support.h"
#include "util/real48.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return 0;
    korvadel::Real48Bytes bytes{};
    std::memcpy(bytes.data(), data, bytes.size());
    const double value = korvadel::decodeReal48(bytes.data());
    FUZZ_CHECK(std::isfinite(value));
    if (bytes[0] == 0) {
        FUZZ_CHECK(value == 0.0);
        return 0;
    }
    const auto encoded = korvadel::tryEncodeReal48(value);
    FUZZ_CHECK(encoded.has_value());
    FUZZ_CHECK(*encoded == bytes);

    // Any double in range encodes and decodes to within half a unit of the 39-bit fraction.
    if (size >= 14) {
        double any = 0;
        std::memcpy(&any, data + 6, sizeof any);
        if (const auto e = korvadel::tryEncodeReal48(any)) {
            const double back = korvadel::decodeReal48(e->data());
            FUZZ_CHECK(back == 0.0 || std::fabs(back - any) <= std::fabs(any) * std::ldexp(1.0, -39));
        } else {
            FUZZ_CHECK(!std::isfinite(any) || std::fabs(any) >= std::ldexp(1.0, 126));
        }
    }
    return 0;
}
