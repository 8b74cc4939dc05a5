// wayland_windows.cpp: the program's top-level windows as xdg_toplevels.
//
// A window's wl_surface lives as long as the window; its xdg_surface and xdg_toplevel (its
// role) only while it is shown, because a toplevel that was unmapped must be made anew to be
// shown again. Every window has a fixed size (equal minimum and maximum), the program's app
// id and its title; a window with an owner is the owner's child (set_parent), which keeps it
// over the owner and lets the compositor treat it as the owner's dialog.
#include <algorithm>

#include "cp1252.h"
#include "wayland_state.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace display {

namespace {

using Window = WaylandDisplay::State::Window;

constexpr char kAppId[] = "quorvalent";

int16_t clampToInt16(int value, int smallest) {
    return static_cast<int16_t>(std::clamp(value, smallest, 0x7FFF));
}

// A native window is at least one pixel wide and high, whatever the frame says.
SIZE sizeOf(RECT frame) {
    return SIZE{clampToInt16(frame.right - frame.left, 1),
                clampToInt16(frame.bottom - frame.top, 1)};
}

void onSurfaceConfigure(void* data, xdg_surface*, uint32_t serial) {
    auto* w = static_cast<Window*>(data);
    w->display->configureSurface(*w, serial);
}
const xdg_surface_listener kSurfaceListener = {onSurfaceConfigure};

// The size a compositor suggests is ignored: the window's size is the window system's.
void onToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void onToplevelClose(void* data, xdg_toplevel*) {
    auto* w = static_cast<Window*>(data);
    w->display->pending.push_back(w->display->eventFor(EventType::Close, w->id));
}
void onToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void onToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevelListener = {onToplevelConfigure, onToplevelClose,
                                                 onToplevelBounds, onToplevelCapabilities};

void onDecorationConfigure(void*, zxdg_toplevel_decoration_v1*, uint32_t) {}
const zxdg_toplevel_decoration_v1_listener kDecorationListener = {onDecorationConfigure};

// An activation token: once the compositor hands it out, it activates its window.
void onTokenDone(void* data, xdg_activation_token_v1* token, const char* text) {
    auto& d = *static_cast<WaylandDisplay::State*>(data);
    for (auto it = d.activationTokens.begin(); it != d.activationTokens.end(); ++it) {
        if (it->first != token) continue;
        if (const Window* w = d.windowOf(it->second); w && w->surface && d.activation)
            xdg_activation_v1_activate(d.activation, text, w->surface);
        d.activationTokens.erase(it);
        break;
    }
    xdg_activation_token_v1_destroy(token);
}
const xdg_activation_token_v1_listener kTokenListener = {onTokenDone};

} // namespace

void WaylandDisplay::State::createRole(Window& w) {
    if (w.toplevel) return;
    w.xdgSurface = xdg_wm_base_get_xdg_surface(wmBase, w.surface);
    xdg_surface_add_listener(w.xdgSurface, &kSurfaceListener, &w);
    w.toplevel = xdg_surface_get_toplevel(w.xdgSurface);
    xdg_toplevel_add_listener(w.toplevel, &kToplevelListener, &w);
    xdg_toplevel_set_app_id(w.toplevel, kAppId);
    xdg_toplevel_set_title(w.toplevel, w.title.c_str());
    const int32_t width = w.deviceWidth / bufferScale;
    const int32_t height = w.deviceHeight / bufferScale;
    xdg_toplevel_set_min_size(w.toplevel, width, height);
    xdg_toplevel_set_max_size(w.toplevel, width, height);
    if (const Window* owner = windowOf(w.owner); owner && owner->toplevel)
        xdg_toplevel_set_parent(w.toplevel, owner->toplevel);
    if (decorationManager) {
        w.decoration =
            zxdg_decoration_manager_v1_get_toplevel_decoration(decorationManager, w.toplevel);
        zxdg_toplevel_decoration_v1_add_listener(w.decoration, &kDecorationListener, &w);
        zxdg_toplevel_decoration_v1_set_mode(
            w.decoration, w.decorated ? ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE
                                      : ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
    }
    // The first commit has no buffer: the compositor answers with the first configure.
    w.configured = false;
    wl_surface_commit(w.surface);
}

void WaylandDisplay::State::destroyRole(Window& w) {
    if (!w.toplevel) return;
    // The buffer goes first, so the compositor unmaps the window and hands the buffer back.
    // An unmapped surface keeps the keyboard on Weston: only destroying it (destroyWindow)
    // makes Weston hand the keyboard on to another window.
    wl_surface_attach(w.surface, nullptr, 0, 0);
    wl_surface_commit(w.surface);
    if (w.attached >= 0) w.ready = w.attached;
    w.attached = -1;
    if (w.decoration) zxdg_toplevel_decoration_v1_destroy(w.decoration);
    xdg_toplevel_destroy(w.toplevel);
    xdg_surface_destroy(w.xdgSurface);
    w.decoration = nullptr;
    w.toplevel = nullptr;
    w.xdgSurface = nullptr;
    w.configured = false;
    // Owned windows lose their parent with it: they stay, on their own.
}

void WaylandDisplay::State::configureSurface(Window& w, uint32_t serial) {
    xdg_surface_ack_configure(w.xdgSurface, serial);
    if (w.configured) {
        wl_surface_commit(w.surface);
        return;
    }
    w.configured = true;
    attachReady(w);
}

NativeWindowId WaylandDisplay::createWindow(const NativeWindowSpec& spec) {
    auto window = std::make_unique<Window>();
    Window& w = *window;
    w.display = m.get();
    w.id = m->nextId++;
    w.title = common::utf8FromCp1252(spec.title);
    w.owner = m->windowOf(spec.owner) ? spec.owner : 0;
    w.decorated = spec.decorated;
    w.size = sizeOf(spec.frame);
    w.surface = wl_compositor_create_surface(m->compositor);
    if (!w.surface) return 0;
    if (m->compositorVersion >= 3) wl_surface_set_buffer_scale(w.surface, m->bufferScale);
    if (!m->allocateBuffers(w)) {
        wl_surface_destroy(w.surface);
        return 0;
    }
    const NativeWindowId id = w.id;
    m->windows[id] = std::move(window);
    return id;
}

void WaylandDisplay::destroyWindow(NativeWindowId window) {
    Window* w = m->windowOf(window);
    if (!w) return;
    m->destroyRole(*w);
    m->releaseBuffers(*w);
    wl_surface_destroy(w->surface);
    wl_display_flush(m->connection);
    if (m->keyboardFocus == window) m->keyboardFocus = 0;
    if (m->pointerFocus == window) m->pointerFocus = 0;
    for (auto& [id, other] : m->windows)
        if (other->owner == window) other->owner = 0;
    m->windows.erase(window);
    std::erase_if(m->pending, [window](const InputEvent& e) { return e.window == window; });
}

void WaylandDisplay::moveWindow(NativeWindowId window, RECT frame) {
    Window* w = m->windowOf(window);
    if (!w) return;
    // The compositor places windows; only the size is the window system's to change.
    const SIZE size = sizeOf(frame);
    if (size.cx == w->size.cx && size.cy == w->size.cy) return;
    w->size = size;
    m->releaseBuffers(*w);
    if (!m->allocateBuffers(*w)) return;
    if (w->toplevel) {
        const int32_t width = w->deviceWidth / m->bufferScale;
        const int32_t height = w->deviceHeight / m->bufferScale;
        xdg_toplevel_set_min_size(w->toplevel, width, height);
        xdg_toplevel_set_max_size(w->toplevel, width, height);
    }
    // The new buffers hold nothing yet.
    m->pending.push_back(m->eventFor(EventType::Expose, window));
}

void WaylandDisplay::showWindow(NativeWindowId window, ShowState state) {
    Window* w = m->windowOf(window);
    if (!w) return;
    switch (state) {
    case ShowState::Hidden:
        w->shown = false;
        m->destroyRole(*w);
        break;
    case ShowState::Normal:
        w->shown = true;
        m->createRole(*w);
        break;
    case ShowState::Minimized:
        w->shown = true;
        m->createRole(*w);
        xdg_toplevel_set_minimized(w->toplevel);
        break;
    }
    wl_display_flush(m->connection);
}

void WaylandDisplay::setTitle(NativeWindowId window, std::string_view title) {
    Window* w = m->windowOf(window);
    if (!w) return;
    w->title = common::utf8FromCp1252(title);
    if (w->toplevel) xdg_toplevel_set_title(w->toplevel, w->title.c_str());
    wl_display_flush(m->connection);
}

void WaylandDisplay::activateWindow(NativeWindowId window) {
    const Window* w = m->windowOf(window);
    if (!w || !w->surface || !m->activation || m->keyboardFocus == window) return;
    // A compositor activates a window on a token made with the user's last input and the
    // window that has the keyboard: the program passes the focus on, it does not steal it.
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(m->activation);
    xdg_activation_token_v1_add_listener(token, &kTokenListener, m.get());
    m->activationTokens.emplace_back(token, window);
    if (m->seat && m->lastInputSerial != 0)
        xdg_activation_token_v1_set_serial(token, m->lastInputSerial, m->seat);
    xdg_activation_token_v1_set_app_id(token, kAppId);
    if (const Window* focus = m->windowOf(m->keyboardFocus); focus && focus->surface)
        xdg_activation_token_v1_set_surface(token, focus->surface);
    xdg_activation_token_v1_commit(token);
    wl_display_flush(m->connection);
}

void WaylandDisplay::beginMove(NativeWindowId window) {
    const Window* w = m->windowOf(window);
    if (!w || !w->toplevel || !m->seat) return;
    xdg_toplevel_move(w->toplevel, m->seat, m->lastButtonSerial);
    wl_display_flush(m->connection);
}

void WaylandDisplay::present(NativeWindowId window, const gdi::Surface& surface, RECT dirty) {
    if (Window* w = m->windowOf(window)) m->present(*w, surface, dirty);
}

} // namespace display
