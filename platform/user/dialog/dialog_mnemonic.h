// dialog_mnemonic.h: the "&x" keys of a dialog's controls.
#pragma once

#include "winuser.h"

namespace user {

// The character after the first single '&' of text ("&&" is a plain '&'), or 0.
char mnemonicOf(LPCSTR text);

// Acts on the control whose mnemonic is ch, searching from the control after the focus and
// wrapping: a push button is pressed, a static passes the focus to the next tab stop after
// it, any other control takes the focus. False when no visible, enabled control has it.
bool pressMnemonic(HWND hDlg, char ch);

} // namespace user
