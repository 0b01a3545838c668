/*
 * Implements the job-open mark: a lock file beside a job holding its opener's user, host and
 * process id on three lines, plus the stamp of a job file. claim creates the mark, locks it and
 * writes this program's identity into it. heldBy reads a mark and reports it unless it is stale or
 * names this very process. release removes the file while the lock is still held, and moves hand
 * the path over so that only one object removes it.
 */
#include "model/job_open_mark.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "util/readable_file.h"

namespace korvadel {

namespace {

std::string hostName()
{
    char name[256] = {};
    // One byte is held back so the zeroed buffer stays terminated even when the name is cut short;
    // a failure gives "?".
    if (::gethostname(name, sizeof name - 1) != 0)
        return "?";
    return name;
}

std::string userName()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0')
        return user;
    return std::to_string(::getuid());
}

std::optional<JobHolder> readHolder(const std::string& path)
{
    std::string text;
    if (readWholeFile(path, 4096, text) != ReadRefusal::None)
        return std::nullopt;
    std::istringstream in(text);
    JobHolder holder;
    if (!std::getline(in, holder.user) || !std::getline(in, holder.host) || !(in >> holder.pid))
        return std::nullopt;
    return holder;
}

// A mark is stale when no program holds its lock, or when it names a process of this computer
// that is gone (a lock taken on a network share may not reach this computer).
bool isLive(const std::string& path, const JobHolder& holder)
{
    if (FileLock(path).isLocked())
        return false;
    // kill with signal 0 only tests the process: ESRCH means it is gone, while EPERM, a process of
    // another user, counts as live.
    if (holder.host == hostName() && holder.pid > 0 && ::kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno == ESRCH)
        return false;
    return true;
}

} // namespace

std::optional<FileStamp> fileStamp(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    // The time is taken in nanoseconds: 12 s and 500 ns give 12000000500.
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

JobHolder thisProgram()
{
    return {userName(), hostName(), static_cast<long>(::getpid())};
}

std::string JobOpenMark::markPath(const std::string& jobPath)
{
    const auto slash = jobPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : jobPath.substr(0, slash);
    const std::string name = slash == std::string::npos ? jobPath : jobPath.substr(slash + 1);
    // /w/job.kt gives /w/.job.kt.lock, and a bare job.kt gives ./.job.kt.lock. /job gives
    // /.job.lock, since the folder part is then empty.
    return folder + "/." + name + ".lock";
}

std::optional<JobHolder> JobOpenMark::heldBy(const std::string& jobPath)
{
    const std::string path = markPath(jobPath);
    const std::optional<JobHolder> holder = readHolder(path);
    if (!holder || !isLive(path, *holder))
        return std::nullopt;
    const JobHolder me = thisProgram();
    // A mark of this very process (same host and pid) is not reported, so reopening one's own job
    // says nothing.
    if (holder->host == me.host && holder->pid == me.pid)
        return std::nullopt;
    return holder;
}

JobOpenMark JobOpenMark::claim(const std::string& jobPath)
{
    JobOpenMark mark;
    if (heldBy(jobPath))
        return mark;
    const std::string path = markPath(jobPath);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return mark;
    ::close(fd);
    mark.lock_ = FileLock(path);
    // When two programs claim at once, the lock decides, not the earlier heldBy check. A mark that
    // fails here has an empty path, so its release removes nothing.
    if (!mark.lock_.isLocked())
        return mark; // another program claimed it just now
    const JobHolder me = thisProgram();
    const std::string text = me.user + "\n" + me.host + "\n" + std::to_string(me.pid) + "\n";
    // Written in place: the lock is on this file, so it cannot be replaced by a new one.
    const int out = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (out >= 0) {
        (void)!::write(out, text.data(), text.size());
        ::close(out);
    }
    // path_ is set only once the lock is held; a failed write still leaves a held mark.
    mark.path_ = path;
    return mark;
}

JobOpenMark::~JobOpenMark()
{
    release();
}

// The source's path is emptied, so its release no longer removes the file that this mark now owns.
JobOpenMark::JobOpenMark(JobOpenMark&& other) noexcept
    : path_(std::exchange(other.path_, {})), lock_(std::move(other.lock_))
{
}

JobOpenMark& JobOpenMark::operator=(JobOpenMark&& other) noexcept
{
    if (this != &other) {
        // This mark's own file is removed and its lock dropped before the other's are taken over.
        release();
        path_ = std::exchange(other.path_, {});
        lock_ = std::move(other.lock_);
    }
    return *this;
}

void JobOpenMark::release()
{
    if (lock_.isLocked() && !path_.empty())
        std::remove(path_.c_str());
    lock_.release();
    path_.clear();
}

} // namespace korvadel
