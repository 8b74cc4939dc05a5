// pixel_spans.h: the loops over one row of pixels that every fill, inversion and copy of a
// framebuffer comes down to.
//
// They are written so that the compiler turns them into wide stores on any processor: the
// row is done in blocks of a fixed number of pixels, then the few left one by one. GCC at
// -O2 vectorises only loops whose length it can cost in advance, so a plain loop over a row
// (or std::fill) stores one pixel at a time; a block of known length it turns into vector
// stores. A copy is std::memmove, which the C library already does at memory speed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gdi/surface.h"

namespace gdi {

// out[0..count) = p. Nothing for a count of 0 or less.
void fillPixels(Pixel* out, int count, Pixel p);
// The same for rows rows of count pixels, the first at first, each stride pixels after the
// one before.
void fillRows(Pixel* first, ptrdiff_t stride, int count, int rows, Pixel p);
// Sets to p the pixels of rows rows of count pixels (the first at first, each row stride
// pixels after the one before) whose bits are 1, the bits being columns [firstBit,
// firstBit + count) of a bitmap whose rows are bytesPerRow bytes (at most 3) apart, the
// leftmost pixel in the high bit: a glyph. count + firstBit is at most 24.
void drawBitRows(Pixel* first, ptrdiff_t stride, const uint8_t* bits, ptrdiff_t bytesPerRow,
                 int firstBit, int count, int rows, Pixel p);
// out[0..count) ^= mask.
void xorPixels(Pixel* out, int count, Pixel mask);
// out[0..count) = in[0..count); the two may overlap.
inline void copyPixels(Pixel* out, const Pixel* in, int count) {
    if (count > 0) std::memmove(out, in, static_cast<size_t>(count) * sizeof(Pixel));
}
} // namespace gdi
