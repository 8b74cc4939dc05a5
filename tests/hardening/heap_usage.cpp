// heap_usage.cpp: the live heap from the sanitizer's allocator or from the C library's.
#include "heap_usage.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HARDENING_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HARDENING_ASAN 1
#endif

#if defined(HARDENING_ASAN)
// The sanitizer's run time answers this; GCC installs no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#else
#include <malloc.h>
#endif

namespace hardening {

size_t liveHeapBytes() {
#if defined(HARDENING_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

bool heapCountsExactly() {
#if defined(HARDENING_ASAN)
    return true;
#else
    return false;
#endif
}

} // namespace hardening
