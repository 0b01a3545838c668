#pragma once
// Window and grid state kept between sessions, stored byte for byte as UserInt.dat.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/records/record.h"

namespace korvadel {

// Size, position and state of one window. Size and position are only saved while the window is
// not maximised; the trailing 20 bytes stay zero.
class WindowPlacement : public Record<42> {
  public:
    enum State : std::uint8_t { Normal = 0, Minimised = 1, Maximised = 2 };

    [[nodiscard]] std::uint8_t valid() const { return u8(0); }
    void setValid(std::uint8_t v) { setU8(0, v); }
    [[nodiscard]] std::int32_t width() const { return i32(1); }
    void setWidth(std::int32_t v) { setI32(1, v); }
    [[nodiscard]] std::int32_t height() const { return i32(5); }
    void setHeight(std::int32_t v) { setI32(5, v); }
    [[nodiscard]] std::int32_t left() const { return i32(9); }
    void setLeft(std::int32_t v) { setI32(9, v); }
    [[nodiscard]] std::int32_t top() const { return i32(13); }
    void setTop(std::int32_t v) { setI32(13, v); }
    [[nodiscard]] std::uint8_t state() const { return u8(17); }
    void setState(std::uint8_t v) { setU8(17, v); }
    [[nodiscard]] std::int32_t snapDistance() const { return i32(18); }
    void setSnapDistance(std::int32_t v) { setI32(18, v); }
};

enum class PlacementSlot : std::size_t {
    MainWindow = 0,
    JobWindow = 630,
    EntryDialog = 756,
    EdgeBandPicker = 882,
};

// Column widths of a grid: up to 15 widths, 0 meaning "not stored".
enum class ColumnWidthSlot : std::size_t {
    EdgeBandPicker = 8406,
    ElementGrid = 8436,    // SG1 of the job window
    StatisticsGrid = 8466, // SG2
    BillingGrid = 9282,    // SG3
    MaterialGrid = 10461,  // SG4
};

class UserInterfaceBlock : public Record<11655> {
  public:
    static constexpr int kMaxColumns = 15;
    using ColumnWidths = std::array<std::uint16_t, kMaxColumns>;

    [[nodiscard]] WindowPlacement placement(PlacementSlot slot) const;
    void setPlacement(PlacementSlot slot, const WindowPlacement& placement);

    [[nodiscard]] ColumnWidths columnWidths(ColumnWidthSlot slot) const;
    // Column 0-based; 0 for a column beyond the stored ones.
    [[nodiscard]] std::uint16_t columnWidth(ColumnWidthSlot slot, int column) const;
    // Stores the first min(widths.size(), 15) widths; the stored widths after them are kept.
    void setColumnWidths(ColumnWidthSlot slot, std::span<const std::uint16_t> widths);

    [[nodiscard]] std::uint8_t elementGridEditMode() const { return u8(9558); }
    void setElementGridEditMode(std::uint8_t v) { setU8(9558, v); }
    [[nodiscard]] std::int32_t pickerPanelHeight() const { return i32(10653); }
    void setPickerPanelHeight(std::int32_t v) { setI32(10653, v); }

    // A shorter source leaves the rest zero; a longer one is cut.
    [[nodiscard]] static UserInterfaceBlock fromBytes(std::span<const std::uint8_t> bytes)
    {
        return recordFromBytes<UserInterfaceBlock>(bytes);
    }
};

} // namespace korvadel
