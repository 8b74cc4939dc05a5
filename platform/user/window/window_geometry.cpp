// window_geometry.cpp: where windows and their client areas lie, and points between them.
#include "window/internal.h"
#include "window/own_frame.h"

namespace user {
namespace {

// The bar includes the pixel it shares with the border, as SM_CXVSCROLL counts it.
constexpr int kScrollBarWidth = 17;

bool isDesktop(const Window& w) {
    return w.handle == GetDesktopWindow();
}

// The deepest shown, enabled window under a screen point, below w.
HWND deepestAt(const Window& w, Point screen) {
    const Rect client = clientRectOnScreen(w);
    if (!client.contains(screen)) return w.handle;
    for (HWND hwnd : w.children) {
        const Window* c = windowOf(hwnd);
        if (!c || (c->style & WS_VISIBLE) == 0 || !windowRectOnScreen(*c).contains(screen))
            continue;
        if (!isEnabled(*c)) return w.handle;
        return deepestAt(*c, screen);
    }
    return w.handle;
}

} // namespace

// A child's frame is WS_BORDER's one-pixel line: children with WS_DLGFRAME or WS_THICKFRAME,
// and windows with WS_HSCROLL, are refused at creation. A top-level window's frame is the
// desktop's, or the window system's own (own_frame.h).
bool drawsBorder(const Window& w) {
    return (w.style & WS_BORDER) != 0 && !isTopLevel(w) && !isDesktop(w);
}

bool hasCaption(DWORD style) {
    return (style & WS_POPUP) == 0 || (style & WS_CAPTION) == WS_CAPTION;
}

bool hasNonClient(const Window& w) {
    if (drawsBorder(w) || drawsOwnFrame(w) || !vscrollBarRect(w).empty()) return true;
    return clientRectInWindow(w) != Rect{0, 0, w.rect.width(), w.rect.height()};
}

Rect vscrollBarRect(const Window& w) {
    return vscrollBarRectFor(w, drawsOwnFrame(w));
}

Rect vscrollBarRectFor(const Window& w, bool ownFrame) {
    if ((w.style & WS_VSCROLL) == 0 || isDesktop(w)) return {};
    // The bar lies over the line round the client area where there is one.
    Rect area{0, 0, w.rect.width(), w.rect.height()};
    if (ownFrame) {
        const OwnFrameLayout layout = ownFrameLayout(w);
        area = layout.frameWidth > 0 ? layout.client.inflate(1, 1) : layout.client;
    }
    return {std::max(area.left, area.right - kScrollBarWidth), area.top, area.right, area.bottom};
}

Rect clientRectInWindow(const Window& w) {
    if (!w.clientAnswered) return styleClientRect(w);
    // What the window answered, kept inside the window as its size changes.
    const Rect whole{0, 0, w.rect.width(), w.rect.height()};
    Rect r = w.answeredClient;
    r.left = std::clamp(r.left, 0, whole.right);
    r.top = std::clamp(r.top, 0, whole.bottom);
    r.right = std::clamp(r.right, r.left, whole.right);
    r.bottom = std::clamp(r.bottom, r.top, whole.bottom);
    return r;
}

Rect styleClientRect(const Window& w) {
    // A child without border or bar, as most controls are: its client area is all of it.
    if ((w.style & WS_CHILD) != 0 && (w.style & (WS_BORDER | WS_VSCROLL)) == 0)
        return {0, 0, std::max(0, w.rect.width()), std::max(0, w.rect.height())};
    Rect r{0, 0, w.rect.width(), w.rect.height()};
    // Asked once: every DC and every point mapped comes here for each window up the tree.
    const bool ownFrame = drawsOwnFrame(w);
    if (ownFrame) {
        r = ownFrameLayout(w).client;
    } else if (drawsBorder(w)) {
        r = r.inflate(-1, -1);
    }
    const Rect bar = vscrollBarRectFor(w, ownFrame);
    if (!bar.empty()) r.right = std::min(r.right, bar.left);
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

Rect windowRectOnScreen(const Window& w) {
    const Window* parent = windowOf(w.parent);
    if (!parent) return w.rect;
    const Point origin = clientOrigin(*parent);
    return w.rect.offset(origin.x, origin.y);
}

// A window's client origin is its rectangle's corner and its client area's offset, added up
// over it and each of its ancestors: one walk up the tree, each window asked once.
Point clientOrigin(const Window& w) {
    Point origin{};
    for (const Window* x = &w; x; x = windowOf(x->parent)) {
        const Rect client = clientRectInWindow(*x);
        origin.x += x->rect.left + client.left;
        origin.y += x->rect.top + client.top;
    }
    return origin;
}

Rect clientRectOnScreen(const Window& w) {
    const Window* parent = windowOf(w.parent);
    const Point base = parent ? clientOrigin(*parent) : Point{};
    const Rect client = clientRectInWindow(w);
    const int left = base.x + w.rect.left + client.left;
    const int top = base.y + w.rect.top + client.top;
    return {left, top, left + client.width(), top + client.height()};
}

Point framebufferOrigin(const Window& w) {
    // The framebuffer of a top-level window covers its whole rectangle (its client area and,
    // for a WS_VSCROLL window, the bar beside it, and the frame and caption the window
    // system draws where the desktop does not), as its native window does.
    const Window* top = topLevelOf(w.handle);
    if (!top) return {};
    const Rect r = windowRectOnScreen(*top);
    return {r.left, r.top};
}

} // namespace user

using namespace user;

BOOL GetWindowRect(HWND hwnd, LPRECT lprc) {
    const Window* w = windowOf(hwnd);
    if (!w || !lprc) return FALSE;
    *lprc = toRECT(windowRectOnScreen(*w));
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT lprc) {
    const Window* w = windowOf(hwnd);
    if (!w || !lprc) return FALSE;
    const Rect client = clientRectInWindow(*w);
    *lprc = toRECT({0, 0, client.width(), client.height()});
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT lppt) {
    const Window* w = windowOf(hwnd);
    if (!w || !lppt) return FALSE;
    const Point origin = clientOrigin(*w);
    *lppt = toPOINT({lppt->x - origin.x, lppt->y - origin.y});
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT lppt) {
    const Window* w = windowOf(hwnd);
    if (!w || !lppt) return FALSE;
    const Point origin = clientOrigin(*w);
    *lppt = toPOINT({lppt->x + origin.x, lppt->y + origin.y});
    return TRUE;
}

void MapWindowPoints(HWND hwndFrom, HWND hwndTo, LPPOINT lppt, UINT cPoints) {
    if (!lppt || !system()) return;
    // NULL stands for the screen.
    const Window* from = hwndFrom ? windowOf(hwndFrom) : nullptr;
    const Window* to = hwndTo ? windowOf(hwndTo) : nullptr;
    if ((hwndFrom && !from) || (hwndTo && !to)) return;
    const Point a = from ? clientOrigin(*from) : Point{};
    const Point b = to ? clientOrigin(*to) : Point{};
    for (UINT i = 0; i < cPoints; ++i)
        lppt[i] = toPOINT({lppt[i].x + a.x - b.x, lppt[i].y + a.y - b.y});
}

BOOL AdjustWindowRectEx(LPRECT lprc, DWORD dwStyle, BOOL /*fMenu*/, DWORD dwExStyle) {
    if (!lprc) return FALSE;
    if (drawsOwnFrameFor(dwStyle)) {
        const FrameInsets in = ownFrameInsets(dwStyle, dwExStyle);
        const Rect r = fromRECT(*lprc);
        *lprc =
            toRECT({r.left - in.left, r.top - in.top, r.right + in.right, r.bottom + in.bottom});
    } else if ((dwStyle & WS_CHILD) && (dwStyle & WS_BORDER)) {
        *lprc = toRECT(fromRECT(*lprc).inflate(1, 1));
    }
    // Otherwise a top-level window's frame belongs to the desktop and lies outside its
    // rectangle.
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT lprc, DWORD dwStyle, BOOL fMenu) {
    return AdjustWindowRectEx(lprc, dwStyle, fMenu, 0);
}

HWND WindowFromPoint(POINT pt) {
    const Window* desktop = windowOf(GetDesktopWindow());
    if (!desktop) return 0;
    const Point p = fromPOINT(pt);
    for (HWND hwnd : desktop->children) {
        const Window* w = windowOf(hwnd);
        if (!w || (w->style & WS_VISIBLE) == 0 || (w->style & WS_MINIMIZE) ||
            !windowRectOnScreen(*w).contains(p))
            continue;
        return isEnabled(*w) ? deepestAt(*w, p) : 0;
    }
    return 0;
}

HWND ChildWindowFromPoint(HWND hwndParent, POINT pt) {
    const Window* w = windowOf(hwndParent);
    if (!w) return 0;
    const Rect client = clientRectInWindow(*w);
    const Point p = fromPOINT(pt);
    if (!Rect{0, 0, client.width(), client.height()}.contains(p)) return 0;
    for (HWND hwnd : w->children) {
        const Window* c = windowOf(hwnd);
        if (c && c->rect.contains(p)) return hwnd;
    }
    return hwndParent;
}
