#include "jobwindow/grid_copy.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <string>
#include <vector>

#include "platform/ui_services.h"
#include "util/text_tools.h"

namespace korvadel {

void copyGridToClipboard(const QTableView* grid, UiServices& ui, bool wholeGrid)
{
    const QAbstractItemModel* model = grid->model();
    // Grid rows: the header is row 0, model row r is grid row r + 1.
    int top = 0;
    int bottom = model->rowCount();
    int left = 0;
    int right = model->columnCount() - 1;
    const bool rangeSelection = grid->selectionMode() == QAbstractItemView::ContiguousSelection ||
                                grid->selectionMode() == QAbstractItemView::ExtendedSelection;
    if (rangeSelection && !wholeGrid) {
        const QItemSelection selection = grid->selectionModel()->selection();
        if (selection.isEmpty())
            return;
        const QItemSelectionRange& range = selection.first();
        top = range.top() + 1;
        bottom = range.bottom() + 1;
        left = range.left();
        right = range.right();
    }
    std::vector<std::vector<std::string>> cells;
    for (int row = top; row <= bottom; ++row) {
        std::vector<std::string>& line = cells.emplace_back();
        for (int column = left; column <= right; ++column) {
            const QVariant v = row == 0 ? model->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                        : model->data(model->index(row - 1, column), Qt::DisplayRole);
            line.push_back(v.toString().toStdString());
        }
    }
    ui.setClipboardText(QString::fromStdString(gridToText(cells)));
}

} // namespace korvadel
