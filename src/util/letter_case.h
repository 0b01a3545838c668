#pragma once
// Letter case of stored text. Stored text is Windows-1250, the code page of Serbian Latin, so
// "ignoring letter case" folds every letter of that code page that has two forms (Č/č, Ć/ć, Š/š,
// Ž/ž, Đ/đ, and the other Central European pairs), not ASCII alone. Sorts by byte order do not
// use these.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvadel {

// The capital of a Windows-1250 letter; any other byte as it is.
[[nodiscard]] char upperCase(char c);
[[nodiscard]] std::string upperCase(std::string_view s);

[[nodiscard]] bool equalsIgnoringCase(std::string_view a, std::string_view b);
// An empty needle is contained in everything.
[[nodiscard]] bool containsIgnoringCase(std::string_view haystack, std::string_view needle);
[[nodiscard]] bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

// Hash and equality for texts compared ignoring letter case, e.g. as the keys of an
// unordered_map<std::string_view, ...> looked up without building an upper-cased copy.
struct CaseInsensitiveHash {
    [[nodiscard]] std::size_t operator()(std::string_view s) const;
};
struct CaseInsensitiveEqual {
    [[nodiscard]] bool operator()(std::string_view a, std::string_view b) const { return equalsIgnoringCase(a, b); }
};

} // namespace korvadel
