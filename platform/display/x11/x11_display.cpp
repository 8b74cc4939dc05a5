// x11_display.cpp: opening the X connection and what belongs to the whole display.
#include "display/x11_display.h"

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
#include "x11_state.h"

namespace display {

namespace {

// Only one display catches the close signals at a time.
bool g_open = false;

std::string displayName() {
    const char* name = std::getenv("DISPLAY");
    return name && *name ? name : "unset";
}

// The root window's resource database, as the desktop's settings left it.
std::string rootResources(xcb_connection_t* connection, xcb_window_t root) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, XCB_ATOM_RESOURCE_MANAGER,
                                                XCB_ATOM_STRING, 0, 16 * 1024 * 1024),
                               nullptr);
    if (!reply) return {};
    std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

// The CARDINAL values of a root window property; empty when it is not there.
std::vector<uint32_t> rootCardinals(xcb_connection_t* connection, xcb_window_t root,
                                    xcb_atom_t property) {
    if (property == 0) return {};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, property, XCB_ATOM_CARDINAL, 0, 1024),
        nullptr);
    if (!reply) return {};
    std::vector<uint32_t> values;
    if (reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// The far edges of the part of the screen a window manager leaves to windows (its panels
// cut away), as the windows are placed from the screen's top-left: the current desktop's
// entry of _NET_WORKAREA, or the whole screen where no window manager publishes one.
SIZE workArea(xcb_connection_t* connection, const xcb_screen_t& screen, const x11::Atoms& atoms) {
    const auto clamp = [](uint32_t v) {
        return static_cast<int16_t>(std::min<uint32_t>(v, 0x7FFF));
    };
    SIZE area{clamp(screen.width_in_pixels), clamp(screen.height_in_pixels)};
    const std::vector<uint32_t> areas = rootCardinals(connection, screen.root, atoms.netWorkarea);
    const std::vector<uint32_t> current =
        rootCardinals(connection, screen.root, atoms.netCurrentDesktop);
    size_t desktop = current.empty() ? 0 : current[0];
    if ((desktop + 1) * 4 > areas.size()) desktop = 0;
    if (areas.size() >= 4 && areas[desktop * 4 + 2] > 0 && areas[desktop * 4 + 3] > 0)
        area = SIZE{clamp(areas[desktop * 4] + areas[desktop * 4 + 2]),
                    clamp(areas[desktop * 4 + 1] + areas[desktop * 4 + 3])};
    return area;
}

} // namespace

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
    // The requests that need answers go out together; their answers come in one round.
    const xcb_window_t root = state->screen->root;
    if (!x11::internAtoms(connection, state->atoms)) {
        error = "no display (DISPLAY=" + displayName() + "): the X server does not answer";
        return nullptr;
    }
    if (!state->presenter.init(connection, state->screen, error) ||
        !state->keyboard.init(connection, error)) {
        error = "the X11 display cannot be used (DISPLAY=" + displayName() + "): " + error;
        return nullptr;
    }
    const std::string resources = rootResources(connection, root);
    const int wanted = common::desktopScale(
        std::getenv("GDK_SCALE"),
        common::xftDpiFromResources(resources.empty() ? nullptr : resources.c_str()));
    state->scale =
        fittingScale(wanted, screenNeeded, workArea(connection, *state->screen, state->atoms));

    // The helper owns the selection and leads the group of the program's windows.
    state->helper = xcb_generate_id(connection);
    const uint32_t helperEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, state->helper, root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &helperEvents);
    State* raw = state.get();
    state->clipboard.init(connection, state->atoms, state->helper,
                          [raw](const std::function<bool(const xcb_generic_event_t*)>& matches,
                                uint32_t timeoutMs) { return raw->waitFor(matches, timeoutMs); });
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

uint32_t X11Display::now() {
    return m->sinceStart();
}

SIZE X11Display::screenSize() {
    const auto clamp = [this](int pixels) {
        return static_cast<int16_t>(std::clamp(pixels / m->scale, 0, 0x7FFF));
    };
    return SIZE{clamp(m->screen->width_in_pixels), clamp(m->screen->height_in_pixels)};
}

std::string X11Display::clipboardText() {
    return common::withCrLf(common::cp1252FromUtf8(m->clipboard.text()));
}

void X11Display::setClipboardText(std::string_view text) {
    m->clipboard.setText(common::utf8FromCp1252(common::withoutCr(text)), m->lastUserTime);
}

void X11Display::beep() {
    xcb_bell(m->connection, 0);
    xcb_flush(m->connection);
}

void X11Display::present(NativeWindowId window, const gdi::Surface& surface, RECT dirty) {
    const auto found = m->windows.find(window);
    if (window == 0 || found == m->windows.end()) return;
    const SIZE size = found->second.size;
    m->presenter.present(window, surface, dirty, size.cx * m->scale, size.cy * m->scale, m->scale);
}

} // namespace display
