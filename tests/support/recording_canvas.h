#pragma once
// A printout canvas that records every drawing step with the state it was drawn in. Its font
// metrics are plain arithmetic, so layouts can be checked to the pixel: a character is half the
// font size wide (a bold one 10 % wider), a line 1.2 times the size high, both scaled from points
// to the page's resolution.

#include <string>
#include <vector>

#include "print/canvas.h"

namespace korvadel::test {

struct CanvasOp {
    enum Kind { Begin, NewPage, End, Abort, Text, ClippedText, TurnedText, Fill, Line, Image };
    Kind kind = Begin;
    int page = 0; // 1-based
    int x = 0;
    int y = 0;
    print::Rect rect; // clip, fill or image box; a line's ends as left/top and right/bottom
    std::string text; // text, job title or image path
    print::Font font;
    print::Brush brush;
    print::Pen pen;
};

class RecordingCanvas final : public print::Canvas {
  public:
    // An A4 sheet at 600 dpi unless told otherwise.
    explicit RecordingCanvas(int pageWidth = 4961, int pageHeight = 7016, int dpiX = 600, int dpiY = 600);

    [[nodiscard]] int pageWidth() const override { return width_; }
    [[nodiscard]] int pageHeight() const override { return height_; }
    [[nodiscard]] int resolutionX() const override { return dpiX_; }
    [[nodiscard]] int resolutionY() const override { return dpiY_; }

    bool beginDocument(std::string_view title) override;
    bool newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    [[nodiscard]] bool aborted() override;

    [[nodiscard]] print::Extent textExtent(std::string_view text) override;
    void textOut(int x, int y, std::string_view text) override;
    void textRect(const print::Rect& clip, int x, int y, std::string_view text) override;
    void textOutTurned(int x, int y, std::string_view text) override;
    void fillRect(const print::Rect& rect) override;
    void line(int x1, int y1, int x2, int y2) override;
    void stretchImage(const print::Rect& rect, const std::string& path) override;

    // The extent the canvas gives a text in a font.
    [[nodiscard]] print::Extent extentIn(const print::Font& f, std::string_view text) const;

    // Failure and cancel injection: newPage fails from that page on; aborted() answers true from
    // the n-th question on (1-based); 0 = never.
    int failNewPageAt = 0;
    int abortAtQuestion = 0;

    std::vector<CanvasOp> ops;
    int pages = 0;
    int abortQuestions = 0;

    // Drawn texts (plain, clipped and turned), in order, optionally of one page.
    [[nodiscard]] std::vector<const CanvasOp*> texts(int page = 0) const;
    [[nodiscard]] const CanvasOp* findText(std::string_view text, int page = 0) const;
    [[nodiscard]] int count(CanvasOp::Kind kind) const;

  private:
    CanvasOp op(CanvasOp::Kind kind) const;
    int width_;
    int height_;
    int dpiX_;
    int dpiY_;
};

} // namespace korvadel::test
