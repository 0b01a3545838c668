#pragma once
// The application-wide settings, stored byte for byte as Setup.Dat. Only the fields the program
// uses have accessors; every other byte is carried through unchanged, because the file is also
// written by other tools of the workshop.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/records/record.h"
#include "util/numeric.h"

namespace korvadel {

// One set of board trims in millimetres, taken off the board before the usable size is computed.
struct TrimSet {
    std::uint16_t lengthTrim1 = 0;
    std::uint16_t lengthTrim2 = 0;
    std::uint16_t widthTrim1 = 0;
    std::uint16_t widthTrim2 = 0;

    [[nodiscard]] int lengthTotal() const { return lengthTrim1 + lengthTrim2; }
    [[nodiscard]] int widthTotal() const { return widthTrim1 + widthTrim2; }
    friend bool operator==(const TrimSet&, const TrimSet&) = default;
};


// The unit a stored value stands for (1, 2 or 3).
[[nodiscard]] int effectiveLengthUnit(std::int32_t stored);

class SettingsBlock : public Record<7648> {
  public:
    static constexpr std::size_t kTrimSet1Offset = 66;
    static constexpr std::size_t kTrimSet2Offset = 74;
    static constexpr std::size_t kUserTextOffsets[4] = {4473, 4574, 4725, 4826};
    static constexpr std::size_t kScrambleKeyOffset = 6790;
    // Texts whose field width no reader fixes are written with at most this many characters.
    static constexpr std::size_t kOpenStringWriteLimit = 100;

    // Written back at shutdown only when this is not 0.
    [[nodiscard]] std::uint8_t writeBackFlag() const { return u8(0); }
    void setWriteBackFlag(std::uint8_t v) { setU8(0, v); }

    // The current board material of the job last made current, carried for the workshop's
    // optimiser, which reads Setup.Dat. A job's own figures are its JobSettings
    // (model/screens/job_settings.h), never these fields of the program's block.
    [[nodiscard]] std::int32_t usableBoardLength() const { return i32(19); }
    void setUsableBoardLength(std::int32_t v) { setI32(19, v); }
    [[nodiscard]] std::int32_t usableBoardWidth() const { return i32(23); }
    void setUsableBoardWidth(std::int32_t v) { setI32(23, v); }
    [[nodiscard]] std::int32_t boardLength() const { return i32(58); }
    void setBoardLength(std::int32_t v) { setI32(58, v); }
    [[nodiscard]] std::int32_t boardWidth() const { return i32(62); }
    void setBoardWidth(std::int32_t v) { setI32(62, v); }
    [[nodiscard]] double boardPricePerSquareMetre() const { return f64(82); }
    void setBoardPricePerSquareMetre(double v) { setF64(82, v); }
    [[nodiscard]] std::uint8_t grainDefault() const { return u8(237); }
    void setGrainDefault(std::uint8_t v) { setU8(237, v); }
    // Catalogue position + 1 (2 for the first record); 0 when none.
    [[nodiscard]] std::uint16_t materialCataloguePosition() const { return u16(497); }
    void setMaterialCataloguePosition(std::uint16_t v) { setU16(497, v); }
    [[nodiscard]] std::string materialLabel() const { return str(499, 40); }
    void setMaterialLabel(std::string_view v) { setStr(499, 40, v); }

    // Trims: set 1 or 2, selected by trimSetSelector() (0 = set 1, 1 = set 2, else none).
    [[nodiscard]] TrimSet trimSet(int set) const;
    void setTrimSet(int set, const TrimSet& trims);
    [[nodiscard]] std::uint8_t trimSetSelector() const { return u8(222); }
    void setTrimSetSelector(std::uint8_t v) { setU8(222, v); }
    // The trims in force; all zero when the selector names no set.
    [[nodiscard]] TrimSet activeTrims() const;

    // Entry and sorting behaviour.
    [[nodiscard]] std::uint8_t sortAfterEntry() const { return u8(174); }
    void setSortAfterEntry(std::uint8_t v) { setU8(174, v); }
    [[nodiscard]] std::int32_t storedLengthUnit() const { return i32(175); }
    [[nodiscard]] int lengthUnit() const { return effectiveLengthUnit(storedLengthUnit()); }
    void setLengthUnit(std::int32_t v) { setI32(175, v); }
    [[nodiscard]] double unitFactor() const { return korvadel::unitFactor(storedLengthUnit()); }
    [[nodiscard]] std::uint8_t edgeBandingEnabled() const { return u8(185); }
    void setEdgeBandingEnabled(std::uint8_t v) { setU8(185, v); }
    [[nodiscard]] std::uint8_t elementLabelsEnabled() const { return u8(227); }
    void setElementLabelsEnabled(std::uint8_t v) { setU8(227, v); }
    [[nodiscard]] std::uint8_t autoOversize() const { return u8(972); }
    void setAutoOversize(std::uint8_t v) { setU8(972, v); }
    [[nodiscard]] std::uint8_t askNewWindow() const { return u8(988); }
    void setAskNewWindow(std::uint8_t v) { setU8(988, v); }
    [[nodiscard]] std::uint8_t liveFilterOff() const { return u8(1813); }
    void setLiveFilterOff(std::uint8_t v) { setU8(1813, v); }
    // The saw's kerf in millimetres, for cutting layouts. A block from before the setting holds 0
    // there, which stands for the usual 4 mm; a set kerf is stored plus one.
    static constexpr std::size_t kSawKerfOffset = 7600;
    static constexpr std::int32_t kDefaultSawKerf = 4;
    [[nodiscard]] std::int32_t sawKerf() const
    {
        const std::uint8_t stored = u8(kSawKerfOffset);
        return stored == 0 ? kDefaultSawKerf : stored - 1;
    }
    void setSawKerf(std::int32_t mm) { setU8(kSawKerfOffset, static_cast<std::uint8_t>(mm + 1)); }
    // How a cutting layout is cut: the first-stage cuts along the board's length (0) or its width
    // (1), and the cutting stages allowed (0 for no limit, 2 or 3).
    static constexpr std::size_t kFirstCutDirectionOffset = 7601;
    static constexpr std::size_t kCuttingStagesOffset = 7602;
    [[nodiscard]] bool firstCutsAlongLength() const { return u8(kFirstCutDirectionOffset) != 1; }
    void setFirstCutsAlongLength(bool along) { setU8(kFirstCutDirectionOffset, along ? 0 : 1); }
    [[nodiscard]] int cuttingStages() const
    {
        const std::uint8_t stored = u8(kCuttingStagesOffset);
        return stored == 2 || stored == 3 ? stored : 0;
    }
    void setCuttingStages(int stages) { setU8(kCuttingStagesOffset, static_cast<std::uint8_t>(stages)); }
    // The smallest leftover a cutting layout keeps as an offcut, its longer side (length) and its
    // shorter one (width) in millimetres. A block from before the setting holds 0, which stands
    // for the usual 300 mm.
    static constexpr std::size_t kOffcutMinimumLengthOffset = 7603;
    static constexpr std::size_t kOffcutMinimumWidthOffset = 7605;
    static constexpr std::int32_t kDefaultOffcutMinimum = 300;
    [[nodiscard]] std::int32_t offcutMinimumLength() const
    {
        const std::uint16_t stored = u16(kOffcutMinimumLengthOffset);
        return stored == 0 ? kDefaultOffcutMinimum : stored;
    }
    void setOffcutMinimumLength(std::int32_t mm) { setU16(kOffcutMinimumLengthOffset, static_cast<std::uint16_t>(mm)); }
    [[nodiscard]] std::int32_t offcutMinimumWidth() const
    {
        const std::uint16_t stored = u16(kOffcutMinimumWidthOffset);
        return stored == 0 ? kDefaultOffcutMinimum : stored;
    }
    void setOffcutMinimumWidth(std::int32_t mm) { setU16(kOffcutMinimumWidthOffset, static_cast<std::uint16_t>(mm)); }
    // Whether the sizes typed in are the parts' finished sizes, so that each banded side's band
    // thickness comes off the size the part is cut at, or already their cut sizes (off, as a
    // block from before the setting holds). A bit of the quote's flags byte: the program's free
    // bytes of the block are few.
    static constexpr std::uint8_t kFinishedSizesBit = 8;
    [[nodiscard]] bool finishedSizes() const { return (u8(kQuoteFlagsOffset) & kFinishedSizesBit) != 0; }
    void setFinishedSizes(bool on)
    {
        const std::uint8_t flags = u8(kQuoteFlagsOffset);
        setU8(kQuoteFlagsOffset, static_cast<std::uint8_t>(on ? flags | kFinishedSizesBit : flags & ~kFinishedSizesBit));
    }
    [[nodiscard]] std::int32_t edgeBandAllowance() const { return i32(3354); }
    void setEdgeBandAllowance(std::int32_t v) { setI32(3354, v); }
    [[nodiscard]] std::uint8_t clearLengthAfterEntry() const { return u8(3358); }
    void setClearLengthAfterEntry(std::uint8_t v) { setU8(3358, v); }
    [[nodiscard]] std::uint8_t clearWidthAfterEntry() const { return u8(3359); }
    void setClearWidthAfterEntry(std::uint8_t v) { setU8(3359, v); }
    [[nodiscard]] std::uint8_t clearQuantityAfterEntry() const { return u8(3360); }
    void setClearQuantityAfterEntry(std::uint8_t v) { setU8(3360, v); }
    [[nodiscard]] std::uint8_t clearLabelAfterEntry() const { return u8(3361); }
    void setClearLabelAfterEntry(std::uint8_t v) { setU8(3361, v); }
    [[nodiscard]] std::uint8_t mergeEqualElements() const { return u8(3362); }
    void setMergeEqualElements(std::uint8_t v) { setU8(3362, v); }
    [[nodiscard]] std::uint8_t clearBandsAfterEntry() const { return u8(3363); }
    void setClearBandsAfterEntry(std::uint8_t v) { setU8(3363, v); }
    // Money is rounded to multiples of 10^exponent (-2: hundredths).
    [[nodiscard]] std::int8_t roundingExponent() const { return i8(3474); }
    void setRoundingExponent(std::int8_t v) { setI8(3474, v); }
    // The quote: prices of the work per metre, the VAT rate, how boards are charged, the waste
    // added to the parts' area and how long a quote holds. A block from before these settings
    // holds zeros there: prices read 0, and the rate, the waste and the days read their defaults
    // until a bit of the flags byte says they were set (so that 0 % can be set too).
    static constexpr std::size_t kCutPriceOffset = 7608;
    static constexpr std::size_t kBandingPriceOffset = 7616;
    static constexpr std::size_t kVatPercentOffset = 7624;
    static constexpr std::size_t kQuoteFlagsOffset = 7632;
    static constexpr std::size_t kBoardChargingOffset = 7633;
    static constexpr std::size_t kQuoteValidDaysOffset = 7634;
    static constexpr std::size_t kWastePercentOffset = 7636;
    static constexpr std::uint8_t kVatPercentSet = 1;
    static constexpr std::uint8_t kWastePercentSet = 2;
    static constexpr std::uint8_t kQuoteValidDaysSet = 4;
    static constexpr double kDefaultVatPercent = 20;
    static constexpr double kDefaultWastePercent = 10;
    static constexpr int kDefaultQuoteValidDays = 15;
    [[nodiscard]] double cutPricePerMetre() const { return finiteOr(f64(kCutPriceOffset), 0); }
    void setCutPricePerMetre(double v) { setF64(kCutPriceOffset, v); }
    [[nodiscard]] double bandingPricePerMetre() const { return finiteOr(f64(kBandingPriceOffset), 0); }
    void setBandingPricePerMetre(double v) { setF64(kBandingPriceOffset, v); }
    [[nodiscard]] std::uint8_t quoteFlags() const { return u8(kQuoteFlagsOffset); }
    [[nodiscard]] double vatPercent() const
    {
        return (quoteFlags() & kVatPercentSet) != 0 ? finiteOr(f64(kVatPercentOffset), 0) : kDefaultVatPercent;
    }
    void setVatPercent(double v)
    {
        setF64(kVatPercentOffset, v);
        setU8(kQuoteFlagsOffset, static_cast<std::uint8_t>(quoteFlags() | kVatPercentSet));
    }
    [[nodiscard]] double wastePercent() const
    {
        return (quoteFlags() & kWastePercentSet) != 0 ? finiteOr(f64(kWastePercentOffset), 0) : kDefaultWastePercent;
    }
    void setWastePercent(double v)
    {
        setF64(kWastePercentOffset, v);
        setU8(kQuoteFlagsOffset, static_cast<std::uint8_t>(quoteFlags() | kWastePercentSet));
    }
    [[nodiscard]] int quoteValidDays() const
    {
        return (quoteFlags() & kQuoteValidDaysSet) != 0 ? u16(kQuoteValidDaysOffset) : kDefaultQuoteValidDays;
    }
    void setQuoteValidDays(int days)
    {
        setU16(kQuoteValidDaysOffset, static_cast<std::uint16_t>(days));
        setU8(kQuoteFlagsOffset, static_cast<std::uint8_t>(quoteFlags() | kQuoteValidDaysSet));
    }
    // The currency the quote's amounts are in: up to three letters, zero-padded, after the waste
    // rate. A block from before the setting holds zeros there, which read as "RSD".
    static constexpr std::size_t kCurrencyOffset = 7644;
    static constexpr std::size_t kCurrencyCapacity = 3;
    static constexpr std::string_view kDefaultCurrency = "RSD";
    // Stored bytes (Windows-1250).
    [[nodiscard]] std::string currency() const;
    void setCurrency(std::string_view code);
    // Offcuts from the program folder's stock in cutting layouts: the trim taken off each of an
    // offcut's sides (10 mm until set: its edges were cut and stored since), the share of its
    // area's price a quote charges for it (0 % until set: the job it came from paid for it), and
    // whether layouts leave the offcuts alone. Program-only: the trim in the byte after the offcut
    // minimum, the share in the block's last byte, the switch a bit of the quote's flags byte.
    static constexpr std::size_t kOffcutTrimOffset = 7607;
    static constexpr std::size_t kOffcutPricePercentOffset = 7647;
    static constexpr std::uint8_t kStockOffcutsOffBit = 16;
    static constexpr int kDefaultOffcutTrim = 10;
    // Stored plus one, as the kerf.
    [[nodiscard]] std::int32_t offcutTrim() const
    {
        const std::uint8_t stored = u8(kOffcutTrimOffset);
        return stored == 0 ? kDefaultOffcutTrim : stored - 1;
    }
    void setOffcutTrim(std::int32_t mm) { setU8(kOffcutTrimOffset, static_cast<std::uint8_t>(mm + 1)); }
    [[nodiscard]] int offcutPricePercent() const { return u8(kOffcutPricePercentOffset); }
    void setOffcutPricePercent(int percent) { setU8(kOffcutPricePercentOffset, static_cast<std::uint8_t>(percent)); }
    [[nodiscard]] bool stockOffcutsOff() const { return (u8(kQuoteFlagsOffset) & kStockOffcutsOffBit) != 0; }
    void setStockOffcutsOff(bool off)
    {
        const std::uint8_t flags = u8(kQuoteFlagsOffset);
        setU8(kQuoteFlagsOffset, static_cast<std::uint8_t>(off ? flags | kStockOffcutsOffBit : flags & ~kStockOffcutsOffBit));
    }
    // 0: the whole boards of the cutting layout; 1: the parts' area plus the waste. Other stored
    // values count as 0.
    [[nodiscard]] std::uint8_t storedBoardCharging() const { return u8(kBoardChargingOffset); }
    [[nodiscard]] int boardCharging() const { return storedBoardCharging() == 1 ? 1 : 0; }
    void setBoardCharging(std::uint8_t v) { setU8(kBoardChargingOffset, v); }
    [[nodiscard]] std::uint8_t storedEntryOrder() const { return u8(3826); }
    // 1 or 2; any other stored value counts as 1.
    [[nodiscard]] int entryOrder() const { return storedEntryOrder() == 2 ? 2 : 1; }
    void setEntryOrder(std::uint8_t v) { setU8(3826, v); }
    [[nodiscard]] std::uint8_t proposeFileName() const { return u8(4053); }
    void setProposeFileName(std::uint8_t v) { setU8(4053, v); }

    // Catalogue orders.
    [[nodiscard]] std::uint8_t boardSortOrder() const { return u8(2246); }
    void setBoardSortOrder(std::uint8_t v) { setU8(2246, v); }
    [[nodiscard]] std::uint8_t storedOtherMaterialSortOrder() const { return u8(3825); }
    // 0..3; other stored values count as 0.
    [[nodiscard]] int otherMaterialSortOrder() const
    {
        return storedOtherMaterialSortOrder() <= 3 ? storedOtherMaterialSortOrder() : 0;
    }
    void setOtherMaterialSortOrder(std::uint8_t v) { setU8(3825, v); }

    // Appearance. Colours are Windows colour values (0x00BBGGRR, or a system colour).
    [[nodiscard]] std::uint8_t showWallpaper() const { return u8(238); }
    void setShowWallpaper(std::uint8_t v) { setU8(238, v); }
    [[nodiscard]] std::uint32_t controlsBackgroundColour() const { return u32(2238); }
    void setControlsBackgroundColour(std::uint32_t v) { setU32(2238, v); }
    [[nodiscard]] std::uint32_t mainWindowBackgroundColour() const { return u32(2242); }
    void setMainWindowBackgroundColour(std::uint32_t v) { setU32(2242, v); }
    [[nodiscard]] std::uint32_t selectedTextColour() const { return u32(2251); }
    void setSelectedTextColour(std::uint32_t v) { setU32(2251, v); }
    [[nodiscard]] std::uint32_t selectedTextBackgroundColour() const { return u32(2255); }
    void setSelectedTextBackgroundColour(std::uint32_t v) { setU32(2255, v); }

    // Printing.
    [[nodiscard]] std::uint8_t printEdgeBanding() const { return u8(436); }
    void setPrintEdgeBanding(std::uint8_t v) { setU8(436, v); }
    [[nodiscard]] std::uint8_t printInMillimetres() const { return u8(437); }
    void setPrintInMillimetres(std::uint8_t v) { setU8(437, v); }
    [[nodiscard]] std::uint8_t blackTablePrint() const { return u8(444); }
    void setBlackTablePrint(std::uint8_t v) { setU8(444, v); }
    [[nodiscard]] std::uint8_t symbolicEdgeNotation() const { return u8(2217); }
    void setSymbolicEdgeNotation(std::uint8_t v) { setU8(2217, v); }

    // The four user texts of the print header (1..4), stored scrambled with scrambleKey(); here
    // they are opaque bytes.
    [[nodiscard]] std::string scrambledUserText(int n) const;
    void setScrambledUserText(int n, std::string_view scrambled);
    [[nodiscard]] std::string scrambleKey() const { return openString(kScrambleKeyOffset); }
    void setScrambleKey(std::string_view key) { setOpenString(kScrambleKeyOffset, key); }

    // Stamped at every start.
    [[nodiscard]] std::string programTitle() const { return str(5429, 18); }
    void setProgramTitle(std::string_view v) { setStr(5429, 18, v); }
    [[nodiscard]] std::int32_t startStampA() const { return i32(5795); }
    void setStartStampA(std::int32_t v) { setI32(5795, v); }
    [[nodiscard]] std::string versionCaption() const { return str(5819, 10); }
    void setVersionCaption(std::string_view v) { setStr(5819, 10, v); }
    [[nodiscard]] std::int32_t startStampB() const { return i32(5830); }
    void setStartStampB(std::int32_t v) { setI32(5830, v); }
    // Writes the title, 100, "Verzija 1." and 15000.
    void stampProgramStart();

    [[nodiscard]] static SettingsBlock fromBytes(std::span<const std::uint8_t> bytes)
    {
        return recordFromBytes<SettingsBlock>(bytes);
    }

  private:
    // A stored price or rate that is not a number (damaged bytes) reads as `fallback`.
    [[nodiscard]] static double finiteOr(double value, double fallback)
    {
        return std::isfinite(value) ? value : fallback;
    }
    // A short string whose width the block does not fix: its stored length, bounded by the block.
    [[nodiscard]] std::string openString(std::size_t offset) const;
    void setOpenString(std::size_t offset, std::string_view text);
};

} // namespace korvadel
