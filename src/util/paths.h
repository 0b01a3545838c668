#pragma once
// File-system helpers for the program folder and the data files in it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/result_code.h"

namespace korvadel {

// dir + "/" + name.
[[nodiscard]] std::string joinPath(const std::string& dir, const std::string& name);

// Whether two file names are equal ignoring the case of ASCII letters. File names on disk are
// UTF-8, not stored text, so the Windows-1250 folding does not apply to them.
[[nodiscard]] bool fileNamesEqualIgnoringCase(std::string_view a, std::string_view b);

// dir/name when that file exists; otherwise the first file of `dir` (in byte order of names)
// whose name equals `name` ignoring ASCII case, because data files come from systems that do
// not keep case; otherwise dir/name, so the caller reports the missing file by its own name.
[[nodiscard]] std::string findFileIgnoringCase(const std::string& dir, const std::string& name);

// True for an existing entry that is not a folder.
[[nodiscard]] bool fileExists(const std::string& path);

[[nodiscard]] bool directoryExists(const std::string& path);

// Why the folder cannot be reached just now: it is gone, is no folder, or the share it lies on no
// longer answers ("Transport endpoint is not connected"); the system's reason, empty when the
// folder is there. It is opened, which asks the file server: a share client may answer a look at
// its attributes from what it saw before the share went away.
[[nodiscard]] std::string unreachableFolderReason(const std::string& folder);

// Whether `path` is a symbolic link (or a chain of them) whose file lies outside `folder`: a write
// of one of the program folder's own files must not reach through such a link into another file.
[[nodiscard]] bool linksOutOfFolder(const std::string& path, const std::string& folder);

// Last modification in nanoseconds since the Unix epoch; nullopt when the file cannot be seen.
[[nodiscard]] std::optional<std::int64_t> fileModificationTime(const std::string& path);

// Folder of the running executable, without a trailing "/" (empty for the root folder).
[[nodiscard]] std::string executableDirectory();

// Creates the folder and any missing parents. rc::Ok when it exists afterwards, else
// rc::CannotCreateDirectory.
[[nodiscard]] ResultCode ensureDirectory(const std::string& path);

} // namespace korvadel
