// A spreadsheet's parts list of 65,535 rows (our own export of a workshop job) imported into an
// empty job as the window does it: guessing, reading, building the rows' job and merging it with
// the catalogues.

#include <benchmark/benchmark.h>

#include "bench/bench_inputs.h"
#include "model/csv/csv_export.h"
#include "model/csv/csv_import.h"
#include "model/commands/merge_commands.h"

using namespace korvadel;

namespace {

void csv_import_65535_rows(benchmark::State& state)
{
    const std::string csv = elementsCsv(bench::makeJob(bench::kMaxElements));
    const BoardCatalogue boards = bench::makeBoardCatalogue(2000);
    const EdgeBandCatalogue bands = bench::makeEdgeBandCatalogue();
    for (auto _ : state) {
        const CsvImportOptions options = guessCsvImportOptions(csv);
        const CsvImport imported =
            buildCsvImport(decodeCsv(csv, options.delimiter, options.encoding), options, std::string_view());
        Job target;
        ImportElementsCommand command(imported.job, boards, bands);
        command.apply(target);
        if (imported.job.elements.size() != bench::kMaxElements || !imported.bad.empty())
            state.SkipWithError("rows were lost");
        benchmark::DoNotOptimize(target.elements.data());
    }
}
BENCHMARK(csv_import_65535_rows)->Unit(benchmark::kMillisecond);

} // namespace
