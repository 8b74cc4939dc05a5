// raster.h: the exact pixel primitives under every GDI call.
//
// A Canvas is a surface seen through one clip rectangle, in surface pixels. Every GDI call
// turns its logical coordinates into surface pixels once and draws through a Canvas, so
// clipping happens in one place and nothing is ever written outside the surface.
#pragma once

#include <algorithm>

#include "gdi/surface.h"

namespace gdi {

// Rectangles are half-open: right and bottom are outside, as in RECT. 32-bit, so that a
// 16-bit logical coordinate plus a DC origin never overflows.
struct IntRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    IntRect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    IntRect inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
};

inline IntRect intersect(IntRect a, IntRect b) {
    const IntRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return r.empty() ? IntRect{} : r;
}

class Canvas {
public:
    Canvas(Surface& surface, IntRect clip)
        : m_surface(surface), m_clip(intersect(clip, {0, 0, surface.width, surface.height})) {}

    const IntRect& clip() const { return m_clip; }
    // The same surface seen through a smaller window.
    Canvas narrowed(IntRect r) const { return Canvas(m_surface, intersect(m_clip, r)); }

    // Drawing changes the surface, not the canvas, so a const canvas draws.
    void fill(IntRect r, Pixel p) const;
    void invert(IntRect r) const;
    void exclusiveOr(IntRect r, Pixel p) const;
    void plot(int x, int y, Pixel p) const {
        if (m_clip.contains(x, y)) m_surface.row(y)[x] = p;
    }
    void invertPixel(int x, int y) const {
        if (m_clip.contains(x, y)) m_surface.row(y)[x] ^= 0x00FFFFFF;
    }
    bool read(int x, int y, Pixel& p) const {
        if (!m_clip.contains(x, y)) return false;
        p = m_surface.at(x, y);
        return true;
    }

private:
    Surface& m_surface;
    IntRect m_clip;
};

} // namespace gdi
