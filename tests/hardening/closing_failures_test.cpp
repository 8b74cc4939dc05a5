// closing_failures_test.cpp: every way of ending the program with each of the allocations it
// makes on the way failing in turn.
//
// The user adds 20.0 and closes; a first run counts the allocations from the closing input
// until WinMain returns, then each of them fails in a run of its own. However the memory
// goes, the program ends with status 0, and the table holds the added level exactly when OK
// closed it. Input that was lost for the lack of memory (a click, a key) the user gives
// again; the end of the session is asked for once and must never be lost.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "colorlist/colorlist_ids.h"
#include "heap_usage.h"
#include "program_run.h"
#include "program_view.h"

namespace {

using namespace hardening;

struct ClosingPath {
    const char* name;
    std::function<void(ProgramDriver&)> close;
    bool writesTable;
    bool userMayRepeat = true; // whether a user gives this input again when it was lost
    std::function<void(ProgramDriver&)> prepare = [](ProgramDriver&) {}; // after the Add
};

const ClosingPath Paths[] = {
    {"OkButton", [](ProgramDriver& d) { d.clickItem(IDOK); }, true},
    // Enter in the edit box presses the default button, OK.
    {"Enter", [](ProgramDriver& d) { d.pressKey(VK_RETURN); }, true, true,
     [](ProgramDriver& d) { d.click(d.item(d.dialog(), ID_CLIPLEVEL)); }},
    {"CancelButton", [](ProgramDriver& d) { d.clickItem(IDCANCEL); }, false},
    {"Esc", [](ProgramDriver& d) { d.pressKey(VK_ESCAPE); }, false},
    {"AltF4", [](ProgramDriver& d) { d.pressKey(VK_F4, display::ModAlt); }, false},
    {"DesktopCloseButton", [](ProgramDriver& d) { d.closeFromDesktop(d.dialog()); }, false},
    {"SessionEnd", [](ProgramDriver& d) { d.desk().display().quit(); }, false, false},
};

struct ClosingOutcome {
    std::vector<std::string> boxes; // any box seen after the closing input
    int repeats = 0;                // how often the user had to give the input again
    ProgramRunResult result;
    ClipLevelTable table;
};

// The user adds 20.0, then closes the dialog (arm starts the watch on the allocations there)
// and answers any box with OK or Yes.
ClosingOutcome runClosing(const ClosingPath& path, ProgramAllocations& allocations,
                          const std::function<void()>& arm) {
    ProgramDriver driver;
    ClosingOutcome outcome;
    enum class Phase { Add, Prepare, Close, Closing } phase = Phase::Add;
    outcome.result = runProgram(driver, allocations, [&] {
        const HWND active = driver.activeWindow();
        if (phase == Phase::Add) {
            if (active == 0 || active != driver.dialog()) return true;
            driver.enterClipLevel("20");
            driver.clickItem(ID_ADD);
            phase = Phase::Prepare;
            return true;
        }
        if (phase == Phase::Prepare) {
            path.prepare(driver);
            phase = Phase::Close;
            return true;
        }
        if (phase == Phase::Close) {
            path.close(driver);
            arm();
            phase = Phase::Closing;
            return true;
        }
        if (isMessageBox(driver, active)) {
            outcome.boxes.push_back(seeBox(driver, false));
            answerBox(driver, Answer::Yes);
            return true;
        }
        if (driver.dialog() != 0 && path.userMayRepeat && outcome.repeats < 3) {
            ++outcome.repeats;
            path.close(driver);
            return true;
        }
        return false; // the program must end by itself
    });
    outcome.table = ClipLevelTable::current();
    return outcome;
}

class ClosingUnderFailingAllocations : public testing::TestWithParam<size_t> {};

TEST_P(ClosingUnderFailingAllocations, EachAllocationFailsAndTheProgramStillEnds) {
    {
        SCOPED_TRACE("");
        SCOPED_TRACE("");
    }
    const ClosingPath& path = Paths[GetParam()];
    ProgramAllocations allocations;
    runClosing(path, allocations, [] {});
    const ClosingOutcome done = runClosing(path, allocations, [&] { allocations.count(); });
    const int count = allocations.seen();
    ASSERT_FALSE(done.result.escaped);
    ASSERT_EQ(done.result.status, 0);
    ASSERT_EQ(done.repeats, 0);
    // 20.0% in white between 36.8% and 13.5%.
    ClipLevelTable added = ClipLevelTable::builtIn();
    added.Count = 5;
    added.Levels[4] = added.Levels[3];
    added.Colors[4] = added.Colors[3];
    added.Levels[3] = 200;
    added.Colors[3] = White;
    const ClipLevelTable expected = path.writesTable ? added : ClipLevelTable::builtIn();
    EXPECT_EQ(done.table, expected);

    size_t heapAtRun = liveHeapBytes();
    for (int n = 0; n <= count; ++n) {
        const size_t heap = liveHeapBytes();
        if (n > 0 && heapCountsExactly()) {
            EXPECT_EQ(heap, heapAtRun)
                << "the run with allocation " << n - 1 << " failing left memory behind";
        }
        heapAtRun = heap;
        if (n == count) break;
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(count) + " fails");
        const ClosingOutcome outcome =
            runClosing(path, allocations, [&] { allocations.failAt(n); });
        EXPECT_TRUE(allocations.failed());
        EXPECT_FALSE(outcome.result.escaped);
        EXPECT_FALSE(outcome.result.gaveUp);
        EXPECT_EQ(outcome.result.status, 0);
        EXPECT_EQ(outcome.boxes, std::vector<std::string>{});
        EXPECT_LE(outcome.repeats, 1) << "one failure loses one input at most";
        EXPECT_EQ(outcome.table, expected);
    }
    RecordProperty("positions", count);
}

std::string pathName(const testing::TestParamInfo<size_t>& info) {
    return Paths[info.param].name;
}

INSTANTIATE_TEST_SUITE_P(Paths, ClosingUnderFailingAllocations,
                         testing::Range<size_t>(0, std::size(Paths)), pathName);

} // namespace
