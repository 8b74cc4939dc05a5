// display.h: the seam between the window system and the outside world.
//
// Every top-level window of the window system (a dialog, a message box, the colour chooser)
// is a native window of the display. The window system draws into a framebuffer of its own
// per top-level window and hands the changed part to present(); the display hands back
// input events. Nothing above this interface knows whether it runs on a desktop (natively on
// X11, through the SDL2 module elsewhere) or in memory (HeadlessDisplay, in tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>

#include "gdi/surface.h"
#include "windef.h"

namespace display {

// 0 is no window.
using NativeWindowId = uint32_t;

// The timeout of a wait for input that ends only when input comes.
constexpr uint32_t kWaitForever = UINT32_MAX;

enum class ShowState { Hidden, Normal, Minimized };

// Modifier keys held when an input event happened.
enum Modifier : uint8_t { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

// The keyboard's locks as they stand after an input event, from a display that reads them
// from its desktop: LocksKnown with the bits of those that are on. Without LocksKnown the
// window system toggles each lock as its key goes down, as from a fresh keyboard.
enum Lock : uint8_t { LockCaps = 1, LockNum = 2, LocksKnown = 0x80 };

enum class MouseButton : uint8_t { Left, Right, Middle };

struct NativeWindowSpec {
    std::string title;
    // Screen pixels of the window: its client area, which the desktop frames, or where the
    // desktop draws no frames (decoratesWindows() false) the whole window, frame included.
    RECT frame{};
    NativeWindowId owner = 0; // the window this one stays over while it is open
    bool decorated = true;    // caption and close button from the desktop
};

enum class EventType : uint8_t {
    MouseDown,  // window, x, y, button
    MouseUp,    // window, x, y, button
    MouseMove,  // window, x, y
    MouseWheel, // window, x, y (the pointer), wheelDelta
    KeyDown,    // vk, ch, repeat
    KeyUp,      // vk
    Close,      // window: the desktop's close button or Alt+F4 on that window
    Quit,       // the process was asked to end (SIGINT, SIGTERM)
    Activate,   // window: the desktop gave this window the focus
    Deactivate, // window: the desktop took the focus away from this window
    Expose,     // window: the desktop lost the pixels; present the whole window again
    // The backend lost its connection to the desktop (the X server or the compositor went
    // away): nothing can be shown or read any more. Reported once; the process should end.
    ConnectionLost,
};

struct InputEvent {
    EventType type = EventType::MouseMove;
    NativeWindowId window = 0; // for mouse, close, activation and expose events
    int x = 0;                 // mouse: in the native window's own pixels, (0,0) its top-left
    int y = 0;
    MouseButton button = MouseButton::Left;
    // MouseWheel: how far the wheel turned, 120 a notch (a finer wheel or a touchpad sends
    // parts of one); positive when turned away from the user, which scrolls up.
    int16_t wheelDelta = 0;
    uint16_t vk = 0; // virtual-key code (VK_*); 0 when a character comes without a key
    uint8_t ch = 0;  // the code page 1252 character the key types, 0 when none
    // The key's place on the keyboard: its set-1 scan code, and whether it is one of the
    // keys that send the E0 prefix (the grey arrows and editing keys, right Ctrl and Alt,
    // keypad Enter and /). 0 when the backend cannot tell, or no key was pressed.
    uint8_t scanCode = 0;
    bool extended = false;
    uint8_t modifiers = 0; // Modifier bits held at the time
    uint8_t locks = 0;     // Lock bits after the event; 0 when the display cannot tell
    uint16_t repeat = 1;   // auto-repeat count of a KeyDown
    uint32_t time = 0;     // now() when the event happened
};

// A descriptor of another part of the program (the accessibility bridge's bus connection)
// that the display's wait watches beside its own input: one sleep serves both, so an idle
// program still wakes only when something comes, and what comes is handled on the window
// system's one thread.
class DescriptorWatch {
public:
    virtual ~DescriptorWatch() = default;
    virtual int descriptor() = 0;
    // The poll() events it waits for now (POLLIN, and POLLOUT while output waits).
    virtual short events() = 0;
    // Runs inside waitEvent, on the thread of the window system, when poll() saw the
    // descriptor ready (or in error): it reads and answers what came.
    virtual void ready() = 0;
};

class Display {
public:
    virtual ~Display() = default;

    // Native windows. frame is in screen pixels, as NativeWindowSpec says. createWindow answers 0
    // when the desktop cannot make the window (out of memory, a refusing server); the window system
    // then fails CreateWindow rather than keep a window nobody can see.
    virtual NativeWindowId createWindow(const NativeWindowSpec& spec) = 0;
    virtual void destroyWindow(NativeWindowId window) = 0;
    virtual void moveWindow(NativeWindowId window, RECT frame) = 0;
    virtual void showWindow(NativeWindowId window, ShowState state) = 0;
    virtual void setTitle(NativeWindowId window, std::string_view title) = 0;
    // The window system activated this window itself (a new box, a closed box's owner):
    // raise it and give it the keyboard focus of the desktop.
    virtual void activateWindow(NativeWindowId window) = 0;

    // Shows the pixels of dirty (surface coordinates) from the window's framebuffer, whose
    // size is the native window's size.
    virtual void present(NativeWindowId window, const gdi::Surface& surface, RECT dirty) = 0;
    // Where the framebuffer of a top-level window should be allocated so that present() can
    // show it without copying it (memory the display shares with its server); null: the
    // ordinary heap. The memory belongs to the display: every framebuffer allocated from it
    // goes before the display does (the window system ends before its display).
    virtual std::pmr::memory_resource* framebufferMemory() { return nullptr; }

    // Waits at most timeoutMs for the next input event, or with no bound when timeoutMs is
    // kWaitForever; 0 only looks. Returns false when none came; a display may also end an
    // unbounded wait early with false (an in-memory one with nothing scripted does), and
    // does once a watch's ready() ran, so that the queue takes what that posted.
    virtual bool waitEvent(InputEvent& event, uint32_t timeoutMs) = 0;

    // Adds a descriptor for waitEvent to watch until removeWatch. False where this display
    // cannot (it waits inside a library that watches nothing else): the watch is then never
    // called.
    virtual bool addWatch(DescriptorWatch& /*watch*/) { return false; }
    virtual void removeWatch(DescriptorWatch& /*watch*/) {}

    // Milliseconds since the display started; the clock of messages and timers.
    virtual uint32_t now() = 0;

    virtual SIZE screenSize() = 0;
    // Device pixels of the desktop per pixel of the window system (HiDPI), for those who
    // tell another program where a window is on the desktop.
    virtual int scale() const { return 1; }

    // Clipboard text in code page 1252, at most maxBytes of it: the start of a longer text.
    // Another program's text is read with one deadline for the whole transfer, and no more
    // of it than maxBytes needs, whatever the program offers; what does not come in time is
    // no text at all (empty). Our own text is answered from memory.
    virtual std::string clipboardText(size_t maxBytes) = 0;
    virtual void setClipboardText(std::string_view text) = 0;

    // The PRIMARY selection of X desktops (the text last selected, pasted with the middle
    // button), with the same bounds as clipboardText. A display without one has none.
    virtual std::string primaryText(size_t /*maxBytes*/) { return {}; }
    virtual void setPrimaryText(std::string_view /*text*/) {}

    virtual void beep() {}

    // False: the desktop draws no caption or frame for a decorated window (Weston, GNOME on
    // Wayland); the window system then draws the window's own non-client area, and the native
    // window it asks for is the whole window rectangle (frame and caption included), not only
    // the client area. The answer holds for the display's whole life.
    virtual bool decoratesWindows() { return true; }
    // Asks the desktop to move the window with the pointer (the caption was pressed and
    // dragged). The desktop keeps the rest of that press, its release included, to itself.
    virtual void beginMove(NativeWindowId /*window*/) {}
};

} // namespace display
