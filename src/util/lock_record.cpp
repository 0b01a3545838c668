#include "util/lock_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "util/fnv_hash.h"
#include "util/paths.h"
#include "util/readable_file.h"
#include "util/this_program.h"

namespace korvadel {

namespace {

std::int64_t nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string newToken()
{
    std::random_device random;
    std::uniform_int_distribution<unsigned long long> digits;
    char text[17] = {};
    std::snprintf(text, sizeof text, "%016llx", digits(random));
    return text;
}

// The heartbeat has a fixed width, so that rewriting it in place never changes the record's length
// and a reader never sees it half written.
std::string recordText(const LockHolder& holder)
{
    char beat[24] = {};
    std::snprintf(beat, sizeof beat, "%020lld", static_cast<long long>(holder.beat));
    return holder.user + "\n" + holder.host + "\n" + std::to_string(holder.pid) + "\n" + std::to_string(holder.since) +
           "\n" + beat + "\n" + holder.token + "\n" + holder.computer + "\n";
}

std::optional<LockHolder> parseRecord(const std::string& text)
{
    std::istringstream in(text);
    LockHolder holder;
    std::string pid;
    std::string since;
    std::string beat;
    if (!std::getline(in, holder.user) || !std::getline(in, holder.host) || !std::getline(in, pid) ||
        !std::getline(in, since) || !std::getline(in, beat) || !std::getline(in, holder.token) || holder.token.empty())
        return std::nullopt;
    // A line an older program did not write.
    if (!std::getline(in, holder.computer))
        holder.computer.clear();
    try {
        holder.pid = std::stol(pid);
        holder.since = std::stoll(since);
        holder.beat = std::stoll(beat);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return holder;
}

std::optional<std::string> readText(const std::string& path)
{
    std::string text;
    if (readWholeFile(path, 4096, text) != ReadRefusal::None)
        return std::nullopt;
    return text;
}

bool writeText(int fd, const std::string& text)
{
    errno = 0;
    return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

// Whether the file was last written longer than kLockStaleAge ago, on this computer's clock.
bool isOldFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 &&
           nowSeconds() - static_cast<std::int64_t>(st.st_mtim.tv_sec) >
               std::chrono::duration_cast<std::chrono::seconds>(kLockStaleAge).count();
}

std::atomic<unsigned> staleCount{0};

constexpr std::chrono::milliseconds kCreateSettle{30};

// A file server refuses to remove or rename a file that another computer has open just then
// (reading it, or trying to create it): such a refusal is tried again for a while.
bool removeRetrying(const std::string& path)
{
    for (int attempt = 0;; ++attempt) {
        if (::unlink(path.c_str()) == 0 || errno == ENOENT)
            return true;
        if ((errno != EBUSY && errno != EACCES && errno != EPERM && errno != EIO) || attempt == 40)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

bool renameRetrying(const std::string& from, const std::string& to)
{
    for (int attempt = 0;; ++attempt) {
        if (::rename(from.c_str(), to.c_str()) == 0)
            return true;
        if ((errno != EBUSY && errno != EACCES && errno != EPERM && errno != EIO) || attempt == 40)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

// Moves a stale record out of the way. It is first renamed to a name of this process's own, and
// removed only when it is still the record judged stale: two programs may judge it at once, and
// the second one's rename may then have moved the first one's fresh record, which is put back.
void takeOver(const std::string& path, const std::string& judged)
{
    const std::string aside = path + "." + thisTemporaryOwner() + "." + std::to_string(::getpid()) + "-" +
                              std::to_string(staleCount.fetch_add(1)) + ".stale";
    if (!renameRetrying(path, aside))
        return;
    if (readText(aside) == judged) {
        removeRetrying(aside);
        return;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT)
        renameRetrying(aside, path);
    else
        removeRetrying(aside);
}

std::string folderOfRecord(const std::string& recordPath)
{
    const auto slash = recordPath.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : recordPath.substr(0, slash);
}

// Whether a waiter sits in the seat: a look that goes to the file server (an open), as a share
// client may answer a look at the attributes from what it saw a while ago.
bool seatIsTaken(const std::string& seatPath)
{
    const int fd = ::open(seatPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno != ENOENT && errno != ENOTDIR;
    ::close(fd);
    return true;
}

constexpr std::chrono::milliseconds kSeatedPause{10};

// How long a waiter for the seat pauses between its tries: 60 ms at first, down to 10 ms once
// it has waited a second, so that the seat, freed when the one seated goes in, mostly goes to the
// one who waited longest, and seldom to one that has just let go of the record and asks again.
// Not shorter: the programs of one computer share its one link to the file server, where every
// try is a few requests, and the holder's own requests queue behind them.
std::chrono::milliseconds seatPause(std::chrono::steady_clock::duration waited)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
    const long long spread = static_cast<long long>(std::random_device{}() % 4);
    return std::chrono::milliseconds(std::max<long long>(10, 60 - ms / 20) + spread);
}

} // namespace

std::optional<LockHolder> readLockRecord(const std::string& recordPath);

namespace {

// The record as its holder reads it: a file server may refuse a read for a moment while another
// computer opens the file, which must not look like a record taken away.
std::optional<LockHolder> readSettled(const std::string& path)
{
    for (int attempt = 0;; ++attempt) {
        if (std::optional<LockHolder> holder = readLockRecord(path))
            return holder;
        struct stat st {};
        if (attempt == 10 || ::lstat(path.c_str(), &st) != 0)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

std::string LockHolder::sinceText() const
{
    const std::time_t at = static_cast<std::time_t>(since);
    std::tm local{};
    ::localtime_r(&at, &local);
    char text[8] = {};
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

std::string recordBeside(const std::string& path, std::string_view ending)
{
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (1 + name.size() + ending.size() <= kMaxRecordNameBytes)
        return folder + "/." + name + std::string(ending);
    // The same on every computer that shares the folder.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(name)));
    std::size_t keep = kMaxRecordNameBytes - 1 - 1 - 16 - std::min(ending.size(), kMaxRecordNameBytes / 2);
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0u) == 0x80u)
        --keep; // not inside a UTF-8 letter
    return folder + "/." + name.substr(0, keep) + "~" + hex + std::string(ending);
}

std::string seatBeside(const std::string& recordPath)
{
    return recordPath + ".next";
}

std::optional<LockHolder> readLockRecord(const std::string& recordPath)
{
    const std::optional<std::string> text = readText(recordPath);
    return text ? parseRecord(*text) : std::nullopt;
}

bool LockHolder::onThisComputer() const
{
    return !computer.empty() && computer == thisComputerId() && host == thisHostName();
}

bool isStale(const LockHolder& holder)
{
    if (holder.onThisComputer() && processIsGone(holder.pid))
        return true;
    return nowSeconds() - holder.beat > std::chrono::duration_cast<std::chrono::seconds>(kLockStaleAge).count();
}

bool RecordWatch::isStale(const std::string& recordPath, const std::string& text, std::chrono::milliseconds heartbeat)
{
    const auto now = clock_.now();
    if (text_ != text) {
        text_ = text;
        since_ = now;
    }
    const auto unchanged = now - since_;
    const std::optional<LockHolder> holder = parseRecord(text);
    if (holder && holder->onThisComputer() && processIsGone(holder->pid))
        return true;
    if (unchanged > heartbeat * (kLockStaleAge / kLockHeartbeat))
        return true;
    // A record that is no record (a holder stopped between creating and writing it, or another
    // program's garbage) is judged by its age on disc.
    const bool looksOld = holder ? korvadel::isStale(*holder) : isOldFile(recordPath);
    return looksOld && unchanged > heartbeat * 3 / 2;
}

namespace {

// The records this program holds, by path, so that a writer can confirm the hold that guards its
// file right before replacing it (util/atomic_file.cpp), wherever the hold was taken.
// Never destroyed: a record held by a static object is let go after the statics of this file
// are gone.
std::mutex& heldHereMutexObject()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::vector<std::pair<std::string, LockRecord*>>& heldHere()
{
    static auto* records = new std::vector<std::pair<std::string, LockRecord*>>;
    return *records;
}

void forgetHeldHere(const LockRecord* record)
{
    std::lock_guard lock(heldHereMutexObject());
    std::erase_if(heldHere(), [record](const auto& entry) { return entry.second == record; });
}

} // namespace

struct LockRecord::Beat {
    std::string path;
    LockHolder me;
    std::chrono::milliseconds every{};
    std::atomic<bool> held{true};
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;

    // Rewrites the heartbeat while the record is still this one's; once another program took it
    // over, the hold is lost and nothing more is written.
    void run()
    {
        std::unique_lock lock(mutex);
        while (!wake.wait_for(lock, every, [this] { return stop; })) {
            const std::optional<LockHolder> now = readSettled(path);
            if (!now)
                continue; // gone, or not to be read just now: nothing is written into it
            if (now->token != me.token) {
                held = false;
                return;
            }
            me.beat = nowSeconds();
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) {
                (void)writeText(fd, recordText(me));
                ::close(fd);
            }
        }
    }
};

LockRecord LockRecord::take(const std::string& recordPath, std::chrono::milliseconds patience,
                            std::chrono::milliseconds heartbeat, RecordWatch* watch)
{
    LockRecord record;
    record.path_ = recordPath;
    LockHolder me{thisUserName(), thisHostName(), static_cast<long>(::getpid()),
                  nowSeconds(),   nowSeconds(),   newToken(), thisComputerId()};
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + patience;
    auto pause = std::chrono::milliseconds(2);
    RecordWatch ownWatch;
    RecordWatch& seen = watch != nullptr ? *watch : ownWatch;
    int takenOver = 0;
    int vanished = 0;
    int uncreatable = 0;
    // Waiters take turns. A program that lets go and asks again at once (a loop of in-place
    // commands) would otherwise win every time over those that look between pauses. Whoever
    // finds the record held sits down in the seat beside it (seatBeside); while a live waiter
    // sits there, nobody else tries the record, and the one seated tries it often, so it is next.
    // The others wait for the seat, each trying it the more often the longer it has waited. The
    // seat is a record like this one, with a short heartbeat, so that a waiter that died or lost
    // the share is passed over within a few seconds (at once on its own computer).
    bool queues = patience > std::chrono::milliseconds(0);
    const std::string seatPath = seatBeside(recordPath);
    const std::chrono::milliseconds seatBeat = std::min(heartbeat, std::chrono::milliseconds(kSeatHeartbeat));
    LockRecord seat;
    RecordWatch seatWatch;
    bool contended = queues && seatIsTaken(seatPath);
    for (;;) {
        if (contended && !seat.isHeld()) {
            seat = take(seatPath, std::chrono::milliseconds(0), seatBeat, &seatWatch);
            // A seat that cannot be made (a read-only folder, a share gone) leaves the record
            // itself to say why.
            if (!seat.isHeld() && !seat.refusedBy())
                contended = queues = false;
            if (!seat.isHeld() && seat.refusedBy()) {
                const auto now = std::chrono::steady_clock::now();
                if (now >= deadline) {
                    const std::optional<LockHolder> holder = readLockRecord(recordPath);
                    record.refusedBy_ = holder ? *holder : LockHolder{"?", "?", 0, 0, 0, {}, {}};
                    return record;
                }
                std::this_thread::sleep_for(std::min(seatPause(now - start), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                                 deadline - now + std::chrono::milliseconds(1))));
                continue;
            }
        }
        const int fd = ::open(recordPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            me.since = me.beat = nowSeconds();
            const bool written = writeText(fd, recordText(me));
            const int writeError = errno;
            ::close(fd);
            if (!written) {
                // A short write of so small a record is a full disc.
                record.failure_ = std::strerror(writeError != 0 ? writeError : ENOSPC);
                removeRetrying(recordPath);
                // A full disc or a file-size limit does not pass while a hold waits.
                const bool lasting = writeError == 0 || writeError == ENOSPC || writeError == EFBIG ||
                                     writeError == EDQUOT;
                if (lasting || std::chrono::steady_clock::now() >= deadline)
                    return record;
                std::this_thread::sleep_for(pause);
                pause = std::min(pause * 2, std::chrono::milliseconds(50));
                continue;
            }
            // Some share clients look for the file and then create it in two steps, so that two
            // computers may both "create" it: the record is read back after a moment, and a
            // program whose record was overwritten by another one's leaves it to that one.
            std::this_thread::sleep_for(kCreateSettle);
            const std::optional<LockHolder> readBack = readLockRecord(recordPath);
            if (!readBack || readBack->token != me.token) {
                if (std::chrono::steady_clock::now() >= deadline && !readBack)
                    return record;
                std::this_thread::sleep_for(pause);
                pause = std::min(pause * 2, std::chrono::milliseconds(50));
                continue;
            }
            record.beat_ = std::make_unique<Beat>();
            record.beat_->path = recordPath;
            record.beat_->me = me;
            record.beat_->every = heartbeat;
            record.beat_->thread = std::thread([beat = record.beat_.get()] { beat->run(); });
            record.moveHeldHere(nullptr);
            seat.release();
            return record;
        }
        // Some share clients report an exclusive create over an existing file as a plain failure
        // (SFTP has one code for both): the record being there is what counts. A folder that is
        // missing or read-only, or a share whose client has gone, refuses at once; other failures (a share client's I/O error while
        // another computer creates the same file) are tried again while patience lasts.
        const int createError = errno;
        struct stat st {};
        if (createError != EEXIST && ::lstat(recordPath.c_str(), &st) != 0) {
            record.failure_ = std::strerror(createError);
            if (createError == ENOENT || createError == ENOTDIR || createError == EROFS || createError == ENOTCONN ||
                (++uncreatable > 3 && std::chrono::steady_clock::now() >= deadline))
                return record;
            // A share client's I/O error passes while the server is there; one whose server went
            // away is told at once, without waiting out the patience.
            if (createError == EIO && uncreatable == 1 && !unreachableFolderReason(folderOfRecord(recordPath)).empty())
                return record;
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
            continue;
        }
        const std::optional<std::string> text = readText(recordPath);
        const std::optional<LockHolder> holder = text ? parseRecord(*text) : std::nullopt;
        const auto now = std::chrono::steady_clock::now();
        if (text) {
            if (seen.isStale(recordPath, *text, heartbeat)) {
                takeOver(recordPath, *text);
                if (++takenOver <= 3)
                    continue;
            }
        } else if (++vanished <= 3) {
            continue; // let go just now
        }
        if (now >= deadline) {
            record.refusedBy_ = holder ? *holder : LockHolder{"?", "?", 0, 0, 0, {}, {}};
            return record;
        }
        contended = queues;
        std::this_thread::sleep_for(std::min(pause, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                        deadline - now + std::chrono::milliseconds(1))));
        // The one seated is next: it looks often.
        pause = std::min(pause * 2, seat.isHeld() ? kSeatedPause : std::chrono::milliseconds(50));
    }
}

LockRecord::LockRecord() = default;

LockRecord::~LockRecord()
{
    release();
}

LockRecord::LockRecord(LockRecord&& other) noexcept
    : path_(std::move(other.path_)), refusedBy_(std::move(other.refusedBy_)), beat_(std::move(other.beat_))
{
    if (beat_)
        moveHeldHere(&other);
}

LockRecord& LockRecord::operator=(LockRecord&& other) noexcept
{
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        refusedBy_ = std::move(other.refusedBy_);
        failure_ = std::move(other.failure_);
        beat_ = std::move(other.beat_);
        if (beat_)
            moveHeldHere(&other);
    }
    return *this;
}

void LockRecord::moveHeldHere(const LockRecord* from)
{
    std::lock_guard lock(heldHereMutexObject());
    bool found = false;
    for (auto& entry : heldHere())
        if (entry.second == from) {
            entry.second = this;
            found = true;
        }
    if (!found)
        heldHere().emplace_back(path_, this);
}

bool LockRecord::confirm()
{
    if (!beat_ || !beat_->held)
        return false;
    std::lock_guard lock(beat_->mutex);
    const std::optional<LockHolder> now = readSettled(path_);
    if (!now || now->token != beat_->me.token) {
        beat_->held = false;
        return false;
    }
    beat_->me.beat = nowSeconds();
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeText(fd, recordText(beat_->me));
    ::close(fd);
    return written;
}

std::optional<bool> LockRecord::confirmHeldHere(const std::string& recordPath)
{
    // Under the list's lock, so that the record is not let go meanwhile.
    std::lock_guard lock(heldHereMutexObject());
    for (const auto& entry : heldHere())
        if (entry.first == recordPath)
            return entry.second->confirm();
    return std::nullopt;
}

bool LockRecord::isHeld() const
{
    return beat_ && beat_->held;
}

void LockRecord::release()
{
    if (!beat_)
        return;
    forgetHeldHere(this);
    {
        std::lock_guard lock(beat_->mutex);
        beat_->stop = true;
    }
    beat_->wake.notify_all();
    if (beat_->thread.joinable())
        beat_->thread.join();
    if (beat_->held) {
        const std::optional<LockHolder> now = readSettled(path_);
        if (now && now->token == beat_->me.token)
            removeRetrying(path_);
    }
    beat_.reset();
}

} // namespace korvadel
