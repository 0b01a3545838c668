// Part labels for 1,000 elements (one per element) on A4 sheets of 3 x 8, written as a PDF.

#include <benchmark/benchmark.h>

#include "bench/bench_inputs.h"
#include "model/settings_block.h"
#include "platform/canvas/pdf_printout.h"
#include "print/label_printout.h"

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
        const auto labels = print::labelContents(job, {job.customerName, "Nalog 1000", {}, 0}, settings);
        const PdfResult r = printToPdf(
            path, [&](print::Canvas& canvas) { return print::printLabels(canvas, labels, layout); },
            PdfPageSize{layout.pageWidthMm(), layout.pageHeightMm()});
        if (!r.ok())
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(labels_1000_elements_pdf)->Unit(benchmark::kMillisecond);

} // namespace
