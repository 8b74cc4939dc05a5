// rectangles.cpp: FillRect, FrameRect, Rectangle, InvertRect, DrawFocusRect and PatBlt.
#include <algorithm>

#include "gdi/color.h"
#include "gdi_objects.h"
#include "pen_stroke.h"

using gdi::Canvas;
using gdi::DeviceContext;
using gdi::IntRect;

namespace {

// The four sides of a one-pixel frame inside r, without overlaps: the top and bottom rows
// whole, the columns between them.
void frame(const Canvas& canvas, IntRect r, gdi::Pixel p) {
    if (r.empty()) return;
    canvas.fill({r.left, r.top, r.right, r.top + 1}, p);
    canvas.fill({r.left, r.bottom - 1, r.right, r.bottom}, p);
    canvas.fill({r.left, r.top + 1, r.left + 1, r.bottom - 1}, p);
    canvas.fill({r.right - 1, r.top + 1, r.right, r.bottom - 1}, p);
}

const gdi::Brush* findBrush(HBRUSH hbr) {
    return gdi::ObjectTable::instance().find<gdi::Brush>(hbr);
}

// The outline of Rectangle: the path through the centres of the outer pixels, walked
// once around so that a styled pen's pattern runs on and no pixel is drawn twice. An
// inside-frame pen moves the path in until its whole width lies inside.
void outline(const Canvas& canvas, const gdi::Pen& pen, const gdi::DcState& state, IntRect r) {
    gdi::PenStroke stroke(canvas, pen, state, gdi::PenStroke::Nib::Square);
    if (!stroke.visible()) return;
    int left = r.left;
    int top = r.top;
    int right = r.right - 1;
    int bottom = r.bottom - 1;
    if (pen.style == PS_INSIDEFRAME && pen.width > 1) {
        const int before = (pen.width - 1) / 2;
        const int after = pen.width / 2;
        left += before;
        top += before;
        right -= after;
        bottom -= after;
        if (right < left || bottom < top) {
            // Narrower than the pen: the pen covers it all.
            canvas.fill(r, gdi::pixelFromColor(pen.color));
            return;
        }
    }
    if (left == right && top == bottom) {
        stroke.plot(left, top);
        return;
    }
    stroke.line(left, top, right, top);
    stroke.line(right, top, right, bottom);
    stroke.line(right, bottom, left, bottom);
    stroke.line(left, bottom, left, top);
}

} // namespace

int16_t FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
    const DeviceContext* dc = gdi::findDC(hdc);
    const gdi::Brush* brush = findBrush(hbr);
    if (dc == nullptr || brush == nullptr || lprc == nullptr) return 0;
    if (!brush->hollow)
        dc->canvas().fill(dc->toSurface(gdi::toIntRect(*lprc)), gdi::pixelFromColor(brush->color));
    return 1;
}

int16_t FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
    const DeviceContext* dc = gdi::findDC(hdc);
    const gdi::Brush* brush = findBrush(hbr);
    if (dc == nullptr || brush == nullptr || lprc == nullptr) return 0;
    if (!brush->hollow)
        frame(dc->canvas(), dc->toSurface(gdi::toIntRect(*lprc)),
              gdi::pixelFromColor(brush->color));
    return 1;
}

BOOL Rectangle(HDC hdc, int16_t nLeftRect, int16_t nTopRect, int16_t nRightRect,
               int16_t nBottomRect) {
    const DeviceContext* dc = gdi::findDC(hdc);
    if (dc == nullptr) return FALSE;
    gdi::ObjectTable& table = gdi::ObjectTable::instance();
    const gdi::Brush* brush = table.find<gdi::Brush>(dc->state.brush);
    const gdi::Pen* pen = table.find<gdi::Pen>(dc->state.pen);
    if (brush == nullptr || pen == nullptr) return FALSE;
    // The corners may come in any order; the rectangle is the same.
    IntRect r{std::min(nLeftRect, nRightRect), std::min(nTopRect, nBottomRect),
              std::max(nLeftRect, nRightRect), std::max(nTopRect, nBottomRect)};
    r = dc->toSurface(r);
    if (r.empty()) return TRUE;
    const Canvas canvas = dc->canvas();
    if (!brush->hollow) {
        // The brush fills inside the outline. Without an outline it fills up to where the
        // outline's right and bottom sides would be, so the filled area is one pixel
        // smaller than the rectangle each way, as Windows draws it with NULL_PEN.
        const bool outlined = pen->style != PS_NULL;
        const IntRect inside =
            outlined ? r.inflate(-1, -1) : IntRect{r.left, r.top, r.right - 1, r.bottom - 1};
        canvas.fill(inside, gdi::pixelFromColor(brush->color));
    }
    outline(canvas, *pen, dc->state, r);
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* lprc) {
    const DeviceContext* dc = gdi::findDC(hdc);
    if (dc == nullptr || lprc == nullptr) return FALSE;
    dc->canvas().invert(dc->toSurface(gdi::toIntRect(*lprc)));
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* lprc) {
    const DeviceContext* dc = gdi::findDC(hdc);
    if (dc == nullptr || lprc == nullptr) return FALSE;
    const IntRect r = dc->toSurface(gdi::toIntRect(*lprc));
    if (r.empty()) return TRUE;
    // The dotted frame inverts every other pixel of a checkerboard laid on the surface, so
    // drawing it twice takes it away again. Each frame pixel is visited once: inverting a
    // corner twice would erase it.
    const Canvas canvas = dc->canvas();
    const auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0) canvas.invertPixel(x, y);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    return TRUE;
}

BOOL PatBlt(HDC hdc, int16_t nXLeft, int16_t nYLeft, int16_t nWidth, int16_t nHeight, DWORD dwRop) {
    const DeviceContext* dc = gdi::findDC(hdc);
    if (dc == nullptr) return FALSE;
    // A negative extent reaches left of (or above) the given corner.
    int x = nXLeft, y = nYLeft, width = nWidth, height = nHeight;
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    const IntRect r = dc->toSurface({x, y, x + width, y + height});
    const Canvas canvas = dc->canvas();
    const gdi::Brush* brush = gdi::ObjectTable::instance().find<gdi::Brush>(dc->state.brush);
    switch (dwRop) {
    case BLACKNESS: canvas.fill(r, 0x000000); return TRUE;
    case WHITENESS: canvas.fill(r, 0xFFFFFF); return TRUE;
    case DSTINVERT: canvas.invert(r); return TRUE;
    case PATCOPY:
        if (brush == nullptr) return FALSE;
        if (!brush->hollow) canvas.fill(r, gdi::pixelFromColor(brush->color));
        return TRUE;
    case PATINVERT:
        if (brush == nullptr) return FALSE;
        if (!brush->hollow) canvas.exclusiveOr(r, gdi::pixelFromColor(brush->color));
        return TRUE;
    default: return FALSE;
    }
}
