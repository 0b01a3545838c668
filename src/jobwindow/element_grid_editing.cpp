// The element grid model's editing side: which cells are typed into, what typing does to the
// element, and the row announcements the job window makes around its commands.

#include "jobwindow/element_grid_model.h"

#include "model/commands/element_commands.h"
#include "model/screens/grid_editing_rules.h"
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
    const Element& current = job_.elements[static_cast<std::size_t>(position - 1)];
    // Something else changed the element meanwhile (an undo): the typing starts from it afresh.
    if (!typing_ || typing_->position != position || typing_->column != index.column() ||
        typing_->last.bytes() != current.bytes())
        typing_ = Typing{position, index.column(), current, current};
    const CellEdit edit = editElementCell(typing_->before, index.column(), toStored(value.toString()), lengthUnit_());
    if (edit.outcome == CellEditOutcome::ReadOnly)
        return false;
    // A refused text leaves the element as it was before the typing, not as the last keystroke
    // left it.
    if (edit.after.bytes() != current.bytes()) {
        if (!run_)
            return false;
        typing_->last = edit.after;
        run_(std::make_unique<EditElementCommand>(position, edit.after));
        // The area follows the sizes; a range leaves the open editor's text alone.
        elementsChanged(position, position);
    }
    typing_->zero = edit.outcome == CellEditOutcome::Zero;
    if (edit.outcome == CellEditOutcome::Refused) {
        if (refused_)
            refused_();
        return false;
    }
    return edit.outcome != CellEditOutcome::Zero;
}

void ElementGridModel::finishTyping(const QModelIndex& index)
{
    // The typing ended on a 0: the element kept its value, and the operator hears the refusal.
    if (typing_ && typing_->zero && typing_->position == index.row() && typing_->column == index.column() && refused_)
        refused_();
    typing_.reset();
}

void ElementGridModel::startTyping(const QModelIndex& index)
{
    typing_.reset();
    if (index.row() >= 1 && static_cast<std::size_t>(index.row()) <= job_.elements.size()) {
        const Element& element = job_.elements[static_cast<std::size_t>(index.row() - 1)];
        typing_ = Typing{index.row(), index.column(), element, element};
    }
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
