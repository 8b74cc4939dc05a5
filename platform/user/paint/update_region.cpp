// update_region.cpp: what needs repainting, and which window paints next.
//
// A window keeps its update region as a region in client coordinates, and one erase flag.
// The region may reach into the non-client area (a parent painted over the child's
// border); BeginPaint then repaints the non-client area too. What a window never paints,
// the children it clips and the siblings above it that it clips, never enters its update
// region, so a repaint of the window leaves them alone.
//
// The region operations need memory for a region of more than one rectangle; without it an
// invalidation or validation changes nothing and says so, rather than leaving half a region.
#include <new>

#include "gdi/dc_seam.h"
#include "window/internal.h"
#include "wingdi.h"

namespace user {
namespace {

// The whole window in its own client coordinates: the client area and what lies around it.
Rect windowBoundsInClient(const Window& w) {
    const Rect client = clientRectInWindow(w);
    return Rect{0, 0, w.rect.width(), w.rect.height()}.offset(-client.left, -client.top);
}

Rect clientBounds(const Window& w) {
    const Rect client = clientRectInWindow(w);
    return {0, 0, client.width(), client.height()};
}

// Where the parent's client coordinates put the child's client origin.
Point childClientOffset(const Window& child) {
    const Rect client = clientRectInWindow(child);
    return {child.rect.left + client.left, child.rect.top + client.top};
}

HWND firstNeedingPaint(const Window& w) {
    if ((w.style & WS_VISIBLE) == 0) return 0;
    if (!w.update.empty()) return w.handle;
    for (HWND child : w.children)
        if (const Window* c = windowOf(child))
            if (const HWND found = firstNeedingPaint(*c)) return found;
    return 0;
}

void redrawEachTopLevel(UINT flags) {
    const Window* desktop = windowOf(GetDesktopWindow());
    for (HWND top : desktop->children)
        if (const Window* w = windowOf(top))
            redrawArea(top, gdi::Region(toIntRect(clientBounds(*w))), flags);
}

// Sends WM_ERASEBKGND for a pending erase, through a DC clipped to the update region.
void eraseNow(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w || !w->erase || w->update.empty() || !isVisible(*w)) return;
    const HDC hdc = makeDC(hwnd, false);
    if (!hdc) return;
    gdi::Region area = w->update;
    const Point origin = clientOrigin(*w);
    const Point fb = framebufferOrigin(*w);
    area.offset(origin.x - fb.x, origin.y - fb.y);
    gdi::narrowVisible(hdc, area);
    const LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0);
    releaseDC(hdc);
    if (Window* again = windowOf(hwnd); again && erased) again->erase = false;
}

void eraseTreeNow(HWND hwnd, bool children) {
    eraseNow(hwnd);
    const Window* w = windowOf(hwnd);
    if (!w || !children) return;
    const std::vector<HWND> kids = w->children;
    for (HWND child : kids) eraseTreeNow(child, true);
}

} // namespace

gdi::Region paintableArea(const Window& w) {
    gdi::Region area(toIntRect(windowBoundsInClient(w)));
    if (w.style & WS_CLIPCHILDREN) {
        for (HWND child : w.children) {
            const Window* c = windowOf(child);
            if (c && (c->style & WS_VISIBLE)) area.subtract(toIntRect(c->rect));
        }
    }
    const Window* parent = windowOf(w.parent);
    if (w.isChild() && (w.style & WS_CLIPSIBLINGS) && parent) {
        // Siblings come topmost first: those before w lie above it.
        const Point own = childClientOffset(w);
        for (HWND sibling : parent->children) {
            if (sibling == w.handle) break;
            const Window* s = windowOf(sibling);
            if (s && (s->style & WS_VISIBLE))
                area.subtract(toIntRect(s->rect.offset(-own.x, -own.y)));
        }
    }
    return area;
}

void redrawArea(HWND hwnd, const gdi::Region& area, UINT flags) {
    Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow() || area.empty()) return;
    if (flags & RDW_INVALIDATE) {
        gdi::Region cut = area;
        cut.intersect(paintableArea(*w));
        if (!cut.empty()) {
            w->update.unite(cut);
            if (flags & RDW_ERASE) w->erase = true;
        }
    }
    if (flags & RDW_VALIDATE) w->update.subtract(area);
    if (w->update.empty() || (flags & RDW_NOERASE)) w->erase = false;
    if (flags & RDW_NOCHILDREN) return;
    if ((flags & RDW_ALLCHILDREN) == 0 && (w->style & WS_CLIPCHILDREN)) return;
    // The parent may paint over its children: those under the area repaint after it.
    gdi::Region inClient = area;
    inClient.intersect(toIntRect(clientBounds(*w)));
    for (HWND child : w->children) {
        const Window* c = windowOf(child);
        if (!c || (c->style & WS_VISIBLE) == 0) continue;
        gdi::Region under = inClient;
        under.intersect(toIntRect(c->rect));
        if (under.empty()) continue;
        const Point offset = childClientOffset(*c);
        under.offset(-offset.x, -offset.y);
        redrawArea(child, under, flags);
    }
}

void invalidateArea(HWND hwnd, const Rect& area, bool erase) {
    try {
        redrawArea(hwnd, gdi::Region(toIntRect(area)), RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    } catch (const std::bad_alloc&) {
        // Nothing more is invalidated; what was invalid stays so.
    }
}

void invalidateTree(HWND hwnd, bool erase) {
    Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return;
    try {
        w->update.unite(paintableArea(*w));
    } catch (const std::bad_alloc&) {
        // Nothing more is invalidated; what was invalid stays so.
    }
    if (erase && !w->update.empty()) w->erase = true;
    for (HWND child : w->children) {
        const Window* c = windowOf(child);
        if (c && (c->style & WS_VISIBLE)) invalidateTree(child, erase);
    }
}

void invalidateUncovered(HWND parent, const Rect& rect) {
    invalidateArea(parent, rect, true);
}

void invalidateUncovered(HWND parent, const gdi::Region& area) {
    try {
        redrawArea(parent, area, RDW_INVALIDATE | RDW_ERASE);
    } catch (const std::bad_alloc&) {
        // Nothing more is invalidated; what was invalid stays so.
    }
}

HWND windowNeedingPaint(HWND filter) {
    if (filter) {
        const Window* w = windowOf(filter);
        return (w && isVisible(*w) && !w->update.empty()) ? filter : 0;
    }
    const Window* desktop = windowOf(GetDesktopWindow());
    for (HWND top : desktop->children) {
        const Window* w = windowOf(top);
        if (!w || (w->style & WS_MINIMIZE)) continue;
        if (const HWND found = firstNeedingPaint(*w)) return found;
    }
    return 0;
}

} // namespace user

using namespace user;

namespace {

// The area a call names, in the window's client coordinates and within bounds.
bool areaOf(const RECT* lprc, HRGN hrgn, const Rect& bounds, gdi::Region& area) {
    if (hrgn) {
        const gdi::Region* given = gdi::regionOf(hrgn);
        if (!given) return false;
        area = *given;
    } else {
        area = gdi::Region(toIntRect(lprc ? fromRECT(*lprc) : bounds));
    }
    area.intersect(toIntRect(bounds));
    return true;
}

bool redraw(HWND hwnd, const RECT* lprc, HRGN hrgn, UINT flags, bool frame) {
    const Window* w = windowOf(hwnd);
    if (!w) return false;
    try {
        const Rect client = clientRectInWindow(*w);
        const Rect bounds =
            frame ? Rect{0, 0, w->rect.width(), w->rect.height()}.offset(-client.left, -client.top)
                  : Rect{0, 0, client.width(), client.height()};
        gdi::Region area;
        if (!areaOf(lprc, hrgn, bounds, area)) return false;
        redrawArea(hwnd, area, flags);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase) {
    if (!system()) return FALSE;
    const UINT flags = RDW_INVALIDATE | (fErase ? RDW_ERASE : 0);
    if (hwnd == 0 || hwnd == GetDesktopWindow()) {
        // The whole screen: every top-level window repaints.
        try {
            redrawEachTopLevel(flags);
        } catch (const std::bad_alloc&) {
            return FALSE;
        }
        return TRUE;
    }
    return redraw(hwnd, lprc, 0, flags, false) ? TRUE : FALSE;
}

void InvalidateRgn(HWND hwnd, HRGN hrgn, BOOL fErase) {
    if (!system()) return;
    redraw(hwnd, nullptr, hrgn, RDW_INVALIDATE | (fErase ? RDW_ERASE : 0), false);
}

BOOL ValidateRect(HWND hwnd, const RECT* lprc) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    if (!lprc) {
        w->update = gdi::Region();
        w->erase = false;
        return TRUE;
    }
    try {
        w->update.subtract(toIntRect(fromRECT(*lprc)));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    if (w->update.empty()) w->erase = false;
    return TRUE;
}

void ValidateRgn(HWND hwnd, HRGN hrgn) {
    Window* w = windowOf(hwnd);
    if (!w) return;
    if (!hrgn) {
        ValidateRect(hwnd, nullptr);
        return;
    }
    const gdi::Region* given = gdi::regionOf(hrgn);
    if (!given) return;
    try {
        w->update.subtract(*given);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (w->update.empty()) w->erase = false;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    const Rect r = intersect(fromIntRect(w->update.box()), clientBounds(*w));
    if (lprc) *lprc = toRECT(r);
    if (r.empty()) return FALSE;
    if (fErase) eraseNow(hwnd);
    return TRUE;
}

int16_t GetUpdateRgn(HWND hwnd, HRGN hrgn, BOOL fErase) {
    Window* w = windowOf(hwnd);
    gdi::Region* out = gdi::regionOf(hrgn);
    if (!w || !out) return ERROR;
    try {
        gdi::Region inClient = w->update;
        inClient.intersect(toIntRect(clientBounds(*w)));
        *out = std::move(inClient);
    } catch (const std::bad_alloc&) {
        return ERROR;
    }
    const int16_t kind = out->empty() ? NULLREGION : out->simple() ? SIMPLEREGION : COMPLEXREGION;
    if (fErase && kind != NULLREGION) eraseNow(hwnd);
    return kind;
}

BOOL RedrawWindow(HWND hwnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
    if (!system()) return FALSE;
    // No internal paints, and no pending frame paint apart from the update region.
    if (flags & (RDW_INTERNALPAINT | RDW_NOINTERNALPAINT | RDW_NOFRAME)) return FALSE;
    if ((flags & RDW_INVALIDATE) && (flags & RDW_VALIDATE)) return FALSE;
    if (hwnd == 0 || hwnd == GetDesktopWindow()) {
        if (lprcUpdate || hrgnUpdate) return FALSE; // screen areas are not kept
        try {
            redrawEachTopLevel(flags);
        } catch (const std::bad_alloc&) {
            return FALSE;
        }
        const Window* desktop = windowOf(GetDesktopWindow());
        const std::vector<HWND> tops = desktop->children;
        for (HWND top : tops) {
            if (flags & (RDW_ERASENOW | RDW_UPDATENOW)) eraseTreeNow(top, true);
            if (flags & RDW_UPDATENOW) UpdateWindow(top);
        }
        return TRUE;
    }
    if (!redraw(hwnd, lprcUpdate, hrgnUpdate, flags, (flags & RDW_FRAME) != 0)) return FALSE;
    const Window* w = windowOf(hwnd);
    const bool children = w && (flags & RDW_NOCHILDREN) == 0 &&
                          ((flags & RDW_ALLCHILDREN) || (w->style & WS_CLIPCHILDREN) == 0);
    if (flags & (RDW_ERASENOW | RDW_UPDATENOW)) eraseTreeNow(hwnd, children);
    if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    if (isVisible(*w) && !w->update.empty()) SendMessage(hwnd, WM_PAINT, 0, 0);
    w = windowOf(hwnd);
    if (!w) return TRUE;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) UpdateWindow(child);
    return TRUE;
}
