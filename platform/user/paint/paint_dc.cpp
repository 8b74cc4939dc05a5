// paint_dc.cpp: device contexts over the framebuffers, BeginPaint/EndPaint, presenting.
//
// The paint/ folder holds painting: device contexts and BeginPaint/EndPaint (here), update
// regions and the order of WM_PAINT (update_region.cpp), and the system caret (caret.cpp).
//
// A window draws into its top-level window's framebuffer through a DC whose origin is its
// client (or window) origin there and whose clip is the part of that area its ancestors'
// client areas leave visible, less the children it clips and the siblings above it that it
// clips (WS_CLIPCHILDREN, WS_CLIPSIBLINGS); a paint clips further to the update region. Whatever a
// DC could have drawn is marked dirty when it is released, and the dirty part of each framebuffer
// goes to the display once the queue runs dry.
#include <new>
#include <utility>

#include "gdi/dc_seam.h"
#include "window/internal.h"

namespace user {
namespace {

Rect surfaceBounds(const Window& top) {
    return top.surface ? Rect{0, 0, top.surface->width, top.surface->height} : Rect{};
}

// r (screen) narrowed by the client areas of all of w's ancestors, less the shown children
// w clips and, for w and each ancestor below the top-level window that clips its siblings,
// the shown siblings above it; in framebuffer pixels.
gdi::Region visibleInFramebuffer(const Window& w, Rect r) {
    if (!isVisible(w)) return {};
    const Window* top = topLevelOf(w.handle);
    if (!top) return {};
    for (const Window* p = windowOf(w.parent); p && !isTopLevel(*p) && p != top;
         p = windowOf(p->parent))
        r = intersect(r, clientRectOnScreen(*p));
    if (&w != top) r = intersect(r, clientRectOnScreen(*top));
    gdi::Region area(toIntRect(r));
    if (w.style & WS_CLIPCHILDREN) {
        for (HWND child : w.children) {
            const Window* c = windowOf(child);
            if (c && (c->style & WS_VISIBLE)) area.subtract(toIntRect(windowRectOnScreen(*c)));
        }
    }
    for (const Window* x = &w; x && x != top && !isTopLevel(*x); x = windowOf(x->parent)) {
        if ((x->style & WS_CLIPSIBLINGS) == 0) continue;
        const Window* parent = windowOf(x->parent);
        if (!parent) break;
        // Siblings come topmost first: those before x lie above it.
        for (HWND sibling : parent->children) {
            if (sibling == x->handle) break;
            const Window* s = windowOf(sibling);
            if (s && (s->style & WS_VISIBLE)) area.subtract(toIntRect(windowRectOnScreen(*s)));
        }
    }
    const Point origin = framebufferOrigin(w);
    area.offset(-origin.x, -origin.y);
    area.intersect(toIntRect(surfaceBounds(*top)));
    return area;
}

} // namespace

gdi::Region visibleClientRegion(const Window& w) {
    return visibleInFramebuffer(w, clientRectOnScreen(w));
}

gdi::Region visibleWindowRegion(const Window& w) {
    return visibleInFramebuffer(w, windowRectOnScreen(w));
}

Rect visibleClientArea(const Window& w) {
    try {
        return fromIntRect(visibleClientRegion(w).box());
    } catch (const std::bad_alloc&) {
        return {};
    }
}

Rect visibleWindowArea(const Window& w) {
    try {
        return fromIntRect(visibleWindowRegion(w).box());
    } catch (const std::bad_alloc&) {
        return {};
    }
}

HDC makeDC(HWND hwnd, bool wholeWindow) {
    WindowSystem& ws = *system();
    Window* w = windowOf(hwnd);
    if (!w) return 0;
    HDC hdc = 0;
    DcRecord record;
    record.window = hwnd;
    if (hwnd == ws.windows().desktop) {
        // The screen: text can be measured through it, nothing drawn shows.
        hdc = gdi::createDC(w->surface.get(), POINT{0, 0}, RECT{0, 0, 0, 0}, hwnd);
        record.topLevel = 0;
    } else {
        Window* top = topLevelOf(hwnd);
        if (!top || !top->surface) return 0;
        const Point fb = framebufferOrigin(*w);
        const Rect area = wholeWindow ? windowRectOnScreen(*w) : clientRectOnScreen(*w);
        // Without memory for the visible region there is no DC to hand out.
        try {
            const gdi::Region visible =
                wholeWindow ? visibleWindowRegion(*w) : visibleClientRegion(*w);
            record.clip = fromIntRect(visible.box());
            record.topLevel = top->handle;
            hdc = gdi::createDC(top->surface.get(), toPOINT({area.left - fb.x, area.top - fb.y}),
                                visible, hwnd);
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    if (!hdc) return 0;
    // A DC the window system cannot keep track of is not handed out.
    try {
        ws.dcs().insert(hdc, record);
    } catch (const std::bad_alloc&) {
        gdi::deleteDC(hdc);
        return 0;
    }
    return hdc;
}

bool releaseDC(HDC hdc) {
    auto& dcs = system()->dcs();
    const DcRecord* record = dcs.find(hdc);
    if (!record) return false;
    if (Window* top = windowOf(record->topLevel)) markDirty(*top, record->clip);
    const bool paint = record->paint;
    gdi::deleteDC(hdc);
    dcs.erase(hdc);
    if (paint) caretPaintEnds();
    return true;
}

void deleteDCsOf(HWND hwnd) {
    // A window destroyed in the middle of its paint never calls EndPaint: its paint ends here.
    auto& dcs = system()->dcs();
    int paintsEnded = 0;
    // A window has few DCs out, seldom more than one: each is found, then deleted, with no
    // list to allocate on the way out.
    for (;;) {
        HDC found = 0;
        dcs.forEach([&](HDC hdc, const DcRecord& record) {
            if (found == 0 && (record.window == hwnd || record.topLevel == hwnd)) found = hdc;
        });
        if (found == 0) break;
        paintsEnded += dcs.find(found)->paint ? 1 : 0;
        gdi::deleteDC(found);
        dcs.erase(found);
    }
    while (paintsEnded-- > 0) caretPaintEnds();
}

void markDirty(Window& top, const Rect& area) {
    top.dirty = unite(top.dirty, intersect(area, surfaceBounds(top)));
}

void resizeFramebuffer(Window& top) {
    if (!top.surface) return;
    const int width = std::max(0, top.rect.width());
    const int height = std::max(0, top.rect.height());
    if (top.surface->width == width && top.surface->height == height) return;
    top.surface->resize(width, height);
    // DCs still out keep drawing inside the new size.
    system()->dcs().forEach([&](HDC hdc, DcRecord& record) {
        if (record.topLevel != top.handle) return;
        record.clip = intersect(record.clip, surfaceBounds(top));
        gdi::narrowVisible(hdc, gdi::Region(toIntRect(surfaceBounds(top))));
    });
    top.dirty = surfaceBounds(top);
}

void presentDirtyAreas() {
    WindowSystem& ws = *system();
    const Window* desktop = windowOf(ws.windows().desktop);
    for (HWND hwnd : desktop->children) {
        Window* w = windowOf(hwnd);
        if (!w || !w->surface || w->dirty.empty()) continue;
        if ((w->style & WS_VISIBLE) == 0 || (w->style & WS_MINIMIZE)) continue;
        ws.display().present(w->native, *w->surface, toRECT(w->dirty));
        w->dirty = {};
    }
}

} // namespace user

using namespace user;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps) {
    // A paint that cannot begin leaves an empty record, so the caller's EndPaint finds no DC
    // to release rather than whatever its stack held.
    if (lpps) *lpps = PAINTSTRUCT{};
    Window* w = windowOf(hwnd);
    if (!w || !lpps) return 0;
    const Rect client = clientRectInWindow(*w);
    const Rect clientBounds{0, 0, client.width(), client.height()};
    // A region reaching beyond the client area means the border or bar was painted over.
    if (!clientBounds.covers(fromIntRect(w->update.box())) && hasNonClient(*w) && isVisible(*w)) {
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        w = windowOf(hwnd);
        if (!w) return 0;
    }
    // The paint clips to the update region itself; rcPaint is its box.
    gdi::Region paint = std::move(w->update);
    const bool erase = w->erase;
    w->update = gdi::Region();
    w->erase = false;
    try {
        paint.intersect(toIntRect(clientBounds));
    } catch (const std::bad_alloc&) {
        // The DC clips to the client area anyway; only rcPaint may reach beyond it.
    }
    const HDC hdc = makeDC(hwnd, false);
    if (!hdc) return 0;
    DcRecord& record = *system()->dcs().find(hdc);
    const Point origin = clientOrigin(*w);
    const Point fb = framebufferOrigin(*w);
    const gdi::Region* clip = gdi::clipOf(hdc);
    try {
        gdi::Region paintInFramebuffer = paint;
        paintInFramebuffer.offset(origin.x - fb.x, origin.y - fb.y);
        gdi::narrowVisible(hdc, paintInFramebuffer);
    } catch (const std::bad_alloc&) {
        // The paint draws nothing rather than outside its region.
        gdi::narrowVisible(hdc, gdi::Region());
    }
    record.clip = intersect(record.clip, fromIntRect(clip->box()));
    record.paint = true;
    caretPaintBegins(record.topLevel, record.clip);
    BOOL needsErase = FALSE;
    if (erase && !paint.empty())
        needsErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
    *lpps = PAINTSTRUCT{};
    lpps->hdc = hdc;
    lpps->fErase = needsErase;
    lpps->rcPaint = toRECT(fromIntRect(paint.box()));
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* lpps) {
    if (!lpps || !system()) return FALSE;
    const DcRecord* record = system()->dcs().find(lpps->hdc);
    if (!record || record->window != hwnd) return FALSE;
    return releaseDC(lpps->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND hwnd) {
    if (!system()) return 0;
    return makeDC(hwnd ? hwnd : GetDesktopWindow(), false);
}

HDC GetWindowDC(HWND hwnd) {
    if (!system()) return 0;
    return makeDC(hwnd ? hwnd : GetDesktopWindow(), true);
}

int16_t ReleaseDC(HWND hwnd, HDC hdc) {
    if (!system()) return 0;
    const DcRecord* record = system()->dcs().find(hdc);
    if (!record) return 0;
    if (record->window != (hwnd ? hwnd : GetDesktopWindow())) return 0;
    return releaseDC(hdc) ? 1 : 0;
}
