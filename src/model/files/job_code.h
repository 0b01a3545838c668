#pragma once
// A job's code: a few letters and digits that tell one job from every other job in its folder.
// It goes into the part labels' barcodes ("CODE/7/..." is element 7 of the job with that code) and is
// printed under the bars, so it avoids letters that read like digits. A job gets its code when it
// is first saved (or when labels are printed before that) and keeps it through every save and a
// rename of its file; a job written under another name from it (Save As, korvadel-tab's outputs)
// and a copy of its file get codes of their own (claimJobCode); elements merged into another job
// take that job's code.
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
class Element;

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

// Gives `job`, which has no file yet, a code unless it has one that no job file in `folder` has.
void ensureJobCode(Job& job, const std::string& folder);

// Makes the code of `job`, about to be written to `path` (or labelled as that file), one that no
// other job file in the folder has; returns whether it changed. A job without a code gets one.
// When another file has its code, the file that had it first keeps it:
// - `path` does not hold the code on disc (a new file, or another job's: Save As, a job made
//   from another one): the other file was there first, and this job gets a new code;
// - `path` holds it too (a copy of the file): a copy is newer than what it copies, so `path`
//   keeps the code only when it was changed before every other holder, and those get new codes
//   in their files at once (their header only, as storedJobCode gives one). The decision cannot
//   wait for their next save: this one makes `path` the newest file. A tie (a copy that kept the
//   time), or a holder that cannot be changed (write-protected, held), leaves the code to the
//   others and gives `path` a new one.
bool claimJobCode(Job& job, const std::string& path);

// The code stored in the job file at `path`: given to it now when it has none, or when another
// job file of the folder has it and had it first (claimJobCode). Only the header's code bytes
// change, under the job's hold (model/job_open_mark.h), so nothing else of the file does. rc::Ok
// with `code` set; rc::VersionError for a file of a level without the full header (older than
// the fourth), which a conversion brings up to date first; rc::FileAccessError, with nothing
// written, for a file that is read-only or lies in a read-only folder (the write must take no
// protection away); otherwise the code of the failed read or write.
[[nodiscard]] ResultCode storedJobCode(const std::string& path, std::string& code);

// A quote's number: the job's code and the quote's place among those made under it,
// "K7MX4A-2" for the second. The count is kept with the job (Job::quotesMade, in the job file's
// header beside the code), so a number is never given twice for one job.
[[nodiscard]] std::string quoteNumberText(std::string_view code, unsigned count);
// The number the job's next quote gets (the job has a code).
[[nodiscard]] std::string nextQuoteNumber(const Job& job);
// Counts one more quote of the job file at `path` in its header, under the job's hold (only the
// count's and the code's bytes change, as storedJobCode changes them), and sets `number` to that
// quote's number. A job without a code, or with one another job file had first, gets one first.
// The results of storedJobCode; rc::FileAccessError too once 65,535 quotes were counted.
[[nodiscard]] ResultCode storedQuoteNumber(const std::string& path, std::string& number);

// The folder part of a path ("." for a bare file name).
[[nodiscard]] std::string folderOf(const std::string& path);

// What a part label's barcode carries beside the job's code and its element number (RB, the
// element's place in the list when printed, which a sort, a delete or a merge changes): a check of
// the part itself, four letters of the code alphabet computed from what makes the part what it is:
// its size, label text, material, grain and the bands on its sides (by code; the sides of a part
// without grain counted alike however it lies, as a merge may turn it). Pieces, priority and
// information texts are not in it. A scan then finds the part wherever it went, or tells that it
// is not in the job as printed; nothing of it is kept in the job file.
inline constexpr std::size_t kPartCheckLength = 4;
[[nodiscard]] std::string partCheck(const Job& job, const Element& element);

// A scanned label text split into the code (upper-cased), the element number and the part's
// check (upper-cased; empty on labels printed before they carried one): "CODE/RB/CHECK" or
// "CODE/RB". nullopt when it is not of that form.
struct ScannedLabel {
    std::string code;
    long number = 0;
    std::string check;
};
[[nodiscard]] std::optional<ScannedLabel> parseScannedLabel(std::string_view text);

// Where a scanned part is in `job` now. With a check: `positions` are the elements (0-based, in
// list order) that are the part as printed, and `atNumber` says whether element RB is one of them
// (the job did not move it). Without a check only the number counts: element RB when the job has
// it.
struct LabelledPart {
    bool atNumber = false;
    std::vector<std::size_t> positions;
};
[[nodiscard]] LabelledPart locateLabelledPart(const Job& job, const ScannedLabel& scanned);

} // namespace korvadel
