/*
 * File-system helpers over POSIX calls and std::filesystem. Existence checks use stat, which
 * follows links, and tell files from folders only by the folder bit. unreachableFolderReason
 * probes a folder by opening it and a name that is not there, looking more than once.
 * findFileIgnoringCase falls back to a case-blind scan of the folder, and linksOutOfFolder
 * resolves links to see where they lead.
 */
#include "util/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "util/bytes.h"

namespace korvadel {

std::string joinPath(const std::string& dir, const std::string& name)
{
    return dir + "/" + name;
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool directoryExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string unreachableFolderReason(const std::string& folder)
{
    // A share client may answer an open of the folder from its cache even after its server went
    // away; a name that is surely not in it is looked up by the server. A share client's passing
    // failure (SMB) is looked at again: only a folder that stays out of reach counts.
    static std::atomic<unsigned> looks{0};
    int error = 0;
    // The folder gets up to three looks, 200 ms apart. A folder that is gone (ENOENT, ENOTDIR)
    // ends the looks at once, any other error is looked at again, and the last error is reported.
    for (int look = 0; look < 3; ++look) {
        if (look > 0)
            ::usleep(200'000);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        error = fd < 0 ? errno : 0;
        if (fd >= 0) {
            ::close(fd);
            // The name joins the process id, a counter shared by every call in this process, and
            // the time, so it is not expected to exist. Only ENOENT counts as a normal answer;
            // should the probe open, the folder counts as reachable too.
            const std::string missing = folder + "/.reach-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(looks.fetch_add(1)) + "-" + std::to_string(::time(nullptr));
            const int probe = ::open(missing.c_str(), O_RDONLY | O_CLOEXEC);
            error = probe < 0 && errno != ENOENT ? errno : 0;
            if (probe >= 0)
                ::close(probe);
        }
        // A folder this user may not read is there all the same: the failure is told as it is.
        if (error == 0 || error == EACCES || error == EPERM)
            return {};
        if (error == ENOENT || error == ENOTDIR)
            break;
    }
    return std::strerror(error);
}

bool fileNamesEqualIgnoringCase(std::string_view a, std::string_view b)
{
    // Only ASCII a to z are folded; other bytes are compared as they are.
    const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

std::string findFileIgnoringCase(const std::string& dir, const std::string& name)
{
    const std::string exact = joinPath(dir, name);
    if (fileExists(exact))
        return exact;

    // An empty `dir` stands for the root, matching the "/name" that joinPath gives for it.
    DIR* folder = ::opendir(dir.empty() ? "/" : dir.c_str());
    if (folder == nullptr)
        return exact;
    std::string best;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string candidate = entry->d_name;
        // Of several case variants, the byte-smallest name wins, and names not smaller than the
        // best so far are skipped before any stat. fileExists passes over folders with a matching
        // name.
        if (!fileNamesEqualIgnoringCase(candidate, name) || (!best.empty() && candidate >= best))
            continue;
        if (fileExists(joinPath(dir, candidate)))
            best = candidate;
    }
    ::closedir(folder);
    return best.empty() ? exact : joinPath(dir, best);
}

std::optional<std::int64_t> fileModificationTime(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

std::string executableDirectory()
{
    std::vector<char> buffer(4096);
    for (;;) {
        // readlink writes no terminating zero and cuts a long path without telling. A result that
        // fills the buffer may be cut, so the buffer is doubled and read again.
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return ".";
        if (static_cast<std::size_t>(n) < buffer.size()) {
            std::string path(buffer.data(), static_cast<std::size_t>(n));
            const std::size_t slash = path.find_last_of('/');
            if (slash == std::string::npos)
                return ".";
            // Keeps what comes before the last slash, so "/prog" gives "" for the root; slashes
            // left at the end are then dropped.
            path.resize(slash);
            while (!path.empty() && path.back() == '/')
                path.pop_back();
            return path;
        }
        buffer.resize(buffer.size() * 2);
    }
}

ResultCode ensureDirectory(const std::string& path)
{
    if (directoryExists(path))
        return rc::Ok;
    std::error_code error;
    // The error is not looked at: success is judged by whether the folder is there afterwards. A
    // folder made at the same time by another process therefore still counts.
    std::filesystem::create_directories(path, error);
    return directoryExists(path) ? rc::Ok : rc::CannotCreateDirectory;
}

bool linksOutOfFolder(const std::string& path, const std::string& folder)
{
    std::error_code error;
    // An entry that is not a link, or whose kind cannot be told, does not count as leading out.
    if (!std::filesystem::is_symlink(path, error))
        return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    // When either path cannot be resolved, the link counts as leading out.
    if (error)
        return true;
    const std::filesystem::path home = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return true;
    // The target lies outside when its path relative to the folder starts with "..", or is empty
    // because the two share no base.
    const std::filesystem::path inside = target.lexically_relative(home);
    return inside.empty() || *inside.begin() == "..";
}

} // namespace korvadel
