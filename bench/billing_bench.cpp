// The billing page and the additional-material picker at a large workshop's size: 20,000 items
// of other material and 5,000 billing items. Targets: a billing grid refresh under 20 ms,
// opening the picker (re-reading OstMat.T01, its own copy and indexes) under 100 ms, a search
// keystroke under 2 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_inputs.h"
#include "model/lists/billing.h"
#include "model/files/catalogue_loaders.h"
#include "model/screens/other_material_choice.h"
#include "support/catalogue_builders.h"
#include "util/numeric.h"

namespace korvadel::bench {
namespace {

constexpr std::size_t kCatalogueSize = 20000;
constexpr std::size_t kBillingItems = 5000;

std::string otherCode(std::size_t i)
{
    static const char* const kinds[] = {"VIJAK-", "SARKA-", "NOGA-", "RUCKA-", "KLIZAC-", "USLUGA-"};
    return kinds[i % 6] + PadNumber(5, static_cast<std::int64_t>(i / 6)) + (i % 7 == 0 ? "-X" : "");
}

const OtherMaterialCatalogue& otherCatalogue()
{
    static const OtherMaterialCatalogue catalogue = [] {
        std::mt19937 random(kSeed);
        OtherMaterialCatalogue c;
        c.reserve(kCatalogueSize);
        for (std::size_t i = 0; i < kCatalogueSize; ++i) {
            OtherMaterial m = test::makeOther(otherCode(i), "Artikal " + otherCode(i) + " opis", "kom",
                                              static_cast<double>(random() % 100000) / 100.0);
            m.setStock(static_cast<double>(random() % 500));
            m.setCriticalStock(static_cast<double>(random() % 50));
            c.push_back(m);
        }
        return c;
    }();
    return catalogue;
}

Job billingJob()
{
    std::mt19937 random(kSeed + 1);
    Job job;
    for (std::size_t i = 0; i < kBillingItems; ++i) {
        const std::size_t k = random() % (kCatalogueSize + kCatalogueSize / 20); // about 5 % unknown
        BillingItem item;
        item.setCode(k < kCatalogueSize ? otherCode(k) : "STARA-" + std::to_string(k));
        item.setLabel("Artikal " + std::to_string(k));
        item.setPrice(static_cast<double>(random() % 10000) / 100.0);
        item.setQuantity(static_cast<double>(random() % 1000) / 10.0);
        (i % 10 == 0 ? job.bookedItems : job.openItems).push_back(item);
    }
    return job;
}

const std::string& otherMaterialFolder()
{
    static const std::string folder = [] {
        const std::string path = scratchFolder() + "/other_material";
        std::filesystem::create_directories(path);
        test::writeRecords(path + "/" + CatalogueStore::kOtherMaterialFileName, otherCatalogue());
        return path;
    }();
    return folder;
}

void billingGridCase(benchmark::State& state)
{
    const Job job = billingJob();
    for (auto _ : state) {
        const BillingGrid grid = billingGridRows(job, otherCatalogue(), -2);
        benchmark::DoNotOptimize(grid.rows.data());
    }
}

// Opening the picker without the reveal pauses: the catalogue read again and sorted, the
// picker's own copy and its two indexes, the texts of a screenful of rows.
void pickerOpenCase(benchmark::State& state)
{
    CatalogueStore store(otherMaterialFolder());
    for (auto _ : state) {
        int sortOrder = 0;
        const CatalogueLoadReport report = store.loadOtherMaterialCatalogue(sortOrder);
        if (!report.ok || store.otherMaterials().size() != kCatalogueSize)
            state.SkipWithError("loading the other-material catalogue failed");
        OtherMaterialChoice choice;
        choice.assign(store.otherMaterials());
        for (long row = 1; row <= 40; ++row)
            for (int column = 0; column < kPickerColumnCount; ++column)
                benchmark::DoNotOptimize(pickerCellText(*choice.entry(row), row, column));
    }
}

// One keystroke in the code field: the completion over the whole code index.
void pickerSearchCase(benchmark::State& state)
{
    OtherMaterialChoice choice;
    choice.assign(otherCatalogue());
    const char* const typed[] = {"V", "VIJAK-0", "RUCKA-0123", "NEMA-TAKVE"};
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = typed[i++ % 4];
        benchmark::DoNotOptimize(choice.searchCode(text));
    }
}

BENCHMARK(billingGridCase)->Name("billing_grid_rows")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pickerOpenCase)->Name("picker_open")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pickerSearchCase)->Name("picker_search_keystroke")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace korvadel::bench
