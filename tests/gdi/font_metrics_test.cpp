// The numbers every layout of the program is built on. A different FreeType or font
// package that moves any of them fails here, rather than silently shifting every dialog.
#include <gtest/gtest.h>

#include <string>

#include "gdi/system_font.h"
#include "surface_probe.h"
#include "wingdi.h"

namespace {

constexpr int BaseUnitX = 8;
constexpr int BaseUnitY = 16;
constexpr int LettersWidth = 436; // "A".."Z" then "a".."z"
constexpr int InkAboveBaseline = 11;
constexpr int InkBelowBaseline = 3;

struct TextWidth {
    const char* text;
    int width;
};
constexpr TextWidth Widths[] = {
    {"ClipLevel", 62}, {"Color", 35}, {"Cancel", 45}, {"Delete", 44},   {"OK", 19},
    {"Add", 27},       {"60.7%", 41}, {"100.0%", 49}, {"12345.0%", 65},
};

TEST(SystemFont, HasTheMetricsTheLayoutsAreBuiltOn) {
    gdi_test::TestSurface canvas(600, 40);

    const SIZE units = gdi::dialogBaseUnits();
    EXPECT_EQ(units.cx, BaseUnitX);
    EXPECT_EQ(units.cy, BaseUnitY);

    const char* const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const DWORD lettersExtent = GetTextExtent(canvas.dc, letters, 52);
    EXPECT_EQ(LOWORD(lettersExtent), LettersWidth);
    EXPECT_EQ(HIWORD(lettersExtent), 16);

    for (const TextWidth& w : Widths) {
        SCOPED_TRACE(w.text);
        const auto length = static_cast<int16_t>(std::char_traits<char>::length(w.text));
        EXPECT_EQ(LOWORD(GetTextExtent(canvas.dc, w.text, length)), w.width);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint(canvas.dc, w.text, length, &size));
        EXPECT_EQ(size.cx, w.width);
        EXPECT_EQ(size.cy, 16);
    }

    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent, 13);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmInternalLeading, 4);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmItalic, 0);
    EXPECT_EQ(tm.tmUnderlined, 0);
    EXPECT_EQ(tm.tmPitchAndFamily, FF_SWISS | TMPF_FIXED_PITCH); // the bit means variable
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
    EXPECT_EQ(tm.tmFirstChar, 0x20);
    EXPECT_EQ(tm.tmLastChar, 0xFF);
    int widest = 0;
    for (int c = 0x20; c <= 0xFF; ++c) {
        const char ch = static_cast<char>(c);
        widest = std::max(widest, static_cast<int>(LOWORD(GetTextExtent(canvas.dc, &ch, 1))));
    }
    EXPECT_EQ(tm.tmMaxCharWidth, widest);

    // Every printable ASCII character, drawn with its cell at the top of the surface, keeps
    // its ink between 11 rows above and 3 rows below the baseline (13 rows down).
    for (int c = 0x21; c <= 0x7E; ++c) {
        const char ch = static_cast<char>(c);
        SCOPED_TRACE(testing::Message() << "character '" << ch << "'");
        canvas.surface.resize(40, 40, gdi_test::Background);
        SetBkMode(canvas.dc, TRANSPARENT);
        ASSERT_TRUE(TextOut(canvas.dc, 10, 0, &ch, 1));
        const RECT ink = gdi_test::boundsOfChange(canvas.surface);
        EXPECT_LT(ink.top, ink.bottom) << "no ink at all";
        EXPECT_GE(ink.top, tm.tmAscent - InkAboveBaseline);
        EXPECT_LE(ink.bottom, tm.tmAscent + InkBelowBaseline);
    }
}

} // namespace
