// raster.cpp: rectangle fills on a clipped surface.
#include "raster.h"

#include <algorithm>

namespace gdi {

void Canvas::fill(IntRect r, Pixel p) const {
    forEachPart(r, [&](IntRect part) {
        for (int y = part.top; y < part.bottom; ++y)
            std::fill(m_surface.row(y) + part.left, m_surface.row(y) + part.right, p);
    });
}

void Canvas::exclusiveOr(IntRect r, Pixel p) const {
    // The region's rectangles do not overlap, so a pixel changes once per call and a second call
    // with the same p restores it.
    forEachPart(r, [&](IntRect part) {
        for (int y = part.top; y < part.bottom; ++y) {
            Pixel* row = m_surface.row(y);
            for (int x = part.left; x < part.right; ++x) row[x] ^= p;
        }
    });
}

void Canvas::invert(IntRect r) const {
    // Flips the low 24 bits and leaves the top byte: 0x00FF0000 becomes 0x0000FFFF.
    exclusiveOr(r, 0x00FFFFFF);
}

} // namespace gdi
