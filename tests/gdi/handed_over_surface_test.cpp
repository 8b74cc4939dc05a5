// A surface that handed its frame to a display draws exactly as one that copied it: every
// GDI call, on rows it paints over, paints in part or only reads, leaves the same pixels.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "surface_probe.h"
#include "wingdi.h"

namespace {

using gdi_test::TestSurface;

constexpr int Width = 40;
constexpr int Height = 24;

// A pixel of its own at every place, so that a row brought back from the wrong place shows.
gdi::Pixel patternAt(int x, int y) {
    return static_cast<gdi::Pixel>(0x00010000 * (x + 1) + 0x00000100 * (y + 1) + (x ^ y));
}

void drawPattern(gdi::Surface& s) {
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.row(y)[x] = patternAt(x, y);
}

struct Brush {
    explicit Brush(COLORREF c) : handle(CreateSolidBrush(c)) {}
    ~Brush() { DeleteObject(handle); }
    HBRUSH handle;
};

struct Case {
    const char* name;
    std::function<void(HDC)> draw;
};

const Case Cases[] = {
    {"nothing drawn", [](HDC) {}},
    {"a fill across whole rows",
     [](HDC dc) {
         Brush b(RGB(9, 8, 7));
         const RECT r{0, 3, Width, 9};
         FillRect(dc, &r, b.handle);
     }},
    {"a fill of part of some rows",
     [](HDC dc) {
         Brush b(RGB(9, 8, 7));
         const RECT r{5, 3, 30, 9};
         FillRect(dc, &r, b.handle);
     }},
    {"an inversion, which reads what it changes",
     [](HDC dc) {
         const RECT r{0, 10, Width, 14};
         InvertRect(dc, &r);
     }},
    {"transparent text, whose clear bits leave the row",
     [](HDC dc) {
         SetBkMode(dc, TRANSPARENT);
         TextOut(dc, 2, 4, "Clip", 4);
     }},
    {"opaque text", [](HDC dc) { TextOut(dc, 2, 4, "50.0%", 5); }},
    {"single pixels",
     [](HDC dc) {
         SetPixel(dc, 0, 0, RGB(1, 1, 1));
         SetPixel(dc, Width - 1, Height - 1, RGB(2, 2, 2));
     }},
    {"a frame, then the whole surface",
     [](HDC dc) {
         Brush b(RGB(3, 4, 5));
         const RECT frame{1, 1, 20, 20};
         FrameRect(dc, &frame, b.handle);
         const RECT all{0, 0, Width, Height};
         FillRect(dc, &all, b.handle);
     }},
};

TEST(HandedOverSurface, DrawsAsASurfaceThatKeptItsPixels) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        TestSurface kept(Width, Height);
        drawPattern(kept.surface);
        TestSurface handed(Width, Height);
        drawPattern(handed.surface);
        // The display held some other, older frame; it now holds this one.
        std::vector<gdi::Pixel, gdi::PixelAllocator> shown(Width * Height, 0x00ABCDEF);
        handed.surface.handOver(shown);
        ASSERT_TRUE(handed.surface.hasStaleRows());
        const std::vector<gdi::Pixel, gdi::PixelAllocator> frame = kept.surface.pixels;
        EXPECT_EQ(shown, frame) << "the display holds the frame handed over";

        c.draw(kept.dc);
        c.draw(handed.dc);
        EXPECT_TRUE(gdi_test::pixelsAre(handed.surface,
                                        [&](int x, int y) { return kept.surface.at(x, y); }));
        // Settled, its own pixels are the frame's, whatever the rows were read through.
        handed.surface.settle();
        EXPECT_FALSE(handed.surface.hasStaleRows());
        EXPECT_EQ(handed.surface.pixels, kept.surface.pixels);
        EXPECT_EQ(shown, frame) << "drawing leaves the frame on the screen alone";
    }
}

TEST(HandedOverSurface, AMoveTakesTheStaleRowsAlongAndACopyHoldsEveryPixelItself) {
    gdi::Surface s(Width, Height);
    drawPattern(s);
    const std::vector<gdi::Pixel, gdi::PixelAllocator> frame = s.pixels;
    std::vector<gdi::Pixel, gdi::PixelAllocator> shown(Width * Height, 0);
    s.handOver(shown);
    gdi::Surface moved = std::move(s);
    EXPECT_TRUE(moved.hasStaleRows());
    EXPECT_FALSE(s.hasStaleRows()); // NOLINT(bugprone-use-after-move): it holds none
    const gdi::Surface copy = moved;
    EXPECT_FALSE(copy.hasStaleRows());
    EXPECT_EQ(copy.pixels, frame);
    EXPECT_FALSE(moved.hasStaleRows()) << "copying brought the rows back";
    EXPECT_EQ(moved.pixels, frame);
}

} // namespace
