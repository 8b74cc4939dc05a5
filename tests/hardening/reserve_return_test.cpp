// reserve_return_test.cpp: memory that runs short for a moment, twice in one run of the
// program. The first shortage takes the class library's reserve, which lets the allocation
// through; once the user's action is over the reserve must be back, so that the second
// shortage, at any allocation of a later Add, is met in the same way and nothing is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colorlist/colorlist_ids.h"
#include "kernel/memory.h"
#include "program_run.h"
#include "program_view.h"

namespace {

using namespace hardening;

struct TwoShortages {
    bool reserveBackAfterFirst = false;
    bool firstShortageSeen = false;
    ListContents list; // after both Adds
    int16_t status = 0;
};

// The user adds 12.5 while memory runs short at its first allocation, then adds 14.0 while
// second() arms the allocations, and presses OK.
TwoShortages runTwoAdds(ProgramAllocations& allocations, const std::function<void()>& second) {
    ProgramDriver driver;
    TwoShortages outcome;
    int step = 0;
    const ProgramRunResult result = runProgram(driver, allocations, [&] {
        if (driver.activeWindow() != driver.dialog() || driver.dialog() == 0) return true;
        switch (step++) {
        case 0: driver.enterClipLevel("12.5"); return true;
        case 1:
            driver.clickItem(ID_ADD);
            allocations.runShortAt(0);
            return true;
        case 2:
            outcome.firstShortageSeen = allocations.failed();
            allocations.stop();
            outcome.reserveBackAfterFirst = !kernel::memoryIsLow();
            driver.enterClipLevel("14.0");
            return true;
        case 3:
            driver.clickItem(ID_ADD);
            second();
            return true;
        default:
            allocations.stop();
            outcome.list = listContents(driver);
            driver.clickItem(IDOK);
            return false;
        }
    });
    EXPECT_FALSE(result.escaped);
    outcome.status = result.status;
    return outcome;
}

TEST(MemoryReserveInARunningProgram, IsBackForTheNextShortageOnceTheActionIsOver) {
    const ListContents expected = {{"60.7%", "50.0%", "36.8%", "14.0%", "13.5%", "12.5%"},
                                   {Red, Yellow, Green, White, Cyan, White}};
    ProgramAllocations allocations;
    runTwoAdds(allocations, [] {});
    const TwoShortages counted = runTwoAdds(allocations, [&] { allocations.count(); });
    const int count = allocations.seen();
    ASSERT_TRUE(counted.firstShortageSeen);
    ASSERT_EQ(counted.list, expected);
    ASSERT_GT(count, 0);
    for (int n = 0; n < count; ++n) {
        SCOPED_TRACE("the second Add runs short at allocation " + std::to_string(n) + " of " +
                     std::to_string(count));
        const TwoShortages outcome = runTwoAdds(allocations, [&] { allocations.runShortAt(n); });
        EXPECT_TRUE(outcome.reserveBackAfterFirst);
        EXPECT_TRUE(allocations.failed());
        EXPECT_EQ(outcome.list, expected);
        EXPECT_EQ(outcome.status, 0);
    }
}

} // namespace
