// dialog_create.h: making a dialog and its controls from a template.
#pragma once

#include "user/dialog_template.h"

namespace user {

// The window rectangle of a top-level dialog of this template style whose client area is
// client: the frame and caption added where the window system draws them
// (AdjustWindowRectEx, with DS_MODALFRAME's dialog frame). A child dialog's is client.
RECT dialogWindowRect(DWORD style, const RECT& client);

// Makes the dialog hidden, with its controls, and sends WM_INITDIALOG; the control the
// dialog manager gives the focus to is remembered for the dialog's activation. The caller
// shows it. 0 when the dialog or any of its controls cannot be made: nothing is left then.
HWND buildDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc,
                 LPARAM init);

} // namespace user
