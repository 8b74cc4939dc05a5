// x11_clipboard.h: a selection of the desktop (CLIPBOARD, or PRIMARY, the text selected
// last) both ways: ours offered whole, large texts included; another program's read within
// the bounds of a SelectionReader.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "x11_atoms.h"
#include "x11_selection_reader.h"

namespace display::x11 {

class Clipboard {
public:
    // As the reader's, and every other event read meanwhile is kept for later in its order.
    using WaitFor = SelectionReader::WaitFor;

    // selection is the one this object stands for; another program's text for us is put
    // into property of owner.
    void init(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t owner,
              xcb_atom_t selection, xcb_atom_t property, WaitFor waitFor);

    // The text in code page 1252 with Windows line ends, at most maxBytes of it; empty when
    // there is none or it did not come in time.
    std::string text(size_t maxBytes);
    // Takes the selection with this UTF-8 text.
    void setText(std::string utf8, xcb_timestamp_t time);

    // The events of this selection and of the properties that carry it. True when taken.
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
    bool continueTransfer(const xcb_property_notify_event_t& notify);
    size_t pieceSize() const;

    xcb_connection_t* m_connection = nullptr;
    const Atoms* m_atoms = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_selection = 0;
    SelectionReader m_reader;
    bool m_owner = false;
    std::string m_text;
    std::list<Transfer> m_transfers;
};

} // namespace display::x11
