// system_classes.cpp: the window classes every program finds registered, one line each.
#include "user/window_system.h"

void registerButtonClass(user::WindowSystem& system);
void registerStaticClass(user::WindowSystem& system);
void registerEditClass(user::WindowSystem& system);
void registerListBoxClass(user::WindowSystem& system);
void installWindowScrollBar(user::WindowSystem& system);
void registerDialogClass(user::WindowSystem& system);

void registerSystemClasses(user::WindowSystem& system) {
    registerButtonClass(system);
    registerStaticClass(system);
    registerEditClass(system);
    registerListBoxClass(system);
    installWindowScrollBar(system);
    registerDialogClass(system);
}
