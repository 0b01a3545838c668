// The element grid model's editing side: which cells are typed into, what typing does to the
// element, and the row announcements the job window makes around its commands.

#include "jobwindow/element_grid_model.h"

#include "model/element_commands.h"
#include "model/element_editing.h"
#include "platform/stored_text.h"

namespace korvadel {

Qt::ItemFlags ElementGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editMode_ && index.isValid() && index.row() >= 1 && isTypedColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ElementGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) ||
        static_cast<std::size_t>(index.row()) > job_.elements.size())
        return false;
    const long position = index.row();
    const CellEdit edit = editElementCell(job_.elements[static_cast<std::size_t>(position - 1)], index.column(),
                                          toStored(value.toString()), lengthUnit_());
    switch (edit.outcome) {
    case CellEditOutcome::Refused:
        if (refused_)
            refused_();
        return false;
    case CellEditOutcome::ReadOnly:
        return false;
    case CellEditOutcome::Unchanged:
        return true;
    case CellEditOutcome::Changed:
        break;
    }
    if (!run_)
        return false;
    run_(std::make_unique<EditElementCommand>(position, edit.after));
    // The area follows the sizes; a range leaves the open editor's text alone.
    elementsChanged(position, position);
    return true;
}

void ElementGridModel::setEditHandlers(std::function<void(std::unique_ptr<JobCommand>)> run,
                                       std::function<void()> refused)
{
    run_ = std::move(run);
    refused_ = std::move(refused);
}

void ElementGridModel::beginInsertElements(long first, long last)
{
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
}

void ElementGridModel::endInsertElements()
{
    endInsertRows();
}

void ElementGridModel::beginRemoveElements(long first, long last)
{
    beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
}

void ElementGridModel::endRemoveElements()
{
    endRemoveRows();
}

void ElementGridModel::elementsChanged(long first, long last, int firstColumn, int lastColumn)
{
    if (first > last || first < 0)
        return;
    emit dataChanged(index(static_cast<int>(first), firstColumn), index(static_cast<int>(last), lastColumn),
                     {Qt::DisplayRole});
}

} // namespace korvadel
