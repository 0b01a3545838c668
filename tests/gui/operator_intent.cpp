/*
 * Works out, apart from the program's own parsing, what typed text means. typedNumber splits a
 * text into sign, whole digits and fraction digits, and every other reader builds on it.
 * intendedMillimetres moves the fraction by the unit's places and rounds a half to even.
 * intendedWhole, intendedFactor and intendedBandId narrow a whole number to a range, and
 * intendedAmount yields a double. intendedFormElement combines these for the entry form: in a
 * correction it takes untyped fields from `current`, and it refuses bands not in the job and sizes
 * or pieces outside 1 to 65535.
 */
#include "operator_intent.h"

#include <algorithm>
#include <cstdlib>

namespace korvadel::testing::random_operator {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits as a number; a number too long for any field comes out far too large rather than wrong.
std::int64_t digitsValue(std::string digits)
{
    // Leading zeros are stripped so the length check counts only significant digits, e.g. "0007"
    // becomes "7"; for all zeros find_first_not_of gives npos, and min clamps it so the whole
    // string is erased.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty())
        return 0;
    // Above 15 significant digits the value is fixed at 10^18 instead of being parsed, which keeps
    // strtoll inside int64 and still lies above every field's limit.
    if (digits.size() > 15)
        return 1'000'000'000'000'000;
    return std::strtoll(digits.c_str(), nullptr, 10);
}

} // namespace

std::optional<TypedNumber> typedNumber(std::string_view text, bool decimals)
{
    // Only spaces and tabs count as blanks; any other whitespace reaches the digit loop and makes
    // the text no number.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    TypedNumber n;
    // One sign is taken, only at the very start; a blank after the sign or a second sign reaches
    // the loop and returns nullopt.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        n.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool separator = false;
    // Digits go to whole before the separator and to fraction after it; a second separator, or any
    // separator when decimals is false, rejects the text. For example, ",5" gives whole "" and
    // fraction "5".
    for (const char c : text) {
        if (isDigit(c))
            (separator ? n.fraction : n.whole) += c;
        else if ((c == ',' || c == '.') && decimals && !separator)
            separator = true;
        else
            return std::nullopt;
    }
    // A lone sign or separator ("-", ".") has no digits and is refused.
    if (n.whole.empty() && n.fraction.empty())
        return std::nullopt;
    return n;
}

std::optional<std::int64_t> intendedMillimetres(std::string_view text, int lengthUnit)
{
    const std::optional<TypedNumber> n = typedNumber(text, true);
    if (!n)
        return std::nullopt;
    // Unit 2 moves one decimal place and unit 3 moves three; any other unit moves none.
    const std::size_t places = lengthUnit == 2 ? 1 : lengthUnit == 3 ? 3 : 0;
    std::string millimetres = n->whole;
    // The fraction digits are appended to the whole digits and padded with '0' when short, e.g.
    // "1,5" in unit 3 becomes "1500".
    for (std::size_t i = 0; i < places; ++i)
        millimetres += i < n->fraction.size() ? n->fraction[i] : '0';
    // The digits beyond the unit's places decide only the rounding.
    const std::string rest = n->fraction.size() > places ? n->fraction.substr(places) : std::string();
    std::int64_t value = digitsValue(millimetres);
    if (!rest.empty()) {
        // More than half means a first digit above 5, or a 5 followed by any nonzero digit.
        // Exactly half ("5", "500") rounds to even: "2.5" in mm gives 2 and "3.5" gives 4.
        const bool moreThanHalf =
            rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        const bool half = rest[0] == '5' && !moreThanHalf;
        if (moreThanHalf || (half && value % 2 == 1))
            ++value;
    }
    // Rounding is done on the magnitude before the sign is applied, so "-2.5" gives -2 and "-3.5"
    // gives -4.
    return n->negative ? -value : value;
}

std::optional<std::int64_t> intendedWhole(std::string_view text)
{
    const std::optional<TypedNumber> n = typedNumber(text, false);
    if (!n)
        return std::nullopt;
    const std::int64_t value = digitsValue(n->whole);
    return n->negative ? -value : value;
}

std::optional<std::int64_t> intendedFactor(std::string_view text)
{
    const std::optional<std::int64_t> n = intendedWhole(text);
    if (!n || *n < 1)
        return std::nullopt;
    return n;
}

std::optional<std::int64_t> intendedBandId(std::string_view text)
{
    const std::optional<std::int64_t> n = intendedWhole(text);
    if (!n || *n < 1 || *n > 254)
        return std::nullopt;
    return n;
}

std::optional<double> intendedAmount(std::string_view text)
{
    const std::optional<TypedNumber> n = typedNumber(text, true);
    if (!n)
        return std::nullopt;
    // An empty whole part becomes "0", and the trailing "0" keeps the text a complete decimal:
    // "3," becomes "3.0" and ",25" becomes "0.250".
    const std::string exact = (n->whole.empty() ? "0" : n->whole) + "." + n->fraction + "0";
    const double value = std::strtod(exact.c_str(), nullptr);
    return n->negative ? -value : value;
}

std::optional<FormIntent> intendedFormElement(const FormTyping& typing, const std::vector<std::uint16_t>& bandIds,
                                              int lengthUnit, const std::optional<IntendedElement>& current)
{
    const FormIntent refused{FormIntent::Outcome::Refused, {}};
    // Id 0 means no band and is always usable; any other id must be one of the job's bands.
    const auto usable = [&](std::int64_t id) {
        return id == 0 || std::find(bandIds.begin(), bandIds.end(), id) != bandIds.end();
    };
    IntendedElement e;

    // Sizes and pieces: a number as typed; what is no number for the field, as it showed it.
    const auto size = [&](int i) -> std::optional<std::int64_t> {
        const auto at = static_cast<std::size_t>(i);
        // In a correction, a size that was not typed keeps the element's current value.
        if (current && !typing.sizeTyped[at])
            return i == 0 ? current->length : current->width;
        const std::optional<TypedNumber> n = typedNumber(typing.sizes[at], true);
        // A non-negative number is meant as typed. Anything else, including a negative number, is
        // meant as the field showed it.
        const std::string& meant = n && !n->negative ? typing.sizes[at] : typing.sizesShown[at];
        // A blank meant text gives 0, which the final range check refuses.
        if (meant.find_first_not_of(" \t") == std::string::npos)
            return 0;
        const std::optional<TypedNumber> shown = typedNumber(meant, true);
        // If even the shown text is no non-negative number, the meaning is uncertain and the
        // result is nullopt rather than a refusal.
        if (!shown || shown->negative)
            return std::nullopt;
        return intendedMillimetres(meant, lengthUnit);
    };
    for (int i = 0; i < 2; ++i) {
        const std::optional<std::int64_t> mm = size(i);
        if (!mm)
            return std::nullopt;
        (i == 0 ? e.length : e.width) = *mm;
    }
    if (current && !typing.piecesTyped) {
        e.pieces = current->pieces;
    } else {
        const std::optional<std::int64_t> typed = intendedWhole(typing.pieces);
        // This follows the same rule as the sizes, but with whole numbers only, so typed decimals
        // fall back to the shown text.
        const std::string& meant = typed && *typed >= 0 ? typing.pieces : typing.piecesShown;
        if (meant.find_first_not_of(" \t") == std::string::npos) {
            e.pieces = 0;
        } else {
            const std::optional<std::int64_t> pieces = intendedWhole(meant);
            if (!pieces || *pieces < 0)
                return std::nullopt;
            e.pieces = *pieces;
        }
    }

    // Bands, in the order the fields are left: two digits typed into the upper or left field
    // are the bands of both sides while the job has no more than nine bands.
    std::array<bool, 4> set{};
    // Sides are walked as upper, lower, left, right. set marks a lower or right band already
    // filled by the two-digit shortcut, so that side is skipped.
    for (int side = 0; side < 4; ++side) {
        const auto s = static_cast<std::size_t>(side);
        if (set[s])
            continue;
        // filled is the text the form would show for the current band, empty when the band is 0.
        const std::string filled =
            current && current->bands[s] != 0 ? std::to_string(current->bands[s]) : std::string();
        // Retyping exactly the filled text counts as leaving the band alone. Without `current`,
        // every band counts as typed.
        const bool typed = !current || (typing.bandTyped[s] && typing.bands[s] != filled);
        if (!typed) {
            e.bands[s] = current->bands[s];
            // A kept band that is no longer among the job's bands refuses the entry.
            if (!usable(e.bands[s]))
                return refused;
            continue;
        }
        const std::string& text = typing.bands[s];
        if (text.empty()) {
            e.bands[s] = 0;
            continue;
        }
        const bool pairField = side == 0 || side == 2;
        // The shortcut applies only to the upper and left fields, to exactly two digits, and to
        // jobs with at most nine bands. For example, "12" in the upper field gives upper 1 and
        // lower 2 when both ids are usable.
        if (pairField && text.size() == 2 && isDigit(text[0]) && isDigit(text[1]) && bandIds.size() <= 9) {
            const int first = text[0] - '0';
            const int second = text[1] - '0';
            if (!usable(first))
                return refused;
            e.bands[s] = first;
            // When the second digit is not usable, only the first band is set, and the opposite
            // field is read on its own turn.
            if (usable(second)) {
                e.bands[s + 1] = second;
                set[s + 1] = true;
            } else if (current && !typing.bandTyped[s + 1]) {
                return refused; // the opposite field was left holding the digit it cannot take
            }
            continue;
        }
        // Any other text must be a whole number; text that is no number gives nullopt rather than
        // a refusal.
        const std::optional<std::int64_t> id = intendedWhole(text);
        if (!id)
            return std::nullopt;
        if (!usable(*id))
            return refused;
        e.bands[s] = *id;
    }

    // A typed label keeps only its first 25 bytes.
    e.label = current && !typing.labelTyped ? current->label : typing.label.substr(0, 25);
    // Sizes and pieces are range-checked only after all the fields are read, so a blank or zero
    // field is refused here.
    if (e.length < 1 || e.length > 65535 || e.width < 1 || e.width > 65535 || e.pieces < 1 || e.pieces > 65535)
        return refused;
    return FormIntent{FormIntent::Outcome::Entered, e};
}

} // namespace korvadel::testing::random_operator
