#pragma once
// A throw-away folder for tests that read and write files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvadel::scratch {

// A new folder under the system's temporary folder, removed with its contents at destruction.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

    void write(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
    [[nodiscard]] std::vector<std::uint8_t> read(std::string_view name) const;
    [[nodiscard]] bool exists(std::string_view name) const;
    // Every file below the folder, as sorted relative paths.
    [[nodiscard]] std::vector<std::string> files() const;
    // The names directly in the folder, files, folders and links alike, sorted: a temporary file a
    // writer left behind shows up here.
    [[nodiscard]] std::vector<std::string> entries() const;

  private:
    std::string path_;
};

// n bytes of a pattern that differs from byte to byte, starting at seed.
[[nodiscard]] std::vector<std::uint8_t> patternBytes(std::size_t n, std::uint8_t seed = 1);

} // namespace korvadel::scratch
