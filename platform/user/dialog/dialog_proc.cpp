// dialog_proc.cpp: DefDlgProc, the window procedure of every dialog.
//
// The dialog procedure sees each message first. What it leaves (answering FALSE) gets the
// dialog manager's default: the default button's id, Close as Cancel, the focus kept over
// deactivation, the white background, and DefWindowProc for the rest.
#include "dialog/dialog_focus.h"
#include "dialog/dialog_state.h"
#include "wingdi.h"

namespace user {
namespace {

// The messages whose answer is the value the dialog procedure returns, not DWL_MSGRESULT.
bool answersDirectly(UINT msg) {
    switch (msg) {
    case WM_INITDIALOG:
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON: return true;
    default: return false;
    }
}

// The procedure's BOOL carries a handle (a brush, an icon) or a signed answer.
LRESULT directAnswer(UINT msg, BOOL answer) {
    if (msg == WM_CTLCOLOR || msg == WM_QUERYDRAGICON) return static_cast<WORD>(answer);
    return answer;
}

// Gives the focus back to the control that had it, or else to the first tab stop.
void restoreFocus(HWND hDlg) {
    const HWND saved = savedFocusOf(hDlg);
    if (IsChild(hDlg, saved) && canTakeFocus(saved)) {
        SetFocus(saved);
        if (GetFocus() == saved) return;
    }
    if (const HWND first = GetNextDlgTabItem(hDlg, 0, FALSE)) {
        showDefaultFor(hDlg, first);
        if (IsWindow(first)) SetFocus(first);
    }
}

LRESULT onActivate(HWND hDlg, WPARAM state) {
    const HWND focus = GetFocus();
    if (LOWORD(state) == WA_INACTIVE) {
        if (IsChild(hDlg, focus)) setSavedFocus(hDlg, focus);
        return 0;
    }
    // A focus already inside (a control that was clicked) stays where it is.
    if (!IsChild(hDlg, focus) && !IsIconic(hDlg)) restoreFocus(hDlg);
    return 0;
}

LRESULT onClose(HWND hDlg) {
    // Close is Cancel, unless Cancel is there and disabled.
    const HWND cancel = GetDlgItem(hDlg, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
    }
    PostMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
    return 0;
}

LRESULT onNextDlgCtl(HWND hDlg, WPARAM wParam, LPARAM lParam) {
    HWND control;
    if (LOWORD(lParam)) {
        control = static_cast<HWND>(wParam);
    } else {
        const HWND current = dialogChildOf(hDlg, GetFocus());
        control = GetNextDlgTabItem(hDlg, current, wParam != 0 ? TRUE : FALSE);
    }
    if (control) moveDialogFocus(hDlg, control, true);
    return 0;
}

LRESULT onEraseBackground(HWND hDlg, HDC hdc) {
    auto brush =
        static_cast<HBRUSH>(SendMessage(hDlg, WM_CTLCOLOR, hdc, MAKELPARAM(hDlg, CTLCOLOR_DLG)));
    if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
    RECT rc;
    GetClientRect(hDlg, &rc);
    return FillRect(hdc, &rc, brush) ? TRUE : FALSE;
}

LRESULT onSetFont(HWND hDlg, HFONT font, bool redraw) {
    setDialogFont(hDlg, font);
    if (redraw) InvalidateRect(hDlg, nullptr, TRUE);
    return 0;
}

LRESULT defaultDialogProcessing(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND: return onEraseBackground(hDlg, static_cast<HDC>(wParam));
    case WM_CLOSE: return onClose(hDlg);
    case WM_ACTIVATE: return onActivate(hDlg, wParam);
    case WM_SETFOCUS: restoreFocus(hDlg); return 0;
    case WM_NEXTDLGCTL: return onNextDlgCtl(hDlg, wParam, lParam);
    case DM_GETDEFID: {
        const WORD id = defaultIdOf(hDlg);
        return id ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: setDefaultId(hDlg, wParam); return TRUE;
    case WM_GETFONT: return dialogFontOf(hDlg);
    case WM_SETFONT: return onSetFont(hDlg, static_cast<HFONT>(wParam), LOWORD(lParam) != 0);
    case WM_INITDIALOG:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return 0;
    default: return DefWindowProc(hDlg, msg, wParam, lParam);
    }
}

} // namespace
} // namespace user

using namespace user;

LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hwndDlg)) return 0;
    if (const DLGPROC proc = dialogProcOf(hwndDlg)) {
        const BOOL answer = proc(hwndDlg, uMsg, wParam, lParam);
        if (!IsWindow(hwndDlg)) return answersDirectly(uMsg) ? directAnswer(uMsg, answer) : 0;
        if (answersDirectly(uMsg)) {
            if (answer || uMsg == WM_INITDIALOG) return directAnswer(uMsg, answer);
        } else if (answer) {
            // The 32-bit read: a result set with SetWindowLong leaves the upper half alone.
            return GetWindowLong(hwndDlg, DWL_MSGRESULT);
        }
    }
    return defaultDialogProcessing(hwndDlg, uMsg, wParam, lParam);
}
