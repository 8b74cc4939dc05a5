// Rectangles pixel by pixel: which pixels each call touches, in which colour, and nothing
// else on the surface.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "gdi/color.h"
#include "surface_probe.h"
#include "wingdi.h"

namespace {

using gdi_test::Background;
using gdi_test::pixelsAre;
using gdi_test::TestSurface;

constexpr COLORREF Ink = RGB(1, 2, 3);
constexpr gdi::Pixel InkPixel = 0x010203;
constexpr COLORREF Paper = RGB(200, 100, 50);
constexpr gdi::Pixel PaperPixel = 0xC86432;

bool inside(RECT r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool onFrame(RECT r, int x, int y) {
    return inside(r, x, y) && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
}

struct Brush {
    explicit Brush(COLORREF c) : handle(CreateSolidBrush(c)) {}
    ~Brush() { DeleteObject(handle); }
    HBRUSH handle;
};

const RECT Shapes[] = {
    {2, 3, 9, 7},  // a plain rectangle
    {4, 4, 5, 9},  // one column
    {1, 5, 10, 6}, // one row
    {3, 3, 4, 4},  // one pixel
    {1, 2, 11, 8}, // part of several rows, filled in one call for them all
    {0, 2, 12, 6}, // whole rows, filled as one run of pixels: not a row more
    {0, 0, 12, 10} // the whole surface
};

TEST(FillRect, FillsLeftToRightMinusOneAndTopToBottomMinusOne) {
    std::vector<RECT> shapes(std::begin(Shapes), std::end(Shapes));
    shapes.push_back({-3, 7, 40, 20}); // whole rows to the bottom, reaching past the surface
    for (const RECT& r : shapes) {
        SCOPED_TRACE(testing::Message() << "{" << r.left << ", " << r.top << ", " << r.right << ", "
                                        << r.bottom << "}");
        TestSurface t(12, 10);
        Brush ink(Ink);
        EXPECT_NE(FillRect(t.dc, &r, ink.handle), 0);
        EXPECT_TRUE(pixelsAre(
            t.surface, [&](int x, int y) { return inside(r, x, y) ? InkPixel : Background; }));
    }
}

TEST(FillRect, DrawsNothingForEmptyOrInvertedRectangles) {
    for (const RECT& r : {RECT{5, 5, 5, 9}, RECT{5, 5, 9, 5}, RECT{9, 2, 3, 8}, RECT{3, 8, 9, 2}}) {
        TestSurface t(12, 10);
        Brush ink(Ink);
        EXPECT_NE(FillRect(t.dc, &r, ink.handle), 0);
        EXPECT_EQ(gdi_test::countOf(t.surface, Background), 120);
    }
}

TEST(FillRect, NeitherUsesNorChangesTheSelectedBrush) {
    TestSurface t(6, 6);
    Brush ink(Ink);
    Brush paper(Paper);
    SelectObject(t.dc, paper.handle);
    const RECT r{0, 0, 3, 3};
    FillRect(t.dc, &r, ink.handle);
    EXPECT_EQ(t.surface.at(1, 1), InkPixel);
    // The brush still selected is the one Rectangle fills with.
    SelectObject(t.dc, GetStockObject(NULL_PEN));
    Rectangle(t.dc, 3, 3, 6, 6);
    EXPECT_EQ(t.surface.at(4, 4), PaperPixel);
    EXPECT_EQ(SelectObject(t.dc, GetStockObject(WHITE_BRUSH)), paper.handle);
}

TEST(FrameRect, DrawsOnePixelInsideAndLeavesTheInteriorAlone) {
    for (const RECT& r : Shapes) {
        SCOPED_TRACE(testing::Message() << "{" << r.left << ", " << r.top << ", " << r.right << ", "
                                        << r.bottom << "}");
        TestSurface t(12, 10);
        Brush ink(Ink);
        EXPECT_NE(FrameRect(t.dc, &r, ink.handle), 0);
        EXPECT_TRUE(pixelsAre(
            t.surface, [&](int x, int y) { return onFrame(r, x, y) ? InkPixel : Background; }));
    }
    TestSurface empty(12, 10);
    const RECT nothing{4, 4, 4, 8};
    EXPECT_NE(FrameRect(empty.dc, &nothing, GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_EQ(gdi_test::countOf(empty.surface, Background), 120);
}

TEST(Rectangle, OutlinesWithThePenAndFillsWithTheBrush) {
    for (const RECT& r : Shapes) {
        SCOPED_TRACE(testing::Message() << "{" << r.left << ", " << r.top << ", " << r.right << ", "
                                        << r.bottom << "}");
        TestSurface t(12, 10);
        const HPEN pen = CreatePen(PS_SOLID, 1, Ink);
        Brush paper(Paper);
        SelectObject(t.dc, pen);
        SelectObject(t.dc, paper.handle);
        EXPECT_TRUE(Rectangle(t.dc, r.left, r.top, r.right, r.bottom));
        EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) {
            if (onFrame(r, x, y)) return InkPixel;
            return inside(r, x, y) ? PaperPixel : Background;
        }));
        SelectObject(t.dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(Rectangle, TakesItsCornersInEitherOrder) {
    TestSurface a(12, 10);
    TestSurface b(12, 10);
    Rectangle(a.dc, 2, 3, 9, 7);
    Rectangle(b.dc, 9, 7, 2, 3);
    EXPECT_EQ(a.surface.pixels, b.surface.pixels);
}

TEST(Rectangle, WithTheNullPenFillsOnePixelLessEachWay) {
    TestSurface t(12, 10);
    SelectObject(t.dc, GetStockObject(NULL_PEN));
    SelectObject(t.dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(Rectangle(t.dc, 2, 3, 9, 7));
    const RECT filled{2, 3, 8, 6};
    EXPECT_TRUE(
        pixelsAre(t.surface, [&](int x, int y) { return inside(filled, x, y) ? 0u : Background; }));
}

TEST(Rectangle, WithTheNullBrushDrawsOnlyTheOutline) {
    TestSurface t(12, 10);
    SelectObject(t.dc, GetStockObject(NULL_BRUSH));
    const RECT r{2, 3, 9, 7};
    EXPECT_TRUE(Rectangle(t.dc, r.left, r.top, r.right, r.bottom));
    EXPECT_TRUE(
        pixelsAre(t.surface, [&](int x, int y) { return onFrame(r, x, y) ? 0u : Background; }));
}

TEST(Rectangle, ADefaultDCDrawsBlackOnWhite) {
    TestSurface t(12, 10);
    const RECT r{1, 1, 6, 6};
    Rectangle(t.dc, r.left, r.top, r.right, r.bottom);
    EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) {
        if (onFrame(r, x, y)) return 0x000000u;
        return inside(r, x, y) ? 0xFFFFFFu : Background;
    }));
}

TEST(Rectangle, AnInsideFramePenKeepsItsWidthInside) {
    TestSurface t(14, 14);
    const HPEN pen = CreatePen(PS_INSIDEFRAME, 3, Ink);
    SelectObject(t.dc, pen);
    SelectObject(t.dc, GetStockObject(NULL_BRUSH));
    const RECT r{2, 2, 12, 11};
    Rectangle(t.dc, r.left, r.top, r.right, r.bottom);
    const RECT hole{5, 5, 9, 8};
    EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) {
        return inside(r, x, y) && !inside(hole, x, y) ? InkPixel : Background;
    }));
    SelectObject(t.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(InvertRect, InvertsEveryChannelAndTwiceRestores) {
    // Within rows, and whole rows, which are inverted as one run of pixels.
    for (const RECT& r : {RECT{2, 3, 9, 7}, RECT{0, 4, 12, 8}}) {
        SCOPED_TRACE(testing::Message() << "{" << r.left << ", " << r.top << ", " << r.right << ", "
                                        << r.bottom << "}");
        TestSurface t(12, 10);
        EXPECT_TRUE(InvertRect(t.dc, &r));
        EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) {
            return inside(r, x, y) ? (Background ^ 0xFFFFFF) : Background;
        }));
        EXPECT_TRUE(InvertRect(t.dc, &r));
        EXPECT_EQ(gdi_test::countOf(t.surface, Background), 120);
    }
}

TEST(DrawFocusRect, InvertsAlternatePixelsOfTheFrameAndTwiceRemovesIt) {
    for (const RECT& r : Shapes) {
        SCOPED_TRACE(testing::Message() << "{" << r.left << ", " << r.top << ", " << r.right << ", "
                                        << r.bottom << "}");
        TestSurface t(12, 10);
        EXPECT_TRUE(DrawFocusRect(t.dc, &r));
        EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) {
            const bool dot = onFrame(r, x, y) && (x + y) % 2 == 0;
            return dot ? (Background ^ 0xFFFFFF) : Background;
        }));
        EXPECT_TRUE(DrawFocusRect(t.dc, &r));
        EXPECT_EQ(gdi_test::countOf(t.surface, Background), 120);
    }
}

TEST(DrawFocusRect, KeepsItsDotsOnTheSurfaceGridWhateverTheOrigin) {
    // A control one pixel further right still dots the same surface pixels, so adjacent
    // focus rectangles line up as on the screen.
    TestSurface t(12, 10, POINT{1, 0});
    const RECT r{0, 0, 8, 8};
    DrawFocusRect(t.dc, &r);
    EXPECT_EQ(t.surface.at(1, 0), Background);
    EXPECT_EQ(t.surface.at(2, 0), Background ^ 0xFFFFFF);
}

TEST(PatBlt, AppliesEachRasterOperation) {
    struct Case {
        const char* name;
        DWORD rop;
        gdi::Pixel expected;
    };
    const Case cases[] = {
        {"PATCOPY", PATCOPY, PaperPixel},
        {"PATINVERT", PATINVERT, Background ^ PaperPixel},
        {"DSTINVERT", DSTINVERT, Background ^ 0xFFFFFF},
        {"BLACKNESS", BLACKNESS, 0x000000},
        {"WHITENESS", WHITENESS, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSurface t(12, 10);
        Brush paper(Paper);
        SelectObject(t.dc, paper.handle);
        EXPECT_TRUE(PatBlt(t.dc, 2, 3, 7, 4, c.rop));
        const RECT r{2, 3, 9, 7};
        EXPECT_TRUE(pixelsAre(
            t.surface, [&](int x, int y) { return inside(r, x, y) ? c.expected : Background; }));
        SelectObject(t.dc, GetStockObject(WHITE_BRUSH));
    }
}

TEST(PatBlt, NegativeExtentsReachBackAndUnknownOperationsFail) {
    TestSurface t(12, 10);
    EXPECT_TRUE(PatBlt(t.dc, 9, 7, -7, -4, BLACKNESS));
    const RECT r{2, 3, 9, 7};
    EXPECT_TRUE(
        pixelsAre(t.surface, [&](int x, int y) { return inside(r, x, y) ? 0u : Background; }));
    EXPECT_FALSE(PatBlt(t.dc, 0, 0, 4, 4, 0x00CC0020)); // SRCCOPY needs a source
}

} // namespace
