// One reading of typed numbers for every field: blanks around ignored, "," or "." before the
// decimals where a field takes them, anything else (and a value out of range) refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/commands/billing_commands.h"
#include "model/commands/bulk_element_commands.h"
#include "model/screens/grid_editing_rules.h"
#include "model/commands/customer_commands.h"
#include "model/settings/settings_block.h"
#include "model/settings/settings_fields.h"
#include "util/typed_number.h"
#include "util/numeric.h"

namespace korvadel {
namespace {

enum class Field {
    SizeMm,   // grid cells, quick entry and entry form in millimetres
    SizeCm,   // the same in centimetres
    SizeM,    // the same in metres
    Pieces,   // quantity of an element
    Oversize, // the oversize answer: a whole number with a sign, no band involved
    Setting,  // a whole-number setting (edgeBandAllowance)
    Amount,   // billing quantity and price
    Customer, // customer number, the file's signed 32-bit field
};

// The value each field keeps from the typed text; nullopt when it refuses the text.
std::optional<double> reading(Field field, const std::string& text)
{
    const auto asDouble = [](const auto& value) -> std::optional<double> {
        if (!value)
            return std::nullopt;
        return static_cast<double>(*value);
    };
    switch (field) {
    case Field::SizeMm:
        return asDouble(typedSize(text, length_unit::Millimetres));
    case Field::SizeCm:
        return asDouble(typedSize(text, length_unit::Centimetres));
    case Field::SizeM:
        return asDouble(typedSize(text, length_unit::Metres));
    case Field::Pieces:
        return asDouble(typedQuantity(text));
    case Field::Oversize:
        return asDouble(readOversizeAnswer(text));
    case Field::Setting: {
        SettingsBlock settings;
        const SettingField* allowance = findSettingField("edgeBandAllowance");
        if (setSettingFromText(settings, *allowance, text))
            return std::nullopt;
        return static_cast<double>(shownNumber(settings, *allowance));
    }
    case Field::Amount: {
        const TypedAmount amount = readTypedAmount(text);
        if (amount.reading != TypedAmount::Reading::Ok)
            return std::nullopt;
        return amount.value;
    }
    case Field::Customer:
        return asDouble(typedCustomerNumber(text));
    }
    return std::nullopt;
}

TEST(TypedNumbers, EveryFieldReadsTheWholeTextOrRefusesIt)
{
    using F = Field;
    constexpr std::nullopt_t refused = std::nullopt;
    const struct {
        Field field;
        const char* typed;
        std::optional<double> value;
    } cases[] = {
        // Lengths: decimals in every unit, rounded to the millimetre (halves to even), 1..65535.
        {F::SizeMm, "720", 720},
        {F::SizeMm, "555 ", 555},
        {F::SizeMm, " 555", 555},
        {F::SizeMm, "720,5", 720},
        {F::SizeMm, "721.5", 722},
        {F::SizeMm, "720,51", 721},
        {F::SizeMm, "1,2,3", refused},
        {F::SizeMm, "12a4", refused},
        {F::SizeMm, "7 20", refused},
        {F::SizeMm, "65535", 65535},
        {F::SizeMm, "65536", refused},
        {F::SizeMm, "72005", refused}, // would show as 6469
        {F::SizeMm, "0", refused},
        {F::SizeMm, "-5", refused},
        {F::SizeMm, "99999999999999999999", refused},
        {F::SizeCm, "12,5", 125},
        {F::SizeCm, "12.35", 124},
        {F::SizeCm, "12.45", 124},
        {F::SizeCm, "12.451", 125},
        {F::SizeCm, "6553,5", 65535},
        {F::SizeCm, "6553,6", refused},
        {F::SizeM, "0,6", 600},
        {F::SizeM, ",6", 600},
        {F::SizeM, "2.4405", 2440},
        {F::SizeM, "65,536", refused},
        {F::SizeM, ",", refused},
        // Pieces: whole, 1..65535.
        {F::Pieces, "3 ", 3},
        {F::Pieces, "007", 7},
        {F::Pieces, "1,5", refused}, // not 15 or 105
        {F::Pieces, "1.", refused},
        {F::Pieces, "3a", refused},
        {F::Pieces, "65535", 65535},
        {F::Pieces, "65536", refused},
        {F::Pieces, "0", refused},
        // Whole numbers without a band: a sign allowed, 32 bits.
        {F::Oversize, " -3 ", -3},
        {F::Oversize, "+12", 12},
        {F::Oversize, "1a2", refused},
        {F::Oversize, "2147483648", refused},
        {F::Setting, " 2", 2},
        {F::Setting, "2,0", refused},
        {F::Setting, "x", refused},
        // Money and quantities: "," or "." before the decimals.
        {F::Amount, "1,5", 1.5},
        {F::Amount, "25,50", 25.5},
        {F::Amount, "25.50 ", 25.5},
        {F::Amount, "-2,5", -2.5},
        {F::Amount, "", 0},
        {F::Amount, "1,000.5", refused},
        {F::Amount, "25 50", refused},
        {F::Amount, "1e3", refused},
        {F::Amount, "1000000000000000000000000000000000000000000", refused}, // beyond the 48-bit real
        // Customer number: what its field holds, as typed.
        {F::Customer, "1204", 1204},
        {F::Customer, " 77 ", 77},
        {F::Customer, "", 0},
        {F::Customer, "12a4", refused},       // not 1204
        {F::Customer, "4294967297", refused}, // not 1
        {F::Customer, "2147483647", 2147483647},
        {F::Customer, "2147483648", refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reading(c.field, c.typed), c.value) << static_cast<int>(c.field) << " \"" << c.typed << '"';
}

TEST(TypedNumbers, NumberTextTellsTooLargeFromNoNumber)
{
    EXPECT_TRUE(isNumberText("99999999999999999999999", false));
    EXPECT_TRUE(isNumberText(" 1,5 ", true));
    EXPECT_FALSE(isNumberText("1,5", false));
    EXPECT_FALSE(isNumberText("", true));
    EXPECT_FALSE(isNumberText("-", true));
    EXPECT_FALSE(isNumberText("1-", true));
}

} // namespace
} // namespace korvadel
