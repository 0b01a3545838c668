// Editing a job of 65,535 elements in a real job window (offscreen): one quick entry with
// merging and sorting on, a band key, a typed cell, Ctrl+A + Delete, opening the job file up
// to the grid's first paint, undo and redo of an entry, the undo memory of 1,000 edits and the
// recovery copy. Every case ends with the window's pending repaint done, so the grid update is
// part of the time.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>

#include "bench/silent_ui_services.h"
#include "bench/window_bench_main.h"
#include "bench_inputs.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_recovery.h"
#include "jobwindow/job_undo.h"
#include "jobwindow/job_window.h"
#include "model/commands/element_commands.h"
#include "model/commands/entry_commands.h"
#include "model/lists/element_list.h"
#include "model/files/job_file.h"
#include "model/settings/settings_block.h"
#include "platform/ui_services.h"
#include "shell/job_commands_ui.h"
#include "shell/main_window.h"

namespace korvadel::bench {
namespace {

// A main window on its own program folder: millimetres, merging and sorting after entry on.
struct Program {
    SilentUiServices ui;
    std::unique_ptr<MainWindow> main;

    Program()
    {
        ui.questionAnswer = Answer::Yes;
        const std::string folder = scratchFolder() + "/gui";
        QDir().mkpath(QString::fromStdString(folder));
        SettingsBlock s;
        s.setLengthUnit(1);
        s.setMergeEqualElements(1);
        s.setSortAfterEntry(1);
        s.setClearLengthAfterEntry(1);
        s.setClearWidthAfterEntry(1);
        s.setClearQuantityAfterEntry(1);
        QFile f(QString::fromStdString(folder + "/Setup.Dat"));
        if (f.open(QIODevice::WriteOnly))
            f.write(reinterpret_cast<const char*>(s.bytes().data()), static_cast<qint64>(s.bytes().size()));
        f.close();
        main = MainWindow::create(ui, folder);
        if (main) {
            main->setRecoveryFolder(folder + "/recovery");
            main->resize(1200, 800);
            main->show();
        }
    }
};

Program& program()
{
    static Program p;
    return p;
}

// The benchmark job, sorted as the quick entry keeps it, with a current material.
Job largeJob()
{
    Job job = makeJob(kMaxElements);
    sortElements(job.elements, SortMode::LengthDescending);
    job.currentMaterialPosition = 1;
    job.currentMaterialCode = job.materials.at(0).code();
    return job;
}

// A job window holding the large job, its grid painted.
JobWindow* largeWindow()
{
    JobWindow* w = program().main->commands().newJob();
    w->setJob(largeJob());
    w->showMaximized();
    QCoreApplication::processEvents();
    return w;
}

void closeWindow(JobWindow* w)
{
    w->markSaved();
    w->closeConfirmed();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void quickEntryCase(benchmark::State& state)
{
    JobWindow* w = largeWindow();
    auto* length = w->firstEntryField();
    auto* width = w->findChild<QLineEdit*>(QStringLiteral("Edit5"));
    auto* quantity = w->findChild<QLineEdit*>(QStringLiteral("Edit6"));
    int i = 0;
    for (auto _ : state) {
        // Sizes the job holds as well as new ones, so that both merging and inserting happen.
        length->setText(QString::number(300 + (i * 37) % 2500));
        width->setText(QString::number(200 + (i * 13) % 600));
        quantity->setText(QStringLiteral("2"));
        w->elementsPage()->addQuickElement();
        if (state.range(0) != 0)
            QCoreApplication::processEvents();
        ++i;
    }
    state.counters["elements"] = static_cast<double>(w->job().elements.size());
    closeWindow(w);
}
// Argument 1: with the repaint of the grid, whose visible rows all move after an insertion.
BENCHMARK(quickEntryCase)->Name("gui_quick_entry/65535")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void bandKeyCase(benchmark::State& state)
{
    JobWindow* w = largeWindow();
    QTableView* grid = w->elementGrid();
    grid->setCurrentIndex(grid->model()->index(30000, ElementGridModel::Length));
    grid->scrollTo(grid->currentIndex());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(grid, Qt::Key_1, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    closeWindow(w);
}
BENCHMARK(bandKeyCase)->Name("gui_band_key/65535")->Unit(benchmark::kMillisecond);

void cellEditCase(benchmark::State& state)
{
    JobWindow* w = largeWindow();
    w->setEditMode(true);
    QTableView* grid = w->elementGrid();
    const QModelIndex cell = grid->model()->index(30000, ElementGridModel::Length);
    grid->setCurrentIndex(cell);
    grid->scrollTo(cell);
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        grid->model()->setData(cell, QString::number(1000 + i % 1000), Qt::EditRole);
        QCoreApplication::processEvents();
        ++i;
    }
    closeWindow(w);
}
BENCHMARK(cellEditCase)->Name("gui_cell_edit/65535")->Unit(benchmark::kMillisecond);

void selectAllDeleteCase(benchmark::State& state)
{
    JobWindow* w = largeWindow();
    QTableView* grid = w->elementGrid();
    const Job job = largeJob();
    for (auto _ : state) {
        state.PauseTiming();
        w->setJob(job);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCoreApplication::processEvents();
        if (!w->job().elements.empty())
            state.SkipWithError("not deleted");
    }
    closeWindow(w);
}
BENCHMARK(selectAllDeleteCase)->Name("gui_select_all_delete/65535")->Unit(benchmark::kMillisecond);

// Records the first paint of a grid.
class PaintSpy final : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

void openFileCase(benchmark::State& state)
{
    const std::string path = scratchFolder() + "/gui-open.tab";
    if (writeJobFile(path, largeJob()) != rc::Ok) {
        state.SkipWithError("cannot write the job file");
        return;
    }
    Program& p = program();
    for (auto _ : state) {
        const QList<JobWindow*> before = p.main->jobWindows();
        p.main->commands().openJobFile(QString::fromStdString(path), false);
        JobWindow* w = nullptr;
        for (JobWindow* candidate : p.main->jobWindows())
            if (!before.contains(candidate))
                w = candidate;
        if (w == nullptr) {
            state.SkipWithError("not opened");
            break;
        }
        PaintSpy spy;
        w->elementGrid()->viewport()->installEventFilter(&spy);
        for (int round = 0; round < 100 && !spy.painted; ++round)
            QCoreApplication::processEvents();
        state.PauseTiming();
        if (!spy.painted)
            state.SkipWithError("the grid was not painted");
        w->elementGrid()->viewport()->removeEventFilter(&spy);
        closeWindow(w);
        state.ResumeTiming();
    }
}
BENCHMARK(openFileCase)->Name("gui_open_file_first_paint/65535")->Unit(benchmark::kMillisecond);

// --- undo, redo and the recovery copy ----------------------------------------------------------------

// One entry of the entry form on the large job, as its confirm runs it.
void enterOne(JobWindow* w, int i)
{
    Element e = w->job().elements.at(static_cast<std::size_t>(i * 997) % w->job().elements.size());
    e.setLabel("NOVI"); // never equal to an element of the job
    e.setLength(300 + i % 2000);
    w->enterElement(std::make_unique<AddElementCommand>(e, AddInfoRecord{}, false,
                                                        EntryOptions{.mergeEqual = true, .sortAfterEntry = true}));
}

// Argument 0: undo of the entry, 1: its redo; each with the window's refresh and repaint.
void undoRedoEntryCase(benchmark::State& state)
{
    JobWindow* w = largeWindow();
    w->job().elements.pop_back(); // room for the entry
    w->refreshElementGrid();
    enterOne(w, 1);
    QCoreApplication::processEvents();
    const bool timeUndo = state.range(0) == 0;
    for (auto _ : state) {
        if (!timeUndo)
            state.PauseTiming();
        w->undo();
        QCoreApplication::processEvents();
        if (timeUndo)
            state.PauseTiming();
        else
            state.ResumeTiming();
        w->redo();
        QCoreApplication::processEvents();
        if (timeUndo)
            state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(w->job().elements.size());
    closeWindow(w);
}
BENCHMARK(undoRedoEntryCase)->Name("gui_undo_redo_entry/65535")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same on the model alone: the command's revert and apply.
void undoRedoEntryModelCase(benchmark::State& state)
{
    Job job = largeJob();
    job.elements.pop_back();
    Element e = job.elements.at(1234);
    e.setLabel("NOVI");
    AddElementCommand command(e, AddInfoRecord{}, false, {.mergeEqual = true, .sortAfterEntry = true});
    command.apply(job);
    for (auto _ : state) {
        command.revert(job);
        command.apply(job);
    }
}
BENCHMARK(undoRedoEntryModelCase)->Name("undo_redo_entry_model/65535")->Unit(benchmark::kMicrosecond);

// 1,000 single-element edits, each its own step: the stack's estimate and the heap it really took.
void undoMemoryCase(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        JobWindow* w = largeWindow();
        const std::size_t heapBefore = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            const long position = 1 + (i * 61) % 65000;
            Element e = w->job().elements.at(static_cast<std::size_t>(position - 1));
            e.setLength(e.length() + 1);
            w->runCommand(std::make_unique<EditElementCommand>(position, e), [&](JobCommand& c) {
                c.apply(w->job());
                w->elementGridModel()->elementsChanged(position, position);
                return true;
            });
        }
        state.PauseTiming();
        state.counters["estimate_MB"] = static_cast<double>(w->undoHistory().memoryUse()) / (1 << 20);
        state.counters["heap_MB"] = static_cast<double>(mallinfo2().uordblks - heapBefore) / (1 << 20);
        state.counters["steps"] = w->undoStack()->count();
        closeWindow(w);
        state.ResumeTiming();
    }
}
BENCHMARK(undoMemoryCase)->Name("gui_undo_memory_1000_edits/65535")->Iterations(1)->Unit(benchmark::kMillisecond);

// The recovery copy: what the typing thread spends (the copy of the job) and the write on the worker.
void recoveryCopyCase(benchmark::State& state)
{
    JobWindow* w = largeWindow();
    auto* recovery = w->findChild<JobRecovery*>();
    int i = 0;
    double workerMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Element e = w->job().elements.at(100);
        e.setLength(500 + i++ % 100);
        w->runCommand(std::make_unique<EditElementCommand>(101, e));
        state.ResumeTiming();
        recovery->writeNow();
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        recovery->waitForWrite();
        workerMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["worker_write_ms"] = workerMs / static_cast<double>(state.iterations());
    closeWindow(w);
}
BENCHMARK(recoveryCopyCase)->Name("gui_recovery_ui_thread/65535")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvadel::bench

int main(int argc, char** argv)
{
    return korvadel::bench::runWindowBenchmarks(argc, argv, [] { korvadel::bench::program().main.reset(); });
}
