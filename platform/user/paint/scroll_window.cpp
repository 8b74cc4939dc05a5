// scroll_window.cpp: ScrollWindow and ScrollWindowEx, scrolling by moving pixels.
//
// The pixels of the scrolled area that can be seen move by (dx, dy) inside the window's
// framebuffer; only what they uncover, and what they land on where their source could not
// be seen, is left to repaint. The pending update region moves with the pixels: what was
// stale stays stale where it went. So a list that scrolls by one row repaints one row.
#include <new>
#include <vector>

#include "gdi/dc_seam.h"
#include "window/internal.h"
#include "wingdi.h"

namespace user {
namespace {

int16_t kindOf(const gdi::Region& r) {
    if (r.empty()) return NULLREGION;
    return r.simple() ? SIMPLEREGION : COMPLEXREGION;
}

// Copies the pixels that land on dest (framebuffer pixels) from dest less (dx, dy); the
// sources are read before anything is written, so overlapping moves come out right.
void movePixels(gdi::Surface& surface, const gdi::Region& dest, int dx, int dy) {
    const gdi::IntRect box = dest.box();
    const gdi::IntRect from = box.offset(-dx, -dy);
    const int width = box.right - box.left;
    std::vector<gdi::Pixel> copy(static_cast<size_t>(width) * (box.bottom - box.top));
    for (int y = from.top; y < from.bottom; ++y) {
        const gdi::Pixel* row = surface.row(y) + from.left;
        std::copy(row, row + width, copy.begin() + static_cast<ptrdiff_t>(y - from.top) * width);
    }
    for (const gdi::IntRect& part : dest.rects()) {
        for (int y = part.top; y < part.bottom; ++y) {
            const gdi::Pixel* source =
                copy.data() + static_cast<ptrdiff_t>(y - box.top) * width + (part.left - box.left);
            std::copy(source, source + (part.right - part.left), surface.row(y) + part.left);
        }
    }
}

// The children that lie in the scrolled area move with it; each repaints where it now is.
void moveChildren(HWND hwnd, const Rect& scroll, bool wholeClient, int dx, int dy) {
    const Window* w = windowOf(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
        Window* c = windowOf(child);
        if (!c || (!wholeClient && intersect(c->rect, scroll).empty())) continue;
        c->rect = c->rect.offset(dx, dy);
        if (c->style & WS_VISIBLE) invalidateTree(child, true);
        sendSizeAndMove(child, false, true);
    }
}

// The work of ScrollWindowEx; may throw std::bad_alloc before anything has changed.
int16_t scroll(HWND hwnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip,
               HRGN hrgnUpdate, LPRECT prcUpdate, UINT flags) {
    Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return ERROR;
    const Rect client = clientRectInWindow(*w);
    const Rect bounds{0, 0, client.width(), client.height()};
    const Rect area = prcScroll ? intersect(fromRECT(*prcScroll), bounds) : bounds;
    const Rect clip = prcClip ? intersect(fromRECT(*prcClip), bounds) : bounds;

    // What can be seen of the client area, in client coordinates.
    const Point origin = clientOrigin(*w);
    const Point fb = framebufferOrigin(*w);
    const int toClientX = fb.x - origin.x;
    const int toClientY = fb.y - origin.y;
    gdi::Region visible = visibleClientRegion(*w);
    visible.offset(toClientX, toClientY);

    // dest: where moved pixels land, seen before and after the move.
    gdi::Region dest(toIntRect(area));
    dest.intersect(visible);
    dest.offset(dx, dy);
    dest.intersect(toIntRect(clip));
    dest.intersect(visible);
    gdi::Region uncovered(toIntRect(intersect(area, clip)));
    uncovered.subtract(dest);

    // The pending update region: unchanged outside dest, moved with the pixels inside it.
    gdi::Region stale = w->update;
    stale.intersect(toIntRect(area));
    stale.offset(dx, dy);
    stale.intersect(dest);
    gdi::Region update = w->update;
    update.subtract(dest);
    update.unite(stale);

    gdi::Region destInFramebuffer = dest;
    destInFramebuffer.offset(-toClientX, -toClientY);
    Window* top = topLevelOf(hwnd);
    if (!destInFramebuffer.empty() && top && top->surface) {
        // The caret is taken off first: its inverted pixels must not travel.
        const Rect moved = fromIntRect(destInFramebuffer.box());
        caretPaintBegins(top->handle, unite(moved, moved.offset(-dx, -dy)));
        movePixels(*top->surface, destInFramebuffer, dx, dy);
        markDirty(*top, moved);
        caretPaintEnds();
    }
    w->update = std::move(update);
    if (w->update.empty()) w->erase = false;

    if (hrgnUpdate) {
        if (gdi::Region* out = gdi::regionOf(hrgnUpdate)) *out = uncovered;
    }
    if (prcUpdate) *prcUpdate = toRECT(fromIntRect(uncovered.box()));
    const int16_t kind = kindOf(uncovered);
    if (flags & SW_INVALIDATE)
        redrawArea(hwnd, uncovered, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0));
    if (flags & SW_SCROLLCHILDREN) moveChildren(hwnd, area, prcScroll == nullptr, dx, dy);
    return kind;
}

} // namespace
} // namespace user

using namespace user;

int16_t ScrollWindowEx(HWND hwnd, int16_t dx, int16_t dy, const RECT* prcScroll,
                       const RECT* prcClip, HRGN hrgnUpdate, LPRECT prcUpdate, UINT flags) {
    if (!system()) return ERROR;
    try {
        return scroll(hwnd, dx, dy, prcScroll, prcClip, hrgnUpdate, prcUpdate, flags);
    } catch (const std::bad_alloc&) {
        // Nothing moved: the whole area repaints instead, if memory allows even that.
        if (flags & SW_INVALIDATE) {
            const Window* w = windowOf(hwnd);
            if (w) {
                const Rect client = clientRectInWindow(*w);
                const Rect bounds{0, 0, client.width(), client.height()};
                invalidateArea(hwnd, prcScroll ? intersect(fromRECT(*prcScroll), bounds) : bounds,
                               (flags & SW_ERASE) != 0);
            }
        }
        return ERROR;
    }
}

void ScrollWindow(HWND hwnd, int16_t dx, int16_t dy, const RECT* lprcScroll, const RECT* lprcClip) {
    // The whole client area takes its children along; a part of it leaves them where they are.
    const UINT children = lprcScroll ? 0 : SW_SCROLLCHILDREN;
    ScrollWindowEx(hwnd, dx, dy, lprcScroll, lprcClip, 0, nullptr,
                   SW_INVALIDATE | SW_ERASE | children);
}
