// int_rect.h: the rectangle GDI computes in, in surface pixels.
#pragma once

#include <algorithm>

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
    bool operator==(const IntRect&) const = default;
};

inline IntRect intersect(IntRect a, IntRect b) {
    const IntRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return r.empty() ? IntRect{} : r;
}

} // namespace gdi
