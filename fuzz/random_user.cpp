// random_user.cpp: turning bytes into a user's actions on the in-memory desktop.
#include "random_user.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "user/window_system.h"
#include "windows.h"

namespace fuzz {

namespace {

// The keys the dialog, its controls, message boxes and the chooser answer, and a few they
// do not; 0xBE is the "." key.
const uint16_t Keys[] = {
    VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE, VK_LEFT,   VK_RIGHT,  VK_UP, VK_DOWN, VK_HOME,
    VK_END, VK_PRIOR,  VK_NEXT,   VK_BACK,  VK_DELETE, VK_INSERT, VK_F4, VK_F1,   '0',
    '2',    '5',       'A',       'C',      'V',       'X',       'Y',   'N',     0xBE,
};

enum Opcode : uint8_t {
    ClickControl, // which control of the topmost window
    Click,        // window, x, y; high bits: right button, double click
    MouseDown,    // window, x, y
    MouseMove,    // window, x, y
    MouseUp,      // window, x, y
    Key,          // which key; high bits: Shift, Ctrl, Alt
    Type,         // the byte typed
    Desktop,      // high bits: nothing this time, or the close button of the topmost window
    OpcodeCount
};

// The shown native windows, topmost first.
std::vector<display::NativeWindowId> shownWindows(const display::HeadlessDisplay& display) {
    std::vector<display::NativeWindowId> shown;
    for (const display::NativeWindowId id : display.windowsInZOrder()) {
        const display::HeadlessDisplay::Window* window = display.window(id);
        if (window != nullptr && window->show == display::ShowState::Normal) shown.push_back(id);
    }
    return shown;
}

} // namespace

RandomUser::RandomUser(display::HeadlessDisplay& display, const uint8_t* data, size_t size)
    : m_display(display), m_data(data), m_size(size),
      m_trace(std::getenv("QV_FUZZ_TRACE") != nullptr) {}

void RandomUser::trace(const char* format, ...) const {
    if (!m_trace) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

uint8_t RandomUser::next() {
    return m_at < m_size ? m_data[m_at++] : 0;
}

bool RandomUser::act() {
    if (m_at >= m_size) return false;
    const uint8_t op = next();
    const uint8_t flags = static_cast<uint8_t>(op / OpcodeCount);
    POINT at{};
    switch (op % OpcodeCount) {
    case ClickControl: clickControlOfTopWindow(next()); break;
    case Click:
        if (!pointInWindow(at)) break;
        {
            const auto button =
                flags & 1 ? display::MouseButton::Right : display::MouseButton::Left;
            const int clicks = flags & 2 ? 2 : 1;
            trace("%s%s click at %d,%d", clicks == 2 ? "double " : "",
                  button == display::MouseButton::Right ? "right" : "left", at.x, at.y);
            for (int i = 0; i < clicks; ++i) {
                m_display.mouseDown(at, button);
                m_display.mouseUp(at, button);
            }
        }
        break;
    case MouseDown:
        if (!pointInWindow(at)) break;
        trace("mouse down at %d,%d", at.x, at.y);
        m_display.mouseDown(at);
        break;
    case MouseMove:
        if (!pointInWindow(at)) break;
        trace("mouse move to %d,%d", at.x, at.y);
        m_display.mouseMove(at);
        break;
    case MouseUp:
        if (!pointInWindow(at)) break;
        trace("mouse up at %d,%d", at.x, at.y);
        m_display.mouseUp(at);
        break;
    case Key: pressKey(next(), flags & 7); break;
    case Type: {
        const uint8_t ch = next();
        trace("type 0x%02x '%c'", ch, ch >= 0x20 && ch < 0x7F ? ch : '?');
        m_display.typeChar(ch);
        break;
    }
    case Desktop:
        if (flags & 1)
            closeTopWindow();
        else
            trace("nothing");
        break;
    }
    return true;
}

bool RandomUser::pointInWindow(POINT& screen) {
    const uint8_t which = next();
    const uint8_t x = next();
    const uint8_t y = next();
    const std::vector<display::NativeWindowId> shown = shownWindows(m_display);
    if (shown.empty()) return false;
    const RECT frame = m_display.window(shown[which % shown.size()])->frame;
    screen.x = static_cast<int16_t>(frame.left + x * (frame.right - frame.left) / 256);
    screen.y = static_cast<int16_t>(frame.top + y * (frame.bottom - frame.top) / 256);
    return true;
}

void RandomUser::clickControlOfTopWindow(uint8_t which) {
    const std::vector<display::NativeWindowId> shown = shownWindows(m_display);
    const user::WindowSystem* system = user::WindowSystem::current();
    if (shown.empty() || system == nullptr) return;
    const HWND top = system->windowOfNative(shown.front());
    std::vector<HWND> controls;
    for (HWND child = GetWindow(top, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) controls.push_back(child);
    if (controls.empty()) return;
    RECT rect{};
    const HWND control = controls[which % controls.size()];
    if (!GetWindowRect(control, &rect)) return;
    char text[64] = {};
    GetWindowText(control, text, sizeof text);
    trace("click control %d \"%s\" of \"%s\"", GetDlgCtrlID(control), text,
          m_display.window(shown.front())->title.c_str());
    const POINT centre{static_cast<int16_t>((rect.left + rect.right) / 2),
                       static_cast<int16_t>((rect.top + rect.bottom) / 2)};
    m_display.mouseDown(centre);
    m_display.mouseUp(centre);
}

void RandomUser::pressKey(uint8_t which, uint8_t modifierBits) {
    uint8_t modifiers = 0;
    if (modifierBits & 1) modifiers |= display::ModShift;
    if (modifierBits & 2) modifiers |= display::ModCtrl;
    if (modifierBits & 4) modifiers |= display::ModAlt;
    const uint16_t vk = Keys[which % std::size(Keys)];
    trace("key 0x%02x%s%s%s", vk, modifiers & display::ModShift ? " shift" : "",
          modifiers & display::ModCtrl ? " ctrl" : "", modifiers & display::ModAlt ? " alt" : "");
    m_display.keyDown(vk, modifiers);
    m_display.keyUp(vk, modifiers);
}

void RandomUser::closeTopWindow() {
    const std::vector<display::NativeWindowId> shown = shownWindows(m_display);
    if (shown.empty()) return;
    trace("close \"%s\"", m_display.window(shown.front())->title.c_str());
    m_display.close(shown.front());
}

} // namespace fuzz
