// The load command's model steps on any job file: materials refreshed from the catalogue, old
// element groups dissolved, the job readied for a window of its own or merged into an open job,
// and saved again with equal elements combined and sorted (as the file image the save writes). No piece is lost on the way: the
// number of pieces (summed quantities) only moves from list to list.

#include <numeric>

#include "fuzz_support.h"
#include "model/files/job_documents.h"
#include "model/files/job_file.h"

namespace {

using namespace korvadel;

std::uint64_t pieces(const ElementList& elements)
{
    return std::accumulate(elements.begin(), elements.end(), std::uint64_t{0},
                           [](std::uint64_t sum, const Element& e) { return sum + e.quantity(); });
}

Element part(std::int32_t length, std::int32_t width, std::string_view label, std::uint16_t quantity)
{
    Element e;
    e.setLength(length);
    e.setWidth(width);
    e.setLabel(label);
    e.setQuantity(quantity);
    return e;
}

BoardMaterial board(std::string_view code, std::string_view label)
{
    BoardMaterial b;
    b.setCode(code);
    b.setLabel(label);
    b.setLength(2800);
    b.setWidth(2070);
    return b;
}

const BoardCatalogue& boards()
{
    static const BoardCatalogue catalogue{board("IVERAL18", "Iveral 18 bela"), board("MDF19", "MDF 19")};
    return catalogue;
}

const EdgeBandCatalogue& bandCatalogue()
{
    static const EdgeBandCatalogue catalogue = [] {
        EdgeBandType b;
        b.setCode("ABS22");
        b.setLabel("ABS 22x2 bela");
        b.setThickness(2.0);
        return EdgeBandCatalogue{b};
    }();
    return catalogue;
}

// The open job that a loaded file is merged into.
Job activeJob()
{
    Job job;
    job.elements = {part(720, 560, "BOK", 2), part(564, 300, "POLICA", 65000)};
    job.elements[0].setEdges({1, 1, 0, 0});
    job.elements[0].setMaterialIndex(1);
    JobEdgeBand band;
    band.setId(1);
    band.setCode("ABS22");
    job.edgeBands = {band};
    job.materials = {boards()[0]};
    AddInfoRecord info;
    info.setId(1);
    info.setField(1, "rupe");
    job.addInfo = {info};
    return job;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // From memory: the file reader has a target of its own (fuzz_job_file).
    const std::span<const std::uint8_t> image(data, size);
    JobFileContents read;
    const ResultCode readCode = parseJobFile(image, read);
    const LoadResult loaded = loadJob(image, boards());
    FUZZ_CHECK(loaded.code == readCode);
    if (loaded.code != rc::Ok)
        return 0;

    // Group elements join the list; equal ones among them are combined.
    std::uint64_t groupPieces = 0;
    for (const ElementList& g : groupsInUse(read.groups))
        groupPieces += pieces(g);
    FUZZ_CHECK(pieces(loaded.job.elements) == pieces(read.job.elements) + groupPieces);
    FUZZ_CHECK(loaded.groupsNotice.empty() == (groupPieces == 0 && groupsInUse(read.groups).empty()));
    FUZZ_CHECK(loaded.job.materials.size() == read.job.materials.size());

    // Into a new window.
    Job own = loaded.job;
    prepareLoadedJobForWindow(own, boards(), true);
    FUZZ_CHECK(pieces(own.elements) == pieces(loaded.job.elements));
    FUZZ_CHECK(own.currentMaterialPosition >= 0 &&
               static_cast<std::size_t>(own.currentMaterialPosition) <= own.materials.size());

    // Into the open job: every incoming piece arrives.
    Job active = activeJob();
    const std::uint64_t before = pieces(active.elements);
    const MergeReport report = mergeLoadedJob(active, loaded.job, boards(), bandCatalogue(), true);
    FUZZ_CHECK(pieces(active.elements) == before + pieces(loaded.job.elements));
    FUZZ_CHECK(report.text.empty() ==
               (report.bandsMissing == 0 && report.materialsMissing == 0 && report.repairs.empty()));
    FUZZ_CHECK(active.openItems.size() == loaded.job.openItems.size() &&
               active.bookedItems.size() == loaded.job.bookedItems.size());

    // Saved with equal elements combined and sorted, and read back as saved.
    for (Job* job : {&own, &active}) {
        const std::uint64_t count = pieces(job->elements);
        prepareJobForSave(*job, {.mergeEqual = true, .sortAfterEntry = true});
        FUZZ_CHECK(pieces(job->elements) == count);
        const auto saved = encodeJobFile(*job);
        FUZZ_CHECK(saved.has_value());
        JobFileContents back;
        FUZZ_CHECK(parseJobFile(*saved, back) == rc::Ok);
        // Only old levels keep a mark flag; reading the newest level clears it.
        ElementList unmarked = job->elements;
        for (Element& e : unmarked)
            e.setMarkFlag(0);
        FUZZ_CHECK(back.job.elements == unmarked);
    }
    return 0;
}
