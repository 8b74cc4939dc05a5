// private_wayland_compositor.h: a Wayland compositor of the test's own, shown as a window of
// the test's private X server.
//
// Weston runs with its X11 backend on a given X display: its output is one X window there,
// so a test reads what the compositor shows with the X tools, and input that xdotool gives
// that X window reaches the Wayland clients as Wayland input. It renders in software
// (pixman), keeps its socket in a session folder of its own (XDG_RUNTIME_DIR) and reads no
// configuration. The compositor ends with this object, and also when the test process dies.
//
// GNOME's mutter runs the same way, nested in the X display (its output one X window, 800 x
// 600, scale 1), on a session bus of its own (dbus-run-session), which it cannot run without.
#pragma once

#include <sys/types.h>

#include <string>

namespace x11_test {

class PrivateWaylandCompositor {
public:
    enum class Kind { Weston, Mutter };

    PrivateWaylandCompositor() = default;
    ~PrivateWaylandCompositor();
    PrivateWaylandCompositor(const PrivateWaylandCompositor&) = delete;
    PrivateWaylandCompositor& operator=(const PrivateWaylandCompositor&) = delete;

    // Starts Weston on the X display xDisplay with an output of width x height logical
    // pixels at the given output scale (its X window is scale times larger) and waits until
    // its socket is there and its output window is shown. False with a reason when Weston is
    // not installed or does not start.
    bool start(const std::string& xDisplay, int width, int height, std::string& error,
               int scale = 1);
    // Which compositor start() runs; Weston unless set before.
    void setKind(Kind kind) { m_kind = kind; }
    void stop();

    // For the clients' environment: WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
    const std::string& socketName() const { return m_socket; }
    const std::string& runtimeDir() const { return m_runtimeDir; }
    // The X window that shows the compositor's output.
    unsigned long outputWindow() const { return m_outputWindow; }

private:
    Kind m_kind = Kind::Weston;
    pid_t m_pid = -1;
    int m_logFd = -1;
    std::string m_runtimeDir;
    std::string m_socket;
    unsigned long m_outputWindow = 0;
};

} // namespace x11_test
