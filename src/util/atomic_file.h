#pragma once
// Crash-safe replacement of a file: everything goes to a temporary file in the target's folder,
// which is flushed and renamed over the target only when complete. A failure at any step leaves
// the previous file exactly as it was and removes the temporary file. A target reached through
// symbolic links is resolved first, so the links stay and the file they name is replaced.
// The temporary file is closed before the rename (a file server refuses to rename an open file)
// and its name says which computer and process write it; a successful save removes the temporary
// files of the same target whose writer is gone: a process of this computer that no longer runs,
// or any writer that left its file untouched for kAbandonedTemporaryAge.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "util/result_code.h"

namespace korvadel {

// Result codes a caller reports for each stage that can fail.
struct WriteFailureCodes {
    ResultCode create = rc::FileCreateError; // temporary file could not be created
    ResultCode write = rc::DiscFull;         // a write came up short
    ResultCode close = rc::UnexpectedError;  // flush, close or rename failed
};

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string targetPath, WriteFailureCodes codes = {});
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file and, with keepExisting, copies the target's current contents into
    // it so that writes append. A target that is a character device or a named pipe is opened and
    // written directly instead (a pipe must have a reader); any other target that is no regular
    // file is refused. An existing read-only target stays so until the new file replaces it.
    // Returns rc::Ok or the create code.
    [[nodiscard]] ResultCode open(bool keepExisting = false);

    // Returns false (and remembers the write code) when not everything could be written.
    bool write(std::span<const std::uint8_t> bytes);
    bool write(const void* data, std::size_t size);

    // Flushes, closes and renames over the target. Returns rc::Ok or the failing stage's code.
    [[nodiscard]] ResultCode commit();

    // Drops the temporary file; the target is untouched. Called by the destructor when needed.
    void abandon();

    [[nodiscard]] ResultCode status() const { return status_; }
    [[nodiscard]] const std::string& temporaryPath() const { return tempPath_; }
    // What failed and the system's reason, to follow the target's name in a message ("renaming
    // .job.tab.bench-2.4711-0.tmp over job.tab: Permission denied"); empty while nothing failed.
    [[nodiscard]] const std::string& failure() const { return failure_; }

  private:
    ResultCode fail(ResultCode code, const std::string& what, int error);

    std::string target_;
    std::string tempPath_;
    std::string failure_;
    WriteFailureCodes codes_;
    int fd_ = -1;
    bool targetExisted_ = false;
    bool inPlace_ = false; // a device or a named pipe, written directly
    ResultCode status_ = rc::Ok;
};

// A temporary file left untouched this long is taken as abandoned whoever wrote it.
inline constexpr std::chrono::minutes kAbandonedTemporaryAge{10};

// The temporary file name a writer with process `pid` uses for its `number`th save; `owner` is
// what thisTemporaryOwner() gives on the writer's computer.
[[nodiscard]] std::string temporaryPathFor(const std::string& target, const std::string& owner, long pid,
                                           unsigned number);

// The failure() of this thread's last writer that failed since the last one was opened, for
// callers that only pass the result code on (writeFileAtomically and the file formats' writers).
[[nodiscard]] const std::string& lastWriteFailure();

// A write beyond the process's file-size limit (ulimit -f) raises SIGXFSZ, which ends the process
// before the temporary file is removed or the failure reported. Both programs ignore it at
// start, so such a write fails with EFBIG and takes the failure path like a full disc.
void ignoreFileSizeLimitSignal();

// Convenience: replaces the file with the given bytes.
[[nodiscard]] ResultCode writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                             WriteFailureCodes codes = {});

// Gives the owner write permission when the file exists ("clearing the read-only attribute").
void makeOwnerWritable(const std::string& path);

// Why the existing file at `path` cannot be replaced without taking a protection away ("the file
// is read-only", "its folder is read-only"): its owner's write permission is off, or this
// process may not write it or its folder. Empty when it can.
[[nodiscard]] std::string replacementRefusal(const std::string& path);

} // namespace korvadel
