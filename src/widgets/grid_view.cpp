#include "widgets/grid_view.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <optional>

namespace korvadel {

namespace {

// Puts the current cell and the selection back after the rows were rebuilt. A current cell
// that no longer exists moves to the last row and the selection shrinks to it; otherwise the
// selection is kept, each of its pieces cut to the rows that are left (rows picked one by one
// stay apart: never the span from the first to the last).
void restoreCurrentCell(QTableView* grid, QAbstractItemModel* model, int row, int column,
                        const QVector<QRect>& selection)
{
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    if (rows == 0 || columns == 0)
        return;
    if (row < 0 || column < 0) {
        grid->setCurrentIndex(model->index(0, 0));
        return;
    }
    const int currentColumn = std::min(column, columns - 1);
    QItemSelection kept;
    for (QRect piece : selection) {
        piece &= QRect(0, 0, columns, rows);
        if (!piece.isNull())
            kept.select(model->index(piece.top(), piece.left()), model->index(piece.bottom(), piece.right()));
    }
    if (row >= rows || kept.isEmpty()) {
        grid->setCurrentIndex(model->index(std::min(row, rows - 1), currentColumn));
        return;
    }
    QItemSelectionModel* selectionModel = grid->selectionModel();
    selectionModel->setCurrentIndex(model->index(row, currentColumn), QItemSelectionModel::NoUpdate);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (grid->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    selectionModel->select(kept, flags);
}

// A scroll bar that repaints only when what it shows changes. A row more or less in a long list
// changes its range but rarely moves its handle by a pixel, and a scroll bar's gradients cost as
// much to draw as the rows that changed.
class GridScrollBar final : public QScrollBar {
  public:
    using QScrollBar::QScrollBar;

  protected:
    void sliderChange(SliderChange change) override
    {
        if (change == SliderRangeChange || change == SliderValueChange) {
            if (look() == shown_)
                return;
        }
        QScrollBar::sliderChange(change);
    }

    void paintEvent(QPaintEvent* event) override
    {
        shown_ = look();
        QScrollBar::paintEvent(event);
    }

  private:
    struct Look {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look&) const = default;
    };

    [[nodiscard]] Look look() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum()};
    }

    std::optional<Look> shown_;
};

} // namespace

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    setVerticalScrollBar(new GridScrollBar(Qt::Vertical, this));
    // A changed row count lays out and repaints the whole table; an insertion or removal only
    // moves the rows from the first one it touches.
    QObject::disconnect(verticalHeader(), &QHeaderView::sectionCountChanged, this, nullptr);
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, &GridView::rowCountChanged);
}

void GridView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    for (const QMetaObject::Connection& c : modelConnections_)
        disconnect(c);
    modelConnections_.clear();
    if (model == nullptr)
        return;
    const auto moving = [this](const QModelIndex& parent, int first, int) {
        if (!parent.isValid())
            firstMovedRow_ = firstMovedRow_ < 0 ? first : std::min(firstMovedRow_, first);
    };
    const auto moved = [this] { firstMovedRow_ = -1; };
    modelConnections_ = {connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, moving),
                         connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, moving),
                         connect(model, &QAbstractItemModel::rowsInserted, this, moved),
                         connect(model, &QAbstractItemModel::rowsRemoved, this, moved)};
}

void GridView::rowCountChanged(int oldCount, int newCount)
{
    const int first = firstMovedRow_;
    const QHeaderView* rows = verticalHeader();
    // Rows all of one height can be moved as pixels; anything else is laid out anew.
    const bool uniform = !rows->sectionsHidden() && rows->length() == newCount * rows->defaultSectionSize();
    if (first < 0 || !uniform) {
        scheduleDelayedItemsLayout();
        return;
    }
    // Where the first moved row was, or the end of the rows when the last ones went.
    int top = -1;
    if (first < model()->rowCount())
        top = rowViewportPosition(first);
    else if (first > 0)
        top = rowViewportPosition(first - 1) + rowHeight(first - 1);
    const int width = viewport()->width();
    const int height = viewport()->height();
    if (top < 0) {
        // A change above the rows in view moves them all.
        viewport()->update();
    } else if (top < height) {
        // The rows below move by the rows gone or come; what the move uncovers is repainted.
        const int shift = (newCount - oldCount) * rows->defaultSectionSize();
        viewport()->scroll(0, shift, QRect(0, top, width, height - top));
        movedUnpainted_ = true;
    }
    updateGeometries();
    // The new row count may have moved the rows' offset (a list scrolled to its end): the pixels
    // no longer stand where the rows are.
    if (rows->offset() != paintedOffset_) {
        viewport()->update();
        paintedOffset_ = rows->offset();
    }
}

void GridView::scrollContentsBy(int dx, int dy)
{
    const int before = verticalHeader()->offset();
    QTableView::scrollContentsBy(dx, dy);
    // The view moves the pixels by the change of the rows' offset it sees. An entry adds its row
    // and scrolls to it before anything is painted: the pixels may then stand at another offset
    // than the one the view moves them from (rows added at the end shift the offset of a list
    // scrolled to its end), or hold a strip not painted yet; moved once more, rows come out
    // squeezed together or drawn over each other. Such a view is painted anew instead.
    if (movedUnpainted_ || before != paintedOffset_)
        viewport()->update();
    paintedOffset_ = verticalHeader()->offset();
}

bool GridView::viewportFills(const QColor& background) const
{
    const QWidget* v = viewport();
    return v->autoFillBackground() && v->palette().color(v->backgroundRole()) == background;
}

void GridView::paintEvent(QPaintEvent* event)
{
    movedUnpainted_ = false;
    paintedOffset_ = verticalHeader()->offset();
    drawOutlines(event->rect());
    QTableView::paintEvent(event);
}

// The outlines of the cells within `area`: the top and bottom pixel row of every row and the
// left and right pixel column of every column, across the cells only (not the empty space
// beyond the last row or column). The cells then fill only their insides.
void GridView::drawOutlines(const QRect& area)
{
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    if (model() == nullptr || rows->count() == 0 || columns->count() == 0)
        return;
    const auto firstAndLast = [](const QHeaderView* h, int from, int to) {
        const int first = std::max(h->logicalIndexAt(from), 0);
        int last = h->logicalIndexAt(to);
        if (last < 0)
            last = h->count() - 1;
        return std::pair{first, last};
    };
    const auto [firstRow, lastRow] = firstAndLast(rows, area.top(), area.bottom());
    const auto [firstColumn, lastColumn] = firstAndLast(columns, area.left(), area.right());
    const int left = columnViewportPosition(firstColumn);
    const int right = columnViewportPosition(lastColumn) + columnWidth(lastColumn);
    const int top = rowViewportPosition(firstRow);
    const int bottom = rowViewportPosition(lastRow) + rowHeight(lastRow);
    if (right <= left || bottom <= top)
        return;
    QPainter painter(viewport());
    painter.setClipRect(area);
    for (int r = firstRow; r <= lastRow; ++r) {
        const int h = rowHeight(r);
        if (h <= 0)
            continue;
        const int y = rowViewportPosition(r);
        painter.fillRect(QRect(left, y, right - left, 1), Qt::black);
        painter.fillRect(QRect(left, y + h - 1, right - left, 1), Qt::black);
    }
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const int w = columnWidth(c);
        if (w <= 0)
            continue;
        const int x = columnViewportPosition(c);
        painter.fillRect(QRect(x, top, 1, bottom - top), Qt::black);
        painter.fillRect(QRect(x + w - 1, top, 1, bottom - top), Qt::black);
    }
}

QTableView* createGrid(const GridSetup& setup, QAbstractItemModel* model, std::shared_ptr<const GridColours> colours,
                       QWidget* parent)
{
    auto* grid = new GridView(parent);
    grid->setObjectName(setup.name);
    grid->setModel(model);
    model->setParent(grid);
    grid->setItemDelegate(new GridDelegate(std::move(colours), setup.leftAlignedColumns, grid));
    // The delegate outlines every cell itself.
    grid->setShowGrid(false);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(setup.rangeSelection ? QAbstractItemView::ContiguousSelection
                                                : QAbstractItemView::SingleSelection);
    setWholeRowSelection(grid, setup.wholeRowSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(10);
    grid->verticalHeader()->setDefaultSectionSize(18);

    QHeaderView* header = grid->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(5);
    header->setDefaultSectionSize(50);
    header->setStretchLastSection(false);
    const QFontMetrics cellMetrics(grid->font());
    const QFontMetrics headerMetrics(bold);
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = c < setup.initialWidths.size() ? setup.initialWidths.at(c) : 50;
        width = std::max(
            width,
            headerMetrics.horizontalAdvance(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 10);
        if (c < setup.sampleTexts.size())
            width = std::max(width, cellMetrics.horizontalAdvance(setup.sampleTexts.at(c)) + 8);
        header->resizeSection(c, width);
    }

    // A grid always has a current cell, the empty first row to begin with, so that the
    // highlight shows where the user is.
    if (model->rowCount() > 0 && model->columnCount() > 0)
        grid->setCurrentIndex(model->index(0, 0));

    // A refresh is a model reset, which would put every column back to the default width and
    // drop the current cell and the selection.
    struct Kept {
        QVector<int> widths;
        int row = -1;
        int column = -1;
        QVector<QRect> selection; // columns x, rows y
    };
    auto kept = std::make_shared<Kept>();
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, grid, [grid, header, kept] {
        kept->widths.clear();
        for (int c = 0; c < header->count(); ++c)
            kept->widths.push_back(header->sectionSize(c));
        const QModelIndex current = grid->selectionModel()->currentIndex();
        kept->row = current.isValid() ? current.row() : -1;
        kept->column = current.isValid() ? current.column() : -1;
        kept->selection.clear();
        for (const QItemSelectionRange& range : grid->selectionModel()->selection())
            kept->selection.push_back(QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom())));
    });
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid, header, model, kept] {
        for (int c = 0; c < kept->widths.size() && c < header->count(); ++c)
            header->resizeSection(c, kept->widths.at(c));
        restoreCurrentCell(grid, model, kept->row, kept->column, kept->selection);
    });
    return grid;
}

void setWholeRowSelection(QTableView* grid, bool on)
{
    grid->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

} // namespace korvadel
