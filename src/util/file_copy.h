#pragma once
// Whole-file copies in blocks of 32768 bytes. The destination is replaced only when the copy
// is complete: a failed copy leaves any previous destination file as it was.

#include <string>

#include "util/result_code.h"

namespace korvadel {

// rc::Ok, or FileNotFound (no source), FileAccessError (source cannot be opened or read, or a
// close fails), FileCreateError (destination cannot be created), DiscFull (a short write).
[[nodiscard]] ResultCode CopyFileBlocks(const std::string& source, const std::string& destination);

// As CopyFileBlocks, writing the bitwise complement of every byte; applying it twice restores
// the original (the wallpaper sources are stored this way).
[[nodiscard]] ResultCode ComplementCopyFile(const std::string& source, const std::string& destination);

} // namespace korvadel
