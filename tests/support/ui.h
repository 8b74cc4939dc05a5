// ui.h: driving a test desktop with real input, as a user would.
//
// Every action becomes input events of the HeadlessDisplay: mouse actions at a point of a
// window's client area (its centre when no point is given) are turned into screen points,
// so the window system itself finds the window under them, honours capture, disabled
// windows and HTTRANSPARENT, and routes keys to its own focus window.
//
// By default each action then runs the message loop until it is idle (TestDesktop::pump),
// so a test checks the outcome right after. With setAutoPump(false) actions only queue
// input: for scripts that run inside the program's own loop (see IdleScript), where the
// program takes the input itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "test_desktop.h"

class Ui {
public:
    explicit Ui(TestDesktop& desk) : m_desk(desk) {}

    void setAutoPump(bool autoPump) { m_autoPump = autoPump; }

    // The mouse. The point is in hwnd's client coordinates and may lie outside its client
    // area (a drag away from a button).
    void press(HWND hwnd, POINT client, display::MouseButton button = display::MouseButton::Left,
               uint8_t modifiers = 0);
    void press(HWND hwnd) { press(hwnd, centre(hwnd)); }
    void move(HWND hwnd, POINT client, uint8_t modifiers = 0);
    void release(HWND hwnd, POINT client, display::MouseButton button = display::MouseButton::Left,
                 uint8_t modifiers = 0);
    // Releases where the mouse last was.
    void release(display::MouseButton button = display::MouseButton::Left, uint8_t modifiers = 0);
    void click(HWND hwnd, POINT client, display::MouseButton button = display::MouseButton::Left,
               uint8_t modifiers = 0);
    void click(HWND hwnd) { click(hwnd, centre(hwnd)); }
    void doubleClick(HWND hwnd, POINT client);
    // Turns the wheel by notches (positive away from the user, scrolling up) with the
    // pointer at a point of hwnd's client area, its centre when none is given.
    void wheel(HWND hwnd, POINT client, int notches);
    void wheel(HWND hwnd, int notches) { wheel(hwnd, centre(hwnd), notches); }

    // The keyboard. keyDown types the key's character on a US keyboard, as a real key does.
    void keyDown(uint16_t vk, uint8_t modifiers = 0);
    void keyUp(uint16_t vk, uint8_t modifiers = 0);
    void pressKey(uint16_t vk, uint8_t modifiers = 0); // down, then up
    void typeText(std::string_view text);

    // The screen point of a point of hwnd's client area.
    static POINT toScreen(HWND hwnd, POINT client);
    // The middle of the part of a top-level window's non-client area that answers
    // WM_NCHITTEST with hit (HTCAPTION, HTSYSMENU), in its client coordinates (so above or
    // left of the client area), found by asking the window about each point of its top rows
    // as the mouse would; false when no point answers so.
    static bool nonClientPoint(HWND hwnd, LRESULT hit, POINT& client);
    static POINT centre(HWND hwnd); // of its client area, in client coordinates

private:
    void done();

    TestDesktop& m_desk;
    bool m_autoPump = true;
    POINT m_lastScreen{0, 0};
};

// Steps for a program that runs its own message loop (WinMain): installed as the display's
// idle hook, it performs one step each time the program waits for input. A step that
// returns false is tried again at the next wait (waiting for a window to appear, say). When
// the steps are not all done after maxIdleRounds waits, the script fails the test and asks
// the program to quit (PostQuitMessage) at every further wait, so the test ends either way.
class IdleScript {
public:
    explicit IdleScript(TestDesktop& desk, int maxIdleRounds = 1000);
    ~IdleScript();
    IdleScript(const IdleScript&) = delete;
    IdleScript& operator=(const IdleScript&) = delete;

    void waitFor(std::function<bool()> condition); // a step that may take several rounds
    void then(std::function<void()> action);       // a step done at once

    bool finished() const { return m_next >= m_steps.size(); }
    bool gaveUp() const { return m_gaveUp; }
    int idleRounds() const { return m_rounds; }

private:
    void onIdle();

    TestDesktop& m_desk;
    int m_maxIdleRounds;
    int m_rounds = 0;
    bool m_gaveUp = false;
    size_t m_next = 0;
    std::vector<std::function<bool()>> m_steps;
};
