#include "util/atomic_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "util/lock_record.h"
#include "util/paths.h"
#include "util/this_program.h"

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

// The descriptor of this process that a path names: /dev/fd/N, /proc/self/fd/N or
// /proc/PID/fd/N of this process (/dev/stdout leads there); -1 for any other path.
int ownDescriptorOf(const std::string& path)
{
    std::string_view rest;
    const std::string ownProc = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                          std::string_view("/proc/thread-self/fd/"), std::string_view(ownProc)})
        if (path.starts_with(prefix)) {
            rest = std::string_view(path).substr(prefix.size());
            break;
        }
    if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    return std::stoi(std::string(rest));
}

// A save through a symbolic link replaces the file the link points at and keeps the link, as
// writing into the link would. Gives up after a bounded number of hops (a loop). A link that
// names one of the process's descriptors is where it stops: what it points at may be a pipe
// ("pipe:[4711]") or a file the shell opened for appending, which only the descriptor reaches.
std::string followLinks(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        if (ownDescriptorOf(path) >= 0)
            return path;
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

// The temporary name is the target's name with a dot before and the writer's computer, process
// and a number counted up in the process after it: ".job.tab.HOST.PID-N.tmp". Another program
// can so tell whose it is without asking the writer, which a lock cannot do across computers. A
// very long target name is cut so that the temporary name still fits the file system's limit.
constexpr std::size_t kMaxNamePart = 180;
constexpr std::string_view kTemporaryEnd = ".tmp";

std::string temporaryPrefix(const std::string& target)
{
    std::string name = nameOf(target);
    if (name.size() > kMaxNamePart)
        name.resize(kMaxNamePart);
    return "." + name + ".";
}

std::atomic<unsigned> temporaryCount{0};

thread_local std::string lastFailure;

std::string systemReason(int error)
{
    return std::strerror(error);
}

bool isDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whose a temporary file of the target is: host and process from "HOST.PID-N.tmp" after the
// prefix. Files of an older version ended in six random letters and digits instead; they name
// nobody (host empty). Anything else is no temporary file of this target.
struct TemporaryOwner {
    std::string host;
    long pid = 0;
};

std::optional<TemporaryOwner> ownerOf(std::string_view rest)
{
    if (rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        }))
        return TemporaryOwner{};
    if (!rest.ends_with(kTemporaryEnd))
        return std::nullopt;
    rest.remove_suffix(kTemporaryEnd.size());
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    const std::string_view host = rest.substr(0, dot);
    const std::string_view numbers = rest.substr(dot + 1);
    const auto dash = numbers.find('-');
    if (dash == std::string_view::npos || !isDigits(numbers.substr(0, dash)) || !isDigits(numbers.substr(dash + 1)))
        return std::nullopt;
    // thisTemporaryOwner(): a file-name-safe host name, '-' and the computer's id.
    if (host.size() > 60 || !std::all_of(host.begin(), host.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        }))
        return std::nullopt;
    return TemporaryOwner{std::string(host), std::stol(std::string(numbers.substr(0, dash)))};
}

// A temporary file is abandoned when its writer is certainly gone: a process of this computer
// that no longer runs. Whether a process of another computer runs cannot be seen from here, so
// such a file (and one that names nobody) is abandoned only when nobody wrote it for
// kAbandonedTemporaryAge.
bool isAbandoned(const std::string& path, const TemporaryOwner& owner)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (!owner.host.empty() && owner.host == thisTemporaryOwner() && owner.pid != ::getpid() &&
        processIsGone(owner.pid))
        return true;
    const auto age = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
    return age > kAbandonedTemporaryAge;
}

void removeAbandonedTemporaries(const std::string& target)
{
    const std::string folder = folderOf(target);
    const std::string prefix = temporaryPrefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::pair<std::string, TemporaryOwner>> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix))
            continue;
        if (std::optional<TemporaryOwner> owner = ownerOf(name.substr(prefix.size())))
            found.emplace_back(std::string(name), std::move(*owner));
    }
    ::closedir(dir);
    for (const auto& [name, owner] : found) {
        const std::string path = folder + "/" + name;
        if (isAbandoned(path, owner))
            ::unlink(path.c_str());
    }
}

// Whether the file at `path` is gone, as the file server sees it: an open goes to the server,
// where a share client may answer a stat from what it saw a moment ago.
bool isGone(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == ENOENT;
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

ResultCode AtomicFileWriter::fail(ResultCode code, const std::string& what, int error)
{
    status_ = code;
    failure_ = what + (error != 0 ? ": " + systemReason(error) : std::string());
    lastFailure = failure_;
    return code;
}

ResultCode AtomicFileWriter::open(bool keepExisting)
{
    abandon();
    status_ = rc::Ok;
    failure_.clear();
    lastFailure.clear();

    struct stat targetStat {};
    targetExisted_ = ::stat(target_.c_str(), &targetStat) == 0;
    if (targetExisted_ && S_ISDIR(targetStat.st_mode))
        return fail(codes_.create, "it is a folder", 0);
    // One of the process's own descriptors (/dev/stdout): written through it, in place, so that
    // a file the shell opened for appending (>>) is appended to and a pipe gets the bytes. A
    // replacement would destroy what the file held, and a pipe has no name to rename over.
    if (const int descriptor = ownDescriptorOf(target_); descriptor >= 0) {
        fd_ = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0)
            return fail(codes_.create, "opening descriptor " + std::to_string(descriptor), errno);
        inPlace_ = true;
        return rc::Ok;
    }
    // A device (a label printer's port, /dev/null) or a named pipe is written as it is: replacing
    // it would delete it. Anything else that is no regular file is refused.
    if (targetExisted_ && (S_ISCHR(targetStat.st_mode) || S_ISFIFO(targetStat.st_mode))) {
        // A pipe nobody reads would keep the write waiting for ever.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | (S_ISFIFO(targetStat.st_mode) ? O_NONBLOCK : 0));
        if (fd_ < 0) {
            const int error = errno;
            return error == ENXIO ? fail(codes_.create, "no program reads the named pipe", 0)
                                  : fail(codes_.create, "opening the device", error);
        }
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        inPlace_ = true;
        return rc::Ok;
    }
    if (targetExisted_ && !S_ISREG(targetStat.st_mode))
        return fail(codes_.create, "it is not a regular file, a device or a named pipe", 0);

    const std::string stem = folderOf(target_) + "/" + temporaryPrefix(target_) + thisTemporaryOwner() +
                             "." + std::to_string(::getpid()) + "-";
    int error = 0;
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        std::string path = stem + std::to_string(temporaryCount.fetch_add(1)) + std::string(kTemporaryEnd);
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            tempPath_ = std::move(path);
        } else if ((error = errno) == EIO || error == EBUSY) {
            // A share client's passing failure while another computer writes; but one whose
            // server went away fails for good.
            if (attempt == 3 && !unreachableFolderReason(folderOf(target_)).empty())
                return fail(codes_.create,
                            "creating the temporary file (the folder " + folderOf(target_) + " cannot be reached)",
                            error);
            ::usleep(25'000);
        } else if (error != EEXIST) {
            break;
        }
    }
    if (fd_ < 0)
        return fail(codes_.create, "creating the temporary file", error);

    // The new file takes the old one's permissions (made owner-writable), or the usual default.
    mode_t mode = 0666;
    if (targetExisted_) {
        mode = (targetStat.st_mode & 07777) | S_IWUSR;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd_, mode);

    if (keepExisting && targetExisted_) {
        // Read and closed again at once: no file is kept open that another program may replace.
        const int in = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            const int openError = errno;
            abandon();
            return fail(codes_.create, "reading the file", openError);
        }
        std::uint8_t block[32768];
        for (;;) {
            const ssize_t n = ::read(in, block, sizeof block);
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0)
                break;
            if (n < 0 || !writeAll(fd_, block, static_cast<std::size_t>(n))) {
                const int copyError = errno;
                ::close(in);
                abandon();
                return n < 0 ? fail(codes_.create, "reading the file", copyError)
                             : fail(codes_.write, "writing the temporary file", copyError);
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
        fail(codes_.write, "writing the temporary file", errno);
        return false;
    }
    return true;
}

ResultCode AtomicFileWriter::commit()
{
    if (fd_ < 0)
        return status_ == rc::Ok ? fail(codes_.create, "no temporary file was made", 0) : status_;
    if (status_ != rc::Ok) {
        const ResultCode failed = status_;
        abandon();
        return status_ = failed;
    }
    if (inPlace_) {
        const int closed = ::close(fd_);
        fd_ = -1;
        inPlace_ = false;
        return closed != 0 && errno != EINTR ? fail(codes_.close, "closing the device", errno) : rc::Ok;
    }
    // Flushed, synced and closed before the rename: a file server refuses to rename a file that is
    // still open (some clients then remove the target before failing), and a close on a network
    // file system is where a write the server refused is reported.
    if (::fsync(fd_) != 0) {
        const int error = errno;
        abandon();
        return fail(codes_.close, "flushing the temporary file", error);
    }
    const int closed = ::close(fd_);
    const int closeError = errno;
    fd_ = -1;
    if (closed != 0 && closeError != EINTR) {
        abandon();
        return fail(codes_.close, "closing the temporary file", closeError);
    }
    // The hold this program took on the file (a lock record beside it) must still be its own: a
    // program whose computer or link stalled for longer than others wait may have lost it, and
    // the program that took it over may have written since.
    if (LockRecord::confirmHeldHere(recordBeside(target_, ".hold")) == false) {
        abandon();
        return fail(codes_.create, "another program took over the hold on the file while this one was stalled", 0);
    }
    // A file server refuses to replace a file that another computer has open just then (a
    // reader): such a refusal is tried again for a while before it counts. Some share clients
    // (libsmbclient) rename without replacing, and on the name clash remove the target and rename
    // again. When another computer has the target open just then, the removal is refused, or
    // (a handle that allows it, as a look at the file's attributes opens) only marked: the file
    // goes when that handle closes, and until then the second rename clashes too. Both come back
    // as EEXIST, which a rename of a file over a file never means otherwise, and are tried again:
    // in the second case the next rename finds the name free and puts the new file in place.
    // A read-only old file is made writable only for the rename (a file server may refuse to
    // replace it otherwise); a rename that fails gives it its mode back.
    struct stat old {};
    const bool readOnly = targetExisted_ && ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
                          (old.st_mode & S_IWUSR) == 0;
    if (readOnly)
        makeOwnerWritable(target_);
    int renamed = -1;
    for (int attempt = 0; (renamed = ::rename(tempPath_.c_str(), target_.c_str())) != 0 && attempt < 80; ++attempt) {
        if (errno != EBUSY && errno != EACCES && errno != EPERM && errno != ETXTBSY && errno != EEXIST)
            break;
        const int error = errno;
        struct stat st {};
        if (::lstat(tempPath_.c_str(), &st) != 0) {
            errno = error;
            break;
        }
        ::usleep(25'000);
    }
    if (renamed != 0) {
        const int error = errno;
        if (readOnly)
            ::chmod(target_.c_str(), old.st_mode & 07777);
        // Some share clients remove the target before a rename the server then refuses. The new
        // contents are the only copy left then: they are put in place or, failing that, kept.
        // Whether the target is gone is asked of the file server by opening it: a share client
        // may answer a look at its attributes from its cache, still showing the removed file.
        struct stat st {};
        if (targetExisted_ && isGone(target_) && ::lstat(tempPath_.c_str(), &st) == 0) {
            if (::rename(tempPath_.c_str(), target_.c_str()) == 0) {
                tempPath_.clear();
                return rc::Ok;
            }
            const std::string kept = std::exchange(tempPath_, {});
            return fail(codes_.close,
                        "renaming " + nameOf(kept) + " over " + nameOf(target_) +
                            " (the old file is gone; the new one is kept as " + nameOf(kept) + ")",
                        error);
        }
        const std::string from = tempPath_;
        abandon();
        return fail(codes_.close, "renaming " + nameOf(from) + " over " + nameOf(target_), error);
    }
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
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    inPlace_ = false;
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

std::string temporaryPathFor(const std::string& target, const std::string& owner, long pid, unsigned number)
{
    return folderOf(target) + "/" + temporaryPrefix(target) + owner + "." + std::to_string(pid) + "-" +
           std::to_string(number) + std::string(kTemporaryEnd);
}

const std::string& lastWriteFailure()
{
    return lastFailure;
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

std::string replacementRefusal(const std::string& path)
{
    const std::string target = followLinks(path);
    const std::string folder = folderOf(target);
    struct stat file {};
    struct stat dir {};
    if (::stat(target.c_str(), &file) == 0 && ((file.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0))
        return "the file is read-only";
    if (::stat(folder.c_str(), &dir) == 0 && ((dir.st_mode & S_IWUSR) == 0 || ::access(folder.c_str(), W_OK) != 0))
        return "its folder is read-only";
    return {};
}

} // namespace korvadel
