// x11_display.cpp: opening the X connection and what belongs to the whole display.
#include "display/x11_display.h"

#include <sys/socket.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "close_signals.h"
#include "cp1252.h"
#include "desktop_scale.h"
#include "display/scale_fit.h"
#include "line_ends.h"
#include "monotonic_clock.h"
#include "x11_root_settings.h"
#include "x11_shm_requests.h"
#include "x11_state.h"

namespace display {

namespace {

// Only one display catches the close signals at a time.
bool g_open = false;

std::string displayName() {
    const char* name = std::getenv("DISPLAY");
    // An empty DISPLAY is reported like a missing one.
    return name && *name ? name : "unset";
}

// Whether the server is on this machine, so that it can map our memory: a connection over a
// local socket. Over TCP it may be anywhere, even behind a port on this machine (ssh -X).
bool onThisMachine(xcb_connection_t* connection) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getpeername(xcb_get_file_descriptor(connection), reinterpret_cast<sockaddr*>(&address),
                       &length) == 0 &&
           address.ss_family == AF_UNIX;
}

} // namespace

// Runs for a failed open() too, possibly before the presenter was set up. The presenter closes
// while the connection still exists; the kept events came from xcb, which allocates with malloc,
// so they go to free.
X11Display::State::~State() {
    for (xcb_generic_event_t* event : kept) std::free(event);
    presenter.close();
    if (connection) xcb_disconnect(connection);
}

uint32_t X11Display::State::sinceStart() const {
    return static_cast<uint32_t>(std::max<int64_t>(0, common::monotonicMs() - startMs));
}

std::unique_ptr<X11Display> X11Display::open(std::string& error, SIZE screenNeeded) {
    if (g_open) {
        error = "a display is already open in this process";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->startMs = common::monotonicMs();
    int screenNumber = 0;
    state->connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(state->connection)) {
        error = "no display (DISPLAY=" + displayName() + "): cannot connect to an X server";
        return nullptr;
    }
    xcb_connection_t* connection = state->connection;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
         xcb_screen_next(&screens), --screenNumber)
        if (screenNumber == 0) state->screen = screens.data;
    if (!state->screen) {
        error = "no display (DISPLAY=" + displayName() + "): the X server has no such screen";
        return nullptr;
    }
    // Nothing waits for the server before the first frame but one round of questions, two on
    // a HiDPI desktop: all that can be asked at once goes out first (the atoms, the
    // resources, the extensions); the root's work area, which needs two of the atoms, only
    // when a scale above 1 is wanted, since only such a scale may not fit it. The keyboard's
    // map waits for the first key.
    const xcb_window_t root = state->screen->root;
    xcb_prefetch_extension_data(connection, x11::shmExtension());
    x11::Keyboard::prefetch(connection);
    const x11::AtomCookies atomCookies = x11::requestAtoms(connection);
    const xcb_get_property_cookie_t resourcesCookie = x11::requestResources(connection, root);
    if (!x11::takeAtoms(connection, atomCookies, state->atoms)) {
        error = "no display (DISPLAY=" + displayName() + "): the X server does not answer";
        return nullptr;
    }
    const std::string resources = x11::takeResources(connection, resourcesCookie);
    if (!state->presenter.init(connection, state->screen, onThisMachine(connection), error) ||
        !state->keyboard.init(connection, error)) {
        error = "the X11 display cannot be used (DISPLAY=" + displayName() + "): " + error;
        return nullptr;
    }
    const int wanted = common::desktopScale(
        std::getenv("GDK_SCALE"),
        common::xftDpiFromResources(resources.empty() ? nullptr : resources.c_str()));
    state->scale = 1;
    if (wanted > 1) {
        const x11::WorkAreaCookies workArea = x11::requestWorkArea(connection, root, state->atoms);
        state->scale = fittingScale(wanted, screenNeeded,
                                    x11::takeWorkArea(connection, *state->screen, workArea));
    }

    // The helper owns the selection and leads the group of the program's windows.
    state->helper = xcb_generate_id(connection);
    const uint32_t helperEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, state->helper, root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &helperEvents);
    State* raw = state.get();
    const auto waitFor = [raw](const std::function<bool(const xcb_generic_event_t*)>& matches,
                               uint32_t timeoutMs) { return raw->waitFor(matches, timeoutMs); };
    state->clipboard.init(connection, state->atoms, state->helper, state->atoms.clipboard,
                          state->atoms.clipboardProperty, waitFor);
    state->primary.init(connection, state->atoms, state->helper, XCB_ATOM_PRIMARY,
                        state->atoms.primaryProperty, waitFor);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) state->hostName = host;
    common::catchCloseSignals();
    xcb_flush(connection);
    g_open = true;
    return std::unique_ptr<X11Display>(new X11Display(std::move(state)));
}

X11Display::X11Display(std::unique_ptr<State> state) : m(std::move(state)) {}

X11Display::~X11Display() {
    for (const auto& [id, window] : m->windows) xcb_destroy_window(m->connection, id);
    xcb_destroy_window(m->connection, m->helper);
    xcb_flush(m->connection);
    m.reset();
    common::releaseCloseSignals();
    g_open = false;
}

void X11Display::setIcon(std::vector<uint32_t> netWmIcon) {
    m->icon = std::move(netWmIcon);
}

int X11Display::scale() const {
    return m->scale;
}

bool X11Display::sharesMemory() const {
    return m->presenter.sharesMemory();
}

std::pmr::memory_resource* X11Display::framebufferMemory() {
    // A scaled window's pixels are copied anyway; its framebuffer is not what is shown.
    return m->scale == 1 ? m->presenter.frameMemory() : nullptr;
}

uint32_t X11Display::now() {
    return m->sinceStart();
}

// Covers the whole screen, panels included, and rounds down: 1367 device pixels at scale 2 are
// 683.
SIZE X11Display::screenSize() {
    const auto clamp = [this](int pixels) {
        return static_cast<int16_t>(std::clamp(pixels / m->scale, 0, 0x7FFF));
    };
    return SIZE{clamp(m->screen->width_in_pixels), clamp(m->screen->height_in_pixels)};
}

std::string X11Display::clipboardText(size_t maxBytes) {
    return m->clipboard.text(maxBytes);
}

// The reverse of clipboardText(): line ends are reduced first, then the text becomes UTF-8. The
// time of the last user action lets the server order competing claims; one older than the current
// owner's is ignored.
void X11Display::setClipboardText(std::string_view text) {
    m->clipboard.setText(common::utf8FromCp1252(common::withoutCr(text)), m->lastUserTime);
}

std::string X11Display::primaryText(size_t maxBytes) {
    return m->primary.text(maxBytes);
}

void X11Display::setPrimaryText(std::string_view text) {
    m->primary.setText(common::utf8FromCp1252(common::withoutCr(text)), m->lastUserTime);
}

void X11Display::beep() {
    // 0 rings at the keyboard's base volume.
    xcb_bell(m->connection, 0);
    xcb_flush(m->connection);
}

void X11Display::present(NativeWindowId window, const gdi::Surface& surface, RECT dirty) {
    const auto found = m->windows.find(window);
    // Presenting to an unknown or destroyed window does nothing.
    if (window == 0 || found == m->windows.end()) return;
    const SIZE size = found->second.size;
    // The target size is in device pixels: a 320 x 200 window at scale 2 is passed as 640 x 400,
    // while dirty stays in window-system pixels.
    m->presenter.present(window, surface, dirty, size.cx * m->scale, size.cy * m->scale, m->scale);
}

} // namespace display
