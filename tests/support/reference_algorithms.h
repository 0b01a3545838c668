#pragma once
// Plain, quadratic versions of the element list algorithms, written the way the rules read.
// They serve as the oracle for the fast versions in differential tests and benchmarks.

#include "model/records/job.h"

namespace korvadel::test {

// True when x must come after e in the order of the sort mode (unknown modes as mode 2).
[[nodiscard]] bool referenceComesAfter(const Element& x, const Element& e, int mode);

// The mode's rotation step for one element.
void referenceRotationStep(Element& e, int mode);

// Builds a new list by inserting each element, after its rotation step, before the first element
// that must come after it.
void referenceSort(ElementList& list, int mode);

[[nodiscard]] bool referenceSameElement(const Element& a, const Element& b);

// For each element, the latest equal entry of the result takes its quantity when it has room
// (canAddQuantity); otherwise the element is appended as a new entry.
void referenceMergeDuplicates(ElementList& list);

} // namespace korvadel::test
