// test_desktop.h: a fresh window system on an in-memory display, for one test.
//
// TestDesktop owns a HeadlessDisplay (640 x 480 unless told) and a WindowSystem over it; the
// Windows API functions act on it for the test's lifetime. Its clock stands still while the
// program waits: time moves only through advance(), so timers, caret blinks and double
// clicks happen exactly when a test says.
//
// Running the program's message loop (PeekMessage, TranslateMessage, DispatchMessage):
// - pump() runs until the loop sleeps with nothing to do (PeekMessage answers "none" at
//   once, which also presents everything drawn to the display, so pixels can be read
//   afterwards, and the PeekMessage after it waits in the display, running the idle hook);
// - runUntil(condition) runs until the condition holds;
// - advance(ms) moves the clock on a millisecond at a time, running the loop after each.
// All are bounded: a loop that never goes idle fails the test instead of hanging it.
// A WM_QUIT taken by them ends the run; quitReceived() and quitCode() tell about it.
//
// What the user sees: pixel() reads a window's presented pixels (not the framebuffer: what
// has not been presented does not show), screenshot() saves a PNG under the build tree.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "display/headless_display.h"
#include "user/window_system.h"
#include "windows.h"

class TestDesktop {
public:
    explicit TestDesktop(SIZE screen = {640, 480});
    ~TestDesktop();
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    display::HeadlessDisplay& display() { return *m_display; }
    user::WindowSystem& system() { return *m_system; }

    // Returns the number of messages dispatched.
    int pump(int maxMessages = 20000);
    // False when the condition still does not hold after maxMessages or maxIdleRounds rounds
    // in which the loop had nothing to do.
    bool runUntil(const std::function<bool()>& condition, int maxIdleRounds = 50,
                  int maxMessages = 20000);
    void advance(uint32_t ms);
    uint32_t now() { return m_display->now(); }

    bool quitReceived() const { return m_quitReceived; }
    int16_t quitCode() const { return m_quitCode; }

    // The native window of hwnd's top-level window, as the display knows it.
    const display::HeadlessDisplay::Window* nativeWindow(HWND hwnd) const;
    // The presented colour at a point of hwnd's client area; CLR_INVALID when that point is
    // not on its native window.
    COLORREF pixel(HWND hwnd, POINT client) const;
    // The same at a point in window coordinates (the non-client area included).
    COLORREF windowPixel(HWND hwnd, POINT window) const;
    // What hwnd's native window shows, its client area whole; empty when it has none.
    gdi::Surface frame(HWND hwnd) const;
    // What the desktop shows of the program: every shown native window in its place, the
    // topmost over the others, cut to the rectangle round them all, on the desktop's
    // background colour where no window is.
    gdi::Surface desktopFrame() const;
    // Saves what hwnd's native window shows as <build>/test-output/<name>.png; returns the
    // path, or an empty string on failure.
    std::string screenshot(HWND hwnd, const std::string& name) const;

private:
    // Takes one message; false when the loop is idle.
    bool step();
    COLORREF screenPixel(HWND hwnd, POINT screen) const;

    std::unique_ptr<display::HeadlessDisplay> m_display;
    std::unique_ptr<user::WindowSystem> m_system;
    bool m_quitReceived = false;
    int16_t m_quitCode = 0;
};
