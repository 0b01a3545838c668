// The other-material catalogue (OstMat.T01) as the main window loads it: locked, read with
// retries and sorted by the setting; then filtered and searched as the material picker does.

#include "catalogue_checks.h"

using namespace korvadel;
using namespace korvadel::fuzz;

namespace {

std::partial_ordering compareOthers(const OtherMaterial& a, const OtherMaterial& b, int order)
{
    auto code = [&] { return text(a.code(), b.code()); };
    auto label = [&] { return text(a.label(), b.label()); };
    auto stock = [&] { return number(a.stock(), b.stock()); };
    auto price = [&] { return number(a.pricePerUnit(), b.pricePerUnit()); };
    switch (order) {
    case 0:
        return compareKeys(label, code);
    case 1:
        return compareKeys(code, label);
    case 2:
        return compareKeys(stock, label, code);
    case 3:
        return compareKeys(price, label, code);
    default:
        return std::partial_ordering::equivalent;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CatalogueInput in;
    if (!splitCatalogueInput(data, size, in))
        return 0;
    scratch().write(CatalogueStore::kOtherMaterialFileName, in.file, in.fileSize);
    CatalogueStore& store = catalogueStore();
    const OtherMaterialCatalogue previous = store.otherMaterials();
    int sortSetting = in.order;
    const CatalogueLoadReport report = store.loadOtherMaterialCatalogue(sortSetting);

    // Failures are silent and keep the previous catalogue; a success sorts by the setting, which
    // an unknown value resets to 0.
    const bool complete = in.fileSize % OtherMaterial::kSize == 0;
    FUZZ_CHECK(report.ok == complete && report.message.empty());
    if (!complete) {
        FUZZ_CHECK(report.code == rc::FileCorrupted && store.otherMaterials() == previous);
        FUZZ_CHECK(sortSetting == in.order);
    } else {
        FUZZ_CHECK(sortSetting == (in.order <= 3 ? in.order : 0));
        OtherMaterialCatalogue expected = recordsOf<OtherMaterial>(in, true);
        if (insertionSort(expected, [&](const OtherMaterial& a, const OtherMaterial& b) {
                return compareOthers(a, b, sortSetting);
            }))
            FUZZ_CHECK(store.otherMaterials() == expected);
    }
    const OtherMaterialCatalogue& others = store.otherMaterials();

    checkSort(
        others, [&](OtherMaterialCatalogue& l) { sortOtherMaterials(l, in.order); },
        [&](const OtherMaterial& a, const OtherMaterial& b) { return compareOthers(a, b, in.order); });
    checkFilterResult(others, filterOtherMaterials(others, in.filter, in.filter), in.filter, in.filter);
    checkLookup(others, in.filter);
    return 0;
}
