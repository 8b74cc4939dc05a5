// x11_selection_reader.h: reading another program's selection (CLIPBOARD or PRIMARY) within
// bounds that the owner cannot stretch.
//
// The owner decides what it sends and when: in one property or in pieces (INCR), a byte at a
// time or megabytes as fast as we take them, or never the last piece. The reader asks for
// UTF8_STRING, then STRING, under one deadline for the whole transfer (common::
// kPasteDeadlineMs), and reads each property with a length limit, so that no more than the
// caller can keep is ever held in memory: the server keeps the rest.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <string>

namespace display::x11 {

class SelectionReader {
public:
    // Waits for the next event that matches, at most timeoutMs; null when none came. The
    // caller frees it.
    using WaitFor = std::function<xcb_generic_event_t*(
        const std::function<bool(const xcb_generic_event_t*)>& matches, uint32_t timeoutMs)>;

    struct Atoms {
        xcb_atom_t utf8String = 0;
        xcb_atom_t incr = 0;
    };

    // requestor is our window, with PropertyChange events selected, on which the owner puts
    // the text in property.
    void init(xcb_connection_t* connection, xcb_window_t requestor, xcb_atom_t property,
              Atoms atoms, WaitFor waitFor);

    // The selection's text in code page 1252 with Windows line ends, at most maxBytes of it
    // (the start of a longer text); empty when there is none, the owner refuses, or the
    // deadline passes first.
    std::string read(xcb_atom_t selection, size_t maxBytes);

private:
    enum class Outcome { Text, Refused, Failed };
    // The raw bytes of target, at most limit of them (cut when there were more).
    Outcome fetch(xcb_atom_t selection, xcb_atom_t target, size_t limit, int64_t deadline,
                  std::string& raw, bool& cut);
    // Reads the property, at most limit bytes more into raw, and deletes it. False when the
    // server refused.
    bool take(size_t limit, xcb_atom_t& type, std::string& raw, bool& more);
    uint32_t remaining(int64_t deadline) const;

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_property = 0;
    Atoms m_atoms;
    WaitFor m_waitFor;
};

} // namespace display::x11
