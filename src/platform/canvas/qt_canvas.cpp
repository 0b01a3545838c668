/*
 * Implements the printout canvas on a Qt paged paint device: beginDocument starts a QPainter on
 * the device, and endDocument, abortDocument or the destructor ends it, with every drawing call
 * painting through it in between. Fonts are built lazily from the canvas's font fields and cached
 * per combination of size and flags, each with metrics taken from the device and a bounded cache
 * of text widths, so that what is measured matches what is drawn. The hooks given at construction
 * let the device's owner name the job, report a cancel and drop the job. Images are loaded once
 * per path and kept for the canvas's life.
 */
#include "platform/canvas/qt_canvas.h"

#include <QFontDatabase>
#include <QPagedPaintDevice>
#include <QPen>

namespace korvadel {

namespace {

QColor toColour(const print::Rgb& rgb)
{
    return {rgb.r, rgb.g, rgb.b};
}

QString toText(std::string_view utf8)
{
    // The length is passed explicitly, so the view need not end in a null character.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString firstFamily(std::initializer_list<const char*> wanted, QFontDatabase::SystemFont fallback)
{
    // Families are tried in the given order and the first the font database knows wins, so the
    // order sets the preference.
    for (const char* family : wanted)
        if (QFontDatabase::hasFamily(QString::fromLatin1(family)))
            return QString::fromLatin1(family);
    return QFontDatabase::systemFont(fallback).family();
}

} // namespace

QString proportionalPrintFamily()
{
    return firstFamily({"Arial", "Liberation Sans"}, QFontDatabase::GeneralFont);
}

QString fixedPitchPrintFamily()
{
    return firstFamily({"Liberation Mono"}, QFontDatabase::FixedFont);
}

// Both families are resolved once here, so every font built later uses the same faces.
QtCanvas::QtCanvas(QPagedPaintDevice& device, Hooks hooks)
    : device_(device), hooks_(std::move(hooks)), proportional_(proportionalPrintFamily()),
      fixed_(fixedPitchPrintFamily())
{
}

QtCanvas::~QtCanvas()
{
    // A printout that neither ended nor aborted its document still has its painter ended here.
    if (painter_.isActive())
        painter_.end();
}

int QtCanvas::pageWidth() const
{
    return device_.width();
}

int QtCanvas::pageHeight() const
{
    return device_.height();
}

int QtCanvas::resolutionX() const
{
    // Logical dpi lets callers turn millimetres and points into the device's units.
    return device_.logicalDpiX();
}

int QtCanvas::resolutionY() const
{
    return device_.logicalDpiY();
}

bool QtCanvas::beginDocument(std::string_view title)
{
    // The title hook runs before the painter begins on the device.
    if (hooks_.setTitle)
        hooks_.setTitle(toText(title));
    // False when the device cannot be painted on; nothing should be drawn then.
    return painter_.begin(&device_);
}

bool QtCanvas::newPage()
{
    return device_.newPage();
}

bool QtCanvas::endDocument()
{
    // Ending a document that was never begun, or that abortDocument already ended, counts as
    // success.
    return !painter_.isActive() || painter_.end();
}

void QtCanvas::abortDocument()
{
    // The device's hook runs first, while the painter is still active.
    if (hooks_.abortJob)
        hooks_.abortJob();
    if (painter_.isActive())
        painter_.end();
}

bool QtCanvas::aborted()
{
    // Without an aborted hook a run is never reported as cancelled.
    return hooks_.aborted && hooks_.aborted();
}

QtCanvas::FontEntry& QtCanvas::currentFont()
{
    // The size takes the bits above the three flag bits, so each combination gets its own key:
    // size 10, bold and fixed pitch gives 10*8 + 4 + 1 = 85.
    const int key = font.size * 8 + (font.bold ? 4 : 0) + (font.underline ? 2 : 0) + (font.fixedPitch ? 1 : 0);
    auto found = fonts_.find(key);
    if (found != fonts_.end())
        return *found->second;
    // The fixed-pitch flag chooses the family; setFixedPitch below only marks the font.
    QFont qfont(font.fixedPitch ? fixed_ : proportional_);
    qfont.setPointSize(font.size);
    qfont.setBold(font.bold);
    qfont.setUnderline(font.underline);
    qfont.setFixedPitch(font.fixedPitch);
    // Metrics of the device, so that a size fitted here is the size drawn there.
    auto entry = std::make_unique<FontEntry>(FontEntry{qfont, QFontMetrics(qfont, &device_), {}});
    // Entries are never erased, so the returned reference stays valid for the canvas's life.
    return *fonts_.emplace(key, std::move(entry)).first->second;
}

// Widths are cached by the UTF-8 text; `shaped` lets a caller that already converted the text skip
// a second conversion, and a null QString means convert here.
int QtCanvas::width(FontEntry& entry, std::string_view text, const QString& shaped)
{
    // Bounded: the numbers of a long job are mostly different texts.
    constexpr std::size_t kKeptWidths = 50000;
    const std::string key(text);
    if (const auto found = entry.widths.find(key); found != entry.widths.end())
        return found->second;
    // A full cache is dropped whole rather than one entry at a time, keeping it at most 50000
    // widths per font.
    if (entry.widths.size() >= kKeptWidths)
        entry.widths.clear();
    // The horizontal advance is how far the pen moves, the value textOut then keeps as the pen
    // position.
    const int w = entry.metrics.horizontalAdvance(shaped.isNull() ? toText(text) : shaped);
    entry.widths.emplace(key, w);
    return w;
}

print::Extent QtCanvas::textExtent(std::string_view text)
{
    FontEntry& entry = currentFont();
    return {width(entry, text, QString()), entry.metrics.height()};
}

void QtCanvas::drawText(int x, int y, const QString& text, const FontEntry& entry)
{
    painter_.setFont(entry.font);
    painter_.setPen(toColour(font.colour));
    // Callers give the top of the text and Qt draws at the baseline, so the ascent is added: y 100
    // with an ascent of 40 draws at baseline 140.
    painter_.drawText(x, y + entry.metrics.ascent(), text);
}

void QtCanvas::textOut(int x, int y, std::string_view text)
{
    FontEntry& entry = currentFont();
    const QString qtext = toText(text);
    const int advance = width(entry, text, qtext);
    // An opaque brush fills a box as wide as the text's advance and as tall as the font behind it.
    if (!brush.clear)
        painter_.fillRect(x, y, advance, entry.metrics.height(), toColour(brush.colour));
    drawText(x, y, qtext, entry);
    // The pen position ends at the right of the text, for a following call to continue from.
    penX_ = x + advance;
}

void QtCanvas::textRect(const print::Rect& clip, int x, int y, std::string_view text)
{
    FontEntry& entry = currentFont();
    const QString qtext = toText(text);
    const QRect box(clip.left, clip.top, clip.width(), clip.height());
    // An opaque brush fills the whole clipping box, as a printer's clipped text does.
    if (!brush.clear)
        painter_.fillRect(box, toColour(brush.colour));
    const int advance = width(entry, text, qtext);
    // Clipping only where the text reaches out: a clip path per cell would bloat the PDF.
    const bool inside =
        x >= clip.left && x + advance <= clip.right && y >= clip.top && y + entry.metrics.height() <= clip.bottom;
    // For example a clip from 0 to 100 and text at x 10 with advance 120 reaches 130, past the
    // right edge, so a clip is set.
    if (!inside) {
        // save and restore keep the clip to this one text.
        painter_.save();
        painter_.setClipRect(box);
    }
    drawText(x, y, qtext, entry);
    if (!inside)
        painter_.restore();
    penX_ = x + advance;
}

void QtCanvas::textOutTurned(int x, int y, std::string_view text)
{
    FontEntry& entry = currentFont();
    painter_.save();
    painter_.translate(x, y);
    // After turning by -90 degrees the text runs upward from (x, y), its top edge at x.
    painter_.rotate(-90);
    // Unlike textOut, no brush fill and no update of the pen position.
    drawText(0, 0, toText(text), entry);
    painter_.restore();
}

void QtCanvas::fillRect(const print::Rect& rect)
{
    // Empty or inverted rectangles draw nothing.
    if (brush.clear || rect.width() <= 0 || rect.height() <= 0)
        return;
    painter_.fillRect(QRect(rect.left, rect.top, rect.width(), rect.height()), toColour(brush.colour));
}

void QtCanvas::line(int x1, int y1, int x2, int y2)
{
    // Flat caps end a line exactly at its end points, so ruled lines do not overshoot by half the
    // pen width.
    painter_.setPen(QPen(toColour(pen.colour), pen.width, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(x1, y1, x2, y2);
}

void QtCanvas::stretchImage(const print::Rect& rect, const std::string& path)
{
    const QString key = QString::fromStdString(path);
    auto found = images_.find(key);
    // A failed load is kept as a null image too, so a missing file is tried once per canvas and
    // then skipped without a word.
    if (found == images_.end())
        found = images_.insert(key, QImage(key));
    if (!found->isNull())
        painter_.drawImage(QRect(rect.left, rect.top, rect.width(), rect.height()), *found);
}

} // namespace korvadel
