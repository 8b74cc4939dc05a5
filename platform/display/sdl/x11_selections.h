// x11_selections.h: another program's CLIPBOARD and PRIMARY, read on an X connection of our
// own while SDL shows the windows on X11.
//
// SDL_GetClipboardText waits for the owner as long as it sends (a second for each piece) and
// takes all it sends, so an owner that never ends or sends gigabytes freezes or floods the
// program; SDL has no call with a bound. On X11 we therefore read the selections ourselves,
// with the X11 backend's SelectionReader and its bounds, on a connection of our own: SDL's
// Xlib connection is SDL's, and a second thread on it would race SDL's own reading. What is
// ours is still offered through SDL, which keeps answering other programs for us.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>

#include "x11_selection_reader.h"

namespace display::sdl {

class X11Selections {
public:
    // Null when the X server does not answer (then no other program's text can be read).
    static std::unique_ptr<X11Selections> open();
    ~X11Selections();

    X11Selections(const X11Selections&) = delete;
    X11Selections& operator=(const X11Selections&) = delete;

    // The window that owns the selection now; 0 when none does.
    uint32_t owner(bool primary);
    // Whether two windows were made by the same X client (SDL's, when one is SDL's).
    bool sameClient(uint32_t a, uint32_t b) const;
    // Another program's text of the selection, in code page 1252 with Windows line ends, at
    // most maxBytes; empty when there is none or it did not come in time.
    std::string read(bool primary, size_t maxBytes);

private:
    X11Selections() = default;
    xcb_generic_event_t* waitFor(const std::function<bool(const xcb_generic_event_t*)>& matches,
                                 uint32_t timeoutMs);
    xcb_atom_t selectionAtom(bool primary) const {
        return primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : m_clipboard;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = 0;
    x11::SelectionReader m_clipboardReader;
    x11::SelectionReader m_primaryReader;
};

} // namespace display::sdl
