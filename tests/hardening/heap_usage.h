// heap_usage.h: the bytes the process holds on its heap now, for tests that check that
// nothing is left behind, or that memory does not keep growing.
#pragma once

#include <cstddef>

namespace hardening {

// The bytes of the blocks allocated and not yet freed. Under AddressSanitizer this is what
// its allocator counts (freed blocks waiting in its quarantine are not counted), otherwise
// what the C library's allocator reports in use.
size_t liveHeapBytes();

// Whether liveHeapBytes() counts to the byte, so that equal counts mean nothing was left
// behind. The C library's count also holds blocks kept in its per-thread caches, which
// come and go; the sanitizer's is exact.
bool heapCountsExactly();

} // namespace hardening
