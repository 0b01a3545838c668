#pragma once
// A job's code: a few letters and digits that tell one job from every other job in its folder.
// It goes into the part labels' barcodes ("CODE/7" is element 7 of the job with that code) and is
// printed under the bars, so it avoids letters that read like digits. A job gets its code when it
// is first saved (or when labels are printed before that) and keeps it through every save, a
// rename and a copy of its file; elements merged into another job take that job's code.
//
// The code lives in the last eleven bytes of the job file's header, a short string in the
// reserved area that the writer fills itself (zero for a job without a code, so such a file is
// byte for byte what it was before codes existed). The reader ignores anything there that is not
// a well-formed code.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "util/result_code.h"

namespace korvadel {

struct Job;

inline constexpr std::size_t kJobCodeLength = 6;
inline constexpr std::size_t kJobCodeCapacity = 10;

// Whether `code` is one this program could have given: 4..10 characters of the code alphabet.
[[nodiscard]] bool isJobCode(std::string_view code);

// The codes of the job files (".tab", any case) directly in `folder`, read from their headers.
// `except`, when given, is a file name (without folder) left out: the job being saved.
[[nodiscard]] std::set<std::string> jobCodesInFolder(const std::string& folder, const std::string& except = {});

// The job files directly in `folder` whose code is `code`, in byte order of their names.
[[nodiscard]] std::vector<std::string> jobFilesWithCode(const std::string& folder, std::string_view code);

// A fresh random code that is not in `taken`.
[[nodiscard]] std::string newJobCode(const std::set<std::string>& taken);

// Gives `job` a code unless it has one: one that no job file in `folder` has.
void ensureJobCode(Job& job, const std::string& folder);

// The code stored in the job file at `path`, given to it now when it has none: only the header's
// code bytes change, under the job's hold (model/job_open_mark.h), so nothing else of the file
// does. rc::Ok with `code` set; rc::VersionError for a file of a level without the full
// header (older than the fourth), which a conversion brings up to date first; rc::FileAccessError,
// with nothing written, for a file that is read-only or lies in a read-only folder (the write
// must take no protection away); otherwise the code of the failed read or write.
[[nodiscard]] ResultCode storedJobCode(const std::string& path, std::string& code);

// The folder part of a path ("." for a bare file name).
[[nodiscard]] std::string folderOf(const std::string& path);

// A scanned label text "CODE/RB" split into the code (upper-cased) and the element number;
// nullopt when it is not of that form.
struct ScannedLabel {
    std::string code;
    long number = 0;
};
[[nodiscard]] std::optional<ScannedLabel> parseScannedLabel(std::string_view text);

} // namespace korvadel
