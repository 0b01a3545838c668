#pragma once
// Colours as the settings store them: 0x00BBGGRR, red in the low byte. A high byte of 0x80 or
// 0xFF names a system colour by its low byte, which maps to the application's palette.

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace korvadel {

[[nodiscard]] QColor colourFromSetting(std::uint32_t value, const QPalette& palette);
[[nodiscard]] std::uint32_t settingFromColour(const QColor& colour);

// Fixed colours the windows draw with.
[[nodiscard]] inline QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

} // namespace korvadel
