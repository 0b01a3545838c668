// Every operation on the largest job a file can hold, each beside its anchor: the plain
// quadratic algorithms for sorting and merging, plain read()/write() of the same bytes for the
// job file. scripts/bench runs this and prints the medians, ratios and targets.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_inputs.h"
#include "model/lists/catalogue.h"
#include "model/files/catalogue_loaders.h"
#include "model/commands/entry_commands.h"
#include "model/lists/entry_rules.h"
#include "model/screens/element_grid_text.h"
#include "model/lists/element_list.h"
#include "model/files/job_file.h"
#include "model/screens/job_statistics.h"
#include "model/lists/merge.h"
#include "model/lists/side_lists.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/reference_algorithms.h"
#include "util/numeric.h"

namespace korvadel::bench {
namespace {

constexpr int kSortModes[] = {0, 4, 6, 9, 12};
constexpr std::int64_t kSizes[] = {1000, 10000, static_cast<std::int64_t>(kMaxElements)};

// Inputs are built once per size and shared by every case.
const Job& jobOf(std::int64_t n)
{
    static std::map<std::int64_t, Job> jobs;
    auto it = jobs.find(n);
    if (it == jobs.end())
        it = jobs.emplace(n, makeJob(static_cast<std::size_t>(n))).first;
    return it->second;
}

// --- sorting and merging equal elements ---------------------------------------------------------

template <typename Sort> void runOnCopies(benchmark::State& state, const ElementList& input, Sort sort)
{
    // Declared outside the loop so that freeing a copy is not timed, only what `sort` does.
    ElementList list;
    for (auto _ : state) {
        state.PauseTiming();
        list = input;
        state.ResumeTiming();
        sort(list);
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
}

void sortCase(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    runOnCopies(state, jobOf(state.range(1)).elements, [mode](ElementList& l) { sortElements(l, mode); });
}

void referenceSortCase(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    runOnCopies(state, jobOf(state.range(1)).elements, [mode](ElementList& l) { test::referenceSort(l, mode); });
}

void mergeDuplicatesCase(benchmark::State& state)
{
    runOnCopies(state, jobOf(state.range(0)).elements, [](ElementList& l) { mergeDuplicates(l); });
}

void referenceMergeDuplicatesCase(benchmark::State& state)
{
    runOnCopies(state, jobOf(state.range(0)).elements, [](ElementList& l) { test::referenceMergeDuplicates(l); });
}

// --- the job file and its floor -------------------------------------------------------------------

std::string jobFilePath(std::int64_t n)
{
    return scratchFolder() + "/job-" + std::to_string(n) + ".tab";
}

const std::vector<std::uint8_t>& jobImage(std::int64_t n)
{
    static std::map<std::int64_t, std::vector<std::uint8_t>> images;
    auto it = images.find(n);
    if (it == images.end()) {
        auto image = encodeJobFile(jobOf(n));
        if (!image)
            throw std::runtime_error("the benchmark job does not fit the file format");
        it = images.emplace(n, std::move(*image)).first;
        if (writeJobFile(jobFilePath(n), jobOf(n)) != rc::Ok)
            throw std::runtime_error("cannot write " + jobFilePath(n));
    }
    return it->second;
}

void readJobFileCase(benchmark::State& state)
{
    const std::string path = jobFilePath(state.range(0));
    const std::size_t size = jobImage(state.range(0)).size();
    for (auto _ : state) {
        JobFileContents contents;
        if (readJobFile(path, contents) != rc::Ok)
            state.SkipWithError("readJobFile failed");
        benchmark::DoNotOptimize(contents.job.elements.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

// The floor: the whole file into a buffer with plain read() calls, as few as possible.
void readFloorCase(benchmark::State& state)
{
    const std::string path = jobFilePath(state.range(0));
    const std::size_t size = jobImage(state.range(0)).size();
    for (auto _ : state) {
        std::vector<std::uint8_t> buffer(size);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, buffer.data() + got, size - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (got != size)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

// The part of the load that is ours: turning the image in memory into the job's lists.
void parseJobFileCase(benchmark::State& state)
{
    const std::vector<std::uint8_t>& image = jobImage(state.range(0));
    for (auto _ : state) {
        JobFileContents contents;
        if (parseJobFile(image, contents) != rc::Ok)
            state.SkipWithError("parseJobFile failed");
        benchmark::DoNotOptimize(contents.job.elements.data());
    }
}

void writeJobFileCase(benchmark::State& state)
{
    const Job& job = jobOf(state.range(0));
    const std::string path = scratchFolder() + "/written-" + std::to_string(state.range(0)) + ".tab";
    const std::size_t size = jobImage(state.range(0)).size();
    for (auto _ : state) {
        if (writeJobFile(path, job) != rc::Ok)
            state.SkipWithError("writeJobFile failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The floor: the same bytes out of memory into a new file with plain write() calls. A new file,
// because ext4 flushes a file truncated and rewritten when it is closed, which would make the
// floor wait for the disk as our crash-safe write does.
void writeFloorCase(benchmark::State& state)
{
    const std::vector<std::uint8_t>& image = jobImage(state.range(0));
    const std::string path = scratchFolder() + "/floor-" + std::to_string(state.range(0)) + ".tab";
    for (auto _ : state) {
        ::unlink(path.c_str());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok = fd >= 0 && writeAll(fd, image);
        ::close(fd);
        if (!ok)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}

// What crash safety costs at the least: the same write to a temporary file, forced to the disk,
// renamed over the target and the rename forced too. Not a target, the explanation of one.
void durableWriteFloorCase(benchmark::State& state)
{
    const std::vector<std::uint8_t>& image = jobImage(state.range(0));
    const std::string folder = scratchFolder();
    const std::string path = folder + "/durable-" + std::to_string(state.range(0)) + ".tab";
    const std::string temporary = path + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && writeAll(fd, image) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok && ::rename(temporary.c_str(), path.c_str()) == 0;
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
        if (!ok)
            state.SkipWithError("durable write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}

// The part of the save that is ours: building the image in memory.
void encodeJobFileCase(benchmark::State& state)
{
    const Job& job = jobOf(state.range(0));
    for (auto _ : state) {
        auto image = encodeJobFile(job);
        benchmark::DoNotOptimize(image->data());
    }
}

// --- the job's other operations --------------------------------------------------------------------

void mergeJobCase(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const Job target = makeJob(n, kSeed);
    const Job source = makeIncomingJob(n, kSeed + 1, state.range(1) != 0);
    const BoardCatalogue boards = makeBoardCatalogue(5000);
    const EdgeBandCatalogue bands = makeEdgeBandCatalogue();
    Job merged;
    MergeReport report;
    for (auto _ : state) {
        state.PauseTiming();
        merged = target;
        report = {};
        state.ResumeTiming();
        report = mergeJob(merged, source, boards, bands);
        benchmark::DoNotOptimize(report.text.data());
        benchmark::DoNotOptimize(merged.elements.data());
    }
}

void compactCase(benchmark::State& state)
{
    const Job& job = jobOf(state.range(0));
    ElementList elements;
    AddInfoList info;
    for (auto _ : state) {
        state.PauseTiming();
        elements.clear();
        info = job.addInfo;
        state.ResumeTiming();
        benchmark::DoNotOptimize(compact(elements, info, job.elements));
        benchmark::DoNotOptimize(elements.data());
    }
}

void refreshUsedLengthsCase(benchmark::State& state)
{
    Job job = jobOf(state.range(0));
    // Six bands whatever the job drew, so every case measures the same work per element.
    job.edgeBands.clear();
    for (std::uint16_t id = 1; id <= 6; ++id)
        job.edgeBands.push_back(test::makeBand(id, std::string("KT") += std::to_string(id)));
    for (auto _ : state) {
        refreshUsedLengths(job.edgeBands, job.elements, 2);
        benchmark::DoNotOptimize(job.edgeBands.data());
    }
}

void statisticsCase(benchmark::State& state)
{
    Job job = jobOf(state.range(0));
    StatisticsSettings settings;
    settings.pricePerSquareMetre = 14.5;
    settings.boardLength = 2800;
    settings.boardWidth = 2070;
    settings.usableBoardLength = 2780;
    settings.usableBoardWidth = 2050;
    settings.edgeBandAllowance = 2;
    for (auto _ : state) {
        const JobStatistics statistics = refreshJobStatistics(job, settings);
        std::vector<StatisticsRow> rows = statisticsRows(job, statistics, settings);
        benchmark::DoNotOptimize(rows.data());
    }
}

void gridTextsCase(benchmark::State& state)
{
    const Job& job = jobOf(state.range(0));
    const long rows = static_cast<long>(job.elements.size());
    for (auto _ : state) {
        for (long row = 1; row <= rows; ++row) {
            for (int column = 0; column < kElementGridColumnCount; ++column) {
                std::string text = elementCellText(job, row, column, length_unit::Centimetres, false);
                benchmark::DoNotOptimize(text.data());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * rows * kElementGridColumnCount);
}

// --- confirming one entry ------------------------------------------------------------------------

// One confirmed element with "add to an equal element" and "sort after entry" on, into a job kept
// in order: the command, then the texts of the rows a grid shows around the new row (what the
// window repaints). Each entry is reverted (untimed), so every iteration sees the same job.
// equal = 0: new elements, inserted at their sorted place; 1: elements equal to one in the job.
void entryCase(benchmark::State& state)
{
    Job job = jobOf(state.range(0));
    // A full job takes no new element: the new one makes it full.
    if (state.range(1) == 0 && job.elements.size() >= kMaxJobElements)
        job.elements.pop_back();
    sortElements(job.elements, kSortAfterEntryMode);
    std::vector<Element> entries;
    if (state.range(1) == 0) {
        for (const Element& e : test::randomElements(64, 4242)) {
            Element fresh = e;
            fresh.setLabel("NOVI"); // a label the job does not use: never equal to an element
            fresh.setAddInfoId(0);
            entries.push_back(fresh);
        }
    } else {
        for (std::size_t i = 0; i < 64; ++i) {
            Element same = job.elements[i * 997 % job.elements.size()];
            same.setQuantity(1);
            entries.push_back(same);
        }
    }
    constexpr long kVisibleRows = 30;
    std::size_t next = 0;
    for (auto _ : state) {
        AddElementCommand command(entries[next++ % entries.size()], AddInfoRecord{}, false,
                                  {.mergeEqual = true, .sortAfterEntry = true});
        command.apply(job);
        const long first = static_cast<long>(command.index()) + 1;
        for (long row = first; row < first + kVisibleRows && row <= static_cast<long>(job.elements.size()); ++row)
            for (int column = 0; column < kElementGridColumnCount; ++column) {
                std::string text = elementCellText(job, row, column, length_unit::Millimetres, false);
                benchmark::DoNotOptimize(text.data());
            }
        state.PauseTiming();
        if (command.outcome() == AddElementCommand::Outcome::Resorted)
            state.SkipWithError("an ordered list was sorted from scratch");
        command.revert(job);
        state.ResumeTiming();
    }
}

// --- the board catalogue ------------------------------------------------------------------------------

std::string catalogueFolder(std::int64_t n)
{
    const std::string folder = scratchFolder() + "/catalogue-" + std::to_string(n);
    if (!std::filesystem::exists(folder + "/" + CatalogueStore::kBoardFileName)) {
        std::filesystem::create_directories(folder);
        test::writeRecords(folder + "/" + CatalogueStore::kBoardFileName,
                           makeBoardCatalogue(static_cast<std::size_t>(n)));
    }
    return folder;
}

void catalogueLoadCase(benchmark::State& state)
{
    CatalogueStore store(catalogueFolder(state.range(0)));
    for (auto _ : state) {
        const CatalogueLoadReport report = store.loadBoardCatalogue(false);
        if (!report.ok || store.boards().size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("loading the board catalogue failed");
    }
}

// The materials page's choice list: filter by code and name, then sort in the display order.
void catalogueFilterCase(benchmark::State& state)
{
    const BoardCatalogue boards = makeBoardCatalogue(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        BoardCatalogue filtered = filterBoards(boards, "1", "iveral");
        sortBoards(filtered, 1);
        benchmark::DoNotOptimize(filtered.data());
    }
}

// --- registration -----------------------------------------------------------------------------------

// Wall-clock time in milliseconds for every case: the file cases wait for the disk.
benchmark::internal::Benchmark* add(const char* name, void (*run)(benchmark::State&))
{
    return benchmark::RegisterBenchmark(name, run)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void registerAll()
{
    for (const int mode : kSortModes) {
        for (const std::int64_t n : kSizes) {
            add("sort", sortCase)->Args({mode, n})->ArgNames({"mode", "n"});
            auto* reference = add("reference_sort", referenceSortCase)->Args({mode, n})->ArgNames({"mode", "n"});
            // Quadratic: seconds at the limit, so one run there is the measurement.
            if (n == static_cast<std::int64_t>(kMaxElements))
                reference->Iterations(1)->Repetitions(1);
        }
    }
    for (const std::int64_t n : kSizes) {
        add("merge_duplicates", mergeDuplicatesCase)->Arg(n)->ArgName("n");
        auto* reference = add("reference_merge_duplicates", referenceMergeDuplicatesCase)->Arg(n)->ArgName("n");
        if (n == static_cast<std::int64_t>(kMaxElements))
            reference->Iterations(1)->Repetitions(1);
    }
    for (const std::int64_t n : kSizes) {
        add("read_job_file", readJobFileCase)->Arg(n)->ArgName("n");
        add("read_floor", readFloorCase)->Arg(n)->ArgName("n");
        add("write_job_file", writeJobFileCase)->Arg(n)->ArgName("n");
        add("write_floor", writeFloorCase)->Arg(n)->ArgName("n");
        add("durable_write_floor", durableWriteFloorCase)->Arg(n)->ArgName("n");
        add("encode_job_file", encodeJobFileCase)->Arg(n)->ArgName("n");
        add("parse_job_file", parseJobFileCase)->Arg(n)->ArgName("n");
    }
    for (const std::int64_t n : {1000, 10000, 32000}) {
        add("merge_job", mergeJobCase)->Args({n, 0})->ArgNames({"n", "unknown_codes"});
        add("merge_job", mergeJobCase)->Args({n, 1})->ArgNames({"n", "unknown_codes"});
    }
    for (const std::int64_t n : kSizes) {
        add("compact", compactCase)->Arg(n)->ArgName("n");
        add("refresh_used_lengths", refreshUsedLengthsCase)->Arg(n)->ArgName("n");
        add("statistics", statisticsCase)->Arg(n)->ArgName("n");
        add("grid_texts", gridTextsCase)->Arg(n)->ArgName("n");
        add("entry", entryCase)->Args({n, 0})->ArgNames({"n", "equal"});
        add("entry", entryCase)->Args({n, 1})->ArgNames({"n", "equal"});
    }
    add("catalogue_load", catalogueLoadCase)->Arg(5000)->ArgName("n");
    add("catalogue_filter", catalogueFilterCase)->Arg(5000)->ArgName("n");
}

} // namespace
} // namespace korvadel::bench

int main(int argc, char** argv)
{
    korvadel::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    korvadel::bench::removeScratchFolder();
    return 0;
}
