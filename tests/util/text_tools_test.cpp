/*
 * Covers the text helpers: a keyed byte scrambler, incremental search over a list, memo lines
 * joined with bars, and grids turned into tab- and return-separated text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/text_tools.h"

using namespace korvadel;

// Each output byte is the complement of text XOR key, with the key repeating. For example, 'c'
// (0x63) XOR 'a' (0x61) is 0x02, whose complement is 0xFD. An empty key leaves the text unchanged.
TEST(ScrambleText, ComplementsAndXorsWithTheRepeatingKey)
{
    EXPECT_EQ(ScrambleText("", "plain"), "plain");
    EXPECT_EQ(ScrambleText("A", "A"), "\xFF");
    EXPECT_EQ(ScrambleText("ab", "ccc"), "\xFD\xFE\xFD");
    EXPECT_EQ(ScrambleText("k", ""), "");
}

// Scrambling twice with one key restores the input, since ~(~(x^k)^k) equals x. This is checked
// over all 256 byte values and with a key holding a zero byte.
TEST(ScrambleText, IsItsOwnInverseForAnyBytes)
{
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    for (const std::string& key : {std::string("x"), std::string("Korvadel"), std::string("\0\xFF", 2)}) {
        for (const std::string& text : {std::string("sifra 123"), allBytes}) {
            const std::string scrambled = ScrambleText(key, text);
            EXPECT_NE(scrambled, text);
            EXPECT_EQ(ScrambleText(key, scrambled), text);
        }
    }
}

// The result is the 1-based index of the match, or -1. An entry equal to the typed text ignoring
// case leaves the text alone. Otherwise the shortest entry starting with it ignoring case is
// chosen, and its text replaces what was typed.
TEST(IncrementalSearch, ExactMatchOrShortestCompletion)
{
    const struct {
        std::string typed;
        std::vector<std::string> list;
        int minLength;
        int expected;
        std::string typedAfter;
    } cases[] = {
        {"AB", {"abcd", "ABX", "ab"}, 0, 3, "AB"}, // equal ignoring case: text left alone
        {"AB", {"abcd", "abx"}, 0, 2, "abx"},      // completed to the closest longer entry
        {"aB", {"abc", "Ab"}, 0, 2, "aB"},
        {"ab", {"abc", "abd"}, 0, 1, "abc"}, // a tie keeps the earlier entry
        {"ab", {"abcde", "abc", "abd"}, 0, 2, "abc"},
        {"AB", {"xab", "b", "a"}, 0, -1, "AB"},
        {"ab", {}, 0, -1, "ab"},
        {"a", {"abc"}, 2, -1, "a"}, // too short to search
        {"ab", {"abc"}, 2, 1, "abc"},
        {"", {"xy", "x"}, 0, 2, "x"},
        {"\xE8", {"\xC8"}, 0, 1, "\xE8"},                      // č equals Č ignoring case
        {"ab", {"ab" + std::string(31000, 'x')}, 0, -1, "ab"}, // beyond the farthest completion
    };
    for (const auto& c : cases) {
        std::string typed = c.typed;
        EXPECT_EQ(IncrementalSearch(typed, c.list, c.minLength), c.expected) << c.typed;
        EXPECT_EQ(typed, c.typedAfter) << c.typed;
    }
}

// Bars go only between lines, so an empty first or last line leaves a bare bar at that end.
TEST(MemoLines, JoinAndSplitAtBars)
{
    const struct {
        std::vector<std::string> lines;
        std::string text;
    } cases[] = {
        {{}, ""},          {{"a"}, "a"},      {{"Ulica 5", "Beograd"}, "Ulica 5|Beograd"},
        {{"a", ""}, "a|"}, {{"", "b"}, "|b"}, {{"", ""}, "|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(joinLines(c.lines), c.text);
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
    }
    // One empty line joins to nothing, which splits back to no lines.
    EXPECT_EQ(joinLines({""}), "");
}

// A carriage return separates rows but does not end the last one, so a row of two empty cells
// becomes a lone tab.
TEST(GridToText, TabsBetweenCellsCarriageReturnsBetweenRows)
{
    EXPECT_EQ(gridToText({}), "");
    EXPECT_EQ(gridToText({{"x"}}), "x");
    EXPECT_EQ(gridToText({{"Rb", "Duzina"}, {"", ""}, {"01", "2440"}}), "Rb\tDuzina\r\t\r01\t2440");
}
