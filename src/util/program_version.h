#pragma once
// The program's version and release date, as the build gives them: CMakeLists.txt's project
// VERSION and KORVADEL_RELEASE_DATE are their only source. The About box, the printouts' footer,
// both programs' --version and the Debian package all take them from there.

#include <string_view>

namespace korvadel {

// "1.3.1.1"
[[nodiscard]] std::string_view programVersion();
// "12.08.2019."
[[nodiscard]] std::string_view programReleaseDate();

} // namespace korvadel
