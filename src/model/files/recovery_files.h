#pragma once
// Recovery files: while a job differs from its file, the program keeps a copy of it in a
// recovery folder, so that a killed program loses nothing. A slot is three files named by one id:
// <id>.tab (the job, written crash-safely like any job file), <id>.info (the window's caption and
// the job's own path) and <id>.lock, which the program that owns the slot holds locked for as
// long as it runs, so that two programs never take each other's slots.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/records/job.h"
#include "util/file_lock.h"
#include "util/result_code.h"

namespace korvadel {

struct RecoveryInfo {
    std::string caption;      // as the window showed it (Windows-1250 bytes)
    std::string originalPath; // the job's file, empty for a new job
    // Filled in by writeRecoveryFiles; an info file of the first version has none of them.
    bool checked = false;         // the copy's size and checksum are known
    std::int64_t writtenAt = 0;   // seconds since 1970
    std::size_t elementCount = 0; // elements in the copy
    std::uint64_t size = 0;       // bytes of the copy
    std::uint64_t checksum = 0;   // FNV-1a of the copy's bytes
};

[[nodiscard]] std::string recoveryJobPath(const std::string& folder, const std::string& id);
[[nodiscard]] std::string recoveryInfoPath(const std::string& folder, const std::string& id);

// Writes the job, then its info, both crash-safely. Safe on any thread: it only writes files.
[[nodiscard]] ResultCode writeRecoveryFiles(const std::string& folder, const std::string& id, const Job& job,
                                            const RecoveryInfo& info);
[[nodiscard]] std::optional<RecoveryInfo> readRecoveryInfo(const std::string& path);

// What a slot left by a previous run holds, checked against what its info file says.
struct RecoveredCopy {
    enum class State {
        Whole,      // the copy is as written
        Damaged,    // the copy differs from what was written (or its info is lost): `job` is what
                    // could be read of it
        Unreadable, // nothing of it can be read
    };
    State state = State::Unreadable;
    std::optional<RecoveryInfo> info; // nullopt when the info file is damaged or missing
    Job job;                          // the groups of an old level already dissolved
};
[[nodiscard]] RecoveredCopy readRecoveredCopy(const std::string& folder, const std::string& id);

// Removes the lock files of slots that hold nothing and whose program is gone: every run that
// was killed after saving its jobs leaves one.
void removeAbandonedRecoveryLocks(const std::string& folder);

// One slot, locked by this program.
class RecoverySlot {
  public:
    // A new slot with an id no other program uses, in `folder` (made when missing). Not locked
    // when the folder or the lock file cannot be made.
    static RecoverySlot create(const std::string& folder);
    // A slot a previous run left. Not locked when another running program holds it or it is gone.
    static RecoverySlot adopt(const std::string& folder, const std::string& id);

    RecoverySlot() = default;
    [[nodiscard]] bool isLocked() const { return lock_.isLocked(); }
    [[nodiscard]] const std::string& folder() const { return folder_; }
    [[nodiscard]] const std::string& id() const { return id_; }

    // Removes the job and info files; the slot stays locked for later writes.
    void removeFiles() const;
    // Removes every file of the slot and lets go of it.
    void close();

  private:
    std::string folder_;
    std::string id_;
    FileLock lock_;
};

// The ids of the slots in `folder` that have an info file, in name order.
[[nodiscard]] std::vector<std::string> recoverySlotIds(const std::string& folder);

} // namespace korvadel
