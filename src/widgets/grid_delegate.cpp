#include "widgets/grid_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

namespace korvadel {

GridDelegate::GridDelegate(std::shared_ptr<const GridColours> colours, QSet<int> leftAlignedColumns, QObject* parent)
    : QStyledItemDelegate(parent), colours_(std::move(colours)), leftAligned_(std::move(leftAlignedColumns))
{
}

CellColours cellColours(const QStyleOptionViewItem& option, const QModelIndex& index, const GridColours& colours)
{
    if ((option.state & QStyle::State_Selected) != 0)
        return {colours.selectedBackground, colours.selectedText};
    CellColours c{option.palette.color(QPalette::Base), Qt::black};
    if (const QVariant v = index.data(Qt::BackgroundRole); v.canConvert<QColor>())
        c.background = v.value<QColor>();
    if (const QVariant v = index.data(Qt::ForegroundRole); v.canConvert<QColor>())
        c.text = v.value<QColor>();
    return c;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto [background, text] = cellColours(option, index, *colours_);

    painter->save();
    const QRect r = option.rect;
    painter->fillRect(r, background);
    // The one-pixel outline on the cell's edge pixels, as four filled strips: a stroked rectangle
    // takes the raster engine's pen path, which was a third of a grid's repaint.
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::black);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::black);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::black);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::black);
    if (index.row() > 0) {
        const QString s = index.data(Qt::DisplayRole).toString();
        if (!s.isEmpty()) {
            painter->setPen(text);
            painter->setFont(option.font);
            const QStaticText& shown = laidOut(s, option.font);
            const QSizeF size = shown.size();
            const bool left = leftAligned_.contains(index.column());
            const QRectF area = left ? QRectF(r.adjusted(2, 0, 0, 0)) : QRectF(r);
            const qreal x = left ? area.left() : area.left() + (area.width() - size.width()) / 2;
            const qreal y = area.top() + (area.height() - size.height()) / 2;
            // A text wider or taller than its cell is cut at the cell's edges.
            if (size.width() > area.width() || size.height() > area.height())
                painter->setClipRect(area, Qt::IntersectClip);
            painter->drawStaticText(QPointF(x, y), shown);
        }
    }
    painter->restore();
}

const QStaticText& GridDelegate::laidOut(const QString& text, const QFont& font) const
{
    if (font != textsFont_) {
        texts_.clear();
        textsFont_ = font;
    }
    auto it = texts_.constFind(text);
    if (it != texts_.constEnd())
        return *it;
    // Bounded: scrolling through a long list brings new texts all the time.
    if (texts_.size() >= 8192)
        texts_.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    return *texts_.insert(text, laid);
}

} // namespace korvadel
