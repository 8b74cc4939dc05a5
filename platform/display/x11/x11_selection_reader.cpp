// x11_selection_reader.cpp: another program's selection, read within a deadline and a size.
#include "x11_selection_reader.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "paste_bounds.h"

namespace display::x11 {

namespace {

int64_t monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A property is read in 32-bit units; a request for more than the server holds is fine.
uint32_t unitsFor(size_t bytes) {
    return static_cast<uint32_t>(std::min<size_t>(bytes / 4 + 1, 0x1FFFFFFF));
}

} // namespace

void SelectionReader::init(xcb_connection_t* connection, xcb_window_t requestor,
                           xcb_atom_t property, Atoms atoms, WaitFor waitFor) {
    m_connection = connection;
    m_window = requestor;
    m_property = property;
    m_atoms = atoms;
    m_waitFor = std::move(waitFor);
}

uint32_t SelectionReader::remaining(int64_t deadline) const {
    return static_cast<uint32_t>(std::max<int64_t>(0, deadline - monotonicMs()));
}

std::string SelectionReader::read(xcb_atom_t selection, size_t maxBytes) {
    const int64_t deadline = monotonicMs() + common::kPasteDeadlineMs;
    const size_t limit = common::rawBytesFor(maxBytes);
    std::string raw;
    bool cut = false;
    switch (fetch(selection, m_atoms.utf8String, limit, deadline, raw, cut)) {
    case Outcome::Text: return common::pastedFromUtf8(raw, maxBytes, cut);
    case Outcome::Failed: return {};
    case Outcome::Refused: break;
    }
    // An owner without UTF-8 may still have Latin-1, in what is left of the time.
    raw.clear();
    if (fetch(selection, XCB_ATOM_STRING, limit, deadline, raw, cut) == Outcome::Text)
        return common::pastedFromLatin1(raw, maxBytes);
    return {};
}

bool SelectionReader::take(size_t limit, xcb_atom_t& type, std::string& raw, bool& more) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, m_window, m_property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, unitsFor(limit)),
                               nullptr);
    // Deleting the property is what asks an INCR owner for its next piece; what we did not
    // read goes with it.
    xcb_delete_property(m_connection, m_window, m_property);
    xcb_flush(m_connection);
    if (!reply) return false;
    type = reply->type;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
    const auto length = static_cast<size_t>(std::max(0, xcb_get_property_value_length(reply)));
    raw.append(bytes, std::min(length, limit));
    more = reply->bytes_after > 0 || length > limit;
    std::free(reply);
    return true;
}

SelectionReader::Outcome SelectionReader::fetch(xcb_atom_t selection, xcb_atom_t target,
                                                size_t limit, int64_t deadline, std::string& raw,
                                                bool& cut) {
    xcb_delete_property(m_connection, m_window, m_property);
    xcb_convert_selection(m_connection, m_window, selection, target, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    // The answer to this request: a late one to an earlier request is not taken for it.
    xcb_generic_event_t* notify = m_waitFor(
        [this, selection, target](const xcb_generic_event_t* e) {
            if ((e->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
            const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
            return n->requestor == m_window && n->selection == selection && n->target == target;
        },
        remaining(deadline));
    if (!notify) return Outcome::Failed;
    const bool refused =
        reinterpret_cast<xcb_selection_notify_event_t*>(notify)->property == XCB_NONE;
    std::free(notify);
    if (refused) return Outcome::Refused;

    xcb_atom_t type = XCB_NONE;
    bool more = false;
    if (!take(limit, type, raw, more)) return Outcome::Failed;
    if (type != m_atoms.incr) {
        cut = more;
        return Outcome::Text;
    }
    // Pieces: each arrives as a new value of the property, which we read and delete; an
    // empty piece ends the text. Once we hold all we can keep, the rest is taken and dropped
    // unread until the owner ends, so that it is free to answer the next paste; an owner that
    // never ends is left when the deadline comes, with what we kept.
    raw.clear();
    for (;;) {
        xcb_generic_event_t* piece = m_waitFor(
            [this](const xcb_generic_event_t* e) {
                if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                return p->window == m_window && p->atom == m_property &&
                       p->state == XCB_PROPERTY_NEW_VALUE;
            },
            remaining(deadline));
        const bool full = raw.size() >= limit;
        if (!piece) {
            cut = full;
            return full ? Outcome::Text : Outcome::Failed;
        }
        std::free(piece);
        const size_t before = raw.size();
        if (!take(limit - before, type, raw, more)) {
            cut = full;
            return full ? Outcome::Text : Outcome::Failed;
        }
        if (raw.size() == before && !more) return Outcome::Text;
        if (raw.size() >= limit && more) cut = true;
    }
}

} // namespace display::x11
