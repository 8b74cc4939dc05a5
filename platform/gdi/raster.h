// raster.h: the exact pixel primitives under every GDI call.
//
// A Canvas is a surface seen through a clip region, narrowed further by one rectangle, in
// surface pixels. Every GDI call turns its logical coordinates into surface pixels once and
// draws through a Canvas, so clipping happens in one place and nothing is ever written
// outside the surface or outside the DC's region.
#pragma once

#include <cstdint>

#include "gdi/int_rect.h"
#include "gdi/region.h"
#include "gdi/surface.h"

namespace gdi {

class Canvas {
public:
    // The region must outlive the canvas: it is the DC's, and a canvas lives for one call.
    Canvas(Surface& surface, const Region& clip)
        : m_surface(surface), m_region(clip),
          m_bound(intersect(clip.box(), {0, 0, surface.width, surface.height})) {}

    // The same surface seen through a smaller window.
    Canvas narrowed(IntRect r) const { return Canvas(m_surface, m_region, intersect(m_bound, r)); }

    bool contains(int x, int y) const {
        return m_bound.contains(x, y) && (m_region.simple() || m_region.contains(x, y));
    }

    // Drawing changes the surface, not the canvas, so a const canvas draws.
    void fill(IntRect r, Pixel p) const;
    void invert(IntRect r) const;
    void exclusiveOr(IntRect r, Pixel p) const;
    // Sets the pixels of the rows x width bitmap placed with its top-left at (left, top)
    // whose bits are 1: rows of (width + 7) / 8 bytes, the leftmost pixel in the high bit.
    void drawBits(int left, int top, int width, int rows, const uint8_t* bits, Pixel p) const;
    // Copies the image of at's size whose rows are stride pixels apart into at.
    void copyIn(IntRect at, const Pixel* image, int stride) const;
    void plot(int x, int y, Pixel p) const {
        if (contains(x, y)) m_surface.row(y)[x] = p;
    }
    void invertPixel(int x, int y) const {
        if (contains(x, y)) m_surface.row(y)[x] ^= 0x00FFFFFF;
    }
    bool read(int x, int y, Pixel& p) const {
        if (!contains(x, y)) return false;
        p = m_surface.at(x, y);
        return true;
    }

private:
    Canvas(Surface& surface, const Region& region, IntRect bound)
        : m_surface(surface), m_region(region), m_bound(bound) {}

    // Calls paint(part) for each part of r inside the clip.
    template <class Paint> void forEachPart(IntRect r, Paint paint) const {
        r = intersect(r, m_bound);
        if (r.empty()) return;
        for (const IntRect& own : m_region.rects()) {
            if (own.top >= r.bottom) break;
            const IntRect part = intersect(own, r);
            if (!part.empty()) paint(part);
        }
    }

    Surface& m_surface;
    const Region& m_region;
    IntRect m_bound;
};

} // namespace gdi
