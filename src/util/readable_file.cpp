#include "util/readable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvadel {

namespace {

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
    if (fd_ < 0) {
        struct stat st {};
        refusal_ = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ReadRefusal::Folder : ReadRefusal::Missing;
        return;
    }
    refusal_ = checkReadable(fd_, maxSize, &size_);
    if (refusal_ == ReadRefusal::None)
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

bool isReadableFile(const std::string& path, std::uint64_t maxSize)
{
    return ReadableFile(path, maxSize).refusal() == ReadRefusal::None;
}

ReadableFile::~ReadableFile()
{
    if (fd_ >= 0)
        ::close(fd_);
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
        return "is larger than any " + format + " can be (" + withThousands(maxSize) + " bytes at most)";
    }
    return {};
}

} // namespace korvadel
