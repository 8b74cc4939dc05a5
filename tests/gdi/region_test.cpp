// region_test.cpp: regions checked point by point against the sets they stand for, and
// the drawing of a DC clipped to one.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gdi/region.h"
#include "surface_probe.h"
#include "wingdi.h"

namespace {

using gdi::IntRect;
using gdi::Region;
using gdi_test::Background;
using gdi_test::TestSurface;

// Shapes whose rectangles overlap, touch, nest and stand apart, so that every kind of band
// meets every other.
const std::vector<std::vector<IntRect>> kShapes = {
    {},
    {{2, 2, 10, 10}},
    {{0, 0, 6, 20}, {4, 4, 16, 8}},
    {{3, 1, 7, 5}, {7, 1, 11, 5}, {3, 5, 11, 9}},
    {{1, 1, 4, 4}, {12, 12, 18, 18}},
    {{0, 8, 20, 10}, {8, 0, 10, 20}},
    {{5, 5, 6, 6}, {2, 0, 18, 3}, {2, 15, 18, 17}, {14, 0, 16, 20}},
};

Region regionOf(const std::vector<IntRect>& rects) {
    Region r;
    for (const IntRect& part : rects) r.unite(part);
    return r;
}

bool inShape(const std::vector<IntRect>& rects, int x, int y) {
    for (const IntRect& r : rects)
        if (r.contains(x, y)) return true;
    return false;
}

// The rectangles are sorted, disjoint, banded and as few as the bands allow.
testing::AssertionResult isBanded(const Region& r) {
    const auto rects = r.rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        const IntRect& a = rects[i];
        if (a.empty()) return testing::AssertionFailure() << "empty rectangle " << i;
        if (i == 0) continue;
        const IntRect& p = rects[i - 1];
        if (a.top == p.top) {
            if (a.bottom != p.bottom) return testing::AssertionFailure() << "ragged band at " << i;
            if (a.left <= p.right) return testing::AssertionFailure() << "spans touch at " << i;
        } else if (a.top < p.bottom) {
            return testing::AssertionFailure() << "bands overlap at " << i;
        }
    }
    return testing::AssertionSuccess();
}

TEST(Region, EveryOperationHoldsExactlyThePointsItShould) {
    struct Op {
        const char* name;
        gdi::RegionOp op;
        std::function<bool(bool, bool)> keeps;
    };
    const Op ops[] = {
        {"and", gdi::RegionOp::And, [](bool a, bool b) { return a && b; }},
        {"or", gdi::RegionOp::Or, [](bool a, bool b) { return a || b; }},
        {"xor", gdi::RegionOp::Xor, [](bool a, bool b) { return a != b; }},
        {"diff", gdi::RegionOp::Diff, [](bool a, bool b) { return a && !b; }},
    };
    for (size_t i = 0; i < kShapes.size(); ++i) {
        for (size_t j = 0; j < kShapes.size(); ++j) {
            for (const Op& op : ops) {
                SCOPED_TRACE(testing::Message()
                             << "shape " << i << " " << op.name << " shape " << j);
                const Region r = Region::combine(regionOf(kShapes[i]), regionOf(kShapes[j]), op.op);
                ASSERT_TRUE(isBanded(r));
                for (int y = -1; y < 22; ++y)
                    for (int x = -1; x < 22; ++x)
                        ASSERT_EQ(r.contains(x, y),
                                  op.keeps(inShape(kShapes[i], x, y), inShape(kShapes[j], x, y)))
                            << "at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(Region, OneAreaHasOneFormWhicheverWayItWasBuilt) {
    // An L drawn as a column and a row, as a row and a column, and as a square less a corner.
    const Region a = regionOf({{0, 0, 4, 12}, {0, 8, 12, 12}});
    const Region b = regionOf({{0, 8, 12, 12}, {0, 0, 4, 8}});
    Region c(IntRect{0, 0, 12, 12});
    c.subtract(IntRect{4, 0, 12, 8});
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == c);
    EXPECT_EQ(a.rects().size(), 2u);
    EXPECT_EQ(a.box(), (IntRect{0, 0, 12, 12}));
}

TEST(Regions, TheApiAnswersKindsBoxesAndPoints) {
    const HRGN a = CreateRectRgn(0, 0, 10, 10);
    const RECT second{20, 0, 30, 10};
    const HRGN b = CreateRectRgnIndirect(&second);
    const HRGN both = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_EQ(CombineRgn(both, a, b, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(both, a, b, RGN_OR), COMPLEXREGION);
    RECT box{};
    EXPECT_EQ(GetRgnBox(both, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 30);
    EXPECT_TRUE(PtInRegion(both, 25, 5));
    EXPECT_FALSE(PtInRegion(both, 15, 5));
    const RECT gap{11, 0, 19, 10};
    const RECT across{5, 5, 25, 6};
    EXPECT_FALSE(RectInRegion(both, &gap));
    EXPECT_TRUE(RectInRegion(both, &across));
    EXPECT_EQ(CombineRgn(both, both, a, RGN_DIFF), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(both, b));
    EXPECT_EQ(OffsetRgn(both, -20, 0), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(both, a));
    EXPECT_EQ(CombineRgn(both, a, 0, RGN_COPY), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(both, a, 0, RGN_OR), ERROR) << "a missing second source";
    EXPECT_EQ(CombineRgn(both, a, b, 9), ERROR) << "an unknown mode";
    for (HRGN r : {a, b, both}) EXPECT_TRUE(DeleteObject(r));
    EXPECT_FALSE(PtInRegion(a, 5, 5)) << "a deleted region is gone";
    EXPECT_EQ(GetRgnBox(a, &box), ERROR);
}

TEST(Regions, EveryOutputOfADcStaysInsideItsClipRegion) {
    // A clip of two squares apart; fills, lines and text across both must leave the gap
    // between them and everything outside untouched.
    TestSurface t(40, 20, {2, 1});
    const HRGN left = CreateRectRgn(0, 0, 12, 12);
    const HRGN right = CreateRectRgn(20, 0, 32, 12);
    CombineRgn(left, left, right, RGN_OR);
    ASSERT_EQ(SelectClipRgn(t.dc, left), COMPLEXREGION);
    RECT clipBox{};
    EXPECT_EQ(GetClipBox(t.dc, &clipBox), COMPLEXREGION);
    EXPECT_EQ(clipBox.right, 32);
    const RECT all{-5, -5, 60, 60};
    FillRect(t.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(gdi_test::pixelsAre(t.surface, [](int x, int y) {
        const bool inside = y >= 1 && y < 13 && ((x >= 2 && x < 14) || (x >= 22 && x < 34));
        return inside ? gdi::Pixel{0} : Background;
    }));
    // Without the clip region the DC draws everywhere again.
    EXPECT_EQ(SelectClipRgn(t.dc, 0), SIMPLEREGION);
    FillRect(t.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(gdi_test::filledWith(t.surface, RECT{0, 0, 40, 20}, 0x00FFFFFF));
    // The DC kept a copy: the region may go, the clip stays.
    SelectObject(t.dc, right);
    EXPECT_TRUE(DeleteObject(right));
    MoveTo(t.dc, 0, 5);
    LineTo(t.dc, 40, 5);
    TextOut(t.dc, 0, 0, "WWWWWWWW", 8);
    EXPECT_TRUE(gdi_test::pixelsAre(t.surface, [&](int x, int y) {
        const bool inside = y >= 1 && y < 13 && x >= 22 && x < 34;
        return inside ? t.surface.at(x, y) : gdi::Pixel{0x00FFFFFF};
    }));
    EXPECT_EQ(t.surface.at(25, 6), 0u) << "the line is drawn inside the clip";
    DeleteObject(left);
}

TEST(Regions, FillRgnPaintsTheRegionAndNothingElse) {
    TestSurface t(30, 20, {3, 2});
    const HRGN r = CreateRectRgn(0, 0, 10, 4);
    const HRGN cross = CreateRectRgn(3, 0, 6, 12);
    CombineRgn(r, r, cross, RGN_XOR);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    EXPECT_TRUE(FillRgn(t.dc, r, red));
    EXPECT_TRUE(gdi_test::pixelsAre(t.surface, [&](int x, int y) {
        return PtInRegion(r, static_cast<int16_t>(x - 3), static_cast<int16_t>(y - 2))
                   ? gdi::Pixel{0x00FF0000}
                   : Background;
    }));
    EXPECT_FALSE(FillRgn(t.dc, 0, red));
    DeleteObject(red);
    DeleteObject(r);
    DeleteObject(cross);
}

} // namespace
