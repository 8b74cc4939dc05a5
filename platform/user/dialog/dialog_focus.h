// dialog_focus.h: how the dialog manager moves the focus among a dialog's controls.
#pragma once

#include <vector>

#include "winuser.h"

namespace user {

// The control's WM_GETDLGCODE answer; msg is the key message being decided, if any.
UINT dialogCodeOf(HWND control, const MSG* msg = nullptr);
inline bool isPushButtonCode(UINT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The dialog's controls in z-order, which is their tab order. A list taken first, so that
// the caller may send them messages that change the window tree.
std::vector<HWND> dialogControls(HWND hDlg);

// Visible and enabled. Visible is the control's own WS_VISIBLE: while a dialog is built it
// is hidden, but its controls are visible all the same.
bool canTakeFocus(HWND control);

// The child of hDlg that is hwnd or holds it; 0 when hwnd lies outside the dialog.
HWND dialogChildOf(HWND hDlg, HWND hwnd);

// Gives the heavy default border to focus when it is a push button, and otherwise back to
// the dialog's own default button (DM_GETDEFID); every other push button loses it.
void showDefaultFor(HWND hDlg, HWND focus);

// Moves the focus to control as the keyboard does: the default border follows it and, with
// selectText, an edit control's whole text is selected. While the dialog is hidden the
// control is only remembered, and takes the focus when the dialog is activated.
void moveDialogFocus(HWND hDlg, HWND control, bool selectText);

} // namespace user
