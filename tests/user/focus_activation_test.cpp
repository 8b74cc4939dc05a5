// focus_activation_test.cpp: the keyboard focus, the active window and enabling.
#include <gtest/gtest.h>

#include <string>

#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"

namespace {

// The focus and activation messages in order, as (window, message, wParam).
struct Step {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    bool operator==(const Step&) const = default;
};

// Keeps the order of the log and drops lParam and the other messages. Comparing the whole vector
// therefore also catches a step too many, a missing one or a swapped pair.
std::vector<Step> steps(const MessageLog& log) {
    std::vector<Step> out;
    for (const LoggedMessage& m : log.only({WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE, WM_NCACTIVATE}))
        out.push_back({m.hwnd, m.message, m.wParam});
    return out;
}

} // namespace

TEST(Focus, SetFocusSendsKillFocusToTheOldThenSetFocusToTheNew) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    HWND a = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top, 1);
    HWND b = createLogWindow(log, WS_CHILD | WS_VISIBLE, {60, 0, 110, 50}, top, 2);
    desk.pump();
    EXPECT_EQ(GetFocus(), top) << "an activated window takes the focus itself";
    EXPECT_EQ(SetFocus(a), top);
    // Drops the messages of creation and of the first focus change, so that steps() sees only the
    // move from a to b.
    log.clear();
    EXPECT_EQ(SetFocus(b), a);
    // wParam names the other side: the loser is told who gets the focus, the winner who had it.
    const std::vector<Step> expected = {{a, WM_KILLFOCUS, b}, {b, WM_SETFOCUS, a}};
    EXPECT_EQ(steps(log), expected);
    EXPECT_EQ(SetFocus(b), b) << "no messages when it already has it";
    // The one message counted is from the move above; the repeated SetFocus added none.
    EXPECT_EQ(log.count(b, WM_SETFOCUS), 1);

    EnableWindow(a, FALSE);
    EXPECT_EQ(SetFocus(a), 0) << "a disabled window is refused";
    EXPECT_EQ(GetFocus(), b);
    // A handle that belongs to no window of this test.
    EXPECT_EQ(SetFocus(0xBEEF), 0);
    // b has the focus at this point. It goes up to top and not across to the sibling a, which is
    // disabled.
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), top) << "the focus of a destroyed control goes to its parent";
    EXPECT_EQ(SetFocus(b), 0);
}

TEST(Activation, ShowingASecondWindowDeactivatesTheFirstBeforeActivatingIt) {
    TestDesktop desk;
    MessageLog log;
    HWND first = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND control = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, first, 1);
    // With the focus in a child, the expected steps can show that WM_KILLFOCUS goes to the control
    // and not to its top-level window.
    SetFocus(control);
    desk.pump();
    log.clear();
    HWND second = createLogWindow(log, WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    // Three pairs in order: the old window is deactivated, the new one activated, and only then
    // does the focus move. In each activation pair the caption message comes before WM_ACTIVATE.
    const std::vector<Step> expected = {
        {first, WM_NCACTIVATE, FALSE},   {first, WM_ACTIVATE, WA_INACTIVE},
        {second, WM_NCACTIVATE, TRUE},   {second, WM_ACTIVATE, WA_ACTIVE},
        {control, WM_KILLFOCUS, second}, {second, WM_SETFOCUS, control},
    };
    EXPECT_EQ(steps(log), expected);
    const auto deactivate = log.last(first, WM_ACTIVATE);
    ASSERT_TRUE(deactivate.has_value());
    EXPECT_EQ(LOWORD(deactivate->lParam), second) << "each side names the other";
    EXPECT_EQ(LOWORD(log.last(second, WM_ACTIVATE)->lParam), first);
    EXPECT_EQ(GetActiveWindow(), second);
    // The display must agree with GetActiveWindow, so the native window behind the handle is
    // compared as well.
    EXPECT_EQ(desk.display().focusWindow(), desk.system().nativeWindowOf(second));

    EXPECT_EQ(SetActiveWindow(first), second);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(desk.display().focusWindow(), desk.system().nativeWindowOf(first));
    // The front of this list is the topmost window, so activating also raised it.
    EXPECT_EQ(desk.display().windowsInZOrder().front(), desk.system().nativeWindowOf(first));
}

TEST(Activation, AModalBoxDisablesItsOwnerAndGivesActivationBackWhenItCloses) {
    TestDesktop desk;
    MessageLog log;
    HWND owner = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    HWND control = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, owner, 1);
    SetFocus(control);
    desk.pump();
    log.clear();

    // Created hidden, so that the owner can be disabled before the box is shown, as a modal dialog
    // does it.
    HWND box = createLogWindow(log, WS_POPUP, {50, 20, 150, 80}, owner);
    // EnableWindow returns whether the window was disabled before the call: false here, true when
    // the same call is repeated below.
    EXPECT_FALSE(EnableWindow(owner, FALSE)) << "it was enabled";
    EXPECT_EQ(log.count(owner, WM_CANCELMODE), 1);
    EXPECT_EQ(log.last(owner, WM_ENABLE)->wParam, FALSE);
    // The focus was in control, a child of the owner, so disabling a parent also takes the focus
    // from its children.
    EXPECT_EQ(GetFocus(), 0) << "a window being disabled loses the focus inside it";
    EXPECT_TRUE(EnableWindow(owner, FALSE)) << "already disabled";
    ShowWindow(box, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    EXPECT_EQ(GetParent(box), owner);

    // The desktop activating the disabled owner makes its box the active window again.
    desk.display().activate(desk.system().nativeWindowOf(owner));
    // The display's activation is an event, which takes effect only when the queue is pumped.
    desk.pump();
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_EQ(desk.display().focusWindow(), desk.system().nativeWindowOf(box));

    // The order matters: the owner is enabled first, so that it can take the activation when the
    // box goes.
    EnableWindow(owner, TRUE);
    DestroyWindow(box);
    EXPECT_EQ(GetActiveWindow(), owner);
    // The focus comes back to the owner itself, not to the control that had it before the box
    // opened.
    EXPECT_EQ(GetFocus(), owner);
    EXPECT_EQ(desk.display().focusWindow(), desk.system().nativeWindowOf(owner));
}

TEST(Activation, TheDesktopsActivationAndDeactivationAreFollowed) {
    TestDesktop desk;
    MessageLog log;
    HWND a = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = createLogWindow(log, WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    desk.pump();
    // The window shown last is the active one, which the steps below start from.
    ASSERT_EQ(GetActiveWindow(), b);
    desk.display().deactivate(desk.system().nativeWindowOf(b));
    desk.pump();
    // When the desktop takes the activation away no other window here inherits it, although a is
    // still visible.
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    desk.display().activate(desk.system().nativeWindowOf(a));
    desk.pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(log.last(a, WM_ACTIVATE)->wParam, WA_ACTIVE);
}

TEST(Activation, HidingOrMinimisingTheActiveWindowActivatesAnother) {
    TestDesktop desk;
    MessageLog log;
    HWND a = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = createLogWindow(log, WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    desk.pump();
    // ShowWindow returns whether the window was visible before the call, not whether it worked, so
    // hiding it twice gives true and then false.
    EXPECT_TRUE(ShowWindow(b, SW_HIDE));
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_FALSE(ShowWindow(b, SW_HIDE)) << "it was hidden already";
    ShowWindow(b, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), b);
    ShowWindow(b, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(b));
    // A minimised window gives up the activation as a hidden one does, and a is the only other
    // window to take it.
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(desk.nativeWindow(b)->show, display::ShowState::Minimized);
    EXPECT_EQ(log.last(b, WM_SIZE)->wParam, SIZE_MINIMIZED);
    ShowWindow(b, SW_RESTORE);
    EXPECT_FALSE(IsIconic(b));
    EXPECT_EQ(desk.nativeWindow(b)->show, display::ShowState::Normal);
}

TEST(Activation, ShowingMaximisedIsRefusedAndChangesNothing) {
    TestDesktop desk;
    MessageLog log;
    HWND a = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    // Created without WS_VISIBLE, so the first refusal meets a window that has not been shown.
    HWND b = createLogWindow(log, WS_OVERLAPPEDWINDOW, {200, 0, 300, 100});
    desk.pump();
    log.clear();
    EXPECT_FALSE(ShowWindow(b, SW_SHOWMAXIMIZED));
    ASSERT_NE(desk.system().refusal(), nullptr);
    // rfind with position 0 matches only at the start: the reason must begin with the name of the
    // refused call.
    EXPECT_EQ(std::string(desk.system().refusal()).rfind("ShowWindow:", 0), 0u);
    EXPECT_TRUE(log.entries().empty()) << "not shown, not activated, not sized";
    EXPECT_FALSE(IsWindowVisible(b));
    EXPECT_FALSE(IsZoomed(b));
    EXPECT_EQ(GetActiveWindow(), a);
    // A shown window stays as it is too, and the next command that works clears the reason.
    ShowWindow(b, SW_SHOWNORMAL);
    EXPECT_EQ(desk.system().refusal(), nullptr);
    // Showing the window normally has logged messages of its own; they must go before the second
    // refusal is checked.
    log.clear();
    EXPECT_FALSE(ShowWindow(b, SW_MAXIMIZE));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(IsWindowVisible(b));
    RECT rc{};
    GetWindowRect(b, &rc);
    // The rectangle b was created with, so neither the refusal nor the normal show has moved or
    // sized it.
    const RECT before{200, 0, 300, 100};
    EXPECT_TRUE(EqualRect(&rc, &before));
    EXPECT_EQ(desk.nativeWindow(b)->show, display::ShowState::Normal);
}

TEST(Capture, SetCaptureReturnsThePreviousAndRefusesBadWindows) {
    TestDesktop desk;
    MessageLog log;
    HWND a = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, a, 1);
    // SetCapture returns the window that had the capture before, and 0 here because none had it.
    EXPECT_EQ(SetCapture(a), 0);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(SetCapture(0xBEEF), 0) << "refused, the capture stays";
    EXPECT_EQ(GetCapture(), b);
    SendMessage(b, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), 0) << "DefWindowProc's WM_CANCELMODE releases the capture";
    // The capture was just released, so it is taken again for the next case: disabling the window
    // that holds it.
    SetCapture(b);
    EnableWindow(b, FALSE);
    EXPECT_EQ(GetCapture(), 0);
    // Taken once more, now by the top-level window, to see that destroying the holder leaves no
    // stale handle.
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), 0);
}
