#pragma once
// Who this program is, as the marks it leaves beside shared files name it: the user, the
// computer and the process.

#include <string>

namespace korvadel {

[[nodiscard]] std::string thisUserName();
[[nodiscard]] std::string thisHostName();

// What tells this computer (and this boot of it) from every other one, also from a cloned
// computer of the same name: a few hex digits from the kernel's boot id and the process-id
// namespace, so that a process id is compared only with ids of the same kernel. Random for this
// program run when neither can be read (no process of ours is then ever judged gone by its id).
[[nodiscard]] const std::string& thisComputerId();

// The name a temporary file of this program carries: the host name cut to what a file name can
// carry, '-', and thisComputerId().
[[nodiscard]] std::string thisTemporaryOwner();

// The computer's name cut to what a file name can carry: letters, digits and '-' kept, any other
// character made '_', at most 40 characters ("host" when the computer has no name).
[[nodiscard]] std::string fileNameSafeHost(const std::string& host);

// Whether a process of this computer with this id is certainly gone.
[[nodiscard]] bool processIsGone(long pid);

} // namespace korvadel
