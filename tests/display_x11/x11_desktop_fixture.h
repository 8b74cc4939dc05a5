// x11_desktop_fixture.h: a test with its own X server and, for most tests, an open X11Display.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/x11_display.h"
#include "private_x_server.h"

namespace display_x11_test {

// The private server and the X tools are shared with the end-to-end tests.
using namespace x11_test;

// A frame of width x height pixels with its top-left corner at (left, top).
RECT frameAt(int left, int top, int width, int height);

// Runs xdotool with these arguments and expects it to succeed.
std::string xdotool(const std::string& arguments);

std::string describe(const display::InputEvent& event);
std::string describe(const std::vector<display::InputEvent>& events);

// Only the private server: for tests of opening the display.
class X11OnPrivateX : public ::testing::Test {
protected:
    void SetUp() override;

    PrivateXServer m_server;
    bool m_sharedMemory = true; // whether the server offers MIT-SHM
};

// The private server with an X11Display open on it.
class X11Desktop : public X11OnPrivateX {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a window at frame, shows it and waits until the desktop exposes it. Returns
    // its id and sets xWindow to its X window, looked up by its name as a user's tool would:
    // xName, a pattern for xdotool, when the code page 1252 title is not ASCII.
    display::NativeWindowId showWindow(const std::string& title, RECT frame, unsigned long& xWindow,
                                       const std::string& xName = "");

    // Events until one satisfies done (it is the last of them) or timeoutMs passes.
    std::vector<display::InputEvent>
    eventsUntil(const std::function<bool(const display::InputEvent&)>& done,
                uint32_t timeoutMs = 5000);

    // Events until the display has been quiet for quietMs (at most 10 s of them).
    std::vector<display::InputEvent> eventsUntilQuiet(uint32_t quietMs = 300);

    // Discards what is queued until the display has been quiet for quietMs.
    void drain(uint32_t quietMs = 150);

    std::unique_ptr<display::X11Display> m_display;
};

} // namespace display_x11_test
