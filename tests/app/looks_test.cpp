// What the user sees, frame by frame: the dialog and its boxes in the states a user meets,
// each compared pixel for pixel with its reference frame in tests/references/. A change of
// the look that is meant is recorded with `make references`.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commdlg/chooser_ids.h"
#include "list_rows.h"
#include "program_steps.h"
#include "reference_frame.h"

namespace {

using namespace program_steps;

// A step: the dialog's window as the user sees it is the reference frame of state.
ProgramDriver& expectDialogFrame(ProgramDriver& program, std::string state) {
    return program.then([&program, state] {
        EXPECT_TRUE(matchesReference(program.desk().frame(program.dialog()), state));
    });
}

// A step: the active window (a box, the chooser) as the user sees it.
ProgramDriver& expectActiveFrame(ProgramDriver& program, std::string state) {
    return program.then([&program, state] {
        EXPECT_TRUE(matchesReference(program.desk().frame(program.activeWindow()), state));
    });
}

// A step: the desktop, a box over the dialog.
ProgramDriver& expectDesktopFrame(ProgramDriver& program, std::string state) {
    return program.then(
        [&program, state] { EXPECT_TRUE(matchesReference(program.desk().desktopFrame(), state)); });
}

TEST(ProgramLooks, TheDialogAtStartAfterAnAddAndWithASelection) {
    struct Case {
        const char* state;
        std::function<void(ProgramDriver&)> steps;
    };
    const Case cases[] = {
        {"dialog_at_start", [](ProgramDriver&) {}},
        {"dialog_after_adding_20", [](ProgramDriver& p) { typeAndAdd(p, "20"); }},
        // The edit box and the swatch take the selected item's text and colour.
        {"dialog_with_50_selected", [](ProgramDriver& p) { selectItem(p, "50.0%"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ProgramDriver program;
        program.waitForDialog();
        c.steps(program);
        expectDialogFrame(program, c.state).then([&] { program.pressKey(VK_ESCAPE); });
        EXPECT_EQ(program.run(), 0);
    }
}

TEST(ProgramLooks, EachRefusalAndTheDeleteQuestionOverTheDialog) {
    struct Case {
        const char* state;
        const char* typed; // nullptr: 50.0% selected, then Delete
        const char* title;
    };
    const Case cases[] = {
        {"refusal_no_clip_level", "5", "ERROR"},
        {"refusal_too_many_decimal_places", "12.34", "ERROR"},
        {"refusal_clip_level_out_of_range", "7000", "ERROR"},
        {"refusal_duplicate_clip_level", "50", "ERROR"},
        {"delete_question_for_50", nullptr, "DELETE CLIPLEVEL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ProgramDriver program;
        program.waitForDialog();
        if (c.typed != nullptr) {
            typeAndAdd(program, c.typed);
        } else {
            selectItem(program, "50.0%").then([&] { program.clickItem(ID_DELETE); });
        }
        program.waitForWindow(c.title);
        expectDesktopFrame(program, c.state).then([&] {
            program.answerBox(c.typed != nullptr ? "OK" : "No");
        });
        program.waitForDialog().then([&] { program.pressKey(VK_ESCAPE); });
        EXPECT_EQ(program.run(), 0);
    }
}

// The page-down part of the list's scroll bar, just above its lower arrow.
POINT pageDownPoint(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    RECT window{};
    GetWindowRect(list, &window);
    const int barWidth = (window.right - window.left) - client.right;
    return POINT{static_cast<int16_t>(client.right + barWidth / 2),
                 static_cast<int16_t>(client.bottom - GetSystemMetrics(SM_CYVSCROLL) - 2)};
}

int topIndex(HWND list) {
    return static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
}

// A step that clicks the page-down part of the scroll bar, once per wait, until the first
// item in view is at least top.
ProgramDriver& scrollDownTo(ProgramDriver& program, int top) {
    return program.waitFor("the list scrolled to " + std::to_string(top), [&program, top] {
        const HWND list = program.item(program.dialog(), ID_COLORLIST);
        if (topIndex(list) >= top) return true;
        program.click(list, pageDownPoint(list));
        return false;
    });
}

// With 64 items the list scrolls; the one more is refused with its own box.
TEST(ProgramLooks, SixtyFourItemsScrolledAndASixtyFifthRefused) {
    ProgramDriver program;
    program.waitForDialog();
    for (int i = 0; i < 60; ++i) typeAndAdd(program, std::to_string(200 + i));
    int last = 0; // the first item in view once the list is scrolled to its end
    program.then([&] {
        const HWND list = program.item(program.dialog(), ID_COLORLIST);
        ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 64);
        int inView = 0;
        while (rowInView(list, inView)) ++inView;
        last = 64 - inView;
    });
    scrollDownTo(program, 28);
    expectDialogFrame(program, "dialog_64_items_scrolled_to_the_middle");
    program.waitFor("the list scrolled to its end", [&] {
        const HWND list = program.item(program.dialog(), ID_COLORLIST);
        if (topIndex(list) >= last) return true;
        program.click(list, pageDownPoint(list));
        return false;
    });
    expectDialogFrame(program, "dialog_64_items_scrolled_to_the_end");
    typeAndAdd(program, "300").waitForWindow("ERROR");
    expectDesktopFrame(program, "refusal_too_many_clip_levels").then([&] {
        program.answerBox("OK");
    });
    program.waitForDialog().then([&] { program.pressKey(VK_ESCAPE); });
    EXPECT_EQ(program.run(), 0);
}

TEST(ProgramLooks, TheColourChooserAsItOpensAndWithACustomColourAdded) {
    ProgramDriver program;
    program.waitForDialog().then([&] { program.click(program.item(program.dialog(), ID_SWATCH)); });
    program.waitForWindow("Color");
    expectActiveFrame(program, "chooser_as_it_opens").then([&] {
        const HWND chooser = program.activeWindow();
        program.replaceText(program.item(chooser, commdlg::IdGreen), "0");
        program.click(program.item(chooser, commdlg::IdAddCustom));
    });
    expectActiveFrame(program, "chooser_with_a_custom_colour_added").then([&] {
        program.cancelChooser();
    });
    program.waitForDialog().then([&] { program.pressKey(VK_ESCAPE); });
    EXPECT_EQ(program.run(), 0);
}

} // namespace
