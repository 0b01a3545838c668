#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/files/table_kt.h"

using namespace korvadel;
using Fields = std::vector<std::string>;

TEST(TableKtSplit, FieldsQuotesAndBlanks)
{
    struct Case {
        std::string line;
        Fields fields;
    };
    const Case cases[] = {
        {"", {}},
        {"BELA", {"BELA"}},
        {"\"BELA 18\",\"K1,2\",K3", {"BELA 18", "K1,2", "K3"}},
        {"\"A\"\"B\",X", {"A\"B", "X"}},
        // Unquoted fields lose leading blanks only; quoted ones keep them.
        {"  A ,  B", {"A ", "B"}},
        {"\" A\",\"  \"", {" A", "  "}},
        // Empty fields are kept, a trailing comma adds none.
        {"A,,B,", {"A", "", "B"}},
        {"\"\",K1", {"", "K1"}},
        {",K1", {"", "K1"}},
        // Doubled quotes in front of a field become literal quotes.
        {"\"\"X,Y", {"\"X", "Y"}},
        {"\"\"\"Q\"\"\",Z", {"\"Q\"", "Z"}},
        // A quoted field whose closing quote is missing swallows the commas after it.
        {"\"K1,K2", {"\"K1,K2"}},
        {"\"K1\"x,K2\",K3", {"\"K1\"x,K2\",K3"}},
        {"\"K1\"x,K2\"\",K3", {"K1\"x,K2\"", "K3"}},
        // A last field in quotes; a lone quote is an empty quoted field.
        {"A,\"B\"\"C\"", {"A", "B\"C"}},
        {"A,\"", {"A", ""}},
        {"A,\"\"", {"A", ""}},
        // Only the quotes in front of an unquoted last field are dropped.
        {"\"\"abc", {"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitTableKtLine(c.line), c.fields) << c.line;
}

TEST(TableKtSplit, StopsAfterSixteenFields)
{
    std::string line = "M";
    Fields expected{"M"};
    for (int i = 1; i <= 20; ++i) {
        line += ",K" + std::to_string(i);
        if (i <= 15)
            expected.push_back("K" + std::to_string(i));
    }
    EXPECT_EQ(splitTableKtLine(line), expected);
}

TEST(TableKtRecommended, FirstMatchingLineUpperCased)
{
    const std::string text = "\r\n"
                             "other,X1\n"
                             "bela,K1,\"K2,3\",K4\r\n"
                             "BELA,Z9\n";
    EXPECT_EQ(recommendedBandCodes(text, "BELA"), (Fields{"K1", "K2,3", "K4"}));
    // The stored code is upper-cased, the wanted one is taken as given.
    EXPECT_EQ(recommendedBandCodes(text, "bela"), Fields{});
    EXPECT_EQ(recommendedBandCodes(text, "OTHER"), Fields{"X1"});
    EXPECT_EQ(recommendedBandCodes(text, ""), Fields{});
    EXPECT_EQ(recommendedBandCodes(text, "NONE"), Fields{});
    EXPECT_EQ(recommendedBandCodes("LAST,K7", "LAST"), Fields{"K7"});
}

TEST(TableKtRecommended, ReadsTheFileAndToleratesItsAbsence)
{
    const auto dir = std::filesystem::temp_directory_path() / ("table_kt_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = (dir / "TableKT.csv").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "M1";
        for (int i = 1; i <= 20; ++i)
            out << ",B" << i;
        out << "\r\n";
    }
    Fields expected;
    for (int i = 1; i <= 15; ++i)
        expected.push_back("B" + std::to_string(i));
    EXPECT_EQ(readRecommendedBandCodes(path, "M1"), expected);
    EXPECT_TRUE(readRecommendedBandCodes((dir / "missing.csv").string(), "M1").empty());
    EXPECT_TRUE(readRecommendedBandCodes(dir.string(), "M1").empty());
    std::filesystem::remove_all(dir);
}
