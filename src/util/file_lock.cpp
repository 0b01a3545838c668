/*
 * Wraps flock on a descriptor in an owning object. The three constructors differ in who owns the
 * descriptor and whether they wait. release undoes the lock and, when the object owns the
 * descriptor, closes it. Moves hand over all three fields and leave the source empty.
 */
#include "util/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace korvadel {

namespace {

// Fails at once when another holder has the lock; only an interruption by a signal is retried.
bool lockNow(int fd)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

} // namespace

FileLock::FileLock(int fd) : fd_(fd), locked_(fd >= 0 && lockNow(fd))
{
}

FileLock::FileLock(int fd, std::chrono::milliseconds patience) : fd_(fd)
{
    if (fd < 0)
        return;
    // Polled rather than a blocking flock: that one cannot be given up after a time.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto pause = std::chrono::milliseconds(2);
    // Tries at least once, even with zero patience. The pauses go 2, 4, 8, 16 ms, then stay at 25
    // ms, so the wait can pass the deadline by up to one pause.
    while (!(locked_ = lockNow(fd)) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(25));
    }
}

FileLock::FileLock(const std::string& path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    ownsFd_ = true;
    locked_ = lockNow(fd_);
    // A file that was opened but could not be locked is closed right away, leaving the object
    // empty.
    if (!locked_)
        release();
}

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), ownsFd_(std::exchange(other.ownsFd_, false)),
      locked_(std::exchange(other.locked_, false))
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        ownsFd_ = std::exchange(other.ownsFd_, false);
        locked_ = std::exchange(other.locked_, false);
    }
    return *this;
}

void FileLock::release()
{
    // Can run more than once: the first call resets every field, so later calls do nothing.
    if (locked_)
        ::flock(fd_, LOCK_UN);
    if (ownsFd_ && fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    ownsFd_ = false;
    locked_ = false;
}

} // namespace korvadel
