// The 3-D edge rings and the push button's outline.
#include <gtest/gtest.h>

#include "gdi/color.h"
#include "gdi/edges.h"
#include "surface_probe.h"

namespace {

using gdi_test::Background;
using gdi_test::pixelsAre;
using gdi_test::TestSurface;

constexpr COLORREF Light = RGB(250, 251, 252);
constexpr COLORREF Shadow = RGB(120, 121, 122);
constexpr COLORREF Dark = RGB(1, 2, 3);

TEST(DrawRings, LightsTopLeftAndShadesBottomRightRingByRing) {
    // Outer ring light over shadow, inner ring light over dark, as a raised button face.
    const gdi::Ring rings[] = {{Light, Dark}, {Light, Shadow}};
    TestSurface t(12, 10, POINT{1, 1});
    EXPECT_TRUE(gdi::drawRings(t.dc, RECT{1, 1, 9, 8}, rings)); // surface {2, 2, 10, 9}
    EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) -> gdi::Pixel {
        for (int ring = 0; ring < 2; ++ring) {
            const int l = 2 + ring, t = 2 + ring, r = 10 - ring, b = 9 - ring;
            if (x < l || x >= r || y < t || y >= b) continue;
            const bool top = y == t && x < r - 1;
            const bool left = x == l && y < b - 1;
            const bool bottom = y == b - 1;
            const bool right = x == r - 1;
            if (top || left) return gdi::pixelFromColor(rings[ring].topLeft);
            if (bottom || right) return gdi::pixelFromColor(rings[ring].bottomRight);
        }
        return Background;
    }));
}

TEST(DrawRings, StopsWhenTheRectangleRunsOut) {
    const gdi::Ring rings[] = {{Light, Dark}, {Light, Shadow}, {Dark, Dark}};
    TestSurface t(6, 6);
    EXPECT_TRUE(gdi::drawRings(t.dc, RECT{1, 1, 4, 4}, rings));
    // Two rings fill a 3 x 3 square (the inner one is a single pixel, part of its bottom
    // row); the third has no room and draws nothing.
    EXPECT_EQ(t.surface.at(2, 2), gdi::pixelFromColor(Shadow));
    EXPECT_EQ(gdi_test::countOf(t.surface, Background), 36 - 9);
}

TEST(FrameWithoutCorners, LeavesTheFourCornerPixelsOut) {
    TestSurface t(12, 10);
    const RECT r{2, 1, 10, 9};
    EXPECT_TRUE(gdi::frameWithoutCorners(t.dc, r, Dark));
    EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) {
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        const bool edgeX = x == r.left || x == r.right - 1;
        const bool edgeY = y == r.top || y == r.bottom - 1;
        return inside && (edgeX != edgeY) ? gdi::pixelFromColor(Dark) : Background;
    }));
}

} // namespace
