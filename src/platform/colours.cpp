/*
 * Converts between colour values as the settings store them and QColor. An ordinary value is split
 * byte by byte into red, green and blue, a value marked as a system colour is looked up by its low
 * byte in the palette's active group, and settingFromColour writes only ordinary values.
 */
#include "platform/colours.h"

namespace korvadel {

namespace {

QColor systemColour(std::uint8_t index, const QPalette& palette)
{
    switch (index) {
    case 5: // window background
        return palette.color(QPalette::Active, QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Active, QPalette::Text);
    case 12: // application workspace (the frame's client area)
        return palette.color(QPalette::Active, QPalette::Dark);
    case 13: // highlight
        return palette.color(QPalette::Active, QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Active, QPalette::Button);
    default:
        // Any other index falls back to the window colour, so an unknown index still gives a
        // usable colour.
        return palette.color(QPalette::Active, QPalette::Window);
    }
}

} // namespace

QColor colourFromSetting(std::uint32_t value, const QPalette& palette)
{
    const std::uint8_t high = static_cast<std::uint8_t>(value >> 24);
    if (high == 0x80 || high == 0xFF)
        return systemColour(static_cast<std::uint8_t>(value & 0xFF), palette);
    // For example 0x00336699 gives red 0x99, green 0x66 and blue 0x33; an unmarked high byte is
    // ignored.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

std::uint32_t settingFromColour(const QColor& colour)
{
    // toRgb gives RGB components for a colour held in another spec; alpha is dropped and the high
    // byte stays zero, so the value never reads back as a system colour.
    const QColor c = colour.toRgb();
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

} // namespace korvadel
