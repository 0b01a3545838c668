#pragma once
// The one conversion between stored text (8-bit Windows-1250, the Central European code page)
// and the UTF-8 of the user interface, the clipboard and exported text.

#include <string>
#include <string_view>

namespace korvadel {

// Stored bytes to UTF-8. The five byte values the code page leaves undefined become U+FFFD.
[[nodiscard]] std::string fromWindows1250(std::string_view bytes);

// Stored bytes to UTF-8 for text that must come back byte for byte (exported files): the five
// undefined byte values become the control characters of the same number (U+0081 ...).
[[nodiscard]] std::string fromWindows1250Exactly(std::string_view bytes);

// UTF-8 to stored bytes. A character the code page lacks, and every byte of malformed UTF-8,
// becomes "?"; the control characters U+0081, U+0083, U+0088, U+0090 and U+0098 become the
// undefined bytes of the same number, as fromWindows1250Exactly wrote them.
[[nodiscard]] std::string toWindows1250(std::string_view utf8);

// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t cp);

} // namespace korvadel
