// edges.cpp: rings of 3-D edges and the push button's cornerless outline.
#include "gdi/edges.h"

#include "gdi/color.h"
#include "gdi_objects.h"

namespace gdi {

BOOL drawRings(HDC hdc, RECT rect, std::span<const Ring> rings) {
    // The lookup also gives null when the handle names another kind of object, such as a brush, so
    // nothing is drawn then.
    const DeviceContext* dc = findDC(hdc);
    if (dc == nullptr) return FALSE;
    const Canvas canvas = dc->canvas();
    IntRect r = dc->toSurface(toIntRect(rect));
    for (const Ring& ring : rings) {
        // Each ring takes two pixels off both dimensions, so a small rectangle runs out before the
        // list does: a width of 3 becomes 1, then -1, and the remaining rings are skipped.
        if (r.empty()) break;
        const Pixel lit = pixelFromColor(ring.topLeft);
        const Pixel shaded = pixelFromColor(ring.bottomRight);
        // Four rectangles that do not overlap, so every pixel of the ring is set once.
        canvas.fill({r.left, r.top, r.right - 1, r.top + 1}, lit);
        canvas.fill({r.left, r.top + 1, r.left + 1, r.bottom - 1}, lit);
        canvas.fill({r.left, r.bottom - 1, r.right, r.bottom}, shaded);
        // The right column owns the top right corner. A 4 by 4 ring is 3 + 2 lit and 4 + 3 shaded
        // pixels, 12 in all.
        canvas.fill({r.right - 1, r.top, r.right, r.bottom - 1}, shaded);
        r = r.inflate(-1, -1);
    }
    return TRUE;
}

BOOL frameWithoutCorners(HDC hdc, RECT rect, COLORREF color) {
    const DeviceContext* dc = findDC(hdc);
    if (dc == nullptr) return FALSE;
    const Canvas canvas = dc->canvas();
    const IntRect r = dc->toSurface(toIntRect(rect));
    const Pixel p = pixelFromColor(color);
    // Both ends of every side stop one pixel short, which leaves the corners untouched: a 4 by 4
    // rectangle gets four sides of 2 pixels.
    canvas.fill({r.left + 1, r.top, r.right - 1, r.top + 1}, p);
    canvas.fill({r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, p);
    canvas.fill({r.left, r.top + 1, r.left + 1, r.bottom - 1}, p);
    canvas.fill({r.right - 1, r.top + 1, r.right, r.bottom - 1}, p);
    return TRUE;
}

} // namespace gdi
