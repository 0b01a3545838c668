#pragma once
// Who this program is, as the marks it leaves beside shared files name it: the user, the
// computer and the process.

#include <string>

namespace korvadel {

[[nodiscard]] std::string thisUserName();
[[nodiscard]] std::string thisHostName();

// The computer's name cut to what a file name can carry: letters, digits and '-' kept, any other
// character made '_', at most 40 characters ("host" when the computer has no name).
[[nodiscard]] std::string fileNameSafeHost(const std::string& host);

// Whether a process of this computer with this id is certainly gone.
[[nodiscard]] bool processIsGone(long pid);

} // namespace korvadel
