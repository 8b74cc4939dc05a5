// sdl_events.cpp: SDL's events as the window system's input events.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "cp1252.h"
#include "display/sdl_display.h"
#include "key_map.h"
#include "scan_code.h"
#include "wayland_connection.h"
#include "x11_errors.h"

namespace display {

namespace {

bool mouseButtonOf(uint8_t sdlButton, MouseButton& button) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: button = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; return true;
    default: return false;
    }
}

// The text SDL queued right behind a KEYDOWN is what that key typed.
bool takeTextOfKey(SDL_Event& text) {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
        next.type != SDL_TEXTINPUT)
        return false;
    return SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1;
}

} // namespace

bool SdlDisplay::waitEvent(InputEvent& event, uint32_t timeoutMs) {
    const bool forever = timeoutMs == kWaitForever;
    const uint64_t deadline = SDL_GetTicks64() + (forever ? 0 : timeoutMs);
    for (;;) {
        if (!m_pending.empty()) {
            event = m_pending.front();
            m_pending.pop_front();
            return true;
        }
        // Events SDL reports that mean nothing to the window system (the pointer entering
        // a window, a window moved) are skipped without ending the wait early.
        const uint64_t ticks = SDL_GetTicks64();
        const int remaining = forever ? -1
                              : ticks >= deadline
                                  ? 0
                                  : static_cast<int>(std::min<uint64_t>(deadline - ticks, INT_MAX));
        SDL_Event sdlEvent;
        // SDL sleeps in poll() on the X connection, with no bound when remaining is -1; a
        // signal ends the sleep with SDL_QUIT.
        const int got =
            remaining == 0 ? SDL_PollEvent(&sdlEvent) : SDL_WaitEventTimeout(&sdlEvent, remaining);
        if (sdl::connectionLost()) {
            // Xlib goes on without a server: say so once; then there is nothing to wait for.
            if (m_lostReported) return false;
            m_lostReported = true;
            event = InputEvent{};
            event.type = EventType::ConnectionLost;
            event.time = now();
            return true;
        }
        if (!got) return false;
        if (translate(sdlEvent, event)) return true;
    }
}

bool SdlDisplay::translate(const SDL_Event& sdlEvent, InputEvent& event) {
    event = InputEvent{};
    event.time = sinceStart(sdlEvent.common.timestamp);
    switch (sdlEvent.type) {
    case SDL_QUIT:
        // SDL says so also when the Wayland compositor went away.
        event.type = !m_windows.empty() && sdl::waylandConnectionBroken(
                                               SDL_GetWindowFromID(m_windows.begin()->first))
                         ? EventType::ConnectionLost
                         : EventType::Quit;
        return true;
    case SDL_WINDOWEVENT: {
        const SDL_WindowEvent& w = sdlEvent.window;
        if (!windowOf(w.windowID)) return false;
        event.window = w.windowID;
        switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE: event.type = EventType::Close; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            event.type = w.event == SDL_WINDOWEVENT_FOCUS_GAINED ? EventType::Activate
                                                                 : EventType::Deactivate;
            // Without server-side decorations (Wayland) the caption is drawn for us beside
            // the window, as the compositor tells which state to show. What is drawn there
            // appears only with the window's next frame, so the window is presented again.
            if (m_redrawOnFocus) {
                InputEvent expose = event;
                expose.type = EventType::Expose;
                m_pending.push_back(expose);
            }
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: event.type = EventType::Expose; return true;
        default: return false;
        }
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: return translateMouse(sdlEvent, event);
    case SDL_MOUSEWHEEL: return translateWheel(sdlEvent, event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return translateKey(sdlEvent, event);
    case SDL_TEXTINPUT: {
        // Text without a key of its own, from an input method or a compose sequence.
        const std::string characters = common::cp1252FromUtf8(sdlEvent.text.text);
        if (characters.empty()) return false;
        event.type = EventType::KeyDown;
        event.ch = static_cast<uint8_t>(characters[0]);
        event.modifiers = m_modifiers;
        event.locks = sdl::locksOf(static_cast<uint16_t>(SDL_GetModState()));
        queueCharacters(std::string_view(characters).substr(1), event);
        return true;
    }
    default: return false;
    }
}

int SdlDisplay::toWindowPixels(int devicePixels) const {
    // Rounds toward minus infinity, so a captured pointer just left of the window is at -1.
    const int quotient = devicePixels / m_scale;
    return (devicePixels % m_scale < 0) ? quotient - 1 : quotient;
}

bool SdlDisplay::translateMouse(const SDL_Event& sdlEvent, InputEvent& event) {
    const bool motion = sdlEvent.type == SDL_MOUSEMOTION;
    const NativeWindowId window = motion ? sdlEvent.motion.windowID : sdlEvent.button.windowID;
    if (!windowOf(window)) return false;
    event.window = window;
    event.modifiers = m_modifiers;
    event.locks = sdl::locksOf(static_cast<uint16_t>(SDL_GetModState()));
    if (motion) {
        event.type = EventType::MouseMove;
        event.x = toWindowPixels(sdlEvent.motion.x);
        event.y = toWindowPixels(sdlEvent.motion.y);
        return true;
    }
    if (!mouseButtonOf(sdlEvent.button.button, event.button)) return false;
    event.x = toWindowPixels(sdlEvent.button.x);
    event.y = toWindowPixels(sdlEvent.button.y);
    // While a button is held SDL captures the mouse (SDL_HINT_MOUSE_AUTO_CAPTURE), so moves
    // and the release outside the window still come here, in its coordinates.
    event.type = sdlEvent.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
    return true;
}

bool SdlDisplay::translateWheel(const SDL_Event& sdlEvent, InputEvent& event) {
    const SDL_MouseWheelEvent& wheel = sdlEvent.wheel;
    if (!windowOf(wheel.windowID) || wheel.which == SDL_TOUCH_MOUSEID) return false;
    // SDL counts notches (parts of one from a finer wheel), positive away from the user;
    // with the desktop's natural scrolling it has already turned the sign round, which is
    // what that user wants. A notch is 120.
    const long delta = std::lround(static_cast<double>(wheel.preciseY) * 120.0);
    if (delta == 0) return false;
    event.type = EventType::MouseWheel;
    event.window = wheel.windowID;
    event.x = toWindowPixels(wheel.mouseX);
    event.y = toWindowPixels(wheel.mouseY);
    event.wheelDelta = static_cast<int16_t>(std::clamp<long>(delta, -32767, 32767));
    event.modifiers = m_modifiers;
    event.locks = sdl::locksOf(static_cast<uint16_t>(SDL_GetModState()));
    return true;
}

bool SdlDisplay::translateKey(const SDL_Event& sdlEvent, InputEvent& event) {
    // SDL's window of a key is its own idea of the focus, possibly none: keys need no window.
    const SDL_Keysym& key = sdlEvent.key.keysym;
    event.vk = sdl::virtualKeyOf(key);
    event.modifiers = sdl::modifiersOf(key.mod);
    event.locks = sdl::locksOf(key.mod);
    sdl::setOneScanCodeOf(key.scancode, event.scanCode, event.extended);
    common::placeBreakKey(event.vk, event.scanCode, event.extended);
    m_modifiers = event.modifiers;
    if (sdlEvent.type == SDL_KEYUP) {
        event.type = EventType::KeyUp;
        return event.vk != 0;
    }
    event.type = EventType::KeyDown;
    SDL_Event text;
    if (takeTextOfKey(text)) {
        // The key types the first character; any more become characters of their own.
        // Characters outside code page 1252 are dropped.
        const std::string characters = common::cp1252FromUtf8(text.text.text);
        if (!characters.empty()) event.ch = static_cast<uint8_t>(characters[0]);
        InputEvent extra = event;
        extra.vk = 0;
        extra.scanCode = 0;
        extra.extended = false;
        if (!characters.empty()) queueCharacters(std::string_view(characters).substr(1), extra);
    } else {
        event.ch = common::controlCharOf(event.vk, event.modifiers);
    }
    return event.vk != 0 || event.ch != 0;
}

void SdlDisplay::queueCharacters(std::string_view characters, const InputEvent& like) {
    for (char c : characters) {
        InputEvent character = like;
        character.ch = static_cast<uint8_t>(c);
        m_pending.push_back(character);
    }
}

} // namespace display
