/*
 * Serves the job's elements to a table view as text, with an extra row 0 ahead of them, so element
 * k sits on row k + 1. The model keeps a reference to the job and reads it on each request;
 * callers announce changes through refresh, elementInserted and elementChanged. The cell text
 * depends on the current length unit and on the edit mode.
 */
#include "jobwindow/element_grid_model.h"

#include <QColor>
#include <QFont>

#include "model/screens/element_grid_text.h"
#include "platform/stored_text.h"

namespace korvadel {

ElementGridModel::ElementGridModel(const Job& job, std::function<int()> lengthUnit, QObject* parent)
    : QAbstractTableModel(parent), job_(job), lengthUnit_(std::move(lengthUnit))
{
}

int ElementGridModel::rowCount(const QModelIndex& parent) const
{
    // The extra row means an empty job still shows one row.
    return parent.isValid() ? 0 : static_cast<int>(job_.elements.size()) + 1;
}

int ElementGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ElementGridModel::cellText(long position, int column) const
{
    // lengthUnit_ is called for each cell, so a changed unit shows on the next redraw.
    const std::string text = elementCellText(job_, position, column, lengthUnit_(), editMode_);
    return column == Area ? fromFigureText(text) : fromStored(text);
}

QVariant ElementGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(index.row(), index.column());
    case Qt::ForegroundRole:
        if (index.column() == InfoId)
            return QColor(165, 165, 165);
        return {};
    default:
        return {};
    }
}

QVariant ElementGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("Grids", fromStored(elementGridHeader(section)).toUtf8().constData());
    return {};
}

void ElementGridModel::setEditMode(bool on)
{
    if (editMode_ == on)
        return;
    editMode_ = on;
    // Only rows 1 onward and the columns from Texture to Priority are redrawn; with no elements
    // there is nothing to redraw.
    if (rowCount() > 1)
        emit dataChanged(index(1, Texture), index(rowCount() - 1, Priority), {Qt::DisplayRole});
}

void ElementGridModel::refresh()
{
    // Nothing happens between begin and end: the reset makes views read every row again after the
    // job changed elsewhere.
    beginResetModel();
    endResetModel();
}

void ElementGridModel::elementInserted(std::size_t index)
{
    // The list holds the element already; the row range announced is the one it now occupies.
    const int row = static_cast<int>(index) + 1;
    beginInsertRows({}, row, row);
    endInsertRows();
}

void ElementGridModel::elementChanged(std::size_t index)
{
    const int row = static_cast<int>(index) + 1;
    // No roles are given, so views treat every role of the row as changed.
    emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
}

} // namespace korvadel
