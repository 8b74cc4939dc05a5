// window_binding.h: how window objects and their windows find each other.
//
// The class library subclasses every window it makes: the window's procedure becomes
// StdWndProc, and the procedure it had before is kept for the default processing. The
// binding table maps a window handle to its object and that previous procedure. An object
// that goes before its window leaves the previous procedure behind, so the window goes on
// working without it; the binding ends with the window's WM_NCDESTROY.
#pragma once

#include "winuser.h"

class TWindowsObject;

// The class library's window procedures, as the window system calls them.
LRESULT CALLBACK StdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK StdDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The class procedure of the window classes the class library registers: it binds the
// window to the object being created by its first message.
LRESULT CALLBACK InitWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The class procedure of a dialog class that the class library has to register itself.
LRESULT CALLBACK DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace classlib {

struct Binding {
    TWindowsObject* object = nullptr; // null once the object is gone
    WNDPROC previous = nullptr;       // the window's procedure before the subclassing
};

// The binding of hwnd, or null when the class library has none.
Binding* findBinding(HWND hwnd);
// Records a binding; false when the table cannot be made.
bool addBinding(HWND hwnd, TWindowsObject* object, WNDPROC previous);
void removeBinding(HWND hwnd);

// The object whose window TWindow::Create is making: the first message the new window gets
// binds it. Creations nest (a parent's WM_CREATE creates its children), so each creation
// keeps the one it interrupted.
class CreationScope {
public:
    explicit CreationScope(TWindowsObject* object);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

private:
    TWindowsObject* m_outer;
};
// The object waiting for its window, taken away so that only the new window binds it.
TWindowsObject* takeCreatingObject();
} // namespace classlib
