#pragma once
// Shared helpers of the fuzz targets: the readers under test take file names, so each input is
// written to one scratch file per process (in memory-backed /dev/shm when there is one).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvadel::fuzz {

// A property the target checks: when it does not hold, abort so that libFuzzer keeps the input.
#define FUZZ_CHECK(...)                                                                                       \
    do {                                                                                                       \
        if (!(__VA_ARGS__)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #__VA_ARGS__);              \
            std::abort();                                                                                      \
        }                                                                                                      \
    } while (false)

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string base = "/dev/shm";
        if (::access(base.c_str(), W_OK) != 0) {
            const char* tmp = std::getenv("TMPDIR");
            base = (tmp && *tmp) ? tmp : "/tmp";
        }
        std::string pattern = base + "/korvadel-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Replaces the named file with the bytes; returns its path.
    std::string write(std::string_view name, const std::uint8_t* data, std::size_t size) const
    {
        const std::string path = file(name);
        ::chmod(path.c_str(), 0600); // a reader may have left it read-only; we own it anyway
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            std::perror(path.c_str());
            std::abort();
        }
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd, data + done, size - done);
            if (n <= 0) {
                std::perror(path.c_str());
                std::abort();
            }
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        return path;
    }

private:
    std::string path_;
};

// One folder for the whole run, removed when the fuzzer exits normally.
inline ScratchFolder& scratch()
{
    static ScratchFolder folder;
    return folder;
}

// The whole contents of a file the target wrote; the file must exist.
inline std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    std::uint8_t block[16384];
    ssize_t n;
    while ((n = ::read(fd, block, sizeof block)) > 0)
        bytes.insert(bytes.end(), block, block + n);
    ::close(fd);
    return bytes;
}

} // namespace korvadel::fuzz
