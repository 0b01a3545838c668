/*
 * Builds an ASCII DXF drawing as one growing string. The constructor writes the header, the
 * line-type, layer and style tables, and opens the ENTITIES section. The drawing methods append
 * entities to it, and finish closes the section and the file and hands the string over. Every
 * value goes through group, which writes a right-aligned group code and then its value, each on
 * its own CRLF-ended line; numbers pass through dxfNumber and texts through dxfText first. finish
 * moves the buffer out, so it must be the last call.
 */
#include "print/dxf_writer.h"

#include <charconv>
#include <cmath>

namespace korvadel::print {

namespace {

// Line ends as the drawing programs of the workshop's computers write them.
constexpr std::string_view kEnd = "\r\n";

} // namespace

std::string dxfNumber(double value)
{
    // The value is rounded to three decimals before printing, so the trim below only ever sees
    // noise-free zeros: 12.5004 becomes 12.5, is printed "12.500" and is trimmed to "12.5".
    const double rounded = std::round(value * 1000.0) / 1000.0;
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, 3);
    // On a conversion error the text is empty, and the trim below is skipped because no dot is
    // found.
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // Zeros are cut only behind a decimal point, so "1200.000" becomes "1200" and never "12".
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string dxfText(std::string_view stored)
{
    std::string text;
    text.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        // The cast makes bytes 0x80 and above large, so Windows-1250 letters pass unchanged; only
        // bytes below 0x20 and DEL become blanks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            text += ' ';
        else if (c == '^')
            text += "^ ";
        else if (c == '%' && i + 1 < stored.size() && stored[i + 1] == '%')
            text += "%%%";
        else
            text += c;
    }
    return text;
}

DxfWriter::DxfWriter(const std::vector<DxfLayer>& layers, DxfPoint min, DxfPoint max)
{
    // The extents and the limits are both taken from min and max.
    group(0, "SECTION");
    group(2, "HEADER");
    group(9, "$ACADVER");
    group(1, "AC1009");
    group(9, "$DWGCODEPAGE");
    group(3, "ANSI_1250");
    group(9, "$INSBASE");
    point(10, {0, 0});
    group(9, "$EXTMIN");
    point(10, min);
    group(9, "$EXTMAX");
    point(10, max);
    group(9, "$LIMMIN");
    group(10, min.x);
    group(20, min.y);
    group(9, "$LIMMAX");
    group(10, max.x);
    group(20, max.y);
    // Millimetres, metric: the insertion unit and the measurement system (later releases' names,
    // which readers of this release take as well and older ones pass over).
    group(9, "$INSUNITS");
    group(70, 4);
    group(9, "$MEASUREMENT");
    group(70, 1);
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "TABLES");
    group(0, "TABLE");
    group(2, "LTYPE");
    group(70, 1);
    group(0, "LTYPE");
    group(2, "CONTINUOUS");
    group(70, 0);
    group(3, "Solid line");
    group(72, 65);
    group(73, 0);
    group(40, 0.0);
    group(0, "ENDTAB");
    group(0, "TABLE");
    group(2, "LAYER");
    // The count includes layer "0", which is written first in colour 7, ahead of the caller's
    // layers.
    group(70, static_cast<int>(layers.size()) + 1);
    const auto layer = [&](std::string_view name, int colour) {
        group(0, "LAYER");
        group(2, name);
        group(70, 0);
        group(62, colour);
        group(6, "CONTINUOUS");
    };
    layer("0", 7);
    for (const DxfLayer& l : layers)
        layer(l.name, l.colour);
    group(0, "ENDTAB");
    group(0, "TABLE");
    group(2, "STYLE");
    group(70, 1);
    group(0, "STYLE");
    group(2, "STANDARD");
    group(70, 0);
    group(40, 0.0);
    group(41, 1.0);
    group(50, 0.0);
    group(71, 0);
    group(42, 2.5);
    group(3, "txt");
    group(4, "");
    group(0, "ENDTAB");
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "ENTITIES");
}

void DxfWriter::group(int code, std::string_view value)
{
    // The group codes written here have at most three digits, so the small buffer never overflows
    // and ec is not needed.
    char buffer[8];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, code);
    const std::string_view number(buffer, static_cast<std::size_t>(end - buffer));
    // Group codes right-aligned in three places, as release 12 writes them.
    if (number.size() < 3)
        out_.append(3 - number.size(), ' ');
    out_ += number;
    out_ += kEnd;
    out_ += value;
    out_ += kEnd;
    (void)ec;
}

void DxfWriter::group(int code, double value)
{
    group(code, dxfNumber(value));
}

void DxfWriter::group(int code, int value)
{
    group(code, std::to_string(value));
}

// The y and z codes follow the x code by 10 and 20 (10, 20, 30). z is always 0, so every drawing
// is flat.
void DxfWriter::point(int code, DxfPoint p)
{
    group(code, p.x);
    group(code + 10, p.y);
    group(code + 20, 0.0);
}

void DxfWriter::line(std::string_view layer, DxfPoint from, DxfPoint to)
{
    group(0, "LINE");
    group(8, layer);
    point(10, from);
    point(11, to);
}

void DxfWriter::closedPolyline(std::string_view layer, const std::vector<DxfPoint>& points)
{
    // The POLYLINE's own point is a dummy 0,0. Flag 70 = 1 closes the figure, so the points need
    // not repeat the first one. Each VERTEX repeats the layer, and SEQEND ends the run.
    group(0, "POLYLINE");
    group(8, layer);
    group(66, 1); // vertices follow
    point(10, {0, 0});
    group(70, 1); // closed
    for (const DxfPoint& p : points) {
        group(0, "VERTEX");
        group(8, layer);
        point(10, p);
    }
    group(0, "SEQEND");
    group(8, layer);
}

void DxfWriter::rectangle(std::string_view layer, double x, double y, double dx, double dy)
{
    // The corners go anticlockwise from (x, y) when dx and dy are positive; negative sizes reverse
    // the order.
    closedPolyline(layer, {{x, y}, {x + dx, y}, {x + dx, y + dy}, {x, y + dy}});
}

void DxfWriter::textEntity(std::string_view layer, DxfPoint at, double height, double degrees, int horizontal,
                           std::string_view text)
{
    group(0, "TEXT");
    group(8, layer);
    point(10, at);
    group(40, height);
    group(1, dxfText(text));
    // A rotation of 0 is left out, the default for TEXT.
    if (degrees != 0)
        group(50, degrees);
    // Aligned at the middle of the text's height: horizontally left (0) or centred (1).
    group(72, horizontal);
    // With a non-zero alignment, readers place the text by point 11, so it is given the same point
    // as 10; 73 = 2 selects the middle of the height.
    point(11, at);
    group(73, 2);
}

void DxfWriter::centredText(std::string_view layer, DxfPoint centre, double height, double degrees,
                            std::string_view text)
{
    textEntity(layer, centre, height, degrees, 1, text);
}

void DxfWriter::text(std::string_view layer, DxfPoint start, double height, double degrees, std::string_view text)
{
    textEntity(layer, start, height, degrees, 0, text);
}

std::string DxfWriter::finish()
{
    // This closes the ENTITIES section that the constructor opened.
    group(0, "ENDSEC");
    group(0, "EOF");
    return std::move(out_);
}

} // namespace korvadel::print
