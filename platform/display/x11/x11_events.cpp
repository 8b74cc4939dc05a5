// x11_events.cpp: the server's events as the window system's input events.
//
// Reading is linear in the number of events: each is taken from xcb's queue once, turned
// into at most a few input events and freed. The wait sleeps in poll() on the connection and
// on the pipe of the close signals, so an idle program uses no CPU and a signal ends the
// sleep at once.
#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "close_signals.h"
#include "scan_code.h"
#include "virtual_keys.h"
#include "x11_state.h"

namespace display {

namespace {

bool mouseButtonOf(uint8_t detail, MouseButton& button) {
    switch (detail) {
    case 1: button = MouseButton::Left; return true;
    case 2: button = MouseButton::Middle; return true;
    case 3: button = MouseButton::Right; return true;
    default: return false;
    }
}

} // namespace

xcb_generic_event_t* X11Display::State::nextEvent() {
    if (!kept.empty()) {
        xcb_generic_event_t* event = kept.front();
        kept.pop_front();
        return event;
    }
    return xcb_poll_for_event(connection);
}

bool X11Display::State::sleep(uint32_t timeoutMs, bool& watched) {
    xcb_flush(connection);
    std::vector<pollfd> fds = {{xcb_get_file_descriptor(connection), POLLIN, 0},
                               {common::closeSignalFd(), POLLIN, 0}};
    watches.fill(fds);
    const int timeout =
        timeoutMs == UINT32_MAX ? -1 : static_cast<int>(std::min<uint32_t>(timeoutMs, INT_MAX));
    const int ready = ::poll(fds.data(), fds.size(), timeout);
    watched = ready > 0 && watches.dispatch(fds.data() + 2, fds.size() - 2);
    return !common::takeCloseSignal();
}

xcb_generic_event_t*
X11Display::State::waitFor(const std::function<bool(const xcb_generic_event_t*)>& matches,
                           uint32_t timeoutMs) {
    const uint32_t deadline = sinceStart() + timeoutMs;
    // What is read on the way is kept after what was kept before, in order.
    std::deque<xcb_generic_event_t*> passed;
    xcb_generic_event_t* found = nullptr;
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event) {
            if (matches(event)) {
                found = event;
                break;
            }
            passed.push_back(event);
            continue;
        }
        const uint32_t now = sinceStart();
        if (xcb_connection_has_error(connection) || now >= deadline) break;
        xcb_flush(connection);
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(deadline - now));
    }
    kept.insert(kept.end(), passed.begin(), passed.end());
    return found;
}

bool X11Display::waitEvent(InputEvent& event, uint32_t timeoutMs) {
    const uint32_t start = m->sinceStart();
    for (;;) {
        if (!m->pending.empty()) {
            event = m->pending.front();
            m->pending.pop_front();
            return true;
        }
        if (xcb_generic_event_t* x = m->nextEvent()) {
            m->translate(x);
            std::free(x);
            continue;
        }
        if (xcb_connection_has_error(m->connection)) {
            // The server went away: said once; after it there is nothing more to wait for.
            if (m->lostReported) return false;
            m->lostReported = true;
            event = InputEvent{};
            event.type = EventType::ConnectionLost;
            event.time = m->sinceStart();
            return true;
        }
        // Nothing to read now: what came of the frames' questions is taken before sleeping.
        m->placement.takeReplies();
        const uint32_t waited = m->sinceStart() - start;
        if (timeoutMs != UINT32_MAX && waited >= timeoutMs) return false;
        bool watched = false;
        if (!m->sleep(timeoutMs == UINT32_MAX ? UINT32_MAX : timeoutMs - waited, watched)) {
            event = InputEvent{};
            event.type = EventType::Quit;
            event.time = m->sinceStart();
            return true;
        }
        // What a watch posted is taken before the wait goes on.
        if (watched && m->pending.empty() && m->kept.empty()) return false;
    }
}

bool X11Display::addWatch(DescriptorWatch& watch) {
    return m->watches.add(watch);
}

void X11Display::removeWatch(DescriptorWatch& watch) {
    m->watches.remove(watch);
}

InputEvent X11Display::State::eventFor(EventType type, xcb_window_t window) const {
    InputEvent event;
    event.type = type;
    event.window = window;
    event.time = sinceStart();
    return event;
}

int X11Display::State::toWindowPixels(int devicePixels) const {
    // Rounds toward minus infinity, so a grabbed pointer just left of the window is at -1.
    const int quotient = devicePixels / scale;
    return (devicePixels % scale < 0) ? quotient - 1 : quotient;
}

void X11Display::State::translate(const xcb_generic_event_t* x) {
    const uint8_t type = x->response_type & 0x7F;
    if (type == keyboard.firstEvent() && keyboard.firstEvent() != 0) {
        keyboard.handle(x);
        return;
    }
    switch (type) {
    case 0:
        // An error of a request that no one waits for: a window already gone, or the server
        // refusing our shared memory, after which every window is shown again in requests.
        if (presenter.refusedBy(*reinterpret_cast<const xcb_generic_error_t*>(x)))
            for (const auto& [id, window] : windows)
                pending.push_back(eventFor(EventType::Expose, id));
        return;
    case XCB_EXPOSE: {
        const auto& e = *reinterpret_cast<const xcb_expose_event_t*>(x);
        // The last of a series: the whole window is presented again once.
        if (e.count == 0 && known(e.window))
            pending.push_back(eventFor(EventType::Expose, e.window));
        return;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        translateKey(*reinterpret_cast<const xcb_key_press_event_t*>(x), type == XCB_KEY_PRESS);
        return;
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        translateButton(*reinterpret_cast<const xcb_button_press_event_t*>(x),
                        type == XCB_BUTTON_PRESS);
        return;
    case XCB_MOTION_NOTIFY: {
        const auto& e = *reinterpret_cast<const xcb_motion_notify_event_t*>(x);
        if (!known(e.event)) return;
        InputEvent event = eventFor(EventType::MouseMove, e.event);
        event.x = toWindowPixels(e.event_x);
        event.y = toWindowPixels(e.event_y);
        event.modifiers = x11::modifiersOfState(e.state);
        event.locks = x11::locksOfState(e.state);
        pending.push_back(event);
        return;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        const auto& e = *reinterpret_cast<const xcb_focus_in_event_t*>(x);
        // A grab moves no focus, and the pointer's own focus is not the window's.
        if (!known(e.event) || e.mode == XCB_NOTIFY_MODE_GRAB || e.mode == XCB_NOTIFY_MODE_UNGRAB ||
            e.detail == XCB_NOTIFY_DETAIL_POINTER || e.detail == XCB_NOTIFY_DETAIL_INFERIOR)
            return;
        pending.push_back(
            eventFor(type == XCB_FOCUS_IN ? EventType::Activate : EventType::Deactivate, e.event));
        return;
    }
    case XCB_CLIENT_MESSAGE:
        translateClientMessage(*reinterpret_cast<const xcb_client_message_event_t*>(x));
        return;
    case XCB_MAPPING_NOTIFY: return; // XKB tells the keyboard's changes itself
    case XCB_REPARENT_NOTIFY:
        placement.onReparentNotify(*reinterpret_cast<const xcb_reparent_notify_event_t*>(x));
        return;
    case XCB_PROPERTY_NOTIFY: {
        // Our windows' frame extents are the placement's; the selections look at every
        // property change for the transfers they serve.
        const auto& e = *reinterpret_cast<const xcb_property_notify_event_t*>(x);
        if (known(e.window)) placement.onPropertyNotify(e);
        if (!clipboard.handle(x)) primary.handle(x);
        return;
    }
    default:
        if (!clipboard.handle(x)) primary.handle(x);
        return;
    }
}

void X11Display::State::translateKey(const xcb_key_press_event_t& key, bool pressed) {
    lastUserTime = key.time;
    const common::KeyMeaning meaning =
        pressed ? keyboard.press(key.detail, key.state) : keyboard.release(key.detail, key.state);
    // Keys need no window: the window system sends them to its own focus.
    InputEvent event = eventFor(pressed ? EventType::KeyDown : EventType::KeyUp, 0);
    event.locks = meaning.locks;
    common::setOneScanCodeOf(key.detail, event.scanCode, event.extended);
    common::placeBreakKey(meaning.vk, event.scanCode, event.extended);
    common::queueKeyEvents(meaning, pressed, event, pending);
}

void X11Display::State::translateButton(const xcb_button_press_event_t& button, bool pressed) {
    lastUserTime = button.time;
    if (!known(button.event)) return;
    InputEvent event = eventFor(pressed ? EventType::MouseDown : EventType::MouseUp, button.event);
    if (button.detail == 4 || button.detail == 5) {
        // X reports a notch of the wheel as a click of button 4 (away from the user) or 5
        // (toward): the press is the notch, the release means nothing.
        if (!pressed) return;
        event.type = EventType::MouseWheel;
        event.wheelDelta = button.detail == 4 ? 120 : -120;
    } else if (!mouseButtonOf(button.detail, event.button)) {
        return;
    }
    // While a button is held the server keeps the pointer for this window, so moves and the
    // release outside it still come here, in its coordinates.
    event.x = toWindowPixels(button.event_x);
    event.y = toWindowPixels(button.event_y);
    event.modifiers = x11::modifiersOfState(button.state);
    event.locks = x11::locksOfState(button.state);
    pending.push_back(event);
}

void X11Display::State::translateClientMessage(const xcb_client_message_event_t& message) {
    if (message.type != atoms.wmProtocols || message.format != 32) return;
    const xcb_atom_t protocol = message.data.data32[0];
    if (protocol == atoms.wmDeleteWindow) {
        if (known(message.window)) pending.push_back(eventFor(EventType::Close, message.window));
        return;
    }
    if (protocol == atoms.netWmPing) {
        // The window manager asks whether we still answer: hand the message back to the root.
        xcb_client_message_event_t reply = message;
        reply.window = screen->root;
        xcb_send_event(connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&reply));
        xcb_flush(connection);
    }
}

} // namespace display
