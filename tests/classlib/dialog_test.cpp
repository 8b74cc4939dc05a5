// dialog_test.cpp: a modeless dialog of the test module as the main window: how it ends,
// its keyboard, its show state, and modal dialogs run from it.
#include <functional>

#include <gtest/gtest.h>

#include "classlib_harness.h"
#include "windows.h"

namespace {

// The test dialog's window while it is shown, or 0.
HWND shownDialog(const DialogRecord& record) {
    // Both tests are needed: the handle is recorded during set-up, when the window may not be
    // visible yet, and it stays in the record after the window has been destroyed.
    return record.window != 0 && IsWindowVisible(record.window) ? record.window : 0;
}

using Action = std::function<void(TestDesktop&, Ui&, HWND dialog)>;

void clickButton(TestDesktop&, Ui& ui, HWND dialog, int16_t id) {
    ui.click(GetDlgItem(dialog, id));
}

const Action ClickOk = [](TestDesktop& desk, Ui& ui, HWND dialog) {
    clickButton(desk, ui, dialog, IDOK);
};
const Action PressEnter = [](TestDesktop&, Ui& ui, HWND) { ui.pressKey(VK_RETURN); };
const Action ClickCancel = [](TestDesktop& desk, Ui& ui, HWND dialog) {
    clickButton(desk, ui, dialog, IDCANCEL);
};
const Action PressEsc = [](TestDesktop&, Ui& ui, HWND) { ui.pressKey(VK_ESCAPE); };
const Action CloseFromDesktop = [](TestDesktop& desk, Ui&, HWND dialog) {
    desk.display().close(desk.nativeWindow(dialog)->id);
};
const Action PressAltF4 = [](TestDesktop&, Ui& ui, HWND) { ui.pressKey(VK_F4, display::ModAlt); };

// Each way of closing takes one of three routes. OK and Enter, which presses the default button,
// ask CanClose. Cancel and Esc run the Cancel response without asking. Closing from the desktop
// and Alt+F4 do neither. The two expected columns tell these routes apart, while the status and
// the number of deletions are the same for all.
TEST(ModelessMainDialog, EndsTheProgramAsTheUserAsks) {
    struct Case {
        const char* name;
        Action action;
        int cancelResponses; // the program's own Cancel response ran
        bool asksCanClose;
    };
    const Case cases[] = {
        {"OK", ClickOk, 0, true},
        {"Enter", PressEnter, 0, true},
        {"Cancel", ClickCancel, 1, false},
        {"Esc", PressEsc, 1, false},
        {"Close from the desktop", CloseFromDesktop, 0, false},
        {"Alt+F4", PressAltF4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesktop desk;
        TestModule module;
        Ui ui(desk);
        ui.setAutoPump(false);
        IdleScript script(desk);
        DialogRecord record;
        // The steps are queued before the program starts, because runAsWinMain returns only when
        // the program has ended. They hold references, so the record and the other locals must
        // live until then.
        script.waitFor([&] { return shownDialog(record) != 0; });
        script.then([&] { c.action(desk, ui, record.window); });

        const int16_t status = runAsWinMain(
            module.instance(), [&] { return new TTestDialog(nullptr, "TESTDIALOG", record); },
            SW_SHOWNORMAL, {},
            [&](TestApplication& app) {
                // The window was destroyed and the object deleted before the loop ended.
                EXPECT_FALSE(IsWindow(record.window));
                // Checked while the application still exists, so the deletion cannot be the work
                // of its destructor.
                EXPECT_EQ(record.destroyed, 1);
                EXPECT_EQ(app.MainWindow, nullptr);
            });
        // Without this a program that ended too early would pass unnoticed, with some steps never
        // run.
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(status, 0);
        EXPECT_EQ(record.setups, 1);
        EXPECT_EQ(record.cancelResponses, c.cancelResponses);
        // Only whether CanClose was asked matters here, not how often.
        EXPECT_EQ(record.canCloseAsked > 0, c.asksCanClose);
        EXPECT_EQ(record.destroyed, 1);
    }
}

// A refused OK and a session query must both leave the dialog open. The query is only a question,
// so the dialog stays even when the answer is 1. A case without an action sends the query instead
// of acting as the user.
TEST(ModelessMainDialog, StaysOpenWhenItMayNotClose) {
    struct Case {
        const char* name;
        BOOL canClose;
        Action action;
        LRESULT sessionAnswer; // what WM_QUERYENDSESSION answered; -1 when not asked
    };
    const Case cases[] = {
        {"OK refused", FALSE, ClickOk, -1},
        {"the end of the session refused", FALSE, nullptr, 0},
        {"the end of the session allowed", TRUE, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesktop desk;
        TestModule module;
        Ui ui(desk);
        ui.setAutoPump(false);
        IdleScript script(desk);
        DialogRecord record;
        record.canClose = c.canClose;
        // Neither answer to the query is -1, so this value still standing at the end means that
        // the query was not sent.
        LRESULT answer = -1;
        script.waitFor([&] { return shownDialog(record) != 0; });
        script.then([&] {
            if (c.action)
                c.action(desk, ui, record.window);
            else
                answer = SendMessage(record.window, WM_QUERYENDSESSION, 0, 0);
        });
        // A separate step, so that the program has handled the click on OK before the dialog is
        // examined.
        script.then([&] {
            EXPECT_TRUE(IsWindowVisible(record.window)) << "the dialog is still open";
            EXPECT_EQ(record.destroyed, 0);
            EXPECT_GT(record.canCloseAsked, 0);
            // Cancel does not ask CanClose, so it ends the program even where canClose is FALSE.
            ClickCancel(desk, ui, record.window);
        });
        const int16_t status = runAsWinMain(
            module.instance(), [&] { return new TTestDialog(nullptr, "TESTDIALOG", record); });
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(status, 0);
        EXPECT_EQ(answer, c.sessionAnswer);
        EXPECT_EQ(record.destroyed, 1);
    }
}

TEST(ModelessMainDialog, GetsTheDialogKeyboardWhileItIsActive) {
    TestDesktop desk;
    TestModule module;
    Ui ui(desk);
    ui.setAutoPump(false);
    IdleScript script(desk);
    DialogRecord record;
    // Made directly rather than through runAsWinMain, because the steps below compare KBHandlerWnd
    // with MainWindow while the loop is running.
    TestApplication app(module.instance(),
                        [&] { return new TTestDialog(nullptr, "TESTDIALOG", record); });
    HWND box = 0;
    // MessageBox returns only when the box is answered. Until then the response is still on the
    // stack, and the next steps of the script run from the box's own loop.
    record.onOther = [&](TMessage&) {
        MessageBox(record.window, "A question in between", "BOX", MB_OK);
    };
    script.waitFor([&] { return shownDialog(record) != 0; });
    script.then([&] {
        EXPECT_EQ(app.KBHandlerWnd, app.MainWindow);
        EXPECT_EQ(GetFocus(), GetDlgItem(record.window, IDOK));
        ui.pressKey(VK_TAB);
    });
    // Tab moves the focus only through the dialog processing of the application's loop.
    script.then([&] {
        EXPECT_EQ(GetFocus(), GetDlgItem(record.window, IDCANCEL));
        ui.click(GetDlgItem(record.window, ID_OTHER));
    });
    // While a box is open the dialog is inactive, and so not the keyboard handler.
    script.waitFor([&] {
        box = FindWindow(nullptr, "BOX");
        return box != 0;
    });
    script.then([&] {
        EXPECT_EQ(app.KBHandlerWnd, nullptr);
        ui.pressKey(VK_RETURN);
    });
    // Enter only queues the answer to the box. The handler can be checked once the box is gone and
    // the dialog is active again.
    script.waitFor([&] { return !IsWindow(box); });
    script.then([&] {
        EXPECT_EQ(app.KBHandlerWnd, app.MainWindow);
        ui.pressKey(VK_ESCAPE);
    });
    app.Run();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(app.Status, 0);
    EXPECT_EQ(record.otherResponses, 1);
    EXPECT_EQ(record.cancelResponses, 1);
}

// Ending the program inside a response destroys the window at once but must put off deleting the
// object, since its member function is still running. The response therefore takes its readings
// after MessageBox returns, and the deletion is checked after the run.
TEST(ModelessMainDialog, AResponseOutlivesTheEndOfItsWindowInAModalLoop) {
    TestDesktop desk;
    TestModule module;
    Ui ui(desk);
    ui.setAutoPump(false);
    IdleScript script(desk);
    DialogRecord record;
    TTestDialog* dialog = nullptr;
    // Both start with values that the expected result, 0, cannot be confused with, so a response
    // that never got past the box fails the test.
    int destroyedAfterBox = -1;
    HWND windowAfterBox = 1;
    record.onOther = [&](TMessage&) {
        MessageBox(record.window, "Still there?", "BOX", MB_OK);
        // The program was ended while the box was open: the window is gone, the object not.
        destroyedAfterBox = record.destroyed;
        // Reads a member of the dialog, which is valid only because the object has not been
        // deleted yet.
        windowAfterBox = dialog->HWindow;
    };
    script.waitFor([&] { return shownDialog(record) != 0; });
    script.then([&] { ui.click(GetDlgItem(record.window, ID_OTHER)); });
    script.waitFor([&] { return FindWindow(nullptr, "BOX") != 0; });
    script.then([&] { desk.display().quit(); });
    const int16_t status = runAsWinMain(module.instance(), [&] {
        dialog = new TTestDialog(nullptr, "TESTDIALOG", record);
        return dialog;
    });
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(destroyedAfterBox, 0);
    EXPECT_EQ(windowAfterBox, 0);
    EXPECT_EQ(record.destroyed, 1) << "deleted once the response had returned";
    // Quitting from the desktop does not pass through the Cancel response.
    EXPECT_EQ(record.cancelResponses, 0);
}

TEST(ModelessMainDialog, IsShownOnceWithTheShowStateGivenAtStart) {
    struct Case {
        int16_t cmdShow;
        display::ShowState shown;
    };
    const Case cases[] = {
        {SW_SHOWNORMAL, display::ShowState::Normal},
        {SW_SHOWMINIMIZED, display::ShowState::Minimized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmdShow);
        TestDesktop desk;
        TestModule module;
        Ui ui(desk);
        ui.setAutoPump(false);
        IdleScript script(desk);
        DialogRecord record;
        script.waitFor([&] { return record.window != 0; });
        script.then([&] {
            // Compares the state of the desktop's own window, so the start value must have
            // travelled from the application through to the display.
            EXPECT_EQ(desk.nativeWindow(record.window)->show, c.shown);
            CloseFromDesktop(desk, ui, record.window);
        });
        const int16_t status = runAsWinMain(
            module.instance(), [&] { return new TTestDialog(nullptr, "TESTDIALOG", record); },
            c.cmdShow);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(status, 0);
        EXPECT_EQ(record.destroyed, 1);
    }
}

// The Other button of the main dialog runs a second dialog of the same kind, with a record of its
// own so that the counts of the two stay apart. The script first acts inside the modal loop, then
// checks what ExecDialog left behind once it has returned, and finally cancels the main dialog.
TEST(ModalDialog, RunsFromAResponseAndEndsWithItsButton) {
    struct Case {
        int16_t button;
        int16_t result;
    };
    const Case cases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TestDesktop desk;
        TestModule module;
        Ui ui(desk);
        ui.setAutoPump(false);
        IdleScript script(desk);
        DialogRecord record;
        DialogRecord modal;
        // Zero means that ExecDialog has not returned: IDOK is 1 and IDCANCEL is 2, so either
        // button ends the wait for a nonzero result below.
        int16_t result = 0;
        // Filled in by the maker during the run. The response and the steps capture it by
        // reference and read it only after the main dialog is shown.
        TTestDialog* main = nullptr;
        record.onOther = [&](TMessage&) {
            result = GetApplicationObject()->ExecDialog(new TTestDialog(main, "TESTDIALOG", modal));
        };
        script.waitFor([&] { return shownDialog(record) != 0; });
        script.then([&] { ui.click(GetDlgItem(record.window, ID_OTHER)); });
        script.waitFor([&] { return shownDialog(modal) != 0; });
        script.then([&] {
            // The modal dialog is owned by the main dialog, which takes no input meanwhile.
            EXPECT_EQ(GetWindow(modal.window, GW_OWNER), record.window);
            EXPECT_FALSE(IsWindowEnabled(record.window));
            // The modal dialog counts as a child object of the main dialog because main was passed
            // as its parent; its deletion brings the count back to 0.
            EXPECT_EQ(main->NumChildren(), 1);
            ui.click(GetDlgItem(modal.window, c.button));
        });
        script.waitFor([&] { return result != 0; });
        script.then([&] {
            EXPECT_EQ(result, c.result);
            EXPECT_FALSE(IsWindow(modal.window));
            EXPECT_EQ(modal.destroyed, 1) << "ExecDialog deletes the object";
            EXPECT_EQ(main->NumChildren(), 0) << "and it left its parent";
            EXPECT_TRUE(IsWindowEnabled(record.window));
            // Ending with Cancel keeps the main dialog's CanClose unasked, so the count of 0
            // expected below speaks for the modal dialog's OK alone.
            ui.click(GetDlgItem(record.window, IDCANCEL));
        });
        const int16_t status = runAsWinMain(module.instance(), [&] {
            main = new TTestDialog(nullptr, "TESTDIALOG", record);
            return main;
        });
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(status, 0);
        // A modal dialog asks its own CanClose on OK, never the application's.
        EXPECT_EQ(modal.canCloseAsked, c.button == IDOK ? 1 : 0);
        EXPECT_EQ(record.canCloseAsked, 0);
        EXPECT_EQ(record.destroyed, 1);
    }
}

} // namespace
