#pragma once
// Two programs on one job: a workshop shares its program folder between operators, so the same
// job file can be open in two programs at once. The file's stamp, taken when a job is loaded or
// saved, tells at the next save whether another program wrote the file meanwhile; a small lock
// file beside an open job names the user and computer that have it open, so that a second
// program can say so when it opens the job. A lock file whose program is gone is ignored.

#include <cstdint>
#include <optional>
#include <string>

#include "util/file_lock.h"

namespace korvadel {

// What identifies a file's contents on disc without reading it: a save renames a new file over
// the old one, so the inode changes even when size and time do not.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
[[nodiscard]] std::optional<FileStamp> fileStamp(const std::string& path);

struct JobHolder {
    std::string user;
    std::string host;
    long pid = 0;
};

// This program's user, computer and process.
[[nodiscard]] JobHolder thisProgram();

class JobOpenMark {
  public:
    // ".NAME.lock" in the job's folder.
    [[nodiscard]] static std::string markPath(const std::string& jobPath);
    // The other running program that has the job open, if one has.
    [[nodiscard]] static std::optional<JobHolder> heldBy(const std::string& jobPath);
    // Marks the job as open in this program, unless another running program has it open (then
    // the mark is empty). Nothing is said when the folder cannot be written.
    [[nodiscard]] static JobOpenMark claim(const std::string& jobPath);

    JobOpenMark() = default;
    ~JobOpenMark();
    JobOpenMark(JobOpenMark&& other) noexcept;
    JobOpenMark& operator=(JobOpenMark&& other) noexcept;
    JobOpenMark(const JobOpenMark&) = delete;
    JobOpenMark& operator=(const JobOpenMark&) = delete;

    [[nodiscard]] bool isHeld() const { return lock_.isLocked(); }
    // Removes the mark.
    void release();

  private:
    std::string path_;
    FileLock lock_;
};

} // namespace korvadel
