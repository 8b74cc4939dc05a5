// dialog_keyboard_test.cpp: the dialog manager's keyboard, through real keys and clicks on
// the sample dialog: Tab order, arrows within groups, Enter and Esc, the default button's
// border following the focus, mnemonics, and controls that keep keys for themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int16_t kButtons[] = {IDOK, IDCANCEL, kDeleteId, kAddId};

// The second column of a push button's left edge: black in the heavy default border, the
// white highlight otherwise.
COLORREF borderPixel(SampleDialog& s, int16_t id) {
    // The sample's buttons are 32 by 14 units, which is 64 by 28 pixels, so y = 14 is halfway down
    // the left edge, away from the corners and the text.
    return s.desk.pixel(s.item(id), POINT{1, 14});
}

// The id of the button that shows the heavy border, or 0 when none does.
int16_t shownDefault(SampleDialog& s) {
    // Goes through the four buttons without stopping at the first hit, so that a second default
    // border is reported as a failure too.
    int16_t found = 0;
    for (int16_t id : kButtons)
        if (s.showsDefault(id)) {
            EXPECT_EQ(found, 0) << "two buttons show the default border";
            found = id;
        }
    return found;
}

// Presses Tab the given number of times and notes the focus after each press. s.key runs the
// dialog's loop until idle, so the focus has settled when it is read. The walk starts from the
// current focus, which is not in the result.
std::vector<int16_t> focusWalk(SampleDialog& s, int steps, uint8_t modifiers) {
    std::vector<int16_t> ids;
    for (int i = 0; i < steps; ++i) {
        s.key(VK_TAB, modifiers);
        ids.push_back(s.focusId());
    }
    return ids;
}

// A control that answers WM_GETDLGCODE with what the test says and writes down its keys.
UINT g_testCode = 0;
// Shared with the window procedure, which has no other way to reach the test; a test clears it
// before each use.
std::vector<WPARAM> g_testKeys;
LRESULT CALLBACK keyTakerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETDLGCODE: return g_testCode;
    // Swallows the key, so one that arrives here has no further effect and shows up only in the
    // list.
    case WM_KEYDOWN: g_testKeys.push_back(wParam); return 0;
    case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

TEST(DialogKeyboard, TabAndShiftTabVisitTheTabStopsInOrderAndWrap) {
    SampleDialog s;
    ASSERT_EQ(s.focusId(), IDOK);
    // The statics without WS_TABSTOP and the hidden frame are never visited; the black frame,
    // a tab stop, is.
    EXPECT_EQ(focusWalk(s, 7, 0), (std::vector<int16_t>{IDCANCEL, kDeleteId, kAddId, kFrameId,
                                                        kEditId, IDOK, IDCANCEL}));
    // The first walk ended on Cancel, one past a full round of the six tab stops. Going back from
    // there gives OK, then wraps to the edit, and the seventh step is OK again.
    EXPECT_EQ(focusWalk(s, 7, display::ModShift),
              (std::vector<int16_t>{IDOK, kEditId, kFrameId, kAddId, kDeleteId, IDCANCEL, IDOK}));
    // The focus is on OK at this point, so neither change touches the focused control. The next
    // walk then passes over Delete and the frame and needs only four steps to come round.
    EnableWindow(s.item(kDeleteId), FALSE);
    ShowWindow(s.item(kFrameId), SW_HIDE);
    EXPECT_EQ(focusWalk(s, 4, 0), (std::vector<int16_t>{IDCANCEL, kAddId, kEditId, IDOK}))
        << "disabled and hidden controls are passed over";
    for (int16_t id : kButtons) EXPECT_EQ(s.recorder.clicks(id), 0) << "Tab presses nothing";
}

TEST(DialogKeyboard, GetNextDlgTabItemAndGroupItem) {
    SampleDialog s;
    const HWND ok = s.item(IDOK);
    const HWND edit = s.item(kEditId);
    EXPECT_EQ(GetNextDlgTabItem(s.dlg, ok, FALSE), s.item(IDCANCEL));
    EXPECT_EQ(GetNextDlgTabItem(s.dlg, ok, TRUE), edit);
    EXPECT_EQ(GetNextDlgTabItem(s.dlg, 0, FALSE), ok) << "no start: the first tab stop";
    EXPECT_EQ(GetNextDlgTabItem(s.dlg, 0, TRUE), edit) << "no start, backwards: the last";
    EXPECT_EQ(GetNextDlgTabItem(s.dlg, s.item(kListFrameId), FALSE), ok)
        << "from a control that is no tab stop itself, the last one: round to the first";
    EXPECT_EQ(GetNextDlgTabItem(s.dlg, s.item(kListFrameId), TRUE), edit);
    // Takes the tab stop from all five but OK, and leaves their other style bits as they are.
    for (int16_t id : {int16_t{IDCANCEL}, kDeleteId, kAddId, kFrameId, kEditId})
        SetWindowLong(s.item(id), GWL_STYLE, GetWindowLong(s.item(id), GWL_STYLE) & ~WS_TABSTOP);
    EXPECT_EQ(GetNextDlgTabItem(s.dlg, ok, FALSE), ok) << "the only tab stop finds itself";
    // 0xBEEF stands for a handle that names no window; as dialog or as starting control it gives
    // 0, unlike a start of 0, which is allowed.
    EXPECT_EQ(GetNextDlgTabItem(0xBEEF, ok, FALSE), 0);
    EXPECT_EQ(GetNextDlgTabItem(s.dlg, 0xBEEF, FALSE), 0);

    // Groups: OK .. the frame; "ClipLevel" alone; "Color", the edit and the hidden frame.
    EXPECT_EQ(GetNextDlgGroupItem(s.dlg, ok, FALSE), s.item(IDCANCEL));
    EXPECT_EQ(GetNextDlgGroupItem(s.dlg, ok, TRUE), s.item(kFrameId)) << "wraps in the group";
    EXPECT_EQ(GetNextDlgGroupItem(s.dlg, s.item(kFrameId), FALSE), ok);
    // The static is reached through its neighbour in z-order, because its id of -1 belongs to both
    // text statics and would not tell them apart.
    EXPECT_EQ(GetNextDlgGroupItem(s.dlg, edit, FALSE), GetWindow(edit, GW_HWNDPREV))
        << "past the hidden frame back to the group's first control, the Color static";
    EnableWindow(s.item(IDCANCEL), FALSE);
    EXPECT_EQ(GetNextDlgGroupItem(s.dlg, ok, FALSE), s.item(kDeleteId));
    EXPECT_EQ(GetNextDlgGroupItem(0xBEEF, ok, FALSE), 0);
}

TEST(DialogKeyboard, ArrowsMoveWithinTheGroupAndPassOverStatics) {
    SampleDialog s;
    // The group is OK, Cancel, Delete, Add and the frame. Left from OK wraps back to the frame,
    // passes over it as a static and lands on Add; Right from Add passes it the other way and
    // wraps to OK. The edit box uses the arrows itself, so the focus stays there.
    struct Case {
        int16_t from;
        uint16_t key;
        int16_t to;
    };
    const Case cases[] = {
        {IDOK, VK_RIGHT, IDCANCEL},  {IDCANCEL, VK_DOWN, kDeleteId}, {kDeleteId, VK_UP, IDCANCEL},
        {IDOK, VK_LEFT, kAddId},     {kAddId, VK_RIGHT, IDOK},       {kAddId, VK_DOWN, IDOK},
        {kEditId, VK_LEFT, kEditId}, {kEditId, VK_DOWN, kEditId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
        // Each case sets its own starting point, so the cases do not depend on one another's
        // result.
        SendMessage(s.dlg, WM_NEXTDLGCTL, s.item(c.from), TRUE);
        s.key(c.key);
        EXPECT_EQ(s.focusId(), c.to);
    }
}

TEST(DialogKeyboard, EnterPressesTheFocusedPushButtonOrElseTheDefault) {
    struct Case {
        const char* what;
        int16_t focus;
        WPARAM command;
    };
    const Case cases[] = {
        {"in the edit box: the default button, not Add", kEditId, IDOK},
        {"on the frame static", kFrameId, IDOK},
        {"on Delete", kDeleteId, kDeleteId},
        {"on Cancel", IDCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleDialog s;
        SendMessage(s.dlg, WM_NEXTDLGCTL, s.item(c.focus), TRUE);
        // Moving the focus can bring WM_COMMAND notifications of its own, such as the edit's, so
        // the log is emptied before the key and the count of one covers Enter alone.
        s.recorder.clear();
        s.key(VK_RETURN);
        const std::vector<LoggedMessage> commands = s.recorder.only({WM_COMMAND});
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].wParam, c.command);
        EXPECT_EQ(LOWORD(commands[0].lParam), s.item(static_cast<int16_t>(c.command)));
        EXPECT_EQ(HIWORD(commands[0].lParam), BN_CLICKED);
        EXPECT_EQ(s.focusId(), c.focus) << "Enter does not move the focus";
    }
}

TEST(DialogKeyboard, ADisabledButtonIsNeverPressedByEnterOrEsc) {
    SampleDialog s;
    SendMessage(s.dlg, WM_NEXTDLGCTL, s.item(kEditId), TRUE);
    EnableWindow(s.item(IDOK), FALSE);
    EnableWindow(s.item(IDCANCEL), FALSE);
    // The count is taken before the keys, as the check is on the difference: one beep for Enter,
    // whose default button OK is disabled, and one for Esc, whose Cancel is.
    const int beeps = s.desk.display().beeps();
    s.recorder.clear();
    s.key(VK_RETURN);
    s.key(VK_ESCAPE);
    EXPECT_EQ(s.recorder.commands(), 0);
    EXPECT_EQ(s.desk.display().beeps(), beeps + 2) << "each refused key beeps";
    EXPECT_TRUE(IsWindow(s.dlg));
}

TEST(DialogKeyboard, EnterWithoutADefaultButtonSendsIdOk) {
    SampleDialog s;
    // An id of 0 leaves the dialog without a default button. The focus then goes to the edit box,
    // since on a push button Enter would press that button instead of asking for the default.
    SendMessage(s.dlg, DM_SETDEFID, 0, 0);
    SendMessage(s.dlg, WM_NEXTDLGCTL, s.item(kEditId), TRUE);
    s.recorder.clear();
    s.key(VK_RETURN);
    EXPECT_EQ(s.recorder.clicks(IDOK), 1);
    SendMessage(s.dlg, DM_SETDEFID, kAddId, 0);
    s.key(VK_RETURN);
    EXPECT_EQ(s.recorder.clicks(kAddId), 1) << "the id DM_SETDEFID gave";
}

TEST(DialogKeyboard, EscSendsIdCancelWithTheCancelButtonsHandle) {
    SampleDialog s;
    // A button at the start, the edit box and another button: Esc has to give the same command
    // from each.
    for (int16_t focus : {int16_t{IDOK}, kEditId, kAddId}) {
        SCOPED_TRACE(focus);
        SendMessage(s.dlg, WM_NEXTDLGCTL, s.item(focus), TRUE);
        s.recorder.clear();
        s.key(VK_ESCAPE);
        const std::vector<LoggedMessage> commands = s.recorder.only({WM_COMMAND});
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].wParam, IDCANCEL);
        // The whole lParam is compared, so the handle in the low word and the notification in the
        // high word must both match a real click on Cancel.
        EXPECT_EQ(commands[0].lParam, MAKELPARAM(s.item(IDCANCEL), BN_CLICKED));
    }
}

TEST(DialogKeyboard, TheDefaultBorderFollowsTheFocusAmongPushButtons) {
    SampleDialog s;
    ASSERT_EQ(shownDefault(s), IDOK);
    EXPECT_EQ(borderPixel(s, IDOK), kBlack);
    EXPECT_EQ(borderPixel(s, IDCANCEL), kWhite);

    // The steps build on each other, each starting where the last one left the focus. On a push
    // button that button shows the border; on the frame and the edit box, which are no push
    // buttons, it goes back to OK, the dialog's own default.
    struct Step {
        uint16_t key;
        int16_t focus;
        int16_t shown;
    };
    const Step steps[] = {
        {VK_TAB, IDCANCEL, IDCANCEL},   {VK_TAB, kDeleteId, kDeleteId}, {VK_TAB, kAddId, kAddId},
        {VK_TAB, kFrameId, IDOK},       {VK_TAB, kEditId, IDOK},        {VK_TAB, IDOK, IDOK},
        {VK_RIGHT, IDCANCEL, IDCANCEL},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focus);
        s.key(step.key);
        ASSERT_EQ(s.focusId(), step.focus);
        EXPECT_EQ(shownDefault(s), step.shown);
        EXPECT_EQ(borderPixel(s, step.shown), kBlack) << "the heavy border is drawn";
        for (int16_t other : kButtons) {
            if (other == step.shown) continue;
            EXPECT_EQ(borderPixel(s, other), kWhite) << other;
        }
    }
    // Only the drawn border moves with the focus. The id that DM_GETDEFID reports has to stay, or
    // the border could not find its way back to OK.
    EXPECT_EQ(LOWORD(SendMessage(s.dlg, DM_GETDEFID, 0, 0)), IDOK)
        << "the dialog's own default does not change";
}

TEST(DialogKeyboard, TheDefaultBorderFollowsAClickAndComesBackForTheEditBox) {
    SampleDialog s;
    s.click(s.item(kAddId));
    EXPECT_EQ(s.focusId(), kAddId);
    EXPECT_EQ(s.recorder.clicks(kAddId), 1);
    EXPECT_EQ(shownDefault(s), kAddId);
    EXPECT_EQ(borderPixel(s, kAddId), kBlack);
    EXPECT_EQ(borderPixel(s, IDOK), kWhite);
    // Drops the click made by the mouse, so the count of 1 below belongs to Enter.
    s.recorder.clear();
    s.key(VK_RETURN);
    EXPECT_EQ(s.recorder.clicks(kAddId), 1) << "Enter presses the focused button";
    s.click(s.item(kEditId));
    EXPECT_EQ(s.focusId(), kEditId);
    EXPECT_EQ(shownDefault(s), IDOK);
    EXPECT_EQ(borderPixel(s, IDOK), kBlack);
    EXPECT_EQ(borderPixel(s, kAddId), kWhite);
}

TEST(DialogKeyboard, TabIntoTheEditBoxSelectsItsTextAClickDoesNot) {
    SampleDialog s;
    const HWND edit = s.item(kEditId);
    SetWindowText(edit, "12.5");
    // The frame is the tab stop just before the edit, so a single Tab leads into it.
    SendMessage(s.dlg, WM_NEXTDLGCTL, s.item(kFrameId), TRUE);
    s.key(VK_TAB);
    ASSERT_EQ(GetFocus(), edit);
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 4));
    s.type("7");
    char text[16];
    GetDlgItemText(s.dlg, kEditId, text, sizeof text);
    EXPECT_STREQ(text, "7") << "typing replaced the selected text";

    SetWindowText(edit, "12.5");
    // Tab moves the focus from the edit on to OK first, so that the click below really brings the
    // focus in and does not just fall on a control that has it.
    s.key(VK_TAB);
    s.click(edit);
    ASSERT_EQ(GetFocus(), edit);
    const LRESULT sel = SendMessage(edit, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(sel), HIWORD(sel)) << "a click leaves no selection";
}

TEST(DialogKeyboard, MnemonicsPressButtonsAndLeadFromLabelsToTheirControls) {
    const user::DialogItemTemplate items[] = {
        {10, 10, 40, 8, -1, WS_VISIBLE, "STATIC", "&Name:"},
        {50, 10, 60, 12, kEditId, WS_VISIBLE | WS_BORDER | WS_TABSTOP, "EDIT", "x"},
        {10, 30, 32, 14, IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "BUTTON", "OK"},
        {50, 30, 32, 14, kAddId, WS_VISIBLE | WS_TABSTOP, "BUTTON", "&Apply"},
        {90, 30, 32, 14, kDeleteId, WS_VISIBLE | WS_TABSTOP, "BUTTON", "Fish && &Chips"},
    };
    user::DialogTemplate t = kSampleDialog;
    t.items = items;
    const user::ResourceEntry entries[] = {{"KEYS", &t}};
    DialogRecorder recorder;
    TestDesktop desk;
    TestModule module(entries);
    Ui ui(desk);
    ui.setAutoPump(false);
    const HWND dlg = CreateDialogParam(module.handle(), "KEYS", 0, DialogRecorder::Proc, 0);
    ASSERT_NE(dlg, 0);
    pumpDialog(desk, dlg);
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), kEditId);
    auto key = [&](uint16_t vk, uint8_t modifiers = 0) {
        ui.pressKey(vk, modifiers);
        pumpDialog(desk, dlg);
    };

    // Puts the caret behind the "x" with nothing selected: start and end are both 1. The first
    // focus selected the text, and the typed letter would otherwise replace it instead of giving
    // "xa".
    SendMessage(GetDlgItem(dlg, kEditId), EM_SETSEL, 0, MAKELPARAM(1, 1));
    key('A', display::ModAlt);
    EXPECT_EQ(recorder.clicks(kAddId), 1) << "Alt+A presses &Apply";
    key('A');
    EXPECT_EQ(recorder.clicks(kAddId), 1) << "the edit box types a bare A";
    char text[16];
    GetDlgItemText(dlg, kEditId, text, sizeof text);
    EXPECT_STREQ(text, "xa");

    SendMessage(dlg, WM_NEXTDLGCTL, GetDlgItem(dlg, IDOK), TRUE);
    // The key arrives without Shift, so it is a small "a" that has to match the capital in
    // "&Apply".
    key('A');
    EXPECT_EQ(recorder.clicks(kAddId), 2) << "a button takes no characters: a bare A presses";
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK) << "pressed by its key, not focused";
    key('C');
    EXPECT_EQ(recorder.clicks(kDeleteId), 1) << "'&&' is a plain '&'";
    // The static cannot take the focus, so its mnemonic goes to the next control, the edit. By now
    // that holds "xa", hence a selection from 0 to 2.
    key('N');
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kEditId) << "a label leads to the control after it";
    EXPECT_EQ(SendMessage(GetDlgItem(dlg, kEditId), EM_GETSEL, 0, 0), MAKELONG(0, 2));
    EnableWindow(GetDlgItem(dlg, kAddId), FALSE);
    SendMessage(dlg, WM_NEXTDLGCTL, GetDlgItem(dlg, IDOK), TRUE);
    recorder.clear();
    key('A', display::ModAlt);
    EXPECT_EQ(recorder.commands(), 0) << "a disabled control has no mnemonic";
}

TEST(DialogKeyboard, AControlKeepsTheKeysItAsksFor) {
    // code is what the control answers to WM_GETDLGCODE and key the one key pressed. keptByControl
    // tells whether the key should reach the control as WM_KEYDOWN or be used up by the dialog
    // manager.
    struct Case {
        const char* what;
        UINT code;
        uint16_t key;
        bool keptByControl;
    };
    const Case cases[] = {
        {"DLGC_WANTALLKEYS gets Enter", DLGC_WANTALLKEYS, VK_RETURN, true},
        {"DLGC_WANTALLKEYS gets Esc", DLGC_WANTALLKEYS, VK_ESCAPE, true},
        {"DLGC_WANTTAB gets Tab", DLGC_WANTTAB, VK_TAB, true},
        {"DLGC_WANTARROWS gets the arrows", DLGC_WANTARROWS, VK_DOWN, true},
        {"DLGC_WANTARROWS does not get Enter", DLGC_WANTARROWS, VK_RETURN, false},
        {"DLGC_WANTCHARS does not get Tab", DLGC_WANTCHARS, VK_TAB, false},
        {"no code: Tab moves on", 0, VK_TAB, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const user::DialogItemTemplate items[] = {
            {10, 10, 60, 40, 50, WS_VISIBLE | WS_TABSTOP, "QvKeyTaker", ""},
            {10, 60, 32, 14, IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "BUTTON", "OK"},
            {50, 60, 32, 14, IDCANCEL, WS_VISIBLE | WS_TABSTOP, "BUTTON", "Cancel"},
        };
        user::DialogTemplate t = kSampleDialog;
        t.items = items;
        const user::ResourceEntry entries[] = {{"TAKER", &t}};
        DialogRecorder recorder;
        TestDesktop desk;
        TestModule module(entries);
        WNDCLASS wc{};
        wc.lpfnWndProc = keyTakerProc;
        wc.lpszClassName = "QvKeyTaker";
        RegisterClass(&wc);
        // Set before the dialog is made, because the dialog manager may already ask for the code
        // when it gives the control the first focus.
        g_testCode = c.code;
        g_testKeys.clear();
        Ui ui(desk);
        ui.setAutoPump(false);
        const HWND dlg = CreateDialogParam(module.handle(), "TAKER", 0, DialogRecorder::Proc, 0);
        ASSERT_NE(dlg, 0);
        pumpDialog(desk, dlg);
        ASSERT_EQ(GetDlgCtrlID(GetFocus()), 50);
        ui.pressKey(c.key);
        pumpDialog(desk, dlg);
        // Kept means that exactly this one key arrived; a second delivery would make the lists
        // differ.
        const bool kept = g_testKeys == std::vector<WPARAM>{c.key};
        EXPECT_EQ(kept, c.keptByControl);
        if (c.keptByControl) {
            EXPECT_EQ(recorder.commands(), 0);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), 50);
        }
    }
}

TEST(DialogKeyboard, IsDialogMessageTakesOnlyTheDialogsMessages) {
    SampleDialog s;
    MessageLog log;
    const HWND other = createLogWindow(log, WS_POPUP | WS_VISIBLE, {400, 300, 500, 400});
    // The message is made by hand and never queued, so what happens to it is the work of
    // IsDialogMessage alone.
    MSG msg{};
    msg.hwnd = other;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    EXPECT_FALSE(IsDialogMessage(s.dlg, &msg));
    EXPECT_EQ(log.count(other, WM_KEYDOWN), 0) << "a message it does not take is not dispatched";
    msg.hwnd = s.item(kEditId);
    // This is no keyboard message, yet it is taken because its window is a child of the dialog: a
    // TRUE answer means that the caller must not dispatch it again.
    msg.message = WM_USER + 77;
    EXPECT_TRUE(IsDialogMessage(s.dlg, &msg)) << "a control's message, dispatched by it";
    EXPECT_FALSE(IsDialogMessage(s.dlg, nullptr));
    EXPECT_FALSE(IsDialogMessage(0xBEEF, &msg));
}
