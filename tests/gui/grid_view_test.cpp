// What a grid shows after rows come and go: the rows it moves as pixels and the scroll bar it
// leaves unpainted must look as a full repaint would draw them.

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "widgets/grid_view.h"

namespace korvadel::testing {
namespace {

// A grid of numbered rows in a window of its own, shown on the offscreen screen.
class ShownGrid {
  public:
    // Starts with 0 rows and 3 columns and appends the numbered rows before the grid exists, so
    // the grid is built on a full model.
    explicit ShownGrid(int rows) : model_(new QStandardItemModel(0, 3))
    {
        for (int r = 0; r < rows; ++r)
            model_->appendRow(row(QStringLiteral("row %1").arg(r)));
        auto* layout = new QVBoxLayout(&window_);
        // The model, a fresh colour set and the window as parent go to createGrid; the field
        // comment on model_ says the grid then owns the model.
        grid_ = createGrid(
            {.name = QStringLiteral("SG"), .initialWidths = {60, 80, 40}, .sampleTexts = {}, .leftAlignedColumns = {1}},
            model_, std::make_shared<GridColours>(), &window_);
        layout->addWidget(grid_);
        // At 260 by 220 pixels only part of a 200-row list fits, so the view has to scroll.
        window_.resize(260, 220);
        window_.show();
        // Waits until the window is exposed, so grabWindow has pixels to return.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        settle();
    }

    [[nodiscard]] static QList<QStandardItem*> row(const QString& text)
    {
        return {new QStandardItem(text), new QStandardItem(text + QStringLiteral(" b")),
                new QStandardItem(QStringLiteral("c"))};
    }

    [[nodiscard]] QStandardItemModel& model() { return *model_; }
    [[nodiscard]] QTableView& grid() { return *grid_; }

    // The window's pixels as they are on the screen, not as a fresh rendering would draw them.
    [[nodiscard]] QImage onScreen() const
    {
        // Grabbing the screen keeps any pixels the grid moved instead of repainting. RGB32 gives
        // both images one format for the == comparison.
        return window_.screen()->grabWindow(window_.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The same window drawn anew from the model.
    [[nodiscard]] QImage repainted()
    {
        // Schedules a paint of every child, so no moved pixels survive into this image.
        for (QWidget* w : window_.findChildren<QWidget*>())
            w->update();
        settle();
        return onScreen();
    }

    static void settle()
    {
        // Handling posted events can post further ones, so a single round may not flush them all.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

  private:
    QWidget window_;
    QStandardItemModel* model_; // owned by the grid
    QTableView* grid_ = nullptr;
};

TEST(GridView, RowsThatComeAndGoShowAsAFullRepaintDrawsThem)
{
    struct Case {
        const char* name;
        int scrollTo;  // first row in view before the change
        int selectRow; // -1: none
        std::function<void(QStandardItemModel&)> change;
    };
    const auto insertAt = [](int at, int count) {
        return [at, count](QStandardItemModel& m) {
            for (int i = 0; i < count; ++i)
                m.insertRow(at, ShownGrid::row(QStringLiteral("new %1").arg(i)));
        };
    };
    const auto removeAt = [](int at, int count) {
        return [at, count](QStandardItemModel& m) { m.removeRows(at, count); };
    };
    // Worked cases: removing rows 20 to 22 moves the selected row 25 up to 22. Removing 170 of 200
    // rows from row 20 leaves 30, so the scroll handle grows.
    const Case cases[] = {
        {"one row inserted in view", 0, -1, insertAt(3, 1)},
        {"one row removed in view", 0, -1, removeAt(3, 1)},
        {"three rows removed at the top of the view", 20, 25, removeAt(20, 3)},
        {"two rows inserted under the selection", 10, 12, insertAt(11, 2)},
        {"a row inserted above the view", 40, 45, insertAt(0, 1)},
        {"a row removed above the view", 40, -1, removeAt(2, 1)},
        {"a row inserted below the view", 0, 2, insertAt(150, 1)},
        {"the last row removed with the end in view", 199, 199, removeAt(199, 1)},
        {"most rows removed: the scroll handle grows", 0, -1, removeAt(20, 170)},
        {"rows appended at the end, each scrolled to as an entry is", 190, 199,
         [](QStandardItemModel& m) {
             // Reaches the grid through the model's QObject parent, the grid that owns the model.
             auto* grid = qobject_cast<QTableView*>(m.parent());
             for (int i = 0; i < 3; ++i) {
                 m.appendRow(ShownGrid::row(QStringLiteral("entry %1").arg(i)));
                 grid->setCurrentIndex(m.index(m.rowCount() - 1, 0));
                 grid->scrollTo(grid->currentIndex());
             }
         }},
        {"a row inserted in view, the end scrolled to", 190, 199,
         [](QStandardItemModel& m) {
             auto* grid = qobject_cast<QTableView*>(m.parent());
             m.insertRow(195, ShownGrid::row(QStringLiteral("sorted in")));
             grid->setCurrentIndex(m.index(m.rowCount() - 1, 0));
             grid->scrollTo(grid->currentIndex());
         }},
        {"the first row inserted into an empty list", 0, -1,
         [](QStandardItemModel& m) {
             // Emptied and settled first, so the grid has already drawn an empty list when the
             // first row arrives.
             m.removeRows(0, m.rowCount());
             ShownGrid::settle();
             m.appendRow(ShownGrid::row(QStringLiteral("only")));
         }},
    };
    for (const Case& c : cases) {
        // A fresh 200-row grid for each case, so one change never carries into the next.
        ShownGrid shown(200);
        QTableView& grid = shown.grid();
        grid.verticalScrollBar()->setValue(c.scrollTo);
        if (c.selectRow >= 0)
            grid.selectRow(c.selectRow);
        // Settles before the change so the scroll and the selection are already painted, and only
        // the change moves pixels.
        ShownGrid::settle();
        c.change(shown.model());
        ShownGrid::settle();
        // Grabbed before repainted(), which would paint over whatever the grid left behind.
        const QImage after = shown.onScreen();
        ASSERT_FALSE(after.isNull()) << c.name;
        EXPECT_TRUE(after == shown.repainted()) << c.name;
    }
}

// The grid outlines every cell on the cell's own edge pixels and nothing beyond the last column.
TEST(GridView, OutlinesEveryCellOnItsEdgePixels)
{
    ShownGrid shown(5);
    QTableView& grid = shown.grid();
    // With no selection, highlighted cells cannot hide the outline colour.
    grid.clearSelection();
    const QImage image = shown.repainted();
    // visualRect is in viewport coordinates but the image is the whole window, hence the offset.
    const QPoint origin = grid.viewport()->mapTo(grid.window(), QPoint(0, 0));
    const QColor base = grid.viewport()->palette().color(QPalette::Base);
    for (int r = 0; r < shown.model().rowCount(); ++r)
        for (int c = 0; c < shown.model().columnCount(); ++c) {
            const QRect cell = grid.visualRect(shown.model().index(r, c)).translated(origin);
            // Four corners plus the middle of the top and left edges must all be black.
            for (const QPoint p : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight(),
                                   QPoint(cell.center().x(), cell.top()), QPoint(cell.left(), cell.center().y())})
                ASSERT_EQ(image.pixelColor(p), QColor(Qt::black)) << r << "," << c;
            // One pixel in from the corner is already Base, so the outline there is no thicker
            // than one pixel.
            EXPECT_EQ(image.pixelColor(cell.topLeft() + QPoint(1, 1)), base) << r << "," << c;
        }
    // Column 2 is the last of three; the pixel right of its edge must be Base, not an outline.
    const QRect last = grid.visualRect(shown.model().index(0, 2)).translated(origin);
    EXPECT_EQ(image.pixelColor(last.topRight() + QPoint(1, 0)), base);
    // Row 4 is the last of five; the pixel under it is checked the same way.
    const QRect bottom = grid.visualRect(shown.model().index(4, 0)).translated(origin);
    EXPECT_EQ(image.pixelColor(bottom.bottomLeft() + QPoint(0, 1)), base);
}

} // namespace
} // namespace korvadel::testing
