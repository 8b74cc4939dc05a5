// window_scrollbar.cpp: the mouse working of a window's own vertical scroll bar.
//
// DefWindowProc hands a press on the bar (WM_NCLBUTTONDOWN, HTVSCROLL) to trackScrollBar.
// The press on an arrow or in the shaft sends its WM_VSCROLL at once and again while the
// button is held, first after 400 ms, then every 100 ms; a press on the thumb drags it,
// with SB_THUMBTRACK for every move and SB_THUMBPOSITION on release. Every action ends with
// SB_ENDSCROLL. The bar itself never moves its position: the window does, with SetScrollPos.
//
// The mouse goes, while the button is held, to a hidden child of the window made for the
// one action and destroyed at its end: it holds the capture, so the window's own procedure
// sees none of the mouse messages that belong to the bar, and the input keeps flowing
// through the program's own message loop, its timers included, rather than a loop of ours.
#include <algorithm>
#include <new>

#include "user/window_scrollbar.h"
#include "window/internal.h"

namespace user {
namespace {

constexpr LPCSTR kTrackerClass = "#ScrollBarTracker";
constexpr UINT kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

struct Tracking {
    HWND target = 0; // the window whose bar is worked
    ScrollPart part = ScrollPart::None;
    int grab = 0;           // dragging: the pointer's distance below the thumb's top row
    bool repeating = false; // the first repeat has come
};

Tracking* trackingOf(HWND tracker) {
    return reinterpret_cast<Tracking*>(GetWindowLongPtr(tracker, 0));
}

bool isTracker(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    return w && w->windowClass && w->windowClass->name == kTrackerClass;
}

WORD lineOrPageCode(ScrollPart part) {
    switch (part) {
    case ScrollPart::UpArrow: return SB_LINEUP;
    case ScrollPart::DownArrow: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
    }
}

void sendScroll(HWND target, WORD code, int pos) {
    SendMessage(target, WM_VSCROLL, code, MAKELPARAM(static_cast<WORD>(clamp16(pos)), 0));
}

// A point in the target's window coordinates, from a point in the tracker's client area.
POINT windowPointOf(HWND tracker, HWND target, LPARAM clientPoint) {
    POINT p = toPOINT(unpackPoint(clientPoint));
    ClientToScreen(tracker, &p);
    RECT rc{};
    GetWindowRect(target, &rc);
    return POINT{static_cast<int16_t>(p.x - rc.left), static_cast<int16_t>(p.y - rc.top)};
}

bool barWorks(const ScrollBarState& bar) {
    return bar.disabledArrows != ESB_DISABLE_BOTH && bar.min != bar.max;
}

bool partWorks(const ScrollBarState& bar, ScrollPart part) {
    if (part == ScrollPart::None) return false;
    if (part == ScrollPart::UpArrow) return (bar.disabledArrows & ESB_DISABLE_UP) == 0;
    if (part == ScrollPart::DownArrow) return (bar.disabledArrows & ESB_DISABLE_DOWN) == 0;
    return true;
}

// The part under the pointer, with the thumb where the bar's position puts it now.
ScrollPart partUnder(HWND target, POINT windowPoint) {
    ScrollBarLayout layout;
    const ScrollBarState* bar = windowScrollBarState(target);
    if (!bar || !windowScrollBarLayout(target, layout)) return ScrollPart::None;
    return scrollPartAt(layout, windowPoint, bar->pos, bar->min, bar->max);
}

void showPressed(HWND target, ScrollPart pressed) {
    ScrollBarState* bar = windowScrollBarState(target);
    if (!bar || bar->pressed == pressed) return;
    bar->pressed = pressed;
    redrawWindowScrollBar(target);
}

void finish(HWND tracker);

// An arrow or a page area repeats while the pointer is over it: a page area no longer once
// the thumb has come under the pointer.
void repeat(HWND tracker) {
    Tracking* t = trackingOf(tracker);
    if (!t) return;
    if (GetCapture() != tracker) {
        // Someone took the mouse away: the action is over.
        finish(tracker);
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT rc{};
    GetWindowRect(t->target, &rc);
    const POINT p{static_cast<int16_t>(cursor.x - rc.left),
                  static_cast<int16_t>(cursor.y - rc.top)};
    if (!t->repeating) {
        t->repeating = true;
        SetTimer(tracker, kRepeatTimer, kRepeatMs, nullptr);
    }
    const bool over = partUnder(t->target, p) == t->part;
    showPressed(t->target, over ? t->part : ScrollPart::None);
    const ScrollBarState* bar = windowScrollBarState(t->target);
    if (over && bar && barWorks(*bar)) sendScroll(t->target, lineOrPageCode(t->part), bar->pos);
}

void drag(HWND tracker, LPARAM clientPoint) {
    Tracking* t = trackingOf(tracker);
    if (!t) return;
    const POINT p = windowPointOf(tracker, t->target, clientPoint);
    if (t->part != ScrollPart::Thumb) {
        const bool over = partUnder(t->target, p) == t->part;
        showPressed(t->target, over ? t->part : ScrollPart::None);
        return;
    }
    ScrollBarLayout layout;
    ScrollBarState* bar = windowScrollBarState(t->target);
    if (!bar || !windowScrollBarLayout(t->target, layout)) return;
    const int top = std::clamp(p.y - t->grab, layout.thumbFirstTop,
                               layout.thumbFirstTop + std::max(0, layout.thumbTravel));
    if (bar->trackedThumbTop != top) {
        bar->trackedThumbTop = top;
        redrawWindowScrollBar(t->target);
    }
    sendScroll(t->target, SB_THUMBTRACK, scrollPosFromThumbTop(layout, top, bar->min, bar->max));
}

// Ends the action: the bar shows at rest, the tracker goes, and the window hears the end.
void finish(HWND tracker) {
    Tracking* t = trackingOf(tracker);
    if (!t) return;
    const HWND target = t->target;
    const ScrollPart part = t->part;
    t->part = ScrollPart::None; // a message sent from here cannot finish twice
    KillTimer(tracker, kRepeatTimer);
    if (GetCapture() == tracker) ReleaseCapture();
    ScrollBarLayout layout;
    const ScrollBarState* bar = windowScrollBarState(target);
    if (part == ScrollPart::Thumb && bar && windowScrollBarLayout(target, layout) &&
        bar->trackedThumbTop >= 0) {
        const int pos = scrollPosFromThumbTop(layout, bar->trackedThumbTop, bar->min, bar->max);
        sendScroll(target, SB_THUMBPOSITION, pos);
    }
    if (ScrollBarState* rest = windowScrollBarState(target)) {
        rest->pressed = ScrollPart::None;
        rest->trackedThumbTop = -1;
        redrawWindowScrollBar(target);
    }
    if (IsWindow(tracker)) DestroyWindow(tracker);
    if (part != ScrollPart::None && IsWindow(target))
        sendScroll(target, SB_ENDSCROLL, GetScrollPos(target, SB_VERT));
}

LRESULT CALLBACK trackerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_MOUSEMOVE: drag(hwnd, lp); return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE: finish(hwnd); return 0;
    case WM_TIMER:
        if (wp == kRepeatTimer) repeat(hwnd);
        return 0;
    case WM_NCDESTROY:
        delete trackingOf(hwnd);
        SetWindowLongPtr(hwnd, 0, 0);
        return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
    }
}

// A press on the bar of hwnd, at a screen point.
void trackScrollBar(HWND hwnd, POINT screenPoint) {
    ScrollBarLayout layout;
    const ScrollBarState* bar = windowScrollBarState(hwnd);
    if (!bar || !barWorks(*bar) || !windowScrollBarLayout(hwnd, layout)) return;
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    const POINT p{static_cast<int16_t>(screenPoint.x - rc.left),
                  static_cast<int16_t>(screenPoint.y - rc.top)};
    const ScrollPart part = scrollPartAt(layout, p, bar->pos, bar->min, bar->max);
    if (!partWorks(*bar, part)) return;

    // An action that lost its release (the capture taken away) ends before the next begins.
    if (isTracker(GetCapture())) finish(GetCapture());
    auto* t = new (std::nothrow) Tracking{hwnd, part, 0, false};
    if (!t) return;
    const HWND tracker = CreateWindowEx(WS_EX_NOPARENTNOTIFY, kTrackerClass, "", WS_CHILD, 0, 0, 0,
                                        0, hwnd, 0, 0, nullptr);
    if (!tracker) {
        delete t;
        return;
    }
    SetWindowLongPtr(tracker, 0, reinterpret_cast<LONG_PTR>(t));
    SetCapture(tracker);

    ScrollBarState* state = windowScrollBarState(hwnd);
    if (part == ScrollPart::Thumb) {
        const RECT thumb = scrollThumbRect(layout, state->pos, state->min, state->max);
        t->grab = p.y - thumb.top;
        state->pressed = ScrollPart::Thumb;
        state->trackedThumbTop = thumb.top;
        redrawWindowScrollBar(hwnd);
        return;
    }
    state->pressed = part;
    redrawWindowScrollBar(hwnd);
    SetTimer(tracker, kRepeatTimer, kFirstRepeatMs, nullptr);
    if (const ScrollBarState* now = windowScrollBarState(hwnd))
        sendScroll(hwnd, lineOrPageCode(part), now->pos);
}

} // namespace
} // namespace user

void installWindowScrollBar(user::WindowSystem& system) {
    WNDCLASS wc{};
    wc.lpfnWndProc = user::trackerProc;
    wc.cbWndExtra = sizeof(user::Tracking*);
    wc.lpszClassName = user::kTrackerClass;
    RegisterClass(&wc);
    system.setScrollBarTracker(user::trackScrollBar);
}
