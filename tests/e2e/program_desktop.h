// program_desktop.h: the real program on a private X server, driven as a user would.
//
// Every test gets its own Xvfb, bare or with openbox as its window manager. Input comes from
// xdotool, windows are found by their titles, and pixels are read from screenshots that xwd takes
// of a window; each screenshot is kept as a PNG under test-output/e2e for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "private_x_server.h"
#include "program_process.h"
#include "x_tools.h"

namespace e2e_test {

// How long the program may take to show a window, repaint or end before a step fails. It is
// generous: the program does each in milliseconds, but a sanitizer build on a busy machine is
// many times slower, and a failing step costs only this wait.
constexpr int kPatienceMs = 20000;

// The desktop a test runs on. CMake registers every test once per variant, its name prefixed
// with it: the display backend the program is told to use (QV_E2E_DISPLAY, x11 or sdl; x11
// when unset) and whether a window manager runs (QV_E2E_WINDOW_MANAGER=openbox).
std::string backendUnderTest();
bool underWindowManager();
// "x11.bare", "sdl.openbox": the variant as the test's name begins, for the files a test
// leaves, since the variants of one test run at the same time.
std::string variantName();

// The environment that keeps the program on the given X display and nothing else: no
// session's Wayland, no scale or video driver from outside, the backend under test.
std::vector<x11_test::EnvironmentChange> privateDesktopEnvironment(const std::string& display);

// Waits until the window manager just started on display frames the windows that are
// mapped: a manager that says on the root window that it runs may still drop a window
// mapped while it starts up (openbox does). A probe window (xlogo) is mapped until the
// manager gives it WM_STATE, then closed. False, with the reason, when that never happens.
bool waitUntilManagerFramesWindows(const std::string& display, std::string& error);

// The program's binary, as the build made it.
std::string programPath();

struct PixelExpectation {
    std::string what;
    Point at;
    uint32_t colour; // 0x00RRGGBB
};

class ProgramOnDesktop : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program (again, in a fresh process) and waits until its dialog is on the
    // screen and painted, each of its pixels shown scale x scale times. Fails the test,
    // fatally, when it is not. more: changes to its environment beyond the private desktop's.
    void startProgram(int scale = 1, const std::vector<x11_test::EnvironmentChange>& more = {});
    // Waits for the program to end and expects it to end with this exit status.
    void expectExitStatus(int code);

    // A click of a button (X's numbers: 1 left, 2 middle, 3 right) at a point of the
    // window's client area.
    void click(unsigned long window, Point at, int button = 1);
    // Turns the mouse wheel over a point: notches above 0 away from the user (X's button 4),
    // below 0 toward the user (button 5).
    void wheel(unsigned long window, Point at, int notches);
    // Gives the window the keyboard, then presses keys (xdotool key names, space-separated)
    // or types text.
    void pressKeys(unsigned long window, const std::string& keys);
    void typeText(unsigned long window, const std::string& text);

    // The shown window whose title is exactly title; 0 when none appears in time.
    unsigned long waitForWindow(const std::string& title);
    // True once no shown window has this title.
    bool waitUntilGone(const std::string& title);

    // Takes screenshots of the window until every expectation holds or patience runs out,
    // then checks them all on the last one, naming the step. Returns that screenshot.
    x11_test::Screenshot expectPixels(unsigned long window, const std::string& step,
                                      const std::vector<PixelExpectation>& expectations);

    // Black pixels in [left, right) x [top, bottom) of a screenshot: the ink of a text.
    static int inkIn(const x11_test::Screenshot& shot, Point topLeft, Point bottomRight);

    x11_test::PrivateXServer m_server;
    std::unique_ptr<x11_test::ProgramProcess> m_windowManager;
    std::unique_ptr<x11_test::ProgramProcess> m_program;
    unsigned long m_dialog = 0; // the dialog's X window
    int m_shots = 0;
};

} // namespace e2e_test
