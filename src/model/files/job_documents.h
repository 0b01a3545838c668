#pragma once
// The logic of the main window's job commands - "Ucitaj" (load), "Snimi" (save) and "Nova"
// (new) - without their dialogs. The windows call these in the order given below and show what
// they return; the command-line tool uses the same functions.
//
// Load ("Ucitaj"), after the open dialog gave a path:
//   1. isJobFileName(path) false: do nothing.
//   2. loadJob(path, boards). On a code other than rc::Ok show "Greska prilikom ucitavanja
//      podataka!" with the code; nothing else changes.
//   3. Show result.groupsNotice when it is not empty.
//   4. Into the active window (the user said No to a new window): mergeLoadedJob, show the
//      report when not empty, refresh the grids. Otherwise: prepareLoadedJobForWindow and give
//      the job to a new window captioned captionForFile(path).
//
// Save ("Snimi"), only for an active window whose element list is not empty:
//   1. Propose proposedFileName(today, customer name, current material code) when the setting
//      asks for it.
//   2. With a ".TAB" name, copy the window's customer fields and note into the Job, then
//      prepareAndSaveJob. On rc::Ok the caption becomes captionForFile(path); otherwise show
//      "Greska prilikom snimanja baze podataka!" with the code.
//   3. With a ".csv" name, exportElementsCsv (csv_export.h) writes the element list instead; the
//      other choices of the dialog (".ad", ".pts") write nothing.
//
// New ("Nova"): reload the board catalogue, then open an empty job window captioned
// untitledCaption(captions of the open job windows).

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/job.h"
#include "model/files/job_file.h"
#include "model/lists/merge.h"
#include "util/result_code.h"
#include "util/ui_text.h"

namespace korvadel {

// Why "Snimi" writes nothing for a job without elements.
inline constexpr const char* kEmptyJobNotSavedMessage = KORVADEL_TEXT_NOOP("Messages", "Baza podataka nije snimljena: spisak elemenata je prazan.\r"
                                                        "Unesite bar jedan element pa ponovo izaberite \"Snimi\".");

inline constexpr std::string_view kGroupsDissolvedNotice =
    KORVADEL_TEXT_NOOP("Messages", "Baza koju otvarate je u starijem formatu zapisa podataka!\r"
    "U njoj postoje definisane grupe elemenata, koje ova verzija programa\r"
    "ne podrzava! Program ce automatski da ih rasformira a elemente\r"
    "iz tih grupa ce da prebaci u spisak elemenata za optimizaciju.\r");

struct LoadResult {
    ResultCode code = rc::Ok;
    // Empty unless code is rc::Ok.
    Job job;
    int level = 0;
    JobFileHeader header;
    // kGroupsDissolvedNotice when the file held element groups, otherwise empty.
    std::string groupsNotice;
    // Why the file was refused without being read, when it was.
    ReadRefusal refusal = ReadRefusal::None;
};

// Reads the file, refreshes its materials from the board catalogue and dissolves its element
// groups (see below). The job's current material is the one the file names; nothing is selected.
[[nodiscard]] LoadResult loadJob(const std::string& path, const BoardCatalogue& boards);
// The same for a file image already in memory.
[[nodiscard]] LoadResult loadJob(std::span<const std::uint8_t> image, const BoardCatalogue& boards);

// Each material whose code (ignoring case) is in the catalogue becomes a copy of the catalogue
// record; the others keep their bytes but get `number` 0.
void refreshMaterials(JobMaterialList& materials, const BoardCatalogue& boards);

// Appends the elements of the groups in use (groups in order, slots in order), with equal ones
// combined among themselves, to the job's elements. Returns whether there was any group.
bool dissolveGroups(Job& job, const ElementGroupArea& groups);

// Files written before jobs had materials name only a current material code: when the job has
// no materials and its code is in the board catalogue, a copy of that board becomes the job's
// only material, every element takes material 1 and it becomes the current material. Returns
// whether that happened.
bool applyCurrentMaterialFromCatalogue(Job& job, const BoardCatalogue& boards);

// Readies a loaded job for a window of its own: sorts the elements by length (mode 6) when
// `sortAfterEntry`, and makes the first material current, or else applies
// applyCurrentMaterialFromCatalogue. Without either, no material is current (position 0) and
// the code and label read from the file stay, to be written back on saving.
void prepareLoadedJobForWindow(Job& job, const BoardCatalogue& boards, bool sortAfterEntry);

// Merges a loaded job into the active one and sorts the active elements by length (mode 6) when
// `sortAfterEntry`. The caller shows the report when its text is not empty.
MergeReport mergeLoadedJob(Job& active, const Job& loaded, const BoardCatalogue& boards, const EdgeBandCatalogue& bands,
                           bool sortAfterEntry);

struct SaveSettings {
    bool mergeEqual = false;     // combine equal elements before saving
    bool sortAfterEntry = false; // sort the elements by length (mode 6) before saving
    std::int32_t edgeBandAllowance = 0; // millimetres per banded side in the bands' used lengths
};

// Combines equal elements and sorts as the settings say, and brings the bands' used lengths up
// to date with the elements (the cutting optimiser reads them).
void prepareJobForSave(Job& job, const SaveSettings& settings);
// prepareJobForSave (the job changes even when the write then fails, as the window's grid shows
// it), then writes the job file.
[[nodiscard]] ResultCode prepareAndSaveJob(Job& job, const std::string& path, const SaveSettings& settings);

// Whether the path ends in ".tab", ignoring case.
[[nodiscard]] bool isJobFileName(std::string_view path);

// A job window's caption for its file: the name without its folder and its last four characters.
[[nodiscard]] std::string captionForFile(std::string_view path);

// "dd.mm.yyyy." then " - " and the customer name when there is one, then " (", the current
// material code and ")" when there is one. Texts come back in the encoding they were given in;
// "/", the other characters file systems refuse in a name and control characters become "-".
[[nodiscard]] std::string proposedFileName(std::chrono::year_month_day date, std::string_view customerName,
                                           std::string_view currentMaterialCode);

// `name` (UTF-8, without extension) when `folder` has no job file of that name (".tab" in any
// letter case), else the first of "name (2)", "name (3)", ... that it has not: two orders of one
// customer on one day are proposed two files.
[[nodiscard]] std::string unusedJobFileName(const std::string& folder, const std::string& name);

// Whether a window caption names a new job: its first eight characters, upper-cased, are
// "UNTITLED".
[[nodiscard]] bool isUntitledCaption(std::string_view caption);
// "Untitled n", n being one more than the untitled captions.
[[nodiscard]] std::string untitledCaption(const std::vector<std::string>& captions);

} // namespace korvadel
