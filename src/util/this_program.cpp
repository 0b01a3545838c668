/*
 * Names the user, host and computer for the marks this program leaves beside shared files.
 * thisComputerId hashes the kernel boot id and the process-id namespace link once per run and
 * keeps the result. thisTemporaryOwner joins the cut host name and that id.
 */
#include "util/this_program.h"

#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <pwd.h>
#include <unistd.h>

#include "util/fnv_hash.h"

namespace korvadel {

std::string thisUserName()
{
    // The password database is tried first, then USER, and finally the numeric user id.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0')
        return user;
    return std::to_string(::getuid());
}

std::string thisHostName()
{
    char name[256] = {};
    // Passing one byte less than the zeroed buffer keeps a terminating zero even if the name is
    // cut.
    if (::gethostname(name, sizeof name - 1) != 0)
        return "?";
    return name;
}

std::string fileNameSafeHost(const std::string& host)
{
    std::string safe;
    for (const char c : host) {
        if (safe.size() == 40)
            break;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        safe += plain ? c : '_';
    }
    return safe.empty() ? std::string("host") : safe;
}

const std::string& thisComputerId()
{
    // The lambda runs once, on first use, and the result is kept for the rest of the run.
    static const std::string id = [] {
        std::string seed;
        // Plain reads: this may run first where no stream can be opened (a child at its limit of
        // open files), and must then fall back quietly.
        if (const int fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC); fd >= 0) {
            char boot[64] = {};
            const ssize_t got = ::read(fd, boot, sizeof boot - 1);
            ::close(fd);
            if (got > 0)
                seed.assign(boot, static_cast<std::size_t>(got));
        }
        char link[128] = {};
        // readlink does not terminate its text; the zeroed buffer and the size minus one do.
        if (::readlink("/proc/self/ns/pid", link, sizeof link - 1) > 0)
            seed += link;
        if (seed.empty()) {
            std::random_device random;
            seed = std::to_string(random()) + std::to_string(random());
        }
        char text[17] = {};
        // The hash is printed as 16 hex digits, of which the first 12 are kept.
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv1a(seed)));
        return std::string(text, 12);
    }();
    return id;
}

std::string thisTemporaryOwner()
{
    return fileNameSafeHost(thisHostName()) + "-" + thisComputerId();
}

bool processIsGone(long pid)
{
    // Signal 0 only tests whether the process exists. Only ESRCH counts as gone, so a process of
    // another user (EPERM) is not gone. An id of 0 or below is never judged gone.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace korvadel
