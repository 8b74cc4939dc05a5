// wayland_pointer.cpp: the seat's pointer: moves, buttons, the wheel and the cursor.
//
// The wheel comes in 120ths of a notch where the compositor sends them (axis_value120),
// else in notches (axis_discrete), else as a distance (a touchpad, an older compositor),
// where a notch is 10 logical pixels as compositors count it. The parts of one frame make
// one wheel event.
#include <linux/input-event-codes.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "wayland_state.h"

namespace display {

namespace {

using State = WaylandDisplay::State;

constexpr double kNotchDistance = 10.0;

void onEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
             wl_fixed_t y) {
    static_cast<State*>(data)->pointerEnter(serial, surface, x, y);
}
void onLeave(void* data, wl_pointer*, uint32_t, wl_surface*) {
    static_cast<State*>(data)->pointerFocus = 0;
}
void onMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* state = static_cast<State*>(data);
    state->pointerX = x;
    state->pointerY = y;
    if (state->pointerFocus == 0) return;
    InputEvent event = state->eventFor(EventType::MouseMove, state->pointerFocus);
    event.x = state->toWindowPixels(x);
    event.y = state->toWindowPixels(y);
    state->pending.push_back(event);
}
void onButton(void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button,
              uint32_t buttonState) {
    static_cast<State*>(data)->pointerButton(serial, button,
                                             buttonState == WL_POINTER_BUTTON_STATE_PRESSED);
}
void onAxis(void* data, wl_pointer*, uint32_t, uint32_t axis, wl_fixed_t value) {
    auto* state = static_cast<State*>(data);
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
    state->wheelContinuous += value;
    state->wheelInFrame = true;
    // Before frames (seat version 5) every axis event stands alone.
    if (state->seatVersion < 5) state->pointerFrame();
}
void onFrame(void* data, wl_pointer*) {
    static_cast<State*>(data)->pointerFrame();
}
void onAxisSource(void*, wl_pointer*, uint32_t) {}
void onAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void onAxisDiscrete(void* data, wl_pointer*, uint32_t axis, int32_t discrete) {
    auto* state = static_cast<State*>(data);
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
    state->wheelDiscrete += discrete;
    state->wheelInFrame = true;
}
void onAxisValue120(void* data, wl_pointer*, uint32_t axis, int32_t value120) {
    auto* state = static_cast<State*>(data);
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
    state->wheel120 += value120;
    state->wheelInFrame = true;
}

bool mouseButtonOf(uint32_t code, MouseButton& button) {
    switch (code) {
    case BTN_LEFT: button = MouseButton::Left; return true;
    case BTN_RIGHT: button = MouseButton::Right; return true;
    case BTN_MIDDLE: button = MouseButton::Middle; return true;
    default: return false;
    }
}

int cursorSize() {
    const char* size = std::getenv("XCURSOR_SIZE");
    const int value = size ? std::atoi(size) : 0;
    return value > 0 && value <= 256 ? value : 24;
}

} // namespace

const wl_pointer_listener wayland::kPointerListener = {
    onEnter, onLeave,      onMotion,   onButton,       onAxis,
    onFrame, onAxisSource, onAxisStop, onAxisDiscrete, onAxisValue120};

int WaylandDisplay::State::toWindowPixels(wl_fixed_t logical) const {
    // Rounds toward minus infinity, so a held pointer just left of the window is at -1.
    return static_cast<int>(std::floor(wl_fixed_to_double(logical) * bufferScale / scale));
}

void WaylandDisplay::State::pointerEnter(uint32_t serial, wl_surface* surface, wl_fixed_t x,
                                         wl_fixed_t y) {
    pointerX = x;
    pointerY = y;
    const Window* w = windowOfSurface(surface);
    pointerFocus = w ? w->id : 0;
    if (!w) return;
    setCursor(serial);
    InputEvent event = eventFor(EventType::MouseMove, w->id);
    event.x = toWindowPixels(x);
    event.y = toWindowPixels(y);
    pending.push_back(event);
}

void WaylandDisplay::State::pointerButton(uint32_t serial, uint32_t button, bool pressed) {
    lastInputSerial = serial;
    if (pressed) lastButtonSerial = serial;
    MouseButton which = MouseButton::Left;
    if (pointerFocus == 0 || !mouseButtonOf(button, which)) return;
    InputEvent event = eventFor(pressed ? EventType::MouseDown : EventType::MouseUp, pointerFocus);
    event.button = which;
    // While a button is held the compositor keeps the pointer for this window, so moves and
    // the release outside it still come here, in its coordinates.
    event.x = toWindowPixels(pointerX);
    event.y = toWindowPixels(pointerY);
    pending.push_back(event);
}

void WaylandDisplay::State::pointerFrame() {
    if (!wheelInFrame) return;
    // The compositor counts toward the user as positive; the window system the other way.
    int delta = 0;
    if (wheel120 != 0)
        delta = -wheel120;
    else if (wheelDiscrete != 0)
        delta = -wheelDiscrete * 120;
    else
        delta = static_cast<int>(
            std::lround(-wl_fixed_to_double(wheelContinuous) * 120.0 / kNotchDistance));
    wheel120 = wheelDiscrete = 0;
    wheelContinuous = 0;
    wheelInFrame = false;
    if (delta == 0 || pointerFocus == 0) return;
    InputEvent event = eventFor(EventType::MouseWheel, pointerFocus);
    event.wheelDelta = static_cast<int16_t>(std::clamp(delta, -0x8000, 0x7FFF));
    event.x = toWindowPixels(pointerX);
    event.y = toWindowPixels(pointerY);
    pending.push_back(event);
}

void WaylandDisplay::State::setCursor(uint32_t serial) {
    if (!pointer) return;
    // The theme is read at the first entry of the pointer, not at the start.
    if (!cursorTheme) {
        cursorTheme =
            wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), cursorSize() * bufferScale, shm);
        if (!cursorTheme) return;
    }
    wl_cursor* cursor = wl_cursor_theme_get_cursor(cursorTheme, "left_ptr");
    if (!cursor) cursor = wl_cursor_theme_get_cursor(cursorTheme, "default");
    if (!cursor || cursor->image_count == 0) return;
    wl_cursor_image* image = cursor->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (!buffer) return;
    if (!cursorSurface) cursorSurface = wl_compositor_create_surface(compositor);
    if (compositorVersion >= 3) wl_surface_set_buffer_scale(cursorSurface, bufferScale);
    wl_surface_attach(cursorSurface, buffer, 0, 0);
    wl_surface_damage(cursorSurface, 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_commit(cursorSurface);
    wl_pointer_set_cursor(pointer, serial, cursorSurface,
                          static_cast<int32_t>(image->hotspot_x) / bufferScale,
                          static_cast<int32_t>(image->hotspot_y) / bufferScale);
}

} // namespace display
