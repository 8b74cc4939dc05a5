// x11_selections.cpp: an X connection of our own that only ever reads selections.
#include "x11_selections.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>

namespace display::sdl {

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* connection, std::string_view name) {
    return xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
}

} // namespace

std::unique_ptr<X11Selections> X11Selections::open() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    std::unique_ptr<X11Selections> s(new X11Selections);
    s->m_connection = connection;
    const xcb_intern_atom_cookie_t cookies[] = {
        askAtom(connection, "CLIPBOARD"), askAtom(connection, "UTF8_STRING"),
        askAtom(connection, "INCR"), askAtom(connection, "QUORVALENT_CLIPBOARD"),
        askAtom(connection, "QUORVALENT_PRIMARY")};
    xcb_atom_t atoms[std::size(cookies)] = {};
    for (size_t i = 0; i < std::size(cookies); ++i) atoms[i] = internAtom(connection, cookies[i]);
    if (std::find(std::begin(atoms), std::end(atoms), XCB_NONE) != std::end(atoms)) return nullptr;
    s->m_clipboard = atoms[0];

    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
         xcb_screen_next(&screens), --screenNumber)
        if (screenNumber == 0) screen = screens.data;
    if (!screen) return nullptr;
    s->m_window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, s->m_window, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    X11Selections* raw = s.get();
    const auto waitFor = [raw](const std::function<bool(const xcb_generic_event_t*)>& matches,
                               uint32_t timeoutMs) { return raw->waitFor(matches, timeoutMs); };
    const x11::SelectionReader::Atoms readerAtoms{atoms[1], atoms[2]};
    s->m_clipboardReader.init(connection, s->m_window, atoms[3], readerAtoms, waitFor);
    s->m_primaryReader.init(connection, s->m_window, atoms[4], readerAtoms, waitFor);
    xcb_flush(connection);
    return s;
}

X11Selections::~X11Selections() {
    if (m_connection) xcb_disconnect(m_connection);
}

xcb_generic_event_t*
X11Selections::waitFor(const std::function<bool(const xcb_generic_event_t*)>& matches,
                       uint32_t timeoutMs) {
    // Nothing else comes on this connection that anyone waits for: the rest is dropped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if (matches(event)) return event;
            std::free(event);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (xcb_connection_has_error(m_connection) || left <= 0) return nullptr;
        xcb_flush(m_connection);
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left));
    }
}

uint32_t X11Selections::owner(bool primary) {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, selectionAtom(primary)), nullptr);
    const xcb_window_t owner = reply ? reply->owner : XCB_NONE;
    std::free(reply);
    return owner;
}

bool X11Selections::sameClient(uint32_t a, uint32_t b) const {
    // Every id a client makes carries the client's resource base in the bits outside the mask.
    const uint32_t mask = xcb_get_setup(m_connection)->resource_id_mask;
    return a != 0 && b != 0 && (a & ~mask) == (b & ~mask);
}

std::string X11Selections::read(bool primary, size_t maxBytes) {
    return (primary ? m_primaryReader : m_clipboardReader).read(selectionAtom(primary), maxBytes);
}

} // namespace display::sdl
