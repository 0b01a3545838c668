#pragma once
// Small file helpers shared by the settings, window-state and CSV profile files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/result_code.h"

namespace korvadel {

// A message for the user together with the result code that caused it; the UI shows both.
struct FileMessage {
    std::string text;
    ResultCode code = rc::Ok;
    friend bool operator==(const FileMessage&, const FileMessage&) = default;
};

// Reads at most maxBytes from the start of the file into `out` (which receives exactly what was
// read) and reports the file's full size. -149 when it does not exist, -147 when it is not a
// readable regular file, -148 on a read error.
[[nodiscard]] ResultCode readFileHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                                      std::uintmax_t* fileSize = nullptr);

} // namespace korvadel
