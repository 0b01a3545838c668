#pragma once
// The settings a user may change, as one table: each field's name, its place in Setup.Dat, how
// it is stored and what it accepts. The settings dialog builds its pages from the table and
// `korvadel-tab settings` reads and writes through it, so both check a value the same way.
// Bytes of the block that no field names are never touched.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings/settings_block.h"

namespace korvadel {

enum class SettingsPage { Entry, Boards, Money, Printing, Colours, Appearance };

enum class SettingStorage {
    U8,
    // One byte holding the value plus one; 0, as a block from before the field holds, reads as
    // the field's `unsetDefault` (the saw kerf's 4 mm, the offcut trim's 10 mm).
    U8PlusOne,
    I8,
    U16,
    // Two bytes; 0, as a block from before the field holds, reads as the offcut minimum's default
    // (the fields are 1 or more).
    U16ZeroIsDefault,
    I32,
    U32,
    // An IEEE double (prices and rates); a damaged value that is not a number reads as 0.
    F64,
    // A short string that holds the text scrambled with the block's key.
    ScrambledText,
    // The key itself, a short string in plain text; changing it scrambles the texts anew.
    KeyText,
    // One bit (`bitMask`) of a byte whose other bits belong to other fields; such a byte merges
    // bit by bit, so a field takes no byte of its own (storedSize 0).
    Bit,
    // Plain text of at most `maximum` bytes, zero-padded, no length byte (the quote's currency).
    PaddedText,
};

enum class SettingKind {
    Flag,   // 0 or 1
    Choice, // one of `choices`
    Number, // minimum..maximum
    Decimal, // minimum..maximum, with decimals ("," or "." typed, shown with ".")
    Colour, // a stored colour value: "#RRGGBB" or "system:N"
    Text,   // at most `maximum` characters of the stored code page
};

struct SettingChoice {
    std::int64_t value;
    std::string_view label;
};

struct SettingField {
    std::string_view name; // as `korvadel-tab settings` and data/settings.txt call it
    SettingsPage page;
    std::string_view label; // the dialog's text
    std::size_t offset;
    SettingStorage storage;
    SettingKind kind;
    std::int64_t minimum = 0;
    std::int64_t maximum = 1; // a text's capacity in characters
    std::span<const SettingChoice> choices = {};
    // Shown and typed as the negated stored value (the money rounding exponent as decimals).
    bool shownNegated = false;
    // A bit of the quote's flags byte that says the field was set; while it is clear, the field
    // reads `unsetDefault` (a block from before the field holds 0 there).
    std::uint8_t setFlag = 0;
    double unsetDefault = 0;
    std::uint8_t bitMask = 0; // SettingStorage::Bit only

    [[nodiscard]] bool isText() const { return kind == SettingKind::Text; }
};

// How many bytes of the block a field takes (a text: its length byte and its characters).
[[nodiscard]] std::size_t storedSize(const SettingField& field);

// Every field, in the order the dialog and `settings show` list them.
[[nodiscard]] std::span<const SettingField> settingFields();
[[nodiscard]] const SettingField* findSettingField(std::string_view name);

// A number as stored (a colour as its stored value). Not for text fields.
[[nodiscard]] std::int64_t storedNumber(const SettingsBlock& settings, const SettingField& field);
// The number as the user sees it: negated where the field says so.
[[nodiscard]] std::int64_t shownNumber(const SettingsBlock& settings, const SettingField& field);
// A decimal field as stored (its default while unset).
[[nodiscard]] double storedDecimal(const SettingsBlock& settings, const SettingField& field);
// A text field in plain text, as stored bytes (Windows-1250); scrambled texts unscrambled.
[[nodiscard]] std::string plainTextBytes(const SettingsBlock& settings, const SettingField& field);

// nullopt when the field can take the value, else why not (English, for the tool and tests).
[[nodiscard]] std::optional<std::string> checkShownNumber(const SettingField& field, std::int64_t shown);
[[nodiscard]] std::optional<std::string> checkText(const SettingField& field, std::string_view utf8);

// Check, then store; on a refusal the block is unchanged and the reason returned.
[[nodiscard]] std::optional<std::string> setShownNumber(SettingsBlock& settings, const SettingField& field,
                                                        std::int64_t shown);
[[nodiscard]] std::optional<std::string> setText(SettingsBlock& settings, const SettingField& field,
                                                 std::string_view utf8);
[[nodiscard]] std::optional<std::string> setDecimal(SettingsBlock& settings, const SettingField& field, double value);

// Text forms used by the tool: numbers in decimal, colours as "#RRGGBB" or "system:N", texts in
// UTF-8. parseColour returns nullopt for anything else.
[[nodiscard]] std::string formatSetting(const SettingsBlock& settings, const SettingField& field);
[[nodiscard]] std::string formatColour(std::uint32_t stored);
[[nodiscard]] std::optional<std::uint32_t> parseColour(std::string_view text);
// Parses the text form and stores it, with the same checks.
[[nodiscard]] std::optional<std::string> setSettingFromText(SettingsBlock& settings, const SettingField& field,
                                                            std::string_view text);

// The named fields whose stored value lies outside what the field can take (a damaged or foreign
// Setup.Dat): "sawKerf = 254 (0 to 50)", "cutPricePerMetre is not a number". Values the program
// reads as a default (a kerf of 0, an unset rate) count as that default. Empty when all are sound.
[[nodiscard]] std::vector<std::string> damagedSettings(const SettingsBlock& settings,
                                                       std::span<const std::string_view> names);
// The fields a quote and a cutting layout read.
[[nodiscard]] std::span<const std::string_view> quoteSettingNames();
[[nodiscard]] std::span<const std::string_view> layoutSettingNames();

// Board size minus the trims in force, into the usable size; nothing when no material is chosen
// (its board size is 0 then). Called after the trims or their selector change.
void refreshUsableBoardSize(SettingsBlock& settings);

} // namespace korvadel
