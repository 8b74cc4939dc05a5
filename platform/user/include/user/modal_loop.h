// modal_loop.h: running a box modally, as DialogBoxParam, MessageBox and ChooseColor do.
//
// The box is a dialog (a window with DLGWINDOWEXTRA bytes, made hidden, usually with
// createDialogIndirect). runModal shows and activates it, disables what the box is modal
// to, and runs a message loop of its own until EndDialog is called for the box: keyboard
// messages for the box go through IsDialogMessage, everything else is translated and
// dispatched, so every other window goes on painting. Then it enables what it disabled,
// destroys the box and activates the owner again.
//
// A WM_QUIT that arrives while the loop runs (or that is already waiting when it starts)
// ends the modal state at once and is posted again with the same code, so that the outer
// loop ends too; the outcome then says so and carries the box's default button's id
// (DM_GETDEFID, IDOK when the box has none) as its result.
#pragma once

#include "winuser.h"

namespace user {

enum class ModalScope {
    Owner, // the owner's top-level window is disabled (nothing without an owner)
    Task,  // every top-level window of the program but the box is disabled
};

struct ModalOutcome {
    int16_t result = 0;     // EndDialog's result, or the default button's id after WM_QUIT
    bool quit = false;      // the loop ended on WM_QUIT (posted again)
    bool destroyed = false; // the box was destroyed by someone else before EndDialog
};

// Runs box modally over owner (0 for none). A box that EndDialog already ended (during
// WM_INITDIALOG) is destroyed without being shown. The box no longer exists afterwards.
ModalOutcome runModal(HWND box, HWND owner, ModalScope scope = ModalScope::Owner);

} // namespace user
