/*
 * Draws the program icon into a transparent square pixmap of any size, with every coordinate on a
 * 96-unit grid scaled to the requested size: a board outline with faint grain lines, dashed cut
 * lines and a marked piece labelled "K". programIcon collects seven sizes from 16 to 128 pixels
 * into one QIcon, so that Qt can pick the nearest one.
 */
#include "shell/program_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace korvadel {

QPixmap programPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 48 the scale is 0.5, so the board's 84 by 68 rectangle becomes 42 by 34 pixels.
    p.scale(size / 96.0, size / 96.0);

    p.setPen(QPen(QColor(0x7a, 0x4a, 0x1c), 3));
    p.setBrush(QColor(0xd9, 0xa0, 0x66));
    p.drawRoundedRect(QRectF(6, 14, 84, 68), 4, 4);

    QColor grain(0x7a, 0x4a, 0x1c);
    grain.setAlphaF(0.35);
    p.setPen(QPen(grain, 2));
    p.setBrush(Qt::NoBrush);
    // Each grain line is a cubic curve from x 10 to x 86 that wavers a few units around its y.
    for (const double y : {26.0, 44.0, 64.0}) {
        QPainterPath path(QPointF(10, y));
        path.cubicTo(QPointF(30, y - 4), QPointF(60, y + 4), QPointF(86, y - 2));
        p.drawPath(path);
    }

    QPen cut(QColor(0x1f, 0x3b, 0x73), 3, Qt::DashLine);
    p.setPen(cut);
    // The dashed cuts split the board at x 50, then split the left part at y 52 and the right part
    // at y 40.
    p.drawLine(QPointF(50, 14), QPointF(50, 82));
    p.drawLine(QPointF(6, 52), QPointF(50, 52));
    p.drawLine(QPointF(50, 40), QPointF(90, 40));

    p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 3));
    p.setBrush(QColor(0xff, 0xee, 0xee));
    p.drawRect(QRectF(54, 48, 30, 28));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(14);
    p.setFont(f);
    // The letter is centred in the same rectangle as the marked piece, at 14 units high.
    p.drawText(QRectF(54, 48, 30, 28), Qt::AlignCenter, QStringLiteral("K"));
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 96, 128})
        icon.addPixmap(programPixmap(size));
    return icon;
}

} // namespace korvadel
