// sdl_x_error_probe.h: provoking X protocol errors and seeing which reach the process's own
// handler. Kept apart from the tests because Xlib's macros clash with our display types.
#pragma once

#include <string>
#include <vector>

namespace display_desktop_test {

// While it lives, the process's X error handler records the request of every error it gets
// ("SendEvent", "MapWindow", or the request's number).
class XErrorRecorder {
public:
    XErrorRecorder();
    ~XErrorRecorder();
    XErrorRecorder(const XErrorRecorder&) = delete;
    XErrorRecorder& operator=(const XErrorRecorder&) = delete;

    std::vector<std::string> seen() const;
    // Whether the recorder is the handler Xlib calls now.
    bool isInstalled() const;
};

// On an X connection of its own, makes a request on a window that existed and is gone, and
// waits until the server has answered. "SendEvent" sends a client message, as SDL's
// wake-ups are; "MapWindow" maps it. False when there is no display.
bool requestOnGoneWindow(const std::string& request);

} // namespace display_desktop_test
