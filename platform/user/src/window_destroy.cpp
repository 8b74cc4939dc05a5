// window_destroy.cpp: DestroyWindow.
//
// Order: the parent hears of it (WM_PARENTNOTIFY), the window disappears, activation and
// focus move away (a box's owner becomes active again), the windows it owns are destroyed,
// then WM_DESTROY goes to the window and down to its children (each while its own children
// still exist), and WM_NCDESTROY comes back up, children first, each record freed right
// after. The handle is refused from then on.
#include "internal.h"

namespace user {
namespace {

void sendDestroy(HWND hwnd) {
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    const Window* w = windowOf(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
        Window* c = windowOf(child);
        if (!c || c->destroying) continue;
        c->destroying = true;
        sendDestroy(child);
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

void sendNcDestroyAndFree(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) sendNcDestroyAndFree(child);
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
        const Window* desktop = windowOf(GetDesktopWindow());
        const std::vector<HWND> others = desktop->children;
        for (HWND other : others) {
            const Window* o = windowOf(other);
            if (o && o->owner == hwnd) DestroyWindow(other);
        }
    }

    if (!windowOf(hwnd)) return TRUE;
    sendDestroy(hwnd);
    sendNcDestroyAndFree(hwnd);
    return TRUE;
}
