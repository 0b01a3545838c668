/*
 * Paints every grid cell itself: each cell is filled and outlined in black, and cells outside
 * model row 0 also get their display text, left-aligned in the chosen columns and centred in the
 * others.
 */
#include "jobwindow/grid_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

namespace korvadel {

GridDelegate::GridDelegate(std::shared_ptr<const GridColours> colours, QSet<int> leftAlignedColumns, QObject* parent)
    : QStyledItemDelegate(parent), colours_(std::move(colours)), leftAligned_(std::move(leftAlignedColumns))
{
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A selected cell takes the shared selection colours and ignores the model's colours. An
    // unselected cell starts from the palette's base colour and black text, replaced by the
    // model's background and foreground roles when they hold a colour.
    const bool highlighted = (option.state & QStyle::State_Selected) != 0;
    QColor background = option.palette.color(QPalette::Base);
    QColor text = Qt::black;
    if (highlighted) {
        background = colours_->selectedBackground;
        text = colours_->selectedText;
    } else {
        if (const QVariant v = index.data(Qt::BackgroundRole); v.canConvert<QColor>())
            background = v.value<QColor>();
        if (const QVariant v = index.data(Qt::ForegroundRole); v.canConvert<QColor>())
            text = v.value<QColor>();
    }

    // save and restore keep the pen and font changes made here from reaching the view's later
    // painting.
    painter->save();
    const QRect r = option.rect;
    painter->fillRect(r, background);
    painter->setPen(QPen(Qt::black, 1));
    // Shrunk by one pixel so that the outline's right and bottom edges fall inside the cell's
    // rectangle.
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    // Row 0 is drawn as an empty outlined cell whatever its data holds; an empty text is not drawn
    // either.
    if (index.row() > 0) {
        const QString s = index.data(Qt::DisplayRole).toString();
        if (!s.isEmpty()) {
            painter->setPen(text);
            painter->setFont(option.font);
            // Left-aligned text is inset 2 pixels from the cell's left edge.
            if (leftAligned_.contains(index.column()))
                painter->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, s);
            else
                painter->drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, s);
        }
    }
    painter->restore();
}

} // namespace korvadel
