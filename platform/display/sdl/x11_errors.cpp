// x11_errors.cpp: an X error handler that tolerates SDL's wake-ups of destroyed windows.
#include "x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace display::sdl {

namespace {

bool g_installed = false;
XErrorHandler g_previous = nullptr;

int tolerateGoneWakeupTarget(::Display* x, XErrorEvent* error) {
    // Nothing is lost: the wait that the message was to end ends by itself.
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return g_previous ? g_previous(x, error) : 0;
}

} // namespace

void tolerateWakeupsOfDestroyedWindows() {
    if (g_installed) return;
    g_previous = XSetErrorHandler(tolerateGoneWakeupTarget);
    g_installed = true;
}

void restoreXErrorHandler() {
    if (!g_installed) return;
    XSetErrorHandler(g_previous);
    g_previous = nullptr;
    g_installed = false;
}

} // namespace display::sdl
