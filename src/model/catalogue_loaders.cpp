#include "model/catalogue_loaders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

#include "util/atomic_file.h"
#include "util/paths.h"

namespace korvadel {

namespace {

void sleepFor(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Opens the file for reading and writing with an exclusive lock taken without waiting; -1 when
// either fails (the lock is held by another process, or the file cannot be opened).
int openExclusively(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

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
                .code = result.code};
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
                .code = result.code};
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

    int fd = -1;
    for (int attempt = 0; attempt < kOtherMaterialAttempts && fd < 0; ++attempt) {
        if (attempt > 0)
            waitBeforeRetry();
        makeOwnerWritable(path);
        fd = openExclusively(path);
    }
    if (fd < 0)
        return {.ok = false, .reread = false, .message = {}, .code = rc::FileAccessError};

    OtherMaterialCatalogue fresh;
    CatalogueReadResult result;
    for (int attempt = 0; attempt < kOtherMaterialAttempts; ++attempt) {
        if (attempt > 0)
            waitBeforeRetry();
        // Each attempt reads the whole file from its start into an empty list.
        result = readCatalogueRecords(fd, fresh);
        if (result.code == rc::Ok)
            break;
    }
    ::close(fd); // releases the lock
    if (result.code != rc::Ok)
        return {.ok = false, .reread = false, .message = {}, .code = result.code};

    if (otherMaterialSortSetting < 0 || otherMaterialSortSetting > 3)
        otherMaterialSortSetting = 0;
    otherMaterials_ = std::move(fresh);
    sortOtherMaterials(otherMaterials_, otherMaterialSortSetting);
    return {.ok = true, .reread = true, .message = {}, .code = rc::Ok};
}

} // namespace korvadel
