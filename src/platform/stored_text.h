#pragma once
// Stored text is Windows-1250 bytes; widgets show Unicode. Every conversion goes through here.

#include <QString>

#include <string>
#include <string_view>

namespace korvadel {

[[nodiscard]] QString fromStored(std::string_view bytes);
// Characters the code page cannot hold become "?".
[[nodiscard]] std::string toStored(const QString& text);

} // namespace korvadel
