// memory_reserve_test.cpp: the memory reserve and the allocation failures tests ask for.
#include <malloc.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/memory.h"

// Under AddressSanitizer malloc is the sanitizer's, which keeps statistics of its own.
#if defined(__SANITIZE_ADDRESS__)
#define QV_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_SANITIZER_ALLOCATOR 1
#endif
#endif
#ifdef QV_SANITIZER_ALLOCATOR
// The sanitizers' allocator interface; GCC installs no header of it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The bytes the allocator counts as handed out and not yet given back.
long bytesInUse() {
#ifdef QV_SANITIZER_ALLOCATOR
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long>(mallinfo2().uordblks);
#endif
}

// Where allocations escape to, so that the compiler cannot leave them out.
void* volatile g_sink = nullptr;

template <class T> T* escape(T* p) {
    g_sink = p;
    return p;
}

// Each test starts with the reserve held and no failures requested, and leaves it so.
class MemoryReserve : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kernel::takeMemoryReserve()); }
    void TearDown() override {
        kernel::failAllocations(0, 0);
        kernel::takeMemoryReserve();
    }
};

TEST_F(MemoryReserve, AFailedAllocationGivesTheReserveUp) {
    struct Case {
        const char* name;
        bool (*allocate)(); // true when the allocation failed as it should
    };
    const Case cases[] = {
        {"new throws",
         [] {
             try {
                 delete escape(new int(5));
             } catch (const std::bad_alloc&) {
                 return true;
             }
             return false;
         }},
        {"new[] throws",
         [] {
             try {
                 delete[] escape(new char[40]);
             } catch (const std::bad_alloc&) {
                 return true;
             }
             return false;
         }},
        {"nothrow new gives null",
         [] {
             int* p = escape(new (std::nothrow) int(5));
             delete p;
             return p == nullptr;
         }},
        {"nothrow new[] gives null",
         [] {
             char* p = escape(new (std::nothrow) char[40]);
             delete[] p;
             return p == nullptr;
         }},
        {"a library container's allocation fails too",
         [] {
             try {
                 std::vector<int> v(100);
                 escape(v.data());
             } catch (const std::bad_alloc&) {
                 return true;
             }
             return false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(kernel::takeMemoryReserve());
        ASSERT_FALSE(kernel::memoryIsLow());
        kernel::failAllocations(0, 1);
        EXPECT_TRUE(c.allocate());
        EXPECT_EQ(kernel::failedAllocations(), 1);
        EXPECT_TRUE(kernel::memoryIsLow()) << "the failure must have given the reserve up";
        // The request is used up: the next allocation succeeds again.
        auto after = std::make_unique<std::string>(100, 'x');
        EXPECT_EQ(after->size(), 100u);
    }
}

// Giving the reserve up frees its memory, so that the allocation tried again can have it;
// taking it back holds as much again. The new-handler is called directly: a failed
// allocation would also throw, and the memory of the exception stays cached in use.
TEST_F(MemoryReserve, GivingItUpReturnsItsMemoryToTheAllocator) {
    const std::new_handler giveUp = std::get_new_handler();
    ASSERT_NE(giveUp, nullptr) << "holding the reserve installs the new-handler that gives it up";
    const long held = bytesInUse();
    giveUp();
    const long givenUp = bytesInUse();
    ASSERT_TRUE(kernel::memoryIsLow());
    EXPECT_GE(held - givenUp, static_cast<long>(kernel::kMemoryReserveSize))
        << "in use with the reserve held: " << held << " bytes, after giving it up: " << givenUp;

    ASSERT_TRUE(kernel::takeMemoryReserve());
    const long retaken = bytesInUse();
    EXPECT_GE(retaken - givenUp, static_cast<long>(kernel::kMemoryReserveSize))
        << "in use without the reserve: " << givenUp << " bytes, with it again: " << retaken;
}

TEST_F(MemoryReserve, FailuresComeAfterTheAllocationsThatSucceedFirst) {
    kernel::failAllocations(2, 2);
    int* first = escape(new (std::nothrow) int(1));
    int* second = escape(new (std::nothrow) int(2));
    int* third = escape(new (std::nothrow) int(3));
    int* fourth = escape(new (std::nothrow) int(4));
    int* fifth = escape(new (std::nothrow) int(5));
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(third, nullptr);
    EXPECT_EQ(fourth, nullptr);
    EXPECT_NE(fifth, nullptr);
    EXPECT_EQ(kernel::failedAllocations(), 2);
    delete first;
    delete second;
    delete fifth;
}

TEST_F(MemoryReserve, IsTakenBackOnlyWhenMemoryAllows) {
    kernel::failAllocations(0, 2);
    EXPECT_EQ(escape(new (std::nothrow) int(1)), nullptr);
    ASSERT_TRUE(kernel::memoryIsLow());
    // The second requested failure refuses the reserve itself.
    EXPECT_FALSE(kernel::takeMemoryReserve());
    EXPECT_TRUE(kernel::memoryIsLow());
    EXPECT_TRUE(kernel::takeMemoryReserve());
    EXPECT_FALSE(kernel::memoryIsLow());
}

// Memory that is short for a moment: the reserve's going lets the allocation through, once.
TEST_F(MemoryReserve, RelievesAMomentaryShortageOnce) {
    kernel::runOutOfMemoryOnce(1);
    int* first = escape(new (std::nothrow) int(1));
    int* relieved = escape(new (std::nothrow) int(2));
    EXPECT_NE(first, nullptr);
    EXPECT_NE(relieved, nullptr) << "the reserve was there to give";
    EXPECT_TRUE(kernel::memoryIsLow());
    EXPECT_EQ(kernel::failedAllocations(), 1);
    delete first;
    delete relieved;

    // The same shortage again with the reserve gone: nothing is left to give.
    kernel::runOutOfMemoryOnce(0);
    EXPECT_EQ(escape(new (std::nothrow) int(3)), nullptr);
}

TEST_F(MemoryReserve, WithoutARequestNothingFails) {
    kernel::failAllocations(0, 0);
    std::vector<std::unique_ptr<int[]>> blocks;
    for (int i = 0; i < 1000; ++i) blocks.emplace_back(new int[64]);
    EXPECT_EQ(kernel::failedAllocations(), 0);
    EXPECT_FALSE(kernel::memoryIsLow());
}

TEST_F(MemoryReserve, AlignedAllocationsGoThroughItToo) {
    struct alignas(64) Wide {
        char bytes[64];
    };
    auto wide = std::make_unique<Wide>();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide.get()) % 64, 0u);
    kernel::failAllocations(0, 1);
    Wide* refused = escape(new (std::nothrow) Wide);
    EXPECT_EQ(refused, nullptr);
    EXPECT_TRUE(kernel::memoryIsLow());
}

} // namespace
