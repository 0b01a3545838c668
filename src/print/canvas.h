#pragma once
// The drawing surface of a printout: one printer page at a time, in device pixels with the origin
// at the top left of the printable area. It keeps a current font, brush and pen like a printer
// canvas does, so the layout code reads as a sequence of plain drawing steps. Texts are UTF-8:
// the layout converts stored text once, where it knows which bytes are figures with units.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvadel::print {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// A proportional face ("Arial" or its metric twin) unless fixedPitch asks for a monospaced one.
struct Font {
    int size = 10; // points
    bool bold = false;
    bool underline = false;
    bool fixedPitch = false;
    Rgb colour = kBlack;
    friend bool operator==(const Font&, const Font&) = default;
};

struct Brush {
    Rgb colour = kWhite;
    bool clear = false; // texts are drawn without a background, fills do nothing
    friend bool operator==(const Brush&, const Brush&) = default;
};

struct Pen {
    Rgb colour = kBlack;
    int width = 1;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// Right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    [[nodiscard]] int width() const { return right - left; }
    [[nodiscard]] int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Extent {
    int width = 0;
    int height = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    Font font;
    Brush brush;
    Pen pen;

    // The page in device pixels and the device's resolution per axis (dots per inch).
    [[nodiscard]] virtual int pageWidth() const = 0;
    [[nodiscard]] virtual int pageHeight() const = 0;
    [[nodiscard]] virtual int resolutionX() const = 0;
    [[nodiscard]] virtual int resolutionY() const = 0;

    // The document: the title names the print job; the first page exists once it has begun.
    // Each returns false when the device failed (the job is then lost).
    virtual bool beginDocument(std::string_view title) = 0;
    virtual bool newPage() = 0;
    virtual bool endDocument() = 0;
    // Drops the job after a failure.
    virtual void abortDocument() = 0;
    // Lets pending window events run; true when the user has cancelled the job.
    [[nodiscard]] virtual bool aborted() = 0;

    // The size of a text in the current font. The height is the font's line height, whatever the
    // text.
    [[nodiscard]] virtual Extent textExtent(std::string_view text) = 0;
    // Text with its top left at (x, y), on the brush colour unless the brush is clear. The pen
    // position moves to the text's right end.
    virtual void textOut(int x, int y, std::string_view text) = 0;
    // The same, clipped to `clip`.
    virtual void textRect(const Rect& clip, int x, int y, std::string_view text) = 0;
    // Text turned a quarter left, reading upwards, without a background: it begins at (x, y) and
    // covers x to x + its line height across and y - its width to y down the page.
    virtual void textOutTurned(int x, int y, std::string_view text) = 0;
    virtual void fillRect(const Rect& rect) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // An image file stretched over the rectangle; nothing when it cannot be read.
    virtual void stretchImage(const Rect& rect, const std::string& path) = 0;

    [[nodiscard]] int penX() const { return penX_; }

  protected:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Canvas& operator=(const Canvas&) = default;
    int penX_ = 0;
};

} // namespace korvadel::print
