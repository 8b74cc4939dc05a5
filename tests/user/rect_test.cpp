// rect_test.cpp: the rectangle functions, as tables and as invariants over many points.
#include <gtest/gtest.h>

#include "winuser.h"

namespace {

bool same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

::testing::AssertionResult rectIs(const RECT& actual, const RECT& expected) {
    if (same(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.left << ", " << actual.top << ", " << actual.right << ", "
           << actual.bottom << "), expected (" << expected.left << ", " << expected.top << ", "
           << expected.right << ", " << expected.bottom << ")";
}

} // namespace

TEST(Rect, PtInRectCountsLeftAndTopInRightAndBottomOut) {
    const RECT r{10, 20, 30, 40};
    struct Case {
        POINT p;
        BOOL inside;
    };
    const Case cases[] = {{{10, 20}, TRUE},  {{29, 39}, TRUE}, {{30, 20}, FALSE},
                          {{10, 40}, FALSE}, {{9, 25}, FALSE}, {{15, 19}, FALSE},
                          {{20, 30}, TRUE},  {{-5, -5}, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.p.x << ", " << c.p.y << ")");
        EXPECT_EQ(PtInRect(&r, c.p), c.inside);
    }
    EXPECT_FALSE(PtInRect(nullptr, {0, 0}));
    const RECT empty{5, 5, 5, 10};
    EXPECT_FALSE(PtInRect(&empty, {5, 5}));
}

TEST(Rect, TheSettersAndMovers) {
    RECT r;
    EXPECT_TRUE(SetRect(&r, 1, 2, 3, 4));
    EXPECT_TRUE(rectIs(r, {1, 2, 3, 4}));
    EXPECT_TRUE(InflateRect(&r, 2, -1));
    EXPECT_TRUE(rectIs(r, {-1, 3, 5, 3}));
    EXPECT_TRUE(IsRectEmpty(&r)) << "zero height";
    EXPECT_TRUE(OffsetRect(&r, 10, -3));
    EXPECT_TRUE(rectIs(r, {9, 0, 15, 0}));
    RECT copy;
    EXPECT_TRUE(CopyRect(&copy, &r));
    EXPECT_TRUE(rectIs(copy, r));
    EXPECT_TRUE(SetRectEmpty(&copy));
    EXPECT_TRUE(rectIs(copy, {0, 0, 0, 0}));
    // Sums beyond 16 bits stop at the edge of the coordinate space.
    SetRect(&r, 32000, -32000, 32700, -31000);
    OffsetRect(&r, 1000, -1000);
    EXPECT_TRUE(rectIs(r, {32767, -32768, 32767, -32000}));

    for (auto f :
         {+[] { return SetRect(nullptr, 0, 0, 1, 1); }, +[] { return SetRectEmpty(nullptr); },
          +[] { return CopyRect(nullptr, nullptr); }, +[] { return InflateRect(nullptr, 1, 1); },
          +[] { return OffsetRect(nullptr, 1, 1); },
          +[] { return IntersectRect(nullptr, nullptr, nullptr); },
          +[] { return UnionRect(nullptr, nullptr, nullptr); },
          +[] { return SubtractRect(nullptr, nullptr, nullptr); },
          +[] { return EqualRect(nullptr, nullptr); }})
        EXPECT_FALSE(f());
    EXPECT_TRUE(IsRectEmpty(nullptr));
}

TEST(Rect, IntersectUnionSubtractAsTables) {
    struct Case {
        const char* name;
        RECT a;
        RECT b;
        RECT intersection;
        RECT unionRect;
        RECT difference; // a - b
    };
    const RECT none{0, 0, 0, 0};
    const Case cases[] = {
        {"overlapping",
         {0, 0, 10, 10},
         {5, 5, 15, 15},
         {5, 5, 10, 10},
         {0, 0, 15, 15},
         {0, 0, 10, 10}},
        {"apart", {0, 0, 10, 10}, {20, 0, 30, 10}, none, {0, 0, 30, 10}, {0, 0, 10, 10}},
        {"touching", {0, 0, 10, 10}, {10, 0, 20, 10}, none, {0, 0, 20, 10}, {0, 0, 10, 10}},
        {"inside", {0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, {0, 0, 10, 10}, {0, 0, 10, 10}},
        {"covering", {2, 2, 4, 4}, {0, 0, 10, 10}, {2, 2, 4, 4}, {0, 0, 10, 10}, none},
        {"cutting the left side",
         {0, 0, 10, 10},
         {-5, -5, 4, 20},
         {0, 0, 4, 10},
         {-5, -5, 10, 20},
         {4, 0, 10, 10}},
        {"cutting the bottom",
         {0, 0, 10, 10},
         {-1, 6, 11, 12},
         {0, 6, 10, 10},
         {-1, 0, 11, 12},
         {0, 0, 10, 6}},
        {"one empty", {0, 0, 0, 0}, {3, 3, 5, 5}, none, {3, 3, 5, 5}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT out;
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), IsRectEmpty(&c.intersection) ? FALSE : TRUE);
        EXPECT_TRUE(rectIs(out, c.intersection));
        EXPECT_EQ(UnionRect(&out, &c.a, &c.b), IsRectEmpty(&c.unionRect) ? FALSE : TRUE);
        EXPECT_TRUE(rectIs(out, c.unionRect));
        EXPECT_EQ(SubtractRect(&out, &c.a, &c.b), IsRectEmpty(&c.difference) ? FALSE : TRUE);
        EXPECT_TRUE(rectIs(out, c.difference));
    }
}

TEST(Rect, IntersectionAgreesWithPtInRectEverywhere) {
    const RECT rects[] = {{0, 0, 10, 10}, {5, -3, 12, 4}, {-4, 6, 3, 20}, {2, 2, 2, 9}};
    for (const RECT& a : rects) {
        for (const RECT& b : rects) {
            RECT both;
            RECT either;
            IntersectRect(&both, &a, &b);
            UnionRect(&either, &a, &b);
            for (int16_t y = -6; y < 22; ++y) {
                for (int16_t x = -6; x < 14; ++x) {
                    const POINT p{x, y};
                    const bool inA = PtInRect(&a, p);
                    const bool inB = PtInRect(&b, p);
                    ASSERT_EQ(PtInRect(&both, p) != 0, inA && inB) << x << ", " << y;
                    if (inA || inB) {
                        ASSERT_TRUE(PtInRect(&either, p)) << x << ", " << y;
                    }
                }
            }
        }
    }
}
