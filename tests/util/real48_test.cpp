#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/real48.h"

using namespace korvadel;

TEST(Real48, KnownEncodings)
{
    const Real48Bytes twelveAndAHalf = encodeReal48(12.5);
    EXPECT_EQ(twelveAndAHalf[0], 132);
    // 12.5 = 1.5625 * 2^3: fraction 0.5625 * 2^39 sits in the top bits of byte 5.
    EXPECT_EQ(twelveAndAHalf[5], 0x48);
    EXPECT_EQ(encodeReal48(1.0), (Real48Bytes{129, 0, 0, 0, 0, 0}));
    EXPECT_EQ(encodeReal48(-1.0), (Real48Bytes{129, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(encodeReal48(0.0), (Real48Bytes{}));
}

TEST(Real48, RoundTripsValuesTheFormatHolds)
{
    for (double v : {0.5, 3.008, -2.75, 1234.56, 1e-30, 1e30, 0.1, 99999.99}) {
        const Real48Bytes b = encodeReal48(v);
        EXPECT_NEAR(decodeReal48(b.data()), v, std::fabs(v) * 1e-11) << v;
    }
}

TEST(Real48, TooSmallBecomesZeroTooLargeRaises)
{
    EXPECT_EQ(encodeReal48(1e-60), Real48Bytes{});
    EXPECT_EQ(encodeReal48(-1e-60), Real48Bytes{});
    EXPECT_FALSE(tryEncodeReal48(1e40).has_value());
    EXPECT_THROW((void)encodeReal48(-1e40), Real48OverflowError);
    EXPECT_THROW((void)encodeReal48(std::numeric_limits<double>::infinity()), Real48OverflowError);
    EXPECT_THROW((void)encodeReal48(std::nan("")), Real48OverflowError);
}

TEST(Real48, FractionRoundsHalfToEvenAndCarries)
{
    // 1 + 2^-40 lies halfway between 1 and the next value: ties go to the even fraction 0.
    EXPECT_EQ(encodeReal48(1.0 + std::ldexp(1.0, -40)), (Real48Bytes{129, 0, 0, 0, 0, 0}));
    // 1 + 3 * 2^-40 is halfway between fractions 1 and 2: it goes to 2.
    EXPECT_EQ(encodeReal48(1.0 + 3 * std::ldexp(1.0, -40)), (Real48Bytes{129, 2, 0, 0, 0, 0}));
    // Just below 2, the fraction rounds up to 2^39 and carries into the exponent.
    EXPECT_EQ(encodeReal48(2.0 - std::ldexp(1.0, -45)), (Real48Bytes{130, 0, 0, 0, 0, 0}));
}

TEST(Real48, DecodesZeroExponentAsZeroWhateverTheRest)
{
    const std::uint8_t bytes[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(decodeReal48(bytes), 0.0);
}
