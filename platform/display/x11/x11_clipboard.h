// x11_clipboard.h: the clipboard as the CLIPBOARD selection, both ways, large texts included.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>

#include "x11_atoms.h"

namespace display::x11 {

class Clipboard {
public:
    // Waits for the next event that matches, at most timeoutMs; every other event read
    // meanwhile is kept for later in its order. Null when none came. The caller frees it.
    using WaitFor = std::function<xcb_generic_event_t*(
        const std::function<bool(const xcb_generic_event_t*)>& matches, uint32_t timeoutMs)>;

    void init(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t owner,
              WaitFor waitFor);

    // The text in UTF-8 with the desktop's line ends; empty when there is none.
    std::string text();
    // Takes the selection with this UTF-8 text.
    void setText(std::string utf8, xcb_timestamp_t time);

    // The events of selections and of the properties that carry them. True when taken.
    bool handle(const xcb_generic_event_t* event);

private:
    // A large text handed over in pieces (INCR), one each time the requestor deletes the
    // property it read.
    struct Transfer {
        xcb_window_t requestor;
        xcb_atom_t property;
        xcb_atom_t type;
        std::string data;
        size_t sent = 0;
    };

    void answer(const xcb_selection_request_event_t& request);
    bool putTarget(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target);
    void continueTransfer(const xcb_property_notify_event_t& notify);
    // Asks the owner for target; the text, or none when it refuses or does not answer.
    bool fetch(xcb_atom_t target, std::string& text);
    size_t pieceSize() const;

    xcb_connection_t* m_connection = nullptr;
    const Atoms* m_atoms = nullptr;
    xcb_window_t m_window = 0;
    WaitFor m_waitFor;
    bool m_owner = false;
    std::string m_text;
    std::list<Transfer> m_transfers;
};

} // namespace display::x11
