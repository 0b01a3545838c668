/*
 * Reads and writes window placements and grid column widths at fixed byte offsets of the
 * UserInt.dat record. Each slot enum's value is the byte offset where that slot's data starts. A
 * grid's widths are 15 consecutive 16-bit values from its slot offset.
 */
#include "model/settings/user_interface_block.h"

#include <algorithm>
#include <cstring>

namespace korvadel {

WindowPlacement UserInterfaceBlock::placement(PlacementSlot slot) const
{
    // A placement takes 42 bytes from the slot offset, so JobWindow reads bytes 630 to 671.
    const auto offset = static_cast<std::size_t>(slot);
    return recordFromBytes<WindowPlacement>(span().subspan(offset, WindowPlacement::kSize));
}

void UserInterfaceBlock::setPlacement(PlacementSlot slot, const WindowPlacement& placement)
{
    std::memcpy(bytes().data() + static_cast<std::size_t>(slot), placement.bytes().data(), WindowPlacement::kSize);
}

UserInterfaceBlock::ColumnWidths UserInterfaceBlock::columnWidths(ColumnWidthSlot slot) const
{
    ColumnWidths widths{};
    for (int c = 0; c < kMaxColumns; ++c)
        widths[static_cast<std::size_t>(c)] = columnWidth(slot, c);
    return widths;
}

std::uint16_t UserInterfaceBlock::columnWidth(ColumnWidthSlot slot, int column) const
{
    if (column < 0 || column >= kMaxColumns)
        return 0;
    // Each column takes two bytes after the slot start: column 3 of ElementGrid is read at 8436 +
    // 6 = 8442.
    return u16(static_cast<std::size_t>(slot) + 2 * static_cast<std::size_t>(column));
}

void UserInterfaceBlock::setColumnWidths(ColumnWidthSlot slot, std::span<const std::uint16_t> widths)
{
    // Capping at 15 keeps the writes within the slot's 30 bytes; EdgeBandPicker's 8406 + 30 ends
    // exactly where ElementGrid begins.
    const std::size_t n = std::min<std::size_t>(widths.size(), kMaxColumns);
    for (std::size_t c = 0; c < n; ++c)
        setU16(static_cast<std::size_t>(slot) + 2 * c, widths[c]);
}

} // namespace korvadel
