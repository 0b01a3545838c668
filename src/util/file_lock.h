#pragma once
// Holding a file exclusively: an advisory lock (flock) taken without waiting, released when the
// lock object goes away. Another program that locks the same file is refused while it is held.

#include <chrono>
#include <string>

namespace korvadel {

class FileLock {
  public:
    FileLock() = default;
    // Locks an open descriptor; the caller keeps owning (and closes) it.
    explicit FileLock(int fd);
    // Locks an open descriptor, waiting up to `patience` for another holder to let go.
    FileLock(int fd, std::chrono::milliseconds patience);
    // Opens the file read-only and locks it; the descriptor is closed with the lock.
    explicit FileLock(const std::string& path);
    ~FileLock();

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    [[nodiscard]] bool isLocked() const { return locked_; }
    explicit operator bool() const { return locked_; }

    // The locked descriptor, or -1.
    [[nodiscard]] int fd() const { return locked_ ? fd_ : -1; }

    void release();

  private:
    int fd_ = -1;
    bool ownsFd_ = false;
    bool locked_ = false;
};

} // namespace korvadel
