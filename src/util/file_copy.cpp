/*
 * Copies a file block by block through an AtomicFileWriter, optionally complementing each byte;
 * CopyFileBlocks and ComplementCopyFile differ only in that flag. The source is checked and opened
 * before the writer is opened, and on success the writer's commit gives the final result.
 */
#include "util/file_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "util/atomic_file.h"
#include "util/paths.h"
#include "util/readable_file.h"

namespace korvadel {

namespace {

constexpr std::size_t kBlockSize = 32768;

ResultCode copyBlocks(const std::string& source, const std::string& destination, bool complement)
{
    if (!fileExists(source))
        return rc::FileNotFound;
    // A copy streams, so any size will do; a pipe or a device would block it or never end.
    const int in = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return rc::FileAccessError;
    // The source is refused here, before the destination writer exists.
    if (checkReadable(in, UINT64_MAX) != ReadRefusal::None) {
        ::close(in);
        return rc::FileAccessError;
    }
    ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);

    AtomicFileWriter out(destination, {rc::FileCreateError, rc::DiscFull, rc::FileAccessError});
    if (out.open() != rc::Ok) {
        ::close(in);
        return rc::FileCreateError;
    }

    std::array<std::uint8_t, kBlockSize> block{};
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        // A read interrupted by a signal is retried rather than reported.
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            break;
        if (n < 0) {
            ::close(in);
            return rc::FileAccessError; // `out` drops its temporary file
        }
        // Complementing in the buffer before writing means applying the copy twice gives back the
        // original bytes.
        if (complement)
            for (ssize_t i = 0; i < n; ++i)
                block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(~block[static_cast<std::size_t>(i)]);
        if (!out.write(block.data(), static_cast<std::size_t>(n))) {
            ::close(in);
            return rc::DiscFull;
        }
    }
    // A failed close of the source counts as a failure, and the writer is then not committed.
    if (::close(in) != 0)
        return rc::FileAccessError;
    return out.commit();
}

} // namespace

ResultCode CopyFileBlocks(const std::string& source, const std::string& destination)
{
    return copyBlocks(source, destination, false);
}

ResultCode ComplementCopyFile(const std::string& source, const std::string& destination)
{
    return copyBlocks(source, destination, true);
}

} // namespace korvadel
