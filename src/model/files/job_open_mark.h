#pragma once
// Two programs on one job: a workshop shares its program folder between operators, so the same
// job file can be open in two programs at once. The file's stamp, taken when a job is loaded or
// saved, tells at the next save whether another program wrote the file meanwhile; a small lock
// record beside an open job names the user and computer that have it open, and since when, so that
// a second program can say so when it opens the job. A record whose program is gone is ignored.

#include <cstdint>
#include <optional>
#include <string>

#include <chrono>
#include <memory>

#include "util/lock_record.h"

namespace korvadel {

// What identifies a file's contents on disc: a save renames a new file over the old one, so the
// inode changes even when size and time do not; and since a network share's client may answer
// those from a stale cache, a hash of the contents as read from the opened file too.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t contentHash = 0; // 0 when the file could not be read
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
    // Whether the file holds what it held: the same contents, wherever they lie. A share mounted
    // again gives every file another device number (and some servers other inodes).
    [[nodiscard]] bool sameContents(const FileStamp& other) const
    {
        if (contentHash == 0 || other.contentHash == 0)
            return *this == other;
        return size == other.size && contentHash == other.contentHash;
    }
};
[[nodiscard]] std::optional<FileStamp> fileStamp(const std::string& path);

// Who has a job open: user, computer, process and since when.
using JobHolder = LockHolder;

// This program's user, computer and process.
[[nodiscard]] JobHolder thisProgram();

// The lock record that a program changing the job holds from its read to its save (".NAME.hold"):
// in-place commands of korvadel-tab and the program's save take it.
[[nodiscard]] std::string jobHoldPath(const std::string& jobPath);

// How long a save waits for another program's change of the same job to end.
inline constexpr std::chrono::seconds kJobHoldPatience{10};

// The mark of an open job is a lock record (util/lock_record.h), so it reaches the other computers
// of a shared folder; its heartbeat is written while the job stays open. A program that opened the
// job while another had it keeps trying to mark it, and takes the mark over once the other one's
// mark turned stale (its program ended or its computer stopped).
class JobOpenMark {
  public:
    // ".NAME.lock" in the job's folder.
    [[nodiscard]] static std::string markPath(const std::string& jobPath);
    // The other running program that has the job open, if one has.
    [[nodiscard]] static std::optional<JobHolder> heldBy(const std::string& jobPath);
    // Marks the job as open in this program, now or, while another running program has it open,
    // once that one's mark is stale. Nothing is said when the folder cannot be written. `retry` is
    // how often it tries, and the heartbeat its mark is written at and others' are expected at;
    // `clock` measures how long the other one's mark stayed unchanged (RecordWatch).
    [[nodiscard]] static JobOpenMark claim(const std::string& jobPath, std::chrono::milliseconds retry = kLockHeartbeat,
                                           WaitClock clock = WaitClock::real());

    JobOpenMark();
    ~JobOpenMark();
    JobOpenMark(JobOpenMark&& other) noexcept;
    JobOpenMark& operator=(JobOpenMark&& other) noexcept;
    JobOpenMark(const JobOpenMark&) = delete;
    JobOpenMark& operator=(const JobOpenMark&) = delete;

    [[nodiscard]] bool isHeld() const;
    // Stops trying and removes the mark when it is this program's.
    void release();

  private:
    struct Keeper;
    std::unique_ptr<Keeper> keeper_;
};

} // namespace korvadel
