#pragma once
// Opening a file for reading only when it can be one of ours: a regular file no larger than the
// largest file its format can describe. A folder, a device or a named pipe would block the
// reader or never end, and a larger file cannot hold what the format describes; both are
// refused before anything is read into memory.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "util/result_code.h"

namespace korvadel {

enum class ReadRefusal {
    None,
    Missing,    // no such file, or it could not be opened
    Folder,     // a folder, not a file
    NotRegular, // a device, a named pipe or a socket
    TooLarge,   // larger than its format can describe
    InUse,      // another program holds it locked and kept it so while we waited
    ReadFailed, // accepted, but reading it failed
};

class ReadableFile {
  public:
    // Opens without waiting for a writer (a named pipe would otherwise block the open).
    ReadableFile(const std::string& path, std::uint64_t maxSize);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // -1 unless the file was accepted.
    [[nodiscard]] int fd() const { return refusal_ == ReadRefusal::None ? fd_ : -1; }
    [[nodiscard]] ReadRefusal refusal() const { return refusal_; }
    [[nodiscard]] std::uint64_t size() const { return size_; }

  private:
    int fd_ = -1;
    ReadRefusal refusal_ = ReadRefusal::Missing;
    std::uint64_t size_ = 0;
};

class FileLock;

// A readable file held exclusively, for a reader that must not see a save half done and for a
// command that changes a file in place (read, change, replace) without losing another program's
// change made in between. Waits up to `patience` for another holder; a file still held then is
// refused as InUse. A save replaces the file by renaming a new one over it, so a lock that was
// waited for may be on a file no longer at the path: then the new one is opened and locked.
class HeldFile {
  public:
    HeldFile(const std::string& path, std::uint64_t maxSize, std::chrono::milliseconds patience);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    [[nodiscard]] int fd() const;
    [[nodiscard]] ReadRefusal refusal() const { return refusal_; }
    [[nodiscard]] std::uint64_t size() const;

  private:
    std::unique_ptr<ReadableFile> file_;
    std::unique_ptr<FileLock> lock_;
    ReadRefusal refusal_ = ReadRefusal::Missing;
};

// A bitmap file states its size in 32 bits.
inline constexpr std::uint64_t kMaxBitmapFileSize = 0xFFFFFFFFULL;

// Whether ReadableFile would accept the file, for readers of other libraries (images).
[[nodiscard]] bool isReadableFile(const std::string& path, std::uint64_t maxSize);

// The same test on a descriptor opened elsewhere.
[[nodiscard]] ReadRefusal checkReadable(int fd, std::uint64_t maxSize, std::uint64_t* size = nullptr);

// The result code a refusal is reported with: -149 missing, -147 not a file or in use, -148 too
// large or unreadable.
[[nodiscard]] ResultCode readRefusalCode(ReadRefusal refusal);

// Reads a whole file through ReadableFile into `out` (left empty unless None is returned). For
// the small text files of the program folder and the imported spreadsheets, which have no
// format-given limit: the caller names one.
[[nodiscard]] ReadRefusal readWholeFile(const std::string& path, std::uint64_t maxSize, std::string& out);

// What a refusal says about the file, for a message after its name: "is a folder, not a job
// file"; empty for None and Missing.
// `format` names what the file should be ("job file") and maxSize its largest size.
[[nodiscard]] std::string readRefusalText(ReadRefusal refusal, const std::string& format, std::uint64_t maxSize);

} // namespace korvadel
