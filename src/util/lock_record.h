#pragma once
// A lock that reaches every computer sharing a folder. A flock is kept by each computer's own
// client of a network share and never reaches another computer; an exclusive create
// (O_CREAT|O_EXCL) is decided by the file server, so every share passes it on. The lock is
// therefore a small record file beside what it guards, created exclusively and naming the user,
// computer and process that hold it, since when, and the holder's last heartbeat. The holder
// rewrites the heartbeat every `heartbeat` while it holds the record, and removes the record when
// it lets go. A record is stale, and is taken over, when it names a process of this computer that
// no longer runs (known at once on one computer), or when its heartbeat is older than
// kLockStaleAge: the holder's computer stopped or lost the share. The computers' clocks need not
// agree, so a heartbeat is believed old only when the record also stayed unchanged while watched
// (see RecordWatch).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "util/wait_clock.h"

namespace korvadel {

inline constexpr std::chrono::seconds kLockHeartbeat{5};
inline constexpr std::chrono::seconds kLockStaleAge{30};

struct LockHolder {
    std::string user;
    std::string host;
    long pid = 0;
    std::int64_t since = 0; // seconds since 1970, on the holder's clock
    std::int64_t beat = 0;  // the last heartbeat, likewise
    std::string token;      // tells two holds of one process apart
    // thisComputerId() of the holder; empty in a record of an older program, whose process is
    // then judged by its heartbeat only (its host name may be a cloned computer's).
    std::string computer;
    // Whether the holder is a process of this computer, whose id can be looked up here.
    [[nodiscard]] bool onThisComputer() const;
    // "HH:MM" of `since` in local time.
    [[nodiscard]] std::string sinceText() const;
};

// "FOLDER/.NAME<ending>" for the file at `path`: where its records lie. A long NAME is cut, at a
// letter's end, and followed by "~" and a hash of the whole name, so that the record's name (and
// the name it is renamed to when taken over) stays within a file system's 255 bytes and two long
// names still get records of their own.
inline constexpr std::size_t kMaxRecordNameBytes = 150;
[[nodiscard]] std::string recordBeside(const std::string& path, std::string_view ending);

// The seat of the waiter that goes next, beside a record: "RECORD.next", a record of its own.
[[nodiscard]] std::string seatBeside(const std::string& recordPath);
// How often a waiter in the seat writes its heartbeat (at most): a waiter that is gone is passed
// over after six of them unchanged.
inline constexpr std::chrono::seconds kSeatHeartbeat{1};

// The record's contents, when it is one.
[[nodiscard]] std::optional<LockHolder> readLockRecord(const std::string& recordPath);

// Whether the record that names `holder` is stale now, seen from this computer at one look: its
// process is gone, or its heartbeat is older than kLockStaleAge on this computer's clock.
[[nodiscard]] bool isStale(const LockHolder& holder);

// What a program saw of another program's record over time, on its own steady clock. A heartbeat
// that looks old may come from a computer whose clock runs behind this one's, and one that looks
// fresh from a computer whose clock runs ahead, so neither is believed alone. A record is stale
// when it names a process of this computer that is gone; when its heartbeat looks older than
// kLockStaleAge and it also stayed unchanged while watched for one and a half heartbeats (a live
// holder rewrites it every heartbeat; a save that waits ten seconds still sees that long); or when
// it stayed unchanged while watched for as many heartbeats as make kLockStaleAge, whatever its
// heartbeat says. `heartbeat` is the interval the holders beat at. The watch measures how long
// the record stayed unchanged on `clock`.
class RecordWatch {
  public:
    explicit RecordWatch(WaitClock clock = WaitClock::real()) : clock_(std::move(clock)) {}

    [[nodiscard]] bool isStale(const std::string& recordPath, const std::string& text,
                               std::chrono::milliseconds heartbeat = kLockHeartbeat);

  private:
    WaitClock clock_;
    std::optional<std::string> text_;
    WaitClock::TimePoint since_{};
};

class LockRecord {
  public:
    // Takes the record, waiting up to `patience` for a live holder to let go, and taking a stale
    // one over. Waiters take turns, in the seat beside the record (seatBeside). When the record cannot be taken, `refusedBy()` names its holder (empty when the
    // folder cannot be written at all). A caller that tries again and again passes its own
    // `watch`, so that what it saw of the record counts across its tries.
    [[nodiscard]] static LockRecord take(const std::string& recordPath, std::chrono::milliseconds patience,
                                         std::chrono::milliseconds heartbeat = kLockHeartbeat,
                                         RecordWatch* watch = nullptr);

    LockRecord();
    ~LockRecord();
    LockRecord(LockRecord&& other) noexcept;
    LockRecord& operator=(LockRecord&& other) noexcept;
    LockRecord(const LockRecord&) = delete;
    LockRecord& operator=(const LockRecord&) = delete;

    // False when never taken, after release, and once another program took the record over.
    [[nodiscard]] bool isHeld() const;
    [[nodiscard]] const std::optional<LockHolder>& refusedBy() const { return refusedBy_; }
    // Why the record could not be made when no holder refused it: the system's reason ("No space
    // left on device", "File name too long"); empty when it does not know one.
    [[nodiscard]] const std::string& failure() const { return failure_; }
    [[nodiscard]] const std::string& path() const { return path_; }

    // Removes the record, when it is still this one's.
    void release();

    // Right before the file the record guards is replaced: whether the record on disc is still
    // this one's, with a heartbeat written now. A holder whose link or computer stalled for longer
    // than others wait may have lost the record without knowing; then it must not write.
    [[nodiscard]] bool confirm();

    // Whether this program holds the record at `recordPath` (taken and not let go) and it is
    // still its own: confirm() of that hold. nullopt when this program holds no such record.
    [[nodiscard]] static std::optional<bool> confirmHeldHere(const std::string& recordPath);

  private:
    struct Beat;
    // Keeps the list of records held here pointing at this object after a move from `from`.
    void moveHeldHere(const LockRecord* from);
    std::string path_;
    std::optional<LockHolder> refusedBy_;
    std::string failure_;
    std::unique_ptr<Beat> beat_;
};

} // namespace korvadel
