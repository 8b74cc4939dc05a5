// pixel_spans.h: the loops over one row of pixels that every fill, inversion and copy of a
// framebuffer comes down to.
//
// They are written so that the compiler turns them into wide stores on any processor: the
// row is done in blocks of a fixed number of pixels, then the few left one by one. GCC at
// -O2 vectorises only loops whose length it can cost in advance, so a plain loop over a row
// (or std::fill) stores one pixel at a time; a block of known length it turns into vector
// stores. A copy is std::memmove, which the C library already does at memory speed.
#pragma once

#include <cstring>

#include "gdi/surface.h"

namespace gdi {

// out[0..count) = p. Nothing for a count of 0 or less.
void fillPixels(Pixel* out, int count, Pixel p);
// out[0..count) ^= mask.
void xorPixels(Pixel* out, int count, Pixel mask);
// out[0..count) = in[0..count); the two may overlap.
inline void copyPixels(Pixel* out, const Pixel* in, int count) {
    if (count > 0) std::memmove(out, in, static_cast<size_t>(count) * sizeof(Pixel));
}
} // namespace gdi
