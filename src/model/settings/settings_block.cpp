/*
 * Implements the SettingsBlock accessors that need more than one fixed offset. These are the two
 * trim sets and the selector between them, the four scrambled header texts and their key, texts
 * bounded only by the block's end, the zero-padded currency, and the start stamp. Every read and
 * write goes through the record's byte helpers, so bytes that no accessor names keep their values.
 */
#include "model/settings/settings_block.h"

#include <algorithm>
#include <stdexcept>

namespace korvadel {

// Centimetres and metres are kept as stored; any other stored value, 0 included, counts as
// millimetres.
int effectiveLengthUnit(std::int32_t stored)
{
    return (stored == length_unit::Centimetres || stored == length_unit::Metres) ? stored : length_unit::Millimetres;
}

namespace {

// Any set number other than 1 or 2 throws std::out_of_range.
std::size_t trimSetOffset(int set)
{
    if (set == 1)
        return SettingsBlock::kTrimSet1Offset;
    if (set == 2)
        return SettingsBlock::kTrimSet2Offset;
    throw std::out_of_range("trim set must be 1 or 2");
}

void checkUserTextNumber(int n)
{
    if (n < 1 || n > 4)
        throw std::out_of_range("user text number must be 1..4");
}

} // namespace

// Each set is eight bytes, two per trim, in this order: length 1, length 2, width 1, width 2.
TrimSet SettingsBlock::trimSet(int set) const
{
    const std::size_t o = trimSetOffset(set);
    return {u16(o), u16(o + 2), u16(o + 4), u16(o + 6)};
}

void SettingsBlock::setTrimSet(int set, const TrimSet& trims)
{
    const std::size_t o = trimSetOffset(set);
    setU16(o, trims.lengthTrim1);
    setU16(o + 2, trims.lengthTrim2);
    setU16(o + 4, trims.widthTrim1);
    setU16(o + 6, trims.widthTrim2);
}

TrimSet SettingsBlock::activeTrims() const
{
    switch (trimSetSelector()) {
    case 0:
        return trimSet(1);
    case 1:
        return trimSet(2);
    default:
        return {};
    }
}

// Texts 1 to 3 have fixed widths of 100, 150 and 100; text 4 is an open string that reaches toward
// the block's end.
std::string SettingsBlock::scrambledUserText(int n) const
{
    checkUserTextNumber(n);
    switch (n) {
    case 1:
        return str(kUserTextOffsets[0], 100);
    case 2:
        return str(kUserTextOffsets[1], 150);
    case 3:
        return str(kUserTextOffsets[2], 100);
    default:
        return openString(kUserTextOffsets[3]);
    }
}

void SettingsBlock::setScrambledUserText(int n, std::string_view scrambled)
{
    checkUserTextNumber(n);
    switch (n) {
    case 1:
        setStr(kUserTextOffsets[0], 100, scrambled);
        break;
    case 2:
        setStr(kUserTextOffsets[1], 150, scrambled);
        break;
    case 3:
        setStr(kUserTextOffsets[2], 100, scrambled);
        break;
    default:
        setOpenString(kUserTextOffsets[3], scrambled);
        break;
    }
}

// The string is bounded by the bytes left after `offset`, less one.
std::string SettingsBlock::openString(std::size_t offset) const
{
    return str(offset, kSize - offset - 1);
}

void SettingsBlock::setOpenString(std::size_t offset, std::string_view text)
{
    setStr(offset, std::min(kOpenStringWriteLimit, kSize - offset - 1), text);
}

// Reading stops at the first zero byte or after three bytes; if no bytes are read, the result is
// the default.
std::string SettingsBlock::currency() const
{
    std::string code;
    for (std::size_t i = 0; i < kCurrencyCapacity && u8(kCurrencyOffset + i) != 0; ++i)
        code += static_cast<char>(u8(kCurrencyOffset + i));
    return code.empty() ? std::string(kDefaultCurrency) : code;
}

void SettingsBlock::setCurrency(std::string_view code)
{
    for (std::size_t i = 0; i < kCurrencyCapacity; ++i)
        setU8(kCurrencyOffset + i, i < code.size() ? static_cast<std::uint8_t>(code[i]) : 0);
}

void SettingsBlock::stampProgramStart()
{
    setProgramTitle("Korvadel pro input");
    setStartStampA(100);
    setVersionCaption("Verzija 1.");
    setStartStampB(15000);
}

} // namespace korvadel
