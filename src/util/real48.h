#pragma once
// The six-byte real of the stored records: exponent byte (bias 129, 0 means zero), a 39-bit
// fraction in bytes 1-5 (low byte first) and the sign in bit 7 of byte 5.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace korvadel {

using Real48Bytes = std::array<std::uint8_t, 6>;

class Real48OverflowError : public std::overflow_error {
public:
    explicit Real48OverflowError(double value);
    [[nodiscard]] double value() const { return value_; }

private:
    double value_;
};

[[nodiscard]] double decodeReal48(const std::uint8_t* p);

// nullopt when the magnitude is too large for the format (or not a finite number).
[[nodiscard]] std::optional<Real48Bytes> tryEncodeReal48(double value);

// Throws Real48OverflowError where tryEncodeReal48 gives nullopt.
[[nodiscard]] Real48Bytes encodeReal48(double value);

} // namespace korvadel
