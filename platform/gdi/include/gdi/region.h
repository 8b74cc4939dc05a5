// region.h: an area of any shape, as a list of rectangles in bands.
//
// The rectangles are sorted top to bottom, then left to right. Rectangles with the same top
// share their bottom and form a band; within a band they neither overlap nor touch, and two
// bands that touch vertically never hold the same spans (they would have been one band).
// So one area has exactly one list, equal areas compare equal rectangle for rectangle, and
// a point is found by its band, then its span.
//
// Combining builds a new list and may throw std::bad_alloc; a region that throws keeps its
// old value. A region of one rectangle, the common case, is kept without the heap, and so
// are the combinations of two such regions whose result is one rectangle again.
#pragma once

#include <span>
#include <vector>

#include "gdi/int_rect.h"

namespace gdi {

enum class RegionOp { And, Or, Xor, Diff };

class Region {
public:
    Region() = default;
    explicit Region(IntRect r);

    bool empty() const { return m_box.empty(); }
    bool simple() const { return !m_box.empty() && m_rects.empty(); }
    std::span<const IntRect> rects() const {
        if (!m_rects.empty()) return m_rects;
        return m_box.empty() ? std::span<const IntRect>() : std::span<const IntRect>(&m_box, 1);
    }
    IntRect box() const { return m_box; }

    bool contains(int x, int y) const;
    bool intersects(IntRect r) const; // some part of r lies inside
    bool covers(IntRect r) const;     // all of r lies inside (an empty r always does)

    void offset(int dx, int dy);

    static Region combine(const Region& a, const Region& b, RegionOp op);
    Region& unite(const Region& other) { return *this = combine(*this, other, RegionOp::Or); }
    Region& intersect(const Region& other) { return *this = combine(*this, other, RegionOp::And); }
    Region& subtract(const Region& other) { return *this = combine(*this, other, RegionOp::Diff); }
    Region& unite(IntRect r) { return unite(Region(r)); }
    Region& intersect(IntRect r);
    Region& subtract(IntRect r) { return subtract(Region(r)); }

    bool operator==(const Region& other) const {
        return m_box == other.m_box && m_rects == other.m_rects;
    }

private:
    static Region sweep(const Region& a, const Region& b, RegionOp op);
    void adopt(std::vector<IntRect> rects); // a finished banded list

    // Two or more rectangles; empty when the region is one rectangle (its box) or none.
    std::vector<IntRect> m_rects;
    IntRect m_box;
};

} // namespace gdi
