// dc_seam.h: how the window system makes device contexts over its framebuffers.
//
// The window system owns one Surface per top-level window. For a window it makes a DC whose
// origin is the window's client (or whole-window) origin inside that surface and whose clip
// is the visible part of that area; everything the DC draws is clipped there, so a child
// never paints outside its own client area and a window never paints over its border
// through a client DC.
#pragma once

#include "gdi/region.h"
#include "gdi/surface.h"
#include "windef.h"

namespace gdi {

// A DC with the default attributes (white OPAQUE background, black text, the system font,
// WHITE_BRUSH, BLACK_PEN, current position (0,0)). origin and clip are in surface pixels.
HDC createDC(Surface* target, POINT origin, RECT clip, HWND owner);
// The same over a visible region of any shape (surface pixels).
HDC createDC(Surface* target, POINT origin, const Region& visible, HWND owner);

// Frees a DC made by createDC. FALSE for a handle that is not such a DC.
BOOL deleteDC(HDC hdc);

// Narrows a DC's clip region (surface pixels), as a control does to draw within one part
// of itself; part of the state SaveDC keeps, so RestoreDC widens it again.
void intersectClip(HDC hdc, RECT clip);
// Narrows the area the DC may draw in at all (surface pixels): BeginPaint's update region,
// a framebuffer that shrank. No clip region and no RestoreDC reaches beyond it again.
void narrowVisible(HDC hdc, const Region& area);

// The region behind a region handle, or null for a handle that is not a region.
Region* regionOf(HRGN hrgn);

// The region a DC draws in (surface pixels), or null for a handle that is not a DC.
const Region* clipOf(HDC hdc);

// The window a DC was made for (0 for a memory DC), and its surface.
HWND windowOf(HDC hdc);
Surface* surfaceOf(HDC hdc);

} // namespace gdi
