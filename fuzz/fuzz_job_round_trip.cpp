// Whatever the job file reader accepts, the writer saves and the reader reads back to the same
// lists and customer data; saving that again gives the same bytes (but for the mark flags that
// only old levels keep).

#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "model/files/job_file.h"

namespace {

using korvadel::fuzz::fileBytes;

using namespace korvadel;

// Information records are compared by what they say: the length table in front of the texts is
// rebuilt from the texts on saving.
bool sameInfo(const AddInfoList& a, const AddInfoList& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].id() != b[i].id())
            return false;
        for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
            if (a[i].fieldView(f) != b[i].fieldView(f))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // In memory: the image writeJobFile writes, read as readJobFile reads it (fuzz_job_file
    // holds the file reader to the image parser).
    JobFileContents first;
    if (parseJobFile(std::span<const std::uint8_t>(data, size), first) != rc::Ok)
        return 0;

    const auto saved = encodeJobFile(first.job);
    FUZZ_CHECK(saved.has_value());
    JobFileContents second;
    FUZZ_CHECK(parseJobFile(*saved, second) == rc::Ok);
    FUZZ_CHECK(second.level == kNewestJobFileLevel);

    // A mark flag that an old level kept is cleared by reading the newest level.
    ElementList elements = first.job.elements;
    for (Element& e : elements)
        e.setMarkFlag(0);
    const Job& a = first.job;
    const Job& b = second.job;
    FUZZ_CHECK(b.elements == elements);
    FUZZ_CHECK(b.edgeBands == a.edgeBands);
    FUZZ_CHECK(sameInfo(b.addInfo, a.addInfo));
    FUZZ_CHECK(b.openItems == a.openItems);
    FUZZ_CHECK(b.bookedItems == a.bookedItems);
    FUZZ_CHECK(b.materials == a.materials);
    FUZZ_CHECK(b.customerNumber == a.customerNumber && b.customerName == a.customerName &&
               b.customerAddress == a.customerAddress && b.customerPhone == a.customerPhone);
    FUZZ_CHECK(b.noteLines == a.noteLines);
    FUZZ_CHECK(b.currentMaterialLabel == a.currentMaterialLabel && b.currentMaterialCode == a.currentMaterialCode);
    for (const ElementGroup& g : second.groups)
        FUZZ_CHECK(g == ElementGroup{});

    Job unmarked = a;
    unmarked.elements = elements;
    FUZZ_CHECK(encodeJobFile(b) == encodeJobFile(unmarked));
    return 0;
}
