// dialog_class.h: the system dialog class, registered with the standard controls.
#pragma once

#include "user/window_system.h"

// Registers WC_DIALOG ("#32770"): DefDlgProc as its procedure, DLGWINDOWEXTRA bytes.
void registerDialogClass(user::WindowSystem& system);
