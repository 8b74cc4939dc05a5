// The program at start: what the user sees first, the show state it was started with, and
// what it does when its dialog cannot be made.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "colorlist/colorlist_ids.h"
#include "program_driver.h"
#include "program_steps.h"
#include "windows.h"

namespace {

const COLORREF Red = RGB(255, 0, 0), Yellow = RGB(255, 255, 0), Green = RGB(0, 255, 0),
               Cyan = RGB(0, 255, 255), White = RGB(255, 255, 255);

TEST(ProgramStart, ShowsTheFourLevelsInTheirColoursAndAWhiteSwatch) {
    ProgramDriver program;
    program.waitForWindow("ColorLevels To Choose From").then([&] {
        EXPECT_EQ(program.shownItemTexts(),
                  (std::vector<std::string>{"60.7%", "50.0%", "36.8%", "13.5%"}));
        EXPECT_EQ(program.itemSwatchColors(), (std::vector<COLORREF>{Red, Yellow, Green, Cyan}));
        EXPECT_EQ(program.swatchColor(), White);
        EXPECT_EQ(program.editText(), "");
        program.screenshot("program_start");
        program.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
}

TEST(ProgramStart, StartedMinimisedShowsTheDialogMinimised) {
    ProgramDriver program;
    program.waitFor("the dialog", [&] { return program.dialog() != 0; }).then([&] {
        EXPECT_EQ(program.showState(program.dialog()), display::ShowState::Minimized);
        EXPECT_EQ(program.shownItemTexts().size(), 4u);
        program.closeFromDesktop(program.dialog());
    });
    EXPECT_EQ(program.run(SW_SHOWMINIMIZED), 0);
    EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
}

// Without the resource "COLORLIST" the dialog cannot be made: a box for that (-5), then one
// for the main window that was not made (-3), both with the application's name as caption,
// the stop icon, Yes and No, and no owner; the program ends with -3 without a window.
TEST(ProgramStart, WithoutItsDialogResourceItReportsAndEndsWithMinusThree) {
    const auto boxFor = [](ProgramDriver& program, int code, const char* answer) {
        program.waitForWindow("QUORVALENT").then([&program, code, answer] {
            const ProgramDriver::Box box = program.activeBox();
            EXPECT_EQ(box.text,
                      "Error received: error code = " + std::to_string(code) + "\nOK to proceed ?");
            EXPECT_EQ(box.buttons, (std::vector<std::string>{"Yes", "No"}));
            EXPECT_EQ(box.iconColors, program_steps::StopIcon);
            EXPECT_EQ(GetWindow(box.window, GW_OWNER), 0);
            EXPECT_EQ(program.dialog(), 0);
            if (code == -5) program.screenshot("program_error_box");
            program.answerBox(answer);
        });
    };
    {
        SCOPED_TRACE("answered Yes");
        ProgramDriver program;
        boxFor(program, -5, "Yes");
        boxFor(program, -3, "Yes");
        EXPECT_EQ(program.run(std::span<const user::ResourceEntry>{}, SW_SHOWNORMAL), -3);
        EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
    }
    {
        // No asks the program to quit; the request waiting ends the second box at once.
        SCOPED_TRACE("answered No");
        ProgramDriver program;
        boxFor(program, -5, "No");
        EXPECT_EQ(program.run(std::span<const user::ResourceEntry>{}, SW_SHOWNORMAL), -3);
    }
}

} // namespace
