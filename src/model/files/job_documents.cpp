/*
 * Carries out the logic of the job commands. A load reads a file, or parses an image in memory,
 * into JobFileContents; loaded then moves the job into a LoadResult, refreshes its materials from
 * the board catalogue and turns any old element groups into plain elements. The window then calls
 * prepareLoadedJobForWindow, or mergeLoadedJob to merge into the active job. A save prepares the
 * elements, claims a job code no other file in the folder has, then writes. The remaining helpers
 * build window captions and proposed file names.
 */
#include "model/files/job_documents.h"

#include <cstdio>

#include "model/lists/catalogue.h"
#include "model/lists/element_list.h"
#include "model/files/job_code.h"
#include "model/lists/side_lists.h"
#include "util/bytes.h"
#include "util/letter_case.h"
#include "util/paths.h"

namespace korvadel {

namespace {

LoadResult loaded(LoadResult result, JobFileContents& contents, const BoardCatalogue& boards)
{
    // On a failed read the result goes back as it is, so its job stays empty and contents are left
    // untouched.
    if (result.code != rc::Ok)
        return result;
    result.level = contents.level;
    result.header = contents.header;
    result.job = std::move(contents.job);
    refreshMaterials(result.job.materials, boards);
    if (dissolveGroups(result.job, contents.groups))
        result.groupsNotice = std::string(kGroupsDissolvedNotice);
    return result;
}

} // namespace

LoadResult loadJob(const std::string& path, const BoardCatalogue& boards)
{
    LoadResult result;
    JobFileContents contents;
    result.code = readJobFile(path, contents, &result.refusal);
    return loaded(std::move(result), contents, boards);
}

LoadResult loadJob(std::span<const std::uint8_t> image, const BoardCatalogue& boards)
{
    LoadResult result;
    JobFileContents contents;
    result.code = parseJobFile(image, contents);
    return loaded(std::move(result), contents, boards);
}

void refreshMaterials(JobMaterialList& materials, const BoardCatalogue& boards)
{
    for (JobMaterial& m : materials) {
        // A matched material becomes the catalogue record with its link cleared, as every record
        // read from a file is; an unmatched one keeps its bytes and only loses its number.
        if (const BoardMaterial* current = findBoardByCode(boards, m.code())) {
            m = *current;
            m.setLink(0);
        } else {
            m.setNumber(0);
        }
    }
}

bool dissolveGroups(Job& job, const ElementGroupArea& groups)
{
    // groupsInUse stops at the first empty group. Without any group the job is left exactly as it
    // was.
    const std::vector<ElementList> inUse = groupsInUse(groups);
    if (inUse.empty())
        return false;
    ElementList collected;
    for (const ElementList& g : inUse)
        collected.insert(collected.end(), g.begin(), g.end());
    // Equal elements are combined only among the group elements, not with those already in the
    // job.
    mergeDuplicates(collected);
    job.elements.insert(job.elements.end(), collected.begin(), collected.end());
    return true;
}

bool applyCurrentMaterialFromCatalogue(Job& job, const BoardCatalogue& boards)
{
    // Only a file with no materials that still names a current material qualifies.
    if (!job.materials.empty() || job.currentMaterialCode.empty())
        return false;
    const BoardMaterial* board = findBoardByCode(boards, job.currentMaterialCode);
    if (board == nullptr)
        return false;
    appendCopy(job.materials, *board); // the list is empty: the copy is material 1
    for (Element& e : job.elements)
        e.setMaterialIndex(1);
    job.currentMaterialPosition = 1;
    // Code and label come from the catalogue record rather than the file's text.
    job.currentMaterialCode = board->code();
    job.currentMaterialLabel = board->label();
    return true;
}

void prepareLoadedJobForWindow(Job& job, const BoardCatalogue& boards, bool sortAfterEntry)
{
    if (sortAfterEntry)
        sortElements(job.elements, SortMode::LengthDescending);
    // With materials, the first one becomes current whatever material the file named.
    if (!job.materials.empty()) {
        job.currentMaterialPosition = 1;
        job.currentMaterialCode = job.materials[0].code();
        job.currentMaterialLabel = job.materials[0].label();
        return;
    }
    // Position 0 keeps the file's code and label so they are written back unchanged.
    if (!applyCurrentMaterialFromCatalogue(job, boards))
        job.currentMaterialPosition = 0;
}

MergeReport mergeLoadedJob(Job& active, const Job& loaded, const BoardCatalogue& boards, const EdgeBandCatalogue& bands,
                           bool sortAfterEntry)
{
    MergeReport report = mergeJob(active, loaded, boards, bands);
    if (sortAfterEntry)
        sortElements(active.elements, SortMode::LengthDescending);
    return report;
}

void prepareJobForSave(Job& job, const SaveSettings& settings)
{
    if (settings.mergeEqual)
        mergeDuplicates(job.elements);
    if (settings.sortAfterEntry)
        sortElements(job.elements, SortMode::LengthDescending);
    refreshUsedLengths(job.edgeBands, job.elements, settings.edgeBandAllowance);
}

ResultCode prepareAndSaveJob(Job& job, const std::string& path, const SaveSettings& settings)
{
    prepareJobForSave(job, settings);
    (void)claimJobCode(job, path);
    return writeJobFile(path, job);
}

bool isJobFileName(std::string_view path)
{
    // Any letter case counts: "a.Tab" passes, and so does a bare ".tab".
    return path.size() >= 4 && equalsIgnoringCase(path.substr(path.size() - 4), ".TAB");
}

std::string captionForFile(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The last four characters are dropped whatever they are: "/jobs/Order.TAB" gives "Order", and
    // a name shorter than four characters gives an empty caption.
    return std::string(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
}

std::string proposedFileName(std::chrono::year_month_day date, std::string_view customerName,
                             std::string_view currentMaterialCode)
{
    char prefix[32];
    // Day and month are zero-padded to two digits, so day 5 of month 3 starts the name with
    // "05.03.".
    std::snprintf(prefix, sizeof prefix, "%02u.%02u.%04d.", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    std::string name = prefix;
    if (!customerName.empty()) {
        name += " - ";
        name += customerName;
    }
    if (!currentMaterialCode.empty()) {
        name += " (";
        name += currentMaterialCode;
        name += ")";
    }
    // A "/" would make the name a path into a folder that is not there, and the other characters
    // are refused by the Windows computers and file servers the jobs go to; control characters
    // (a line break pasted into the customer's name) belong in no file name.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '-';
    return name;
}

std::string unusedJobFileName(const std::string& folder, const std::string& name)
{
    const auto taken = [&](const std::string& candidate) {
        // Case is ignored when looking, so "Name.tab" already on disc makes "Name" taken.
        return fileExists(findFileIgnoringCase(folder, candidate + ".TAB"));
    };
    if (!taken(name))
        return name;
    std::string candidate;
    // Numbering starts at 2, so the first free name after "name" is "name (2)".
    for (unsigned n = 2; n < 100000; ++n)
        if (candidate = name + " (" + std::to_string(n) + ")"; !taken(candidate))
            break;
    return candidate;
}

bool isUntitledCaption(std::string_view caption)
{
    // A caption shorter than eight characters is compared whole, so "Untitle" does not count.
    return upperCase(caption.substr(0, 8)) == "UNTITLED";
}

std::string untitledCaption(const std::vector<std::string>& captions)
{
    std::size_t n = 0;
    for (const std::string& c : captions)
        if (isUntitledCaption(c))
            ++n;
    // Untitled captions are counted, not read for their numbers: with two of them open the new
    // caption is "Untitled 3".
    return "Untitled " + std::to_string(n + 1);
}

} // namespace korvadel
