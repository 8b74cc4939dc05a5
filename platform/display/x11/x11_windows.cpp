// x11_windows.cpp: the program's top-level windows and what a window manager reads on them.
//
// Every window has a fixed size (equal minimum and maximum in WM_NORMAL_HINTS), sits where
// the window system puts its client area (static gravity), belongs to the program's group,
// and says who it is: WM_CLASS, _NET_WM_NAME, _NET_WM_PID with WM_CLIENT_MACHINE, the icon.
// A window with an owner (a message box, the colour chooser) is transient for that owner and
// a dialog; no window is ever transient for the root.
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "cp1252.h"
#include "display/x11_display.h"
#include "x11_state.h"

namespace display {

namespace {

constexpr char kWmClass[] = "quorvalent\0quorvalent"; // instance, then class

// ICCCM's WM_SIZE_HINTS flags and WM_HINTS flags and states.
constexpr uint32_t kUSPosition = 1, kUSSize = 2, kPPosition = 4, kPSize = 8, kPMinSize = 16,
                   kPMaxSize = 32, kPWinGravity = 512;
constexpr uint32_t kInputHint = 1, kStateHint = 2, kWindowGroupHint = 64;
constexpr uint32_t kNormalState = 1, kIconicState = 3;

int16_t clampToInt16(int value, int smallest) {
    return static_cast<int16_t>(std::clamp(value, smallest, 0x7FFF));
}

// A native window is at least one pixel wide and high, whatever the frame says.
SIZE sizeOf(RECT frame) {
    return SIZE{clampToInt16(frame.right - frame.left, 1),
                clampToInt16(frame.bottom - frame.top, 1)};
}

// Latin-1 for WM_NAME where the title has no other characters, else UTF-8.
bool latin1Only(std::string_view utf8) {
    for (const char32_t c : common::decodeUtf8(utf8))
        if (c > 0xFF) return false;
    return true;
}

std::string latin1Of(std::string_view utf8) {
    std::string out;
    for (const char32_t c : common::decodeUtf8(utf8)) out += static_cast<char>(c);
    return out;
}

} // namespace

void X11Display::State::setProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                    uint8_t format, uint32_t count, const void* data) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, format, count,
                        data);
}

void X11Display::State::setTitleProperties(xcb_window_t window, std::string_view title) {
    const std::string utf8 = common::utf8FromCp1252(title);
    const auto length = static_cast<uint32_t>(utf8.size());
    setProperty(window, atoms.netWmName, atoms.utf8String, 8, length, utf8.data());
    setProperty(window, atoms.netWmIconName, atoms.utf8String, 8, length, utf8.data());
    if (latin1Only(utf8)) {
        const std::string latin1 = latin1Of(utf8);
        setProperty(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                    static_cast<uint32_t>(latin1.size()), latin1.data());
        setProperty(window, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                    static_cast<uint32_t>(latin1.size()), latin1.data());
    } else {
        setProperty(window, XCB_ATOM_WM_NAME, atoms.utf8String, 8, length, utf8.data());
        setProperty(window, XCB_ATOM_WM_ICON_NAME, atoms.utf8String, 8, length, utf8.data());
    }
}

RECT X11Display::State::deviceRect(RECT frame, SIZE size) const {
    const auto device = [this](int v) {
        return static_cast<int16_t>(std::clamp(v * scale, -0x8000, 0x7FFF));
    };
    return RECT{device(frame.left), device(frame.top), device(frame.left + size.cx),
                device(frame.top + size.cy)};
}

void X11Display::State::setSizeHints(xcb_window_t window, RECT frame, SIZE size) {
    const uint32_t width = static_cast<uint32_t>(size.cx * scale);
    const uint32_t height = static_cast<uint32_t>(size.cy * scale);
    uint32_t hints[18] = {};
    hints[0] = kUSPosition | kPPosition | kUSSize | kPSize | kPMinSize | kPMaxSize | kPWinGravity;
    hints[1] = static_cast<uint32_t>(frame.left * scale);
    hints[2] = static_cast<uint32_t>(frame.top * scale);
    hints[3] = width;
    hints[4] = height;
    hints[5] = hints[7] = width;  // min and max width
    hints[6] = hints[8] = height; // min and max height
    hints[17] = XCB_GRAVITY_STATIC;
    setProperty(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
}

NativeWindowId X11Display::createWindow(const NativeWindowSpec& spec) {
    xcb_connection_t* c = m->connection;
    const SIZE size = sizeOf(spec.frame);
    const xcb_window_t window = xcb_generate_id(c);
    if (!m->placementStarted) {
        m->placement.init(c, m->screen, m->atoms);
        m->placementStarted = true;
    }
    const bool owned = m->known(spec.owner);
    const POINT at = m->placement.place(window, m->deviceRect(spec.frame, size), owned);
    // No background: what the window shows before its first present is what was there, not
    // a flash of another colour; Expose then asks for the pixels.
    const uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                            XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_KEY_PRESS |
                            XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
                            XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                            XCB_EVENT_MASK_PROPERTY_CHANGE; // _NET_FRAME_EXTENTS
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_GRAVITY_BIT_FORGET, events};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, m->screen->root, at.x, at.y,
                      static_cast<uint16_t>(size.cx * m->scale),
                      static_cast<uint16_t>(size.cy * m->scale), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      m->screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK, values);

    m->setTitleProperties(window, spec.title);
    m->setProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kWmClass, kWmClass);
    const uint32_t pid = static_cast<uint32_t>(getpid());
    m->setProperty(window, m->atoms.netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    if (!m->hostName.empty())
        m->setProperty(window, m->atoms.wmClientMachine, XCB_ATOM_STRING, 8,
                       static_cast<uint32_t>(m->hostName.size()), m->hostName.data());
    const xcb_atom_t protocols[] = {m->atoms.wmDeleteWindow, m->atoms.netWmPing};
    m->setProperty(window, m->atoms.wmProtocols, XCB_ATOM_ATOM, 32, std::size(protocols),
                   protocols);
    m->setSizeHints(window, spec.frame, size);
    const uint32_t wmHints[9] = {
        kInputHint | kStateHint | kWindowGroupHint, 1, kNormalState, 0, 0, 0, 0, 0, m->helper};
    m->setProperty(window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, wmHints);

    // Only a hint to the window manager; the disabled owner is the window system's.
    if (owned) {
        const xcb_window_t owner = spec.owner;
        m->setProperty(window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    }
    const xcb_atom_t type = owned ? m->atoms.netWmWindowTypeDialog : m->atoms.netWmWindowTypeNormal;
    m->setProperty(window, m->atoms.netWmWindowType, XCB_ATOM_ATOM, 32, 1, &type);
    if (!m->icon.empty())
        m->setProperty(window, m->atoms.netWmIcon, XCB_ATOM_CARDINAL, 32,
                       static_cast<uint32_t>(m->icon.size()), m->icon.data());
    // flags: decorations given; decorations: all or none.
    const uint32_t motif[5] = {2, 0, spec.decorated ? 1u : 0u, 0, 0};
    m->setProperty(window, m->atoms.motifWmHints, m->atoms.motifWmHints, 32, 5, motif);
    m->windows[window] = State::Window{size, owned};
    xcb_flush(c);
    return window;
}

void X11Display::destroyWindow(NativeWindowId window) {
    if (!m->known(window)) return;
    xcb_destroy_window(m->connection, window);
    xcb_flush(m->connection);
    m->presenter.forget(window);
    m->windows.erase(window);
    m->placement.forget(window);
    std::erase_if(m->pending, [window](const InputEvent& e) { return e.window == window; });
}

void X11Display::moveWindow(NativeWindowId window, RECT frame) {
    const auto found = m->windows.find(window);
    if (window == 0 || found == m->windows.end()) return;
    const SIZE size = sizeOf(frame);
    found->second.size = size;
    // The hints first: a window manager holds a fixed-size window to its old size.
    m->setSizeHints(window, frame, size);
    const POINT at = m->placement.place(window, m->deviceRect(frame, size), found->second.owned);
    const uint32_t values[] = {static_cast<uint32_t>(at.x), static_cast<uint32_t>(at.y),
                               static_cast<uint32_t>(size.cx * m->scale),
                               static_cast<uint32_t>(size.cy * m->scale)};
    xcb_configure_window(m->connection, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(m->connection);
}

void X11Display::showWindow(NativeWindowId window, ShowState state) {
    if (!m->known(window)) return;
    xcb_connection_t* c = m->connection;
    switch (state) {
    case ShowState::Hidden: xcb_unmap_window(c, window); break;
    case ShowState::Normal:
        m->placement.beforeMap(window);
        xcb_map_window(c, window);
        // Without a window manager nothing gives the new window the keyboard; with one, the
        // request fails harmlessly while the manager maps the window itself.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        break;
    case ShowState::Minimized: {
        // Without a window manager nothing minimises a window: it stays shown.
        m->placement.beforeMap(window);
        xcb_map_window(c, window);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m->atoms.wmChangeState;
        message.data.data32[0] = kIconicState;
        xcb_send_event(c, 0, m->screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        break;
    }
    }
    xcb_flush(c);
}

void X11Display::setTitle(NativeWindowId window, std::string_view title) {
    if (!m->known(window)) return;
    m->setTitleProperties(window, title);
    xcb_flush(m->connection);
}

void X11Display::activateWindow(NativeWindowId window) {
    if (!m->known(window)) return;
    xcb_connection_t* c = m->connection;
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // A window manager moves the focus when asked; without one only the focus request does.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m->atoms.netActiveWindow;
    message.data.data32[0] = 1; // from an application
    message.data.data32[1] = m->lastUserTime;
    xcb_send_event(c, 0, m->screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(c);
}

} // namespace display
