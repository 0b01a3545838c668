// Two job windows on boards of different sizes and prices: each window's statistics, cutting
// layout and quote come from its own current material, whichever window was active last, while
// Setup.Dat carries the material of the window made current last.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "gui_fixture.h"
#include "jobwindow/cutting_layout.h"
#include "jobwindow/job_quote.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "jobwindow/materials_page.h"
#include "layout/quote.h"
#include "model/screens/job_settings.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing {
namespace {

BoardMaterial board(const char* code, const char* label, std::int32_t length, std::int32_t width, std::uint8_t grain,
                    double price)
{
    BoardMaterial b = catalogueBoard(code, label);
    b.setLength(length);
    b.setWidth(width);
    b.setGrain(grain);
    b.setPricePerSquareMetre(price);
    return b;
}

// What a window shows of its job, and what the job settings should make of it.
struct Expected {
    const char* code;
    QString minimumBoards; // statistics row "03": the area on the usable board
    QString boardSize;     // row "04"
    QString price;         // row "05"
    QString totalPrice;    // row "06"
    std::size_t boards;    // of the cutting layout
    std::int32_t usableLength;
    double boardPrice; // the quote's price of one board
    bool grain;
};

class JobSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        SettingsBlock settings = workshopSettings();
        settings.setRoundingExponent(-2);
        settings.setSawKerf(4);
        settings.setTrimSet(1, {10, 10, 5, 5});
        settings.setTrimSetSelector(0);
        folder.writeSettings(settings);
        writeRecords(folder.file(QStringLiteral("Table.T01")),
                     std::vector<BoardMaterial>{board("IV18", "Iverica", 2800, 2070, 1, 10.0),
                                                board("MDF", "Medijapan", 1000, 800, 0, 25.0)});
        main = startMainWindow(ui, folder);
        ASSERT_TRUE(main);
        // Each job: pieces on its material and one without a material, which takes the current one.
        one = jobOn("IV18", makeElement(1000, 500, 3), makeElement(1000, 500, 1)); // 2.00 m²
        two = jobOn("MDF", makeElement(480, 380, 4), makeElement(480, 380, 2));    // 1.09 m²
        ui.events.clear();
    }

    JobWindow* jobOn(const char* code, Element onMaterial, Element withoutMaterial)
    {
        JobWindow* w = main->commands().newJob();
        MaterialChoiceBox* catalogue = w->catalogueChoice();
        catalogue->setCurrentIndex(catalogue->findText(QString::fromLatin1(code) + QStringLiteral(" ("),
                                                       Qt::MatchStartsWith | Qt::MatchCaseSensitive));
        w->materialsPage()->addSelectedMaterial();
        EXPECT_EQ(w->job().currentMaterialCode, code);
        onMaterial.setMaterialIndex(1);
        w->job().elements = {onMaterial, withoutMaterial};
        w->refreshElementGrid();
        return w;
    }

    static QStringList statistics(JobWindow* w)
    {
        // As the entry form's confirmation and new settings refresh it, active or not.
        w->refreshStatistics();
        QStringList figures;
        const QAbstractItemModel* model = w->statisticsGrid()->model();
        for (int r = 3; r <= 6; ++r)
            figures << model->index(r, 2).data().toString();
        return figures;
    }

    static std::shared_ptr<const CuttingLayout::Result> layoutOf(JobWindow* w)
    {
        CuttingLayout* layout = w->findChild<CuttingLayout*>();
        (void)layout->current(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return layout->current(false) != nullptr; }, 20000));
        return layout->current(false);
    }

    void expectOwnFigures(JobWindow* w, const Expected& e)
    {
        SCOPED_TRACE(e.code);
        EXPECT_EQ(statistics(w).join(QStringLiteral(" | ")).toStdString(),
                  QStringList({e.minimumBoards, e.boardSize, e.price, e.totalPrice})
                      .join(QStringLiteral(" | "))
                      .toStdString());
        const JobSettings settings = w->jobSettings();
        EXPECT_EQ(settings.usableBoardLength(), e.usableLength);
        EXPECT_EQ(settings.grainDefault(), e.grain);

        const std::shared_ptr<const CuttingLayout::Result> result = layoutOf(w);
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->layout.materials.size(), 1u);
        EXPECT_EQ(result->layout.materials[0].code, e.code);
        EXPECT_EQ(result->layout.materials[0].sheet.usableLength(), e.usableLength);
        EXPECT_EQ(result->layout.boards.size(), e.boards);
        EXPECT_TRUE(result->layout.notPlaced.empty());
        // The line under the statistics grid puts the area's minimum beside the layout's boards.
        EXPECT_TRUE(w->findChild<CuttingLayout*>()->statisticsLine()->text().startsWith(
            QStringLiteral("Minimalan broj tabli po povrsini: %1  |  po krojnoj listi: %2  ([01] %3: %2,")
                .arg(e.minimumBoards)
                .arg(e.boards)
                .arg(QString::fromLatin1(e.code))));

        const std::optional<layout::Quote> quote = w->findChild<JobQuote*>()->current();
        ASSERT_TRUE(quote.has_value());
        ASSERT_FALSE(quote->lines.empty());
        const layout::QuoteLine& boards = quote->lines.front();
        EXPECT_EQ(boards.kind, layout::QuoteLineKind::Board);
        EXPECT_EQ(boards.code, e.code);
        EXPECT_EQ(boards.quantity, static_cast<double>(e.boards));
        EXPECT_DOUBLE_EQ(boards.unitPrice, e.boardPrice);
    }

    FakeUiServices ui;
    ProgramFolder folder;
    std::unique_ptr<MainWindow> main;
    JobWindow* one = nullptr;
    JobWindow* two = nullptr;
};

TEST_F(JobSettingsTest, EachWindowsFiguresAreItsOwnWhicheverWasActiveLast)
{
    // 2.00 m² on 2780 x 2060 (5.73 m²); 1.09 m² on 980 x 790 (0.77 m²), four pieces a board.
    const Expected onIverica{"IV18", "1", "2800 mm  x  2070 mm", "10.00", "20.00", 1, 2780, 57.96, true};
    const Expected onMedijapan{"MDF", "2", "1000 mm  x  800 mm", "25.00", "27.25", 2, 980, 20.0, false};
    for (JobWindow* last : {one, two, one}) {
        main->mdiArea()->setActiveSubWindow(last);
        ASSERT_EQ(main->activeJobWindow(), last);
        expectOwnFigures(one, onIverica);
        expectOwnFigures(two, onMedijapan);
        // Setup.Dat, which the optimiser reads, carries the material of the window made current last.
        const SettingsBlock& carried = main->settings();
        EXPECT_EQ(carried.boardLength(), last == one ? 2800 : 1000);
        EXPECT_EQ(carried.usableBoardWidth(), last == one ? 2060 : 790);
        EXPECT_EQ(carried.boardPricePerSquareMetre(), last == one ? 10.0 : 25.0);
        EXPECT_EQ(carried.materialLabel(), last == one ? "Iverica" : "Medijapan");
        EXPECT_EQ(carried.materialCataloguePosition(), last == one ? 2 : 3);
    }

    // The quick entry of the window not active takes its own board's grain default afterwards.
    ASSERT_EQ(main->activeJobWindow(), one);
    two->firstEntryField()->setText(QStringLiteral("400"));
    two->widthEntryField()->setText(QStringLiteral("300"));
    two->quantityEntryField()->setText(QStringLiteral("1"));
    two->followGrainBox()->setChecked(true);
    two->elementsPage()->addQuickElement();
    EXPECT_EQ(two->job().elements.size(), 3u);
    EXPECT_FALSE(two->followGrainBox()->isChecked());
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace korvadel::testing
