/*
 * Decides whether a path or a descriptor names a regular file no larger than a given limit, and
 * reads or locks it only after that test. checkReadable is the shared test on an open descriptor.
 * ReadableFile opens the path without blocking and applies the test. HeldFile builds a
 * ReadableFile, waits for a FileLock on it, and confirms that the locked file is still the one at
 * the path. readWholeFile reads through a ReadableFile, and readRefusalCode and readRefusalText
 * turn any refusal into a result code or a message.
 */
#include "util/readable_file.h"

#include "util/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace korvadel {

namespace {

// Puts a comma before each digit that has a multiple of three digits from it to the end, counting
// itself: 4294967295 gives 4,294,967,295.
std::string withThousands(std::uint64_t n)
{
    const std::string digits = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

} // namespace

// A negative descriptor or a failed fstat counts as Missing. Folders are told apart before other
// non-regular kinds. `size` is written only once the file is known to be regular, and it is
// written even when the result is TooLarge.
ReadRefusal checkReadable(int fd, std::uint64_t maxSize, std::uint64_t* size)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return ReadRefusal::Missing;
    if (S_ISDIR(st.st_mode))
        return ReadRefusal::Folder;
    if (!S_ISREG(st.st_mode))
        return ReadRefusal::NotRegular;
    const auto bytes = static_cast<std::uint64_t>(st.st_size);
    if (size != nullptr)
        *size = bytes;
    return bytes > maxSize ? ReadRefusal::TooLarge : ReadRefusal::None;
}

ReadableFile::ReadableFile(const std::string& path, std::uint64_t maxSize)
{
    // O_NONBLOCK only matters for a pipe or a device; it is taken off again for a regular file.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A path that cannot be opened is examined by stat. A regular file that exists but cannot be
    // opened, for example for lack of permission, is reported as Missing.
    if (fd_ < 0) {
        // A socket cannot be opened at all; it is still no regular file rather than a missing one.
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
            refusal_ = ReadRefusal::Missing;
        else
            refusal_ = S_ISDIR(st.st_mode) ? ReadRefusal::Folder : ReadRefusal::NotRegular;
        return;
    }
    refusal_ = checkReadable(fd_, maxSize, &size_);
    // Only an accepted file gets blocking reads back. A refused one keeps its descriptor until the
    // destructor, but fd() hides it.
    if (refusal_ == ReadRefusal::None)
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

// The temporary opens the file and closes it again at the end of the statement.
bool isReadableFile(const std::string& path, std::uint64_t maxSize)
{
    return ReadableFile(path, maxSize).refusal() == ReadRefusal::None;
}

ReadableFile::~ReadableFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

HeldFile::HeldFile(const std::string& path, std::uint64_t maxSize, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // The previous pass's lock is released before its file is replaced, which closes that
        // file's descriptor.
        lock_.reset();
        file_ = std::make_unique<ReadableFile>(path, maxSize);
        refusal_ = file_->refusal();
        if (refusal_ != ReadRefusal::None)
            return;
        // This is the time left until the deadline, clamped at zero so that a late pass still
        // makes one attempt without a negative wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        lock_ = std::make_unique<FileLock>(file_->fd(), std::max(left, std::chrono::milliseconds(0)));
        if (!lock_->isLocked()) {
            refusal_ = ReadRefusal::InUse;
            return;
        }
        struct stat held {};
        struct stat named {};
        // Device and inode of the locked descriptor are compared with what the path names now. If
        // stat fails or they differ, the file was replaced or removed, and the loop opens the path
        // again. The next ReadableFile then reports Missing if nothing is there.
        if (::fstat(file_->fd(), &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            // The size may have changed while we waited.
            refusal_ = checkReadable(file_->fd(), maxSize);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            refusal_ = ReadRefusal::InUse;
            return;
        }
    }
}

HeldFile::~HeldFile() = default;

int HeldFile::fd() const
{
    // Gives -1 unless the file was accepted and locked.
    return refusal_ == ReadRefusal::None ? file_->fd() : -1;
}

std::uint64_t HeldFile::size() const
{
    // The size is read again from the descriptor with no limit, so it reflects the file as it is
    // now, not as it was when opened. It is 0 when the file was refused.
    std::uint64_t bytes = 0;
    if (refusal_ == ReadRefusal::None)
        (void)checkReadable(file_->fd(), UINT64_MAX, &bytes);
    return bytes;
}

ResultCode readRefusalCode(ReadRefusal refusal)
{
    switch (refusal) {
    case ReadRefusal::None:
        return rc::Ok;
    case ReadRefusal::Missing:
        return rc::FileNotFound;
    case ReadRefusal::Folder:
    case ReadRefusal::NotRegular:
    case ReadRefusal::InUse:
        return rc::FileAccessError;
    case ReadRefusal::TooLarge:
    case ReadRefusal::ReadFailed:
        return rc::FileCorrupted;
    }
    // Reached only for a value outside the enumerators.
    return rc::UnexpectedError;
}

ReadRefusal readWholeFile(const std::string& path, std::uint64_t maxSize, std::string& out)
{
    out.clear();
    const ReadableFile file(path, maxSize);
    if (file.refusal() != ReadRefusal::None)
        return file.refusal();
    // The size is only a hint: a file that grows while it is read still stops at the limit.
    out.reserve(static_cast<std::size_t>(file.size()));
    // Reads go in 64 KiB blocks into a stack buffer.
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd(), block, sizeof block);
        // A read interrupted by a signal is retried rather than reported as ReadFailed.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.clear();
            return ReadRefusal::ReadFailed;
        }
        if (n == 0)
            return ReadRefusal::None;
        // The limit is checked before appending, so `out` never grows past maxSize, and a file of
        // exactly maxSize bytes is accepted.
        if (out.size() + static_cast<std::size_t>(n) > maxSize) {
            out.clear();
            return ReadRefusal::TooLarge;
        }
        out.append(block, static_cast<std::size_t>(n));
    }
}

std::string readRefusalText(ReadRefusal refusal, const std::string& format, std::uint64_t maxSize)
{
    switch (refusal) {
    case ReadRefusal::None:
    case ReadRefusal::Missing: // the result code says it
        return {};
    case ReadRefusal::Folder:
        return "is a folder, not a " + format;
    case ReadRefusal::NotRegular:
        return "is not a regular file (a device, pipe or socket), not a " + format;
    case ReadRefusal::TooLarge:
        // For example, TooLarge with kMaxBitmapFileSize ends in "(4,294,967,295 bytes at most)".
        return "is larger than any " + format + " can be (" + withThousands(maxSize) + " bytes at most)";
    case ReadRefusal::InUse:
        return "is in use by another program";
    case ReadRefusal::ReadFailed:
        return "could not be read";
    }
    return {};
}

} // namespace korvadel
