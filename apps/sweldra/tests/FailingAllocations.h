#pragma once

// Memory running out, on demand: this test program's allocations fail while a test asks.
namespace FailingAllocations {

// While on, every allocation on a thread other than the tests' own fails.
void failOffMainThread(bool on);
// The count-th allocation from now on the tests' own thread fails (1: the next one), the others
// succeed; 0 stops it.
void failOnMainThreadAt(long count);
// Whether the allocation asked to fail was reached since failOnMainThreadAt.
bool failedOnMainThread();
// Allocations on the tests' own thread since failOnMainThreadAt.
long mainThreadAllocations();

} // namespace FailingAllocations
