// paint_dc.cpp: device contexts over the framebuffers, BeginPaint/EndPaint, presenting.
//
// The paint/ folder holds painting: device contexts and BeginPaint/EndPaint (here), update
// regions and the order of WM_PAINT (update_region.cpp), and the system caret (caret.cpp).
//
// A window draws into its top-level window's framebuffer through a DC whose origin is its
// client (or window) origin there and whose clip is the part of that area its ancestors'
// client areas leave visible. Whatever a DC could have drawn is marked dirty when it is
// released, and the dirty part of each framebuffer goes to the display once the queue runs
// dry.
#include <new>

#include "gdi/dc_seam.h"
#include "window/internal.h"

namespace user {
namespace {

Rect surfaceBounds(const Window& top) {
    return top.surface ? Rect{0, 0, top.surface->width, top.surface->height} : Rect{};
}

// r (screen) narrowed by the client areas of all of w's ancestors, in framebuffer pixels.
// FIXME: a clip is one rectangle, so neither WS_CLIPCHILDREN nor WS_CLIPSIBLINGS cuts
// children or siblings out of it; a parent with WS_CLIPCHILDREN can still paint over them.
Rect visibleInFramebuffer(const Window& w, Rect r) {
    if (!isVisible(w)) return {};
    const Window* top = topLevelOf(w.handle);
    if (!top) return {};
    for (const Window* p = windowOf(w.parent); p && !isTopLevel(*p) && p != top;
         p = windowOf(p->parent))
        r = intersect(r, clientRectOnScreen(*p));
    if (&w != top) r = intersect(r, clientRectOnScreen(*top));
    const Point origin = framebufferOrigin(w);
    return intersect(r.offset(-origin.x, -origin.y), surfaceBounds(*top));
}

} // namespace

Rect visibleClientArea(const Window& w) {
    return visibleInFramebuffer(w, clientRectOnScreen(w));
}

Rect visibleWindowArea(const Window& w) {
    return visibleInFramebuffer(w, windowRectOnScreen(w));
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
        record.clip = wholeWindow ? visibleWindowArea(*w) : visibleClientArea(*w);
        record.topLevel = top->handle;
        hdc = gdi::createDC(top->surface.get(), toPOINT({area.left - fb.x, area.top - fb.y}),
                            toRECT(record.clip), hwnd);
    }
    if (!hdc) return 0;
    // A DC the window system cannot keep track of is not handed out.
    try {
        ws.dcs()[hdc] = record;
    } catch (const std::bad_alloc&) {
        gdi::deleteDC(hdc);
        return 0;
    }
    return hdc;
}

bool releaseDC(HDC hdc) {
    auto& dcs = system()->dcs();
    const auto it = dcs.find(hdc);
    if (it == dcs.end()) return false;
    if (Window* top = windowOf(it->second.topLevel)) markDirty(*top, it->second.clip);
    const bool paint = it->second.paint;
    gdi::deleteDC(hdc);
    dcs.erase(it);
    if (paint) caretPaintEnds();
    return true;
}

void deleteDCsOf(HWND hwnd) {
    // A window destroyed in the middle of its paint never calls EndPaint: its paint ends here.
    auto& dcs = system()->dcs();
    int paintsEnded = 0;
    for (auto it = dcs.begin(); it != dcs.end();) {
        if (it->second.window == hwnd || it->second.topLevel == hwnd) {
            paintsEnded += it->second.paint ? 1 : 0;
            gdi::deleteDC(it->first);
            it = dcs.erase(it);
        } else {
            ++it;
        }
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
    for (auto& [hdc, record] : system()->dcs()) {
        if (record.topLevel != top.handle) continue;
        record.clip = intersect(record.clip, surfaceBounds(top));
        gdi::intersectClip(hdc, toRECT(surfaceBounds(top)));
    }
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
    if (!clientBounds.covers(w->update) && hasNonClient(*w) && isVisible(*w)) {
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        w = windowOf(hwnd);
        if (!w) return 0;
    }
    const Rect paint = intersect(w->update, clientBounds);
    const bool erase = w->erase;
    w->update = {};
    w->erase = false;
    const HDC hdc = makeDC(hwnd, false);
    if (!hdc) return 0;
    DcRecord& record = system()->dcs()[hdc];
    const Point origin = clientOrigin(*w);
    const Point fb = framebufferOrigin(*w);
    const Rect paintInFramebuffer = paint.offset(origin.x - fb.x, origin.y - fb.y);
    record.clip = intersect(record.clip, paintInFramebuffer);
    record.paint = true;
    gdi::intersectClip(hdc, toRECT(paintInFramebuffer));
    caretPaintBegins(record.topLevel, record.clip);
    BOOL needsErase = FALSE;
    if (erase && !paint.empty())
        needsErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
    *lpps = PAINTSTRUCT{};
    lpps->hdc = hdc;
    lpps->fErase = needsErase;
    lpps->rcPaint = toRECT(paint);
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* lpps) {
    if (!lpps || !system()) return FALSE;
    auto& dcs = system()->dcs();
    const auto it = dcs.find(lpps->hdc);
    if (it == dcs.end() || it->second.window != hwnd) return FALSE;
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
    auto& dcs = system()->dcs();
    const auto it = dcs.find(hdc);
    if (it == dcs.end()) return 0;
    if (it->second.window != (hwnd ? hwnd : GetDesktopWindow())) return 0;
    return releaseDC(hdc) ? 1 : 0;
}
