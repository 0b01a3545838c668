#include "util/atomic_file.h"

#include <cerrno>
#include <csignal>
#include <string_view>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace korvadel {

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A save through a symbolic link replaces the file the link points at and keeps the link, as
// writing into the link would. Gives up after a bounded number of hops (a loop).
std::string followLinks(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size() - 1);
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size() - 1)
            return path;
        std::string next(link.data(), static_cast<std::size_t>(n));
        path = next.front() == '/' ? next : folderOf(path) + "/" + next;
    }
    return path;
}

// The temporary name is the target's name with a dot before and a random suffix after; a very
// long target name is cut so that the temporary name still fits the file system's limit.
constexpr std::string_view kRandomSuffix = "XXXXXX";

std::string temporaryPrefix(const std::string& target)
{
    constexpr std::size_t maxNamePart = 200;
    std::string name = nameOf(target);
    if (name.size() > maxNamePart)
        name.resize(maxNamePart);
    return "." + name + ".";
}

std::string temporaryPattern(const std::string& target)
{
    return folderOf(target) + "/" + temporaryPrefix(target) + std::string(kRandomSuffix);
}

bool isRandomSuffix(std::string_view text)
{
    if (text.size() != kRandomSuffix.size())
        return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Removes the temporary files of `target` that nobody writes any more: a writer holds the lock
// on its temporary file until it is renamed, so one that can be locked was left by a process
// that died before it could clean up.
void removeAbandonedTemporaries(const std::string& target)
{
    const std::string folder = folderOf(target);
    const std::string prefix = temporaryPrefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(prefix) && isRandomSuffix(name.substr(prefix.size())))
            abandoned.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : abandoned) {
        const std::string path = folder + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

void makeOwnerWritable(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

AtomicFileWriter::AtomicFileWriter(std::string targetPath, WriteFailureCodes codes)
    : target_(followLinks(std::move(targetPath))), codes_(codes)
{
}

AtomicFileWriter::~AtomicFileWriter() { abandon(); }

ResultCode AtomicFileWriter::open(bool keepExisting)
{
    abandon();
    status_ = rc::Ok;
    makeOwnerWritable(target_);

    struct stat targetStat {};
    const bool targetExists = ::stat(target_.c_str(), &targetStat) == 0;
    if (targetExists && S_ISDIR(targetStat.st_mode))
        return status_ = codes_.create;

    // The lock is held until the rename: it tells this file from one a killed process left
    // behind. Between the creation and the lock, another save's clean-up may take the new file
    // for such a one and remove it; then a fresh one is made.
    const std::string pattern = temporaryPattern(target_);
    for (int attempt = 0; fd_ < 0; ++attempt) {
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        fd_ = ::mkstemp(buffer.data());
        if (fd_ < 0)
            return status_ = codes_.create;
        ::flock(fd_, LOCK_EX);
        struct stat held {};
        struct stat named {};
        if (::fstat(fd_, &held) == 0 && ::stat(buffer.data(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            tempPath_ = buffer.data();
        } else {
            ::close(fd_);
            fd_ = -1;
            if (attempt == 100)
                return status_ = codes_.create;
        }
    }

    // The new file takes the old one's permissions (made owner-writable), or the usual default.
    mode_t mode = 0666;
    if (targetExists) {
        mode = (targetStat.st_mode & 07777) | S_IWUSR;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd_, mode);

    if (keepExisting && targetExists) {
        const int in = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            abandon();
            return status_ = codes_.create;
        }
        std::uint8_t block[32768];
        for (;;) {
            const ssize_t n = ::read(in, block, sizeof block);
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0)
                break;
            if (n < 0 || !writeAll(fd_, block, static_cast<std::size_t>(n))) {
                ::close(in);
                abandon();
                return status_ = (n < 0 ? codes_.create : codes_.write);
            }
        }
        ::close(in);
    }
    return rc::Ok;
}

bool AtomicFileWriter::write(std::span<const std::uint8_t> bytes) { return write(bytes.data(), bytes.size()); }

bool AtomicFileWriter::write(const void* data, std::size_t size)
{
    if (fd_ < 0 || status_ != rc::Ok)
        return false;
    if (!writeAll(fd_, static_cast<const std::uint8_t*>(data), size)) {
        status_ = codes_.write;
        return false;
    }
    return true;
}

ResultCode AtomicFileWriter::commit()
{
    if (fd_ < 0)
        return status_ == rc::Ok ? codes_.create : status_;
    if (status_ != rc::Ok) {
        const ResultCode failed = status_;
        abandon();
        return status_ = failed;
    }
    // Renamed while still open and locked, so that no other save's clean-up takes it for an
    // abandoned one; after the fsync the close can no longer lose data.
    if (::fsync(fd_) != 0 || ::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        abandon();
        return status_ = codes_.close;
    }
    ::close(fd_);
    fd_ = -1;
    tempPath_.clear();
    removeAbandonedTemporaries(target_);
    // Make the rename itself durable.
    const int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return rc::Ok;
}

void AtomicFileWriter::abandon()
{
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void ignoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

ResultCode writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, WriteFailureCodes codes)
{
    AtomicFileWriter writer(path, codes);
    if (const ResultCode opened = writer.open(); opened != rc::Ok)
        return opened;
    writer.write(bytes);
    return writer.commit();
}

} // namespace korvadel
