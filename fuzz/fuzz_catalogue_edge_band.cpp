// The edge-band catalogue (KTraka.T01) as the main window loads it, then sorted, filtered and
// searched as the band picker does.

#include "catalogue_checks.h"

using namespace korvadel;
using namespace korvadel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CatalogueInput in;
    if (!splitCatalogueInput(data, size, in))
        return 0;
    scratch().write(CatalogueStore::kEdgeBandFileName, in.file, in.fileSize);
    CatalogueStore& store = catalogueStore();
    const EdgeBandCatalogue previous = store.edgeBands();
    const CatalogueLoadReport report = store.loadEdgeBandCatalogue();

    // A damaged file is reported and the previous catalogue stays.
    const bool complete = in.fileSize % EdgeBandType::kSize == 0;
    FUZZ_CHECK(report.ok == complete && report.code == (complete ? rc::Ok : rc::FileCorrupted));
    FUZZ_CHECK(report.message.empty() == complete);
    FUZZ_CHECK(store.edgeBands() == (complete ? recordsOf<EdgeBandType>(in, true) : previous));
    const EdgeBandCatalogue& bands = store.edgeBands();

    checkSort(
        bands, [&](EdgeBandCatalogue& l) { sortEdgeBands(l, in.order); },
        [&](const EdgeBandType& a, const EdgeBandType& b) {
            auto code = [&] { return text(a.code(), b.code()); };
            auto label = [&] { return text(a.label(), b.label()); };
            switch (in.order) {
            case 0:
                return compareKeys(label, code);
            case 1:
                return compareKeys(code, label);
            default:
                return std::partial_ordering::equivalent;
            }
        });

    // The picker's filter: texts, and a width and thickness taken from the first band.
    const std::uint16_t width = bands.empty() ? 0 : bands.front().bandWidth();
    const double thickness = bands.empty() ? 0 : bands.front().thickness();
    const EdgeBandCatalogue filtered = filterEdgeBands(bands, in.filter, in.filter, width, thickness);
    checkFilterResult(bands, filtered, in.filter, in.filter);
    for (const EdgeBandType& b : filtered) {
        FUZZ_CHECK(width == 0 || b.bandWidth() == width);
        FUZZ_CHECK(thickness == 0 || b.thickness() == thickness);
    }
    checkLookup(bands, in.filter);
    return 0;
}
