// memory_reserve.cpp: the memory reserve, the global operator new and delete that every
// allocation of the program goes through, and the failures tests ask for.
//
// The operators take their memory from malloc, so a sanitizer that watches malloc and free
// still sees every block. All forms are replaced here, in one object file, so that no form
// comes from the run-time library while its partner comes from here.
#include "kernel/memory.h"

#include <cstdlib>
#include <new>

// The build names this symbol as undefined for every program that links the kernel library,
// so this object file, and with it the replaced operators, is always part of the program.
extern "C" {
int kernelMemoryReserveLinked = 1;
}

namespace kernel {
namespace {

void* g_reserve = nullptr;

// Requested failures: while g_failing is set, the next g_succeedFirst allocations succeed,
// then the next g_failCount fail.
bool g_failing = false;
int g_succeedFirst = 0;
int g_failCount = 0;
int g_failed = 0;
int g_seen = 0;
// Whether memory is there again once the reserve has been given up (runOutOfMemoryOnce).
bool g_reserveRelieves = false;

// Whether this allocation is one that a test asked to fail.
bool failThisOne() {
    ++g_seen;
    if (g_succeedFirst > 0) {
        --g_succeedFirst;
        return false;
    }
    if (g_failCount > 0) {
        --g_failCount;
        ++g_failed;
        g_failing = g_failCount > 0;
        return true;
    }
    g_failing = false;
    return false;
}

void* rawAllocate(size_t size, size_t alignment) {
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    void* p = nullptr;
    return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}

// The new-handler: the first failure gives the reserve up so that the allocation can be
// tried again; once it is gone there is nothing left to give.
void giveUpReserve() {
    if (g_reserve == nullptr) throw std::bad_alloc();
    std::free(g_reserve);
    g_reserve = nullptr;
}

// An allocation as the language defines it: on failure the new-handler runs and the
// allocation is tried again, until it succeeds or the handler throws. A failure a test asked
// for stays a failure however often it is tried, unless the reserve's going relieves it.
void* allocate(size_t size, size_t alignment) {
    bool fail = g_failing && failThisOne();
    const bool relievable = fail && g_reserveRelieves;
    for (;;) {
        if (!fail)
            if (void* p = rawAllocate(size, alignment)) return p;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        const bool reserveHeld = g_reserve != nullptr;
        handler();
        if (relievable && reserveHeld && g_reserve == nullptr) fail = false;
    }
}

void* allocateOrNull(size_t size, size_t alignment) noexcept {
    try {
        return allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

constexpr size_t kDefaultAlignment = alignof(std::max_align_t);

} // namespace

bool takeMemoryReserve() {
    if (g_reserve == nullptr) {
        // Taking the reserve back is an allocation like any other, and a requested failure
        // refuses it too; it never calls the new-handler, which would look for the reserve.
        const bool fail = g_failing && failThisOne();
        if (!fail) g_reserve = rawAllocate(kMemoryReserveSize, kDefaultAlignment);
    }
    if (g_reserve != nullptr) std::set_new_handler(giveUpReserve);
    return g_reserve != nullptr;
}

bool memoryIsLow() {
    return g_reserve == nullptr;
}

void failAllocations(int after, int count) {
    g_succeedFirst = after > 0 ? after : 0;
    g_failCount = count > 0 ? count : 0;
    g_failed = 0;
    g_seen = 0;
    g_failing = g_failCount > 0;
    g_reserveRelieves = false;
}

void runOutOfMemoryOnce(int after) {
    failAllocations(after, 1);
    g_reserveRelieves = true;
}

int failedAllocations() {
    return g_failed;
}

int requestedAllocationsSeen() {
    return g_seen;
}

} // namespace kernel

using kernel::kDefaultAlignment;

void* operator new(std::size_t size) {
    return kernel::allocate(size, kDefaultAlignment);
}
void* operator new[](std::size_t size) {
    return kernel::allocate(size, kDefaultAlignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return kernel::allocateOrNull(size, kDefaultAlignment);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return kernel::allocateOrNull(size, kDefaultAlignment);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return kernel::allocate(size, static_cast<size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return kernel::allocate(size, static_cast<size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return kernel::allocateOrNull(size, static_cast<size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return kernel::allocateOrNull(size, static_cast<size_t>(alignment));
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
