// region.cpp: combining banded regions.
//
// Every operation is one sweep from top to bottom over the edges of both regions: between
// two consecutive edges each region is one band (or nothing), the band's spans are combined
// left to right, and the result is appended as a band of its own unless it continues the
// band above it with the same spans.
#include "gdi/region.h"

#include <algorithm>
#include <utility>

namespace gdi {
namespace {

struct Span {
    int left;
    int right;
    bool operator==(const Span&) const = default;
};

// Walks one region's bands downwards; spans(y) gives the spans of the band holding y.
class BandCursor {
public:
    explicit BandCursor(std::span<const IntRect> rects) : m_rects(rects) {}

    void spansAt(int y, std::vector<Span>& out) {
        out.clear();
        while (m_next < m_rects.size() && m_rects[m_next].bottom <= y) ++m_next;
        if (m_next == m_rects.size() || m_rects[m_next].top > y) return;
        const int top = m_rects[m_next].top;
        for (size_t i = m_next; i < m_rects.size() && m_rects[i].top == top; ++i)
            out.push_back({m_rects[i].left, m_rects[i].right});
    }

private:
    std::span<const IntRect> m_rects;
    size_t m_next = 0;
};

bool keeps(RegionOp op, bool inA, bool inB) {
    switch (op) {
    case RegionOp::And: return inA && inB;
    case RegionOp::Or: return inA || inB;
    case RegionOp::Xor: return inA != inB;
    case RegionOp::Diff: return inA && !inB;
    }
    return false;
}

// Both inputs sorted and disjoint; so is the result, with touching spans joined.
void combineSpans(const std::vector<Span>& a, const std::vector<Span>& b, RegionOp op,
                  std::vector<int>& edges, std::vector<Span>& out) {
    out.clear();
    edges.clear();
    for (const Span& s : a) edges.insert(edges.end(), {s.left, s.right});
    for (const Span& s : b) edges.insert(edges.end(), {s.left, s.right});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    size_t ia = 0;
    size_t ib = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const int x0 = edges[i];
        const int x1 = edges[i + 1];
        while (ia < a.size() && a[ia].right <= x0) ++ia;
        while (ib < b.size() && b[ib].right <= x0) ++ib;
        const bool inA = ia < a.size() && a[ia].left <= x0;
        const bool inB = ib < b.size() && b[ib].left <= x0;
        if (!keeps(op, inA, inB)) continue;
        if (!out.empty() && out.back().right == x0)
            out.back().right = x1;
        else
            out.push_back({x0, x1});
    }
}

void addEdges(std::span<const IntRect> rects, std::vector<int>& ys) {
    for (const IntRect& r : rects) ys.insert(ys.end(), {r.top, r.bottom});
}

bool holds(IntRect outer, IntRect inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// a without b when the rest is one rectangle or nothing; false when it is not.
bool subtractSimply(IntRect a, IntRect b, IntRect& out) {
    const IntRect cut = gdi::intersect(a, b);
    if (cut.empty()) {
        out = a;
        return true;
    }
    if (cut == a) {
        out = {};
        return true;
    }
    if (cut.top == a.top && cut.bottom == a.bottom) {
        if (cut.left == a.left) return out = {cut.right, a.top, a.right, a.bottom}, true;
        if (cut.right == a.right) return out = {a.left, a.top, cut.left, a.bottom}, true;
    }
    if (cut.left == a.left && cut.right == a.right) {
        if (cut.top == a.top) return out = {a.left, cut.bottom, a.right, a.bottom}, true;
        if (cut.bottom == a.bottom) return out = {a.left, a.top, a.right, cut.top}, true;
    }
    return false;
}

} // namespace

Region::Region(IntRect r) {
    if (!r.empty()) m_box = r;
}

bool Region::contains(int x, int y) const {
    if (!m_box.contains(x, y)) return false;
    // The first rectangle whose band reaches below y is in y's band, if any band holds y.
    if (m_rects.empty()) return true;
    const auto first = std::partition_point(m_rects.begin(), m_rects.end(),
                                            [y](const IntRect& r) { return r.bottom <= y; });
    for (auto it = first; it != m_rects.end() && it->top <= y; ++it)
        if (it->contains(x, y)) return true;
    return false;
}

bool Region::intersects(IntRect r) const {
    if (gdi::intersect(r, m_box).empty()) return false;
    for (const IntRect& own : rects()) {
        if (own.top >= r.bottom) break;
        if (!gdi::intersect(own, r).empty()) return true;
    }
    return false;
}

bool Region::covers(IntRect r) const {
    if (r.empty()) return true;
    return combine(Region(r), *this, RegionOp::Diff).empty();
}

void Region::offset(int dx, int dy) {
    for (IntRect& r : m_rects) r = r.offset(dx, dy);
    if (!m_box.empty()) m_box = m_box.offset(dx, dy);
}

Region& Region::intersect(IntRect r) {
    // A rectangle that holds the whole region leaves it as it is; the common case of a
    // clip to the surface or the client area costs nothing.
    if (r.left <= m_box.left && r.top <= m_box.top && r.right >= m_box.right &&
        r.bottom >= m_box.bottom)
        return *this;
    return intersect(Region(r));
}

Region Region::combine(const Region& a, const Region& b, RegionOp op) {
    // What needs no sweep: an empty side, and two rectangles whose result is one.
    if (a.empty() || b.empty()) {
        switch (op) {
        case RegionOp::And: return Region();
        case RegionOp::Diff: return a;
        case RegionOp::Or:
        case RegionOp::Xor: return a.empty() ? b : a;
        }
    }
    if (a.simple() && b.simple()) {
        const IntRect ra = a.m_box;
        const IntRect rb = b.m_box;
        IntRect out;
        switch (op) {
        case RegionOp::And: return Region(gdi::intersect(ra, rb));
        case RegionOp::Diff:
            if (subtractSimply(ra, rb, out)) return Region(out);
            break;
        case RegionOp::Or:
            if (holds(ra, rb)) return a;
            if (holds(rb, ra)) return b;
            break;
        case RegionOp::Xor:
            if (ra == rb) return Region();
            break;
        }
    }
    if (op == RegionOp::And && b.simple() && holds(b.m_box, a.m_box)) return a;
    if (op == RegionOp::Diff && gdi::intersect(a.m_box, b.m_box).empty()) return a;
    return sweep(a, b, op);
}

void Region::adopt(std::vector<IntRect> rects) {
    m_rects.clear();
    m_box = {};
    if (rects.empty()) return;
    IntRect box = rects.front();
    for (const IntRect& r : rects) {
        box.left = std::min(box.left, r.left);
        box.right = std::max(box.right, r.right);
    }
    box.bottom = rects.back().bottom;
    m_box = box;
    if (rects.size() > 1) m_rects = std::move(rects);
}

Region Region::sweep(const Region& a, const Region& b, RegionOp op) {
    std::vector<int> ys;
    ys.reserve(2 * (a.m_rects.size() + b.m_rects.size()));
    addEdges(a.rects(), ys);
    addEdges(b.rects(), ys);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<IntRect> out;
    BandCursor cursorA(a.rects());
    BandCursor cursorB(b.rects());
    std::vector<Span> spansA;
    std::vector<Span> spansB;
    std::vector<Span> spans;
    std::vector<Span> previous; // the spans of the last band appended
    std::vector<int> edges;
    size_t previousStart = 0; // where that band starts in the result
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const int y0 = ys[i];
        const int y1 = ys[i + 1];
        cursorA.spansAt(y0, spansA);
        cursorB.spansAt(y0, spansB);
        combineSpans(spansA, spansB, op, edges, spans);
        if (spans.empty()) continue;
        if (!out.empty() && out.back().bottom == y0 && spans == previous) {
            for (size_t k = previousStart; k < out.size(); ++k) out[k].bottom = y1;
            continue;
        }
        previousStart = out.size();
        for (const Span& s : spans) out.push_back({s.left, y0, s.right, y1});
        previous = spans;
    }
    Region result;
    result.adopt(std::move(out));
    return result;
}

} // namespace gdi
