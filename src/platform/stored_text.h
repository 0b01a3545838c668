#pragma once
// Stored text is Windows-1250 bytes; widgets show Unicode. Every conversion goes through here.

#include <QString>

#include <string>
#include <string_view>

namespace korvadel {

[[nodiscard]] QString fromStored(std::string_view bytes);
// Figures the program builds with their unit ("0.70 m" and byte 0xB2): there the byte is the
// square sign of the Western code page, which Windows-1250 reads as an ogonek.
[[nodiscard]] QString fromFigureText(std::string_view bytes);
// Characters the code page cannot hold become "?".
[[nodiscard]] std::string toStored(const QString& text);

} // namespace korvadel
