// dialog_focus.cpp: the focus inside a dialog and the default button that follows it.
//
// Any push button with the focus shows the heavy default border; when the focus moves to a
// control that is not a push button, the dialog's own default button gets it back. The
// buttons keep the look themselves: the dialog manager only asks them what they are
// (WM_GETDLGCODE) and tells them what to be (BM_SETSTYLE).
#include "dialog/dialog_focus.h"

#include <new>

#include "dialog/dialog_state.h"

namespace user {
namespace {

void setButtonStyle(HWND button, UINT style) {
    SendMessage(button, BM_SETSTYLE, style, MAKELPARAM(TRUE, 0));
}

} // namespace

// Without memory for the list the dialog has no controls to move among, and the key that
// asked for it does nothing.
std::vector<HWND> dialogControls(HWND hDlg) {
    std::vector<HWND> list;
    try {
        for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            list.push_back(c);
    } catch (const std::bad_alloc&) {
        list.clear();
    }
    return list;
}

bool canTakeFocus(HWND control) {
    const auto style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    return IsWindow(control) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

UINT dialogCodeOf(HWND control, const MSG* msg) {
    if (!IsWindow(control)) return 0;
    return static_cast<UINT>(
        SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

HWND dialogChildOf(HWND hDlg, HWND hwnd) {
    if (!IsWindow(hDlg)) return 0;
    while (IsWindow(hwnd)) {
        const HWND parent = GetParent(hwnd);
        if (parent == hDlg && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return hwnd;
        if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return 0;
        hwnd = parent;
    }
    return 0;
}

void showDefaultFor(HWND hDlg, HWND focus) {
    HWND target = 0;
    if (focus && isPushButtonCode(dialogCodeOf(focus))) {
        target = focus;
    } else if (const LRESULT defId = SendMessage(hDlg, DM_GETDEFID, 0, 0);
               HIWORD(defId) == DC_HASDEFID) {
        const HWND original = GetDlgItem(hDlg, static_cast<int16_t>(LOWORD(defId)));
        if (original && isPushButtonCode(dialogCodeOf(original))) target = original;
    }
    // The list is taken first: a button's response to its new style must not change it.
    for (HWND c : dialogControls(hDlg))
        if (c != target && (dialogCodeOf(c) & DLGC_DEFPUSHBUTTON)) setButtonStyle(c, BS_PUSHBUTTON);
    if (target && (dialogCodeOf(target) & DLGC_UNDEFPUSHBUTTON))
        setButtonStyle(target, BS_DEFPUSHBUTTON);
}

void moveDialogFocus(HWND hDlg, HWND control, bool selectText) {
    if (!IsChild(hDlg, control)) return;
    if (selectText && (dialogCodeOf(control) & DLGC_HASSETSEL))
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    showDefaultFor(hDlg, control);
    if (!IsWindow(control)) return;
    if (IsWindowVisible(hDlg)) {
        SetFocus(control);
    } else {
        setSavedFocus(hDlg, control);
    }
}

} // namespace user
