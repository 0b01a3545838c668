#pragma once
// The import and export CSV profile areas (CSVIn.dat, CSVOut.dat). The program only loads and
// keeps them; their contents belong to the tools that write them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/files/settings_io.h"
#include "util/result_code.h"

namespace korvadel {

class CsvProfileBlock {
  public:
    static constexpr std::size_t kAreaSize = 97460;

    CsvProfileBlock() : import_(kAreaSize, 0), export_(kAreaSize, 0) {}

    [[nodiscard]] std::span<const std::uint8_t> importArea() const { return import_; }
    [[nodiscard]] std::span<const std::uint8_t> exportArea() const { return export_; }
    [[nodiscard]] std::vector<std::uint8_t>& importArea() { return import_; }
    [[nodiscard]] std::vector<std::uint8_t>& exportArea() { return export_; }

  private:
    std::vector<std::uint8_t> import_;
    std::vector<std::uint8_t> export_;
};

// Zeroes the area (resized to kAreaSize), then reads the whole file into it. -149 when the file
// does not exist, -142 when it is larger than the area (nothing is read), -147 or -148 when it
// cannot be opened or read (the area is zero again).
[[nodiscard]] ResultCode readCsvProfileArea(const std::string& path, std::vector<std::uint8_t>& area);

// Loads both areas from programDir. Returns the messages to show: one per file that exists but
// could not be loaded ("Error loading import CSV profiles (\"<path>\")" and the export twin).
[[nodiscard]] std::vector<FileMessage> loadCsvProfiles(const std::string& programDir, CsvProfileBlock& block);

} // namespace korvadel
