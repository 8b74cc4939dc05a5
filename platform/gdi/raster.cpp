// raster.cpp: rectangle fills on a clipped surface.
#include "raster.h"

namespace gdi {

void Canvas::fill(IntRect r, Pixel p) const {
    r = intersect(r, m_clip);
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(m_surface.row(y) + r.left, m_surface.row(y) + r.right, p);
}

void Canvas::exclusiveOr(IntRect r, Pixel p) const {
    r = intersect(r, m_clip);
    for (int y = r.top; y < r.bottom; ++y) {
        Pixel* row = m_surface.row(y);
        for (int x = r.left; x < r.right; ++x) row[x] ^= p;
    }
}

void Canvas::invert(IntRect r) const {
    exclusiveOr(r, 0x00FFFFFF);
}

} // namespace gdi
