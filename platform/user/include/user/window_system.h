// window_system.h: the one object that holds the whole state of the window system.
//
// Every Windows API function of winuser.h acts on the current WindowSystem: the one most
// recently constructed and not yet destroyed. Without one, every function fails (FALSE, 0,
// NULL). Tests make a fresh WindowSystem over a HeadlessDisplay per test; the program's run
// time makes one over the desktop's display it chose (the native X11 one, or the SDL2 one
// elsewhere).
//
// The desktop window is a real window record (GetDesktopWindow): its rectangle is the
// screen, its children in GetWindow terms are the top-level windows, topmost first. It is
// never painted, moved, shown, focused or destroyed. GetParent of a top-level window is its
// owner (or NULL), as in Windows.
//
// The records below are the window system's own; the program never sees them. The window
// system's source files and the standard controls reach them through the accessors.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "kernel/handle_map.h"
#include "user/access_events.h"
#include "user/caret_clipboard_state.h"
#include "user/geometry.h"
#include "winuser.h"

namespace user {

class WindowSystem;

// The styles a class does not implement, and why (a static string that starts with the
// class's name); null for a style it implements.
using ClassStyleCheck = const char* (*)(DWORD style);

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtraSize = 0;
    int windowExtraSize = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0; // a brush, or a system colour index + 1
    LPCSTR menuName = nullptr;
    std::vector<uint8_t> extra; // cbClsExtra bytes
    int windowCount = 0;        // windows of the class that still exist
    // The styles its windows cannot be made with nor given later; null when it takes any.
    ClassStyleCheck refusedStyles = nullptr;
};

// The parts of a window's vertical scroll bar, top to bottom.
enum class ScrollPart : uint8_t { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };

struct ScrollBarState {
    int min = 0;
    int max = 100;
    int pos = 0;
    UINT disabledArrows = ESB_ENABLE_BOTH;
    ScrollPart pressed = ScrollPart::None; // drawn pressed while the mouse holds it
    int trackedThumbTop = -1;              // drawn there during a drag (window pixels), or -1
};

struct Property {
    std::string name;
    HANDLE value = 0;
};

struct Window {
    HWND handle = 0;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0; // WS_VISIBLE, WS_DISABLED, WS_MINIMIZE and WS_VSCROLL are the truth
    DWORD exStyle = 0;
    WORD id = 0;     // the control id of a child
    HMENU menu = 0;  // the menu handle given to a top-level window (kept, never drawn)
    HWND parent = 0; // the desktop for a top-level window
    HWND owner = 0;  // a top-level window, for popups made with a parent handle
    HINSTANCE instance = 0;
    std::vector<HWND> children; // z-order, topmost (= created first) first
    Rect rect;                  // the window rectangle in its parent's client coordinates
    // The client area in window coordinates, when the window procedure answered
    // WM_NCCALCSIZE with another one than its styles give; otherwise the styles tell it.
    Rect answeredClient;
    bool clientAnswered = false;
    std::string text;
    gdi::Region update; // client coordinates; may reach into the non-client area
    bool erase = false;
    std::vector<uint8_t> extra; // cbWndExtra bytes
    LONG_PTR userData = 0;
    std::vector<Property> properties;
    ScrollBarState vscroll;
    uint64_t sequence = 0; // creation order
    bool destroying = false;
    // The caption is drawn active: what WM_NCACTIVATE last told DefWindowProc.
    bool captionActive = false;

    // A top-level window's native window and framebuffer (its whole rectangle).
    display::NativeWindowId native = 0;
    std::unique_ptr<gdi::Surface> surface;
    Rect dirty; // surface pixels drawn since the last present

    bool isChild() const { return (style & WS_CHILD) != 0; }
};

class WindowTable {
public:
    Window* find(HWND hwnd) const {
        if (hwnd == 0) return nullptr;
        const std::unique_ptr<Window>* w = m_windows.find(hwnd);
        return w ? w->get() : nullptr;
    }
    // Takes a record and gives it a handle that no live window has; handles count upwards
    // and wrap only after 65 000 windows, so a destroyed window's handle is not soon reused.
    // Null when every handle is in use.
    Window* add(std::unique_ptr<Window> window);
    void remove(HWND hwnd);
    HWND desktop = 0;

private:
    kernel::HandleMap<std::unique_ptr<Window>> m_windows;
    HWND m_next = 0x0020;
    uint64_t m_sequence = 0;
};

class ClassTable {
public:
    WindowClass* find(LPCSTR nameOrAtom) const; // case-insensitive name, or MAKEINTATOM
    WindowClass* add(std::unique_ptr<WindowClass> windowClass);
    // The style check of a class whose procedure is proc, so that a class made on another's
    // procedure (a superclass) refuses what that one does; null when none has one.
    ClassStyleCheck styleCheckOf(WNDPROC proc) const;
    bool remove(WindowClass* windowClass);

private:
    std::vector<std::unique_ptr<WindowClass>> m_classes;
    ATOM m_nextAtom = 0xC000;
};

struct MessageQueue {
    std::deque<MSG> posted;
    std::deque<display::InputEvent> rawInput; // taken from the display, not yet routed
    std::deque<MSG> input;                    // routed input messages
    bool quitRequested = false;
    int16_t quitCode = 0;
    DWORD lastTime = 0; // GetMessageTime
    Point lastPos;      // GetMessagePos
    // The last PeekMessage answered "none" and nothing was taken since: the next one that
    // finds nothing sleeps in the display instead of answering at once again.
    bool answeredNone = false;
};

// A key press taken from the display, with the character the desktop's own layout gave it,
// so that TranslateMessage makes that character of the key message it became.
struct TypedKey {
    DWORD time = 0;
    WPARAM vk = 0;
    LPARAM lParam = 0; // of the key message: repeat count, scan code, flags
    uint8_t ch = 0;
    bool pending = false; // not yet translated
};

struct InputState {
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    uint8_t keys[256] = {}; // 0x80 down, 0x01 toggled
    TypedKey typed[8];      // the latest key presses, a ring
    uint8_t nextTyped = 0;
    Point cursor; // screen position of the last mouse event
    // The last button press, for double clicks.
    HWND lastClickWindow = 0;
    UINT lastClickMessage = 0;
    DWORD lastClickTime = 0;
    Point lastClickPos;
    // The mouse wheel: the window it scrolled last and what it has turned there short of
    // a whole line.
    HWND wheelTarget = 0;
    int wheelRemainder = 0;
};

struct TimerRecord {
    HWND hwnd = 0;
    UINT id = 0;
    UINT interval = 0;
    uint32_t due = 0;
    TIMERPROC proc = nullptr;
};

// A DC handed out by BeginPaint, GetDC or GetWindowDC.
struct DcRecord {
    HWND window = 0;
    HWND topLevel = 0;  // whose framebuffer it draws into
    Rect clip;          // framebuffer pixels
    bool paint = false; // made by BeginPaint: its end lets the caret come back
};

// The mouse working of a window's scroll bar, installed by the scroll-bar code of the
// standard controls (registerSystemClasses); DefWindowProc calls it for a press on the bar.
using ScrollBarTracker = void (*)(HWND hwnd, POINT screenPoint);

class WindowSystem {
public:
    explicit WindowSystem(display::Display& display);
    ~WindowSystem(); // destroys the windows still open, with their messages
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    static WindowSystem* current();

    display::Display& display() { return m_display; }

    // Bridges for tests and the UI driver.
    display::NativeWindowId nativeWindowOf(HWND hwnd) const; // of its top-level window
    HWND windowOfNative(display::NativeWindowId native) const;
    const gdi::Surface* framebufferOf(HWND hwnd) const; // of its top-level window

    void setScrollBarTracker(ScrollBarTracker tracker) { m_scrollBarTracker = tracker; }

    // What happens when the display reports that its connection to the desktop is lost:
    // the run time ends the process there. Without one the main window is closed, as when
    // the process is asked to end.
    void setConnectionLostHandler(std::function<void()> handler) {
        m_connectionLost = std::move(handler);
    }
    const std::function<void()>& connectionLostHandler() const { return m_connectionLost; }

    // Why the last CreateWindow failed, when the window system or a class refused a style it
    // does not implement, or why the last ShowWindow or system command (WM_SYSCOMMAND)
    // changed nothing, when it refused a command it does not implement; null after a
    // CreateWindow, ShowWindow or system command that nothing refused. A static string:
    // refusing needs no memory.
    const char* refusal() const { return m_refusal; }
    void setRefusal(const char* why) { m_refusal = why; }
    ScrollBarTracker scrollBarTracker() const { return m_scrollBarTracker; }

    // The accessibility bridge that hears of changes (see access_events.h), or null.
    void setAccessListener(AccessListener* listener) { m_accessListener = listener; }
    AccessListener* accessListener() const { return m_accessListener; }

    // The state, for the window system's own code.
    WindowTable& windows() { return m_windows; }
    const WindowTable& windows() const { return m_windows; }
    ClassTable& classes() { return m_classes; }
    MessageQueue& queue() { return m_queue; }
    InputState& input() { return m_input; }
    std::vector<TimerRecord>& timers() { return m_timers; }
    kernel::HandleMap<DcRecord>& dcs() { return m_dcs; }
    // GetSysColorBrush's brushes, each kept selected into a DC of its own so that
    // DeleteObject cannot free it under the system's feet.
    HBRUSH& sysColorBrush(int index) { return m_sysColorBrushes[index]; }
    HDC& sysColorBrushHolder(int index) { return m_sysColorBrushHolders[index]; }
    UINT& nextThreadTimerId() { return m_nextThreadTimerId; }
    CaretState& caret() { return m_caret; }
    ClipboardState& clipboard() { return m_clipboard; }
    // RegisterWindowMessage's names; the first one has the number 0xC000.
    std::vector<std::string>& registeredMessages() { return m_registeredMessages; }

private:
    // The desktop window and its class, the first entries of the tables.
    void makeDesktop();

    display::Display& m_display;
    WindowSystem* m_previous = nullptr; // the instance that was current before this one
    WindowTable m_windows;
    ClassTable m_classes;
    MessageQueue m_queue;
    InputState m_input;
    std::vector<TimerRecord> m_timers;
    kernel::HandleMap<DcRecord> m_dcs;
    HBRUSH m_sysColorBrushes[COLOR_BTNHIGHLIGHT + 1] = {};
    HDC m_sysColorBrushHolders[COLOR_BTNHIGHLIGHT + 1] = {};
    UINT m_nextThreadTimerId = 0x7F00;
    ScrollBarTracker m_scrollBarTracker = nullptr;
    std::function<void()> m_connectionLost;
    const char* m_refusal = nullptr;
    AccessListener* m_accessListener = nullptr;
    CaretState m_caret;
    ClipboardState m_clipboard;
    std::vector<std::string> m_registeredMessages;
};

} // namespace user

// The standard control classes; defined in platform/user/controls/system_classes.cpp.
// False when one of them could not be registered.
bool registerSystemClasses(user::WindowSystem& system);
