// Lines, the current position and single pixels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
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

std::set<std::pair<int, int>> inkedPixels(const gdi::Surface& s, gdi::Pixel ink) {
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) == ink) points.insert({x, y});
    return points;
}

TEST(LineTo, DrawsFromTheCurrentPositionAndLeavesOutTheEndPoint) {
    struct Case {
        const char* name;
        POINT from, to;
        std::set<std::pair<int, int>> pixels;
    };
    const Case cases[] = {
        {"right", {1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"left", {5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        {"down", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
        {"up", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
        {"diagonal", {0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"anti-diagonal", {4, 0}, {0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
        {"shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {"zero length", {3, 3}, {3, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSurface t(8, 6);
        const HPEN pen = CreatePen(PS_SOLID, 1, Ink);
        SelectObject(t.dc, pen);
        MoveTo(t.dc, c.from.x, c.from.y);
        EXPECT_TRUE(LineTo(t.dc, c.to.x, c.to.y));
        EXPECT_EQ(inkedPixels(t.surface, InkPixel), c.pixels);
        EXPECT_EQ(gdi_test::countOf(t.surface, Background), 48 - static_cast<int>(c.pixels.size()));
        EXPECT_EQ(GetCurrentPosition(t.dc), static_cast<DWORD>(MAKELONG(c.to.x, c.to.y)));
        SelectObject(t.dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(LineTo, ConnectedLinesDrawEveryCornerOnce) {
    TestSurface t(8, 8);
    MoveTo(t.dc, 1, 1);
    LineTo(t.dc, 6, 1);
    LineTo(t.dc, 6, 6);
    LineTo(t.dc, 1, 6);
    LineTo(t.dc, 1, 1);
    const RECT r{1, 1, 7, 7};
    EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) {
        const bool frame = x >= r.left && x < r.right && y >= r.top && y < r.bottom &&
                           (x == 1 || x == 6 || y == 1 || y == 6);
        return frame ? 0u : Background;
    }));
}

TEST(MoveTo, ReturnsThePreviousPositionPackedXLow) {
    TestSurface t(4, 4);
    EXPECT_EQ(MoveTo(t.dc, 3, -2), 0u); // a new DC starts at (0, 0)
    EXPECT_EQ(MoveTo(t.dc, 7, 8), static_cast<DWORD>(MAKELONG(3, -2)));
    EXPECT_EQ(LOWORD(GetCurrentPosition(t.dc)), 7);
    EXPECT_EQ(HIWORD(GetCurrentPosition(t.dc)), 8);
    EXPECT_EQ(gdi_test::countOf(t.surface, Background), 16);
}

TEST(LineTo, TheNullPenMovesWithoutDrawing) {
    TestSurface t(8, 4);
    SelectObject(t.dc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(LineTo(t.dc, 7, 3));
    EXPECT_EQ(GetCurrentPosition(t.dc), static_cast<DWORD>(MAKELONG(7, 3)));
    EXPECT_EQ(gdi_test::countOf(t.surface, Background), 32);
}

TEST(LineTo, ADottedPenSkipsEveryOtherPixelAndOpaqueGapsTakeTheBackground) {
    const COLORREF gap = RGB(7, 8, 9);
    for (const int16_t mode : {int16_t{OPAQUE}, int16_t{TRANSPARENT}}) {
        SCOPED_TRACE(mode == OPAQUE ? "OPAQUE" : "TRANSPARENT");
        TestSurface t(10, 1);
        const HPEN dots = CreatePen(PS_DOT, 1, Ink);
        SelectObject(t.dc, dots);
        SetBkColor(t.dc, gap);
        SetBkMode(t.dc, mode);
        MoveTo(t.dc, 0, 0);
        LineTo(t.dc, 10, 0);
        EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int) {
            if (x % 2 == 0) return InkPixel;
            return mode == OPAQUE ? gdi::pixelFromColor(gap) : Background;
        }));
        SelectObject(t.dc, GetStockObject(BLACK_PEN));
        DeleteObject(dots);
    }
}

TEST(LineTo, AWidePenIsAsWideAsAsked) {
    TestSurface t(12, 9);
    const HPEN pen = CreatePen(PS_DOT, 3, Ink); // wider than one pixel: drawn solid
    SelectObject(t.dc, pen);
    MoveTo(t.dc, 2, 4);
    LineTo(t.dc, 9, 4);
    const RECT band{1, 3, 10, 6};
    EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) {
        const bool in = x >= band.left && x < band.right && y >= band.top && y < band.bottom;
        return in ? InkPixel : Background;
    }));
    SelectObject(t.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// The pixels inked by a wide pen along a path of LineTo calls, as rows of '#'.
TEST(LineTo, AWidePenEndsAndJoinsLinesRound) {
    struct Case {
        const char* name;
        int width;
        std::vector<POINT> path; // MoveTo the first, LineTo the rest
        std::vector<std::string> inked;
    };
    const Case cases[] = {
        {"a corner of width 5",
         5,
         {{3, 3}, {10, 3}, {10, 10}},
         {
             "..............",
             "..##########..",
             ".############.",
             ".############.",
             ".############.",
             "..###########.",
             "........#####.",
             "........#####.",
             "........#####.",
             "........#####.",
             "........#####.",
             ".........###..",
             "..............",
         }},
        {"a dot of even width 4, one pixel more after the point than before",
         4,
         {{5, 5}, {6, 5}},
         {
             "..........",
             "..........",
             "..........",
             "..........",
             ".....##...",
             "....####..",
             "....####..",
             ".....##...",
             "..........",
             "..........",
         }},
        {"a dot of width 7",
         7,
         {{4, 4}, {5, 4}},
         {
             "..........",
             "...###....",
             "..#####...",
             ".#######..",
             ".#######..",
             ".#######..",
             "..#####...",
             "...###....",
             "..........",
             "..........",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto width = static_cast<int>(c.inked.front().size());
        const auto height = static_cast<int>(c.inked.size());
        TestSurface t(width, height);
        const HPEN pen = CreatePen(PS_SOLID, static_cast<int16_t>(c.width), Ink);
        SelectObject(t.dc, pen);
        MoveTo(t.dc, static_cast<int16_t>(c.path.front().x),
               static_cast<int16_t>(c.path.front().y));
        for (size_t i = 1; i < c.path.size(); ++i)
            LineTo(t.dc, static_cast<int16_t>(c.path[i].x), static_cast<int16_t>(c.path[i].y));
        std::vector<std::string> drawn;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) row += t.surface.at(x, y) == InkPixel ? '#' : '.';
            drawn.push_back(row);
        }
        EXPECT_EQ(drawn, c.inked);
        SelectObject(t.dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(SetPixel, SetsExactlyOnePixelAndReturnsItsColour) {
    TestSurface t(4, 4);
    EXPECT_EQ(SetPixel(t.dc, 2, 1, Ink), Ink);
    EXPECT_TRUE(pixelsAre(t.surface,
                          [](int x, int y) { return x == 2 && y == 1 ? InkPixel : Background; }));
    EXPECT_EQ(GetPixel(t.dc, 2, 1), Ink);
    EXPECT_EQ(GetPixel(t.dc, 0, 0), gdi::colorFromPixel(Background));
    // Outside the surface nothing is set and nothing is read.
    EXPECT_EQ(SetPixel(t.dc, 4, 0, Ink), CLR_INVALID);
    EXPECT_EQ(SetPixel(t.dc, -1, 0, Ink), CLR_INVALID);
    EXPECT_EQ(GetPixel(t.dc, 0, 4), CLR_INVALID);
}

TEST(SetPixel, APaletteIndexTakesTheDefaultPalettesColour) {
    TestSurface t(2, 1);
    EXPECT_EQ(SetPixel(t.dc, 0, 0, PALETTEINDEX(9)), RGB(166, 202, 240));
    EXPECT_EQ(t.surface.at(0, 0), 0xA6CAF0u);
    EXPECT_EQ(SetPixel(t.dc, 1, 0, PALETTERGB(1, 2, 3)), Ink);
}

} // namespace
