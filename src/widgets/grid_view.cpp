#include "widgets/grid_view.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRect>

#include <algorithm>

namespace korvadel {

namespace {

// Puts the current cell and the selection back after the rows were rebuilt. A current cell
// that no longer exists moves to the last row and the selection shrinks to it; otherwise the
// selection is kept, cut to the rows that are left.
void restoreCurrentCell(QTableView* grid, QAbstractItemModel* model, int row, int column, QRect selection)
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
    selection &= QRect(0, 0, columns, rows);
    if (row >= rows || selection.isNull()) {
        grid->setCurrentIndex(model->index(std::min(row, rows - 1), currentColumn));
        return;
    }
    QItemSelectionModel* selectionModel = grid->selectionModel();
    selectionModel->setCurrentIndex(model->index(row, currentColumn), QItemSelectionModel::NoUpdate);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (grid->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    selectionModel->select(QItemSelection(model->index(selection.top(), selection.left()),
                                          model->index(selection.bottom(), selection.right())),
                           flags);
}

} // namespace

QTableView* createGrid(const GridSetup& setup, QAbstractItemModel* model, std::shared_ptr<const GridColours> colours,
                       QWidget* parent)
{
    auto* grid = new QTableView(parent);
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
        QRect selection; // columns x, rows y
    };
    auto kept = std::make_shared<Kept>();
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, grid, [grid, header, kept] {
        kept->widths.clear();
        for (int c = 0; c < header->count(); ++c)
            kept->widths.push_back(header->sectionSize(c));
        const QModelIndex current = grid->selectionModel()->currentIndex();
        kept->row = current.isValid() ? current.row() : -1;
        kept->column = current.isValid() ? current.column() : -1;
        kept->selection = QRect();
        for (const QItemSelectionRange& range : grid->selectionModel()->selection())
            kept->selection |= QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom()));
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
