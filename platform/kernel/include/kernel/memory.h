// memory.h: the memory reserve that the class library keeps against running out of memory,
// and, for tests, allocations that fail on request.
//
// The reserve is one block of 8192 bytes, held from the start of the program. When an
// allocation fails, the new-handler gives the reserve up so that the allocation can be
// tried again; from then on memory is low, and the class library refuses to make new
// windows until it can take the reserve back.
//
// Every allocation of the program goes through this library: it replaces the global
// operator new and delete (all forms), which take their memory from malloc. While no
// failures are requested, the only cost is one test of a flag per allocation.
#pragma once

#include <cstddef>

namespace kernel {

constexpr size_t kMemoryReserveSize = 8192;

// Takes the reserve when it is not held (memory allowing) and installs the new-handler that
// gives it up. True when the reserve is held afterwards.
bool takeMemoryReserve();

// True while the reserve is not held: it was given up to an allocation that failed, or it
// was never taken.
bool memoryIsLow();

// For tests: of the allocations that follow, the first `after` succeed and the next `count`
// fail as if memory had run out (new-handler, then std::bad_alloc or a null pointer), then
// all succeed again. Taking the reserve back counts as an allocation too. A new request
// replaces the previous one; count 0 ends it.
void failAllocations(int after, int count);

// For tests: memory that runs out for a moment, as when another program's block is
// about to go. The allocation after the first `after` finds no memory; once the new-handler
// has given the reserve up, the allocation is tried again and succeeds. Without a reserve
// to give, it fails as one requested by failAllocations. Ends the previous request.
void runOutOfMemoryOnce(int after);

// The allocations failed on request since the last failAllocations.
int failedAllocations();

// The allocations made since the last failAllocations while its request was open, those that
// failed included. A request whose `after` is larger than any run counts every allocation of
// the run, so that a test can then fail each of them in turn.
int requestedAllocationsSeen();

} // namespace kernel
