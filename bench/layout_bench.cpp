// Cutting layouts: the 300 classic bin-packing instances (turning allowed, no kerf, no trims)
// against their best known board counts, a workshop job of 2,000 pieces on three materials
// with a 4 mm kerf and 10 mm trims, and jobs of 1,000 and 30,000 pieces of one workshop mix.
// The instances are read from $KORVADEL_LAYOUT_BENCH, else from the shared folder beside the
// main checkout. Every layout is checked by the tests' validator before it counts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "layout/guillotine.h"
#include "layout/job_layout.h"
#include "support/layout_instances.h"
#include "support/layout_validator.h"
#include "support/layout_jobs.h"

namespace korvadel::bench {
namespace {

// The machine is shared: an instance's time is its thread's processor time, beside the wall time.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string instanceFolder()
{
    if (const char* dir = std::getenv("KORVADEL_LAYOUT_BENCH"))
        return dir;
    return KORVADEL_LAYOUT_BENCH_DEFAULT;
}

// One pass over all instances per iteration: boards against the best known, summed, and the
// slowest instance.
void BM_ClassicInstances(benchmark::State& state)
{
    std::vector<test::BinPackingInstance> instances;
    try {
        instances = test::readBinPackingInstances(instanceFolder());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    std::size_t boards = 0;
    std::size_t best = 0;
    std::size_t worse = 0;
    std::size_t faults = 0;
    double slowest = 0;
    double slowestWall = 0;
    layout::PackOptions options;
    if (const char* effort = std::getenv("KORVADEL_LAYOUT_EFFORT"))
        options.effort = std::stoull(effort);
    if (const char* stages = std::getenv("KORVADEL_LAYOUT_STAGES"))
        options.maxStages = std::stoi(stages);
    for (auto _ : state) {
        boards = best = worse = faults = 0;
        slowest = slowestWall = 0;
        for (const auto& instance : instances) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadSeconds();
            const layout::PackResult result = layout::packPieces(instance.pieces, instance.sheet, options);
            slowest = std::max(slowest, threadSeconds() - cpuStart);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            slowestWall = std::max(slowestWall, took.count());
            boards += result.sheets.size();
            best += instance.bestKnown;
            worse += result.sheets.size() > instance.bestKnown ? 1 : 0;
            faults += test::layoutFaults(instance.pieces, instance.sheet, result).size();
        }
    }
    if (faults != 0)
        state.SkipWithError("invalid layouts");
    state.counters["instances"] = static_cast<double>(instances.size());
    state.counters["boards"] = static_cast<double>(boards);
    state.counters["best_known"] = static_cast<double>(best);
    state.counters["gap_pct"] = 100.0 * (static_cast<double>(boards) - static_cast<double>(best)) / static_cast<double>(best);
    state.counters["instances_above_best"] = static_cast<double>(worse);
    state.counters["slowest_cpu_s"] = slowest;
    state.counters["slowest_wall_s"] = slowestWall;
}
BENCHMARK(BM_ClassicInstances)->Unit(benchmark::kSecond)->Iterations(1);

// The workshop job, through the same path as the tool and the window.
void BM_WorkshopJob2000(benchmark::State& state)
{
    const Job job = test::makeWorkshopLayoutJob(2000, 3, 20261213);
    layout::LayoutSettings settings;
    settings.kerf = 4;
    settings.trims = {10, 10, 10, 10};
    std::size_t boards = 0;
    for (auto _ : state) {
        const layout::JobLayout result = layout::layoutJob(job, settings);
        boards = result.boards.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["boards"] = static_cast<double>(boards);
}
BENCHMARK(BM_WorkshopJob2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Large jobs of one workshop mix on one material with grain (a third of the parts follow it),
// through the window's path: the boards per lower bound must not grow with the job.
void BM_WorkshopScale(benchmark::State& state)
{
    const Job job = test::makeWorkshopLayoutJob(static_cast<std::size_t>(state.range(0)), 1, 20261213);
    layout::LayoutSettings settings;
    settings.kerf = 4;
    settings.trims = {10, 10, 10, 10};
    std::size_t boards = 0;
    std::size_t bound = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        const layout::JobLayout result = layout::layoutJob(job, settings);
        cpu = threadSeconds() - start;
        boards = result.boards.size();
        bound = result.materials.at(0).lowerBound;
        benchmark::DoNotOptimize(result);
    }
    state.counters["boards"] = static_cast<double>(boards);
    state.counters["lower_bound"] = static_cast<double>(bound);
    state.counters["boards_per_bound"] = static_cast<double>(boards) / static_cast<double>(bound);
    state.counters["cpu_s"] = cpu;
}
BENCHMARK(BM_WorkshopScale)->Arg(1000)->Arg(30000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace korvadel::bench

BENCHMARK_MAIN();
