#pragma once
// A drawing exchange file (DXF) as every CAM program reads it: ASCII, release 12 (AC1009), units
// millimetres, made of layers, lines, closed polylines and single-line texts. Release 12 needs no
// handles or object dictionaries, and it is the release CAM importers read most widely.
//
// Texts stay in the stored code page, Windows-1250, and the header names it ($DWGCODEPAGE
// ANSI_1250): releases before 2007 have no UTF-8, and a reader takes their bytes in the file's code
// page, so č ć ž š đ arrive as the letters they are. (The "\U+XXXX" escapes are the other
// possibility, but readers decode them only in some places, and show them raw in others.)
//
// The writer holds one drawing's text at a time; callers write a file per drawing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvadel::print {

struct DxfLayer {
    std::string_view name;
    int colour = 7; // the drawing program's colour number: 1 red, 3 green, 5 blue, 7 black/white, 8 grey
};

struct DxfPoint {
    double x = 0;
    double y = 0;
};

class DxfWriter {
  public:
    // The header (extents `min`..`max`) and the layer table.
    DxfWriter(const std::vector<DxfLayer>& layers, DxfPoint min, DxfPoint max);

    void line(std::string_view layer, DxfPoint from, DxfPoint to);
    void closedPolyline(std::string_view layer, const std::vector<DxfPoint>& points);
    void rectangle(std::string_view layer, double x, double y, double dx, double dy);
    // One line of stored text (Windows-1250 bytes), `height` mm high, centred on `centre` and
    // turned `degrees` anticlockwise.
    void centredText(std::string_view layer, DxfPoint centre, double height, double degrees, std::string_view text);
    // One line of stored text beginning at `start` (its left end, middle of its height).
    void text(std::string_view layer, DxfPoint start, double height, double degrees, std::string_view text);

    // Closes the drawing; the file's bytes.
    [[nodiscard]] std::string finish();

  private:
    void group(int code, std::string_view value);
    void group(int code, double value);
    void group(int code, int value);
    void point(int code, DxfPoint p);
    void textEntity(std::string_view layer, DxfPoint at, double height, double degrees, int horizontal,
                    std::string_view text);

    std::string out_;
};

// A coordinate as written: at most three decimals, no trailing zeros ("1200", "12.5").
[[nodiscard]] std::string dxfNumber(double value);
// Stored text as a TEXT entity holds it: control characters as blanks, "^" (which readers take
// as the start of a control character) as "^ ", "%%" (a special character's code) with its second
// sign as "%%%" (the code for "%").
[[nodiscard]] std::string dxfText(std::string_view stored);

} // namespace korvadel::print
