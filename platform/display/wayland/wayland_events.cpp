// wayland_events.cpp: the seat's devices and the wait for input.
//
// The wait sleeps in poll() on the connection's descriptor, the pipe of the close signals
// and the pipes our own clipboard text is being written into, with no timeout but the
// caller's and the next repeat of a held key: an idle program never wakes. Events are read
// the way libwayland asks for when one thread reads (prepare_read, read_events,
// dispatch_pending), so none read meanwhile is left unseen.
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "close_signals.h"
#include "wayland_state.h"

namespace display {

namespace {

using State = WaylandDisplay::State;

void onCapabilities(void* data, wl_seat*, uint32_t capabilities) {
    static_cast<State*>(data)->seatCapabilities(capabilities);
}
void onName(void*, wl_seat*, const char*) {}

} // namespace

const wl_seat_listener wayland::kSeatListener = {onCapabilities, onName};

void WaylandDisplay::State::seatCapabilities(uint32_t capabilities) {
    const bool hasPointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    const bool hasKeyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (hasPointer && !pointer) {
        pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(pointer, &wayland::kPointerListener, this);
    } else if (!hasPointer && pointer) {
        if (seatVersion >= 3)
            wl_pointer_release(pointer);
        else
            wl_pointer_destroy(pointer);
        pointer = nullptr;
        pointerFocus = 0;
    }
    if (hasKeyboard && !keyboard) {
        keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(keyboard, &wayland::kKeyboardListener, this);
    } else if (!hasKeyboard && keyboard) {
        if (seatVersion >= 3)
            wl_keyboard_release(keyboard);
        else
            wl_keyboard_destroy(keyboard);
        keyboard = nullptr;
        keyboardFocus = 0;
        repeatKey = 0;
    }
}

bool WaylandDisplay::State::lostConnection() {
    if (!lost && wl_display_get_error(connection) != 0) lost = true;
    return lost;
}

bool WaylandDisplay::State::dispatchOnce(int timeoutMs) {
    watched = false;
    if (wl_display_dispatch_pending(connection) < 0 || lostConnection()) {
        lost = true;
        return true;
    }
    if (!pending.empty()) return true;
    while (wl_display_prepare_read(connection) != 0)
        if (wl_display_dispatch_pending(connection) < 0) {
            lost = true;
            return true;
        }
    if (!pending.empty()) {
        wl_display_cancel_read(connection);
        return true;
    }
    // What does not go out now goes once the socket takes it.
    bool wantsOut = false;
    if (wl_display_flush(connection) < 0) {
        if (errno != EAGAIN) {
            wl_display_cancel_read(connection);
            lost = true;
            return true;
        }
        wantsOut = true;
    }
    std::vector<pollfd> fds;
    fds.push_back(
        {wl_display_get_fd(connection), static_cast<short>(POLLIN | (wantsOut ? POLLOUT : 0)), 0});
    fds.push_back({common::closeSignalFd(), POLLIN, 0});
    for (const wayland::Outgoing& out : outgoing) fds.push_back({out.fd, POLLOUT, 0});
    const size_t firstWatch = fds.size();
    watches.fill(fds);
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) {
        if (wl_display_read_events(connection) < 0) lost = true;
    } else {
        wl_display_cancel_read(connection);
    }
    if (!lost && wl_display_dispatch_pending(connection) < 0) lost = true;
    if (!outgoing.empty()) writeOutgoing();
    watched = ready > 0 && watches.dispatch(fds.data() + firstWatch, fds.size() - firstWatch);
    return !(fds[1].fd >= 0 && (fds[1].revents & POLLIN) && common::takeCloseSignal());
}

bool WaylandDisplay::waitEvent(InputEvent& event, uint32_t timeoutMs) {
    const uint32_t start = m->sinceStart();
    for (;;) {
        if (!m->pending.empty()) {
            event = m->pending.front();
            m->pending.pop_front();
            return true;
        }
        if (m->lostConnection()) {
            // The compositor went away: the window system hears it once.
            if (m->lostReported) return false;
            m->lostReported = true;
            event = m->eventFor(EventType::ConnectionLost, 0);
            return true;
        }
        const uint32_t now = m->sinceStart();
        if (m->repeatKey != 0 && now >= m->repeatAt) {
            m->repeatDue();
            continue;
        }
        const uint32_t waited = now - start;
        if (timeoutMs != kWaitForever && waited >= timeoutMs) return false;
        int64_t timeout = timeoutMs == kWaitForever ? -1 : int64_t{timeoutMs} - waited;
        if (m->repeatKey != 0) {
            const int64_t untilRepeat = int64_t{m->repeatAt} - now;
            timeout = timeout < 0 ? untilRepeat : std::min(timeout, untilRepeat);
        }
        if (!m->dispatchOnce(static_cast<int>(std::min<int64_t>(timeout, INT_MAX)))) {
            event = m->eventFor(EventType::Quit, 0);
            return true;
        }
        // What a watch posted is taken before the wait goes on.
        if (m->watched && m->pending.empty()) return false;
    }
}

bool WaylandDisplay::addWatch(DescriptorWatch& watch) {
    return m->watches.add(watch);
}

void WaylandDisplay::removeWatch(DescriptorWatch& watch) {
    m->watches.remove(watch);
}

} // namespace display
