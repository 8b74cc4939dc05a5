// dialog_class.cpp: the system dialog class.
#include "dialog/dialog_class.h"

#include "winuser.h"

// The window system being made is already the current one, which RegisterClass acts on.
void registerDialogClass() {
    WNDCLASS wc{};
    // Double clicks reach the dialog as such; the background is erased by DefDlgProc with
    // the brush the dialog procedure may choose (WM_CTLCOLOR), so the class has none.
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = WC_DIALOG;
    RegisterClass(&wc);
}
