// system_classes.cpp: the window classes every program finds registered, one line each.
#include "user/window_system.h"

void registerButtonClass(user::WindowSystem& system);
void registerStaticClass(user::WindowSystem& system);
void registerEditClass(user::WindowSystem& system);
void registerListBoxClass(user::WindowSystem& system);
void installWindowScrollBar(user::WindowSystem& system);
void registerDialogClass(user::WindowSystem& system);

// A class whose record could not be made is missing afterwards; without every one of them
// no dialog, and no message box to tell of it, can be made.
bool registerSystemClasses(user::WindowSystem& system) {
    registerButtonClass(system);
    registerStaticClass(system);
    registerEditClass(system);
    registerListBoxClass(system);
    installWindowScrollBar(system);
    registerDialogClass(system);
    WNDCLASS wc;
    for (LPCSTR name : {"BUTTON", "STATIC", "EDIT", "LISTBOX", "#ScrollBarTracker", WC_DIALOG})
        if (!GetClassInfo(0, name, &wc)) return false;
    return true;
}
