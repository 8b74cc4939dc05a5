// x11_clipboard.cpp: owning and reading a selection (CLIPBOARD or PRIMARY).
//
// Owning it, we answer TARGETS, UTF8_STRING, TEXT and STRING (Latin-1); a text larger than
// a request can carry goes in pieces (INCR), whole, however long. Reading it is the
// SelectionReader's: one deadline for the whole transfer and no more than the caller keeps,
// every other event kept for later, so a stuck or flooding owner costs half a second.
#include "x11_clipboard.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "cp1252.h"
#include "line_ends.h"

namespace display::x11 {

namespace {

// Characters above U+00FF are left out, not replaced: U+00E9 becomes the byte 0xE9, while the euro
// sign, U+20AC, disappears.
std::string latin1FromUtf8(std::string_view utf8) {
    std::string out;
    for (const char32_t c : common::decodeUtf8(utf8))
        if (c <= 0xFF) out += static_cast<char>(c);
    return out;
}

} // namespace

void Clipboard::init(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t owner,
                     xcb_atom_t selection, xcb_atom_t property, WaitFor waitFor) {
    m_connection = connection;
    m_atoms = &atoms;
    m_window = owner;
    m_selection = selection;
    m_reader.init(connection, owner, property, {atoms.utf8String, atoms.incr}, std::move(waitFor));
}

// The request limit is counted in units of four bytes. A limit of 65535 units is 262140 bytes and
// gives pieces of 65535 bytes; larger limits are capped at 256 KiB.
size_t Clipboard::pieceSize() const {
    // A quarter of the largest request leaves room for everything else in flight.
    const size_t maxBytes = static_cast<size_t>(xcb_get_maximum_request_length(m_connection)) * 4;
    return std::clamp<size_t>(maxBytes / 4, 4096, 256 * 1024);
}

void Clipboard::setText(std::string utf8, xcb_timestamp_t time) {
    m_text = std::move(utf8);
    xcb_set_selection_owner(m_connection, m_window, m_selection, time);
    m_owner = true;
    xcb_flush(m_connection);
}

std::string Clipboard::text(size_t maxBytes) {
    if (m_owner) {
        // Another program may have taken the selection since; its SelectionClear can still
        // be unread.
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr);
        m_owner = owner && owner->owner == m_window;
        std::free(owner);
        if (m_owner) return common::withCrLf(common::cp1252FromUtf8(m_text)).substr(0, maxBytes);
        m_text.clear();
    }
    return m_reader.read(m_selection, maxBytes);
}

bool Clipboard::handle(const xcb_generic_event_t* event) {
    switch (event->response_type & 0x7F) {
    case XCB_SELECTION_REQUEST: {
        const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event);
        if (request.selection != m_selection) return false;
        answer(request);
        return true;
    }
    case XCB_SELECTION_CLEAR:
        if (reinterpret_cast<const xcb_selection_clear_event_t*>(event)->selection != m_selection)
            return false;
        m_owner = false;
        m_text.clear();
        m_text.shrink_to_fit();
        return true;
    case XCB_PROPERTY_NOTIFY:
        return continueTransfer(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
    default: return false;
    }
}

void Clipboard::answer(const xcb_selection_request_event_t& request) {
    // An old client may name no property: the target's name is then the property.
    const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    const bool put = m_owner && putTarget(request.requestor, property, request.target);
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = put ? property : XCB_NONE;
    xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(m_connection);
}

bool Clipboard::putTarget(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target) {
    if (target == m_atoms->targets) {
        const xcb_atom_t targets[] = {m_atoms->targets, m_atoms->utf8String, m_atoms->text,
                                      XCB_ATOM_STRING};
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM,
                            32, std::size(targets), targets);
        return true;
    }
    std::string data;
    // The type tells the requestor the encoding. TEXT leaves the choice to us, so it is answered
    // as UTF8_STRING.
    xcb_atom_t type = target;
    if (target == m_atoms->utf8String || target == m_atoms->text) {
        data = m_text;
        type = m_atoms->utf8String;
    } else if (target == XCB_ATOM_STRING) {
        data = latin1FromUtf8(m_text);
    } else {
        return false;
    }
    if (data.size() <= pieceSize()) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
                            static_cast<uint32_t>(data.size()), data.data());
        return true;
    }
    // Too large for one request: announce the size, then send a piece each time the
    // requestor deletes the property.
    const uint32_t size = static_cast<uint32_t>(data.size());
    const uint32_t watch = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Deletions in the requestor's window reach us only after this, so it comes before the
    // property is written. Event masks are kept per client, so the requestor's own selection is
    // untouched.
    xcb_change_window_attributes(m_connection, requestor, XCB_CW_EVENT_MASK, &watch);
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, m_atoms->incr, 32,
                        1, &size);
    // A repeated request for the same window and property starts over. An old entry left in the
    // list would be found first by continueTransfer() and send the rest of the old text.
    std::erase_if(m_transfers, [&](const Transfer& t) {
        return t.requestor == requestor && t.property == property;
    });
    m_transfers.push_back(Transfer{requestor, property, type, std::move(data), 0});
    return true;
}

bool Clipboard::continueTransfer(const xcb_property_notify_event_t& notify) {
    if (notify.state != XCB_PROPERTY_DELETE) return false;
    for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
        if (it->requestor != notify.window || it->property != notify.atom) continue;
        const size_t length = std::min(pieceSize(), it->data.size() - it->sent);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, it->requestor, it->property,
                            it->type, 8, static_cast<uint32_t>(length), it->data.data() + it->sent);
        it->sent += length;
        // The empty piece after the last one ends the transfer.
        if (length == 0) {
            const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
            xcb_change_window_attributes(m_connection, it->requestor, XCB_CW_EVENT_MASK, &none);
            m_transfers.erase(it);
        }
        xcb_flush(m_connection);
        return true;
    }
    return false;
}

} // namespace display::x11
