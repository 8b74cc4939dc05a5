// desktop_fixture.h: a test with its own X server and, for most tests, a desktop backend open
// on it. The tests that every backend must pass are written once against display::Display and
// run for each backend in turn; a backend's own tests use the same fixture for that backend.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/sdl_display.h"
#include "display/x11_display.h"
#include "private_wayland_compositor.h"
#include "private_x_server.h"

namespace display_desktop_test {

// The private server and the X tools are shared with the end-to-end tests.
using namespace x11_test;

// Wayland: the native Wayland backend on a private Weston shown inside the private server,
// where the X tools' input to Weston's output window reaches the focused Wayland window.
enum class Backend { X11, Sdl, Wayland };

// Every backend whose windows are the private server's own windows, for
// INSTANTIATE_TEST_SUITE_P. On Wayland a window is no X window: it cannot be found, placed
// or given input by the X tools, only the compositor's output can; a suite that asks nothing
// more instantiates for Backend::Wayland too.
inline constexpr Backend kBackends[] = {Backend::X11, Backend::Sdl};

// "x11" or "sdl": the name a parameterized test carries for its backend.
std::string nameOf(Backend backend);
std::string backendName(const ::testing::TestParamInfo<Backend>& info);
// How GoogleTest prints a test's backend.
void PrintTo(Backend backend, std::ostream* out);

// Opens the backend on the server DISPLAY names. Null with a one-line reason on failure.
std::unique_ptr<display::Display> openBackend(Backend backend, std::string& error);

// Device pixels per window-system pixel of a display openBackend opened for backend.
int scaleOf(const display::Display& display, Backend backend);

// A frame of width x height pixels with its top-left corner at (left, top).
RECT frameAt(int left, int top, int width, int height);

// Runs xdotool with these arguments and expects it to succeed.
std::string xdotool(const std::string& arguments);

std::string describe(const display::InputEvent& event);
std::string describe(const std::vector<display::InputEvent>& events);

// Only the private server: for tests of opening the display.
class OnPrivateX : public ::testing::Test {
protected:
    explicit OnPrivateX(Backend backend) : m_backend(backend) {}
    void SetUp() override;

    std::unique_ptr<display::Display> openDisplay(std::string& error) const {
        return openBackend(m_backend, error);
    }

    const Backend m_backend;
    PrivateXServer m_server;
    // Started for Backend::Wayland only, with its output window focused before any client.
    PrivateWaylandCompositor m_compositor;
    bool m_sharedMemory = true;     // whether the server offers MIT-SHM
    bool m_ownIpcNamespace = false; // whether it cannot attach our memory though it offers it
};

// The private server with the backend open on it.
class Desktop : public OnPrivateX {
protected:
    explicit Desktop(Backend backend) : OnPrivateX(backend) {}
    void SetUp() override;
    void TearDown() override;

    int scale() const { return scaleOf(*m_display, m_backend); }
    // The open display as its backend's own class, for what only that backend offers.
    display::SdlDisplay& sdl();
    display::X11Display& x11();

    // Creates a window at frame, shows it and waits until the desktop exposes it. Returns
    // its id and sets xWindow to its X window, looked up by its name as a user's tool would:
    // xName, a pattern for xdotool, when the code page 1252 title is not ASCII. On Wayland,
    // which places the window itself, xWindow is the compositor's output window.
    display::NativeWindowId showWindow(const std::string& title, RECT frame, unsigned long& xWindow,
                                       const std::string& xName = "");

    // Shows a window as showWindow does, at a place the keyboard tests share, gives it the
    // keyboard focus and discards the events that came of that. Returns its X window. On
    // Wayland the compositor gives the new window the keyboard; this waits until it has.
    unsigned long showFocusedWindow(const std::string& title);
    // showFocusedWindow on Wayland.
    unsigned long focusedWaylandWindow(const std::string& title);

    // Events until one satisfies done (it is the last of them) or timeoutMs passes.
    std::vector<display::InputEvent>
    eventsUntil(const std::function<bool(const display::InputEvent&)>& done,
                uint32_t timeoutMs = 5000);

    // Events until the display has been quiet for quietMs (at most 10 s of them).
    std::vector<display::InputEvent> eventsUntilQuiet(uint32_t quietMs = 300);

    // Discards what is queued until the display has been quiet for quietMs.
    void drain(uint32_t quietMs = 150);

    std::unique_ptr<display::Display> m_display;
};

// Each backend in turn: TEST_P on these (or on an alias that names the area), instantiated
// over kBackends.
class OnPrivateXOfEachBackend : public OnPrivateX, public ::testing::WithParamInterface<Backend> {
protected:
    OnPrivateXOfEachBackend() : OnPrivateX(GetParam()) {}
};

class DesktopOfEachBackend : public Desktop, public ::testing::WithParamInterface<Backend> {
protected:
    DesktopOfEachBackend() : Desktop(GetParam()) {}
};

// One backend: TEST_F on these.
class SdlOnPrivateX : public OnPrivateX {
protected:
    SdlOnPrivateX() : OnPrivateX(Backend::Sdl) {}
};

class X11OnPrivateX : public OnPrivateX {
protected:
    X11OnPrivateX() : OnPrivateX(Backend::X11) {}
};

class SdlDesktop : public Desktop {
protected:
    SdlDesktop() : Desktop(Backend::Sdl) {}
};

class X11Desktop : public Desktop {
protected:
    X11Desktop() : Desktop(Backend::X11) {}
};

} // namespace display_desktop_test
