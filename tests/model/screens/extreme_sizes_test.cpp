// A damaged job file can hold elements of absurd sizes (up to 2^31 - 1 mm) in great numbers.
// What the job window computes from them must stay defined: sums that do not wrap around and
// counts that do not overflow.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/screens/job_statistics.h"
#include "model/lists/side_lists.h"

using namespace korvadel;

namespace {

constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();

Element hugeElement()
{
    Element e;
    e.setLength(kHuge);
    e.setWidth(kHuge);
    e.setQuantity(65535);
    e.setEdges({1, 1, 1, 1});
    return e;
}

} // namespace

TEST(ExtremeSizes, BandLengthOfTheLargestJobDoesNotWrapAround)
{
    // 65535 elements, every side banded: about 3.7e19 mm, more than a 64-bit sum holds.
    const ElementList elements(65535, hugeElement());
    const long double perElement = 4.0L * (static_cast<long double>(kHuge) + 2.0L) * 65535.0L;
    const long double expected = perElement * 65535.0L / 1000.0L;
    const double metres = computeUsedLength(elements, 1, 2);
    EXPECT_NEAR(metres, static_cast<double>(expected), static_cast<double>(expected) * 1e-12);
}

TEST(ExtremeSizes, MinimumBoardsOfAHugeAreaStayPositive)
{
    // About 1e21 m² on a 5.7 m² board: far more boards than a long counts, so the count stops at
    // the largest one instead of overflowing.
    Job job;
    job.elements.assign(200, hugeElement());
    StatisticsSettings settings;
    settings.usableBoardLength = 2780;
    settings.usableBoardWidth = 2050;
    EXPECT_EQ(computeJobStatistics(job, settings).minimumBoards, std::numeric_limits<long>::max());
    EXPECT_EQ(minimumBoardCount(-1e30, 5.7), std::numeric_limits<long>::min());
}
