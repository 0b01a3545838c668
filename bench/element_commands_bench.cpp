// The element grid's popup commands at the file's limit of 65,535 elements, widgets included,
// on Qt's offscreen platform: each command as the menu runs it, then the repaint of the grid.
// Waits (the blink after remembering) are skipped, so the figures are the work alone.
// Targets: each sort, multiply, texture and oversize on all elements under 30 ms; remember +
// recall of 32,000 elements into a 32,000-element job under 80 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QTableView>

#include <filesystem>
#include <string>

#include "bench/bench_inputs.h"
#include "bench/silent_ui_services.h"
#include "bench/window_bench_main.h"
#include "jobwindow/element_grid_menu.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "model/settings/settings_block.h"
#include "platform/ui_services.h"
#include "shell/main_window.h"
#include "support/catalogue_builders.h"

namespace korvadel::bench {
namespace {

// This is the size of both the source job that is remembered and the target job it is recalled
// into.
constexpr std::size_t kTransferSize = 32000;

// One shared instance holds the main window and its job windows across all cases. The Job copies
// are kept so that restore can put a window's list back.
struct Program {
    SilentUiServices ui;
    std::unique_ptr<MainWindow> main;
    JobWindow* full = nullptr;   // 65,535 elements
    Job fullJob;                 // as it was given to the window
    JobWindow* source = nullptr; // 32,000 elements to remember
    JobWindow* target = nullptr; // 32,000 elements to recall into
    Job targetJob;
};

// A function-local static, so every case and the teardown in main work on the same program.
Program& program()
{
    static Program p;
    return p;
}

// Processing events after setJob lets the window show its rows before any timed work starts.
JobWindow* openJob(Program& p, const QString& caption, Job job)
{
    JobWindow* w = p.main->createJobWindow(caption);
    w->setJob(std::move(job));
    QApplication::processEvents();
    return w;
}

// Runs once, because later calls return when the main window exists. Setup.Dat, Table.T01 and
// KTraka.T01 are written before MainWindow::create reads the folder. The three job windows are
// opened in order: the full job, the source and the target.
void startProgram()
{
    Program& p = program();
    if (p.main)
        return;
    // Every question is answered Yes and every input prompt gets "1", so commands that ask
    // something run through without stopping.
    p.ui.questionAnswer = Answer::Yes;
    p.ui.inputAnswer = QStringLiteral("1");
    const std::string folder = scratchFolder() + "/element_commands";
    std::filesystem::create_directories(folder);
    SettingsBlock settings;
    settings.setLengthUnit(1);
    settings.setSortAfterEntry(1);
    test::writeFileBytes(folder + "/Setup.Dat", settings.bytes());
    test::writeRecords(folder + "/Table.T01", makeBoardCatalogue(500));
    EdgeBandCatalogue bands = makeEdgeBandCatalogue();
    for (std::size_t i = 0; i < bands.size(); ++i)
        bands[i].setOversize(static_cast<std::int32_t>(i % 3));
    test::writeRecords(folder + "/KTraka.T01", bands);

    p.main = MainWindow::create(p.ui, folder);
    p.main->show();
    p.fullJob = makeJob(kMaxElements);
    // openJob takes the job by value, so the window gets a copy and p.fullJob stays as it was for
    // restore.
    p.full = openJob(p, QStringLiteral("Bench"), p.fullJob);
    p.source = openJob(p, QStringLiteral("Source"), makeIncomingJob(kTransferSize, kSeed + 7, true));
    p.targetJob = makeJob(kTransferSize, kSeed + 8);
    p.target = openJob(p, QStringLiteral("Target"), p.targetJob);
}

// The job as it was first given, shown again (outside the timing).
void restore(JobWindow* window, const Job& job, benchmark::State& state)
{
    state.PauseTiming();
    window->job().elements = job.elements;
    window->job().edgeBands = job.edgeBands;
    window->job().materials = job.materials;
    window->job().addInfo = job.addInfo;
    window->refreshElementGrid();
    QApplication::processEvents();
    state.ResumeTiming();
}

// Activates the full window before the loop. When restoreEachTime is false, each pass runs on the
// list the previous pass already changed.
template <typename Command> void onFullJob(benchmark::State& state, Command command, bool restoreEachTime)
{
    startProgram();
    Program& p = program();
    p.main->mdiArea()->setActiveSubWindow(p.full);
    QApplication::processEvents();
    for (auto _ : state) {
        if (restoreEachTime)
            restore(p.full, p.fullJob, state);
        command(*p.full->elementCommands());
        QApplication::processEvents(); // the repaint of the visible rows
    }
    // Every command run here must keep the count at 65,535, the multiply answered with "2"
    // included.
    if (p.full->job().elements.size() != kMaxElements)
        state.SkipWithError("the list lost elements");
}

void sortCase(benchmark::State& state, SortMode mode)
{
    onFullJob(
        state, [mode](ElementGridMenu& menu) { menu.sort(mode); }, true);
}

void multiplyCase(benchmark::State& state)
{
    // The answer stays in the shared services after this case, so later prompts get "2" until
    // something sets it again.
    program().ui.inputAnswer = QStringLiteral("2");
    onFullJob(
        state, [](ElementGridMenu& menu) { menu.multiply(false); }, true);
}

void textureCase(benchmark::State& state)
{
    onFullJob(
        state, [](ElementGridMenu& menu) { menu.setTextureOnAll(true); }, true);
}

void counterTextureCase(benchmark::State& state)
{
    onFullJob(
        state, [](ElementGridMenu& menu) { menu.counterTexture(false); }, false);
}

void typedOversizeCase(benchmark::State& state)
{
    // Sets "1" again, since the multiply case leaves "2" behind.
    program().ui.inputAnswer = QStringLiteral("1");
    onFullJob(
        state, [](ElementGridMenu& menu) { menu.typedOversize(false); }, false);
}

void bandOversizeCase(benchmark::State& state)
{
    onFullJob(
        state, [](ElementGridMenu& menu) { menu.oversizeOnBandedSides(); }, false);
}

// Restoring the target and selecting the source rows are both untimed. The selection runs from row
// 1 to the last row with ClearAndSelect, so it replaces whatever was selected before.
void rememberRecallCase(benchmark::State& state)
{
    startProgram();
    Program& p = program();
    QTableView* grid = p.source->elementGrid();
    const int rows = grid->model()->rowCount();
    for (auto _ : state) {
        restore(p.target, p.targetJob, state);
        state.PauseTiming();
        grid->selectionModel()->select(QItemSelection(grid->model()->index(1, 0), grid->model()->index(rows - 1, 0)),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        state.ResumeTiming();
        // The timed part covers remembering on the source, activating the target window, recalling
        // into it and the repaint that follows.
        p.source->elementCommands()->remember();
        p.main->mdiArea()->setActiveSubWindow(p.target);
        p.target->elementCommands()->recall();
        QApplication::processEvents();
    }
    // Passes when the target holds more than its original 32,000 elements.
    if (p.target->job().elements.size() <= kTransferSize)
        state.SkipWithError("nothing arrived");
}

BENCHMARK_CAPTURE(sortCase, length, SortMode::LengthDescending)
    ->Name("menu_sort_by_length_65535")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(sortCase, width, SortMode::WidthDescending)
    ->Name("menu_sort_by_width_65535")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(sortCase, area, SortMode::AreaSame)
    ->Name("menu_sort_by_area_65535")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(sortCase, label, SortMode::Label)
    ->Name("menu_sort_by_label_65535")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(sortCase, material, SortMode::MaterialIndex)
    ->Name("menu_sort_by_material_65535")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(multiplyCase)->Name("menu_multiply_all_65535")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(textureCase)->Name("menu_texture_all_65535")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(counterTextureCase)->Name("menu_counter_texture_all_65535")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(typedOversizeCase)->Name("menu_oversize_all_65535")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bandOversizeCase)->Name("menu_oversize_banded_65535")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rememberRecallCase)
    ->Name("menu_remember_recall_32000_into_32000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace korvadel::bench

// The callback given to runWindowBenchmarks destroys the shared main window.
int main(int argc, char** argv)
{
    return korvadel::bench::runWindowBenchmarks(argc, argv, [] { korvadel::bench::program().main.reset(); });
}
