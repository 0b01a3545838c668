#pragma once
// What the randomized operator meant by what it typed, worked out on its own, apart from the
// program's readers: a number in the field's terms, a length in the unit shown, the bands of a
// band field. The session compares the job with it after every typed action.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvadel::testing::random_operator {

// A number as an operator types it: blanks around it, a sign right before the digits, and in
// fields that take decimals one "," or "." before them. nullopt for anything else.
struct TypedNumber {
    bool negative = false;
    std::string whole;
    std::string fraction;
};
[[nodiscard]] std::optional<TypedNumber> typedNumber(std::string_view text, bool decimals);

// A length typed in the unit shown (1 mm, 2 cm, 3 m), in millimetres: the exact decimal moved
// by the unit's places and rounded to the nearest millimetre, a half to the even one. nullopt
// when the text is no number; the value may lie outside what an element can hold.
[[nodiscard]] std::optional<std::int64_t> intendedMillimetres(std::string_view text, int lengthUnit);

// A whole number (no decimals). nullopt when the text is none.
[[nodiscard]] std::optional<std::int64_t> intendedWhole(std::string_view text);

// The factor of a multiply as typed: a whole number of at least 1 (1 changes nothing); nullopt
// when the answer is no such number and the multiply must be refused.
[[nodiscard]] std::optional<std::int64_t> intendedFactor(std::string_view text);

// The new id typed for a band: a whole number from 1 to 254; nullopt when it must be refused.
[[nodiscard]] std::optional<std::int64_t> intendedBandId(std::string_view text);

// A quantity of a billing item: a decimal number, nullopt when it is none.
[[nodiscard]] std::optional<double> intendedAmount(std::string_view text);

// The entry form walked through as the operator types it (entry order 1: length, upper band,
// lower band, width, left band, right band, pieces, label), in texts as the session hands them:
// the sizes and pieces each as typed and as the field showed it when Enter was pressed.
struct FormTyping {
    std::array<std::string, 2> sizes;      // length, width as typed
    std::array<std::string, 2> sizesShown; // as the fields showed them
    std::array<std::string, 4> bands;      // upper, lower, left, right
    std::string pieces;
    std::string piecesShown;
    std::string label;
    // In a correction, which texts the operator typed (the others were left as filled in).
    std::array<bool, 2> sizeTyped{true, true};
    std::array<bool, 4> bandTyped{true, true, true, true};
    bool piecesTyped = true;
    bool labelTyped = true;
};

// The element the form must hold after the entry, or nullopt when it must refuse it.
struct IntendedElement {
    std::int64_t length = 0;
    std::int64_t width = 0;
    std::int64_t pieces = 0;
    std::array<std::int64_t, 4> bands{}; // upper, lower, left, right
    std::string label;                   // stored bytes

    bool operator==(const IntendedElement&) const = default;
};

struct FormIntent {
    enum class Outcome { Refused, Entered };
    Outcome outcome = Outcome::Refused;
    IntendedElement element; // when Entered
};

// What a new element or a correction typed into the form means: `bandIds` are the job's bands,
// `current` the corrected element's values (for the fields left alone), `lengthUnit` the unit
// shown. The form cleans its size and pieces fields as they are typed (with a beep): a text that
// is no number for its field (letters, a sign, a decimal in pieces) is meant as the field showed
// it; a number is meant as typed, whatever the field made of it. nullopt when the typing means
// nothing certain (a band field holding no number).
[[nodiscard]] std::optional<FormIntent> intendedFormElement(const FormTyping& typing,
                                                            const std::vector<std::uint16_t>& bandIds, int lengthUnit,
                                                            const std::optional<IntendedElement>& current);

} // namespace korvadel::testing::random_operator
