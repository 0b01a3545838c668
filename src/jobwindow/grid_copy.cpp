/*
 * Copies a table view's cells to the clipboard as text. It picks the grid rows and the span of
 * columns, then reads each cell's display text from the model, taking the header's text for grid
 * row 0. The rows go to gridToText, and UiServices puts the result on the clipboard.
 */
#include "jobwindow/grid_copy.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui_services.h"
#include "util/text_tools.h"

namespace korvadel {

void copyGridToClipboard(const QTableView* grid, UiServices& ui, bool wholeGrid)
{
    const QAbstractItemModel* model = grid->model();
    // Grid rows: the header is row 0, model row r is grid row r + 1.
    std::vector<int> gridRows;
    // By default: every grid row, header included, and every column.
    for (int row = 0; row <= model->rowCount(); ++row)
        gridRows.push_back(row);
    int left = 0;
    int right = model->columnCount() - 1;
    // Only views that allow range selection copy their selection; a view in any other selection
    // mode always copies the whole grid.
    const bool rangeSelection = grid->selectionMode() == QAbstractItemView::ContiguousSelection ||
                                grid->selectionMode() == QAbstractItemView::ExtendedSelection;
    if (rangeSelection && !wholeGrid) {
        const QItemSelection selection = grid->selectionModel()->selection();
        // An empty selection leaves the clipboard as it was.
        if (selection.isEmpty())
            return;
        // The highlighted rows, in grid order, whether neighbours or not; the columns they span.
        std::vector<bool> marked(static_cast<std::size_t>(model->rowCount()) + 1, false);
        left = selection.first().left();
        right = selection.first().right();
        for (const QItemSelectionRange& range : selection) {
            // The columns form one span across all ranges: ranges in columns 1..2 and 4..4 copy
            // columns 1..4, including column 3 between them.
            left = std::min(left, range.left());
            right = std::max(right, range.right());
            for (int row = range.top(); row <= range.bottom(); ++row)
                marked[static_cast<std::size_t>(row) + 1] = true;
        }
        gridRows.clear();
        for (std::size_t row = 0; row < marked.size(); ++row)
            if (marked[row])
                gridRows.push_back(static_cast<int>(row));
    }
    std::vector<std::vector<std::string>> cells;
    for (const int row : gridRows) {
        std::vector<std::string>& line = cells.emplace_back();
        for (int column = left; column <= right; ++column) {
            // Grid row 0 reads the header; any other grid row r reads model row r - 1.
            const QVariant v = row == 0 ? model->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                        : model->data(model->index(row - 1, column), Qt::DisplayRole);
            line.push_back(v.toString().toStdString());
        }
    }
    ui.setClipboardText(QString::fromStdString(gridToText(cells)));
}

} // namespace korvadel
