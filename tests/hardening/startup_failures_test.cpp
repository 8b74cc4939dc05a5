// startup_failures_test.cpp: the start of the program with each of its allocations failing
// in turn, from the application object to the dialog shown and painted.
//
// A first run counts the allocations the program makes until it first waits for input;
// then every one of them is made to fail in a run of its own. The user answers every box
// through its own buttons and, when the dialog comes up, adds a level and presses OK. Each
// run must end in one of the ways the program and its class library report a failure, or
// with a program that works.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colorlist/colorlist_ids.h"
#include "heap_usage.h"
#include "program_run.h"
#include "program_view.h"

namespace {

using namespace hardening;

// What the user saw in one run.
struct StartOutcome {
    std::vector<std::string> boxes; // in the order they came
    bool dialogShown = false;
    ListContents listAtStart;
    std::string brokenAtStart; // a rule of the list broken when it came up, paint aside
    int caretAfterTyping = 0;  // where the edit box's caret stood behind the typed 12.5
    int typedWidth = 0;        // how wide 12.5 is in the edit box's font
    ListContents listAfterAdd;
    std::string brokenAfterAdd;
    int16_t status = 0;
    ClipLevelTable table;
};

std::string classLibraryBox(int code) {
    return boxLine(ApplicationName, errorText(code), {"Yes", "No"}, Icon::Stop, false);
}

std::string memoryBox(const char* text) {
    return boxLine("MEMORY ERROR", text, {"OK"}, Icon::Exclamation, false);
}

int textWidth(HWND window, const char* text) {
    const HDC dc = GetDC(window);
    const DWORD extent = GetTextExtent(dc, text, static_cast<int16_t>(lstrlen(text)));
    ReleaseDC(window, dc);
    return LOWORD(extent);
}

// The user answers every box, and in the dialog types 12.5, adds it and presses OK.
StartOutcome runStart(ProgramAllocations& allocations, Answer answer) {
    ProgramDriver driver;
    StartOutcome outcome;
    bool typed = false, added = false;
    const ProgramRunResult result = runProgram(driver, allocations, [&] {
        const HWND active = driver.activeWindow();
        if (isMessageBox(driver, active)) {
            outcome.boxes.push_back(seeBox(driver));
            answerBox(driver, answer);
            return true;
        }
        if (active == 0 || active != driver.dialog()) return true;
        if (!typed) {
            outcome.dialogShown = true;
            outcome.listAtStart = listContents(driver);
            outcome.brokenAtStart = brokenListRule(driver, false);
            driver.enterClipLevel("12.5");
            typed = true;
            return true;
        }
        if (!added) {
            POINT caret{};
            GetCaretPos(&caret);
            outcome.caretAfterTyping = caret.x;
            outcome.typedWidth = textWidth(driver.item(active, ID_CLIPLEVEL), "12.5");
            driver.clickItem(ID_ADD);
            added = true;
            return true;
        }
        outcome.listAfterAdd = listContents(driver);
        outcome.brokenAfterAdd = brokenListRule(driver);
        driver.clickItem(IDOK);
        return false;
    });
    EXPECT_FALSE(result.escaped);
    outcome.status = result.status;
    outcome.table = ClipLevelTable::current();
    return outcome;
}

// The boxes of a failure the class library reports, as the user sees them: after No, the
// quit request it posts ends the box for -3 before it shows.
std::vector<std::string> reported(std::vector<std::string> boxes, Answer answer) {
    if (answer == Answer::No) {
        const auto first = std::find_if(boxes.begin(), boxes.end(), [](const std::string& b) {
            return b.rfind(ApplicationName, 0) == 0;
        });
        if (first != boxes.end()) boxes.erase(first + 1, boxes.end());
    }
    return boxes;
}

// A program that works: the built-in list, or the built-in list less the one item whose
// insertion the list box declined; every item in its own colour; 12.5 typed into the edit
// box and added as 12.5% in the swatch's white at the end; the list written back by OK.
void expectWorkingProgram(const StartOutcome& outcome) {
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{});
    EXPECT_TRUE(outcome.dialogShown);
    EXPECT_EQ(outcome.brokenAtStart, "");
    EXPECT_EQ(outcome.brokenAfterAdd, "");
    // The edit box places what is typed: the caret stands behind the text.
    EXPECT_GE(outcome.caretAfterTyping, outcome.typedWidth);
    const std::vector<std::string>& texts = outcome.listAtStart.texts;
    EXPECT_GE(texts.size(), BuiltInTexts.size() - 1) << "at most one item may be missing";
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto builtIn = std::find(BuiltInTexts.begin(), BuiltInTexts.end(), texts[i]);
        ASSERT_NE(builtIn, BuiltInTexts.end()) << texts[i];
        EXPECT_EQ(outcome.listAtStart.colors[i], BuiltInColors[builtIn - BuiltInTexts.begin()])
            << texts[i];
    }
    ListContents expected = outcome.listAtStart;
    expected.texts.push_back("12.5%");
    expected.colors.push_back(White);
    EXPECT_EQ(outcome.listAfterAdd, expected);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.table.Count, static_cast<int16_t>(expected.texts.size()));
}

TEST(StartUpUnderFailingAllocations, EachAllocationFailsCleanly) {
    // The first run fills what the process keeps for good (the glyphs of the system font, the
    // class library's table of windows), so that the runs after it allocate alike.
    ProgramAllocations allocations;
    runStart(allocations, Answer::Yes);
    allocations.count();
    int startUp = 0;
    {
        ProgramDriver driver;
        runProgram(driver, allocations, [&] {
            startUp = allocations.seen();
            allocations.stop();
            driver.clickItem(IDCANCEL);
            return false;
        });
    }
    ASSERT_GT(startUp, 6) << "the program's own allocations come first";
    RecordProperty("positions", startUp);

    // The program's own allocations, in the order it makes them, and how each failure shows.
    struct Leading {
        const char* what;
        std::vector<std::string> boxes; // when every question is answered Yes
    };
    const Leading leading[] = {
        {"the application's copy of the command line", {}},
        {"the dialog object (only the box for -3)", {classLibraryBox(-3)}},
        {"the dialog's copy of its resource name (memory is low: -6)",
         {classLibraryBox(-6), classLibraryBox(-3)}},
        {"the list box object (memory is low: -6)", {classLibraryBox(-6), classLibraryBox(-3)}},
        {"the list box's colours",
         {memoryBox("NO COLORREF MEMORY"), classLibraryBox(-6), classLibraryBox(-3)}},
        {"the list box's rectangles",
         {memoryBox("NO LIST RECT MEMORY"), classLibraryBox(-6), classLibraryBox(-3)}},
    };
    constexpr int kLeading = static_cast<int>(std::size(leading));

    // The window system's allocations while it makes the dialog window and its controls
    // (a failure there is -5), the list box window (-1), fills and paints the list.
    int lastDialogRefused = -1, firstChildRefused = startUp;
    int works = 0, worksWithoutAnItem = 0;
    // Each run must give back all it took; the heap between two runs says what the one
    // before left behind, in the process's own tables as well. The test framework keeps the
    // room of its stack of traces once it has grown, so that stack grows first.
    {
        SCOPED_TRACE("");
        SCOPED_TRACE("");
        SCOPED_TRACE("");
    }
    size_t heapAtRun = liveHeapBytes();
    for (int n = 0; n <= startUp; ++n) {
        const size_t heap = liveHeapBytes();
        if (n > 0 && heapCountsExactly()) {
            EXPECT_EQ(heap, heapAtRun)
                << "the run with allocation " << n - 1 << " failing left memory behind";
        }
        heapAtRun = heap;
        if (n == startUp) break;
        const Answer answer = n % 2 == 0 ? Answer::Yes : Answer::No;
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(startUp) +
                     " fails, boxes answered " + (answer == Answer::Yes ? "Yes" : "No"));
        allocations.failAt(n);
        const StartOutcome outcome = runStart(allocations, answer);
        EXPECT_TRUE(allocations.failed()) << "the allocation is made before the first wait";

        if (n < kLeading) {
            SCOPED_TRACE(leading[n].what);
            if (leading[n].boxes.empty()) {
                expectWorkingProgram(outcome);
            } else {
                EXPECT_EQ(outcome.boxes, reported(leading[n].boxes, answer));
                EXPECT_FALSE(outcome.dialogShown);
                EXPECT_EQ(outcome.status, -3);
                EXPECT_EQ(outcome.table, ClipLevelTable::builtIn());
            }
            continue;
        }
        const std::vector<std::string> dialogRefused =
            reported({classLibraryBox(-5), classLibraryBox(-3)}, answer);
        // The dialog window existed when its list box failed: destroying it posts the quit
        // request, which ends the box for -3 at once.
        const std::vector<std::string> childRefused = {classLibraryBox(-1)};
        if (outcome.boxes.empty()) {
            expectWorkingProgram(outcome);
            ++(outcome.listAtStart.texts.size() == BuiltInTexts.size() ? works
                                                                       : worksWithoutAnItem);
        } else if (outcome.boxes == dialogRefused) {
            lastDialogRefused = n;
            EXPECT_EQ(outcome.status, -3);
        } else if (outcome.boxes == childRefused) {
            firstChildRefused = std::min(firstChildRefused, n);
            EXPECT_EQ(outcome.status, -3);
        } else {
            ADD_FAILURE() << "an outcome that no failure report explains: "
                          << testing::PrintToString(outcome.boxes) << ", status " << outcome.status;
        }
        if (!outcome.boxes.empty()) {
            EXPECT_EQ(outcome.table, ClipLevelTable::builtIn());
        }
    }
    // The dialog window is made before its list box window, and each way of failing is
    // reached by some allocation.
    EXPECT_GE(lastDialogRefused, kLeading);
    EXPECT_LT(firstChildRefused, startUp);
    EXPECT_LT(lastDialogRefused, firstChildRefused);
    EXPECT_GT(works, 0);
    EXPECT_GT(worksWithoutAnItem, 0);
}

} // namespace
