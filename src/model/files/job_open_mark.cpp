#include "model/files/job_open_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "util/fnv_hash.h"
#include "util/this_program.h"

namespace korvadel {

std::optional<FileStamp> fileStamp(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    FileStamp stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                    static_cast<std::uint64_t>(st.st_size),
                    static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, 0};
    // The contents, read after opening: a share client may answer the look above from a cache of
    // its own for many seconds (sshfs: 20), while an opened file is read from the server.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return stamp;
    Fnv1a hash;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        hash.add(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(got)));
    }
    ::close(fd);
    stamp.contentHash = hash.value();
    return stamp;
}

JobHolder thisProgram()
{
    JobHolder me;
    me.user = thisUserName();
    me.host = thisHostName();
    me.computer = thisComputerId();
    me.pid = static_cast<long>(::getpid());
    return me;
}

std::string jobHoldPath(const std::string& jobPath)
{
    return recordBeside(jobPath, ".hold");
}

std::string JobOpenMark::markPath(const std::string& jobPath)
{
    return recordBeside(jobPath, ".lock");
}

std::optional<JobHolder> JobOpenMark::heldBy(const std::string& jobPath)
{
    const std::optional<JobHolder> holder = readLockRecord(markPath(jobPath));
    if (!holder || isStale(*holder))
        return std::nullopt;
    if (holder->onThisComputer() && holder->pid == ::getpid())
        return std::nullopt;
    return holder;
}

// Keeps the mark: takes it when it can, and while another program has it, tries again every
// `retry`, until released.
struct JobOpenMark::Keeper {
    std::string path;
    std::chrono::milliseconds retry{};
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    LockRecord record;
    // What was seen of the other program's mark over the tries: whether it still beats is told
    // by its changes, which no clock of another computer can get wrong.
    RecordWatch watch;
    std::thread thread;

    void run()
    {
        std::unique_lock lock(mutex);
        while (!wake.wait_for(lock, retry, [this] { return stop; })) {
            if (record.isHeld())
                continue;
            lock.unlock();
            LockRecord taken = LockRecord::take(path, std::chrono::milliseconds(0), retry, &watch);
            lock.lock();
            if (stop)
                return; // released meanwhile: `taken` lets go on leaving
            if (taken.isHeld())
                record = std::move(taken);
        }
    }
};

JobOpenMark JobOpenMark::claim(const std::string& jobPath, std::chrono::milliseconds retry, WaitClock clock)
{
    JobOpenMark mark;
    mark.keeper_ = std::make_unique<Keeper>();
    Keeper& keeper = *mark.keeper_;
    keeper.path = markPath(jobPath);
    keeper.retry = retry;
    keeper.watch = RecordWatch(std::move(clock));
    keeper.record = LockRecord::take(keeper.path, std::chrono::milliseconds(0), retry, &keeper.watch);
    keeper.thread = std::thread([&keeper] { keeper.run(); });
    return mark;
}

JobOpenMark::JobOpenMark() = default;

JobOpenMark::~JobOpenMark()
{
    release();
}

JobOpenMark::JobOpenMark(JobOpenMark&& other) noexcept = default;

JobOpenMark& JobOpenMark::operator=(JobOpenMark&& other) noexcept
{
    if (this != &other) {
        release();
        keeper_ = std::move(other.keeper_);
    }
    return *this;
}

bool JobOpenMark::isHeld() const
{
    if (!keeper_)
        return false;
    std::lock_guard lock(keeper_->mutex);
    return keeper_->record.isHeld();
}

void JobOpenMark::release()
{
    if (!keeper_)
        return;
    {
        std::lock_guard lock(keeper_->mutex);
        keeper_->stop = true;
    }
    keeper_->wake.notify_all();
    if (keeper_->thread.joinable())
        keeper_->thread.join();
    keeper_->record.release();
    keeper_.reset();
}

} // namespace korvadel
