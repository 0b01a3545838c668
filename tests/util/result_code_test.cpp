/*
 * Checks the texts tied to result codes and when a message gains an error suffix.
 */
#include <gtest/gtest.h>

#include "util/result_code.h"

using namespace korvadel;

TEST(ResultCode, TextsOfTheCodes)
{
    const struct {
        ResultCode code;
        const char* text;
    } cases[] = {
        {rc::Ok, "OK"},
        {rc::FileNotFound, "File not found"},
        {rc::AlreadyExists, "File alredy exists"},
        {rc::CannotTruncate, "Could not truncate file"},
        {-131, ""},
        {-130, ""},
        {-151, ""}, // not result codes
        {-129, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultCodeText(c.code), c.text) << c.code;
}

// rc::Ok prints as -150 and rc::FileNotFound as -149. -130 still gets the suffix, with empty
// brackets, while -129 and 0 leave the message bare.
TEST(ResultCode, MessageShowsTheErrorOnlyForResultCodes)
{
    const struct {
        ResultCode code;
        const char* text;
    } cases[] = {
        {rc::FileNotFound, "Nije uspelo\rError: -149 [File not found]"},
        {rc::Ok, "Nije uspelo\rError: -150 [OK]"},
        {-130, "Nije uspelo\rError: -130 []"},
        {-129, "Nije uspelo"},
        {0, "Nije uspelo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultMessageText("Nije uspelo", c.code), c.text) << c.code;
}
