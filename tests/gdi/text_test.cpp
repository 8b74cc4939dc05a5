// Text in the system font: TextOut's cells and modes, and DrawText's layout, compared pixel
// for pixel with the TextOut calls that should draw the same.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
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

int16_t length(const char* s) {
    return static_cast<int16_t>(std::strlen(s));
}

int widthOf(HDC dc, const char* s) {
    return LOWORD(GetTextExtent(dc, s, length(s)));
}

void textOut(HDC dc, int x, int y, const char* s) {
    TextOut(dc, static_cast<int16_t>(x), static_cast<int16_t>(y), s, length(s));
}

// Both surfaces start alike and get the same DC setup; equal pixels mean equal drawing.
testing::AssertionResult drawSame(const std::function<void(HDC)>& actual,
                                  const std::function<void(HDC)>& expected, int width = 160,
                                  int height = 60) {
    TestSurface a(width, height);
    TestSurface b(width, height);
    for (HDC dc : {a.dc, b.dc}) {
        SetTextColor(dc, Ink);
        SetBkMode(dc, TRANSPARENT);
    }
    actual(a.dc);
    expected(b.dc);
    if (gdi_test::countOf(b.surface, InkPixel) == 0)
        return testing::AssertionFailure() << "the expected drawing has no ink";
    return pixelsAre(a.surface, [&](int x, int y) { return b.surface.at(x, y); });
}

TEST(TextOut, OpaqueFillsTheCellsWithTheBackgroundThenInks) {
    TestSurface t(80, 24);
    SetTextColor(t.dc, Ink);
    SetBkColor(t.dc, Paper);
    EXPECT_TRUE(TextOut(t.dc, 3, 4, "60.7%", 5));
    const RECT cells{3, 4, static_cast<int16_t>(3 + 41), 4 + 16};
    EXPECT_EQ(gdi_test::boundsOfChange(t.surface).left, cells.left);
    for (int y = 0; y < t.surface.height; ++y) {
        for (int x = 0; x < t.surface.width; ++x) {
            const gdi::Pixel p = t.surface.at(x, y);
            const bool inCells =
                x >= cells.left && x < cells.right && y >= cells.top && y < cells.bottom;
            if (inCells)
                ASSERT_TRUE(p == PaperPixel || p == InkPixel) << x << ", " << y;
            else
                ASSERT_EQ(p, Background) << x << ", " << y;
        }
    }
    EXPECT_GT(gdi_test::countOf(t.surface, InkPixel), 40);
}

TEST(TextOut, TransparentInksTheSamePixelsAndNothingElse) {
    TestSurface opaque(80, 24);
    TestSurface transparent(80, 24);
    for (HDC dc : {opaque.dc, transparent.dc}) SetTextColor(dc, Ink);
    SetBkMode(transparent.dc, TRANSPARENT);
    TextOut(opaque.dc, 3, 4, "ClipLevel", 9);
    TextOut(transparent.dc, 3, 4, "ClipLevel", 9);
    // One-bit glyphs: every pixel is the text colour or untouched, never a blend.
    EXPECT_TRUE(pixelsAre(transparent.surface, [&](int x, int y) {
        return opaque.surface.at(x, y) == InkPixel ? InkPixel : Background;
    }));
}

TEST(TextOut, DrawsAtTheCellCornerRelativeToTheOrigin) {
    // The same text drawn at (2, 1) through an origin of (10, 6) lands where (12, 7) does
    // through a plain DC.
    TestSurface plain(60, 30);
    TestSurface shifted(60, 30, POINT{10, 6});
    TextOut(plain.dc, 12, 7, "OK", 2);
    TextOut(shifted.dc, 2, 1, "OK", 2);
    EXPECT_EQ(plain.surface.pixels, shifted.surface.pixels);
    const RECT cell = gdi_test::boundsOfChange(plain.surface);
    EXPECT_EQ(cell.left, 12);
    EXPECT_EQ(cell.top, 7);
    EXPECT_EQ(cell.right, 12 + 19);
    EXPECT_EQ(cell.bottom, 7 + 16);
}

TEST(TextOut, IsClippedAndAnEmptyStringDrawsNothing) {
    TestSurface t(60, 30, POINT{0, 0}, RECT{0, 0, 20, 10});
    EXPECT_TRUE(TextOut(t.dc, 5, 5, "Delete", 6));
    const RECT changed = gdi_test::boundsOfChange(t.surface);
    EXPECT_LE(changed.right, 20);
    EXPECT_LE(changed.bottom, 10);
    EXPECT_GT(changed.right, changed.left);

    TestSurface empty(20, 20);
    EXPECT_TRUE(TextOut(empty.dc, 0, 0, "", 0));
    EXPECT_TRUE(TextOut(empty.dc, 0, 0, nullptr, 0));
    EXPECT_EQ(gdi_test::countOf(empty.surface, Background), 400);
}

TEST(TextOut, AClipThroughItsGlyphsKeepsEachPixelInsideIt) {
    // Every place of the clip's left and right edges within the glyphs' columns.
    const char* text = "WM%@g";
    TestSurface whole(80, 30);
    SetTextColor(whole.dc, Ink);
    SetBkMode(whole.dc, TRANSPARENT);
    textOut(whole.dc, 3, 4, text);
    ASSERT_GT(gdi_test::countOf(whole.surface, InkPixel), 0);
    for (int left = 3; left < 3 + 20; ++left) {
        const RECT clip{static_cast<int16_t>(left), 6, static_cast<int16_t>(left + 13), 17};
        SCOPED_TRACE(testing::Message() << "clip " << clip.left << " to " << clip.right);
        TestSurface cut(80, 30, POINT{0, 0}, clip);
        SetTextColor(cut.dc, Ink);
        SetBkMode(cut.dc, TRANSPARENT);
        textOut(cut.dc, 3, 4, text);
        EXPECT_TRUE(pixelsAre(cut.surface, [&](int x, int y) {
            const bool inside =
                x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            return inside ? whole.surface.at(x, y) : Background;
        }));
    }
}

TEST(TextOut, UndefinedBytesDrawTheMissingGlyphBox) {
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in code page 1252; they all look
    // alike, and unlike the euro sign at 0x80.
    const auto draw = [](const char* c) {
        TestSurface t(20, 16);
        TextOut(t.dc, 0, 0, c, 1);
        return t.surface.pixels;
    };
    const auto box = draw("\x81");
    for (const char* c : {"\x8D", "\x8F", "\x90", "\x9D"}) EXPECT_EQ(draw(c), box);
    EXPECT_NE(draw("\x80"), box);
}

TEST(DrawText, PlacesASingleLineByItsAlignment) {
    struct Case {
        const char* name;
        UINT format;
        int x, y; // where TextOut would put the cell, rectangle {10, 5, 74, 33}
    };
    const int w = 19; // "OK"
    const Case cases[] = {
        {"left, top", DT_LEFT | DT_SINGLELINE, 10, 5},
        {"centred", DT_CENTER | DT_SINGLELINE, 10 + (64 - w) / 2, 5},
        {"right", DT_RIGHT | DT_SINGLELINE, 74 - w, 5},
        {"centred both ways", DT_CENTER | DT_VCENTER | DT_SINGLELINE, 10 + (64 - w) / 2, 5 + 6},
        {"bottom right", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 74 - w, 33 - 16},
        {"vertical centring needs a single line", DT_VCENTER, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(drawSame(
            [&](HDC dc) {
                RECT r{10, 5, 74, 33};
                EXPECT_EQ(DrawText(dc, "OK", -1, &r, c.format), 16);
            },
            [&](HDC dc) { textOut(dc, c.x, c.y, "OK"); }));
    }
}

TEST(DrawText, BreaksBetweenWordsToFitTheWidth) {
    // 80 pixels hold "Add to" but not "Add to Custom"; "Colors" goes on alone.
    const char* const text = "Add to Custom Colors";
    TestSurface probe(4, 4);
    ASSERT_LE(widthOf(probe.dc, "Add to"), 80);
    ASSERT_GT(widthOf(probe.dc, "Add to Custom"), 80);
    ASSERT_GT(widthOf(probe.dc, "Custom Colors"), 80);
    EXPECT_TRUE(drawSame(
        [&](HDC dc) {
            RECT r{0, 0, 80, 60};
            EXPECT_EQ(DrawText(dc, text, -1, &r, DT_WORDBREAK), 48);
        },
        [&](HDC dc) {
            textOut(dc, 0, 0, "Add to");
            textOut(dc, 0, 16, "Custom");
            textOut(dc, 0, 32, "Colors");
        }));
    // Centred, each line is centred on its own width, without the space where it broke.
    EXPECT_TRUE(drawSame(
        [&](HDC dc) {
            RECT r{0, 0, 80, 60};
            DrawText(dc, text, -1, &r, DT_WORDBREAK | DT_CENTER);
        },
        [&](HDC dc) {
            int y = 0;
            for (const char* line : {"Add to", "Custom", "Colors"}) {
                textOut(dc, (80 - widthOf(dc, line)) / 2, y, line);
                y += 16;
            }
        }));
}

TEST(DrawText, BreaksEachParagraphOnItsOwn) {
    // The second paragraph breaks at its own words, from its own start.
    const char* const text = "Add to Custom\r\nColors to Add";
    TestSurface probe(4, 4);
    ASSERT_LE(widthOf(probe.dc, "Colors to"), 80);
    ASSERT_GT(widthOf(probe.dc, "Colors to Add"), 80);
    EXPECT_TRUE(drawSame(
        [&](HDC dc) {
            RECT r{0, 0, 80, 80};
            EXPECT_EQ(DrawText(dc, text, -1, &r, DT_WORDBREAK), 64);
        },
        [&](HDC dc) {
            textOut(dc, 0, 0, "Add to");
            textOut(dc, 0, 16, "Custom");
            textOut(dc, 0, 32, "Colors to");
            textOut(dc, 0, 48, "Add");
        },
        160, 90));
}

TEST(DrawText, KeepsAWordTooLongForTheLineWholeOnALineOfItsOwn) {
    TestSurface t(200, 80);
    RECT r{0, 0, 30, 80};
    EXPECT_EQ(DrawText(t.dc, "OK ClipLevel OK", -1, &r, DT_WORDBREAK | DT_CALCRECT), 48);
    EXPECT_EQ(r.right, 62); // widened to "ClipLevel"
    EXPECT_EQ(r.bottom, 48);
    EXPECT_EQ(gdi_test::countOf(t.surface, Background), 200 * 80); // CALCRECT draws nothing
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    struct Case {
        const char* text;
        UINT format;
        int width, lines;
    };
    // The prefix takes no room, a final line break opens no line, and CR LF, a lone LF and
    // a lone CR all end a line.
    const Case cases[] = {
        {"Cancel", DT_SINGLELINE, 45, 1},
        {"&Delete", DT_SINGLELINE, 44, 1},
        {"OK\nCancel", 0, 45, 2},
        {"OK\r\nCancel\n", 0, 45, 2},
        {"OK\rCancel", 0, 45, 2},
        {"OK\n\nAdd", 0, 27, 3},
        {"", 0, 0, 0},
    };
    TestSurface t(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" format " << c.format);
        RECT r{5, 7, 6, 8};
        EXPECT_EQ(DrawText(t.dc, c.text, -1, &r, c.format | DT_CALCRECT), 16 * c.lines);
        EXPECT_EQ(r.left, 5);
        EXPECT_EQ(r.top, 7);
        EXPECT_EQ(r.right, 5 + c.width);
        EXPECT_EQ(r.bottom, 7 + 16 * c.lines);
    }
    // With DT_SINGLELINE a line break is a character like any other: one line.
    RECT single{0, 0, 1, 1};
    EXPECT_EQ(DrawText(t.dc, "OK\nCancel", -1, &single, DT_SINGLELINE | DT_CALCRECT), 16);
    EXPECT_GT(single.right, 19 + 45);
    // Without prefix processing the '&' is a character with a width of its own.
    RECT literal{0, 0, 1, 1};
    DrawText(t.dc, "&Delete", -1, &literal, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_EQ(literal.right, widthOf(t.dc, "&Delete"));
    EXPECT_GT(literal.right, 44);
    EXPECT_EQ(gdi_test::countOf(t.surface, Background), 100);
}

TEST(DrawText, UnderlinesThePrefixedCharacter) {
    // "&Add" draws "Add" with a line under the 'A' cell, on the row below the baseline.
    EXPECT_TRUE(drawSame(
        [](HDC dc) {
            RECT r{4, 2, 100, 30};
            DrawText(dc, "&Add", -1, &r, DT_LEFT | DT_SINGLELINE);
        },
        [](HDC dc) {
            textOut(dc, 4, 2, "Add");
            const RECT underline{4, 2 + 14, static_cast<int16_t>(4 + widthOf(dc, "A")), 2 + 15};
            const HBRUSH ink = CreateSolidBrush(Ink);
            FillRect(dc, &underline, ink);
            DeleteObject(ink);
        }));
    // The prefix can stand before any letter, and "&&" is one '&' with no underline.
    EXPECT_TRUE(drawSame(
        [](HDC dc) {
            RECT r{0, 0, 100, 30};
            DrawText(dc, "Clip && Co&lor", -1, &r, DT_SINGLELINE);
        },
        [](HDC dc) {
            textOut(dc, 0, 0, "Clip & Color");
            const int x = widthOf(dc, "Clip & Co");
            const RECT underline{static_cast<int16_t>(x), 14,
                                 static_cast<int16_t>(x + widthOf(dc, "l")), 15};
            const HBRUSH ink = CreateSolidBrush(Ink);
            FillRect(dc, &underline, ink);
            DeleteObject(ink);
        }));
    // DT_NOPREFIX draws the text as it is.
    EXPECT_TRUE(drawSame(
        [](HDC dc) {
            RECT r{0, 0, 100, 30};
            DrawText(dc, "&Add", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
        },
        [](HDC dc) { textOut(dc, 0, 0, "&Add"); }));
}

TEST(DrawText, ClipsToItsRectangleUnlessToldNotTo) {
    TestSurface clipped(100, 30);
    TestSurface unclipped(100, 30);
    RECT r{0, 0, 20, 8};
    DrawText(clipped.dc, "Delete", -1, &r, DT_SINGLELINE);
    DrawText(unclipped.dc, "Delete", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    const RECT c = gdi_test::boundsOfChange(clipped.surface);
    EXPECT_LE(c.right, 20);
    EXPECT_LE(c.bottom, 8);
    const RECT u = gdi_test::boundsOfChange(unclipped.surface);
    EXPECT_EQ(u.right, 44);
    EXPECT_EQ(u.bottom, 16);
}

TEST(DrawText, ExpandsTabsToEightAverageCharacters) {
    EXPECT_TRUE(drawSame(
        [](HDC dc) {
            RECT r{0, 0, 160, 20};
            DrawText(dc, "OK\tAdd", -1, &r, DT_SINGLELINE | DT_EXPANDTABS);
        },
        [](HDC dc) {
            textOut(dc, 0, 0, "OK");
            textOut(dc, 64, 0, "Add");
        }));
}

TEST(DrawText, OpaqueFillsTheCellsOfEachLine) {
    TestSurface t(100, 40);
    SetBkColor(t.dc, Paper);
    RECT r{0, 0, 100, 40};
    DrawText(t.dc, "OK\nCancel", -1, &r, DT_LEFT);
    // The first line's cells end at the width of "OK", the second's at "Cancel".
    EXPECT_NE(t.surface.at(18, 15), Background);
    EXPECT_EQ(t.surface.at(19, 15), Background);
    EXPECT_NE(t.surface.at(44, 31), Background);
    EXPECT_EQ(t.surface.at(45, 31), Background);
    EXPECT_EQ(t.surface.at(0, 32), Background);
    EXPECT_EQ(t.surface.at(0, 0), PaperPixel);
}

TEST(DrawText, TakesTheCountItIsGiven) {
    EXPECT_TRUE(drawSame(
        [](HDC dc) {
            RECT r{0, 0, 100, 20};
            EXPECT_EQ(DrawText(dc, "Cancel", 3, &r, DT_SINGLELINE), 16);
        },
        [](HDC dc) { textOut(dc, 0, 0, "Can"); }));
}

} // namespace
