// Device contexts: the origin, the clip, the defaults and the saved states.
#include <gtest/gtest.h>

#include "gdi/color.h"
#include "surface_probe.h"
#include "wingdi.h"

namespace {

using gdi_test::Background;
using gdi_test::pixelsAre;
using gdi_test::TestSurface;

// The three channels differ, so a mix-up of red and blue shows: a COLORREF keeps red in its lowest
// byte, a Pixel in the highest of its three.
constexpr COLORREF Ink = RGB(1, 2, 3);
constexpr gdi::Pixel InkPixel = 0x010203;

// Right and bottom are outside, as in the rectangles the drawing calls take, so neighbouring
// rectangles share no pixel and an empty one holds none.
bool inside(RECT r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A child window's DC: logical (0, 0) at surface (5, 4), drawing allowed only in its
// client area (5, 4)-(15, 12) of the surface.
constexpr POINT ChildOrigin{5, 4};
// In surface pixels, not logical ones: ten wide and eight high, its top-left corner on the origin.
constexpr RECT ChildClip{5, 4, 15, 12};

// Works out each expected pixel from two rectangles: the logical one moved by the origin, and the
// clip. For example {-3, -2, 2, 2} lands at {2, 2, 7, 6} on the surface, and the clip leaves {5,
// 4, 7, 6}, four pixels.
TEST(DeviceContext, DrawsRelativeToItsOriginAndOnlyInsideItsClip) {
    struct Case {
        const char* name;
        RECT logical;
    };
    const Case cases[] = {
        {"inside", {1, 1, 4, 3}},
        {"over the left and top edges", {-3, -2, 2, 2}},
        {"over the right and bottom edges", {7, 5, 40, 40}},
        {"all around", {-100, -100, 100, 100}},
        {"outside", {20, 20, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new surface for each case, or ink from the case before would count as this one's.
        TestSurface t(20, 16, ChildOrigin, ChildClip);
        const HBRUSH ink = CreateSolidBrush(Ink);
        FillRect(t.dc, &c.logical, ink);
        const RECT onSurface{
            static_cast<int16_t>(c.logical.left + 5), static_cast<int16_t>(c.logical.top + 4),
            static_cast<int16_t>(c.logical.right + 5), static_cast<int16_t>(c.logical.bottom + 4)};
        EXPECT_TRUE(pixelsAre(t.surface, [&](int x, int y) {
            return inside(onSurface, x, y) && inside(ChildClip, x, y) ? InkPixel : Background;
        }));
        DeleteObject(ink);
    }
}

TEST(DeviceContext, ClipsEveryKindOfDrawing) {
    // Everything drawn far and wide lands only inside the clip.
    TestSurface t(20, 16, ChildOrigin, ChildClip);
    const HBRUSH ink = CreateSolidBrush(Ink);
    const RECT huge{-50, -50, 50, 50};
    FrameRect(t.dc, &huge, ink);
    FillRect(t.dc, &huge, ink);
    Rectangle(t.dc, -50, -50, 50, 50);
    InvertRect(t.dc, &huge);
    DrawFocusRect(t.dc, &huge);
    PatBlt(t.dc, -50, -50, 100, 100, BLACKNESS);
    // LineTo starts from the current position, so MoveTo has to come first; the diagonal enters
    // the clip at its top-left corner.
    MoveTo(t.dc, -50, -50);
    LineTo(t.dc, 50, 50);
    // Logical column 0 is the clip's first column; of these rows only 0 to 7 lie inside it.
    for (int16_t y = -10; y < 20; ++y) SetPixel(t.dc, 0, y, Ink);
    TextOut(t.dc, -20, -5, "Clip Level Clip Level", 21);
    RECT text = huge;
    // DT_NOCLIP lifts only the clipping to the text's own rectangle; the DC's clip must still
    // hold.
    DrawText(t.dc, "Cancel Delete OK Add", -1, &text, DT_WORDBREAK | DT_NOCLIP);
    const RECT changed = gdi_test::boundsOfChange(t.surface);
    EXPECT_GE(changed.left, ChildClip.left);
    EXPECT_GE(changed.top, ChildClip.top);
    EXPECT_LE(changed.right, ChildClip.right);
    EXPECT_LE(changed.bottom, ChildClip.bottom);
    DeleteObject(ink);
}

TEST(DeviceContext, ClipsToTheSurfaceWhateverTheClipSays) {
    // The clip reaches past the surface on every side, so only the surface's own size, 6 x 5 = 30
    // pixels, can stop the fill.
    TestSurface t(6, 5, POINT{-3, -3}, RECT{-100, -100, 100, 100});
    const HBRUSH ink = CreateSolidBrush(Ink);
    const RECT all{-1000, -1000, 1000, 1000};
    FillRect(t.dc, &all, ink);
    EXPECT_EQ(gdi_test::countOf(t.surface, InkPixel), 30);
    // The surface may shrink under a DC that lives on; drawing still stays inside it.
    t.surface.resize(3, 2, Background);
    // The DC still has the clip it was made with, so the limit has to come from the surface's
    // present size: 3 x 2 = 6 pixels.
    FillRect(t.dc, &all, ink);
    EXPECT_EQ(gdi_test::countOf(t.surface, InkPixel), 6);
    DeleteObject(ink);
}

TEST(DeviceContext, IntersectClipNarrowsAndGetClipBoxReportsLogically) {
    TestSurface t(20, 16, ChildOrigin, ChildClip);
    RECT box{};
    // The clip is kept in surface pixels and reported less the origin: {5, 4, 15, 12} becomes {0,
    // 0, 10, 8}.
    EXPECT_EQ(GetClipBox(t.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 8);

    gdi::intersectClip(t.dc, RECT{8, 6, 30, 30}); // surface pixels, as BeginPaint gives them
    // {8, 6, 30, 30} meets the old clip in {8, 6, 15, 12}; less the origin (5, 4) that is {3, 2,
    // 10, 8}.
    EXPECT_EQ(GetClipBox(t.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 8);
    const RECT all{-100, -100, 100, 100};
    FillRect(t.dc, &all, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(pixelsAre(t.surface, [](int x, int y) {
        return x >= 8 && x < 15 && y >= 6 && y < 12 ? 0u : Background;
    }));

    // Shares no pixel with what is left, so the clip becomes empty; intersecting can never widen
    // it again.
    gdi::intersectClip(t.dc, RECT{0, 0, 2, 2});
    EXPECT_EQ(GetClipBox(t.dc, &box), NULLREGION);
}

TEST(DeviceContext, StartsWithTheDocumentedDefaults) {
    TestSurface t(4, 4);
    EXPECT_EQ(GetTextColor(t.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(t.dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(t.dc), OPAQUE);
    EXPECT_EQ(GetCurrentPosition(t.dc), 0u);
    // SelectObject returns the object it replaces, so selecting another one reveals the default.
    EXPECT_EQ(SelectObject(t.dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(t.dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(t.dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(gdi::surfaceOf(t.dc), &t.surface);
    EXPECT_EQ(gdi::windowOf(t.dc), 0);

    gdi::Surface s(2, 2);
    const HDC owned = gdi::createDC(&s, {0, 0}, {0, 0, 2, 2}, HWND{0x1234});
    EXPECT_EQ(gdi::windowOf(owned), 0x1234);
    EXPECT_TRUE(gdi::deleteDC(owned));
    // A deleted DC's handle answers with no window rather than its old one.
    EXPECT_EQ(gdi::windowOf(owned), 0);
}

TEST(DeviceContext, SettersReturnThePreviousValue) {
    TestSurface t(4, 4);
    EXPECT_EQ(SetTextColor(t.dc, Ink), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(t.dc, RGB(9, 9, 9)), Ink);
    EXPECT_EQ(GetTextColor(t.dc), RGB(9, 9, 9));
    EXPECT_EQ(SetBkColor(t.dc, Ink), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(t.dc), Ink);
    EXPECT_EQ(SetBkMode(t.dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(t.dc, OPAQUE), TRANSPARENT);
    // Zero is neither of the two modes, so a caller can tell the refusal from a previous value.
    EXPECT_EQ(SetBkMode(t.dc, 3), 0); // not a mode: refused, nothing changes
    EXPECT_EQ(GetBkMode(t.dc), OPAQUE);
}

TEST(DeviceContext, RestoreDCBringsBackWhatSaveDCKept) {
    TestSurface t(4, 4);
    const HBRUSH ink = CreateSolidBrush(Ink);
    // SaveDC returns the new depth of the stack, counted from 1, which RestoreDC later takes as a
    // level.
    EXPECT_EQ(SaveDC(t.dc), 1);
    SetTextColor(t.dc, Ink);
    SetBkMode(t.dc, TRANSPARENT);
    SelectObject(t.dc, ink);
    MoveTo(t.dc, 2, 3);
    EXPECT_EQ(SaveDC(t.dc), 2);
    SetTextColor(t.dc, RGB(5, 5, 5));
    EXPECT_EQ(SaveDC(t.dc), 3);

    // A negative number counts back from the newest state. Level 2 was saved with Ink as text
    // colour, so RGB(5, 5, 5) shows that just one level was taken off.
    EXPECT_TRUE(RestoreDC(t.dc, -1)); // back to level 3's state
    EXPECT_EQ(GetTextColor(t.dc), RGB(5, 5, 5));
    EXPECT_TRUE(RestoreDC(t.dc, 1)); // straight back to the first, dropping level 2
    EXPECT_EQ(GetTextColor(t.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(t.dc), OPAQUE);
    EXPECT_EQ(GetCurrentPosition(t.dc), 0u);
    // The white brush comes back as the previous object, so the restore also put the default brush
    // in place of ink.
    EXPECT_EQ(SelectObject(t.dc, GetStockObject(WHITE_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(RestoreDC(t.dc, -1)); // nothing saved any more
    EXPECT_FALSE(RestoreDC(t.dc, 1));
    EXPECT_TRUE(DeleteObject(ink)); // no saved state holds it now
}

// With one state saved, only 1 and -1 name a level. A refused call must change neither the DC's
// current values nor the saved state, which the last restore still finds.
TEST(DeviceContext, RestoreDCRefusesLevelsThatWereNotSaved) {
    TestSurface t(4, 4);
    SaveDC(t.dc);
    SetTextColor(t.dc, Ink);
    EXPECT_FALSE(RestoreDC(t.dc, 0));
    EXPECT_FALSE(RestoreDC(t.dc, 2));
    EXPECT_FALSE(RestoreDC(t.dc, -2));
    EXPECT_EQ(GetTextColor(t.dc), Ink);
    EXPECT_TRUE(RestoreDC(t.dc, -1));
    EXPECT_EQ(GetTextColor(t.dc), RGB(0, 0, 0));
}

} // namespace
