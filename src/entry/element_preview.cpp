/*
 * Renders the entry form's small element preview. drawElementPreview paints the board as the
 * texture or plain white, frames it, then draws the element scaled from board millimetres to
 * surface pixels, anchored at the bottom-left, with the focused side in red and the sizes as text.
 * ElementPreview owns the QImage surface that callers draw into. It copies that surface to the
 * screen only while the drawingOn callback returns true. On resize it replaces the surface with a
 * blank one of the new size and emits resized, so the owner can draw again.
 */
#include "entry/element_preview.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

#include "util/typed_number.h"
#include "platform/stored_text.h"

namespace korvadel {

namespace {

// A board without a usable size (no material chosen yet) is drawn as a common full board.
constexpr int kFallbackBoardLength = 2800;
constexpr int kFallbackBoardWidth = 2070;
// The size drawn for text that typedMillimetres refuses, such as an empty field.
constexpr int kEmptySize = 800;

// A size larger than its board is drawn as half the board, so the element stays visible: 3000
// typed against a 2800 board draws 1400.
int drawnSize(const QString& text, int unit, int board)
{
    // What the entry would refuse is drawn as nothing typed yet.
    int mm = static_cast<int>(typedMillimetres(toStored(text), unit, 1, kMaxTypedSize).value_or(kEmptySize));
    if (mm > board)
        mm = board / 2;
    return mm;
}

// The element's rectangle spans pixel columns 1 to lw and ends 2 pixels above the surface's bottom
// edge. For example, length 1400 at hScale 250/2800 gives lw = 125.
void drawElement(QPainter& p, const QImage& surface, int length, int width, double hScale, double vScale,
                 PreviewFocus focus, bool withDimensions)
{
    const int sh = surface.height();
    const int lw = static_cast<int>(length * hScale);
    const int ww = static_cast<int>(width * vScale);

    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(1, sh - ww - 2), QPoint(lw, sh - 2)));

    // The side being entered, on a rectangle inset from the element.
    const int left = 3;
    const int right = lw - 3;
    const int top = sh - ww;
    const int bottom = sh - 5;
    p.setPen(QPen(Qt::red, 3));
    // Length marks the two long edges, top and bottom, and Width marks left and right.
    // TextureUnticked and None match no case, so no red line is drawn.
    const bool topLine = focus == PreviewFocus::Length || focus == PreviewFocus::Top;
    const bool bottomLine = focus == PreviewFocus::Length || focus == PreviewFocus::Bottom;
    const bool leftLine = focus == PreviewFocus::Width || focus == PreviewFocus::Left;
    const bool rightLine = focus == PreviewFocus::Width || focus == PreviewFocus::Right;
    if (topLine)
        p.drawLine(left, top, right, top);
    if (bottomLine)
        p.drawLine(left, bottom, right, bottom);
    if (leftLine)
        p.drawLine(left, top, left, bottom);
    if (rightLine)
        p.drawLine(right, top, right, bottom);

    if (!withDimensions)
        return;
    QFont font = p.font();
    font.setPointSize(6);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const QString w = QString::number(width);
    const QString l = QString::number(length);
    // The width label sits at the left edge, centred between the inset top and bottom. The length
    // label is centred across the inset width, just above the bottom line.
    const int middle = top + (bottom - top) / 2;
    p.drawText(2, middle - metrics.height() / 2 + metrics.ascent(), w);
    const int lx = 3 + (lw - 3) / 2 - metrics.horizontalAdvance(l) / 2;
    const int ly = sh - 5 - metrics.height() + 4;
    p.drawText(lx, ly + metrics.ascent(), l);
}

} // namespace

void drawElementPreview(QImage& surface, const PreviewInput& input)
{
    if (surface.isNull())
        return;
    // A zero or negative board size takes the fallback, which also keeps the scales below from
    // dividing by zero.
    const int bl = input.boardLength > 0 ? input.boardLength : kFallbackBoardLength;
    const int bw = input.boardWidth > 0 ? input.boardWidth : kFallbackBoardWidth;
    const int length = drawnSize(input.lengthText, input.lengthUnit, bl);
    const int width = drawnSize(input.widthText, input.lengthUnit, bw);

    QPainter p(&surface);
    // The texture is used only when it covers the whole surface; a smaller or null image leaves a
    // white background.
    if (input.texture != nullptr && !input.texture->isNull() && input.texture->width() >= surface.width() &&
        input.texture->height() >= surface.height())
        p.drawImage(0, 0, *input.texture, 0, 0, surface.width(), surface.height());
    else
        surface.fill(Qt::white);

    // With a 250x180 surface and a 2800x2070 board, a 700x400 element draws as 62x34 pixels
    // (250/2800 = 0.0893 and 180/2070 = 0.0870, truncated).
    const double hScale = static_cast<double>(surface.width()) / bl;
    const double vScale = static_cast<double>(surface.height()) / bw;
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRect(QPoint(1, 1), QPoint(surface.width() - 1, surface.height() - 1)));

    drawElement(p, surface, length, width, hScale, vScale, input.focus, true);
    // While the grain box is unticked and focused, the turned element is shown as well.
    if (input.focus == PreviewFocus::TextureUnticked)
        drawElement(p, surface, width, length, hScale, vScale, input.focus, length == width);
}

ElementPreview::ElementPreview(std::function<bool()> drawingOn, QWidget* parent)
    : QWidget(parent), drawingOn_(std::move(drawingOn))
{
    setMaximumSize(250, 180);
    setMinimumSize(60, 40);
    surface_ = QImage(250, 180, QImage::Format_RGB32);
    surface_.fill(Qt::white);
}

void ElementPreview::paintEvent(QPaintEvent*)
{
    // While drawing is off, paintEvent draws nothing at all.
    if (!drawingOn_())
        return;
    QPainter p(this);
    p.drawImage(0, 0, surface_);
}

void ElementPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The previous drawing is discarded; the surface stays white until the owner redraws in answer
    // to resized.
    surface_ = QImage(event->size(), QImage::Format_RGB32);
    surface_.fill(Qt::white);
    emit resized();
}

} // namespace korvadel
