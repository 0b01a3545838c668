// The job materials page at the file format's limit: 65,535 elements spread over 50 materials
// (and some without one), a 5,000-board catalogue. The grid and statistics refreshes run on
// every change of the list; replacing or deleting a material renumbers every element.

#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "model/screens/job_materials.h"
#include "model/commands/material_commands.h"
#include "model/settings/settings_block.h"

namespace korvadel::bench {
namespace {

constexpr std::size_t kMaterials = 50;

struct MaterialsInput {
    Job job;
    BoardCatalogue boards;
};

const MaterialsInput& input()
{
    static const MaterialsInput in = [] {
        MaterialsInput m;
        m.job = makeJob(kMaxElements);
        m.boards = makeBoardCatalogue(5000);
        m.job.materials.clear();
        for (std::size_t k = 0; k < kMaterials; ++k)
            m.job.materials.push_back(m.boards[k * 97 % m.boards.size()]);
        // One element in 51 has no material.
        for (std::size_t i = 0; i < m.job.elements.size(); ++i)
            m.job.elements[i].setMaterialIndex(static_cast<std::uint16_t>(i % (kMaterials + 1)));
        m.job.currentMaterialPosition = 3;
        m.job.currentMaterialCode = m.job.materials[2].code();
        return m;
    }();
    return in;
}

SettingsBlock workshopSettings()
{
    SettingsBlock s;
    s.setRoundingExponent(-2);
    s.setEdgeBandAllowance(2);
    s.setTrimSet(1, {10, 10, 10, 10});
    s.setTrimSetSelector(0);
    return s;
}

void statisticsPageCase(benchmark::State& state)
{
    Job job = input().job;
    const SettingsBlock settings = workshopSettings();
    for (auto _ : state) {
        // A refresh takes the job's settings anew, catalogue search included, as the window does.
        std::vector<StatisticsRow> rows = refreshStatisticsPage(job, JobSettings(settings, job, input().boards));
        benchmark::DoNotOptimize(rows.data());
    }
}

void materialGridCase(benchmark::State& state)
{
    Job job = input().job;
    const BoardCatalogue& boards = input().boards;
    for (auto _ : state) {
        const std::vector<bool> found = followCatalogue(job.materials, boards);
        std::vector<MaterialGridRow> rows = materialGridRows(job, found);
        benchmark::DoNotOptimize(rows.data());
    }
}

// Times apply only; the revert that puts the job back for the next run is not timed.
template <typename Make> void commandCase(benchmark::State& state, Make make)
{
    Job job = input().job;
    for (auto _ : state) {
        auto command = make(job);
        command->apply(job);
        benchmark::DoNotOptimize(job.elements.data());
        state.PauseTiming();
        command->revert(job);
        state.ResumeTiming();
    }
}

void replaceMaterialCase(benchmark::State& state)
{
    // Material 5 replaced by the board that is already material 40: its elements move there and
    // every element after material 5 moves down.
    commandCase(state, [](const Job& job) { return std::make_unique<ReplaceMaterialCommand>(5, job.materials[39]); });
}

void deleteMaterialCase(benchmark::State& state)
{
    commandCase(state, [](const Job&) { return std::make_unique<DeleteMaterialCommand>(5, true); });
}

const bool registered = [] {
    const auto add = [](const char* name, void (*run)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, run)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Arg(static_cast<std::int64_t>(kMaxElements))
            ->ArgName("n");
    };
    add("statistics_page", statisticsPageCase);
    add("material_grid", materialGridCase);
    add("replace_material", replaceMaterialCase);
    add("delete_material", deleteMaterialCase);
    return true;
}();

} // namespace
} // namespace korvadel::bench
