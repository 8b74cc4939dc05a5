// edges.h: the 3-D edges of buttons and scroll bars, drawn from data.
//
// An edge is a list of rings, outer to inner; each ring is one pixel wide, lit on its top
// and left sides and shaded on its bottom and right sides. The controls keep their own
// ring tables; this draws them exactly.
#pragma once

#include <span>

#include "windef.h"

namespace gdi {

struct Ring {
    COLORREF topLeft;
    COLORREF bottomRight;
};

// Draws the rings inside rect (logical coordinates of the DC), the first along the
// rectangle's own border, each next one a pixel further in. A ring's top row (without its
// rightmost pixel) and left column (without its bottom pixel) take topLeft; its bottom row
// and right column take bottomRight. FALSE for a bad DC.
BOOL drawRings(HDC hdc, RECT rect, std::span<const Ring> rings);

// A one-pixel outline inside rect without its four corner pixels: the rounded black border
// of a push button. FALSE for a bad DC.
BOOL frameWithoutCorners(HDC hdc, RECT rect, COLORREF color);

} // namespace gdi
