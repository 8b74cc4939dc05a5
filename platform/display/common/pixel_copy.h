// pixel_copy.h: copying a part of a framebuffer into a window's pixels, at an integer scale.
#pragma once

#include <cstdint>

#include "gdi/surface.h"
#include "windef.h"

namespace display::common {

// The part of rect that both the source (in its own pixels) and a destination of
// destWidth x destHeight device pixels at the given scale can show; empty when none.
RECT clipToBoth(RECT rect, const gdi::Surface& source, int destWidth, int destHeight, int scale);

// Copies rect of source (already clipped) to dest, whose first byte is the device pixel
// that rect's top-left becomes. Each source pixel becomes scale x scale device pixels of
// the same 0x00RRGGBB value: nearest-neighbour, so lines stay crisp at any scale.
void copyScaled(const gdi::Surface& source, RECT rect, int scale, uint8_t* dest, int destPitch);

} // namespace display::common
