/*
 * Keeps crash-recovery copies of a job in a folder, where each slot id names a job file (.tab), an
 * info file (.info) holding a caption and the original path, and a lock file (.lock).
 * writeRecoveryFiles writes the job file and then the info file atomically. readRecoveryInfo
 * accepts only a file that starts with the tag and holds exactly two length-prefixed values.
 * RecoverySlot::create makes a new id and creates its lock file exclusively, and adopt locks a
 * slot that recoverySlotIds found by its info file. close removes the info, job and lock files in
 * that order before releasing the lock.
 */
#include "model/recovery_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <span>

#include "model/job_file.h"
#include "util/atomic_file.h"
#include "util/paths.h"
#include "util/readable_file.h"

namespace korvadel {

namespace {

constexpr std::string_view kInfoTag = "korvadel-recovery 1\n";

std::string lockPath(const std::string& folder, const std::string& id)
{
    return joinPath(folder, id + ".lock");
}

// Each value as its length in decimal, a newline, the bytes and a newline: captions and paths
// may hold any byte.
void putValue(std::string& out, const std::string& value)
{
    out += std::to_string(value.size());
    out += '\n';
    out += value;
    out += '\n';
}

// Reads one value that putValue wrote, starting at `at`, and moves `at` past it. For example,
// "3\nabc\n" read from 0 gives "abc", with the newline at 1, a length of 3 and `at` ending at 6.
bool getValue(const std::string& in, std::size_t& at, std::string& value)
{
    const std::size_t newline = in.find('\n', at);
    // At most nine digits keep the length below 10^9, so `length * 10` cannot overflow.
    if (newline == std::string::npos || newline == at || newline - at > 9)
        return false;
    std::size_t length = 0;
    for (std::size_t i = at; i < newline; ++i) {
        if (in[i] < '0' || in[i] > '9')
            return false;
        length = length * 10 + static_cast<std::size_t>(in[i] - '0');
    }
    at = newline + 1;
    // The first test keeps `at + length` from running past the end. The second needs one more byte
    // after the value, and that byte must be the closing newline.
    if (length > in.size() - at || at + length >= in.size() || in[at + length] != '\n')
        return false;
    value = in.substr(at, length);
    at += length + 1;
    return true;
}

} // namespace

std::string recoveryJobPath(const std::string& folder, const std::string& id)
{
    return joinPath(folder, id + ".tab");
}

std::string recoveryInfoPath(const std::string& folder, const std::string& id)
{
    return joinPath(folder, id + ".info");
}

ResultCode writeRecoveryFiles(const std::string& folder, const std::string& id, const Job& job,
                              const RecoveryInfo& info)
{
    // The job file is written before the info file, so a slot that is listed by its info file
    // already has its job file. If the job file fails, no info file is written.
    if (const ResultCode code = writeJobFile(recoveryJobPath(folder, id), job); code != rc::Ok)
        return code;
    std::string text(kInfoTag);
    putValue(text, info.caption);
    putValue(text, info.originalPath);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return writeFileAtomically(recoveryInfoPath(folder, id), std::span<const std::uint8_t>(bytes, text.size()));
}

std::optional<RecoveryInfo> readRecoveryInfo(const std::string& path)
{
    // An info file is a caption and a path: anything larger is not one.
    constexpr std::size_t kMaxInfoSize = 64 * 1024;
    std::string text;
    if (readWholeFile(path, kMaxInfoSize, text) != ReadRefusal::None || !text.starts_with(kInfoTag))
        return std::nullopt;
    RecoveryInfo info;
    std::size_t at = kInfoTag.size();
    // `at` must land exactly on the end, so any bytes after the two values make the file invalid.
    if (!getValue(text, at, info.caption) || !getValue(text, at, info.originalPath) || at != text.size())
        return std::nullopt;
    return info;
}

RecoverySlot RecoverySlot::create(const std::string& folder)
{
    // The counter keeps ids distinct for slots that one process makes within the same millisecond.
    static std::atomic<unsigned> counter{0};
    RecoverySlot slot;
    slot.folder_ = folder;
    std::error_code ec;
    // A failure here is not checked; it shows up as the exclusive open below failing.
    std::filesystem::create_directories(folder, ec);
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    slot.id_ = "job-" + std::to_string(::getpid()) + "-" + std::to_string(now) + "-" + std::to_string(++counter);
    const std::string path = lockPath(folder, slot.id_);
    // O_EXCL makes the open fail when the lock file already exists, so the slot is held only if
    // this call created the file. On failure the slot is returned with its folder and id but no
    // lock.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return slot;
    ::close(fd);
    slot.lock_ = FileLock(path);
    return slot;
}

RecoverySlot RecoverySlot::adopt(const std::string& folder, const std::string& id)
{
    RecoverySlot slot;
    slot.folder_ = folder;
    slot.id_ = id;
    // Never created here: a missing lock file means its owner is removing the slot.
    slot.lock_ = FileLock(lockPath(folder, id));
    // The owner may have removed the slot between the listing and the lock.
    if (slot.lock_.isLocked() && !fileExists(recoveryInfoPath(folder, id)))
        slot.lock_.release();
    return slot;
}

void RecoverySlot::removeFiles() const
{
    // A slot without an id would otherwise build file names from an empty id.
    if (id_.empty())
        return;
    // The info file goes first: a slot without it is never offered.
    std::remove(recoveryInfoPath(folder_, id_).c_str());
    std::remove(recoveryJobPath(folder_, id_).c_str());
}

void RecoverySlot::close()
{
    // Only a slot that holds its lock removes anything, so a slot whose create or adopt failed
    // leaves another owner's files alone.
    if (!lock_.isLocked())
        return;
    removeFiles();
    // The lock file is removed after the info and job files and before the lock is released.
    std::remove(lockPath(folder_, id_).c_str());
    lock_.release();
}

std::vector<std::string> recoverySlotIds(const std::string& folder)
{
    std::vector<std::string> ids;
    std::error_code ec;
    // A folder that cannot be opened gives no ids, and a read error stops the listing with the ids
    // found so far.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Requiring more than five characters skips a file named only ".info", which would give an
        // empty id.
        if (name.size() > 5 && name.ends_with(".info"))
            ids.push_back(name.substr(0, name.size() - 5));
    }
    // Sorted in byte order, so the result does not depend on the directory's order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace korvadel
