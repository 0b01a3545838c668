#include "model/files/settings_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "util/readable_file.h"

namespace korvadel {

ResultCode readFileHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                        std::uintmax_t* fileSize)
{
    out.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? rc::FileNotFound : rc::FileAccessError;
    if (!S_ISREG(st.st_mode))
        return rc::FileAccessError;
    // The head is all that is read, so a large file costs nothing; what is opened must still be
    // the regular file (a pipe put there since would block).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return rc::FileAccessError;
    if (checkReadable(fd, UINT64_MAX) != ReadRefusal::None) {
        ::close(fd);
        return rc::FileAccessError;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (fileSize)
        *fileSize = static_cast<std::uintmax_t>(st.st_size);

    // Read in chunks so that a generous limit costs nothing for a small file.
    constexpr std::size_t kChunk = 32768;
    std::size_t got = 0;
    ResultCode result = rc::Ok;
    while (got < maxBytes) {
        out.resize(got + std::min(kChunk, maxBytes - got));
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result = rc::FileCorrupted;
            break;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return result;
}

} // namespace korvadel
