// x11_errors.cpp: an X error handler that tolerates SDL's wake-ups of destroyed windows, and
// the I/O error handler that turns a lost X connection into one line and status 1.
#include "x11_errors.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lost_display.h"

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
::Display* g_goesOn = nullptr; // SDL's display, which Xlib lets go on after the loss

int noteLostConnection(::Display* display) {
    if (display == g_goesOn) {
        g_lost = true;
        return 0;
    }
    // Another of SDL's connections (the one it wakes its own wait with), or SDL's display
    // before it made a window: Xlib ends the process once this returns, so the line that
    // the run time would print is printed here.
    const std::string line = common::lostDisplayLine("DISPLAY", std::getenv("DISPLAY"));
    std::fputs(line.c_str(), stderr);
    std::_Exit(1);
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
    // Xlib writes to its socket with write(): a server gone before the program notices would
    // end the process with SIGPIPE, silently, instead of through the handler below that says
    // the connection was lost. Ignored, the write fails and the handler runs.
    std::signal(SIGPIPE, SIG_IGN);
    g_previousIo = XSetIOErrorHandler(noteLostConnection);
    g_ioInstalled = true;
    g_lost = false;
}

void goOnAfterLossOf(::Display* display) {
    // Without this, Xlib ends the process with exit(1) once the I/O handler returns.
    if (!display || display == g_goesOn) return;
    XSetIOErrorExitHandler(display, goOnAfterLoss, nullptr);
    g_goesOn = display;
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
    g_goesOn = nullptr;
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
