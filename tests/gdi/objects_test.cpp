// Handles: stock objects, selection, deletion, and handles that are stale or of the wrong
// kind, which every call must refuse without drawing or crashing.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/color.h"
#include "gdi/edges.h"
#include "surface_probe.h"
#include "wingdi.h"

namespace {

using gdi_test::Background;
using gdi_test::TestSurface;

TEST(StockObjects, PaintInTheirDocumentedColours) {
    struct Case {
        int16_t index;
        gdi::Pixel expected;
    };
    const Case brushes[] = {{WHITE_BRUSH, 0xFFFFFF}, {LTGRAY_BRUSH, 0xC0C0C0},
                            {GRAY_BRUSH, 0x808080},  {DKGRAY_BRUSH, 0x404040},
                            {BLACK_BRUSH, 0x000000}, {NULL_BRUSH, Background}};
    for (const Case& c : brushes) {
        SCOPED_TRACE(testing::Message() << "brush " << c.index);
        TestSurface t(4, 4);
        const RECT all{0, 0, 4, 4};
        EXPECT_NE(GetStockObject(c.index), 0);
        EXPECT_TRUE(FillRect(t.dc, &all, GetStockObject(c.index)));
        EXPECT_TRUE(gdi_test::filledWith(t.surface, all, c.expected));
    }
    const Case pens[] = {{WHITE_PEN, 0xFFFFFF}, {BLACK_PEN, 0x000000}, {NULL_PEN, Background}};
    for (const Case& c : pens) {
        SCOPED_TRACE(testing::Message() << "pen " << c.index);
        TestSurface t(4, 1);
        SelectObject(t.dc, GetStockObject(c.index));
        MoveTo(t.dc, 0, 0);
        EXPECT_TRUE(LineTo(t.dc, 4, 0));
        EXPECT_TRUE(gdi_test::filledWith(t.surface, {0, 0, 4, 1}, c.expected));
    }
}

TEST(StockObjects, SameHandleEveryTimeAndNoneForWhatDoesNotExist) {
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), GetStockObject(BLACK_BRUSH));
    EXPECT_NE(GetStockObject(BLACK_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_NE(GetStockObject(SYSTEM_FONT), 0);
    EXPECT_EQ(GetStockObject(DEVICE_DEFAULT_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
    for (const int16_t missing :
         {int16_t{-1}, int16_t{9}, int16_t{OEM_FIXED_FONT}, int16_t{ANSI_FIXED_FONT},
          int16_t{ANSI_VAR_FONT}, int16_t{DEFAULT_PALETTE}, int16_t{SYSTEM_FIXED_FONT}, int16_t{17},
          int16_t{1000}}) {
        EXPECT_EQ(GetStockObject(missing), 0) << "index " << missing;
    }
}

TEST(StockObjects, SurviveDeleteObject) {
    for (const int16_t index : {int16_t{WHITE_BRUSH}, int16_t{BLACK_BRUSH}, int16_t{NULL_BRUSH},
                                int16_t{BLACK_PEN}, int16_t{NULL_PEN}, int16_t{SYSTEM_FONT}}) {
        SCOPED_TRACE(testing::Message() << "stock object " << index);
        const HGDIOBJ stock = GetStockObject(index);
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_EQ(GetStockObject(index), stock);
    }
    TestSurface t(3, 3);
    const RECT all{0, 0, 3, 3};
    EXPECT_TRUE(FillRect(t.dc, &all, GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(gdi_test::filledWith(t.surface, all, 0x000000));
}

TEST(Objects, SelectObjectReturnsThePreviousOfTheSameKind) {
    TestSurface t(4, 4);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    ASSERT_NE(brush, 0);
    ASSERT_NE(pen, 0);
    EXPECT_EQ(SelectObject(t.dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(t.dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(t.dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(t.dc, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(t.dc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(Objects, ASelectedObjectIsNotDeletedUnderItsDC) {
    auto t = std::make_unique<TestSurface>(4, 4);
    const HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    SelectObject(t->dc, brush);
    EXPECT_FALSE(DeleteObject(brush));
    // Still usable, and still the brush Rectangle fills with.
    EXPECT_TRUE(Rectangle(t->dc, 0, 0, 4, 4));
    EXPECT_EQ(t->surface.at(1, 1), 0x0A141E);
    // Kept by a saved state, it stays alive after it is deselected.
    const int16_t level = SaveDC(t->dc);
    SelectObject(t->dc, GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_TRUE(RestoreDC(t->dc, level));
    EXPECT_FALSE(DeleteObject(brush));
    // Once the DC is gone the brush can go.
    t.reset();
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
}

TEST(Objects, StaleAndWrongKindHandlesAreRefused) {
    TestSurface t(8, 8);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const HBRUSH stale = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(stale));
    gdi::Surface other(8, 8);
    const HDC staleDC = gdi::createDC(&other, {0, 0}, {0, 0, 8, 8}, 0);
    ASSERT_TRUE(gdi::deleteDC(staleDC));
    const RECT r{0, 0, 8, 8};
    const HANDLE bogus = 0x7777;

    for (const HDC dc : {HDC{0}, staleDC, HDC{brush}, HDC{pen}, HDC{bogus}}) {
        SCOPED_TRACE(testing::Message() << "as a DC: " << dc);
        EXPECT_EQ(FillRect(dc, &r, brush), 0);
        EXPECT_EQ(FrameRect(dc, &r, brush), 0);
        EXPECT_FALSE(Rectangle(dc, 0, 0, 8, 8));
        EXPECT_FALSE(InvertRect(dc, &r));
        EXPECT_FALSE(DrawFocusRect(dc, &r));
        EXPECT_FALSE(PatBlt(dc, 0, 0, 8, 8, BLACKNESS));
        EXPECT_FALSE(LineTo(dc, 5, 5));
        EXPECT_EQ(MoveTo(dc, 1, 1), 0u);
        EXPECT_EQ(SetPixel(dc, 1, 1, 0), CLR_INVALID);
        EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
        EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
        RECT box = r;
        EXPECT_EQ(DrawText(dc, "x", 1, &box, DT_LEFT), 0);
        EXPECT_EQ(GetTextExtent(dc, "x", 1), 0u);
        TEXTMETRIC tm{};
        EXPECT_FALSE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(SelectObject(dc, brush), 0);
        EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
        EXPECT_EQ(GetBkMode(dc), 0);
        EXPECT_EQ(SaveDC(dc), 0);
        EXPECT_FALSE(RestoreDC(dc, -1));
        EXPECT_EQ(GetClipBox(dc, &box), ERROR);
        EXPECT_FALSE(gdi::drawRings(dc, r, {}));
        EXPECT_FALSE(gdi::frameWithoutCorners(dc, r, 0));
        EXPECT_EQ(gdi::windowOf(dc), 0);
        EXPECT_EQ(gdi::surfaceOf(dc), nullptr);
        EXPECT_FALSE(gdi::deleteDC(dc));
    }
    for (const HBRUSH b : {HBRUSH{0}, stale, HBRUSH{pen}, HBRUSH{t.dc}, HBRUSH{bogus}}) {
        SCOPED_TRACE(testing::Message() << "as a brush: " << b);
        EXPECT_EQ(FillRect(t.dc, &r, b), 0);
        EXPECT_EQ(FrameRect(t.dc, &r, b), 0);
    }
    for (const HGDIOBJ o : {HGDIOBJ{0}, HGDIOBJ{stale}, HGDIOBJ{t.dc}, HGDIOBJ{bogus}}) {
        SCOPED_TRACE(testing::Message() << "to select or delete: " << o);
        EXPECT_EQ(SelectObject(t.dc, o), 0);
        EXPECT_FALSE(DeleteObject(o));
    }
    // Nothing reached the surface, and the DC that was passed around still works.
    EXPECT_TRUE(gdi_test::filledWith(t.surface, r, Background));
    EXPECT_EQ(SelectObject(t.dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(Objects, NullPointersAreRefused) {
    TestSurface t(4, 4);
    const HBRUSH black = GetStockObject(BLACK_BRUSH);
    EXPECT_EQ(FillRect(t.dc, nullptr, black), 0);
    EXPECT_EQ(FrameRect(t.dc, nullptr, black), 0);
    EXPECT_FALSE(InvertRect(t.dc, nullptr));
    EXPECT_FALSE(DrawFocusRect(t.dc, nullptr));
    EXPECT_FALSE(TextOut(t.dc, 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOut(t.dc, 0, 0, "abc", -1));
    EXPECT_EQ(DrawText(t.dc, "abc", -1, nullptr, 0), 0);
    RECT r{0, 0, 4, 4};
    EXPECT_EQ(DrawText(t.dc, nullptr, -1, &r, 0), 0);
    EXPECT_FALSE(GetTextExtentPoint(t.dc, "abc", 3, nullptr));
    EXPECT_FALSE(GetTextMetrics(t.dc, nullptr));
    EXPECT_EQ(GetClipBox(t.dc, nullptr), ERROR);
    EXPECT_EQ(gdi::createDC(nullptr, {0, 0}, {0, 0, 4, 4}, 0), 0);
    EXPECT_TRUE(gdi_test::filledWith(t.surface, r, Background));
}

TEST(Objects, AFreedHandleIsNotReusedSoonAfter) {
    // The brush a stale handle named is gone; the next objects get other handles, so the
    // stale one keeps failing rather than reaching somebody else's brush.
    const HBRUSH first = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(first));
    std::vector<HGDIOBJ> made;
    for (int i = 0; i < 1000; ++i) {
        made.push_back(CreateSolidBrush(RGB(4, 5, 6)));
        ASSERT_NE(made.back(), first);
        ASSERT_TRUE(DeleteObject(made.back()));
    }
}

TEST(Objects, AFullTableRefusesNewObjectsUntilOneIsFreed) {
    std::vector<HGDIOBJ> made;
    for (;;) {
        const HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
        if (b == 0) break;
        made.push_back(b);
        ASSERT_LT(made.size(), 0x10000u) << "the table never fills";
    }
    EXPECT_GT(made.size(), 60000u);
    EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), 0);
    gdi::Surface s(2, 2);
    EXPECT_EQ(gdi::createDC(&s, {0, 0}, {0, 0, 2, 2}, 0), 0);
    ASSERT_TRUE(DeleteObject(made.back()));
    made.pop_back();
    const HPEN pen = CreatePen(PS_SOLID, 1, 0);
    EXPECT_NE(pen, 0);
    EXPECT_TRUE(DeleteObject(pen));
    for (const HGDIOBJ o : made) ASSERT_TRUE(DeleteObject(o));
}

TEST(Objects, CreatePenRefusesUnknownStyles) {
    EXPECT_EQ(CreatePen(7, 1, 0), 0);
    EXPECT_EQ(CreatePen(-1, 1, 0), 0);
}

} // namespace
