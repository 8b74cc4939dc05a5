// headless_display.h: the Display in memory, for tests.
//
// It keeps the native windows as a desktop would (frame, title, show state, owner, z-order
// and the pixels last presented, which is what the user would see), hands out input that a
// test scripts in advance, and runs on a virtual clock that moves only when the window
// system waits with nothing to do, or when a test advances it.
//
// Scripting: mouseDown/mouseUp/mouseMove take SCREEN points; the event goes to the topmost
// shown window under the point, in that window's own coordinates, and is dropped when the
// point is on no window. While a button is held the window it was pressed on keeps the mouse
// (as a desktop's implicit grab does), so a release outside still reaches it, with
// coordinates that may be negative. mouseWheel goes to the same window a move there would.
// keyDown/keyUp take virtual-key codes and modifiers and press the key of the US keyboard
// that has it (a keypad key by its Num Lock on key, VK_NUMPAD7 say). As on a real keyboard,
// Caps Lock and Num Lock toggle with each press (both start off), and every event carries
// them (unless a posted event brings its own); a key event also carries
// what Windows gives for the key in that state (a keypad key is a navigation key while Num
// Lock is off, Pause with Ctrl is VK_CANCEL), its scan code and extended bit, and the
// character it types on the US layout (Caps Lock and Shift, Ctrl's control characters).
// typeChar presses the key of a character as a user would under the locks of the moment.
//
// The idle hook runs when the window system waits for input (waitEvent with a timeout above
// 0) and no scripted event is queued; a UI driver performs its next step there. A poll
// (timeout 0) never runs it and never moves the clock. A wait that ends with nothing moves
// the clock on by its timeout, unless the clock is told to stand still when idle
// (setClockRunsWhenIdle(false)): then only advance() moves it, and a test decides exactly
// when timers come due. An unbounded wait (kWaitForever) that ends with nothing returns at
// once and leaves the clock where it is, so a program that waits for input no one will
// give comes back to its loop, and its driver can tell, instead of hanging.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"

namespace display {

class HeadlessDisplay final : public Display {
public:
    // A native window as the desktop shows it.
    struct Window {
        NativeWindowId id = 0;
        std::string title;
        RECT frame{}; // screen pixels of the native window (see NativeWindowSpec)
        ShowState show = ShowState::Hidden;
        NativeWindowId owner = 0;
        bool decorated = true;
        int presentCount = 0;
        // The pixels of the last present() calls; white, at the size the window was made,
        // until the first.
        gdi::Surface presented() const;
        // The same as presented().at(x, y), within shown's size.
        gdi::Pixel presentedAt(int x, int y) const;

        // Made with the window, as a desktop gives a window its memory, but written at the
        // first present(): most windows are presented whole at once, and a frame filled
        // white only to be overwritten costs a window's worth of stores. Before the first
        // present() its pixels are not set and presented() is white.
        gdi::Surface shown;
    };

    explicit HeadlessDisplay(SIZE screen = {640, 480});

    // Display
    NativeWindowId createWindow(const NativeWindowSpec& spec) override;
    void destroyWindow(NativeWindowId window) override;
    void moveWindow(NativeWindowId window, RECT frame) override;
    void showWindow(NativeWindowId window, ShowState state) override;
    void setTitle(NativeWindowId window, std::string_view title) override;
    void activateWindow(NativeWindowId window) override;
    void present(NativeWindowId window, const gdi::Surface& surface, RECT dirty) override;
    bool waitEvent(InputEvent& event, uint32_t timeoutMs) override;
    uint32_t now() override { return m_now; }
    SIZE screenSize() override { return m_screen; }
    std::string clipboardText(size_t maxBytes) override {
        m_askedBytes = maxBytes;
        return m_clipboard.substr(0, maxBytes);
    }
    void setClipboardText(std::string_view text) override { m_clipboard = text; }
    std::string primaryText(size_t maxBytes) override {
        m_askedBytes = maxBytes;
        return m_primary.substr(0, maxBytes);
    }
    void setPrimaryText(std::string_view text) override { m_primary = text; }
    // What the clipboard and the PRIMARY selection hold, whole.
    const std::string& clipboard() const { return m_clipboard; }
    const std::string& primary() const { return m_primary; }
    // The most bytes the last read of either asked for.
    size_t askedBytes() const { return m_askedBytes; }
    void beep() override { ++m_beeps; }
    bool decoratesWindows() override { return m_decorates; }
    void beginMove(NativeWindowId window) override;

    // The desktop's windows. window() is null for an id that does not exist (any more).
    const Window* window(NativeWindowId id) const;
    std::vector<NativeWindowId> windowsInZOrder() const;   // topmost first, hidden ones included
    NativeWindowId windowAt(POINT screen) const;           // topmost shown window there, or 0
    NativeWindowId focusWindow() const { return m_focus; } // last activated, 0 when none
    int windowCount() const { return static_cast<int>(m_windows.size()); }

    // What the user sees. False for a window that does not exist or a point outside it.
    bool presentedPixel(NativeWindowId id, int x, int y, gdi::Pixel& pixel) const;
    bool savePng(NativeWindowId id, const std::string& path) const;

    // Scripted input, queued in order.
    void mouseDown(POINT screen, MouseButton button = MouseButton::Left, uint8_t modifiers = 0);
    void mouseUp(POINT screen, MouseButton button = MouseButton::Left, uint8_t modifiers = 0);
    void mouseMove(POINT screen, uint8_t modifiers = 0);
    // The same, aimed at one window whatever lies above it; local is in its own pixels.
    void mouseDownOn(NativeWindowId id, POINT local, MouseButton button = MouseButton::Left,
                     uint8_t modifiers = 0);
    void mouseUpOn(NativeWindowId id, POINT local, MouseButton button = MouseButton::Left,
                   uint8_t modifiers = 0);
    void mouseMoveOn(NativeWindowId id, POINT local, uint8_t modifiers = 0);
    // The wheel turned by delta (120 a notch, positive away from the user) with the pointer
    // at a screen point; it goes to the window there (or to the one holding the mouse).
    void mouseWheel(POINT screen, int16_t delta, uint8_t modifiers = 0);
    void keyDown(uint16_t vk, uint8_t modifiers = 0, uint16_t repeat = 1);
    void keyDownWithChar(uint16_t vk, uint8_t ch, uint8_t modifiers = 0, uint16_t repeat = 1);
    void keyUp(uint16_t vk, uint8_t modifiers = 0);
    // A character typed on a US keyboard: KeyDown with its key and the character, then KeyUp.
    // A character no key types (above 0x7E) comes as a KeyDown with vk 0.
    void typeChar(uint8_t ch);
    void typeText(std::string_view text);
    void close(NativeWindowId id);
    void quit();
    void loseConnection();              // as a desktop backend reports its server gone
    void activate(NativeWindowId id);   // the desktop gives the window the focus
    void deactivate(NativeWindowId id); // the desktop takes it away
    void expose(NativeWindowId id);
    void postEvent(const InputEvent& event); // any event, stamped with the current time
    size_t pendingEvents() const { return m_events.size(); }

    // A desktop that can make no more windows, as when its own memory has run out.
    void refuseNewWindows(bool refuse) { m_refuseWindows = refuse; }
    // A desktop that draws no captions and frames (Weston, GNOME on Wayland), so the window
    // system draws its own; set before the first window is made.
    void setDecoratesWindows(bool decorates) { m_decorates = decorates; }
    // The windows the window system asked to move with the pointer (beginMove), in order.
    // The desktop's move itself is not played: the scripted pointer events still arrive.
    const std::vector<NativeWindowId>& moveRequests() const { return m_moveRequests; }

    void setIdleHook(std::function<void()> hook) { m_idleHook = std::move(hook); }
    int idleCount() const { return m_idleCount; } // how often the window system waited
    void advance(uint32_t ms) { m_now += ms; }
    void setClockRunsWhenIdle(bool runs) { m_clockRunsWhenIdle = runs; }
    int beeps() const { return m_beeps; }

private:
    Window* find(NativeWindowId id);
    void raise(NativeWindowId id);
    void mouseEvent(EventType type, POINT screen, MouseButton button, uint8_t modifiers);
    void mouseEventOn(EventType type, NativeWindowId id, POINT local, MouseButton button,
                      uint8_t modifiers);
    // A key event of the key with virtual key vk, as the keyboard's state makes it.
    InputEvent keyEvent(EventType type, uint16_t vk, uint8_t modifiers) const;

    SIZE m_screen;
    std::vector<Window> m_windows; // z-order, topmost first
    NativeWindowId m_nextId = 1;
    NativeWindowId m_focus = 0;
    NativeWindowId m_grab = 0; // the window a held button was pressed on
    uint8_t m_buttonsHeld = 0;
    std::deque<InputEvent> m_events;
    std::function<void()> m_idleHook;
    bool m_inIdleHook = false;
    int m_idleCount = 0;
    uint32_t m_now = 0;
    bool m_clockRunsWhenIdle = true;
    int m_beeps = 0;
    bool m_refuseWindows = false;
    bool m_decorates = true;
    std::vector<NativeWindowId> m_moveRequests;
    bool m_capsLock = false;
    bool m_numLock = false;
    std::string m_clipboard;
    std::string m_primary;
    size_t m_askedBytes = 0;
};

} // namespace display
