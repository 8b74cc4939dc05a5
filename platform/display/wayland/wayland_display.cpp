// wayland_display.cpp: connecting to the compositor, its globals and outputs, and what
// belongs to the whole display.
#include "display/wayland_display.h"

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "close_signals.h"
#include "cp1252.h"
#include "display/scale_fit.h"
#include "line_ends.h"
#include "monotonic_clock.h"
#include "paste_bounds.h"
#include "primary-selection-unstable-v1-client-protocol.h"
#include "wayland_state.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace display {

namespace {

// Only one display catches the close signals at a time.
bool g_open = false;

std::string socketName() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name && *name ? name : "unset";
}

void onPing(void*, xdg_wm_base* base, uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}
const xdg_wm_base_listener kWmBaseListener = {onPing};

void onOutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                      const char*, int32_t) {}
void onOutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    auto* output = static_cast<WaylandDisplay::State::Output*>(data);
    output->width = width;
    output->height = height;
}
void onOutputDone(void*, wl_output*) {}
void onOutputScale(void* data, wl_output*, int32_t factor) {
    static_cast<WaylandDisplay::State::Output*>(data)->scale = std::max(1, factor);
}
void onOutputName(void*, wl_output*, const char*) {}
void onOutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener = {onOutputGeometry, onOutputMode, onOutputDone,
                                            onOutputScale,    onOutputName, onOutputDescription};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    static_cast<WaylandDisplay::State*>(data)->bindGlobal(registry, name, interface, version);
}
void onGlobalRemove(void* data, wl_registry*, uint32_t name) {
    auto* state = static_cast<WaylandDisplay::State*>(data);
    std::erase_if(state->outputs, [name](const auto& output) {
        if (output->name != name) return false;
        wl_output_destroy(output->output);
        return true;
    });
}
const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

template <typename T>
T* bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered,
        uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

} // namespace

void WaylandDisplay::State::bindGlobal(wl_registry* r, uint32_t name, const char* interface,
                                       uint32_t version) {
    const std::string_view is(interface);
    if (is == wl_compositor_interface.name) {
        // 4 for damage in buffer pixels.
        compositorVersion = std::min(version, 4u);
        compositor = bind<wl_compositor>(r, name, wl_compositor_interface, version, 4);
    } else if (is == wl_shm_interface.name) {
        shm = bind<wl_shm>(r, name, wl_shm_interface, version, 1);
    } else if (is == xdg_wm_base_interface.name) {
        wmBase = bind<xdg_wm_base>(r, name, xdg_wm_base_interface, version, 5);
        xdg_wm_base_add_listener(wmBase, &kWmBaseListener, this);
    } else if (is == wl_seat_interface.name && !seat) {
        // 8 for the wheel in 120ths of a notch.
        seatVersion = std::min(version, 8u);
        seat = bind<wl_seat>(r, name, wl_seat_interface, version, 8);
        wl_seat_add_listener(seat, &wayland::kSeatListener, this);
    } else if (is == wl_output_interface.name) {
        auto output = std::make_unique<Output>();
        output->name = name;
        output->output = bind<wl_output>(r, name, wl_output_interface, version, 4);
        wl_output_add_listener(output->output, &kOutputListener, output.get());
        outputs.push_back(std::move(output));
    } else if (is == wl_data_device_manager_interface.name) {
        dataDeviceManager =
            bind<wl_data_device_manager>(r, name, wl_data_device_manager_interface, version, 3);
    } else if (is == zwp_primary_selection_device_manager_v1_interface.name) {
        primaryManager = bind<zwp_primary_selection_device_manager_v1>(
            r, name, zwp_primary_selection_device_manager_v1_interface, version, 1);
    } else if (is == zxdg_decoration_manager_v1_interface.name) {
        decorationManager = bind<zxdg_decoration_manager_v1>(
            r, name, zxdg_decoration_manager_v1_interface, version, 1);
    } else if (is == xdg_activation_v1_interface.name) {
        activation = bind<xdg_activation_v1>(r, name, xdg_activation_v1_interface, version, 1);
    }
}

void WaylandDisplay::State::chooseScale(SIZE screenNeeded) {
    // The windows go to the output with the highest scale: their pixels stay crisp there, and
    // the compositor only ever shrinks them on another one.
    const Output* best = nullptr;
    for (const auto& output : outputs)
        if (!best || output->scale > best->scale) best = output.get();
    bufferScale = best ? best->scale : 1;
    const SIZE device = best ? SIZE{static_cast<int16_t>(std::min(best->width, 0x7FFF)),
                                    static_cast<int16_t>(std::min(best->height, 0x7FFF))}
                             : SIZE{0, 0};
    scale = fittingScale(bufferScale, screenNeeded, device);
    const auto shrink = [this](int pixels) {
        return static_cast<int16_t>(std::clamp(pixels / scale, 0, 0x7FFF));
    };
    screen = SIZE{shrink(device.cx), shrink(device.cy)};
}

// Every proxy goes before the connection: disconnecting frees none of them.
WaylandDisplay::State::~State() {
    for (wayland::Outgoing& out : outgoing) ::close(out.fd);
    if (!connection) return;
    destroySelections();
    for (auto& token : activationTokens) xdg_activation_token_v1_destroy(token.first);
    if (cursorSurface) wl_surface_destroy(cursorSurface);
    if (cursorTheme) wl_cursor_theme_destroy(cursorTheme);
    seatCapabilities(0);
    for (const auto& output : outputs) wl_output_destroy(output->output);
    if (activation) xdg_activation_v1_destroy(activation);
    if (decorationManager) zxdg_decoration_manager_v1_destroy(decorationManager);
    if (primaryManager) zwp_primary_selection_device_manager_v1_destroy(primaryManager);
    if (dataDeviceManager) wl_data_device_manager_destroy(dataDeviceManager);
    if (seat && seatVersion >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(seat);
    else if (seat)
        wl_seat_destroy(seat);
    if (wmBase) xdg_wm_base_destroy(wmBase);
    if (shm) wl_shm_destroy(shm);
    if (compositor) wl_compositor_destroy(compositor);
    if (registry) wl_registry_destroy(registry);
    wl_display_disconnect(connection);
}

uint32_t WaylandDisplay::State::sinceStart() const {
    return static_cast<uint32_t>(std::max<int64_t>(0, common::monotonicMs() - startMs));
}

WaylandDisplay::State::Window* WaylandDisplay::State::windowOf(NativeWindowId id) const {
    const auto found = windows.find(id);
    return found == windows.end() ? nullptr : found->second.get();
}

WaylandDisplay::State::Window*
WaylandDisplay::State::windowOfSurface(const wl_surface* surface) const {
    if (!surface) return nullptr;
    for (const auto& [id, window] : windows)
        if (window->surface == surface) return window.get();
    return nullptr;
}

InputEvent WaylandDisplay::State::eventFor(EventType type, NativeWindowId window) const {
    InputEvent event;
    event.type = type;
    event.window = window;
    event.time = sinceStart();
    event.modifiers = keys.modifiersNow();
    return event;
}

std::unique_ptr<WaylandDisplay> WaylandDisplay::open(std::string& error, SIZE screenNeeded) {
    if (g_open) {
        error = "a display is already open in this process";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->startMs = common::monotonicMs();
    state->connection = wl_display_connect(nullptr);
    if (!state->connection) {
        error = "no display (WAYLAND_DISPLAY=" + socketName() +
                "): cannot connect to a Wayland compositor";
        return nullptr;
    }
    state->registry = wl_display_get_registry(state->connection);
    wl_registry_add_listener(state->registry, &kRegistryListener, state.get());
    // One round for the globals, one for what the bound ones tell at once (the outputs'
    // modes and scales, the seat's devices).
    if (wl_display_roundtrip(state->connection) < 0 ||
        wl_display_roundtrip(state->connection) < 0) {
        error = "no display (WAYLAND_DISPLAY=" + socketName() + "): the compositor does not answer";
        return nullptr;
    }
    if (!state->compositor || !state->shm || !state->wmBase) {
        error = "the Wayland compositor (WAYLAND_DISPLAY=" + socketName() +
                ") lacks wl_compositor, wl_shm or xdg_wm_base";
        return nullptr;
    }
    state->chooseScale(screenNeeded);
    state->startSelections();
    common::catchCloseSignals();
    g_open = true;
    return std::unique_ptr<WaylandDisplay>(new WaylandDisplay(std::move(state)));
}

WaylandDisplay::WaylandDisplay(std::unique_ptr<State> state) : m(std::move(state)) {}

WaylandDisplay::~WaylandDisplay() {
    while (!m->windows.empty()) destroyWindow(m->windows.begin()->first);
    if (m->connection) wl_display_flush(m->connection);
    m.reset();
    common::releaseCloseSignals();
    g_open = false;
}

int WaylandDisplay::scale() const {
    return m->scale;
}

uint32_t WaylandDisplay::now() {
    return m->sinceStart();
}

SIZE WaylandDisplay::screenSize() {
    return m->screen;
}

bool WaylandDisplay::decoratesWindows() {
    return m->decorationManager != nullptr;
}

// At most maxBytes of code page 1252 text, and no more read of another client's than that
// needs (paste_bounds.h).
std::string WaylandDisplay::State::pastedText(bool primary, size_t maxBytes) {
    const size_t raw = common::rawBytesFor(maxBytes);
    const std::string utf8 = selectionText(primary, raw);
    return common::pastedFromUtf8(utf8, maxBytes, utf8.size() >= raw);
}

std::string WaylandDisplay::clipboardText(size_t maxBytes) {
    return m->pastedText(false, maxBytes);
}

void WaylandDisplay::setClipboardText(std::string_view text) {
    m->offerSelection(false, common::utf8FromCp1252(common::withoutCr(text)));
}

std::string WaylandDisplay::primaryText(size_t maxBytes) {
    return m->pastedText(true, maxBytes);
}

void WaylandDisplay::setPrimaryText(std::string_view text) {
    m->offerSelection(true, common::utf8FromCp1252(common::withoutCr(text)));
}

} // namespace display
