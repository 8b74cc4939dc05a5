// dialog_modal_test.cpp: DialogBoxParam: its own loop, the owner disabled while it runs and
// active again after, EndDialog's result, and a quit request that ends it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialog_fixture.h"

namespace {

// An owner with a child, and the sample dialog run over the child (its top-level window,
// the owner, is what the box disables).
struct ModalDesk {
    // Members are destroyed in reverse order, so the recorder and the log outlive the desk, while
    // the Ui, which is built on the desk, goes before it. Keep this order when adding members.
    DialogRecorder recorder;
    MessageLog log;
    TestDesktop desk;
    TestModule module;
    Ui ui{desk};
    HWND owner = 0;
    HWND ownerChild = 0;
    HWND box = 0;

    ModalDesk() {
        // Automatic pumping is off so that clicks and keys are left to the box's own loop, which
        // is what these tests exercise.
        ui.setAutoPump(false);
        owner = createLogWindow(log, WS_POPUP | WS_VISIBLE, {300, 200, 600, 400});
        ownerChild = createLogWindow(log, WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, owner, 5);
        desk.pump();
        // OK ends the box with 42, Cancel with 7.
        recorder.setHandler(
            [](HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
                // WM_COMMAND carries the control's id in wParam, and its handle and notification
                // code in the low and high words of lParam. Returning nullopt leaves a message
                // unanswered by this handler.
                if (msg != WM_COMMAND || HIWORD(lParam) != BN_CLICKED) return std::nullopt;
                if (wParam == IDOK) EndDialog(hDlg, 42);
                if (wParam == IDCANCEL) EndDialog(hDlg, 7);
                return TRUE;
            });
    }

    // Stores the handle it finds in box, which the script steps and the later IsWindow checks rely
    // on. A box that exists but is still hidden does not count as up.
    bool boxIsUp() {
        box = FindWindow(WC_DIALOG, "Sample");
        return box && IsWindowVisible(box);
    }

    // Blocks until the dialog has ended, so the script that ends it must be ready before this
    // call. The init value arrives as the lParam of WM_INITDIALOG.
    int16_t run(LPARAM init = 0) {
        return DialogBoxParam(module.handle(), "SAMPLE", ownerChild, DialogRecorder::Proc, init);
    }
};

} // namespace

TEST(DialogBox, RunsUntilEndDialogWithTheOwnerDisabled) {
    struct Case {
        const char* what;
        std::function<void(ModalDesk&)> act;
        int16_t result;
    };
    // OK gives 42 and Cancel 7, so the result tells which button answered. Enter presses OK, the
    // default; after a Tab the focus is on Cancel, so the same key gives 7. Esc and the close
    // button both end up as Cancel.
    const Case cases[] = {
        {"a click on OK", [](ModalDesk& m) { m.ui.click(GetDlgItem(m.box, IDOK)); }, 42},
        {"a click on Cancel", [](ModalDesk& m) { m.ui.click(GetDlgItem(m.box, IDCANCEL)); }, 7},
        {"Enter", [](ModalDesk& m) { m.ui.pressKey(VK_RETURN); }, 42},
        {"Esc", [](ModalDesk& m) { m.ui.pressKey(VK_ESCAPE); }, 7},
        {"Tab, then Enter on Cancel",
         [](ModalDesk& m) {
             m.ui.pressKey(VK_TAB);
             m.ui.pressKey(VK_RETURN);
         },
         7},
        {"the desktop's close button",
         [](ModalDesk& m) { m.desk.display().close(m.desk.nativeWindow(m.box)->id); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new desk for each case starts the log empty, which the WM_ENABLE count at the end
        // depends on.
        ModalDesk m;
        bool ownerWasDisabled = false;
        HWND boxOwner = 0;
        HWND focusInBox = 0;
        HWND okInBox = 0;
        IdleScript script(m.desk);
        script.waitFor([&] { return m.boxIsUp(); });
        // The state is copied into locals while the box is up, because the box is destroyed and
        // the owner enabled again by the time run returns.
        script.then([&] {
            ownerWasDisabled = !IsWindowEnabled(m.owner);
            boxOwner = GetWindow(m.box, GW_OWNER);
            focusInBox = GetFocus();
            okInBox = GetDlgItem(m.box, IDOK);
            c.act(m);
        });
        EXPECT_EQ(m.run(5), c.result);
        // Shows that the box really became visible and that the act was carried out.
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(ownerWasDisabled);
        EXPECT_EQ(boxOwner, m.owner) << "owned by the parent's top-level window";
        EXPECT_EQ(focusInBox, okInBox);
        EXPECT_FALSE(IsWindow(m.box)) << "the loop destroys the box";
        EXPECT_TRUE(IsWindowEnabled(m.owner));
        EXPECT_EQ(GetActiveWindow(), m.owner) << "the owner is active again";
        const std::vector<LoggedMessage> init = m.recorder.only({WM_INITDIALOG});
        ASSERT_EQ(init.size(), 1u);
        EXPECT_EQ(init[0].lParam, 5);
        EXPECT_EQ(m.log.count(m.owner, WM_ENABLE), 2) << "disabled once, enabled once";
    }
}

// The box ends before its loop has started. EndDialog's 99 must still be returned, and the steps
// around a normal run, showing the box and disabling its owner, must be skipped.
TEST(DialogBox, EndDialogDuringWmInitDialogEndsItUnseen) {
    ModalDesk m;
    m.recorder.setHandler([](HWND hDlg, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG) EndDialog(hDlg, 99);
        return std::nullopt;
    });
    const int windows = windowCount();
    EXPECT_EQ(m.run(), 99);
    // Accepts a dialog that gets no WM_SHOWWINDOW as well as one that is merely hidden; a message
    // that shows it fails.
    for (const LoggedMessage& s : m.recorder.only({WM_SHOWWINDOW}))
        EXPECT_EQ(s.wParam, FALSE) << "never shown";
    EXPECT_EQ(m.log.count(m.owner, WM_ENABLE), 0) << "its owner never disabled";
    EXPECT_EQ(windowCount(), windows);
    EXPECT_EQ(GetActiveWindow(), m.owner);
}

// The result is the id of the default button, not the quit code: a request with code 5 returns
// IDOK or kDeleteId. The code itself has to survive for the loop outside.
TEST(DialogBox, AQuitRequestEndsItWithTheDefaultButtonAndIsPostedAgain) {
    struct Case {
        const char* what;
        int16_t defaultId;
        bool alreadyWaiting;
        int16_t result;
    };
    const Case cases[] = {
        {"while it runs", IDOK, false, IDOK},
        {"while it runs, Delete the default", kDeleteId, false, kDeleteId},
        {"waiting when it opens", IDOK, true, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModalDesk m;
        const int16_t defaultId = c.defaultId;
        // Replaces the desk's handler, so nothing here calls EndDialog and the result must come
        // from the loop itself.
        m.recorder.setHandler(
            [defaultId](HWND hDlg, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
                // Set while the dialog is initialised, so the chosen default is in place even for
                // a request that was waiting beforehand.
                if (msg == WM_INITDIALOG) SendMessage(hDlg, DM_SETDEFID, defaultId, 0);
                return std::nullopt;
            });
        IdleScript script(m.desk);
        if (c.alreadyWaiting) {
            PostQuitMessage(5);
        } else {
            script.waitFor([&] { return m.boxIsUp(); });
            script.then([] { PostQuitMessage(5); });
        }
        EXPECT_EQ(m.run(), c.result);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(m.recorder.clicks(c.result), 0) << "no button was pressed";
        EXPECT_TRUE(IsWindowEnabled(m.owner));
        // The two left are the owner and its child.
        EXPECT_EQ(windowCount(), 2) << "the box is gone";
        // The request is posted again when the box ends, so it takes another pump before the desk
        // can report it.
        m.desk.pump();
        EXPECT_TRUE(m.desk.quitReceived()) << "the request reaches the outer loop";
        EXPECT_EQ(m.desk.quitCode(), 5);
    }
}

TEST(DialogBox, OtherWindowsGoOnPaintingAndTheOwnerHearsOfTheIdleWaits) {
    ModalDesk m;
    IdleScript script(m.desk);
    script.waitFor([&] { return m.boxIsUp(); });
    script.then([&] {
        // Drops the paints logged while the desk was set up, so a count above 0 can come only from
        // the invalidation that follows.
        m.log.clear();
        InvalidateRect(m.owner, nullptr, TRUE);
    });
    // Enter is pressed only after the owner has painted. A modal loop that served just its own
    // dialog would leave the script stuck here.
    script.waitFor([&] { return m.log.count(m.owner, WM_PAINT) > 0; });
    script.then([&] { m.ui.pressKey(VK_RETURN); });
    EXPECT_EQ(m.run(), 42);
    EXPECT_TRUE(script.finished());
    // The owner gets WM_ENTERIDLE although it is disabled, with the waiting dialog's handle in the
    // low word of lParam.
    const std::optional<LoggedMessage> idle = m.log.last(m.owner, WM_ENTERIDLE);
    ASSERT_TRUE(idle.has_value());
    EXPECT_EQ(idle->wParam, MSGF_DIALOGBOX);
    EXPECT_EQ(LOWORD(idle->lParam), m.box);
}

// The loop has to notice that its window is gone. It returns -1, the same value as for a dialog
// that could not be created, and still enables and activates the owner.
TEST(DialogBox, ADialogDestroyedWithoutEndDialogGivesNoResult) {
    ModalDesk m;
    IdleScript script(m.desk);
    script.waitFor([&] { return m.boxIsUp(); });
    script.then([&] { DestroyWindow(m.box); });
    EXPECT_EQ(m.run(), -1);
    EXPECT_TRUE(IsWindowEnabled(m.owner));
    EXPECT_EQ(GetActiveWindow(), m.owner);
}

TEST(DialogBox, EndDialogChecksItsWindow) {
    ModalDesk m;
    // 0xBEEF stands for a handle that belongs to no window.
    EXPECT_FALSE(EndDialog(0xBEEF, 1));
    EXPECT_FALSE(EndDialog(m.owner, 1)) << "not a dialog";
    EXPECT_EQ(DialogBox(m.module.handle(), "NOSUCH", m.owner, DialogRecorder::Proc), -1);
}
