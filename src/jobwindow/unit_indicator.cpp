/*
 * Paints the current length unit's text in bold, right-aligned, on a box filled with the colour of
 * the bar beneath it, at the largest point size that fits. The unit and text colour come from
 * callbacks read on every paint, so a repaint shows their current values. A double click emits
 * doubleClicked.
 */
#include "jobwindow/unit_indicator.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace korvadel {

UnitIndicator::UnitIndicator(std::function<int()> lengthUnit, std::function<QColor()> textColour, QWidget* parent)
    : QWidget(parent), lengthUnit_(std::move(lengthUnit)), textColour_(std::move(textColour))
{
    setObjectName(QStringLiteral("PaintBox1"));
}

QString UnitIndicator::unitText(int lengthUnit)
{
    // Unit code 2 is centimetres, 3 metres; any other code falls back to millimetres.
    switch (lengthUnit) {
    case 2:
        return QStringLiteral("cm");
    case 3:
        return QStringLiteral("m");
    default:
        return QStringLiteral("mm");
    }
}

int UnitIndicator::fittedPointSize(const QString& text, const QFont& base, const QSize& box)
{
    QFont f = base;
    f.setBold(true);
    // Tries sizes upward from 6 until one is too wide, too tall or above 19, then returns the size
    // before it: if 14 first fails, 13 is used.
    int size = 6;
    for (;;) {
        f.setPointSize(size);
        const QFontMetrics m(f);
        if (!(m.horizontalAdvance(text) < box.width() && m.height() < box.height() && size <= 19))
            break;
        ++size;
    }
    return std::max(1, size - 1);
}

void UnitIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The box takes the colour of the bar it sits on.
    const QColor bar = parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                                      : palette().color(QPalette::Window);
    p.fillRect(rect(), bar);
    const QString text = unitText(lengthUnit_());
    QFont f = font();
    f.setBold(true);
    f.setPointSize(fittedPointSize(text, font(), size()));
    p.setFont(f);
    p.setPen(textColour_());
    // Keeps the text 5 pixels off the right edge.
    p.drawText(rect().adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter, text);
}

void UnitIndicator::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
}

} // namespace korvadel
