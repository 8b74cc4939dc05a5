// sdl_x_error_probe.cpp: a recording X error handler and requests that fail.
#include "sdl_x_error_probe.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace display_desktop_test {

namespace {

std::vector<std::string> g_seen;
XErrorHandler g_before = nullptr;

int recordError(::Display*, XErrorEvent* error) {
    switch (error->request_code) {
    case X_SendEvent: g_seen.push_back("SendEvent"); break;
    case X_MapWindow: g_seen.push_back("MapWindow"); break;
    default: g_seen.push_back(std::to_string(error->request_code)); break;
    }
    return 0;
}

} // namespace

XErrorRecorder::XErrorRecorder() {
    g_seen.clear();
    g_before = XSetErrorHandler(recordError);
}

XErrorRecorder::~XErrorRecorder() {
    XSetErrorHandler(g_before);
}

std::vector<std::string> XErrorRecorder::seen() const {
    return g_seen;
}

bool XErrorRecorder::isInstalled() const {
    const XErrorHandler now = XSetErrorHandler(recordError);
    if (now != recordError) XSetErrorHandler(now);
    return now == recordError;
}

bool requestOnGoneWindow(const std::string& request) {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return false;
    const Window gone = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(x, gone);
    if (request == "SendEvent") {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = gone;
        message.xclient.format = 32;
        XSendEvent(x, gone, False, NoEventMask, &message);
    } else {
        XMapWindow(x, gone);
    }
    XSync(x, False);
    XCloseDisplay(x);
    return true;
}

} // namespace display_desktop_test
