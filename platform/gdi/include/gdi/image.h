// image.h: putting a ready-made image of pixels on a DC.
//
// For a picture that is computed once and shown many times (the colour chooser's spectrum):
// the image is kept as surface pixels and copied a row at a time, clipped as every drawing
// of the DC is, instead of being set pixel by pixel.
#pragma once

#include <span>

#include "gdi/surface.h"
#include "windef.h"

namespace gdi {

// A width x height image, its rows top to bottom, each pixel 0x00RRGGBB.
struct ImageView {
    int width = 0;
    int height = 0;
    std::span<const Pixel> pixels; // width * height
};

// Draws the image with its top-left pixel at (x, y), logical coordinates of the DC.
// FALSE for a bad DC or an image whose pixels do not match its size.
BOOL drawImage(HDC hdc, int x, int y, const ImageView& image);

} // namespace gdi
