// The printouts of a 10,000-element job: drawn into a PDF file (A4, 600 dpi) as korvadel-tab
// print writes it, and the layout alone on a canvas that only measures, which shows how much of
// the time is the layout and how much Qt's drawing and PDF writing.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <string>

#include "bench/bench_inputs.h"
#include "model/screens/element_grid_text.h"
#include "model/settings/settings_block.h"
#include "platform/canvas/pdf_printout.h"
#include "print/printouts.h"

using namespace korvadel;

namespace {

// Element count of the benchmark job; the table request below also takes its row bound from it, as
// kElements + 1.
constexpr std::size_t kElements = 10000;

// Built on the first call and kept for the whole run, so every benchmark prints the same job and
// later calls do not rebuild it.
const Job& job()
{
    static const Job j = bench::makeJob(kElements);
    return j;
}

// Every benchmark uses this same settings block: the four setters are given 1 and a user text is
// set, so the printouts include whatever those settings control.
SettingsBlock settings()
{
    SettingsBlock s;
    s.setPrintEdgeBanding(1);
    s.setPrintInMillimetres(1);
    s.setBlackTablePrint(1);
    s.setScrambledUserText(1, "Stolarska radionica");
    return s;
}

// Copies the element grid's initial column widths into the vector that elementTableGrid takes.
std::vector<int> widths()
{
    return {kElementGridInitialWidths.begin(), kElementGridInitialWidths.end()};
}

// A page that keeps nothing: texts are measured with fixed arithmetic, drawing costs nothing.
class MeasuringCanvas final : public print::Canvas {
  public:
    // A4 in dots at 600 dpi: 210 mm / 25.4 × 600 ≈ 4961 across and 297 mm / 25.4 × 600 ≈ 7016
    // down, the page the PDF benchmarks also use.
    int pageWidth() const override { return 4961; }
    int pageHeight() const override { return 7016; }
    int resolutionX() const override { return 600; }
    int resolutionY() const override { return 600; }
    bool beginDocument(std::string_view) override { return true; }
    bool newPage() override { return true; }
    bool endDocument() override { return true; }
    void abortDocument() override {}
    bool aborted() override { return false; }
    // Width is characters × font size × 4 and height is font size × 10, so a 10-character text at
    // size 12 measures 480 × 120 with no font lookup.
    print::Extent textExtent(std::string_view text) override
    {
        return {static_cast<int>(text.size()) * font.size * 4, font.size * 10};
    }
    // Only moves penX_ to the end of the measured text, as a drawing canvas would after writing
    // it; nothing is drawn.
    void textOut(int x, int, std::string_view text) override { penX_ = x + textExtent(text).width; }
    void textRect(const print::Rect&, int, int, std::string_view) override {}
    void textOutTurned(int, int, std::string_view) override {}
    void fillRect(const print::Rect&) override {}
    void line(int, int, int, int) override {}
    void stretchImage(const print::Rect&, const std::string&) override {}
};

// Each iteration writes to the same path and overwrites the previous printout; main removes the
// scratch folder after all benchmarks.
std::string pdfPath()
{
    return bench::scratchFolder() + "/printout.pdf";
}

// Times the whole path for the element list: layout, Qt drawing and writing the PDF file, once per
// iteration.
void print_element_list_pdf(benchmark::State& state)
{
    const SettingsBlock s = settings();
    for (auto _ : state) {
        const PdfResult r = printToPdf(pdfPath(), [&](print::Canvas& canvas) {
            return print::printElementList(canvas, job().elements, job().edgeBands, s);
        });
        // A failed write marks the benchmark with an error, so its time is not reported as if the
        // PDF had been produced.
        if (!r.ok())
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(print_element_list_pdf)->Unit(benchmark::kMillisecond);

void print_table_pdf(benchmark::State& state)
{
    const SettingsBlock s = settings();
    // The grid and the request are built before the loop, so only printTable and the PDF writing
    // are timed.
    const print::TableGrid grid = print::elementTableGrid(job(), 1, false, widths());
    const auto request = print::elementTableRequest(kElementGridColumnCount, 1, static_cast<long>(kElements) + 1);
    for (auto _ : state) {
        const PdfResult r = printToPdf(pdfPath(), [&](print::Canvas& canvas) {
            return print::printTable(canvas, grid, request, s, std::string());
        });
        if (!r.ok())
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(print_table_pdf)->Unit(benchmark::kMillisecond);

void print_element_list_layout(benchmark::State& state)
{
    const SettingsBlock s = settings();
    for (auto _ : state) {
        // A new canvas each iteration, so penX_ and any other canvas state start the same every
        // time.
        MeasuringCanvas canvas;
        // DoNotOptimize keeps the result alive, so the compiler cannot drop the layout call whose
        // result is otherwise unused.
        benchmark::DoNotOptimize(print::printElementList(canvas, job().elements, job().edgeBands, s));
    }
}
BENCHMARK(print_element_list_layout)->Unit(benchmark::kMillisecond);

void print_table_layout(benchmark::State& state)
{
    const SettingsBlock s = settings();
    const print::TableGrid grid = print::elementTableGrid(job(), 1, false, widths());
    const auto request = print::elementTableRequest(kElementGridColumnCount, 1, static_cast<long>(kElements) + 1);
    for (auto _ : state) {
        MeasuringCanvas canvas;
        benchmark::DoNotOptimize(print::printTable(canvas, grid, request, s, std::string()));
    }
}
BENCHMARK(print_table_layout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt's fonts need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before any benchmark runs, because the PDF printouts draw text with Qt.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs only after every benchmark has finished, so the PDF path stays usable for the whole
    // run.
    bench::removeScratchFolder();
    return 0;
}
