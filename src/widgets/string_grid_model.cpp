/*
 * Serves a read-only table whose model row 0 is blank and whose rows 1..count_ come either from a
 * stored vector or from a callback. rowAt picks between the two and keeps the callback's last row.
 * Each setter resets the model and drops that kept row.
 */
#include "widgets/string_grid_model.h"

namespace korvadel {

StringGridModel::StringGridModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers))
{
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    // One more than count_, for the blank first row: 3 rows of data make a grid of 4.
    return parent.isValid() ? 0 : count_ + 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    // Row 0 and any row past count_ give no data, which keeps the top row blank.
    if (!index.isValid() || index.row() < 1 || index.row() > count_)
        return {};
    const Row& row = rowAt(index.row() - 1);
    switch (role) {
    case Qt::DisplayRole:
        // A row with fewer cells than there are headers shows empty text in the remaining columns.
        return index.column() < row.cells.size() ? row.cells.at(index.column()) : QString();
    case Qt::BackgroundRole:
        return row.background.isValid() ? QVariant(row.background) : QVariant();
    case Qt::ForegroundRole:
        return row.text.isValid() ? QVariant(row.text) : QVariant();
    default:
        return {};
    }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
        return headers_.at(section);
    return {};
}

void StringGridModel::setRows(QVector<Row> rows)
{
    beginResetModel();
    // Clearing the callback sends rowAt to rows_. Resetting cachedRow_ in both setters keeps a row
    // built from an earlier source from being returned.
    source_ = nullptr;
    rows_ = std::move(rows);
    count_ = static_cast<int>(rows_.size());
    cachedRow_ = -1;
    endResetModel();
}

void StringGridModel::setRowSource(int count, std::function<Row(int)> rowAt)
{
    beginResetModel();
    rows_.clear();
    source_ = std::move(rowAt);
    count_ = count;
    cachedRow_ = -1;
    endResetModel();
}

const StringGridModel::Row& StringGridModel::rowAt(int k) const
{
    if (!source_)
        return rows_.at(k);
    // The callback runs only when another row is asked for; the columns of one row reuse cached_.
    if (k != cachedRow_) {
        cached_ = source_(k);
        cachedRow_ = k;
    }
    return cached_;
}

} // namespace korvadel
