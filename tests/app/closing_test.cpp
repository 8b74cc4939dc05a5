// The ends of the program: every way of closing the dialog other than OK leaves the table
// as it was after edits that OK would write, Enter writes them, and all end with status 0; the
// session's end is refused while the dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_steps.h"

namespace {

using namespace program_steps;

TEST(ProgramClosing, EveryWayButOkLeavesTheTable) {
    struct Case {
        const char* way;
        void (*close)(ProgramDriver&);
    };
    const Case cases[] = {
        {"the Cancel button", [](ProgramDriver& p) { p.clickItem(IDCANCEL); }},
        {"Esc", [](ProgramDriver& p) { p.pressKey(VK_ESCAPE); }},
        {"Esc in the edit box",
         [](ProgramDriver& p) {
             p.enterClipLevel("30");
             p.pressKey(VK_ESCAPE);
         }},
        {"the desktop's close button", [](ProgramDriver& p) { p.closeFromDesktop(p.dialog()); }},
        {"Alt+F4", [](ProgramDriver& p) { p.pressKey(VK_F4, display::ModAlt); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        ProgramDriver program;
        program.waitForDialog();
        // Edits that OK would write.
        typeAndAdd(program, "20");
        deleteItem(program, "60.7%");
        program.then([&] { c.close(program); });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.dialog(), 0);
        EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
    }
}

// Enter presses the push button that has the focus, and OK wherever else the focus is.
TEST(ProgramClosing, EnterPressesTheFocusedButtonOrElseOk) {
    const ClipLevelTable edited = {4, {500, 368, 200, 135}, {Yellow, Green, White, Cyan}};
    struct Case {
        const char* focus;
        int focusedId;
        ClipLevelTable written;
    };
    const Case cases[] = {
        {"the edit box", ID_CLIPLEVEL, edited},
        {"the list", ID_COLORLIST, edited},
        {"the OK button", IDOK, edited},
        {"the Cancel button", IDCANCEL, ClipLevelTable::builtIn()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        ProgramDriver program;
        program.waitForDialog();
        typeAndAdd(program, "20");
        deleteItem(program, "60.7%");
        program.waitFor(std::string("the focus on ") + c.focus, [&] {
            if (GetFocus() == program.item(program.dialog(), c.focusedId)) return true;
            program.pressKey(VK_TAB);
            return false;
        });
        program.then([&] { program.pressKey(VK_RETURN); });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.dialog(), 0);
        EXPECT_EQ(program.table(), c.written);
    }
}

TEST(ProgramClosing, TheSessionEndIsRefusedWhileTheDialogIsOpen) {
    ProgramDriver program;
    program.waitForDialog();
    typeAndAdd(program, "20").then([&] {
        EXPECT_EQ(SendMessage(program.dialog(), WM_QUERYENDSESSION, 0, 0), 0);
    });
    program.then([&] {
        EXPECT_EQ(program.activeWindow(), program.dialog()) << "still open";
        EXPECT_EQ(program.shownItemTexts().size(), 5u);
        EXPECT_EQ(ClipLevelTable::current(), ClipLevelTable::builtIn());
        program.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
}

} // namespace
