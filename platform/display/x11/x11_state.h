// x11_state.h: what an X11Display holds: the connection, its windows and its parts.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "descriptor_watches.h"
#include "display/x11_display.h"
#include "x11_atoms.h"
#include "x11_clipboard.h"
#include "x11_keyboard.h"
#include "x11_placement.h"
#include "x11_presenter.h"

namespace display {

struct X11Display::State {
    struct Window {
        SIZE size{};        // client size in window-system pixels
        bool owned = false; // transient for another of our windows
    };

    ~State();

    // Milliseconds on the monotonic clock since the display opened.
    uint32_t sinceStart() const;

    // The next event read from the server, or kept from earlier; null when none is there now.
    xcb_generic_event_t* nextEvent();
    // Waits for the fd of the connection, a signal or a watch, at most timeoutMs (UINT32_MAX:
    // no bound), and runs the watches that are ready. False when a signal came; watched
    // tells whether a watch ran.
    bool sleep(uint32_t timeoutMs, bool& watched);
    xcb_generic_event_t* waitFor(const std::function<bool(const xcb_generic_event_t*)>& matches,
                                 uint32_t timeoutMs);
    // Turns one event into input events on pending; the others change state or are dropped.
    void translate(const xcb_generic_event_t* event);
    void translateKey(const xcb_key_press_event_t& key, bool pressed);
    void translateButton(const xcb_button_press_event_t& button, bool pressed);
    void translateClientMessage(const xcb_client_message_event_t& message);
    InputEvent eventFor(EventType type, xcb_window_t window) const;
    int toWindowPixels(int devicePixels) const;

    bool known(NativeWindowId window) const { return window != 0 && windows.contains(window); }
    void setProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format,
                     uint32_t count, const void* data);
    void setTitleProperties(xcb_window_t window, std::string_view title);
    void setSizeHints(xcb_window_t window, RECT frame, SIZE size);
    // The client area at frame's top-left with this size, in device pixels.
    RECT deviceRect(RECT frame, SIZE size) const;

    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    x11::Atoms atoms;
    x11::Presenter presenter;
    x11::Keyboard keyboard;
    x11::Clipboard clipboard;
    x11::Clipboard primary; // our addition beside the Windows clipboard, as X programs have it
    // Started with the first window: no request of it goes out before one is made.
    x11::Placement placement;
    bool placementStarted = false;
    int scale = 1;
    int64_t startMs = 0;
    // Owns the selection and leads the group of our windows; never shown.
    xcb_window_t helper = 0;
    std::unordered_map<NativeWindowId, Window> windows;
    std::vector<uint32_t> icon;
    std::string hostName;
    // Events read while waiting for a particular one, in their order.
    std::deque<xcb_generic_event_t*> kept;
    // Input events one server event gave beyond the first.
    std::deque<InputEvent> pending;
    // What else the wait watches (the accessibility bridge's bus).
    DescriptorWatches watches;
    // The server time of the newest user input: what taking the selection is stamped with.
    xcb_timestamp_t lastUserTime = XCB_CURRENT_TIME;
    bool lostReported = false; // the connection broke: ConnectionLost once, then nothing
};

} // namespace display
