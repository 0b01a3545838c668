#pragma once
// Two programs on one program folder each keep the settings and the window state in memory and
// write them back. Written whole, the block of the program that writes last undoes whatever the
// other one changed meanwhile. So a program writes back only what it changed itself since it
// last read or wrote the file (`base`), over the file as it is on disc then: a three-way merge.
//
// A value is merged whole: when this program changed any byte of a unit (a number, a text, a
// window's placement, or a group of values that only make sense together, such as the current
// board material), the whole unit is its own; otherwise the unit stays as the file has it. Bytes
// that no unit names (flag bytes that pack several settings) are merged bit by bit.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/settings/settings_block.h"
#include "model/settings/user_interface_block.h"

namespace korvadel {

struct ByteRange {
    std::size_t offset = 0;
    std::size_t size = 0;
};

// Values merged as one: every range of it at once.
using MergeUnit = std::vector<ByteRange>;

// `disk` becomes `disk` with this program's changes (`base` -> `mine`) on it. The three spans have
// one size; units that reach past it are cut.
void mergeChanges(std::span<const std::uint8_t> base, std::span<const std::uint8_t> mine,
                  std::span<std::uint8_t> disk, std::span<const MergeUnit> units);

// The units of Setup.Dat: each field of the settings table, the current board material, the
// printed texts together with the key that scrambles them, and the trims with their selector.
[[nodiscard]] std::span<const MergeUnit> settingsMergeUnits();
// The units of UserInt.dat: each window's placement, each stored column width, and the rest of
// its values.
[[nodiscard]] std::span<const MergeUnit> userInterfaceMergeUnits();

// The settings of the file on disc with this program's changes since `base`; the usable size of
// the current material follows the trims the result holds.
[[nodiscard]] SettingsBlock mergeSettings(const SettingsBlock& base, const SettingsBlock& mine,
                                          const SettingsBlock& disk);
[[nodiscard]] UserInterfaceBlock mergeUserInterface(const UserInterfaceBlock& base, const UserInterfaceBlock& mine,
                                                    const UserInterfaceBlock& disk);

} // namespace korvadel
