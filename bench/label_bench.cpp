// Part labels for 1,000 elements (one per element) on A4 sheets of 3 x 8, written as a PDF; and
// the peak memory of label runs of tens of thousands of labels.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/bench_inputs.h"
#include "model/settings/settings_block.h"
#include "platform/canvas/pdf_printout.h"
#include "print/label_printout.h"
#include "print/label_texts.h"
#include "print/label_zpl.h"
#include "util/atomic_file.h"

using namespace korvadel;

namespace {

void labels_1000_elements_pdf(benchmark::State& state)
{
    const Job job = bench::makeJob(1000);
    SettingsBlock settings;
    settings.setPrintEdgeBanding(1);
    settings.setPrintInMillimetres(1);
    const print::LabelLayout layout;
    const std::string path = bench::scratchFolder() + "/labels.pdf";
    for (auto _ : state) {
        const auto labels = print::labelContents(job, {job.customerName, "Nalog 1000", {}, 0, "K7MX4A"}, settings);
        const PdfResult r = printToPdf(
            path, [&](print::Canvas& canvas) { return print::printLabels(canvas, labels, layout); },
            PdfPageSize{layout.pageWidthMm(), layout.pageHeightMm()});
        if (!r.ok())
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(labels_1000_elements_pdf)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The most memory the process held since `resetPeak` (Linux: VmHWM, reset through clear_refs).
void resetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double peakMegabytes()
{
    double kilobytes = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f) != nullptr)
            if (std::sscanf(line, "VmHWM: %lf kB", &kilobytes) == 1)
                break;
        std::fclose(f);
    }
    return kilobytes / 1024.0;
}

// `labels --every 1` of one element of 65,535 pieces, as ZPL to a file: the labels are made and
// written one at a time, so the peak stays that of one label however many there are.
void labels_every_1_of_65535_pieces_zpl(benchmark::State& state)
{
    Job job = bench::makeJob(1);
    job.elements[0].setQuantity(65535);
    SettingsBlock settings;
    settings.setPrintInMillimetres(1);
    print::LabelLayout layout;
    layout.zpl = true;
    const std::string path = bench::scratchFolder() + "/labels.zpl";
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        const double before = peakMegabytes();
        AtomicFileWriter file(path);
        if (file.open() != rc::Ok) {
            state.SkipWithError("the file could not be made");
            break;
        }
        print::writeLabelsZpl(print::labelSource(job, {job.customerName, "Nalog", {}, 1, "K7MX4A"}, settings), layout,
                              [&file](std::string_view format) { return file.write(format.data(), format.size()); });
        if (file.commit() != rc::Ok)
            state.SkipWithError("the file was not written");
        peak = std::max(peak, peakMegabytes() - before);
    }
    state.counters["peak_rss_growth_MB"] = peak;
}
BENCHMARK(labels_every_1_of_65535_pieces_zpl)->Unit(benchmark::kMillisecond)->Iterations(1);

// For comparison, the way every label used to be built before the first was written.
void labels_every_1_of_65535_pieces_built_first(benchmark::State& state)
{
    Job job = bench::makeJob(1);
    job.elements[0].setQuantity(65535);
    SettingsBlock settings;
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        const double before = peakMegabytes();
        const auto labels = print::labelContents(job, {job.customerName, "Nalog", {}, 1, "K7MX4A"}, settings);
        benchmark::DoNotOptimize(labels.data());
        peak = std::max(peak, peakMegabytes() - before);
    }
    state.counters["peak_rss_growth_MB"] = peak;
}
BENCHMARK(labels_every_1_of_65535_pieces_built_first)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same as a PDF of roll labels, 5,000 pages (a PDF page takes far longer than a ZPL format).
void labels_every_1_of_5000_pieces_pdf(benchmark::State& state)
{
    Job job = bench::makeJob(1);
    job.elements[0].setQuantity(5000);
    SettingsBlock settings;
    settings.setPrintInMillimetres(1);
    print::LabelLayout layout;
    layout.roll = true;
    const std::string path = bench::scratchFolder() + "/labels-roll.pdf";
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        const double before = peakMegabytes();
        const PdfResult r = printToPdf(
            path,
            [&](print::Canvas& canvas) {
                return print::printLabels(
                    canvas, print::labelSource(job, {job.customerName, "Nalog", {}, 1, "K7MX4A"}, settings), layout);
            },
            PdfPageSize{layout.pageWidthMm(), layout.pageHeightMm()});
        if (!r.ok())
            state.SkipWithError("the PDF was not written");
        peak = std::max(peak, peakMegabytes() - before);
    }
    state.counters["peak_rss_growth_MB"] = peak;
}
BENCHMARK(labels_every_1_of_5000_pieces_pdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
