// input_routing.cpp: display events into mouse, key and system-command messages.
//
// Mouse input goes to the capture window, or else to the deepest shown child under the
// pointer that does not answer WM_NCHITTEST with HTTRANSPARENT (the window beneath, in the
// end the parent, gets it then). A disabled window swallows input over it: a click on a
// disabled control does not reach the dialog, a click on the owner of a modal box does
// nothing. Keys go to the focus window, or to the active window when nothing has the focus.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "window/internal.h"

namespace user {
namespace {

// Two presses make a double click within this time and this distance on each axis.
constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;
// WM_NCLBUTTONDOWN and its kin lie this far below their client-area messages.
constexpr UINT kNonClientOffset = WM_MOUSEFIRST - WM_NCMOUSEMOVE;

struct Hit {
    HWND hwnd = 0;
    LRESULT code = HTNOWHERE;
    bool swallowed = false; // a disabled window was hit: nobody gets the event
};

void setKey(uint16_t vk, bool down) {
    uint8_t& k = system()->input().keys[vk & 0xFF];
    if (down) {
        if ((k & 0x80) == 0) k ^= 0x01;
        k |= 0x80;
    } else {
        k &= static_cast<uint8_t>(~0x80);
    }
}

// A display that reads the desktop's locks has the last word on them: Caps Lock already on
// when the program started counts as on.
void updateLockState(uint8_t locks) {
    if (!(locks & display::LocksKnown)) return;
    uint8_t* keys = system()->input().keys;
    const auto setToggle = [keys](uint16_t vk, bool on) {
        keys[vk] = static_cast<uint8_t>(on ? keys[vk] | 0x01 : keys[vk] & ~0x01);
    };
    setToggle(VK_CAPITAL, (locks & display::LockCaps) != 0);
    setToggle(VK_NUMLOCK, (locks & display::LockNum) != 0);
}

bool keyDown(uint16_t vk) {
    return (system()->input().keys[vk & 0xFF] & 0x80) != 0;
}

void pushInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD time) {
    WindowSystem& ws = *system();
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = time;
    m.pt = toPOINT(ws.input().cursor);
    ws.queue().input.push_back(m);
}

Hit hitTest(HWND hwnd, Point screen) {
    const Window* w = windowOf(hwnd);
    if (!w) return {0, HTNOWHERE, true};
    if (clientRectOnScreen(*w).contains(screen)) {
        const std::vector<HWND> children = w->children;
        for (HWND child : children) {
            const Window* c = windowOf(child);
            if (!c || (c->style & WS_VISIBLE) == 0 || !windowRectOnScreen(*c).contains(screen))
                continue;
            if (!isEnabled(*c)) return {0, HTNOWHERE, true};
            const Hit h = hitTest(child, screen);
            if (h.hwnd || h.swallowed) return h;
            // Transparent: the window beneath is asked next.
        }
    }
    const LRESULT code = SendMessage(hwnd, WM_NCHITTEST, 0, packPoint(screen));
    if (!windowOf(hwnd) || code == HTERROR) return {0, HTNOWHERE, true};
    if (code == HTTRANSPARENT) return {};
    return {hwnd, code, false};
}

UINT clientMessage(const display::InputEvent& ev) {
    if (ev.type == display::EventType::MouseMove) return WM_MOUSEMOVE;
    const bool down = ev.type == display::EventType::MouseDown;
    switch (ev.button) {
    case display::MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case display::MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

uint16_t buttonKey(display::MouseButton button) {
    switch (button) {
    case display::MouseButton::Right: return VK_RBUTTON;
    case display::MouseButton::Middle: return VK_MBUTTON;
    default: return VK_LBUTTON;
    }
}

WPARAM mouseKeyFlags() {
    WPARAM flags = 0;
    if (keyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (keyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (keyDown(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (keyDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (keyDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

// A press turns into a double click when the previous press of the same button on the same
// window was close enough in time and place, and the class asks for double clicks or the
// press is on the non-client area, which has them whatever the class.
UINT withDoubleClick(HWND target, UINT down, bool nonClient, Point screen, DWORD time) {
    InputState& in = system()->input();
    const Window* w = windowOf(target);
    const bool wants = w && (nonClient || (w->windowClass->style & CS_DBLCLKS));
    if (wants && in.lastClickWindow == target && in.lastClickMessage == down &&
        time - in.lastClickTime <= kDoubleClickMs &&
        std::abs(screen.x - in.lastClickPos.x) <= kDoubleClickDistance &&
        std::abs(screen.y - in.lastClickPos.y) <= kDoubleClickDistance) {
        in.lastClickWindow = 0; // a third press starts a new pair
        return down + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    }
    in.lastClickWindow = target;
    in.lastClickMessage = down;
    in.lastClickTime = time;
    in.lastClickPos = screen;
    return down;
}

// The top-level window a pointer event came in and the pointer's place on the screen; the
// cursor moves there and the modifier keys take the state the event gives. Null for a native
// window that is not one of ours.
const Window* takePointer(const display::InputEvent& ev, Point& screen) {
    WindowSystem& ws = *system();
    const Window* top = windowOf(ws.windowOfNative(ev.window));
    if (!top) return nullptr;
    const Point origin = framebufferOrigin(*top);
    screen = Point{origin.x + ev.x, origin.y + ev.y};
    ws.input().cursor = screen;
    updateKeyState(ev.modifiers);
    updateLockState(ev.locks);
    return top;
}

void routeMouse(const display::InputEvent& ev) {
    InputState& in = system()->input();
    Point screen;
    const Window* top = takePointer(ev, screen);
    if (!top) return;
    if (ev.type == display::EventType::MouseDown) setKey(buttonKey(ev.button), true);
    if (ev.type == display::EventType::MouseUp) setKey(buttonKey(ev.button), false);

    UINT message = clientMessage(ev);
    Hit hit;
    if (windowOf(in.capture)) {
        // The capture window gets everything, as client-area messages.
        hit = {in.capture, HTCLIENT, false};
    } else {
        if (!isVisible(*top) || (top->style & WS_MINIMIZE) || !isEnabled(*top)) return;
        hit = hitTest(top->handle, screen);
        if (!hit.hwnd) return;
    }

    if (ev.type == display::EventType::MouseDown) {
        const Window* targetTop = topLevelOf(hit.hwnd);
        if (targetTop && targetTop->handle != in.active && isEnabled(*targetTop) &&
            !windowOf(in.capture)) {
            const HWND topHandle = targetTop->handle;
            const LRESULT answer = SendMessage(hit.hwnd, WM_MOUSEACTIVATE, topHandle,
                                               MAKELPARAM(static_cast<WORD>(hit.code), message));
            if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
                activate(topHandle, WA_CLICKACTIVE, true);
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return;
            if (!windowOf(hit.hwnd)) return;
        }
        message = withDoubleClick(hit.hwnd, message, hit.code != HTCLIENT, screen, ev.time);
    }

    const Window* target = windowOf(hit.hwnd);
    if (hit.code == HTCLIENT) {
        const Point client = clientOrigin(*target);
        pushInput(hit.hwnd, message, mouseKeyFlags(),
                  packPoint({screen.x - client.x, screen.y - client.y}), ev.time);
    } else {
        pushInput(hit.hwnd, message - kNonClientOffset, static_cast<WPARAM>(hit.code),
                  packPoint(screen), ev.time);
    }
}

void rememberTypedKey(const display::InputEvent& ev, LPARAM lParam) {
    InputState& in = system()->input();
    in.typed[in.nextTyped] = TypedKey{ev.time, ev.vk, lParam, ev.ch, true};
    in.nextTyped = static_cast<uint8_t>((in.nextTyped + 1) % std::size(in.typed));
}

// The wheel scrolls the window under the pointer (or the nearest parent with a vertical bar)
// through WM_VSCROLL, as that bar's arrows do. A drag in progress keeps the mouse to itself,
// and a disabled window, like the owner of a box, scrolls no more than it takes clicks.
void routeWheel(const display::InputEvent& ev) {
    InputState& in = system()->input();
    Point screen;
    const Window* top = takePointer(ev, screen);
    if (!top) return;
    if (ev.wheelDelta == 0 || windowOf(in.capture)) return;
    if (!isVisible(*top) || (top->style & WS_MINIMIZE) || !isEnabled(*top)) return;
    const Hit hit = hitTest(top->handle, screen);
    if (!hit.hwnd) return;
    const HWND target = wheelScrollTarget(hit.hwnd, ev.wheelDelta > 0);
    if (!target) return;
    if (target != in.wheelTarget) {
        in.wheelTarget = target;
        in.wheelRemainder = 0;
    }
    const int lines = wheelLines(in.wheelRemainder, ev.wheelDelta);
    if (lines == 0) return;
    // More lines than the bar's range scroll no further than the range does.
    const ScrollBarState& bar = windowOf(target)->vscroll;
    const int count = std::min(std::abs(lines), std::max(1, std::abs(bar.max - bar.min)));
    const WORD code = lines > 0 ? SB_LINEUP : SB_LINEDOWN;
    const LPARAM pos = MAKELPARAM(static_cast<WORD>(clamp16(bar.pos)), 0);
    for (int i = 0; i < count; ++i) pushInput(target, WM_VSCROLL, code, pos, ev.time);
    pushInput(target, WM_VSCROLL, SB_ENDSCROLL, pos, ev.time);
}

HWND keyboardTarget() {
    const InputState& in = system()->input();
    HWND target = windowOf(in.focus) ? in.focus : (windowOf(in.active) ? in.active : 0);
    const Window* top = topLevelOf(target);
    const Window* w = windowOf(target);
    if (!w || !isEnabled(*w) || !top || !isEnabled(*top)) return 0;
    return target;
}

void routeKey(const display::InputEvent& ev) {
    updateKeyState(ev.modifiers);
    const bool down = ev.type == display::EventType::KeyDown;
    if (down && ev.vk == 0) {
        // A character that comes without a key (an input method, a character the layout
        // has no key for) is a WM_CHAR by itself, with no scan code.
        updateLockState(ev.locks);
        if (ev.ch == 0) return;
        if (const HWND target = keyboardTarget()) pushInput(target, WM_CHAR, ev.ch, 1, ev.time);
        return;
    }
    const bool wasDown = keyDown(ev.vk);
    setKey(ev.vk, down);
    // A lock's press toggled it just now; where the display knows the locks, its word stands.
    updateLockState(ev.locks);
    const HWND target = keyboardTarget();
    if (!target) return;
    const bool alt = (ev.modifiers & display::ModAlt) != 0;
    const bool sys = alt || ev.vk == VK_F10 || ev.vk == VK_MENU;
    const UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lParam = down ? std::max<uint16_t>(ev.repeat, 1) : 1;
    lParam |= LPARAM{ev.scanCode} << 16;
    if (ev.extended) lParam |= LPARAM{1} << 24;
    if (alt) lParam |= LPARAM{1} << 29;
    if (!down || wasDown) lParam |= LPARAM{1} << 30;
    if (!down) lParam |= LPARAM{1} << 31;
    if (down) rememberTypedKey(ev, lParam);
    pushInput(target, message, ev.vk, lParam, ev.time);
}

// The program's main window: the oldest top-level window still there.
HWND oldestTopLevel() {
    const Window* desktop = windowOf(GetDesktopWindow());
    const Window* oldest = nullptr;
    for (HWND hwnd : desktop->children) {
        const Window* w = windowOf(hwnd);
        if (w && !w->destroying && (!oldest || w->sequence < oldest->sequence)) oldest = w;
    }
    return oldest ? oldest->handle : 0;
}

// The box a disabled owner waits for: the topmost shown, enabled window it owns.
HWND enabledPopupOf(HWND owner) {
    const Window* desktop = windowOf(GetDesktopWindow());
    for (HWND hwnd : desktop->children) {
        const Window* w = windowOf(hwnd);
        if (w && w->owner == owner && (w->style & WS_VISIBLE) && isEnabled(*w)) return hwnd;
    }
    return 0;
}

void routeActivation(const display::InputEvent& ev) {
    WindowSystem& ws = *system();
    const HWND top = ws.windowOfNative(ev.window);
    const Window* w = windowOf(top);
    if (!w) return;
    if (ev.type == display::EventType::Deactivate) {
        if (ws.input().active == top) activate(0, WA_INACTIVE, false);
        return;
    }
    if (!isEnabled(*w)) {
        // The desktop activated a window that waits for its box: the box is what is active.
        if (const HWND popup = enabledPopupOf(top)) activate(popup, WA_ACTIVE, true);
        return;
    }
    activate(top, WA_ACTIVE, false);
}

} // namespace

void updateKeyState(uint8_t modifiers) {
    setKey(VK_SHIFT, (modifiers & display::ModShift) != 0);
    setKey(VK_CONTROL, (modifiers & display::ModCtrl) != 0);
    setKey(VK_MENU, (modifiers & display::ModAlt) != 0);
}

namespace {

void routeEvent(const display::InputEvent& ev) {
    WindowSystem& ws = *system();
    switch (ev.type) {
    case display::EventType::MouseDown:
    case display::EventType::MouseUp:
    case display::EventType::MouseMove: routeMouse(ev); break;
    case display::EventType::MouseWheel: routeWheel(ev); break;
    case display::EventType::KeyDown:
    case display::EventType::KeyUp: routeKey(ev); break;
    case display::EventType::Close: {
        // The desktop's close button, as the system menu's Close.
        const HWND top = ws.windowOfNative(ev.window);
        const Window* w = windowOf(top);
        if (w && isEnabled(*w)) pushInput(top, WM_SYSCOMMAND, SC_CLOSE, 0, ev.time);
        break;
    }
    case display::EventType::ConnectionLost:
        if (const auto& handler = ws.connectionLostHandler()) {
            handler();
            break;
        }
        [[fallthrough]];
    case display::EventType::Quit:
        // The process is asked to end: the main window closes as from its system menu, even
        // while a box has it disabled, so that the request is never lost.
        if (const HWND main = oldestTopLevel())
            pushInput(main, WM_SYSCOMMAND, SC_CLOSE, 0, ev.time);
        break;
    case display::EventType::Activate:
    case display::EventType::Deactivate: routeActivation(ev); break;
    case display::EventType::Expose:
        if (Window* w = windowOf(ws.windowOfNative(ev.window)); w && w->surface)
            markDirty(*w, {0, 0, w->surface->width, w->surface->height});
        break;
    }
}

} // namespace

// Without the memory to route it an event is lost, as input was when the system queue was
// full; whatever it had started (an activation, a capture) stays as it got.
void routeInputEvent(const display::InputEvent& ev) {
    try {
        routeEvent(ev);
    } catch (const std::bad_alloc&) {
        system()->display().beep();
    }
}

} // namespace user

using namespace user;

int16_t GetKeyState(int16_t nVirtKey) {
    WindowSystem* ws = system();
    if (!ws || nVirtKey < 0 || nVirtKey > 0xFF) return 0;
    const uint8_t k = ws->input().keys[nVirtKey];
    return static_cast<int16_t>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

int16_t GetAsyncKeyState(int16_t vKey) {
    WindowSystem* ws = system();
    if (!ws || vKey < 0 || vKey > 0xFF) return 0;
    return static_cast<int16_t>((ws->input().keys[vKey] & 0x80) ? 0x8000 : 0);
}

BOOL GetCursorPos(LPPOINT lppt) {
    WindowSystem* ws = system();
    if (!ws || !lppt) return FALSE;
    *lppt = toPOINT(ws->input().cursor);
    return TRUE;
}

UINT GetDoubleClickTime(void) {
    return kDoubleClickMs;
}
