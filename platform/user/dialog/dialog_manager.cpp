// dialog_manager.cpp: IsDialogMessage, the keyboard of every dialog.
//
// The dialog/ folder holds dialogs: modules and their templates, dialog units, creation,
// DefDlgProc, the dialog's state, focus and default button, navigation and mnemonics, the
// modal loop, and the dialog manager's keyboard (here).
//
// It takes every message for the dialog or one of its controls. Before acting on a key it
// asks the focused control (WM_GETDLGCODE with the message) whether the control wants the
// key itself; a key the dialog manager does not use is translated and dispatched like any
// other message. When a message it dispatched moved the focus inside the dialog (a click on
// a button, say), the default button's border follows the focus.
#include "dialog/dialog_focus.h"
#include "dialog/dialog_mnemonic.h"

namespace user {
namespace {

bool shiftHeld() {
    return GetKeyState(VK_SHIFT) < 0;
}

void moveToTabStop(HWND hDlg, bool previous) {
    const HWND current = dialogChildOf(hDlg, GetFocus());
    if (const HWND next = GetNextDlgTabItem(hDlg, current, previous ? TRUE : FALSE))
        moveDialogFocus(hDlg, next, true);
}

// Arrows move within the group; statics are passed over, as they take no focus by arrows.
void moveInGroup(HWND hDlg, bool previous) {
    const HWND current = dialogChildOf(hDlg, GetFocus());
    if (!current) return;
    HWND c = current;
    // Each step goes one control further; once round the group is enough.
    const size_t controls = dialogControls(hDlg).size();
    for (size_t step = 0; step < controls; ++step) {
        c = GetNextDlgGroupItem(hDlg, c, previous ? TRUE : FALSE);
        if (!c || c == current) return;
        if (!(dialogCodeOf(c) & DLGC_STATIC)) {
            // The BUTTON class makes no radio buttons (they are refused at creation), so
            // there is none to check as the arrows reach it: the focus only moves.
            moveDialogFocus(hDlg, c, true);
            return;
        }
    }
}

// Sends the command of a button as its click would, unless the button is disabled.
void pressButton(HWND hDlg, WORD id, HWND button) {
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessage(hDlg, WM_COMMAND, id, MAKELPARAM(button, BN_CLICKED));
}

// Enter presses the focused push button, or else the dialog's default button (IDOK when the
// dialog has none).
void pressEnter(HWND hDlg, HWND focus, UINT code) {
    if (isPushButtonCode(code) && IsWindowEnabled(focus)) {
        pressButton(hDlg, static_cast<WORD>(GetDlgCtrlID(focus)), focus);
        return;
    }
    const LRESULT defId = SendMessage(hDlg, DM_GETDEFID, 0, 0);
    const WORD id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
    pressButton(hDlg, id, GetDlgItem(hDlg, static_cast<int16_t>(id)));
}

bool onKeyDown(HWND hDlg, const MSG& msg, UINT code) {
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        moveToTabStop(hDlg, shiftHeld());
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        moveInGroup(hDlg, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN: pressEnter(hDlg, msg.hwnd, code); return true;
    case VK_ESCAPE:
    case VK_CANCEL: pressButton(hDlg, IDCANCEL, GetDlgItem(hDlg, IDCANCEL)); return true;
    default: return false;
    }
}

// True when the dialog manager used the key.
bool handleKey(HWND hDlg, const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    const UINT code = dialogCodeOf(msg.hwnd, &msg);
    if (code & DLGC_WANTMESSAGE) return false;
    switch (msg.message) {
    case WM_KEYDOWN: return onKeyDown(hDlg, msg, code);
    case WM_CHAR:
        // A bare letter is a mnemonic only where the control does not type it.
        if (code & DLGC_WANTCHARS) return false;
        return pressMnemonic(hDlg, static_cast<char>(msg.wParam));
    default: return pressMnemonic(hDlg, static_cast<char>(msg.wParam));
    }
}

} // namespace
} // namespace user

using namespace user;

BOOL IsDialogMessage(HWND hwndDlg, LPMSG lpmsg) {
    if (!lpmsg || !IsWindow(hwndDlg)) return FALSE;
    if (lpmsg->hwnd != hwndDlg && !IsChild(hwndDlg, lpmsg->hwnd)) return FALSE;
    if (handleKey(hwndDlg, *lpmsg)) return TRUE;
    const HWND before = GetFocus();
    TranslateMessage(lpmsg);
    DispatchMessage(lpmsg);
    const HWND after = GetFocus();
    if (after != before && IsWindow(hwndDlg) && IsChild(hwndDlg, after))
        showDefaultFor(hwndDlg, dialogChildOf(hwndDlg, after));
    return TRUE;
}
