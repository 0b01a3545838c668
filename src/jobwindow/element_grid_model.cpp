#include "jobwindow/element_grid_model.h"

#include <QColor>
#include <QFont>

#include "platform/stored_text.h"
#include "util/numeric.h"

namespace korvadel {

namespace {

const char* const kHeaders[ElementGridModel::ColumnCount] = {"RB",  "DUZINA", "KT", "SIRINA", "KT",  "OZNAKA",
                                                             "POV", "T",      "P",  "ID",     "KOM", "MATERIJAL"};

QString bandPair(std::uint8_t first, std::uint8_t second)
{
    return QString::number(first) + QStringLiteral(", ") + QString::number(second);
}

} // namespace

ElementGridModel::ElementGridModel(const Job& job, std::function<int()> lengthUnit, QObject* parent)
    : QAbstractTableModel(parent), job_(job), lengthUnit_(std::move(lengthUnit))
{
}

int ElementGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(job_.elements.size()) + 1;
}

int ElementGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ElementGridModel::cellText(long position, int column) const
{
    if (position < 1 || position > static_cast<long>(job_.elements.size()))
        return {};
    const Element& e = job_.elements[static_cast<std::size_t>(position - 1)];
    switch (column) {
    case Rb:
        return QString::number(position);
    case Length:
        return QString::fromStdString(FormatLength(e.length(), lengthUnit_()));
    case LengthBands:
        return bandPair(e.edgeTop(), e.edgeBottom());
    case Width:
        return QString::fromStdString(FormatLength(e.width(), lengthUnit_()));
    case WidthBands:
        return bandPair(e.edgeLeft(), e.edgeRight());
    case Label:
        return fromStored(e.labelView());
    case Area:
        return QString::fromStdString(FormatDecimal(0, 2, static_cast<double>(e.length()) * e.width() / 1000000.0)) +
               QStringLiteral(" m²");
    case Texture:
        if (e.texture() != 0)
            return QStringLiteral("+");
        return editMode_ ? QString() : QStringLiteral("-");
    case Priority:
        if (e.priority() == 0)
            return {};
        return editMode_ ? QStringLiteral("+") : QStringLiteral("*");
    case InfoId:
        return e.addInfoId() > 0 ? QString::number(e.addInfoId()) : QString();
    case Quantity:
        return QString::number(e.quantity());
    case Material: {
        const std::uint16_t index = e.materialIndex();
        if (index >= 1 && index <= job_.materials.size())
            return fromStored(job_.materials[index - 1u].code());
        return QStringLiteral("INDEX - ") + QString::number(index);
    }
    default:
        return {};
    }
}

QVariant ElementGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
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
        return QString::fromLatin1(kHeaders[section]);
    return {};
}

void ElementGridModel::setEditMode(bool on)
{
    if (editMode_ == on)
        return;
    editMode_ = on;
    if (rowCount() > 1)
        emit dataChanged(index(1, Texture), index(rowCount() - 1, Priority), {Qt::DisplayRole});
}

void ElementGridModel::refresh()
{
    beginResetModel();
    endResetModel();
}

} // namespace korvadel
