// pen_stroke.cpp: solid, styled and wide pens along Bresenham lines.
#include "pen_stroke.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "gdi/color.h"

namespace gdi {

namespace {

// Pattern lengths in pixels, on and off in turn. The dot is every other pixel, as in the
// dotted focus frame.
constexpr int DashPattern[] = {6, 2};
constexpr int DotPattern[] = {1, 1};
constexpr int DashDotPattern[] = {6, 2, 1, 2};
constexpr int DashDotDotPattern[] = {6, 2, 1, 2, 1, 2};

} // namespace

PenStroke::PenStroke(const Canvas& canvas, const Pen& pen, const DcState& state, Nib nib)
    : m_canvas(canvas), m_nib(nib), m_pen(pen), m_color(pixelFromColor(pen.color)),
      m_gapColor(pixelFromColor(state.bkColor)), m_fillGaps(state.bkMode == OPAQUE) {
    switch (pen.style) {
    case PS_DASH:
        m_pattern = DashPattern;
        m_patternLength = static_cast<int>(std::size(DashPattern));
        break;
    case PS_DOT:
        m_pattern = DotPattern;
        m_patternLength = static_cast<int>(std::size(DotPattern));
        break;
    case PS_DASHDOT:
        m_pattern = DashDotPattern;
        m_patternLength = static_cast<int>(std::size(DashDotPattern));
        break;
    case PS_DASHDOTDOT:
        m_pattern = DashDotDotPattern;
        m_patternLength = static_cast<int>(std::size(DashDotDotPattern));
        break;
    default: break;
    }
}

void PenStroke::plot(int x, int y) {
    if (!visible()) return;
    if (m_pattern != nullptr) {
        const bool on = m_segment % 2 == 0;
        if (on || m_fillGaps) m_canvas.plot(x, y, on ? m_color : m_gapColor);
        if (++m_position == m_pattern[m_segment]) {
            m_position = 0;
            m_segment = (m_segment + 1) % m_patternLength;
        }
        return;
    }
    if (m_pen.width <= 1) {
        m_canvas.plot(x, y, m_color);
        return;
    }
    if (m_nib == Nib::Round) {
        plotDisc(x, y);
        return;
    }
    const int before = (m_pen.width - 1) / 2;
    const int after = m_pen.width / 2;
    m_canvas.fill({x - before, y - before, x + after + 1, y + after + 1}, m_color);
}

// The pixels of the square of the pen's width round (x, y) whose centres lie within half
// the width of the square's centre. Counted in half pixels, a pixel dx, dy from (x, y)
// lies at 2dx - odd, 2dy - odd from the centre (odd: 1 for an even width, whose square has
// one pixel more after the point than before it) and is in when the sum of the squares is
// at most the width squared. Widths of 2 and 3 keep the whole square; from 4 on the corners
// go. Each row is one span.
namespace {

// The largest m with m * m <= n (n >= 0), digit by digit in base 4: exact, and the one
// square root of the program needs no maths library.
long long integerSquareRoot(long long n) {
    long long root = 0;
    long long bit = 1LL << 62;
    while (bit > n) bit >>= 2;
    for (; bit != 0; bit >>= 2) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return root;
}

} // namespace

void PenStroke::plotDisc(int x, int y) {
    const int width = m_pen.width;
    const int before = (width - 1) / 2;
    const int after = width / 2;
    const int odd = after - before;
    const long long limit = static_cast<long long>(width) * width;
    for (int dy = -before; dy <= after; ++dy) {
        const long long v = 2LL * dy - odd;
        const long long room = limit - v * v;
        if (room < 0) continue;
        const long long m = integerSquareRoot(room);
        // 2dx - odd within [-m, m].
        // 2dx - odd within [-m, m]: dx from ceil((odd - m) / 2) to floor((odd + m) / 2);
        // division truncates toward zero, which is the ceiling below zero.
        const long long low = odd - m;
        const auto lo = static_cast<int>(low >= 0 ? (low + 1) / 2 : low / 2);
        const auto hi = static_cast<int>((odd + m) / 2);
        const int left = std::max(lo, -before);
        const int right = std::min(hi, after);
        if (left > right) continue;
        m_canvas.fill({x + left, y + dy, x + right + 1, y + dy + 1}, m_color);
    }
}

void PenStroke::line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    int x = x0;
    int y = y0;
    while (x != x1 || y != y1) {
        plot(x, y);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace gdi
