#include "jobwindow/grid_copy.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <string>
#include <vector>

#include "util/text_tools.h"

namespace korvadel {

QString gridText(const QTableView* grid, bool wholeGrid)
{
    const QAbstractItemModel* model = grid->model();
    int top = 0;
    int bottom = model->rowCount() - 1;
    int left = 0;
    int right = model->columnCount() - 1;
    bool withHeader = true;
    const QItemSelection selection = grid->selectionModel()->selection();
    if (!wholeGrid && !selection.isEmpty()) {
        top = selection.first().top();
        bottom = selection.first().bottom();
        left = selection.first().left();
        right = selection.first().right();
        for (const QItemSelectionRange& range : selection) {
            top = std::min(top, range.top());
            bottom = std::max(bottom, range.bottom());
            left = std::min(left, range.left());
            right = std::max(right, range.right());
        }
        withHeader = false;
    }
    std::vector<std::vector<std::string>> cells;
    if (withHeader) {
        std::vector<std::string>& header = cells.emplace_back();
        for (int c = left; c <= right; ++c)
            header.push_back(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    }
    for (int r = top; r <= bottom; ++r) {
        std::vector<std::string>& row = cells.emplace_back();
        for (int c = left; c <= right; ++c)
            row.push_back(model->index(r, c).data(Qt::DisplayRole).toString().toStdString());
    }
    return QString::fromStdString(gridToText(cells));
}

} // namespace korvadel
