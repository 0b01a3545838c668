/*
 * Implements the recording canvas: every drawing call appends a CanvasOp built by op(), which
 * stamps it with the current page and the font, brush and pen in effect at that moment, and the
 * query methods scan that list afterwards. beginDocument sets the page count to 1 and newPage
 * advances it, so ops carry 1-based page numbers. failNewPageAt and abortAtQuestion let a test
 * make a page break fail or the job be cancelled at a chosen point. Text sizes come from
 * extentIn's arithmetic, never from a real font.
 */
#include "support/recording_canvas.h"

#include <cmath>

namespace korvadel::test {

namespace {

// Characters, not bytes, of a UTF-8 text.
int characters(std::string_view text)
{
    int n = 0;
    // Bytes of the form 10xxxxxx continue a character, so only lead and ASCII bytes are counted:
    // "ÄB" is three bytes but 2 characters.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

RecordingCanvas::RecordingCanvas(int pageWidth, int pageHeight, int dpiX, int dpiY)
    : width_(pageWidth), height_(pageHeight), dpiX_(dpiX), dpiY_(dpiY)
{
}

// Captures the page and drawing state before the caller fills in the kind-specific fields, so a
// test can later check which font or pen a step was drawn with.
CanvasOp RecordingCanvas::op(CanvasOp::Kind kind) const
{
    CanvasOp o;
    o.kind = kind;
    o.page = pages;
    o.font = font;
    o.brush = brush;
    o.pen = pen;
    return o;
}

bool RecordingCanvas::beginDocument(std::string_view title)
{
    // Page numbering restarts at 1 for each document, but ops from an earlier document on the same
    // canvas are kept.
    pages = 1;
    CanvasOp o = op(CanvasOp::Begin);
    o.text = std::string(title);
    ops.push_back(o);
    return true;
}

bool RecordingCanvas::newPage()
{
    // With failNewPageAt = 3, the call that would make page 3 fails and pages stays at 2; 0 turns
    // the check off.
    if (failNewPageAt != 0 && pages + 1 >= failNewPageAt)
        return false;
    ++pages;
    ops.push_back(op(CanvasOp::NewPage));
    return true;
}

bool RecordingCanvas::endDocument()
{
    ops.push_back(op(CanvasOp::End));
    return true;
}

void RecordingCanvas::abortDocument()
{
    ops.push_back(op(CanvasOp::Abort));
}

bool RecordingCanvas::aborted()
{
    // Every call is counted, including those answering false: with abortAtQuestion = 2, the first
    // call returns false and every later call returns true.
    ++abortQuestions;
    return abortAtQuestion != 0 && abortQuestions >= abortAtQuestion;
}

print::Extent RecordingCanvas::extentIn(const print::Font& f, std::string_view text) const
{
    // Half the point size per character, 10 % more in bold, scaled to device pixels. A 10 pt font
    // at 600 dpi gives 83.33 px per character, so "abc" measures lround(250) = 250 px, and a line
    // measures lround(10 * 1.2 * 600 / 72) = 100 px.
    const double charWidth = f.size * 0.5 * (f.bold ? 1.1 : 1.0) * dpiX_ / 72.0;
    return {static_cast<int>(std::lround(characters(text) * charWidth)),
            static_cast<int>(std::lround(f.size * 1.2 * dpiY_ / 72.0))};
}

print::Extent RecordingCanvas::textExtent(std::string_view text)
{
    return extentIn(font, text);
}

void RecordingCanvas::textOut(int x, int y, std::string_view text)
{
    CanvasOp o = op(CanvasOp::Text);
    o.x = x;
    o.y = y;
    o.text = std::string(text);
    ops.push_back(o);
    penX_ = x + textExtent(text).width;
}

void RecordingCanvas::textRect(const print::Rect& clip, int x, int y, std::string_view text)
{
    CanvasOp o = op(CanvasOp::ClippedText);
    o.x = x;
    o.y = y;
    o.rect = clip;
    o.text = std::string(text);
    ops.push_back(o);
    penX_ = x + textExtent(text).width;
}

void RecordingCanvas::textOutTurned(int x, int y, std::string_view text)
{
    CanvasOp o = op(CanvasOp::TurnedText);
    o.x = x;
    o.y = y;
    o.text = std::string(text);
    ops.push_back(o);
}

void RecordingCanvas::fillRect(const print::Rect& rect)
{
    CanvasOp o = op(CanvasOp::Fill);
    o.rect = rect;
    ops.push_back(o);
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2)
{
    CanvasOp o = op(CanvasOp::Line);
    o.rect = {x1, y1, x2, y2};
    ops.push_back(o);
}

void RecordingCanvas::stretchImage(const print::Rect& rect, const std::string& path)
{
    CanvasOp o = op(CanvasOp::Image);
    o.rect = rect;
    o.text = path;
    ops.push_back(o);
}

std::vector<const CanvasOp*> RecordingCanvas::texts(int page) const
{
    // Page 0 selects every page. The pointers point into ops and become invalid once ops grows.
    std::vector<const CanvasOp*> found;
    for (const CanvasOp& o : ops)
        if ((o.kind == CanvasOp::Text || o.kind == CanvasOp::ClippedText || o.kind == CanvasOp::TurnedText) &&
            (page == 0 || o.page == page))
            found.push_back(&o);
    return found;
}

const CanvasOp* RecordingCanvas::findText(std::string_view text, int page) const
{
    // Returns the first exact match in drawing order, or nullptr when there is none.
    for (const CanvasOp* o : texts(page))
        if (o->text == text)
            return o;
    return nullptr;
}

int RecordingCanvas::count(CanvasOp::Kind kind) const
{
    int n = 0;
    for (const CanvasOp& o : ops)
        n += o.kind == kind ? 1 : 0;
    return n;
}

} // namespace korvadel::test
