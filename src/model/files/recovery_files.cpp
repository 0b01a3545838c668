#include "model/files/recovery_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <span>

#include "model/files/job_documents.h"
#include "model/files/job_file.h"
#include "util/atomic_file.h"
#include "util/fnv_hash.h"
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

bool getValue(const std::string& in, std::size_t& at, std::string& value)
{
    const std::size_t newline = in.find('\n', at);
    if (newline == std::string::npos || newline == at || newline - at > 9)
        return false;
    std::size_t length = 0;
    for (std::size_t i = at; i < newline; ++i) {
        if (in[i] < '0' || in[i] > '9')
            return false;
        length = length * 10 + static_cast<std::size_t>(in[i] - '0');
    }
    at = newline + 1;
    if (length > in.size() - at || at + length >= in.size() || in[at + length] != '\n')
        return false;
    value = in.substr(at, length);
    at += length + 1;
    return true;
}

constexpr std::string_view kCheckedInfoTag = "korvadel-recovery 2\n";

std::uint64_t checksumOf(std::span<const std::uint8_t> bytes)
{
    Fnv1a hash;
    hash.add(bytes);
    return hash.value();
}

bool getNumber(const std::string& in, std::size_t& at, std::uint64_t& number)
{
    std::string text;
    if (!getValue(in, at, text) || text.empty() || text.size() > 20)
        return false;
    number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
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
    const auto image = encodeJobFile(job);
    if (!image)
        return rc::BodyCorrupted;
    // The record goes first: a program killed between the two writes leaves a record whose copy
    // does not match it, which the next start offers as damaged with what it can read; a copy
    // without its record would never be offered.
    std::string text(kCheckedInfoTag);
    putValue(text, info.caption);
    putValue(text, info.originalPath);
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    putValue(text, std::to_string(now.count()));
    putValue(text, std::to_string(job.elements.size()));
    putValue(text, std::to_string(image->size()));
    putValue(text, std::to_string(checksumOf(*image)));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (const ResultCode code =
            writeFileAtomically(recoveryInfoPath(folder, id), std::span<const std::uint8_t>(bytes, text.size()));
        code != rc::Ok)
        return code;
    return writeFileAtomically(recoveryJobPath(folder, id), *image,
                               WriteFailureCodes{rc::FileAccessError, rc::DiscFull, rc::UnexpectedError});
}

std::optional<RecoveryInfo> readRecoveryInfo(const std::string& path)
{
    // An info file is a caption, a path and four numbers: anything larger is not one.
    constexpr std::size_t kMaxInfoSize = 64 * 1024;
    std::string text;
    if (readWholeFile(path, kMaxInfoSize, text) != ReadRefusal::None)
        return std::nullopt;
    const bool checked = text.starts_with(kCheckedInfoTag);
    if (!checked && !text.starts_with(kInfoTag))
        return std::nullopt;
    RecoveryInfo info;
    std::size_t at = kInfoTag.size();
    if (!getValue(text, at, info.caption) || !getValue(text, at, info.originalPath))
        return std::nullopt;
    if (checked) {
        std::uint64_t writtenAt = 0;
        std::uint64_t count = 0;
        if (!getNumber(text, at, writtenAt) || !getNumber(text, at, count) || !getNumber(text, at, info.size) ||
            !getNumber(text, at, info.checksum))
            return std::nullopt;
        info.writtenAt = static_cast<std::int64_t>(writtenAt);
        info.elementCount = static_cast<std::size_t>(count);
        info.checked = true;
    }
    if (at != text.size())
        return std::nullopt;
    return info;
}

RecoveredCopy readRecoveredCopy(const std::string& folder, const std::string& id)
{
    RecoveredCopy copy;
    copy.info = readRecoveryInfo(recoveryInfoPath(folder, id));
    std::string bytes;
    if (readWholeFile(recoveryJobPath(folder, id), kMaxJobFileSize, bytes) != ReadRefusal::None)
        return copy;
    const std::span<const std::uint8_t> image(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    JobFileContents contents;
    if (parseJobFile(image, contents) != rc::Ok)
        return copy;
    copy.job = std::move(contents.job);
    (void)dissolveGroups(copy.job, contents.groups);
    const bool asWritten = copy.info && copy.info->checked && copy.info->size == bytes.size() &&
                           copy.info->checksum == checksumOf(image) &&
                           copy.info->elementCount == copy.job.elements.size();
    // A copy of the first version has no check: it is taken as whole when its info was read.
    copy.state =
        asWritten || (copy.info && !copy.info->checked) ? RecoveredCopy::State::Whole : RecoveredCopy::State::Damaged;
    return copy;
}

void removeAbandonedRecoveryLocks(const std::string& folder)
{
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= 5 || !name.ends_with(".lock"))
            continue;
        const std::string id = name.substr(0, name.size() - 5);
        if (fileExists(recoveryInfoPath(folder, id)) || fileExists(recoveryJobPath(folder, id)))
            continue;
        // Locked by a running program: its slot, even while it holds nothing.
        const FileLock lock(lockPath(folder, id));
        if (lock.isLocked())
            std::remove(lockPath(folder, id).c_str());
    }
}

RecoverySlot RecoverySlot::create(const std::string& folder)
{
    static std::atomic<unsigned> counter{0};
    RecoverySlot slot;
    slot.folder_ = folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Another program's start may take a new, still unlocked lock file for an abandoned one and
    // remove it: then this one is not the file at the path any more, and a new slot is made.
    for (int attempt = 0; attempt < 5; ++attempt) {
        slot.id_ = "job-" + std::to_string(::getpid()) + "-" + std::to_string(now) + "-" + std::to_string(++counter);
        const std::string path = lockPath(folder, slot.id_);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return slot;
        ::close(fd);
        slot.lock_ = FileLock(path);
        struct stat held {};
        struct stat named {};
        if (slot.lock_.isLocked() && ::fstat(slot.lock_.fd(), &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev)
            return slot;
        slot.lock_.release();
    }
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
    if (id_.empty())
        return;
    // The info file goes first: a slot without it is never offered.
    std::remove(recoveryInfoPath(folder_, id_).c_str());
    std::remove(recoveryJobPath(folder_, id_).c_str());
}

void RecoverySlot::close()
{
    if (!lock_.isLocked())
        return;
    removeFiles();
    std::remove(lockPath(folder_, id_).c_str());
    lock_.release();
}

std::vector<std::string> recoverySlotIds(const std::string& folder)
{
    std::vector<std::string> ids;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 5 && name.ends_with(".info"))
            ids.push_back(name.substr(0, name.size() - 5));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace korvadel
