// lines.cpp: the current position, LineTo, and single pixels.
#include "gdi/color.h"
#include "gdi_objects.h"
#include "pen_stroke.h"

namespace {

// Positions are reported as the 16-bit API packs a POINT: x in the low word.
DWORD packPoint(int x, int y) {
    // The casts keep each coordinate to 16 bits, so a negative x does not spill into y: (-1, 2)
    // packs to 0x0002FFFF.
    return static_cast<DWORD>(MAKELONG(static_cast<int16_t>(x), static_cast<int16_t>(y)));
}

} // namespace

DWORD MoveTo(HDC hdc, int16_t x, int16_t y) {
    gdi::DeviceContext* dc = gdi::findDC(hdc);
    if (dc == nullptr) return 0;
    const DWORD previous = packPoint(dc->state.x, dc->state.y);
    // Kept in logical units, without the origin; LineTo adds the origin when it draws.
    dc->state.x = x;
    dc->state.y = y;
    return previous;
}

DWORD GetCurrentPosition(HDC hdc) {
    const gdi::DeviceContext* dc = gdi::findDC(hdc);
    return dc != nullptr ? packPoint(dc->state.x, dc->state.y) : 0;
}

BOOL LineTo(HDC hdc, int16_t nXEnd, int16_t nYEnd) {
    gdi::DeviceContext* dc = gdi::findDC(hdc);
    if (dc == nullptr) return FALSE;
    const gdi::Pen* pen = gdi::ObjectTable::instance().find<gdi::Pen>(dc->state.pen);
    if (pen == nullptr) return FALSE;
    const gdi::Canvas canvas = dc->canvas();
    gdi::PenStroke stroke(canvas, *pen, dc->state, gdi::PenStroke::Nib::Round);
    // The end pixel is left out so that a following LineTo draws the joint itself: from x 0 to 3
    // on one row the pen visits 0, 1 and 2, and a line to the current position draws nothing.
    stroke.line(dc->state.x + dc->originX, dc->state.y + dc->originY, nXEnd + dc->originX,
                nYEnd + dc->originY);
    // The position moves even when clipping or a PS_NULL pen leaves nothing drawn; the failure
    // returns above leave it alone.
    dc->state.x = nXEnd;
    dc->state.y = nYEnd;
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int16_t x, int16_t y, COLORREF crColor) {
    const gdi::DeviceContext* dc = gdi::findDC(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const gdi::Canvas canvas = dc->canvas();
    const int sx = x + dc->originX;
    const int sy = y + dc->originY;
    // Canvas::plot drops a clipped pixel silently, so the test is made here to report it.
    if (!canvas.contains(sx, sy)) return CLR_INVALID;
    const gdi::Pixel p = gdi::pixelFromColor(crColor);
    canvas.plot(sx, sy, p);
    // The colour actually set, which for a palette index is the palette's RGB value.
    return gdi::colorFromPixel(p);
}

COLORREF GetPixel(HDC hdc, int16_t x, int16_t y) {
    const gdi::DeviceContext* dc = gdi::findDC(hdc);
    if (dc == nullptr) return CLR_INVALID;
    gdi::Pixel p = 0;
    if (!dc->canvas().read(x + dc->originX, y + dc->originY, p)) return CLR_INVALID;
    return gdi::colorFromPixel(p);
}
