// drawImage: a kept picture copied onto a DC, row by row through its clip.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/image.h"
#include "surface_probe.h"

namespace {

using gdi_test::Background;
using gdi_test::pixelsAre;
using gdi_test::TestSurface;

// A 5 x 3 picture whose every pixel differs in all three channels from its neighbours.
std::vector<gdi::Pixel> picture() {
    std::vector<gdi::Pixel> p;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            p.push_back(static_cast<gdi::Pixel>(0x102030 + x * 0x010203 + y * 0x302010));
    return p;
}

TEST(DrawImage, LandsAtItsPlaceThroughTheOriginAndStaysInsideTheClip) {
    const std::vector<gdi::Pixel> pixels = picture();
    const gdi::ImageView image{5, 3, pixels};
    // The DC's origin is (2, 1); the clip ends at x = 8 and y = 4, surface pixels, so the
    // picture at logical (3, 1), surface (5, 2), loses its two right columns and its last row.
    TestSurface t(12, 8, POINT{2, 1}, RECT{0, 0, 8, 4});
    EXPECT_TRUE(gdi::drawImage(t.dc, 3, 1, image));
    EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) -> gdi::Pixel {
        if (x < 5 || x >= 8 || y < 2 || y >= 4) return Background;
        return pixels[static_cast<size_t>(y - 2) * 5 + (x - 5)];
    }));
}

TEST(DrawImage, PartlyOffTheSurfaceDrawsWhatIsOnIt) {
    const std::vector<gdi::Pixel> pixels = picture();
    const gdi::ImageView image{5, 3, pixels};
    TestSurface t(4, 4);
    EXPECT_TRUE(gdi::drawImage(t.dc, -2, -1, image));
    EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) -> gdi::Pixel {
        if (x >= 3 || y >= 2) return Background;
        return pixels[static_cast<size_t>(y + 1) * 5 + (x + 2)];
    }));
}

TEST(DrawImage, RefusesABadDcAndPixelsThatDoNotMatchTheSize) {
    const std::vector<gdi::Pixel> pixels = picture();
    TestSurface t(8, 8);
    EXPECT_FALSE(gdi::drawImage(0, 0, 0, gdi::ImageView{5, 3, pixels}));
    EXPECT_FALSE(gdi::drawImage(t.dc, 0, 0, gdi::ImageView{5, 4, pixels}));
    EXPECT_FALSE(gdi::drawImage(t.dc, 0, 0, gdi::ImageView{-5, -3, pixels}));
    EXPECT_TRUE(pixelsAre(t.surface, [](int, int) { return Background; }));
}

} // namespace
