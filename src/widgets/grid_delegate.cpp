#include "widgets/grid_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include "widgets/grid_view.h"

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
    const QRect r = option.rect;
    // A grid view outlines its cells itself, beneath them, and its viewport is filled with its
    // base colour already: a cell of that colour has nothing more to draw. Any other cell is
    // drawn whole, over what the style may have filled for it (a selected row's highlight).
    const auto* view = qobject_cast<const GridView*>(option.widget);
    if (view == nullptr || !view->viewportFills(background)) {
        painter->fillRect(r, background);
        // The one-pixel outline on the cell's edge pixels, as four filled strips: a stroked
        // rectangle takes the raster engine's pen path.
        painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::black);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::black);
        painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::black);
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::black);
    }
    if (index.row() == 0)
        return;
    const QString s = index.data(Qt::DisplayRole).toString();
    if (s.isEmpty())
        return;
    const QStaticText& shown = laidOut(s, option.font);
    const QSizeF size = shown.size();
    const bool left = leftAligned_.contains(index.column());
    const QRectF area = left ? QRectF(r.adjusted(2, 0, 0, 0)) : QRectF(r);
    const qreal x = left ? area.left() : area.left() + (area.width() - size.width()) / 2;
    const qreal y = area.top() + (area.height() - size.height()) / 2;
    // A text wider or taller than its cell is cut at the cell's edges.
    const bool cut = size.width() > area.width() || size.height() > area.height();
    if (cut) {
        painter->save();
        painter->setClipRect(area, Qt::IntersectClip);
    }
    painter->setPen(text);
    painter->setFont(option.font);
    painter->drawStaticText(QPointF(x, y), shown);
    if (cut)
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
