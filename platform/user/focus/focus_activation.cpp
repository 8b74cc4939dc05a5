// focus_activation.cpp: the keyboard focus, the active window, mouse capture, enabling.
//
// The focus/ folder holds who gets the keyboard and the mouse: focus, activation, capture
// and the enabled state.
//
// The focus always lies in the active window or nowhere. Activation sends WM_NCACTIVATE and
// WM_ACTIVATE(WA_INACTIVE) to the window losing it first, while its focus is still there (a
// dialog remembers its focused control then), then WM_NCACTIVATE and WM_ACTIVATE to the new
// one, whose DefWindowProc takes the focus.
#include <algorithm>
#include <new>

#include "window/internal.h"

namespace user {
namespace {

bool canBeActive(const Window& w) {
    return (w.style & WS_VISIBLE) && !(w.style & WS_MINIMIZE) && isEnabled(w) && !w.destroying;
}

LPARAM activateParam(HWND other, HWND self) {
    const Window* w = windowOf(self);
    const bool minimized = w && (w->style & WS_MINIMIZE);
    return MAKELPARAM(other, minimized ? 1 : 0);
}

} // namespace

void setFocusTo(HWND hwnd) {
    InputState& in = system()->input();
    const HWND old = windowOf(in.focus) ? in.focus : 0;
    if (old == hwnd && in.focus == hwnd) return;
    in.focus = hwnd;
    if (old) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
    if (hwnd && windowOf(hwnd) && system()->input().focus == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, windowOf(old) ? old : 0, 0);
    // Reported once the window has taken the focus (an edit control selects its text then).
    if (hwnd && windowOf(hwnd) && system()->input().focus == hwnd)
        accessEvent(AccessEvent::Focus, hwnd);
}

void raiseTopLevel(HWND top) {
    Window* desktop = windowOf(GetDesktopWindow());
    if (!desktop) return;
    std::vector<HWND>& z = desktop->children;
    const auto it = std::find(z.begin(), z.end(), top);
    if (it == z.end()) return;
    z.erase(it);
    z.insert(z.begin(), top);
    // The windows it owns stay above it. Without memory for their list they stay where they
    // are, below it until they are raised themselves.
    std::vector<HWND> owned;
    try {
        for (HWND hwnd : z) {
            const Window* w = windowOf(hwnd);
            if (w && w->owner == top) owned.push_back(hwnd);
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    for (auto o = owned.rbegin(); o != owned.rend(); ++o) {
        z.erase(std::find(z.begin(), z.end(), *o));
        z.insert(z.begin(), *o);
    }
}

void activate(HWND top, UINT how, bool tellDisplay) {
    WindowSystem& ws = *system();
    InputState& in = ws.input();
    const HWND old = windowOf(in.active) ? in.active : 0;
    if (old == top) {
        if (top && tellDisplay) ws.display().activateWindow(windowOf(top)->native);
        return;
    }
    in.active = top;
    if (old) accessEvent(AccessEvent::Deactivated, old);
    if (top && windowOf(top)) accessEvent(AccessEvent::Activated, top);
    if (old) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, activateParam(top, old));
    }
    Window* w = windowOf(top);
    if (!w || system()->input().active != top) {
        if (windowOf(in.focus) && !isSelfOrAncestor(in.active, in.focus)) setFocusTo(0);
        return;
    }
    raiseTopLevel(top);
    if (tellDisplay) ws.display().activateWindow(w->native);
    SendMessage(top, WM_NCACTIVATE, TRUE, 0);
    SendMessage(top, WM_ACTIVATE, how, activateParam(old, top));
    // A window that did not take the focus leaves none: keys must not reach the old window.
    if (in.active == top && windowOf(in.focus) && !isSelfOrAncestor(top, in.focus)) setFocusTo(0);
}

void activateOtherThan(HWND leaving) {
    const Window* w = windowOf(leaving);
    const Window* owner = w ? windowOf(w->owner) : nullptr;
    if (owner && canBeActive(*owner)) {
        activate(owner->handle, WA_ACTIVE, true);
        return;
    }
    const Window* desktop = windowOf(GetDesktopWindow());
    for (HWND hwnd : desktop->children) {
        const Window* other = windowOf(hwnd);
        if (hwnd != leaving && other && canBeActive(*other)) {
            activate(hwnd, WA_ACTIVE, true);
            return;
        }
    }
    activate(0, WA_INACTIVE, false);
}

} // namespace user

using namespace user;

HWND SetFocus(HWND hwnd) {
    WindowSystem* ws = system();
    if (!ws) return 0;
    const HWND old = windowOf(ws->input().focus) ? ws->input().focus : 0;
    if (hwnd == 0) {
        setFocusTo(0);
        return old;
    }
    const Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow() || !isEnabled(*w) || w->destroying) return 0;
    const Window* top = topLevelOf(hwnd);
    if (top && top->handle != ws->input().active) {
        activate(top->handle, WA_ACTIVE, true);
        if (!windowOf(hwnd)) return 0;
    }
    setFocusTo(hwnd);
    return windowOf(old) ? old : 0;
}

HWND GetFocus(void) {
    WindowSystem* ws = system();
    return (ws && windowOf(ws->input().focus)) ? ws->input().focus : 0;
}

HWND SetActiveWindow(HWND hwnd) {
    WindowSystem* ws = system();
    if (!ws) return 0;
    const Window* top = topLevelOf(hwnd);
    if (!top || top->destroying) return 0;
    const HWND old = windowOf(ws->input().active) ? ws->input().active : 0;
    activate(top->handle, WA_ACTIVE, true);
    return windowOf(old) ? old : 0;
}

HWND GetActiveWindow(void) {
    WindowSystem* ws = system();
    return (ws && windowOf(ws->input().active)) ? ws->input().active : 0;
}

BOOL EnableWindow(HWND hwnd, BOOL fEnable) {
    Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return FALSE;
    const bool wasDisabled = !isEnabled(*w);
    if (fEnable) {
        if (wasDisabled) {
            w->style &= ~WS_DISABLED;
            accessEvent(AccessEvent::Enabled, hwnd);
            SendMessage(hwnd, WM_ENABLE, TRUE, 0);
        }
        return wasDisabled ? TRUE : FALSE;
    }
    if (wasDisabled) return TRUE;
    // Whatever the window was tracking with the mouse ends before it stops taking input.
    SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    w = windowOf(hwnd);
    if (!w) return FALSE;
    w->style |= WS_DISABLED;
    accessEvent(AccessEvent::Disabled, hwnd);
    InputState& in = system()->input();
    if (isSelfOrAncestor(hwnd, in.focus)) setFocusTo(0);
    if (isSelfOrAncestor(hwnd, in.capture)) in.capture = 0;
    if (windowOf(hwnd)) SendMessage(hwnd, WM_ENABLE, FALSE, 0);
    return FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    return (w && isEnabled(*w)) ? TRUE : FALSE;
}

HWND SetCapture(HWND hwnd) {
    WindowSystem* ws = system();
    if (!ws) return 0;
    InputState& in = ws->input();
    const HWND old = windowOf(in.capture) ? in.capture : 0;
    if (hwnd != 0 && (!windowOf(hwnd) || hwnd == GetDesktopWindow())) return 0;
    in.capture = hwnd; // SetCapture(NULL) lets the mouse go
    return old;
}

BOOL ReleaseCapture(void) {
    WindowSystem* ws = system();
    if (!ws) return FALSE;
    ws->input().capture = 0;
    return TRUE;
}

HWND GetCapture(void) {
    WindowSystem* ws = system();
    return (ws && windowOf(ws->input().capture)) ? ws->input().capture : 0;
}
