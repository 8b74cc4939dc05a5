// dialog_proc_test.cpp: what DefDlgProc does with what the dialog procedure leaves, what
// the procedure's answer means, and the helpers that reach controls by id.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialog_fixture.h"

namespace {

// The dialog's background as long as its procedure supplies no brush.
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

// The answer to DM_GETDEFID packs the button's id in the low word and DC_HASDEFID in the high
// word. A plain 0 means that there is no default button, and setting the id 0 brings that state
// about.
TEST(DefDlgProc, AnswersAndSetsTheDefaultButtonsId) {
    SampleDialog s;
    EXPECT_EQ(SendMessage(s.dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID))
        << "the template's default push button";
    EXPECT_EQ(SendMessage(s.dlg, DM_SETDEFID, kAddId, 0), TRUE);
    EXPECT_EQ(SendMessage(s.dlg, DM_GETDEFID, 0, 0), MAKELONG(kAddId, DC_HASDEFID));
    SendMessage(s.dlg, DM_SETDEFID, 0, 0);
    EXPECT_EQ(SendMessage(s.dlg, DM_GETDEFID, 0, 0), 0) << "no default button";

    // An OK button without the default push button style. Having the id IDOK is not enough to make
    // it the default.
    const user::DialogItemTemplate plain[] = {
        {10, 10, 32, 14, IDOK, WS_VISIBLE | WS_TABSTOP, "BUTTON", "OK"}};
    // Copies the sample and replaces just its controls, leaving the shared template as it was.
    user::DialogTemplate t = kSampleDialog;
    t.items = plain;
    const HWND other = user::createDialogIndirect(0, t, 0, DialogRecorder::Proc, 0);
    ASSERT_NE(other, 0);
    EXPECT_EQ(SendMessage(other, DM_GETDEFID, 0, 0), 0) << "a template without one";
}

// WM_CLOSE is turned into the same WM_COMMAND a click on Cancel sends, with the button's handle
// and BN_CLICKED in lParam. It goes through the queue, so nothing is recorded until the pump.
TEST(DefDlgProc, CloseIsCancelUnlessCancelIsDisabled) {
    SampleDialog s;
    s.recorder.clear();
    SendMessage(s.dlg, WM_CLOSE, 0, 0);
    EXPECT_EQ(s.recorder.commands(), 0) << "posted, not sent";
    s.pump();
    const std::vector<LoggedMessage> commands = s.recorder.only({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, IDCANCEL);
    EXPECT_EQ(commands[0].lParam, MAKELPARAM(s.item(IDCANCEL), BN_CLICKED));
    EXPECT_TRUE(IsWindow(s.dlg)) << "the procedure decides what Cancel does";

    // The desktop's close button comes as SC_CLOSE, which is WM_CLOSE.
    s.recorder.clear();
    s.desk.display().close(s.desk.nativeWindow(s.dlg)->id);
    s.pump();
    EXPECT_EQ(s.recorder.clicks(IDCANCEL), 1);

    EnableWindow(s.item(IDCANCEL), FALSE);
    // The display's beep count keeps running, so the check compares it with the value taken just
    // before the close.
    const int beeps = s.desk.display().beeps();
    s.recorder.clear();
    SendMessage(s.dlg, WM_CLOSE, 0, 0);
    s.pump();
    EXPECT_EQ(s.recorder.commands(), 0);
    EXPECT_EQ(s.desk.display().beeps(), beeps + 1);
}

// With FALSE in the low word of lParam, wParam gives a direction: 0 for the next tab stop, 1 for
// the previous one. With TRUE, wParam is the handle of the control to focus.
TEST(DefDlgProc, NextDlgCtlMovesTheFocusInBothForms) {
    SampleDialog s;
    // Three characters, so a fully selected edit box reports the range 0 to 3.
    SetWindowText(s.item(kEditId), "abc");
    struct Case {
        WPARAM wParam;
        bool handle;
        int16_t focus;
    };
    // The rows build on each other and must stay in order. From OK the focus goes to Cancel and
    // Delete, back to Cancel and OK, and once more back, past the first tab stop, to the edit box.
    // The last two rows name their controls directly.
    const Case cases[] = {
        {0, false, IDCANCEL}, {0, false, kDeleteId},  {1, false, IDCANCEL},     {1, false, IDOK},
        {1, false, kEditId},  {kAddId, true, kAddId}, {kEditId, true, kEditId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wParam) + (c.handle ? " (a control)" : ""));
        // The table holds control ids, because handles are not known until the dialog exists; a
        // row that names a control has its id exchanged for the handle here.
        const WPARAM wParam = c.handle ? s.item(static_cast<int16_t>(c.wParam)) : c.wParam;
        SendMessage(s.dlg, WM_NEXTDLGCTL, wParam, MAKELPARAM(c.handle ? TRUE : FALSE, 0));
        EXPECT_EQ(s.focusId(), c.focus);
        if (c.focus == kEditId) {
            EXPECT_EQ(SendMessage(s.item(kEditId), EM_GETSEL, 0, 0), MAKELONG(0, 3));
        }
        // An edit box cannot show the default border, so while it has the focus the border returns
        // to OK, the dialog's own default.
        const int16_t shown = (c.focus == kEditId) ? IDOK : c.focus;
        EXPECT_TRUE(s.showsDefault(shown)) << "the default border follows";
        // Clears the selection, so that the next arrival in the edit box has to select the text
        // afresh.
        SendMessage(s.item(kEditId), EM_SETSEL, 0, MAKELPARAM(0, 0));
    }
}

TEST(DefDlgProc, TheFocusComesBackWhenTheDialogIsActivatedAgain) {
    SampleDialog s;
    // Two Tabs lead from OK over Cancel to Delete, which is not the initial focus; a dialog that
    // merely started over would be caught.
    s.key(VK_TAB);
    s.key(VK_TAB);
    ASSERT_EQ(s.focusId(), kDeleteId);
    MessageLog log;
    // A second top-level window takes both activation and focus, so the dialog must remember its
    // focused control by itself.
    const HWND other = createLogWindow(log, WS_POPUP | WS_VISIBLE, {450, 300, 550, 400});
    s.pump();
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), other);
    // The user activates the dialog again through the desktop.
    s.desk.display().activate(s.desk.nativeWindow(s.dlg)->id);
    s.pump();
    EXPECT_EQ(GetActiveWindow(), s.dlg);
    EXPECT_EQ(s.focusId(), kDeleteId);

    // The dialog itself given the focus passes it on.
    SetFocus(s.dlg);
    EXPECT_EQ(s.focusId(), kDeleteId);
    // With the remembered control destroyed, the dialog has to choose a new one instead of leaving
    // the focus nowhere.
    DestroyWindow(s.item(kDeleteId));
    EXPECT_EQ(s.focusId(), IDOK) << "after the focused control went: the first tab stop";
}

TEST(DefDlgProc, ErasesWithTheBrushOfCtlColorDlg) {
    SampleDialog s;
    const POINT bare{20, 150}; // no control there
    EXPECT_EQ(s.desk.pixel(s.dlg, bare), kWhite);
    const HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
    s.recorder.setHandler([&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<BOOL> {
        // For WM_CTLCOLOR the brush handle itself is the procedure's return value; it does not go
        // through DWL_MSGRESULT.
        if (msg == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_DLG) return static_cast<BOOL>(teal);
        return std::nullopt;
    });
    // The new brush shows only after the background is erased again, which the TRUE asks for.
    InvalidateRect(s.dlg, nullptr, TRUE);
    s.pump();
    EXPECT_EQ(s.desk.pixel(s.dlg, bare), RGB(0, 128, 128));
    // The order matters: first the handler stops handing out the brush, then the dialog that may
    // paint with it goes, and only then is the brush deleted.
    s.recorder.setHandler(nullptr);
    DestroyWindow(s.dlg);
    DeleteObject(teal);
}

// A procedure normally answers TRUE or FALSE for handled or not and leaves the message's result in
// DWL_MSGRESULT. WM_CTLCOLOR is the exception, as its answer is the result.
TEST(DefDlgProc, TheProceduresAnswerChoosesTheResult) {
    SampleDialog s;
    constexpr UINT kAsk = WM_USER + 100;
    s.recorder.setHandler([](HWND hDlg, UINT msg, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (msg == kAsk) {
            // Stored for both answers, so the FALSE case shows that the stored 1234 is ignored
            // when the procedure declines the message.
            SetWindowLong(hDlg, DWL_MSGRESULT, 1234);
            return wParam ? TRUE : FALSE;
        }
        // DefDlgProc has an answer of its own to this message, the template's IDOK, and the
        // procedure's Delete must win over it.
        if (msg == DM_GETDEFID) {
            SetWindowLong(hDlg, DWL_MSGRESULT, MAKELONG(kDeleteId, DC_HASDEFID));
            return TRUE;
        }
        // As an int16_t, 0xF00D is -4083. The check below expects 0xF00D back, so the sign must
        // not spread into the upper bits of the result.
        if (msg == WM_CTLCOLOR) return static_cast<BOOL>(static_cast<int16_t>(0xF00D));
        return std::nullopt;
    });
    EXPECT_EQ(SendMessage(s.dlg, kAsk, 1, 0), 1234) << "TRUE: the result in DWL_MSGRESULT";
    EXPECT_EQ(SendMessage(s.dlg, kAsk, 0, 0), 0) << "FALSE: the default, DefWindowProc's 0";
    EXPECT_EQ(SendMessage(s.dlg, DM_GETDEFID, 0, 0), MAKELONG(kDeleteId, DC_HASDEFID));
    EXPECT_EQ(SendMessage(s.dlg, WM_CTLCOLOR, 0, MAKELPARAM(s.dlg, CTLCOLOR_DLG)), 0xF00D)
        << "a brush is the returned value itself";
    EXPECT_EQ(GetWindowLongPtr(s.dlg, DWL_DLGPROC),
              reinterpret_cast<LONG_PTR>(&DialogRecorder::Proc));
    // DWL_USER is a slot for the program's own data and reads back what was stored.
    SetWindowLongPtr(s.dlg, DWL_USER, 77);
    EXPECT_EQ(GetWindowLongPtr(s.dlg, DWL_USER), 77);
    s.recorder.setHandler(nullptr);
    EXPECT_EQ(DefDlgProc(0xBEEF, WM_CLOSE, 0, 0), 0);
}

// The size covers the terminator and the result does not: with size 6, "12345678" is cut to
// "12345" and 5 is returned. Size 9 is the smallest that holds the whole text, and size 1 has room
// for the terminator alone.
TEST(DialogItems, GetDlgItemTextCountsTheTerminator) {
    SampleDialog s;
    SetDlgItemText(s.dlg, kEditId, "12345678");
    struct Case {
        int16_t size;
        const char* text;
        int16_t result;
    };
    const Case cases[] = {
        {6, "12345", 5}, {9, "12345678", 8}, {20, "12345678", 8}, {2, "1", 1}, {1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[32];
        // Fills the buffer with a mark the text does not contain, so a write past the given size
        // would show. The largest size, 20, leaves the checked position inside the 32 bytes.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetDlgItemText(s.dlg, kEditId, buffer, c.size), c.result);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[c.size], '#') << "nothing written past the count";
    }
    // The buffer starts with a text, which separates a call that writes nothing from one that
    // writes an empty string.
    char buffer[4] = "abc";
    EXPECT_EQ(GetDlgItemText(s.dlg, kEditId, buffer, 0), 0);
    EXPECT_STREQ(buffer, "abc") << "a count of 0 writes nothing";
    EXPECT_EQ(GetDlgItemText(s.dlg, 999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "") << "no such control: an empty text";
    EXPECT_EQ(GetDlgItemText(0xBEEF, kEditId, buffer, sizeof buffer), 0);
    EXPECT_EQ(GetDlgItemText(s.dlg, kEditId, nullptr, 6), 0);
}

// An unknown id or dialog handle gives FALSE or 0. The length 4 is that of "Quit", so the message
// did reach the renamed button.
TEST(DialogItems, SetTextAndSendMessageReachTheControlById) {
    SampleDialog s;
    EXPECT_TRUE(SetDlgItemText(s.dlg, IDCANCEL, "Quit"));
    char text[16];
    GetWindowText(s.item(IDCANCEL), text, sizeof text);
    EXPECT_STREQ(text, "Quit");
    EXPECT_FALSE(SetDlgItemText(s.dlg, 999, "x"));
    EXPECT_EQ(SendDlgItemMessage(s.dlg, IDCANCEL, WM_GETTEXTLENGTH, 0, 0), 4);
    EXPECT_EQ(SendDlgItemMessage(s.dlg, 999, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(0xBEEF, IDCANCEL, WM_GETTEXTLENGTH, 0, 0), 0);
}

// Spaces around the number are accepted, but spaces or letters inside it are not. The range is 0
// to 65535 unsigned and -32768 to 32767 signed; text outside it is refused, not wrapped. Negative
// values come back as 16-bit patterns: -45 is 65536 - 45 = 65491.
TEST(DialogItems, GetDlgItemIntReadsOnlyWholeNumbers) {
    SampleDialog s;
    struct Case {
        const char* text;
        BOOL fSigned;
        BOOL translated;
        UINT value;
    };
    const Case cases[] = {
        {"123", FALSE, TRUE, 123},  {"  42  ", FALSE, TRUE, 42},
        {"-45", TRUE, TRUE, 65491}, {"-45", FALSE, FALSE, 0},
        {"12a", FALSE, FALSE, 0},   {"", FALSE, FALSE, 0},
        {"-", TRUE, FALSE, 0},      {"65535", FALSE, TRUE, 65535},
        {"65536", FALSE, FALSE, 0}, {"32767", TRUE, TRUE, 32767},
        {"32768", TRUE, FALSE, 0},  {"-32768", TRUE, TRUE, 32768},
        {"1 2", FALSE, FALSE, 0},   {"99999999999999999999", FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        SetDlgItemText(s.dlg, kEditId, c.text);
        // 2 is neither TRUE nor FALSE, so a call that left the flag alone would be noticed.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(s.dlg, kEditId, &translated, c.fSigned), c.value);
        EXPECT_EQ(translated, c.translated);
    }
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(s.dlg, 999, &translated, FALSE), 0u);
    EXPECT_EQ(translated, FALSE);
    SetDlgItemText(s.dlg, kEditId, "7");
    // The flag is optional; a null pointer still gives the number.
    EXPECT_EQ(GetDlgItemInt(s.dlg, kEditId, nullptr, FALSE), 7u);

    char text[16];
    // The last argument decides how the value is written: with TRUE the bits of -5 become "-5",
    // with FALSE 65535 keeps its unsigned form.
    SetDlgItemInt(s.dlg, kEditId, static_cast<UINT>(-5), TRUE);
    GetDlgItemText(s.dlg, kEditId, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    SetDlgItemInt(s.dlg, kEditId, 65535, FALSE);
    GetDlgItemText(s.dlg, kEditId, text, sizeof text);
    EXPECT_STREQ(text, "65535");
}
