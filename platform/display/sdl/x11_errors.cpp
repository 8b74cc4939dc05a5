// x11_errors.cpp: an X error handler that tolerates SDL's wake-ups of destroyed windows.
#include "x11_errors.h"

#include <SDL.h>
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

bool g_lost = false;
XIOErrorHandler g_previousIo = nullptr;
bool g_ioInstalled = false;

int noteLostConnection(::Display*) {
    g_lost = true;
    return 0;
}

void goOnAfterLoss(::Display*, void*) {
    g_lost = true;
    // SDL's wait for events with no bound would go on waiting for a server that is gone: an
    // event of our own ends it, and the display then reports the loss.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

} // namespace

void reportLostConnections() {
    if (g_ioInstalled) return;
    g_previousIo = XSetIOErrorHandler(noteLostConnection);
    g_ioInstalled = true;
    g_lost = false;
}

void goOnAfterLossOf(::Display* display) {
    // Without this, Xlib ends the process with exit(1) once the I/O handler returns.
    if (display) XSetIOErrorExitHandler(display, goOnAfterLoss, nullptr);
}

bool connectionLost() {
    return g_lost;
}

void tolerateWakeupsOfDestroyedWindows() {
    if (g_installed) return;
    g_previous = XSetErrorHandler(tolerateGoneWakeupTarget);
    g_installed = true;
}

void restoreXErrorHandler() {
    if (g_ioInstalled) {
        XSetIOErrorHandler(g_previousIo);
        g_ioInstalled = false;
    }
    if (!g_installed) return;
    XSetErrorHandler(g_previous);
    g_previous = nullptr;
    g_installed = false;
}

} // namespace display::sdl
