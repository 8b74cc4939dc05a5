// desktop_fixture.cpp: starting the private desktop, opening a backend on it and reading its
// events.
#include "desktop_fixture.h"

#include <cstdlib>
#include <sstream>

#include "display/wayland_display.h"
#include "x_tools.h"

namespace display_desktop_test {

using display::EventType;
using display::InputEvent;

namespace {

const char* nameOf(EventType type) {
    switch (type) {
    case EventType::MouseDown: return "MouseDown";
    case EventType::MouseUp: return "MouseUp";
    case EventType::MouseMove: return "MouseMove";
    case EventType::MouseWheel: return "MouseWheel";
    case EventType::KeyDown: return "KeyDown";
    case EventType::KeyUp: return "KeyUp";
    case EventType::Close: return "Close";
    case EventType::Quit: return "Quit";
    case EventType::Activate: return "Activate";
    case EventType::Deactivate: return "Deactivate";
    case EventType::Expose: return "Expose";
    case EventType::ConnectionLost: return "ConnectionLost";
    }
    return "?";
}

} // namespace

std::string nameOf(Backend backend) {
    switch (backend) {
    case Backend::X11: return "x11";
    case Backend::Sdl: return "sdl";
    case Backend::Wayland: return "wayland";
    }
    return "?";
}

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return nameOf(info.param);
}

void PrintTo(Backend backend, std::ostream* out) {
    *out << nameOf(backend);
}

std::unique_ptr<display::Display> openBackend(Backend backend, std::string& error) {
    switch (backend) {
    case Backend::X11: return display::X11Display::open(error);
    case Backend::Sdl: return display::SdlDisplay::open(error);
    case Backend::Wayland: return display::WaylandDisplay::open(error);
    }
    error = "no such backend";
    return nullptr;
}

int scaleOf(const display::Display& display, Backend backend) {
    switch (backend) {
    case Backend::X11: return static_cast<const display::X11Display&>(display).scale();
    case Backend::Sdl: return static_cast<const display::SdlDisplay&>(display).scale();
    case Backend::Wayland: return display.scale();
    }
    return 0;
}

RECT frameAt(int left, int top, int width, int height) {
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top),
                static_cast<int16_t>(left + width), static_cast<int16_t>(top + height)};
}

std::string xdotool(const std::string& arguments) {
    int status = 0;
    const std::string output = run("xdotool " + arguments + " 2>&1", &status);
    EXPECT_EQ(status, 0) << "xdotool " << arguments << ": " << output;
    return output;
}

std::string describe(const InputEvent& e) {
    std::ostringstream out;
    out << nameOf(e.type) << "(window " << e.window;
    switch (e.type) {
    case EventType::MouseDown:
    case EventType::MouseUp:
        out << " button " << static_cast<int>(e.button) << " at " << e.x << "," << e.y;
        break;
    case EventType::MouseMove: out << " at " << e.x << "," << e.y; break;
    case EventType::MouseWheel:
        out << " delta " << e.wheelDelta << " at " << e.x << "," << e.y;
        break;
    case EventType::KeyDown:
    case EventType::KeyUp:
        out << " vk 0x" << std::hex << e.vk << " ch 0x" << static_cast<int>(e.ch) << std::dec;
        break;
    default: break;
    }
    out << " mods " << static_cast<int>(e.modifiers) << ")";
    return out.str();
}

std::string describe(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& e : events) text += describe(e) + "\n";
    return text;
}

void OnPrivateX::SetUp() {
    std::string error;
    m_server.setSharedMemory(m_sharedMemory);
    m_server.setOwnIpcNamespace(m_ownIpcNamespace);
    // On Wayland, room beside the compositor's output to move the pointer out of it.
    if (m_backend == Backend::Wayland) m_server.setScreenSize(1024, 768);
    ASSERT_TRUE(m_server.start(error)) << error;
    // Only the private server: no session's Wayland, no scale or driver from outside.
    ::setenv("DISPLAY", m_server.name().c_str(), 1);
    for (const char* name : {"WAYLAND_DISPLAY", "GDK_SCALE", "SDL_VIDEODRIVER"}) ::unsetenv(name);
    // SDL's Wayland attempt must find no session: a folder that cannot exist holds none.
    ::setenv("XDG_RUNTIME_DIR", "/dev/null/no-session", 1);
    if (m_backend != Backend::Wayland) return;
    if (!m_compositor.start(m_server.name(), 800, 600, error))
        GTEST_SKIP() << "the compositor cannot start here: " << error;
    ::setenv("WAYLAND_DISPLAY", m_compositor.socketName().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", m_compositor.runtimeDir().c_str(), 1);
    // Weston follows the pointer once it has seen it come into its window, and takes keys
    // only while its output window has the X keyboard focus: given once, before any client.
    xdotool("mousemove 1015 765");
    xdotool("windowfocus --sync " + std::to_string(m_compositor.outputWindow()));
}

void Desktop::SetUp() {
    OnPrivateX::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    std::string error;
    m_display = openDisplay(error);
    ASSERT_TRUE(m_display) << nameOf(m_backend) << ": " << error;
}

display::SdlDisplay& Desktop::sdl() {
    EXPECT_EQ(m_backend, Backend::Sdl);
    return static_cast<display::SdlDisplay&>(*m_display);
}

display::X11Display& Desktop::x11() {
    EXPECT_EQ(m_backend, Backend::X11);
    return static_cast<display::X11Display&>(*m_display);
}

void Desktop::TearDown() {
    m_display.reset();
}

display::NativeWindowId Desktop::showWindow(const std::string& title, RECT frame,
                                            unsigned long& xWindow, const std::string& xName) {
    display::NativeWindowSpec spec;
    spec.title = title;
    spec.frame = frame;
    const display::NativeWindowId id = m_display->createWindow(spec);
    EXPECT_NE(id, 0u);
    m_display->showWindow(id, display::ShowState::Normal);
    const auto events = eventsUntil(
        [id](const InputEvent& e) { return e.type == EventType::Expose && e.window == id; });
    EXPECT_FALSE(events.empty() || events.back().type != EventType::Expose)
        << "no Expose after showing the window:\n"
        << describe(events);
    if (m_backend == Backend::Wayland) {
        xWindow = m_compositor.outputWindow();
        drain();
        return id;
    }
    const std::string name = xName.empty() ? title : xName;
    xWindow = windowNamed(name);
    EXPECT_NE(xWindow, 0u) << "no X window named " << name;
    drain();
    return id;
}

// Weston maps a window once it has pixels, places it itself and gives it the keyboard when
// the user clicks into it: the window is painted, found on the output by its colour and
// clicked as a hand would, bringing the pointer in with two moves. Focusing the output again
// instead would make Weston take the keyboard from its clients.
unsigned long Desktop::focusedWaylandWindow(const std::string& title) {
    constexpr uint32_t kColour = 0x408020;
    gdi::Surface surface(200, 150, kColour);
    const display::NativeWindowId id = m_display->createWindow({title, frameAt(0, 0, 200, 150)});
    m_display->showWindow(id, display::ShowState::Normal);
    m_display->present(id, surface, RECT{0, 0, 200, 150});
    const unsigned long output = m_compositor.outputWindow();
    const std::string png = std::string(QV_TEST_OUTPUT_DIR) + "/wayland_keyboard_" + title + ".png";
    // The compositor may give the keyboard at once, before the click.
    bool active = false;
    const auto noteActivate = [&active, id](const InputEvent& e) {
        active = active || (e.type == EventType::Activate && e.window == id);
    };
    int foundX = -1;
    int foundY = -1;
    for (int tries = 0; tries < 200 && foundX < 0; ++tries) {
        for (const InputEvent& e : eventsUntil([](const InputEvent&) { return false; }, 20))
            noteActivate(e);
        const Screenshot shot = screenshotOf(output, png);
        for (int y = 0; y < shot.height && foundX < 0; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.at(x, y) == kColour) {
                    foundX = x;
                    foundY = y;
                    break;
                }
    }
    EXPECT_GE(foundX, 0) << "the window never showed on the compositor's output";
    if (foundX < 0) return 0;
    const std::string window = std::to_string(output);
    xdotool("mousemove --window " + window + " " + std::to_string(foundX + 20) + " " +
            std::to_string(foundY + 20));
    xdotool("mousemove --window " + window + " " + std::to_string(foundX + 22) + " " +
            std::to_string(foundY + 22) + " sleep 0.05 click 1");
    const auto events = eventsUntil([&](const InputEvent& e) {
        noteActivate(e);
        return active && e.type == EventType::MouseUp;
    });
    EXPECT_TRUE(active) << "the compositor did not give the window the keyboard:\n"
                        << describe(events);
    drain();
    return active ? output : 0;
}

unsigned long Desktop::showFocusedWindow(const std::string& title) {
    unsigned long x = 0;
    if (m_backend == Backend::Wayland) return focusedWaylandWindow(title);
    showWindow(title, frameAt(100, 80, 200, 150), x);
    if (x == 0) return 0;
    xdotool("windowfocus --sync " + std::to_string(x));
    drain();
    return x;
}

std::vector<InputEvent> Desktop::eventsUntil(const std::function<bool(const InputEvent&)>& done,
                                             uint32_t timeoutMs) {
    std::vector<InputEvent> events;
    const uint32_t deadline = m_display->now() + timeoutMs;
    InputEvent event;
    while (m_display->now() < deadline) {
        if (!m_display->waitEvent(event, deadline - m_display->now())) continue;
        events.push_back(event);
        if (done(event)) break;
    }
    return events;
}

std::vector<InputEvent> Desktop::eventsUntilQuiet(uint32_t quietMs) {
    std::vector<InputEvent> events;
    const uint32_t deadline = m_display->now() + 10000;
    InputEvent event;
    while (m_display->now() < deadline && m_display->waitEvent(event, quietMs))
        events.push_back(event);
    return events;
}

void Desktop::drain(uint32_t quietMs) {
    InputEvent event;
    while (m_display->waitEvent(event, quietMs)) {
    }
}

} // namespace display_desktop_test
