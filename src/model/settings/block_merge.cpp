/*
 * Merges two edits of a stored block three ways: base is what was read, mine is what this program
 * made of it, and disk is what is stored now. Bytes are grouped into merge units. A unit that mine
 * changed anywhere is copied whole from mine over disk; otherwise disk's bytes stay. Bytes in no
 * unit take only the bits mine changed. The settings units group the current material, the trims
 * with their selector, and all scrambled and key texts, and give each remaining field a unit of
 * its own. mergeSettings then recomputes the usable size when the material and the trims came from
 * different sides.
 */
#include "model/settings/block_merge.h"

#include <algorithm>

#include "model/settings/settings_fields.h"

namespace korvadel {

namespace {

bool changedIn(const MergeUnit& unit, std::span<const std::uint8_t> base, std::span<const std::uint8_t> mine)
{
    // One differing byte in any range of the unit marks the whole unit as changed.
    for (const ByteRange& range : unit)
        for (std::size_t i = range.offset; i < std::min(range.offset + range.size, mine.size()); ++i)
            if (base[i] != mine[i])
                return true;
    return false;
}

bool overlaps(const ByteRange& a, const ByteRange& b)
{
    // Ranges are half-open, so {19, 8} and {27, 1} touch without overlapping.
    return a.offset < b.offset + b.size && b.offset < a.offset + a.size;
}

// The current board material: what a job made current writes into the block, as one.
const MergeUnit& materialUnit()
{
    static const MergeUnit unit = {{19, 8}, {58, 8}, {82, 8}, {237, 1}, {497, 2}, {499, 41}};
    return unit;
}

std::vector<MergeUnit> buildSettingsUnits()
{
    std::vector<MergeUnit> units;
    units.push_back(materialUnit());
    // The trims and the selector that picks one set decide the usable size together.
    units.push_back({{SettingsBlock::kTrimSet1Offset, 8}, {SettingsBlock::kTrimSet2Offset, 8}, {222, 1}});
    // The printed texts are stored scrambled with the key: a new key scrambles them all anew.
    MergeUnit scrambled;
    for (const SettingField& field : settingFields())
        if (field.storage == SettingStorage::ScrambledText || field.storage == SettingStorage::KeyText)
            scrambled.push_back({field.offset, storedSize(field)});
    units.push_back(scrambled);
    // A field that overlaps a unit already built stays in that unit. Because the checks run
    // against the growing list, a field whose range overlaps an earlier field's single-field unit
    // also adds no unit of its own.
    for (const SettingField& field : settingFields()) {
        const ByteRange range{field.offset, storedSize(field)};
        const bool grouped = std::any_of(units.begin(), units.end(), [&](const MergeUnit& unit) {
            return std::any_of(unit.begin(), unit.end(), [&](const ByteRange& r) { return overlaps(r, range); });
        });
        if (!grouped)
            units.push_back({range});
    }
    return units;
}

std::vector<MergeUnit> buildUserInterfaceUnits()
{
    std::vector<MergeUnit> units;
    // Each window placement is one unit, so all of its bytes come from the same side.
    for (PlacementSlot slot : {PlacementSlot::MainWindow, PlacementSlot::JobWindow, PlacementSlot::EntryDialog,
                               PlacementSlot::EdgeBandPicker})
        units.push_back({{static_cast<std::size_t>(slot), WindowPlacement::kSize}});
    for (ColumnWidthSlot slot : {ColumnWidthSlot::EdgeBandPicker, ColumnWidthSlot::ElementGrid,
                                 ColumnWidthSlot::StatisticsGrid, ColumnWidthSlot::BillingGrid,
                                 ColumnWidthSlot::MaterialGrid})
        for (std::size_t column = 0; column < UserInterfaceBlock::kMaxColumns; ++column)
            units.push_back({{static_cast<std::size_t>(slot) + 2 * column, 2}});
    units.push_back({{9558, 1}});
    units.push_back({{10653, 4}});
    return units;
}

} // namespace

void mergeChanges(std::span<const std::uint8_t> base, std::span<const std::uint8_t> mine,
                  std::span<std::uint8_t> disk, std::span<const MergeUnit> units)
{
    const std::size_t size = std::min({base.size(), mine.size(), disk.size()});
    // Marks the bytes any unit covers, so the bitwise pass below leaves them alone.
    std::vector<bool> inUnit(size, false);
    for (const MergeUnit& unit : units) {
        // base and mine are cut to the common size, so ranges past the end of any block are
        // ignored.
        const bool mineWins = changedIn(unit, base.first(size), mine.first(size));
        for (const ByteRange& range : unit)
            for (std::size_t i = range.offset; i < std::min(range.offset + range.size, size); ++i) {
                inUnit[i] = true;
                // When mine left the unit unchanged, disk keeps its bytes, including any changes
                // made there.
                if (mineWins)
                    disk[i] = mine[i];
            }
    }
    for (std::size_t i = 0; i < size; ++i)
        if (!inUnit[i]) {
            // Example: base 0x01, mine 0x03 and disk 0x80 give a changed mask of 0x02, and the
            // result is 0x82.
            const auto changed = static_cast<std::uint8_t>(base[i] ^ mine[i]);
            disk[i] = static_cast<std::uint8_t>((disk[i] & ~changed) | (mine[i] & changed));
        }
}

std::span<const MergeUnit> settingsMergeUnits()
{
    // The units are built once, on the first call, and shared afterwards.
    static const std::vector<MergeUnit> units = buildSettingsUnits();
    return units;
}

std::span<const MergeUnit> userInterfaceMergeUnits()
{
    static const std::vector<MergeUnit> units = buildUserInterfaceUnits();
    return units;
}

SettingsBlock mergeSettings(const SettingsBlock& base, const SettingsBlock& mine, const SettingsBlock& disk)
{
    SettingsBlock merged = disk;
    mergeChanges(base.span(), mine.span(), merged.bytes(), settingsMergeUnits());
    // A material chosen here under trims changed there (or the other way round) was sized for
    // other trims than the block now holds.
    const SettingsBlock& materialFrom = changedIn(materialUnit(), base.span(), mine.span()) ? mine : disk;
    if (merged.activeTrims() != materialFrom.activeTrims())
        refreshUsableBoardSize(merged);
    return merged;
}

UserInterfaceBlock mergeUserInterface(const UserInterfaceBlock& base, const UserInterfaceBlock& mine,
                                      const UserInterfaceBlock& disk)
{
    UserInterfaceBlock merged = disk;
    // Unlike mergeSettings, nothing in this block is recomputed after the merge.
    mergeChanges(base.span(), mine.span(), merged.bytes(), userInterfaceMergeUnits());
    return merged;
}

} // namespace korvadel
