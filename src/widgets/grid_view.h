#pragma once
// Builds a grid of the job window: a QTableView with the header as its fixed row, rows 18
// pixels high, the shared drawing scheme and the given initial column widths.

#include <QTableView>

#include <memory>

#include "widgets/grid_delegate.h"

namespace korvadel {

struct GridSetup {
    QString name;               // the component name, e.g. "SG1"
    QVector<int> initialWidths; // columns beyond these keep the default of 50
    // A typical widest text per column: a column starts at least as wide as it and its header
    // need in the grid's font, so that nothing is clipped on a desktop with larger fonts.
    QStringList sampleTexts;
    QSet<int> leftAlignedColumns;
    bool rangeSelection = true;
    bool wholeRowSelection = true;
};

// The table of every grid. It draws the cells' one-pixel black outlines itself, once per repaint
// as whole rows and columns of lines, beneath the cells: outlining each cell on its own was most
// of a repaint's drawing calls.
class GridView final : public QTableView {
    Q_OBJECT
  public:
    explicit GridView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // Whether a cell of this background needs no fill of its own inside the outline: the
    // viewport fills every repaint with it before the cells are drawn.
    [[nodiscard]] bool viewportFills(const QColor& background) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void drawOutlines(const QRect& area);
    void rowCountChanged(int oldCount, int newCount);

    // The first row an insertion or removal in progress moves; -1 when none is.
    int firstMovedRow_ = -1;
    // Rows were moved as pixels and not painted since: a scroll now repaints the whole view.
    bool movedUnpainted_ = false;
    // The rows' vertical offset the viewport's pixels show.
    int paintedOffset_ = 0;
    QList<QMetaObject::Connection> modelConnections_;
};

[[nodiscard]] QTableView* createGrid(const GridSetup& setup, QAbstractItemModel* model,
                                     std::shared_ptr<const GridColours> colours, QWidget* parent);

// Whole-row or cell selection, keeping range selection as it was set up.
void setWholeRowSelection(QTableView* grid, bool on);

} // namespace korvadel
