#pragma once
// Numbers as the operator types them into a field. One reading for every field: blanks around the
// number are ignored; an optional sign stands right before the digits; a whole number is digits
// only; where decimals are allowed "," and "." both separate them (at most one separator). Any
// other character refuses the whole text, as does a value outside the field's range: the caller
// keeps the field's old value (and beeps). Numbers stored in files are read elsewhere
// (util/numeric.h).

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvadel {

// The largest length, width and quantity an element shows and stores (16-bit fields on screen).
inline constexpr std::int64_t kMaxTypedSize = 65535;
inline constexpr std::int64_t kMaxTypedQuantity = 65535;

// Whether the text holds nothing but blanks.
[[nodiscard]] bool isBlankTyped(std::string_view text);

// Whether the text has the form of a number (whatever its size): to tell a number too large for
// its field from no number at all.
[[nodiscard]] bool isNumberText(std::string_view text, bool decimalsAllowed);

// A whole number within [minimum, maximum]; nullopt (refused) otherwise.
[[nodiscard]] std::optional<std::int64_t> typedWholeNumber(std::string_view text, std::int64_t minimum,
                                                           std::int64_t maximum);

// A signed 32-bit whole number, a blank text being 0 (the customer number, a typed oversize);
// nullopt (refused) otherwise.
[[nodiscard]] std::optional<std::int32_t> typedInt32OrBlank(std::string_view text);

// A decimal number within [minimum, maximum], the double nearest to the typed decimal ("2,50" is
// exactly 2.5); nullopt (refused) otherwise.
[[nodiscard]] std::optional<double> typedDecimalNumber(std::string_view text, double minimum, double maximum);

// A length typed in the length unit (mm, cm or m; decimals allowed in each), in whole millimetres:
// rounded to the nearest millimetre, halves to the even one, judged on the typed digits ("720,5"
// mm is 720, "12,35" cm is 124, "0,6" m is 600). nullopt (refused) outside [minimum, maximum].
[[nodiscard]] std::optional<std::int64_t> typedMillimetres(std::string_view text, int lengthUnit, std::int64_t minimum,
                                                           std::int64_t maximum);

// A length or width typed into the entry form or the quick entry line: one rule for both. A blank
// field is 0 (nothing typed yet), as is 0 itself; otherwise typedMillimetres within 0..65535 mm,
// every typed decimal counting ("12,35" cm is 124 mm in both). nullopt (refused) for anything else.
[[nodiscard]] std::optional<std::int64_t> typedElementSize(std::string_view text, int lengthUnit);

} // namespace korvadel
