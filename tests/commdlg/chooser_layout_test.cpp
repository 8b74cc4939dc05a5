// chooser_layout_test.cpp: the geometry of the swatch grids, the hue/saturation field and
// the luminosity bar, checked as invariants over every pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "commdlg/chooser_layout.h"
#include "winuser.h"

namespace {

using namespace commdlg;

// Right and bottom are excluded, as in any RECT, so two boxes that touched would never both claim
// a pixel. This is the reference that swatchAt is measured against below.
bool inside(RECT r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(ChooserLayout, GridSizesGiveTheirBoxCounts) {
    struct Case {
        const char* name;
        int width, height;
        int columns, rows;
    };
    // Only whole boxes count. Taking one pixel off the width of 200 costs the entire eighth
    // column, and a 10 by 10 area gives a shape of no rows and no columns instead of a partial
    // box.
    const Case cases[] = {
        {"basic colours", 200, 124, 8, 6},
        {"custom colours", 200, 44, 8, 2},
        {"one box short of a column", 199, 44, 7, 2},
        {"too small for any", 10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GridShape s = gridShape(c.width, c.height);
        EXPECT_EQ(s.columns, c.columns);
        EXPECT_EQ(s.rows, c.rows);
    }
}

TEST(ChooserLayout, EveryPointOfABoxHitsThatBoxAndGapsHitNone) {
    // The sizes are checked first because the sweep below takes swatchRect as its truth: boxes of
    // a wrong size would make swatchAt agree with a wrong picture.
    const GridShape shape = gridShape(200, 124);
    for (int i = 0; i < shape.count(); ++i) {
        const RECT r = swatchRect(shape, i);
        ASSERT_EQ(r.right - r.left, SwatchWidth);
        ASSERT_EQ(r.bottom - r.top, SwatchHeight);
    }
    // The sweep starts two pixels before the 200 by 124 grid and ends beyond its far sides, so
    // negative coordinates and points past the last row or column must also give -1.
    for (int y = -2; y < 130; ++y)
        for (int x = -2; x < 206; ++x) {
            int expected = -1;
            for (int i = 0; i < shape.count(); ++i)
                if (inside(swatchRect(shape, i), x, y)) expected = i;
            ASSERT_EQ(swatchAt(shape, POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}),
                      expected)
                << "at (" << x << ", " << y << ")";
        }
}

TEST(ChooserLayout, BoxesLieRowByRowWithFourPixelGaps) {
    const GridShape shape = gridShape(200, 124);
    const RECT first = swatchRect(shape, 0);
    const RECT second = swatchRect(shape, 1);
    // With eight columns, index 8 is the first box of the second row, directly under box 0.
    const RECT belowFirst = swatchRect(shape, 8);
    EXPECT_EQ(second.left - first.right, SwatchGap);
    EXPECT_EQ(second.top, first.top);
    EXPECT_EQ(belowFirst.top - first.bottom, SwatchGap);
    EXPECT_EQ(belowFirst.left, first.left);
    // The selection frame (2 pixels) and the focus mark (the third) stay inside the grid.
    const RECT last = swatchRect(shape, shape.count() - 1);
    EXPECT_GE(first.left - 3, 0);
    EXPECT_GE(first.top - 3, 0);
    EXPECT_LE(last.right + 3, 200);
    EXPECT_LE(last.bottom + 3, 124);
    // An index just outside 0 to 47 gives a rectangle whose right edge is 0. No real box can have
    // that, since even the first starts at least 3 pixels in.
    EXPECT_EQ(swatchRect(shape, -1).right, 0);
    EXPECT_EQ(swatchRect(shape, shape.count()).right, 0);
}

TEST(ChooserLayout, ArrowKeysMoveWithinTheGridAndStopAtItsEdges) {
    const GridShape shape = gridShape(200, 124); // 8 x 6
    struct Case {
        int from;
        UINT vk;
        int to;
    };
    // Row 1 holds boxes 8 to 15, so Left at 8 and Right at 15 stay put instead of wrapping to the
    // next row. Box 41 is in the last row (5 * 8 + 1), so Down leaves it there. A start outside
    // the grid, -1 or 48, goes to box 0 whichever of the tested keys is pressed, and Space moves
    // nothing.
    const Case cases[] = {
        {9, VK_LEFT, 8},    {8, VK_LEFT, 8},  {9, VK_RIGHT, 10}, {15, VK_RIGHT, 15},
        {9, VK_UP, 1},      {1, VK_UP, 1},    {9, VK_DOWN, 17},  {41, VK_DOWN, 41},
        {13, VK_HOME, 8},   {10, VK_END, 15}, {-1, VK_DOWN, 0},  {48, VK_LEFT, 0},
        {20, VK_SPACE, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(swatchAfterKey(shape, c.from, c.vk), c.to) << c.from << " key " << c.vk;
}

TEST(ChooserLayout, FieldColumnsAndRowsMapToValuesAndBack) {
    EXPECT_EQ(hueAtX(0), 0);
    EXPECT_EQ(hueAtX(SpectrumWidth - 1), HueMax);
    EXPECT_EQ(satAtY(0), HslMax);
    EXPECT_EQ(satAtY(SpectrumHeight - 1), 0);
    EXPECT_EQ(lumAtY(0), HslMax);
    EXPECT_EQ(lumAtY(LumBarHeight - 1), 0);
    // Going from column to hue and back must be exact, or a click would put the cross-hair beside
    // the pointer. Strictly rising hues also mean that no two columns share one.
    for (int x = 0; x < SpectrumWidth; ++x) {
        ASSERT_EQ(xOfHue(hueAtX(x)), x) << x;
        if (x > 0) {
            ASSERT_GT(hueAtX(x), hueAtX(x - 1)) << x;
        }
    }
    for (int y = 0; y < SpectrumHeight; ++y) {
        ASSERT_EQ(yOfSat(satAtY(y)), y) << y;
        ASSERT_EQ(yOfLum(lumAtY(y)), y) << y;
        if (y > 0) {
            // Saturation falls as y grows, because the top row holds HslMax and the bottom row 0.
            ASSERT_LT(satAtY(y), satAtY(y - 1)) << y;
        }
    }
    // Every value lands inside the field, the nearest row or column to it.
    for (int v = 0; v <= HslMax; ++v) {
        // There can be more values than rows, so a value need not survive the trip through a
        // pixel. It may come back at most 1 away.
        ASSERT_LE(std::abs(satAtY(yOfSat(v)) - v), 1) << v;
        // Hue ends at HueMax while saturation runs on to HslMax, so the last values of v have no
        // column to check.
        if (v <= HueMax) {
            ASSERT_LE(std::abs(hueAtX(xOfHue(v)) - v), 1) << v;
        }
    }
}

TEST(ChooserLayout, PointsOffTheFieldAreHeldToItsEdge) {
    // A drag can carry the pointer far outside the control, so the conversions clamp instead of
    // extrapolating to values no field accepts.
    EXPECT_EQ(hueAtX(-50), 0);
    EXPECT_EQ(hueAtX(500), HueMax);
    EXPECT_EQ(satAtY(-1), HslMax);
    EXPECT_EQ(satAtY(1000), 0);
    EXPECT_EQ(lumAtY(-30), HslMax);
    EXPECT_EQ(lumAtY(LumBarHeight), 0);
}

TEST(ChooserLayout, MarksStayInsideTheirControls) {
    const RECT spectrumControl{0, 0, SpectrumControlWidth, SpectrumControlHeight};
    const RECT field = spectrumField();
    EXPECT_EQ(field.right - field.left, SpectrumWidth);
    EXPECT_EQ(field.bottom - field.top, SpectrumHeight);
    EXPECT_GE(field.left, 2); // room for the frame and the focus mark
    EXPECT_LE(field.right, spectrumControl.right - 2);

    const RECT bar = lumBar();
    EXPECT_EQ(bar.right - bar.left, LumBarWidth);
    EXPECT_EQ(bar.bottom - bar.top, LumBarHeight);
    for (int lum = 0; lum <= HslMax; ++lum) {
        // Each possible luminosity is tried, since the marker comes closest to the control's edges
        // at 0 and HslMax.
        const RECT arrow = lumArrowBounds(lum);
        ASSERT_GT(arrow.top, 0) << lum; // inside the focus mark's ring
        ASSERT_LT(arrow.bottom, LumControlHeight) << lum;
        ASSERT_GE(arrow.left, bar.right + 1) << lum; // clear of the bar's frame
        ASSERT_LT(arrow.right, LumControlWidth) << lum;
        // The tip points at the row of the luminosity.
        ASSERT_EQ((arrow.top + arrow.bottom) / 2, bar.top + yOfLum(lum)) << lum;
    }
    const RECT cross = crossHairBounds(100, 100);
    // The rectangle has an odd width and an excluded right edge: around column m it runs from m -
    // k to m + k + 1. The sum is 2m + 1, and the integer division drops the half to give m.
    EXPECT_EQ((cross.left + cross.right) / 2, field.left + xOfHue(100));
    EXPECT_EQ((cross.top + cross.bottom) / 2, field.top + yOfSat(100));
}

} // namespace
