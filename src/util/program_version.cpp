#include "util/program_version.h"

// Defined for this file alone (CMakeLists.txt), so that a new version compiles one file.
#ifndef KORVADEL_VERSION
#error "KORVADEL_VERSION comes from the build"
#endif
#ifndef KORVADEL_RELEASE_DATE
#error "KORVADEL_RELEASE_DATE comes from the build"
#endif

namespace korvadel {

std::string_view programVersion()
{
    return KORVADEL_VERSION;
}

std::string_view programReleaseDate()
{
    return KORVADEL_RELEASE_DATE;
}

} // namespace korvadel
