// raster.cpp: rectangle fills and glyph bitmaps on a clipped surface.
//
// Each loop walks the rows of one clipped part with a pointer and the surface's stride kept
// in locals: a store of a pixel could otherwise change the surface's width or buffer as far
// as the compiler knows, and every row would read them again.
#include "raster.h"

#include <climits>

#include "gdi/pixel_spans.h"

namespace gdi {

namespace {

// Parts narrower than this many pixels are filled here, one pixel at a time.
constexpr int kNarrow = 8;

// Calls span(row pointer at part.left, width) for each row of part.
template <class Span> void forEachRow(Surface& surface, IntRect part, Span span) {
    const ptrdiff_t stride = surface.width;
    Pixel* row = surface.pixels.data() + part.top * stride + part.left;
    const int width = part.right - part.left;
    for (int y = part.top; y < part.bottom; ++y, row += stride) span(row, width);
}

// Calls span(start, count) over the pixels of part: once for the whole part when its rows
// are whole rows of the surface, so lie one after the other in memory (a window's
// background), else once per row.
template <class Span> void forEachRun(Surface& surface, IntRect part, Span span) {
    const ptrdiff_t pixels = ptrdiff_t{part.right - part.left} * (part.bottom - part.top);
    if (part.left == 0 && part.right == surface.width && pixels <= INT_MAX) {
        span(surface.pixels.data() + part.top * ptrdiff_t{surface.width}, static_cast<int>(pixels));
        return;
    }
    forEachRow(surface, part, span);
}

} // namespace

void Canvas::fill(IntRect r, Pixel p) const {
    forEachPart(r, [&](IntRect part) {
        if (part.right - part.left == 1) {
            // The upright lines of frames and edges: one store a row, down the column.
            forEachRow(m_surface, part, [p](Pixel* row, int) { *row = p; });
            return;
        }
        if (part.right - part.left < kNarrow) {
            // A call per row would cost more than the row.
            forEachRow(m_surface, part, [p](Pixel* row, int width) {
                for (int i = 0; i < width; ++i) row[i] = p;
            });
            return;
        }
        const ptrdiff_t pixels = ptrdiff_t{part.right - part.left} * (part.bottom - part.top);
        if (part.left == 0 && part.right == m_surface.width && pixels <= INT_MAX) {
            // Whole rows lie one after the other: one run (a window's background).
            fillPixels(m_surface.pixels.data() + part.top * ptrdiff_t{m_surface.width},
                       static_cast<int>(pixels), p);
            return;
        }
        fillRows(m_surface.pixels.data() + part.top * ptrdiff_t{m_surface.width} + part.left,
                 m_surface.width, part.right - part.left, part.bottom - part.top, p);
    });
}

void Canvas::exclusiveOr(IntRect r, Pixel p) const {
    forEachPart(r, [&](IntRect part) {
        forEachRun(m_surface, part, [p](Pixel* run, int count) { xorPixels(run, count, p); });
    });
}

void Canvas::invert(IntRect r) const {
    // Flips the low 24 bits and leaves the top byte: 0x00FF0000 becomes 0x0000FFFF.
    exclusiveOr(r, 0x00FFFFFF);
}

void Canvas::drawBits(int left, int top, int width, int rows, const uint8_t* bits, Pixel p) const {
    const ptrdiff_t bytesPerRow = (width + 7) / 8;
    forEachPart({left, top, left + width, top + rows}, [&](IntRect part) {
        const uint8_t* line = bits + (part.top - top) * bytesPerRow;
        const int first = part.left - left; // the part's columns in the bitmap
        const int count = part.right - part.left;
        if (width > 24) {
            forEachRow(m_surface, part, [&](Pixel* row, int) {
                for (int i = 0, x = first; i < count; ++i, ++x)
                    if (line[x >> 3] & (0x80 >> (x & 7))) row[i] = p;
                line += bytesPerRow;
            });
            return;
        }
        // A row of a glyph fits in 24 bits: eight pixels at a time, in masked stores.
        drawBitRows(m_surface.pixels.data() + part.top * ptrdiff_t{m_surface.width} + part.left,
                    m_surface.width, line, bytesPerRow, first, count, part.bottom - part.top, p);
    });
}

void Canvas::copyIn(IntRect at, const Pixel* image, int stride) const {
    forEachPart(at, [&](IntRect part) {
        const Pixel* from =
            image + static_cast<ptrdiff_t>(part.top - at.top) * stride + (part.left - at.left);
        forEachRow(m_surface, part, [&](Pixel* row, int width) {
            copyPixels(row, from, width);
            from += stride;
        });
    });
}

} // namespace gdi
