// The job file reader on any bytes given as a file: it either refuses the file with its code and
// hands back nothing, or hands back lists that keep to what the file's level can hold.

#include <algorithm>
#include <span>

#include "fuzz_support.h"
#include "model/files/job_file.h"

namespace {

using namespace korvadel;

std::pair<std::uint8_t, std::uint8_t> sidesOf(std::uint8_t legacyCode)
{
    switch (legacyCode) {
    case 1:
        return {1, 0};
    case 2:
        return {1, 1};
    case 3:
        return {2, 0};
    case 4:
        return {2, 2};
    case 5:
        return {1, 2};
    default:
        return {0, 0};
    }
}

bool isBlankInfo(const AddInfoRecord& r) { return r == AddInfoRecord{}; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::scratch().write("job.tab", data, size);
    JobFileContents c;
    const ResultCode code = readJobFile(path, c);
    const Job& job = c.job;

    // Read from the file through its block or parsed from the image in memory, the same bytes
    // give the same result.
    JobFileContents parsed;
    FUZZ_CHECK(parseJobFile(std::span<const std::uint8_t>(data, size), parsed) == code);
    FUZZ_CHECK(parsed.header == c.header && parsed.level == c.level && parsed.groups == c.groups);
    FUZZ_CHECK(parsed.job.elements == job.elements && parsed.job.edgeBands == job.edgeBands &&
               parsed.job.addInfo == job.addInfo && parsed.job.openItems == job.openItems &&
               parsed.job.bookedItems == job.bookedItems && parsed.job.materials == job.materials &&
               parsed.job.noteLines == job.noteLines && parsed.job.customerName == job.customerName);

    if (code != rc::Ok) {
        FUZZ_CHECK(code == rc::HeaderCorrupted || code == rc::FileCorrupted);
        FUZZ_CHECK(job.elements.empty() && job.materials.empty() && job.edgeBands.empty() && job.addInfo.empty() &&
                   job.openItems.empty() && job.bookedItems.empty());
        FUZZ_CHECK(c.header == JobFileHeader{} && c.level == 0);
        return 0;
    }

    const JobFileHeader& h = c.header;
    const int level = c.level;
    FUZZ_CHECK(level >= 0 && level <= kNewestJobFileLevel && level == jobFileLevel(h));
    FUZZ_CHECK(h.fileTag() == "TABDTA");

    // Levels 1 and 2 count no elements: at most 300 are taken.
    if (level <= 2)
        FUZZ_CHECK(job.elements.size() <= 300);
    else
        FUZZ_CHECK(job.elements.size() <= h.elementCount());
    for (const Element& e : job.elements) {
        if (level >= 3)
            FUZZ_CHECK(e.markFlag() == 0);
        if (level >= 1 && level <= 4) {
            const auto [top, bottom] = sidesOf(e.legacyEdgeLength());
            const auto [left, right] = sidesOf(e.legacyEdgeWidth());
            FUZZ_CHECK(e.edges() == (std::array<std::uint8_t, 4>{top, bottom, left, right}));
        }
    }

    // Sections a level does not have stay empty; every loaded job has an information record.
    FUZZ_CHECK(job.edgeBands.size() <= (level >= 5 ? h.edgeBandCount() : 0u));
    FUZZ_CHECK(!job.addInfo.empty());
    if (level < 6)
        FUZZ_CHECK(job.addInfo.size() == 1 && isBlankInfo(job.addInfo.front()));
    else
        FUZZ_CHECK(job.addInfo.size() <= std::max<std::size_t>(h.addInfoCount(), 1));
    FUZZ_CHECK(job.openItems.size() <= (level >= 7 ? h.openItemCount() : 0u));
    FUZZ_CHECK(job.bookedItems.size() <= (level >= 7 ? h.bookedItemCount() : 0u));
    FUZZ_CHECK(job.materials.size() <= (level >= 8 ? h.materialCount() : 0u));
    if (level != 3 && level != 4)
        for (const ElementGroup& g : c.groups)
            FUZZ_CHECK(g == ElementGroup{});

    // Nothing comes from beyond the file: the records taken fit in it.
    std::size_t used = level >= 4 ? JobFileHeader::kSize : JobFileHeader::kLegacySize;
    used += job.elements.size() * (level == 1 ? 69 : Element::kSize);
    used += job.edgeBands.size() * JobEdgeBand::kSize;
    if (level >= 6) // each packed record takes at least 22 bytes; one blank record may be added
        used += (job.addInfo.size() - 1) * 22;
    used += (job.openItems.size() + job.bookedItems.size()) * BillingItem::kSize;
    used += job.materials.size() * JobMaterial::kSize;
    FUZZ_CHECK(used <= size);
    return 0;
}
