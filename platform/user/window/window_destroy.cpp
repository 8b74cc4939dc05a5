// window_destroy.cpp: DestroyWindow.
//
// Order: the parent hears of it (WM_PARENTNOTIFY), the window disappears, activation and
// focus move away (a box's owner becomes active again), the windows it owns are destroyed,
// then WM_DESTROY goes to the window and down to its children (each while its own children
// still exist), and WM_NCDESTROY comes back up, children first, each record freed right
// after. The handle is refused from then on.
#include <algorithm>

#include "window/internal.h"

namespace user {
namespace {

// Destroying takes no memory, so that it never stops half-way for the lack of it: the
// children are walked in the live list, each marked before it hears WM_DESTROY, and the walk
// starts again from the first unmarked one after each, since a handler may change the list.
Window* firstChildToDestroy(const Window& w) {
    for (HWND child : w.children)
        if (Window* c = windowOf(child); c && !c->destroying) return c;
    return nullptr;
}

void sendDestroy(HWND hwnd) {
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    for (const Window* w = windowOf(hwnd); w; w = windowOf(hwnd)) {
        Window* c = firstChildToDestroy(*w);
        if (!c) return;
        c->destroying = true;
        sendDestroy(c->handle);
    }
}

void freeRecord(HWND hwnd) {
    WindowSystem& ws = *system();
    Window* w = windowOf(hwnd);
    if (!w) return;
    if (Window* parent = windowOf(w->parent)) std::erase(parent->children, hwnd);
    if (w->native) ws.display().destroyWindow(w->native);
    deleteDCsOf(hwnd);
    killTimersOf(hwnd);
    purgeMessagesOf(hwnd);
    InputState& in = ws.input();
    if (in.focus == hwnd) in.focus = 0;
    if (in.capture == hwnd) in.capture = 0;
    if (in.active == hwnd) in.active = 0;
    if (in.lastClickWindow == hwnd) in.lastClickWindow = 0;
    --w->windowClass->windowCount;
    ws.windows().remove(hwnd);
}

// Each child leaves the list when its record is freed, so the first one left is the next.
void sendNcDestroyAndFree(HWND hwnd) {
    for (Window* w = windowOf(hwnd); w && !w->children.empty(); w = windowOf(hwnd)) {
        const HWND child = w->children.front();
        sendNcDestroyAndFree(child);
        if (Window* still = windowOf(hwnd);
            still && !still->children.empty() && still->children.front() == child)
            std::erase(still->children, child); // a handle without a record
    }
    if (!windowOf(hwnd)) return;
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    freeRecord(hwnd);
}

} // namespace
} // namespace user

using namespace user;

BOOL DestroyWindow(HWND hwnd) {
    WindowSystem* ws = system();
    Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow() || w->destroying) return FALSE;
    w->destroying = true;
    accessEvent(AccessEvent::Destroyed, hwnd);
    w = windowOf(hwnd);
    const bool top = isTopLevel(*w);
    const Window* parent = windowOf(w->parent);
    const bool parentStays = parent && !parent->destroying;

    if (!top && parentStays && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(w->parent, WM_PARENTNOTIFY, WM_DESTROY, MAKELPARAM(hwnd, w->id));
    w = windowOf(hwnd);
    if (!w) return TRUE;

    if (w->style & WS_VISIBLE) {
        w->style &= ~WS_VISIBLE;
        if (top) {
            ws->display().showWindow(w->native, display::ShowState::Hidden);
        } else if (parentStays) {
            invalidateUncovered(w->parent, w->rect);
        }
    }

    InputState& in = ws->input();
    if (top && in.active == hwnd) activateOtherThan(hwnd);
    if (isSelfOrAncestor(hwnd, in.focus)) {
        // A control that goes leaves the focus with its dialog.
        const Window* p = windowOf(windowOf(hwnd)->parent);
        setFocusTo((!top && p && !p->destroying) ? p->handle : 0);
    }
    if (isSelfOrAncestor(hwnd, in.capture)) in.capture = 0;
    if (in.active == hwnd) in.active = 0;

    if (top) {
        // The windows it owns, one after another from the live list, as its children go.
        for (;;) {
            const Window* desktop = windowOf(GetDesktopWindow());
            const auto owned = std::find_if(desktop->children.begin(), desktop->children.end(),
                                            [hwnd](HWND other) {
                                                const Window* o = windowOf(other);
                                                return o && o->owner == hwnd && !o->destroying;
                                            });
            if (owned == desktop->children.end()) break;
            DestroyWindow(*owned);
        }
    }

    if (!windowOf(hwnd)) return TRUE;
    sendDestroy(hwnd);
    sendNcDestroyAndFree(hwnd);
    return TRUE;
}
