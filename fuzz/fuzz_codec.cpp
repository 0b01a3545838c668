// The Windows-1250 codec on any bytes, both ways: stored text always becomes well-formed UTF-8
// and comes back unchanged (the five undefined bytes as "?", or as themselves through the exact
// conversion of exported text); any UTF-8 input, however broken, gives stored text that is
// stable under another round.

#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "util/codec.h"

namespace {

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool wellFormedUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char lead = b(i);
        std::size_t n = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            n = 1;
        } else if (lead == 0xE0) {
            n = 2, lo = 0xA0;
        } else if (lead == 0xED) {
            n = 2, hi = 0x9F;
        } else if (lead >= 0xE1 && lead <= 0xEF) {
            n = 2;
        } else if (lead == 0xF0) {
            n = 3, lo = 0x90;
        } else if (lead == 0xF4) {
            n = 3, hi = 0x8F;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            n = 3;
        } else {
            return false;
        }
        if (i + n >= s.size()) // the continuation bytes run past the end
            return false;
        if (b(i + 1) < lo || b(i + 1) > hi)
            return false;
        for (std::size_t k = 2; k <= n; ++k)
            if (b(i + k) < 0x80 || b(i + k) > 0xBF)
                return false;
        i += n + 1;
    }
    return true;
}

bool undefinedInCodePage(unsigned char c) { return c == 0x81 || c == 0x83 || c == 0x88 || c == 0x90 || c == 0x98; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = korvadel::fromWindows1250(bytes);
    FUZZ_CHECK(wellFormedUtf8(utf8));
    std::string expected(bytes);
    for (char& c : expected)
        if (undefinedInCodePage(static_cast<unsigned char>(c)))
            c = '?';
    FUZZ_CHECK(korvadel::toWindows1250(utf8) == expected);
    const std::string exact = korvadel::fromWindows1250Exactly(bytes);
    FUZZ_CHECK(wellFormedUtf8(exact));
    FUZZ_CHECK(korvadel::toWindows1250(exact) == bytes);

    const std::string stored = korvadel::toWindows1250(bytes);
    FUZZ_CHECK(stored.size() <= bytes.size());
    FUZZ_CHECK(korvadel::toWindows1250(korvadel::fromWindows1250Exactly(stored)) == stored);
    return 0;
}
