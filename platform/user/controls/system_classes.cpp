// system_classes.cpp: the window classes every program finds registered, one line each.
#include "user/window_system.h"

// Each class registers itself through RegisterClass, as any window class does; RegisterClass
// acts on the current window system, which the one being made already is. The window scroll
// bar also gives the system being made its tracking, so it is handed that system.
void registerButtonClass();
void registerStaticClass();
void registerEditClass();
void registerListBoxClass();
void installWindowScrollBar(user::WindowSystem& system);
void registerDialogClass();

// A class whose record could not be made is missing afterwards; without every one of them
// no dialog, and no message box to tell of it, can be made.
bool registerSystemClasses(user::WindowSystem& system) {
    registerButtonClass();
    registerStaticClass();
    registerEditClass();
    registerListBoxClass();
    installWindowScrollBar(system);
    registerDialogClass();
    WNDCLASS wc;
    for (LPCSTR name : {"BUTTON", "STATIC", "EDIT", "LISTBOX", "#ScrollBarTracker", WC_DIALOG})
        if (!GetClassInfo(0, name, &wc)) return false;
    return true;
}
