/*
 * Describes each user-editable setting of the settings block as a SettingField row, giving where
 * it lies, how it is stored, its kind and its allowed range, and turns typed text into stored
 * bytes and back. setSettingFromText parses by kind and passes the value to setShownNumber,
 * setDecimal or setText, and each of these checks the value before any byte changes; formatSetting
 * goes the other way. A field with a set flag reads its default until its bit in the quote's flags
 * byte says it was written, and every successful write turns that bit on. Values shown negated are
 * stored with the sign flipped.
 */
#include "model/settings/settings_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "util/typed_number.h"
#include "util/ui_text.h"
#include "util/bytes.h"
#include "util/codec.h"
#include "util/text_tools.h"

namespace korvadel {

namespace {

using enum SettingsPage;
using enum SettingKind;
using S = SettingStorage;

// Stored as 1, 2 or 3, the three units effectiveLengthUnit accepts.
constexpr SettingChoice kLengthUnits[] = {{1, "mm"}, {2, "cm"}, {3, "m"}};
constexpr SettingChoice kEntryOrders[] = {{1, KORVADEL_TEXT_NOOP("SettingsFields", "UNOS 1")}, {2, KORVADEL_TEXT_NOOP("SettingsFields", "UNOS 2")}};
constexpr SettingChoice kTrimSelectors[] = {{0, KORVADEL_TEXT_NOOP("SettingsFields", "Obrez 1")}, {1, KORVADEL_TEXT_NOOP("SettingsFields", "Obrez 2")}, {2, KORVADEL_TEXT_NOOP("SettingsFields", "Bez obreza")}};
constexpr SettingChoice kBoardOrders[] = {
    {0, KORVADEL_TEXT_NOOP("SettingsFields", "Sifra, naziv, cena")}, {1, KORVADEL_TEXT_NOOP("SettingsFields", "Naziv, sifra, cena")},         {2, KORVADEL_TEXT_NOOP("SettingsFields", "Broj, sifra, naziv")},  {3, KORVADEL_TEXT_NOOP("SettingsFields", "Cena, sifra, naziv")},
    {4, KORVADEL_TEXT_NOOP("SettingsFields", "Cena, naziv, sifra")}, {5, KORVADEL_TEXT_NOOP("SettingsFields", "Pomocni broj, sifra, naziv")}, {6, KORVADEL_TEXT_NOOP("SettingsFields", "Pomocni tekst, sifra")}};
constexpr SettingChoice kBoardCharging[] = {{0, KORVADEL_TEXT_NOOP("SettingsFields", "Cele table po krojnoj listi")}, {1, KORVADEL_TEXT_NOOP("SettingsFields", "Povrsina delova + otpad")}};
constexpr SettingChoice kFirstCutDirections[] = {{0, KORVADEL_TEXT_NOOP("SettingsFields", "Po duzini table")}, {1, KORVADEL_TEXT_NOOP("SettingsFields", "Po sirini table")}};
// The gap at 1 means three choices do not fill the range 0..3, so checkShownNumber lists the
// allowed values rather than a range.
constexpr SettingChoice kCuttingStages[] = {{0, KORVADEL_TEXT_NOOP("SettingsFields", "Bez ogranicenja")}, {2, "2"}, {3, "3"}};
constexpr SettingChoice kOtherMaterialOrders[] = {
    {0, KORVADEL_TEXT_NOOP("SettingsFields", "Naziv, sifra")}, {1, KORVADEL_TEXT_NOOP("SettingsFields", "Sifra, naziv")}, {2, KORVADEL_TEXT_NOOP("SettingsFields", "Stanje, naziv, sifra")}, {3, KORVADEL_TEXT_NOOP("SettingsFields", "Cena, naziv, sifra")}};

// Trims and the band allowance are millimetres on boards a few metres long.
constexpr std::int64_t kMaxTrim = 9999;
// The limit for edgeBandAllowance, an I32 checked against 0..1000.
constexpr std::int64_t kMaxAllowance = 1000;
// A saw blade is a few millimetres; the byte holds the kerf plus one.
constexpr std::int64_t kMaxKerf = 50;
// Money is shown with 0 to 6 decimals.
constexpr std::int64_t kMaxMoneyDecimals = 6;
// Prices of the work per metre, and percentages: the VAT rate and the waste added to an area.
constexpr std::int64_t kMaxPrice = 1000000000;
// Also the limit of offcutPricePercent, which is a share of an area's price.
constexpr std::int64_t kMaxVatPercent = 100;
constexpr std::int64_t kMaxWastePercent = 1000;
// An offcut's sawn edges need a few millimetres at most.
constexpr std::int64_t kMaxOffcutTrim = 100;
// A quote holds for up to ten years.
constexpr std::int64_t kMaxValidDays = 3650;
// The fourth header text and the key have no fixed width, so both are capped at the block's write
// limit of 100 stored bytes.
constexpr std::int64_t kOpenText = static_cast<std::int64_t>(SettingsBlock::kOpenStringWriteLimit);

// A byte switch: U8 storage that allows only 0 and 1.
constexpr SettingField flag(std::string_view name, SettingsPage page, std::string_view label, std::size_t offset)
{
    return {name, page, label, offset, S::U8, Flag, 0, 1};
}

// A switch held in one bit of a shared byte; only `mask` is read or written, and the byte's other
// bits stay as they are.
constexpr SettingField flagBit(std::string_view name, SettingsPage page, std::string_view label, std::size_t offset,
                               std::uint8_t mask)
{
    return {name, page, label, offset, S::Bit, Flag, 0, 1, {}, false, 0, 0, mask};
}

// A trim in millimetres on the Boards page, stored as a U16 from 0 to kMaxTrim.
constexpr SettingField trim(std::string_view name, std::string_view label, std::size_t offset)
{
    return {name, Boards, label, offset, S::U16, Number, 0, kMaxTrim};
}

// The full U32 range passes the bound; checkShownNumber still requires isValidColour.
constexpr SettingField colour(std::string_view name, std::string_view label, std::size_t offset)
{
    return {name, Colours, label, offset, S::U32, Colour, 0, 0xFFFFFFFF};
}

// Header texts default to the Printing page and to scrambled storage; `capacity` becomes the
// field's maximum length in stored bytes.
constexpr SettingField text(std::string_view name, std::string_view label, std::size_t offset, std::int64_t capacity,
                            SettingStorage storage = S::ScrambledText)
{
    return {name, Printing, label, offset, storage, Text, 0, capacity};
}

// A double on the Money page. A non-zero `setFlag` names the flags-byte bit that marks the value
// as written; until that bit is on, the field reads `unsetDefault`.
constexpr SettingField decimal(std::string_view name, std::string_view label, std::size_t offset, std::int64_t maximum,
                               std::uint8_t setFlag = 0, double unsetDefault = 0)
{
    return {name, Money, label, offset, S::F64, Decimal, 0, maximum, {}, false, setFlag, unsetDefault};
}

constexpr std::size_t kSet1 = SettingsBlock::kTrimSet1Offset;
constexpr std::size_t kSet2 = SettingsBlock::kTrimSet2Offset;
constexpr const std::size_t* kTexts = SettingsBlock::kUserTextOffsets;

// One row per field, in page order. Rows are given positionally as name, page, label, offset,
// storage, kind, minimum, maximum, choices, shown negated, set flag, unset default and bit mask.
// findSettingField searches the rows by name, so if a name repeats, the first row wins.
const std::array kFields = {
    // Entry.
    SettingField{"lengthUnit", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Jedinica mere"), 175, S::I32, Choice, 1, 3, kLengthUnits},
    flag("mergeEqualElements", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Sabiraj kolicine jednakih elemenata"), 3362),
    flag("sortAfterEntry", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Sortiraj po duzini posle unosa"), 174),
    flag("clearLengthAfterEntry", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Brisi duzinu posle unosa"), 3358),
    flag("clearWidthAfterEntry", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Brisi sirinu posle unosa"), 3359),
    flag("clearQuantityAfterEntry", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Brisi kolicinu posle unosa"), 3360),
    flag("clearLabelAfterEntry", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Brisi oznaku posle unosa"), 3361),
    flag("clearBandsAfterEntry", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Brisi kant trake posle unosa"), 3363),
    flag("autoOversize", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Automatska nadmera kantovanih strana"), 972),
    flag("liveFilterOff", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Iskljuci filter brojeva pri kucanju"), 1813),
    SettingField{"entryOrder", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Redosled unosa"), 3826, S::U8, Choice, 1, 2, kEntryOrders},
    flag("askNewWindow", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Pitaj za novi prozor pri ucitavanju"), 988),
    flag("proposeFileName", Entry, KORVADEL_TEXT_NOOP("SettingsFields", "Predlozi ime fajla pri snimanju"), 4053),
    // Boards: set 1 at 66 and set 2 at 74, each length 1, length 2, width 1, width 2.
    trim("trimSet1.length1", KORVADEL_TEXT_NOOP("SettingsFields", "Obrez 1: duzina, prvi"), kSet1),
    trim("trimSet1.length2", KORVADEL_TEXT_NOOP("SettingsFields", "Obrez 1: duzina, drugi"), kSet1 + 2),
    trim("trimSet1.width1", KORVADEL_TEXT_NOOP("SettingsFields", "Obrez 1: sirina, prvi"), kSet1 + 4),
    trim("trimSet1.width2", KORVADEL_TEXT_NOOP("SettingsFields", "Obrez 1: sirina, drugi"), kSet1 + 6),
    trim("trimSet2.length1", KORVADEL_TEXT_NOOP("SettingsFields", "Obrez 2: duzina, prvi"), kSet2),
    trim("trimSet2.length2", KORVADEL_TEXT_NOOP("SettingsFields", "Obrez 2: duzina, drugi"), kSet2 + 2),
    trim("trimSet2.width1", KORVADEL_TEXT_NOOP("SettingsFields", "Obrez 2: sirina, prvi"), kSet2 + 4),
    trim("trimSet2.width2", KORVADEL_TEXT_NOOP("SettingsFields", "Obrez 2: sirina, drugi"), kSet2 + 6),
    SettingField{"trimSetSelector", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Obrez u upotrebi"), 222, S::U8, Choice, 0, 2, kTrimSelectors},
    SettingField{"edgeBandAllowance", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Dodatak kant trake po strani [mm]"), 3354, S::I32, Number, 0,
                 kMaxAllowance},
    SettingField{"sawKerf", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Debljina reza testere [mm]"), SettingsBlock::kSawKerfOffset, S::U8PlusOne, Number,
                 0, kMaxKerf, {}, false, 0, SettingsBlock::kDefaultSawKerf},
    SettingField{"firstCutDirection", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Prvi rezovi"), SettingsBlock::kFirstCutDirectionOffset, S::U8, Choice, 0,
                 1, kFirstCutDirections},
    SettingField{"cuttingStages", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Broj faza rezanja"), SettingsBlock::kCuttingStagesOffset, S::U8, Choice, 0, 3,
                 kCuttingStages},
    SettingField{"offcutMinimumLength", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Najmanji ostatak: duzina [mm]"),
                 SettingsBlock::kOffcutMinimumLengthOffset, S::U16ZeroIsDefault, Number, 1, kMaxTrim},
    SettingField{"offcutMinimumWidth", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Najmanji ostatak: sirina [mm]"),
                 SettingsBlock::kOffcutMinimumWidthOffset, S::U16ZeroIsDefault, Number, 1, kMaxTrim},
    flagBit("finishedSizes", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Dimenzije su gotove mere"), SettingsBlock::kQuoteFlagsOffset,
            SettingsBlock::kFinishedSizesBit),
    SettingField{"offcutTrim", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Obrez ostatka sa zalihe, po strani [mm]"), SettingsBlock::kOffcutTrimOffset,
                 S::U8PlusOne, Number, 0, kMaxOffcutTrim, {}, false, 0, SettingsBlock::kDefaultOffcutTrim},
    flagBit("stockOffcutsOff", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Ne koristi ostatke sa zalihe u krojnoj listi"), SettingsBlock::kQuoteFlagsOffset,
            SettingsBlock::kStockOffcutsOffBit),
    SettingField{"boardSortOrder", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Redosled ploca"), 2246, S::U8, Choice, 0, 6, kBoardOrders},
    SettingField{"otherMaterialSortOrder", Boards, KORVADEL_TEXT_NOOP("SettingsFields", "Redosled dodatnog materijala"), 3825, S::U8, Choice, 0, 3,
                 kOtherMaterialOrders},
    // Money: the exponent, shown as decimals.
    SettingField{
        "roundingExponent", Money, KORVADEL_TEXT_NOOP("SettingsFields", "Broj decimala iznosa"), 3474, S::I8, Number, -kMaxMoneyDecimals, 0, {}, true},
    // Money: the quote.
    decimal("cutPricePerMetre", KORVADEL_TEXT_NOOP("SettingsFields", "Cena reza po metru"), SettingsBlock::kCutPriceOffset, kMaxPrice),
    decimal("bandingPricePerMetre", KORVADEL_TEXT_NOOP("SettingsFields", "Cena kantovanja po metru"), SettingsBlock::kBandingPriceOffset, kMaxPrice),
    decimal("vatPercent", KORVADEL_TEXT_NOOP("SettingsFields", "PDV [%]"), SettingsBlock::kVatPercentOffset, kMaxVatPercent, SettingsBlock::kVatPercentSet,
            SettingsBlock::kDefaultVatPercent),
    SettingField{"boardCharging", Money, KORVADEL_TEXT_NOOP("SettingsFields", "Ploce u ponudi"), SettingsBlock::kBoardChargingOffset, S::U8, Choice, 0, 1,
                 kBoardCharging},
    decimal("wastePercent", KORVADEL_TEXT_NOOP("SettingsFields", "Otpad uz povrsinu delova [%]"), SettingsBlock::kWastePercentOffset, kMaxWastePercent,
            SettingsBlock::kWastePercentSet, SettingsBlock::kDefaultWastePercent),
    SettingField{"offcutPricePercent", Money, KORVADEL_TEXT_NOOP("SettingsFields", "Ostatak sa zalihe u ponudi [% cene povrsine]"),
                 SettingsBlock::kOffcutPricePercentOffset, S::U8, Number, 0, kMaxVatPercent},
    SettingField{"quoteValidDays",
                 Money,
                 KORVADEL_TEXT_NOOP("SettingsFields", "Ponuda vazi [dana]"),
                 SettingsBlock::kQuoteValidDaysOffset,
                 S::U16,
                 Number,
                 1,
                 kMaxValidDays,
                 {},
                 false,
                 SettingsBlock::kQuoteValidDaysSet,
                 SettingsBlock::kDefaultQuoteValidDays},
    SettingField{"currency", Money, KORVADEL_TEXT_NOOP("SettingsFields", "Valuta u ponudi (do 3 slova)"), SettingsBlock::kCurrencyOffset, S::PaddedText,
                 Text, 0, static_cast<std::int64_t>(SettingsBlock::kCurrencyCapacity)},
    // Printing.
    flag("printEdgeBanding", Printing, KORVADEL_TEXT_NOOP("SettingsFields", "Stampaj kantovanje"), 436),
    flag("printInMillimetres", Printing, KORVADEL_TEXT_NOOP("SettingsFields", "Stampaj mere u milimetrima"), 437),
    flag("blackTablePrint", Printing, KORVADEL_TEXT_NOOP("SettingsFields", "Crn tekst u tabeli"), 444),
    flag("symbolicEdgeNotation", Printing, KORVADEL_TEXT_NOOP("SettingsFields", "Simbolicke oznake kant traka"), 2217),
    text("userText1", KORVADEL_TEXT_NOOP("SettingsFields", "Zaglavlje, red 1"), kTexts[0], 100),
    text("userText2", KORVADEL_TEXT_NOOP("SettingsFields", "Zaglavlje, red 2"), kTexts[1], 150),
    text("userText3", KORVADEL_TEXT_NOOP("SettingsFields", "Zaglavlje, red 3"), kTexts[2], 100),
    text("userText4", KORVADEL_TEXT_NOOP("SettingsFields", "Zaglavlje, red 4"), kTexts[3], kOpenText),
    text("scrambleKey", KORVADEL_TEXT_NOOP("SettingsFields", "Kljuc"), SettingsBlock::kScrambleKeyOffset, kOpenText, S::KeyText),
    // Colours.
    colour("selectedTextColour", KORVADEL_TEXT_NOOP("SettingsFields", "Selektovani tekst"), 2251),
    colour("selectedTextBackgroundColour", KORVADEL_TEXT_NOOP("SettingsFields", "Pozadina sel. teksta"), 2255),
    colour("controlsBackgroundColour", KORVADEL_TEXT_NOOP("SettingsFields", "Pozadina kontrola"), 2238),
    colour("mainWindowBackgroundColour", KORVADEL_TEXT_NOOP("SettingsFields", "Pozadina glavnog prozora"), 2242),
    // Appearance.
    flag("showWallpaper", Appearance, KORVADEL_TEXT_NOOP("SettingsFields", "Pozadinska slika glavnog prozora"), 238),
};

// Matches the field's offset against the four user-text offsets. It returns 1..4 for those fields
// and 0 for any other, such as the key or the currency.
int userTextNumber(const SettingField& field)
{
    for (int n = 1; n <= 4; ++n)
        if (SettingsBlock::kUserTextOffsets[n - 1] == field.offset)
            return n;
    return 0;
}

// Negation is its own inverse, so the same call turns stored into shown and shown into stored. For
// example, roundingExponent stored as -2 is shown as 2, and a typed 2 is stored as -2.
std::int64_t shown(const SettingField& field, std::int64_t stored)
{
    return field.shownNegated ? -stored : stored;
}

// With high byte 0 the value is a plain colour, and any low three bytes pass. Otherwise the high
// byte must be 0x80 or 0xFF, the middle two bytes must be 0 and the index at most 30. So
// 0x8000000F passes, while 0x80000100 and 0x4000000F do not.
bool isValidColour(std::uint32_t v)
{
    const std::uint32_t high = v >> 24;
    if (high == 0)
        return true;
    // A system colour: its index in the low byte, nothing between.
    return (high == 0x80 || high == 0xFF) && (v & 0x00FFFF00u) == 0 && (v & 0xFF) <= 30;
}

// The text as stored bytes, or why it cannot be stored.
std::optional<std::string> storedText(const SettingField& field, std::string_view utf8, std::string* why)
{
    // A character the code page cannot hold is caught by counting '?': more of them in the
    // converted bytes than in the input counts as a failed conversion. The checks run in order, so
    // `why` reports only the first failure.
    const std::string bytes = toWindows1250(utf8);
    if (std::count(bytes.begin(), bytes.end(), '?') != std::count(utf8.begin(), utf8.end(), '?')) {
        *why = std::string(field.name) + ": the text holds characters the stored code page lacks";
        return std::nullopt;
    }
    // A line break would end the line that holds the text on a printout's header, and the
    // settings dialog cannot type one.
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; })) {
        *why = std::string(field.name) + ": the text holds a control character (a line break, a tab ...)";
        return std::nullopt;
    }
    // Length is counted in stored bytes, after conversion, against the field's maximum.
    if (static_cast<std::int64_t>(bytes.size()) > field.maximum) {
        *why = std::string(field.name) + ": at most " + std::to_string(field.maximum) + " characters";
        return std::nullopt;
    }
    return bytes;
}

// The shortest text that reads back as the same double: "12.5", "20", "0.1".
std::string formatDecimalSetting(double value)
{
    // std::to_chars with no format gives the shortest text that parses back to the same double; if
    // the call fails, the result is "0".
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// Read as every typed whole number is (the range is the field's own check).
std::optional<std::int64_t> parseInteger(std::string_view text)
{
    // The whole int64 range is accepted here, so an out-of-range value reaches the field's own
    // check and gets its range message rather than a parse failure.
    return typedWholeNumber(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

} // namespace

std::span<const SettingField> settingFields()
{
    return kFields;
}

// A linear search over the rows; returns nullptr when no row has the name.
const SettingField* findSettingField(std::string_view name)
{
    for (const SettingField& f : kFields)
        if (f.name == name)
            return &f;
    return nullptr;
}

namespace {

// A field with no set flag always counts as set; any other field counts as set only once its bit
// in the quote's flags byte is on.
bool isSet(const SettingsBlock& settings, const SettingField& field)
{
    return field.setFlag == 0 || (settings.quoteFlags() & field.setFlag) != 0;
}

// Turns the field's bit on in the flags byte and leaves the other bits, including the
// finished-sizes and stock-offcuts switches. A field without a set flag leaves the byte untouched.
void markSet(SettingsBlock& settings, const SettingField& field)
{
    if (field.setFlag != 0)
        putU8(settings.bytes().data() + SettingsBlock::kQuoteFlagsOffset,
              static_cast<std::uint8_t>(settings.quoteFlags() | field.setFlag));
}

} // namespace

// Reads the raw stored integer, before any negation. An unset field reads its unsetDefault, cast
// to an integer.
std::int64_t storedNumber(const SettingsBlock& settings, const SettingField& field)
{
    if (!isSet(settings, field))
        return static_cast<std::int64_t>(field.unsetDefault);
    const std::uint8_t* p = settings.bytes().data() + field.offset;
    switch (field.storage) {
    case S::U8:
        return getU8(p);
    case S::U8PlusOne:
        // A stored 0 reads the default; any other byte reads one less, so a stored 5 is a 4 mm
        // kerf.
        return getU8(p) == 0 ? static_cast<std::int64_t>(field.unsetDefault) : getU8(p) - 1;
    case S::I8:
        // Sign-extended, so a stored 0xFE reads -2.
        return static_cast<std::int8_t>(getU8(p));
    case S::U16:
        return getU16(p);
    case S::U16ZeroIsDefault:
        // Zero reads kDefaultOffcutMinimum (300) whichever field this is; both rows with this
        // storage are offcut minimums.
        return getU16(p) == 0 ? SettingsBlock::kDefaultOffcutMinimum : getU16(p);
    case S::I32:
        return getI32(p);
    case S::U32:
        return getU32(p);
    case S::Bit:
        // Reads 1 when the mask bit is on, whatever the byte's other bits hold.
        return (getU8(p) & field.bitMask) != 0 ? 1 : 0;
    // F64 and text storage have no integer reading, so they return 0.
    default:
        return 0;
    }
}

// An unset decimal reads its default, and a stored value that is not finite reads 0, as the
// block's own accessors do.
double storedDecimal(const SettingsBlock& settings, const SettingField& field)
{
    if (!isSet(settings, field))
        return field.unsetDefault;
    const double value = getF64(settings.bytes().data() + field.offset);
    return std::isfinite(value) ? value : 0;
}

// Checks each named field as it stands in the block and returns one message per damaged field;
// unknown names are skipped. Only Decimal and Number fields are checked, so choices, colours,
// flags and texts never appear in the result.
std::vector<std::string> damagedSettings(const SettingsBlock& settings, std::span<const std::string_view> names)
{
    std::vector<std::string> damaged;
    for (const std::string_view name : names) {
        const SettingField* field = findSettingField(name);
        if (field == nullptr)
            continue;
        if (field->kind == Decimal) {
            // An unset decimal reads its default, which does not count as damage, so its bytes are
            // not inspected.
            if (!isSet(settings, *field))
                continue;
            const double value = getF64(settings.bytes().data() + field->offset);
            if (!std::isfinite(value))
                damaged.push_back(std::string(name) + " is not a number");
            else if (value < static_cast<double>(field->minimum) || value > static_cast<double>(field->maximum))
                damaged.push_back(std::string(name) + " = " + formatSetting(settings, *field) + " (" +
                                  std::to_string(field->minimum) + " to " + std::to_string(field->maximum) + ")");
        } else if (field->kind == Number) {
            // The value is compared in shown terms, so roundingExponent stored as -8 shows as 8,
            // which is outside 0 to 6. A U8PlusOne or U16ZeroIsDefault field whose stored bytes
            // are 0 reads its default and passes.
            const std::int64_t value = shownNumber(settings, *field);
            const std::int64_t low = field->shownNegated ? -field->maximum : field->minimum;
            const std::int64_t high = field->shownNegated ? -field->minimum : field->maximum;
            if (value < low || value > high)
                damaged.push_back(std::string(name) + " = " + std::to_string(value) + " (" + std::to_string(low) +
                                  " to " + std::to_string(high) + ")");
        }
    }
    return damaged;
}

// The names are looked up through findSettingField, so each must match a row of kFields;
// damagedSettings skips any name that matches no row.
std::span<const std::string_view> quoteSettingNames()
{
    static constexpr std::string_view names[] = {"roundingExponent",  "cutPricePerMetre", "bandingPricePerMetre",
                                                 "vatPercent",        "wastePercent",     "quoteValidDays",
                                                 "edgeBandAllowance", "offcutPricePercent"};
    return names;
}

// The same rule as quoteSettingNames applies; this list holds the kerf, the offcut sizes and all
// eight trims.
std::span<const std::string_view> layoutSettingNames()
{
    static constexpr std::string_view names[] = {
        "sawKerf",          "offcutMinimumLength", "offcutMinimumWidth", "trimSet1.length1", "trimSet1.length2",
        "trimSet1.width1",  "trimSet1.width2",     "trimSet2.length1",   "trimSet2.length2", "trimSet2.width1",
        "trimSet2.width2",  "offcutTrim"};
    return names;
}

std::int64_t shownNumber(const SettingsBlock& settings, const SettingField& field)
{
    return shown(field, storedNumber(settings, field));
}

// The key and the currency are stored plain; a user text is unscrambled with the block's current
// key. Any other field gives an empty string.
std::string plainTextBytes(const SettingsBlock& settings, const SettingField& field)
{
    if (field.storage == S::KeyText)
        return settings.scrambleKey();
    if (field.storage == S::PaddedText)
        return settings.currency();
    if (const int n = userTextNumber(field); n != 0)
        return ScrambleText(settings.scrambleKey(), settings.scrambledUserText(n));
    return {};
}

// Returns the message for a refused value, or nothing when the value may be stored; `value` is in
// shown terms.
std::optional<std::string> checkShownNumber(const SettingField& field, std::int64_t value)
{
    if (field.kind == Colour) {
        if (value < 0 || value > 0xFFFFFFFF || !isValidColour(static_cast<std::uint32_t>(value)))
            return std::string(field.name) + ": not a colour";
        return std::nullopt;
    }
    // For a negated field the bounds swap and change sign: roundingExponent stored as -6..0 is
    // shown as 0..6.
    const std::int64_t low = field.shownNegated ? -field.maximum : field.minimum;
    const std::int64_t high = field.shownNegated ? -field.minimum : field.maximum;
    // A Choice value must equal one of its listed choices. When the list has no gap, as with the
    // trim selector's 0, 1, 2, an unlisted value falls through to the range message at the end.
    if (field.kind == Choice) {
        for (const SettingChoice& c : field.choices)
            if (c.value == value)
                return std::nullopt;
        // Choices with a gap (the cutting stages: 0, 2, 3) are named, a range would mislead.
        if (static_cast<std::int64_t>(field.choices.size()) != field.maximum - field.minimum + 1) {
            std::string values;
            for (const SettingChoice& c : field.choices)
                values += (values.empty() ? "" : ", ") + std::to_string(c.value);
            return std::string(field.name) + ": " + std::to_string(value) + " is not one of " + values;
        }
    } else if (value >= low && value <= high) {
        return std::nullopt;
    }
    // Reached by a Number or Flag value outside its bounds, and by an unlisted choice whose list
    // has no gap.
    return std::string(field.name) + ": " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
           std::to_string(high);
}

// Runs the same checks setText would, without touching a block.
std::optional<std::string> checkText(const SettingField& field, std::string_view utf8)
{
    std::string why;
    if (!storedText(field, utf8, &why))
        return why;
    return std::nullopt;
}

// Takes a shown value and writes stored bytes: it refuses text fields, hands decimals to
// setDecimal, checks the value, marks the field set and writes by storage. Nothing is written when
// the check fails.
std::optional<std::string> setShownNumber(SettingsBlock& settings, const SettingField& field, std::int64_t value)
{
    if (field.isText())
        return std::string(field.name) + ": takes a text";
    if (field.kind == Decimal)
        return setDecimal(settings, field, static_cast<double>(value));
    if (auto why = checkShownNumber(field, value))
        return why;
    // For a Bit field setFlag is 0, so markSet leaves alone the flags byte whose bit is written
    // below.
    markSet(settings, field);
    // Converts shown to stored, which for a negated field means negating again.
    const std::int64_t v = shown(field, value);
    std::uint8_t* p = settings.bytes().data() + field.offset;
    switch (field.storage) {
    case S::U8:
    case S::I8:
        putU8(p, static_cast<std::uint8_t>(v));
        break;
    case S::U8PlusOne:
        // Stored plus one so that 0 keeps meaning unset: a 4 mm kerf becomes byte 5, and the
        // limits of 50 and 100 keep v + 1 within a byte.
        putU8(p, static_cast<std::uint8_t>(v + 1));
        break;
    case S::U16:
    case S::U16ZeroIsDefault:
        putU16(p, static_cast<std::uint16_t>(v));
        break;
    case S::I32:
        putI32(p, static_cast<std::int32_t>(v));
        break;
    case S::U32:
        putU32(p, static_cast<std::uint32_t>(v));
        break;
    case S::Bit:
        // Only the mask bit changes; the byte's other switches and set bits stay as they are.
        putU8(p, static_cast<std::uint8_t>(v != 0 ? getU8(p) | field.bitMask : getU8(p) & ~field.bitMask));
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The range is checked before any byte is written, and NaN and infinities are refused. The value
// is stored and then marked set, so a 0 stays a real 0 % instead of reading back as the default.
std::optional<std::string> setDecimal(SettingsBlock& settings, const SettingField& field, double value)
{
    if (field.kind != Decimal)
        return std::string(field.name) + ": takes a whole number";
    if (!std::isfinite(value) || value < static_cast<double>(field.minimum) ||
        value > static_cast<double>(field.maximum))
        return std::string(field.name) + ": " + formatDecimalSetting(value) + " is outside " +
               std::to_string(field.minimum) + ".." + std::to_string(field.maximum);
    putF64(settings.bytes().data() + field.offset, value);
    markSet(settings, field);
    return std::nullopt;
}

std::optional<std::string> setText(SettingsBlock& settings, const SettingField& field, std::string_view utf8)
{
    if (!field.isText())
        return std::string(field.name) + ": takes a number";
    std::string why;
    const std::optional<std::string> bytes = storedText(field, utf8, &why);
    if (!bytes)
        return why;
    // The old key must be read before setScrambleKey replaces it, or the texts could no longer be
    // unscrambled.
    if (field.storage == S::KeyText) {
        // The texts keep their plain bytes: unscramble with the old key, scramble with the new.
        const std::string oldKey = settings.scrambleKey();
        settings.setScrambleKey(*bytes);
        for (int n = 1; n <= 4; ++n)
            settings.setScrambledUserText(n, ScrambleText(*bytes, ScrambleText(oldKey, settings.scrambledUserText(n))));
    } else if (field.storage == S::PaddedText) {
        // setCurrency pads to three bytes with zeros; storedText has already capped the length at
        // three.
        settings.setCurrency(*bytes);
    } else if (const int n = userTextNumber(field); n != 0) {
        settings.setScrambledUserText(n, ScrambleText(settings.scrambleKey(), *bytes));
    }
    return std::nullopt;
}

// System colours (high byte 0x80 or 0xFF) print as system:index. Other colours print as #RRGGBB
// with red taken from the low byte, so stored 0x00332211 prints as #112233.
std::string formatColour(std::uint32_t stored)
{
    const std::uint32_t high = stored >> 24;
    if (high == 0x80 || high == 0xFF)
        return "system:" + std::to_string(stored & 0xFF);
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
    return text;
}

std::optional<std::uint32_t> parseColour(std::string_view text)
{
    // "system:N" gives 0x80000000 | N, for N from 0 to 30.
    if (text.starts_with("system:")) {
        const std::optional<std::int64_t> index = parseInteger(text.substr(7));
        if (!index || *index < 0 || *index > 30)
            return std::nullopt;
        return 0x80000000u | static_cast<std::uint32_t>(*index);
    }
    // The text must be exactly '#' followed by six hex digits, and from_chars must consume all
    // six.
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    // "#112233" parses to 0x112233 and is stored as 0x00332211, the reverse of formatColour.
    std::uint32_t rgb = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
    if (ec != std::errc() || end != text.data() + 7)
        return std::nullopt;
    // Stored with red in the low byte.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// Gives the text the user sees for any field: texts converted back from their stored bytes,
// colours as formatColour writes them, decimals in shortest form, and other numbers in shown
// terms.
std::string formatSetting(const SettingsBlock& settings, const SettingField& field)
{
    if (field.isText())
        return fromWindows1250(plainTextBytes(settings, field));
    if (field.kind == Colour)
        return formatColour(static_cast<std::uint32_t>(storedNumber(settings, field)));
    if (field.kind == Decimal)
        return formatDecimalSetting(storedDecimal(settings, field));
    return std::to_string(shownNumber(settings, field));
}

// Parses `text` by the field's kind and stores it through the matching setter. On refusal it
// returns the parser's or setter's message, and each refusal leaves the block unchanged.
std::optional<std::string> setSettingFromText(SettingsBlock& settings, const SettingField& field, std::string_view text)
{
    if (field.isText())
        return setText(settings, field, text);
    if (field.kind == Colour) {
        const std::optional<std::uint32_t> colour = parseColour(text);
        if (!colour)
            return std::string(field.name) + ": \"" + std::string(text) + "\" is not #RRGGBB or system:N (0..30)";
        return setShownNumber(settings, field, *colour);
    }
    if (field.kind == Decimal) {
        // Parsed across the whole double range so that the field's own limits, checked in
        // setDecimal, produce the message.
        const std::optional<double> value =
            typedDecimalNumber(text, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
        if (!value)
            return std::string(field.name) + ": \"" + std::string(text) + "\" is not a number";
        return setDecimal(settings, field, *value);
    }
    const std::optional<std::int64_t> value = parseInteger(text);
    if (!value)
        return std::string(field.name) + ": \"" + std::string(text) + "\" is not a whole number";
    return setShownNumber(settings, field, *value);
}

// Recomputes the current material's usable size as the board size minus the active trims. A block
// whose board length and width are both 0 holds no material and is left as it is. For example, a
// 2800 x 2070 board with trims of 10 + 10 on each side gives 2780 x 2050, and with the selector at
// 2 the usable size equals the board size.
void refreshUsableBoardSize(SettingsBlock& settings)
{
    if (settings.boardLength() == 0 && settings.boardWidth() == 0)
        return;
    const TrimSet trims = settings.activeTrims();
    // Wraps like the stored 32-bit field would rather than overflowing.
    settings.setUsableBoardLength(
        static_cast<std::int32_t>(static_cast<std::int64_t>(settings.boardLength()) - trims.lengthTotal()));
    settings.setUsableBoardWidth(
        static_cast<std::int32_t>(static_cast<std::int64_t>(settings.boardWidth()) - trims.widthTotal()));
}

// The number of bytes a field occupies from its offset.
std::size_t storedSize(const SettingField& field)
{
    switch (field.storage) {
    case SettingStorage::U8:
    case SettingStorage::U8PlusOne:
    case SettingStorage::I8:
        return 1;
    case SettingStorage::U16:
    case SettingStorage::U16ZeroIsDefault:
        return 2;
    case SettingStorage::I32:
    case SettingStorage::U32:
        return 4;
    case SettingStorage::F64:
        return 8;
    case SettingStorage::ScrambledText:
    case SettingStorage::KeyText:
        // One byte more than the text's capacity.
        return static_cast<std::size_t>(field.maximum) + 1;
    case SettingStorage::Bit:
        // A bit field owns no whole byte, because its flags byte is shared with other switches and
        // with the set bits.
        return 0;
    case SettingStorage::PaddedText:
        // Exactly the capacity, zero-padded, with no extra byte.
        return static_cast<std::size_t>(field.maximum);
    }
    // Reached only by a storage value outside the listed cases.
    return 1;
}

} // namespace korvadel
