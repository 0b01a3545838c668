#pragma once
// Assertions over whole jobs, shared by the tests (header only: the benchmarks and fuzzers
// compile tests/support/*.cpp without GoogleTest).

#include <gtest/gtest.h>

#include "model/records/job.h"

namespace korvadel::test {

// The six lists of two jobs hold the same records, byte for byte and in the same order.
inline void expectSameLists(const Job& a, const Job& b)
{
    EXPECT_EQ(a.elements, b.elements);
    EXPECT_EQ(a.edgeBands, b.edgeBands);
    EXPECT_EQ(a.addInfo, b.addInfo);
    EXPECT_EQ(a.openItems, b.openItems);
    EXPECT_EQ(a.bookedItems, b.bookedItems);
    EXPECT_EQ(a.materials, b.materials);
}

} // namespace korvadel::test
