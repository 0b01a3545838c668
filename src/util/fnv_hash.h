#pragma once
// FNV-1a, 64 bits: the same on every computer, compiler and run (unlike std::hash), for what other
// computers of a shared folder, a recovery copy or a printed label must compute alike.

#include <cstdint>
#include <span>
#include <string_view>

namespace korvadel {

class Fnv1a {
  public:
    void add(std::uint8_t byte) { value_ = (value_ ^ byte) * 1099511628211ULL; }
    void add(std::span<const std::uint8_t> bytes)
    {
        for (const std::uint8_t b : bytes)
            add(b);
    }
    void add(std::string_view text)
    {
        for (const char c : text)
            add(static_cast<std::uint8_t>(c));
    }
    [[nodiscard]] std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 14695981039346656037ULL;
};

[[nodiscard]] inline std::uint64_t fnv1a(std::string_view text)
{
    Fnv1a hash;
    hash.add(text);
    return hash.value();
}

} // namespace korvadel
