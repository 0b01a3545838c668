#include "model/files/catalogue_loaders.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

#include "util/atomic_file.h"
#include "util/file_lock.h"
#include "util/paths.h"

namespace korvadel {

namespace {

void sleepFor(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// The file opened for reading and locked exclusively, without waiting. Read-only: a catalogue is
// only read here, and a user who may not write it still gets it.
class ExclusiveFile {
public:
    explicit ExclusiveFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (fd_ >= 0)
            lock_ = FileLock(fd_);
    }
    ~ExclusiveFile()
    {
        lock_.release();
        if (fd_ >= 0)
            ::close(fd_);
    }
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // -1 unless the file is open and locked.
    [[nodiscard]] int fd() const { return lock_ ? fd_ : -1; }

private:
    int fd_;
    FileLock lock_;
};

std::string quoted(const std::string& path) { return "(\"" + path + "\")"; }

} // namespace

CatalogueStore::CatalogueStore(std::string programFolder, WaitFunction wait)
    : programFolder_(std::move(programFolder)), random_(std::random_device{}())
{
    setWaitFunction(std::move(wait));
}

std::string CatalogueStore::pathOf(const std::string& fileName) const
{
    return findFileIgnoringCase(programFolder_, fileName);
}

void CatalogueStore::setWaitFunction(WaitFunction wait) { wait_ = wait ? std::move(wait) : WaitFunction(sleepFor); }

void CatalogueStore::freeAll()
{
    korvadel::freeAll(boards_);
    korvadel::freeAll(edgeBands_);
    korvadel::freeAll(otherMaterials_);
    boardFileTime_.reset();
}

void CatalogueStore::waitBeforeRetry()
{
    // A random part keeps two workstations that collided from retrying in lockstep.
    wait_(100 + std::uniform_int_distribution<int>(0, 99)(random_));
}

CatalogueLoadReport CatalogueStore::loadBoardCatalogue(bool onlyIfChanged)
{
    const std::string path = pathOf(kBoardFileName);
    if (!fileExists(path))
        return {.ok = false, .reread = false, .message = {}, .code = rc::FileNotFound};

    // Taken before reading: a change made while the file is read is seen by the next check.
    const std::optional<std::int64_t> modified = fileModificationTime(path);
    if (onlyIfChanged && boardFileTime_ && modified == boardFileTime_)
        return {.ok = true, .reread = false, .message = {}, .code = rc::Ok};

    const CatalogueReadResult result = loadCatalogueFile(path, boards_);
    if (result.code != rc::Ok) {
        // The catalogue now holds only what was read: it must not pass for the file's contents.
        boardFileTime_.reset();
        return {.ok = false, .reread = false, .message = "Error loading mainboard types " + quoted(path),
                .code = result.code, .refusal = result.refusal};
    }
    setMark(boards_, 1);
    boardFileTime_ = modified;
    return {.ok = true, .reread = true, .message = {}, .code = rc::Ok};
}

CatalogueLoadReport CatalogueStore::loadEdgeBandCatalogue()
{
    const std::string path = pathOf(kEdgeBandFileName);
    if (!fileExists(path)) {
        korvadel::freeAll(edgeBands_);
        return {.ok = true, .reread = true, .message = {}, .code = rc::Ok};
    }
    EdgeBandCatalogue fresh;
    const CatalogueReadResult result = loadCatalogueFile(path, fresh);
    if (result.code != rc::Ok && result.code != rc::FileNotFound)
        return {.ok = false, .reread = false, .message = "Error loading kant types " + quoted(path),
                .code = result.code, .refusal = result.refusal};
    edgeBands_ = std::move(fresh);
    return {.ok = true, .reread = true, .message = {}, .code = rc::Ok};
}

CatalogueLoadReport CatalogueStore::loadOtherMaterialCatalogue(int& otherMaterialSortSetting)
{
    const std::string path = pathOf(kOtherMaterialFileName);
    if (!fileExists(path)) {
        korvadel::freeAll(otherMaterials_);
        return {.ok = true, .reread = true, .message = {}, .code = rc::Ok};
    }

    std::optional<ExclusiveFile> file;
    for (int attempt = 0; attempt < kOtherMaterialAttempts && !(file && file->fd() >= 0); ++attempt) {
        if (attempt > 0)
            waitBeforeRetry();
        file.emplace(path);
    }
    if (file->fd() < 0)
        return {.ok = false, .reread = false, .message = {}, .code = rc::FileAccessError};

    OtherMaterialCatalogue fresh;
    CatalogueReadResult result;
    for (int attempt = 0; attempt < kOtherMaterialAttempts; ++attempt) {
        if (attempt > 0)
            waitBeforeRetry();
        // Each attempt reads the whole file from its start into an empty list.
        result = readCatalogueRecords(file->fd(), fresh);
        if (result.code == rc::Ok || result.refusal != ReadRefusal::None) // a refusal stays one
            break;
    }
    file.reset(); // closes the file and releases the lock
    if (result.code != rc::Ok)
        return {.ok = false, .reread = false, .message = {}, .code = result.code, .refusal = result.refusal};

    if (otherMaterialSortSetting < 0 || otherMaterialSortSetting > 3)
        otherMaterialSortSetting = 0;
    otherMaterials_ = std::move(fresh);
    sortOtherMaterials(otherMaterials_, otherMaterialSortSetting);
    return {.ok = true, .reread = true, .message = {}, .code = rc::Ok};
}

} // namespace korvadel
