// action_failures_test.cpp: the user's actions in a running program, Add, Delete and the
// colour chooser, with each of the allocations they make failing in turn.
//
// For every action a first run counts the allocations from the user's click until the
// dialog is the active window again, every box and chooser of the action answered on the
// way; then each of them fails in a run of its own. The action must then either have done
// what it does, or have changed nothing (a box or chooser that could not open, an insertion
// the list box declined), and the program must go on working: the list keeps its rules, OK
// writes it back and ends the program with status 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "colorlist/colorlist_ids.h"
#include "colorlist/tcolorlistdialog.h"
#include "commdlg/chooser_ids.h"
#include "commdlg/chooser_layout.h"
#include "heap_usage.h"
#include "program_run.h"
#include "program_view.h"

namespace {

using namespace hardening;

// What the user saw of the action, and the program after it.
struct ActionOutcome {
    std::vector<std::string> boxes; // each box once, however often the user had to answer it
    bool chooserOpened = false;
    COLORREF chooserOpenedOn = CLR_INVALID;
    COLORREF chooserShowedAtOk = CLR_INVALID; // the colour of its fields when OK was clicked
    ListContents list;                        // right after the action
    std::string broken;                       // a rule of the list broken then, paint aside
    COLORREF currentColor = CLR_INVALID;
    // After one more level typed (the caret shows in the edit box) and added, which
    // repaints the whole dialog.
    bool caretShown = false;
    std::vector<std::string> boxesAfter;
    ListContents listAfter;
    std::string brokenAfter;
    COLORREF swatchAfter = CLR_INVALID;
    int16_t status = 0;
    ClipLevelTable table;
};

struct Action {
    const char* name;                            // of the test
    std::function<void(ProgramDriver&)> prepare; // once the dialog is up, before the action
    std::function<void(ProgramDriver&)> act;     // the click whose allocations are watched
};

// Whether the caret shows in the edit box that has the focus: the one-pixel line at its
// place inverts the box's white.
bool caretShown(ProgramDriver& driver) {
    const HWND edit = driver.item(driver.dialog(), ID_CLIPLEVEL);
    POINT caret{};
    if (GetFocus() != edit || !GetCaretPos(&caret)) return false;
    return driver.desk().pixel(edit, POINT{caret.x, static_cast<int16_t>(caret.y + 2)}) == Black;
}

// The user prepares, acts (arm starts the watch on the allocations), answers Yes to the
// question and OK to every other box, in the chooser picks a basic colour, changes its red
// and presses OK, and once the dialog is back looks at it, adds 1.0 and presses OK. Every box
// counts once: a click that was lost for the lack of memory is made again on the same box.
ActionOutcome runAction(const Action& action, ProgramAllocations& allocations,
                        const std::function<void()>& arm) {
    ProgramDriver driver;
    ActionOutcome outcome;
    enum class Phase { Prepare, Act, During, Typed, FollowUp } phase = Phase::Prepare;
    bool chooserTyped = false;
    HWND lastBox = 0;
    const ProgramRunResult result = runProgram(driver, allocations, [&] {
        const HWND active = driver.activeWindow();
        if (active == 0) return true;
        if (active == driver.dialog()) {
            switch (phase) {
            case Phase::Prepare:
                action.prepare(driver);
                phase = Phase::Act;
                return true;
            case Phase::Act:
                action.act(driver);
                arm();
                phase = Phase::During;
                return true;
            case Phase::During:
                allocations.stop();
                outcome.list = listContents(driver);
                outcome.broken = brokenListRule(driver, false);
                outcome.currentColor = runningDialog()->CurrentColor;
                driver.enterClipLevel("1.0");
                phase = Phase::Typed;
                lastBox = 0; // a new box may get the handle of the last one
                return true;
            case Phase::Typed:
                outcome.caretShown = caretShown(driver);
                driver.clickItem(ID_ADD);
                phase = Phase::FollowUp;
                return true;
            case Phase::FollowUp: break;
            }
            outcome.listAfter = listContents(driver);
            outcome.brokenAfter = brokenListRule(driver);
            outcome.swatchAfter = driver.swatchColor();
            driver.clickItem(IDOK);
            return false;
        }
        if (driver.title(active) == ChooserTitle) {
            if (!outcome.chooserOpened) {
                outcome.chooserOpened = true;
                outcome.chooserOpenedOn = driver.chooserColor();
            }
            if (!chooserTyped) {
                // A basic colour, then its red changed in the field.
                const HWND basic = driver.item(active, commdlg::IdBasicGrid);
                RECT client{};
                GetClientRect(basic, &client);
                const RECT box =
                    commdlg::swatchRect(commdlg::gridShape(client.right, client.bottom), 13);
                driver.click(basic, POINT{static_cast<int16_t>((box.left + box.right) / 2),
                                          static_cast<int16_t>((box.top + box.bottom) / 2)});
                driver.replaceText(driver.item(active, commdlg::IdRed), "7");
                chooserTyped = true;
            } else {
                outcome.chooserShowedAtOk = driver.chooserColor();
                driver.click(driver.item(active, IDOK));
            }
            return true;
        }
        if (active != lastBox) {
            (phase >= Phase::Typed ? outcome.boxesAfter : outcome.boxes)
                .push_back(seeBox(driver, false));
            lastBox = active;
        }
        answerBox(driver, Answer::Yes);
        return true;
    });
    EXPECT_FALSE(result.escaped);
    outcome.status = result.status;
    outcome.table = ClipLevelTable::current();
    return outcome;
}

ListContents builtInList() {
    return {BuiltInTexts, BuiltInColors};
}

ListContents inserted(ListContents list, size_t at, const std::string& text, COLORREF color) {
    list.texts.insert(list.texts.begin() + static_cast<ptrdiff_t>(at), text);
    list.colors.insert(list.colors.begin() + static_cast<ptrdiff_t>(at), color);
    return list;
}

const std::string DeleteQuestion =
    boxLine("DELETE CLIPLEVEL", "Delete 50.0% ClipLevel", {"Yes", "No"}, Icon::Unchecked, true);

// Stands in an ending for the colour that the chooser's fields showed when OK was clicked.
constexpr COLORREF Chosen = 0xFF000000;

// The ways an action may end: the boxes it showed, whether the chooser opened (and was
// answered OK), the list and the current colour it leaves.
struct Ending {
    const char* name;
    std::vector<std::string> boxes;
    ListContents list;
    COLORREF color; // CurrentColor, and what the swatch shows
    bool chooserOpened = false;
};

struct Case {
    Action action;
    std::vector<Ending> endings;     // the first is the action done as it was meant
    COLORREF chooserOpensOn = White; // for the actions that open the chooser
};

std::vector<Case> cases() {
    auto selectYellow = [](ProgramDriver& d) {
        d.click(d.item(d.dialog(), ID_COLORLIST), d.itemTextPoint(1));
    };
    auto typeLevel = [](std::string text) {
        return [text](ProgramDriver& d) { d.enterClipLevel(text); };
    };
    return {
        {{"AddOfALevelThatGoesLast", typeLevel("12.5"),
          [](ProgramDriver& d) { d.clickItem(ID_ADD); }},
         {{"added", {}, inserted(builtInList(), 4, "12.5%", White), White},
          {"declined", {}, builtInList(), White}}},
        {{"AddOfALevelThatGoesBetweenTwo", typeLevel("55.0"),
          [](ProgramDriver& d) { d.clickItem(ID_ADD); }},
         {{"added", {}, inserted(builtInList(), 1, "55.0%", White), White},
          {"declined", {}, builtInList(), White}}},
        {{"SelectionOfAnItem", [](ProgramDriver&) {}, selectYellow},
         {{"selected", {}, builtInList(), Yellow},
          {"the click was lost", {}, builtInList(), White}}},
        {{"DeleteAnsweredYes", selectYellow, [](ProgramDriver& d) { d.clickItem(ID_DELETE); }},
         {{"deleted", {DeleteQuestion}, {{"60.7%", "36.8%", "13.5%"}, {Red, Green, Cyan}}, Yellow},
          {"the question could not be asked", {}, builtInList(), Yellow}}},
        {{"ChooserOfTheDialogsSwatch", [](ProgramDriver&) {},
          [](ProgramDriver& d) { d.clickItem(ID_SWATCH); }},
         {{"chosen", {}, builtInList(), Chosen, true},
          {"the chooser could not open", {}, builtInList(), White}}},
        {{"ChooserOfAnItemsSwatch", [](ProgramDriver&) {},
          [](ProgramDriver& d) {
              d.click(d.item(d.dialog(), ID_COLORLIST), d.itemSwatchPoint(1));
          }},
         {{"chosen", {}, {BuiltInTexts, {Red, Chosen, Green, Cyan}}, White, true},
          {"the chooser could not open", {}, builtInList(), White}},
         Yellow},
    };
}

// Whether the outcome is this ending.
bool endsAs(const ActionOutcome& outcome, const Ending& ending) {
    if (outcome.boxes != ending.boxes || outcome.chooserOpened != ending.chooserOpened)
        return false;
    const auto chosen = [&](COLORREF color) {
        return color == Chosen ? outcome.chooserShowedAtOk : color;
    };
    ListContents list = ending.list;
    for (COLORREF& color : list.colors) color = chosen(color);
    return outcome.list == list && outcome.currentColor == chosen(ending.color);
}

// The program goes on working: 1.0% is added at the end in the current colour, every item
// and the swatch are painted in their colours, and OK writes the list back.
void expectProgramWorksOn(const ActionOutcome& outcome) {
    EXPECT_EQ(outcome.broken, "");
    EXPECT_TRUE(outcome.caretShown);
    EXPECT_EQ(outcome.boxesAfter, std::vector<std::string>{});
    ListContents expected = outcome.list;
    expected.texts.push_back("1.0%");
    expected.colors.push_back(outcome.currentColor);
    EXPECT_EQ(outcome.listAfter, expected);
    EXPECT_EQ(outcome.brokenAfter, "");
    EXPECT_EQ(outcome.swatchAfter, outcome.currentColor);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.table.Count, static_cast<int16_t>(expected.texts.size()));
}

class ActionsUnderFailingAllocations : public testing::TestWithParam<size_t> {};

TEST_P(ActionsUnderFailingAllocations, EachAllocationFailsCleanly) {
    // The test framework keeps the room of its stack of traces once it has grown.
    {
        SCOPED_TRACE("");
        SCOPED_TRACE("");
    }
    const Case c = cases()[GetParam()];
    ProgramAllocations allocations;
    // The first run fills what the process keeps for good; the second counts.
    runAction(c.action, allocations, [] {});
    const ActionOutcome done = runAction(c.action, allocations, [&] { allocations.count(); });
    const int count = allocations.seen();
    ASSERT_TRUE(endsAs(done, c.endings.front())) << "without failures the action is done";
    expectProgramWorksOn(done);
    if (c.endings.front().chooserOpened) {
        EXPECT_NE(done.chooserShowedAtOk, c.chooserOpensOn) << "the user picked another colour";
    }
    ASSERT_GT(count, 0);

    std::vector<int> seen(c.endings.size(), 0);
    size_t heapAtRun = liveHeapBytes();
    for (int n = 0; n <= count; ++n) {
        // Each run must give back all it took, in the process's own tables as well.
        const size_t heap = liveHeapBytes();
        if (n > 0 && heapCountsExactly()) {
            EXPECT_EQ(heap, heapAtRun)
                << "the run with allocation " << n - 1 << " failing left memory behind";
        }
        heapAtRun = heap;
        if (n == count) break;
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(count) + " fails");
        const ActionOutcome outcome =
            runAction(c.action, allocations, [&] { allocations.failAt(n); });
        EXPECT_TRUE(allocations.failed());
        expectProgramWorksOn(outcome);
        if (outcome.chooserOpened) {
            EXPECT_EQ(outcome.chooserOpenedOn, c.chooserOpensOn);
        }
        const auto ending = std::find_if(c.endings.begin(), c.endings.end(),
                                         [&](const Ending& e) { return endsAs(outcome, e); });
        if (ending == c.endings.end()) {
            ADD_FAILURE() << "an ending that no failure report explains: boxes "
                          << testing::PrintToString(outcome.boxes) << ", list "
                          << testing::PrintToString(outcome.list) << ", colour " << std::hex
                          << outcome.currentColor << ", the chooser showed "
                          << outcome.chooserShowedAtOk;
            continue;
        }
        ++seen[static_cast<size_t>(ending - c.endings.begin())];
    }
    RecordProperty("positions", count);
    // Every way of ending is reached by the failure of some allocation.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << c.endings[i].name;
}

std::string caseName(const testing::TestParamInfo<size_t>& info) {
    return cases()[info.param].action.name;
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionsUnderFailingAllocations,
                         testing::Range<size_t>(0, cases().size()), caseName);

} // namespace
