// geometry.h: the window system's own rectangles and points, 32-bit so that sums of offsets
// never overflow; converted to the 16-bit RECT and POINT only when handed to the program.
#pragma once

#include <algorithm>
#include <cstdint>

#include "windef.h"

namespace user {

struct Point {
    int x = 0;
    int y = 0;
};

// Half-open, as RECT: right and bottom are outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // True when r lies wholly inside (an empty r always does).
    bool covers(const Rect& r) const {
        return r.empty() ||
               (r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom);
    }
    Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Rect inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    bool operator==(const Rect&) const = default;
};

inline Rect intersect(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return r.empty() ? Rect{} : r;
}

// The smallest rectangle holding both; an empty one adds nothing.
inline Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b.empty() ? Rect{} : b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// a without b when the rest is still one rectangle (b covers a whole side of a), else a.
inline Rect subtract(const Rect& a, const Rect& b) {
    if (a.empty()) return {};
    const Rect cut = intersect(a, b);
    if (cut.empty()) return a;
    if (cut == a) return {};
    if (cut.top == a.top && cut.bottom == a.bottom) {
        if (cut.left == a.left) return {cut.right, a.top, a.right, a.bottom};
        if (cut.right == a.right) return {a.left, a.top, cut.left, a.bottom};
    }
    if (cut.left == a.left && cut.right == a.right) {
        if (cut.top == a.top) return {a.left, cut.bottom, a.right, a.bottom};
        if (cut.bottom == a.bottom) return {a.left, a.top, a.right, cut.top};
    }
    return a;
}

inline int16_t clamp16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

inline RECT toRECT(const Rect& r) {
    return {clamp16(r.left), clamp16(r.top), clamp16(r.right), clamp16(r.bottom)};
}
inline Rect fromRECT(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}
inline POINT toPOINT(Point p) {
    return {clamp16(p.x), clamp16(p.y)};
}
inline Point fromPOINT(POINT p) {
    return {p.x, p.y};
}

// Two 16-bit signed coordinates packed as mouse messages and WM_NCHITTEST carry them.
inline LPARAM packPoint(Point p) {
    return MAKELPARAM(static_cast<WORD>(clamp16(p.x)), static_cast<WORD>(clamp16(p.y)));
}
inline Point unpackPoint(LPARAM lp) {
    return {static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp))};
}

} // namespace user
