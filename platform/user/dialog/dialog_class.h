// dialog_class.h: the system dialog class, registered with the standard controls.
#pragma once

// Registers WC_DIALOG ("#32770") in the current window system: DefDlgProc as its procedure,
// DLGWINDOWEXTRA bytes.
void registerDialogClass();
