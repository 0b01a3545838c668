// The billing page and the additional-material picker as the user meets them, widgets included,
// on Qt's offscreen platform: a main window on a program folder whose OstMat.T01 holds 20,000
// items, a job with 5,000 billing items. Waits are skipped (the reveal effect's pauses are
// deliberate), so the figures are the work alone. Targets: refreshBillingGrid under 20 ms,
// opening the picker under 100 ms, a search keystroke under 2 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_inputs.h"
#include "bench/silent_ui_services.h"
#include "bench/window_bench_main.h"
#include "entry/other_material_picker.h"
#include "jobwindow/billing_items_page.h"
#include "jobwindow/job_window.h"
#include "model/settings/settings_block.h"
#include "platform/ui_services.h"
#include "shell/main_window.h"
#include "support/catalogue_builders.h"
#include "util/numeric.h"

namespace korvadel::bench {
namespace {

// This is the number of items written to OstMat.T01, which openPickerCase expects the picker to
// show.
constexpr std::size_t kCatalogueSize = 20000;
constexpr std::size_t kBillingItems = 5000;

// Six prefixes take turns and the number is i / 6. Index 3 is the first RUCKA- code, which the
// keystroke case expects the letter R to complete to.
std::string code(std::size_t i)
{
    static const char* const kinds[] = {"VIJAK-", "SARKA-", "NOGA-", "RUCKA-", "KLIZAC-", "USLUGA-"};
    return kinds[i % 6] + PadNumber(5, static_cast<std::int64_t>(i / 6));
}

// One shared instance keeps the main window and its single job window across the cases.
struct Program {
    SilentUiServices ui;
    std::unique_ptr<MainWindow> main;
    JobWindow* window = nullptr;
};

Program& program()
{
    static Program p;
    return p;
}

// Runs once, because later calls return when the main window exists. Setup.Dat and OstMat.T01 are
// written before MainWindow::create reads the folder. The billing items are then pushed straight
// into the window's job, and the billing page is made current so the refresh has visible rows to
// repaint.
void startProgram()
{
    Program& p = program();
    if (p.main)
        return;
    const std::string folder = scratchFolder() + "/gui_program";
    std::filesystem::create_directories(folder);
    SettingsBlock settings;
    settings.setLengthUnit(1);
    settings.setRoundingExponent(-2);
    test::writeFileBytes(folder + "/Setup.Dat", settings.bytes());
    // The catalogue and the billing items use separate generators, so each comes out the same on
    // every run whatever the other draws.
    std::mt19937 catalogueRandom(kSeed);
    OtherMaterialCatalogue catalogue;
    for (std::size_t i = 0; i < kCatalogueSize; ++i) {
        OtherMaterial m = test::makeOther(code(i), "Artikal " + code(i), "kom",
                                          static_cast<double>(catalogueRandom() % 100000) / 100.0);
        m.setStock(static_cast<double>(catalogueRandom() % 500));
        m.setCriticalStock(static_cast<double>(catalogueRandom() % 50));
        catalogue.push_back(m);
    }
    test::writeRecords(folder + "/OstMat.T01", catalogue);

    p.main = MainWindow::create(p.ui, folder);
    p.main->show();
    p.window = p.main->createJobWindow(QStringLiteral("Bench"));
    std::mt19937 random(kSeed + 1);
    Job& job = p.window->job();
    for (std::size_t i = 0; i < kBillingItems; ++i) {
        // k runs from 0 to 20,999. Only the top 1,000 of those 21,000 values fall past the
        // catalogue and become STARA- codes.
        const std::size_t k = random() % (kCatalogueSize + kCatalogueSize / 20); // about 5 % unknown
        BillingItem item;
        item.setCode(k < kCatalogueSize ? code(k) : "STARA-" + std::to_string(k));
        item.setLabel("Artikal " + std::to_string(k));
        item.setPrice(static_cast<double>(random() % 10000) / 100.0);
        item.setQuantity(static_cast<double>(random() % 1000) / 10.0);
        (i % 10 == 0 ? job.bookedItems : job.openItems).push_back(item);
    }
    p.window->pages()->setCurrentIndex(JobWindow::BillingPage);
    QApplication::processEvents();
}

void refreshBillingGridCase(benchmark::State& state)
{
    startProgram();
    for (auto _ : state) {
        program().window->refreshBillingGrid();
        QApplication::processEvents(); // the repaint of the visible rows
    }
}

// Each pass reads OstMat.T01 again through the main window, builds a picker whose callback accepts
// everything, fills and shows it, then hides it. The hide and the destruction both fall inside the
// timing.
void openPickerCase(benchmark::State& state)
{
    startProgram();
    MainWindow& main = *program().main;
    for (auto _ : state) {
        main.reloadOtherMaterialCatalogue();
        OtherMaterialPicker picker(program().ui, main.otherMaterialCatalogue(), main.gridColours(),
                                   [](const std::string&, double) { return true; });
        picker.show();
        picker.fillGrid(OtherMaterialPicker::kRevealAtCreationMs);
        QApplication::processEvents();
        // shownCount must equal the full catalogue size, so the reloaded file must have kept all
        // 20,000 items.
        if (picker.gridModel()->shownCount() != static_cast<int>(kCatalogueSize))
            state.SkipWithError("the picker did not show the catalogue");
        picker.hide();
    }
}

// The picker is built once with fillGrid(0), before the loop. Only the letter that follows each
// untimed clearing is measured.
void searchKeystrokeCase(benchmark::State& state)
{
    startProgram();
    MainWindow& main = *program().main;
    OtherMaterialPicker picker(program().ui, main.otherMaterialCatalogue(), main.gridColours(),
                               [](const std::string&, double) { return true; });
    picker.show();
    picker.fillGrid(0);
    auto* field = picker.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    field->setFocus();
    for (auto _ : state) {
        // One typed letter after the field was emptied: the completion and the entry shown.
        state.PauseTiming();
        field->clear();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("R"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, QStringLiteral("R"));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
    // RUCKA-00000 is the smallest RUCKA- code. A lone R is expected to complete to it.
    if (field->text() != QStringLiteral("RUCKA-00000"))
        state.SkipWithError("the code was not completed");
}

// Real time is reported because each pass includes Qt event processing.
BENCHMARK(refreshBillingGridCase)->Name("gui_refresh_billing_grid")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openPickerCase)->Name("gui_open_picker")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(searchKeystrokeCase)->Name("gui_search_keystroke")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace korvadel::bench

// The callback given to runWindowBenchmarks destroys the shared main window.
int main(int argc, char** argv)
{
    return korvadel::bench::runWindowBenchmarks(argc, argv, [] { korvadel::bench::program().main.reset(); });
}
