// hostile_clipboard_owner.cpp: a clipboard owner that answers a paste as a hostile or broken
// program would, for the tests that check a paste stays bounded in time and memory.
//
// HOSTILE_MODE says how (the tests start it as a child with no arguments):
//   slow-incr   announces a huge text in pieces (INCR), then sends a 1-byte piece 0.6 s
//               after each one is taken, never the last one
//   fast-incr   the same with 200 KB pieces as fast as they are taken
//   huge        64 MB in one property
//
// Every text starts with "LEVEL\n" (HOSTILE_LEVEL, "25" unless told),
// so a paste that keeps only the first line of what fits pastes LEVEL. The owner takes the
// CLIPBOARD selection, prints "ready" on standard error and answers until its X server ends.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum class Mode { SlowIncr, FastIncr, Huge };

constexpr size_t kFastPiece = 200 * 1024;
constexpr size_t kHugeText = 64 * 1024 * 1024;
constexpr auto kSlowPause = std::chrono::milliseconds(600);

xcb_atom_t atom(xcb_connection_t* c, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return a;
}

struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    size_t pieces = 0;
    bool due = false;          // the requestor took the last piece
    Clock::time_point dueAt{}; // when the next piece goes out (slow mode)
};

class Owner {
public:
    Owner(xcb_connection_t* c, xcb_window_t window, Mode mode, std::string level)
        : m_c(c), m_window(window), m_mode(mode), m_first(std::move(level) + "\n") {
        m_targets = atom(c, "TARGETS");
        m_utf8 = atom(c, "UTF8_STRING");
        m_incr = atom(c, "INCR");
        m_clipboard = atom(c, "CLIPBOARD");
    }

    void take() {
        xcb_set_selection_owner(m_c, m_window, m_clipboard, XCB_CURRENT_TIME);
        xcb_flush(m_c);
    }

    void run() {
        const int fd = xcb_get_file_descriptor(m_c);
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                handle(e);
                std::free(e);
            }
            if (xcb_connection_has_error(m_c)) return;
            sendDuePieces();
            xcb_flush(m_c);
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, nextTimeout());
        }
    }

private:
    void handle(const xcb_generic_event_t* e) {
        switch (e->response_type & 0x7F) {
        case XCB_SELECTION_REQUEST:
            answer(*reinterpret_cast<const xcb_selection_request_event_t*>(e));
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto& p = *reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p.state != XCB_PROPERTY_DELETE) break;
            for (Transfer& t : m_transfers)
                if (t.requestor == p.window && t.property == p.atom && !t.due) {
                    t.due = true;
                    t.dueAt = Clock::now() + (m_mode == Mode::SlowIncr && t.pieces > 0
                                                  ? kSlowPause
                                                  : std::chrono::milliseconds(0));
                }
            break;
        }
        default: break;
        }
    }

    void answer(const xcb_selection_request_event_t& r) {
        xcb_atom_t property = r.property == XCB_NONE ? r.target : r.property;
        if (r.target == m_targets) {
            const xcb_atom_t targets[] = {m_targets, m_utf8, XCB_ATOM_STRING};
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_ATOM,
                                32, 3, targets);
        } else if (r.target == m_utf8 || r.target == XCB_ATOM_STRING) {
            if (m_mode == Mode::Huge) {
                putHuge(r.requestor, property, r.target);
            } else {
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(m_c, r.requestor, XCB_CW_EVENT_MASK, &events);
                const uint32_t size = 0x7FFFFFFF;
                xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, r.requestor, property, m_incr, 32,
                                    1, &size);
                m_transfers.push_back({r.requestor, property, r.target});
            }
        } else {
            property = XCB_NONE;
        }
        xcb_selection_notify_event_t n{};
        n.response_type = XCB_SELECTION_NOTIFY;
        n.time = r.time;
        n.requestor = r.requestor;
        n.selection = r.selection;
        n.target = r.target;
        n.property = property;
        xcb_send_event(m_c, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&n));
        xcb_flush(m_c);
    }

    // One property of 64 MB, written in as many requests as the server's limit needs.
    void putHuge(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type) {
        const size_t most = std::min<size_t>(
            static_cast<size_t>(xcb_get_maximum_request_length(m_c)) * 4 - 64, 8 * 1024 * 1024);
        std::string text = m_first;
        text.resize(kHugeText, 'x');
        for (size_t at = 0; at < text.size(); at += most) {
            const size_t length = std::min(most, text.size() - at);
            xcb_change_property(m_c, at == 0 ? XCB_PROP_MODE_REPLACE : XCB_PROP_MODE_APPEND,
                                requestor, property, type, 8, static_cast<uint32_t>(length),
                                text.data() + at);
        }
    }

    void sendDuePieces() {
        const auto now = Clock::now();
        for (Transfer& t : m_transfers) {
            if (!t.due || now < t.dueAt) continue;
            std::string piece;
            if (m_mode == Mode::FastIncr) {
                piece = t.pieces == 0 ? m_first : std::string();
                piece.resize(kFastPiece, 'x');
            } else {
                piece = t.pieces < m_first.size() ? m_first.substr(t.pieces, 1) : "x";
            }
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, t.requestor, t.property, t.type, 8,
                                static_cast<uint32_t>(piece.size()), piece.data());
            ++t.pieces;
            t.due = false;
        }
    }

    int nextTimeout() const {
        int timeout = -1;
        const auto now = Clock::now();
        for (const Transfer& t : m_transfers) {
            if (!t.due) continue;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(t.dueAt - now).count();
            const int ms = left < 0 ? 0 : static_cast<int>(left);
            if (timeout < 0 || ms < timeout) timeout = ms;
        }
        return timeout;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_window;
    Mode m_mode;
    std::string m_first;
    xcb_atom_t m_targets = 0, m_utf8 = 0, m_incr = 0, m_clipboard = 0;
    std::vector<Transfer> m_transfers;
};

} // namespace

int main() {
    const char* modeName = std::getenv("HOSTILE_MODE");
    const char* level = std::getenv("HOSTILE_LEVEL");
    if (!modeName) {
        std::fputs("hostile_clipboard_owner: set HOSTILE_MODE to slow-incr, fast-incr or huge\n",
                   stderr);
        return 2;
    }
    const std::string_view name = modeName;
    Mode mode = Mode::SlowIncr;
    if (name == "fast-incr") {
        mode = Mode::FastIncr;
    } else if (name == "huge") {
        mode = Mode::Huge;
    } else if (name != "slow-incr") {
        std::fprintf(stderr, "hostile_clipboard_owner: no mode %s\n", modeName);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fputs("hostile_clipboard_owner: no X server\n", stderr);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    Owner owner(c, window, mode, level ? level : "25");
    owner.take();
    std::fputs("ready\n", stderr);
    owner.run();
    xcb_disconnect(c);
    return 0;
}
