// x11_placement.cpp: frame widths from the window manager, and windows moved to fit them.
#include "x11_placement.h"

#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>

namespace display::x11 {

namespace {

int16_t clamp16(long value) {
    return static_cast<int16_t>(std::clamp<long>(value, -0x8000, 0x7FFF));
}

xcb_get_property_cookie_t askCardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom,
                                       uint32_t count) {
    return xcb_get_property(c, 0, window, atom, XCB_ATOM_CARDINAL, 0, count);
}

// The reply of a request sent earlier, taken only if it has come; null while it has not, or
// when an error came instead (then the cookie is spent too).
template <class Reply, class Cookie>
Reply* replyIfCome(xcb_connection_t* c, std::optional<Cookie>& cookie) {
    if (!cookie) return nullptr;
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(c, cookie->sequence, &reply, &error)) {
        if (!xcb_connection_has_error(c)) return nullptr;
    }
    cookie.reset();
    std::free(error);
    return static_cast<Reply*>(reply);
}

// The reply of a request whose answer is needed now. Sent long before, it has come already.
xcb_get_property_reply_t* replyNow(xcb_connection_t* c,
                                   std::optional<xcb_get_property_cookie_t>& cookie) {
    if (!cookie) return nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, *cookie, nullptr);
    cookie.reset();
    return reply;
}

void discard(xcb_connection_t* c, unsigned int sequence) {
    xcb_discard_reply(c, sequence);
}

} // namespace

POINT clientOnWorkArea(RECT client, const FrameExtents& frame, RECT workArea) {
    const long width = client.right - client.left + frame.left + frame.right;
    const long height = client.bottom - client.top + frame.top + frame.bottom;
    long left = client.left - frame.left;
    long top = client.top - frame.top;
    // The far edges first, then the near ones, so that a frame larger than the work area
    // keeps its caption and left edge on it.
    left = std::max<long>(std::min<long>(left, workArea.right - width), workArea.left);
    top = std::max<long>(std::min<long>(top, workArea.bottom - height), workArea.top);
    return POINT{clamp16(left + frame.left), clamp16(top + frame.top)};
}

RECT workAreaFrom(const uint32_t* areas, size_t areaValues, const uint32_t* current,
                  size_t currentValues, RECT screen) {
    size_t desktop = currentValues > 0 ? current[0] : 0;
    if ((desktop + 1) * 4 > areaValues) desktop = 0;
    if (areaValues < 4) return screen;
    const uint32_t* area = areas + desktop * 4;
    if (area[2] == 0 || area[3] == 0) return screen;
    // A desktop may claim more than the screen: only the part on the screen holds windows.
    const RECT claimed{clamp16(area[0]), clamp16(area[1]), clamp16(long{area[0]} + area[2]),
                       clamp16(long{area[1]} + area[3])};
    const RECT onScreen{std::max(claimed.left, screen.left), std::max(claimed.top, screen.top),
                        std::min(claimed.right, screen.right),
                        std::min(claimed.bottom, screen.bottom)};
    if (onScreen.left >= onScreen.right || onScreen.top >= onScreen.bottom) return screen;
    return onScreen;
}

void Placement::init(xcb_connection_t* connection, const xcb_screen_t* screen, const Atoms& atoms) {
    m_connection = connection;
    m_root = screen->root;
    m_atoms = atoms;
    m_screen = RECT{0, 0, clamp16(screen->width_in_pixels), clamp16(screen->height_in_pixels)};
    // Asked now and read when a frame is first known, by when the answers have long come.
    if (atoms.netWorkarea != 0)
        m_areasReply = askCardinals(connection, m_root, atoms.netWorkarea, 1024);
    if (atoms.netCurrentDesktop != 0)
        m_currentReply = askCardinals(connection, m_root, atoms.netCurrentDesktop, 1);
    if (atoms.netSupported != 0)
        m_supportedReply =
            xcb_get_property(connection, 0, m_root, atoms.netSupported, XCB_ATOM_ATOM, 0, 4096);
}

RECT Placement::workArea() {
    if (!m_workArea) {
        xcb_get_property_reply_t* areas = replyNow(m_connection, m_areasReply);
        xcb_get_property_reply_t* current = replyNow(m_connection, m_currentReply);
        const auto values = [](xcb_get_property_reply_t* r) {
            return r && r->format == 32 ? static_cast<const uint32_t*>(xcb_get_property_value(r))
                                        : nullptr;
        };
        const auto count = [](xcb_get_property_reply_t* r) -> size_t {
            return r && r->format == 32 ? static_cast<size_t>(xcb_get_property_value_length(r)) / 4
                                        : 0;
        };
        m_workArea =
            workAreaFrom(values(areas), count(areas), values(current), count(current), m_screen);
        std::free(areas);
        std::free(current);
    }
    return *m_workArea;
}

bool Placement::managerTellsFrames() {
    if (!m_managerTellsFrames) {
        xcb_get_property_reply_t* supported = replyNow(m_connection, m_supportedReply);
        bool tells = false;
        if (supported && supported->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported));
            const int n = xcb_get_property_value_length(supported) / 4;
            tells = std::find(atoms, atoms + n, m_atoms.netFrameExtents) != atoms + n;
        }
        std::free(supported);
        m_managerTellsFrames = tells;
    }
    return *m_managerTellsFrames;
}

POINT Placement::place(xcb_window_t window, RECT client, bool owned) {
    Framed& framed = m_windows[window];
    framed.client = client;
    framed.owned = owned;
    const std::optional<FrameExtents>& frame =
        framed.extents ? framed.extents : m_lastFrame[owned ? 1 : 0];
    framed.placed =
        frame ? clientOnWorkArea(client, *frame, workArea()) : POINT{client.left, client.top};
    return framed.placed;
}

void Placement::beforeMap(xcb_window_t window) {
    if (m_atoms.netRequestFrameExtents == 0) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_atoms.netRequestFrameExtents;
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

void Placement::forget(xcb_window_t window) {
    const auto found = m_windows.find(window);
    if (found == m_windows.end()) return;
    Framed& f = found->second;
    if (f.extentsReply) discard(m_connection, f.extentsReply->sequence);
    if (f.frameGeometry) discard(m_connection, f.frameGeometry->sequence);
    if (f.frameTree) discard(m_connection, f.frameTree->sequence);
    m_windows.erase(found);
}

void Placement::onPropertyNotify(const xcb_property_notify_event_t& event) {
    const auto found = m_windows.find(event.window);
    if (found == m_windows.end() || event.atom != m_atoms.netFrameExtents ||
        event.state != XCB_PROPERTY_NEW_VALUE)
        return;
    Framed& f = found->second;
    if (f.extentsReply) discard(m_connection, f.extentsReply->sequence);
    f.extentsReply = askCardinals(m_connection, event.window, m_atoms.netFrameExtents, 4);
    xcb_flush(m_connection);
}

void Placement::onReparentNotify(const xcb_reparent_notify_event_t& event) {
    const auto found = m_windows.find(event.window);
    if (found == m_windows.end() || event.parent == m_root || managerTellsFrames()) return;
    Framed& f = found->second;
    f.inFrame = POINT{event.x, event.y};
    if (f.frameGeometry) discard(m_connection, f.frameGeometry->sequence);
    if (f.frameTree) discard(m_connection, f.frameTree->sequence);
    f.frameGeometry = xcb_get_geometry(m_connection, event.parent);
    f.frameTree = xcb_query_tree(m_connection, event.parent);
    xcb_flush(m_connection);
}

void Placement::takeReplies() {
    for (auto& [window, framed] : m_windows) {
        if (auto* reply =
                replyIfCome<xcb_get_property_reply_t>(m_connection, framed.extentsReply)) {
            if (reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
                const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
                const auto side = [](uint32_t value) {
                    return static_cast<int>(std::min<uint32_t>(value, 0x7FFF));
                };
                framed.fromEwmh = true;
                settle(window, framed,
                       FrameExtents{side(v[0]), side(v[1]), side(v[2]), side(v[3])});
            }
            std::free(reply);
        }
        takeFrameGeometry(window, framed);
    }
}

// Without EWMH the frame is the window's new parent, if that is a child of the root: its
// outer edges, border included, less where the window sits in it.
void Placement::takeFrameGeometry(xcb_window_t window, Framed& framed) {
    if (auto* geometry = replyIfCome<xcb_get_geometry_reply_t>(m_connection, framed.frameGeometry))
        framed.geometry.reset(geometry);
    if (auto* tree = replyIfCome<xcb_query_tree_reply_t>(m_connection, framed.frameTree))
        framed.tree.reset(tree);
    if (!framed.geometry || !framed.tree) return;
    const xcb_get_geometry_reply_t& geometry = *framed.geometry;
    const bool topLevel = framed.tree->parent == m_root;
    if (topLevel && !framed.fromEwmh) {
        const int border = geometry.border_width;
        const int width = framed.client.right - framed.client.left;
        const int height = framed.client.bottom - framed.client.top;
        const FrameExtents extents{
            border + framed.inFrame.x, geometry.width + border - framed.inFrame.x - width,
            border + framed.inFrame.y, geometry.height + border - framed.inFrame.y - height};
        if (extents.left >= 0 && extents.right >= 0 && extents.top >= 0 && extents.bottom >= 0)
            settle(window, framed, extents);
    }
    framed.geometry.reset();
    framed.tree.reset();
}

void Placement::settle(xcb_window_t window, Framed& framed, const FrameExtents& extents) {
    framed.extents = extents;
    m_lastFrame[framed.owned ? 1 : 0] = extents;
    const POINT at = clientOnWorkArea(framed.client, extents, workArea());
    if (at.x == framed.placed.x && at.y == framed.placed.y) return;
    framed.placed = at;
    const uint32_t values[] = {static_cast<uint32_t>(at.x), static_cast<uint32_t>(at.y)};
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(m_connection);
}

} // namespace display::x11
