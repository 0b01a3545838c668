// The edge-band picker with its widgets on Qt's offscreen platform, over a 20,000-band catalogue
// and a 10,000-line TableKT.csv whose wanted material is on the last line. Targets: opening the
// picker up to its first paint under 100 ms, a filter under 20 ms, a search keystroke under
// 2 ms, rebuilding the recommendations under 10 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bench/bench_inputs.h"
#include "bench/silent_ui_services.h"
#include "entry/edge_band_picker.h"
#include "model/settings/settings_block.h"
#include "model/settings/user_interface_block.h"
#include "support/catalogue_builders.h"
#include "util/numeric.h"
#include "widgets/grid_delegate.h"
#include "widgets/job_window_host.h"

namespace korvadel::bench {
namespace {

// The open check expects the catalogue grid to show one row more than this count. The search case
// also relies on it: PVC-04999 comes from index 19997, which is below 20,000.
constexpr std::size_t kBands = 20000;
// The recommendations cases ask for the material written on the last of these lines, so the wanted
// code sits at the end of the file.
constexpr std::size_t kTableKtLines = 10000;

// The four prefixes take turns and the number is i / 4. For i = 19997, i % 4 is 1 and i / 4 is
// 4999, which gives the PVC-04999 that the keystroke case completes to.
std::string bandCode(std::size_t i)
{
    static const char* const kinds[] = {"ABS-", "PVC-", "MEL-", "AKR-"};
    return kinds[i % 4] + PadNumber(5, static_cast<std::int64_t>(i / 4));
}

std::string materialCode(std::size_t line)
{
    return "IVERAL-" + std::to_string(line);
}

// What the picker needs of the main window: the catalogue, the settings, the window state.
class BenchHost final : public JobWindowHost {
  public:
    // Builds the band catalogue in memory and writes TableKT.csv into the scratch folder. One
    // generator seeded with kSeed feeds both steps, so the stock figures and the table's band
    // choices come out the same on every run.
    BenchHost()
    {
        folder_ = scratchFolder() + "/edge_band_picker";
        std::filesystem::create_directories(folder_);
        static const char* const colours[] = {"bela", "hrast", "bukva", "orah", "siva", "crna", "javor"};
        std::mt19937 random(kSeed);
        for (std::size_t i = 0; i < kBands; ++i) {
            // Thickness cycles 2.0, 0.45, 1.0 over i % 3, so a third of the bands match the filter
            // case's 0.45.
            const double thickness = (i % 3 == 0) ? 2.0 : (i % 3 == 1 ? 0.45 : 1.0);
            // Every fifth band is 42 wide and the rest are 22. The width also goes into the band's
            // label text.
            const auto width = static_cast<std::uint16_t>(i % 5 == 0 ? 42 : 22);
            EdgeBandType b = test::makeEdgeBand(bandCode(i),
                                                std::string("Kant traka ") + colours[random() % 7] + " " +
                                                    std::to_string(width) + "x" + FormatDecimal(0, 2, thickness),
                                                thickness, width, static_cast<double>(random() % 1000) / 100.0);
            b.setStock(static_cast<float>(random() % 500));
            b.setCriticalStock(static_cast<float>(random() % 50));
            bands_.push_back(b);
        }
        // Binary mode writes each "\r\n" exactly as given, with no newline translation.
        std::ofstream table(folder_ + "/TableKT.csv", std::ios::binary);
        for (std::size_t line = 0; line < kTableKtLines; ++line) {
            // Each line holds the material code followed by 15 random band codes. That is why the
            // open and recommendations cases expect 15 recommended bands.
            table << materialCode(line);
            for (int k = 0; k < 15; ++k)
                table << ',' << bandCode(random() % kBands);
            table << "\r\n";
        }
    }

    // The board and other-material catalogues stay empty. The reload, close-answer and length-unit
    // calls do nothing, and isActivatedLast always answers true.
    UiServices& ui() override { return ui_; }
    SettingsBlock& settings() override { return settings_; }
    UserInterfaceBlock& userInterface() override { return userInterface_; }
    const BoardCatalogue& boardCatalogue() const override { return boards_; }
    const EdgeBandCatalogue& edgeBandCatalogue() const override { return bands_; }
    const OtherMaterialCatalogue& otherMaterialCatalogue() const override { return others_; }
    void reloadOtherMaterialCatalogue() override {}
    // This is the folder the constructor wrote TableKT.csv into.
    const std::string& programDirectory() const override { return folder_; }
    void answerEveryCloseQuestion(bool, bool) override {}
    bool isActivatedLast(const JobEditor&) const override { return true; }
    std::shared_ptr<const GridColours> gridColours() const override { return colours_; }
    void cycleLengthUnit() override {}
    bool reloadBoardCatalogueIfChanged() override { return false; }

  private:
    SilentUiServices ui_;
    SettingsBlock settings_;
    UserInterfaceBlock userInterface_;
    BoardCatalogue boards_;
    EdgeBandCatalogue bands_;
    OtherMaterialCatalogue others_;
    std::string folder_;
    std::shared_ptr<GridColours> colours_ = std::make_shared<GridColours>();
};

// A function-local static, so the catalogue and the file are built once, on the first call. Each
// case makes that call before its timed loop.
BenchHost& host()
{
    static BenchHost h;
    return h;
}

const std::string& lastMaterial()
{
    static const std::string code = materialCode(kTableKtLines - 1);
    return code;
}

// Each pass builds a new picker, points it at the last table line, shows it and lets one event
// round paint it. Only hiding is untimed. The picker's destruction at the end of the pass falls
// inside the timing.
void openCase(benchmark::State& state)
{
    BenchHost& h = host();
    for (auto _ : state) {
        EdgeBandPicker picker(h);
        picker.setMaterialCode(lastMaterial());
        picker.show();
        QApplication::processEvents(); // the first paint
        if (picker.catalogueGrid()->model()->rowCount() != static_cast<int>(kBands) + 1 ||
            picker.recommended().size() != 15)
            state.SkipWithError("the picker did not show the catalogue");
        state.PauseTiming();
        picker.hide();
        state.ResumeTiming();
    }
}

// The picker is built and shown once, before the loop, so each pass times only the filter and its
// repaint.
void filterCase(benchmark::State& state)
{
    EdgeBandPicker picker(host());
    picker.show();
    QApplication::processEvents();
    auto* label = picker.findChild<QLineEdit*>(QStringLiteral("Edit4"));
    auto* thickness = picker.findChild<QLineEdit*>(QStringLiteral("Edit5"));
    bool narrow = false;
    for (auto _ : state) {
        // Alternately a label and thickness filter and none, so each pass rebuilds the list.
        narrow = !narrow;
        label->setText(narrow ? QStringLiteral("HRAST") : QString());
        thickness->setText(narrow ? QStringLiteral("0.45") : QString());
        picker.applyFilter();
        QApplication::processEvents(); // the repaint
    }
    // This runs after the loop, so it checks whichever filter state the last pass left: narrowed
    // after an odd number of passes, empty after an even one.
    if (picker.choice().size() == 0)
        state.SkipWithError("the filter found nothing");
}

// Each pass resets the field untimed to PVC-0499. The timed part is one 9 sent as a press and a
// release, as typing would deliver it.
void searchKeystrokeCase(benchmark::State& state)
{
    EdgeBandPicker picker(host());
    picker.show();
    QApplication::processEvents();
    auto* field = picker.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    field->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        field->setText(QStringLiteral("PVC-0499"));
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
    // The found band counts whether the current cell or column 1 of the current row holds
    // PVC-04999.
    const QModelIndex current = picker.catalogueGrid()->currentIndex();
    if (current.data().toString() != QStringLiteral("PVC-04999") &&
        picker.catalogueGrid()->model()->index(current.row(), 1).data().toString() != QStringLiteral("PVC-04999"))
        state.SkipWithError("the search did not find the band");
}

// The same material code is set on every pass, so each pass repeats the full rebuild of the
// recommendations for the last table line.
void recommendationsCase(benchmark::State& state)
{
    EdgeBandPicker picker(host());
    picker.show();
    QApplication::processEvents();
    for (auto _ : state) {
        picker.setMaterialCode(lastMaterial());
        benchmark::DoNotOptimize(picker.recommended().data());
    }
    if (picker.recommended().size() != 15)
        state.SkipWithError("the material's line was not found");
}

// Real time is reported because the event processing inside the loop is part of what is measured.
BENCHMARK(openCase)->Name("gui_edge_band_picker_open")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(filterCase)->Name("gui_edge_band_picker_filter")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(searchKeystrokeCase)
    ->Name("gui_edge_band_picker_search_keystroke")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(recommendationsCase)
    ->Name("gui_edge_band_picker_recommendations")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace korvadel::bench
