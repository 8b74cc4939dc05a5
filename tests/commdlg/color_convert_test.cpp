// color_convert_test.cpp: RGB and the chooser's hue, saturation and luminosity, against
// values worked out by hand from the integer rules, and their round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "commdlg/basic_colors.h"
#include "commdlg/color_convert.h"

namespace {

using commdlg::Hsl;
using commdlg::hslFromRgb;
using commdlg::rgbFromHsl;

std::string rgbText(COLORREF c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

std::string hslText(Hsl h) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d/%d", h.hue, h.sat, h.lum);
    return text;
}

int channelDistance(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

int hueDistance(int a, int b) {
    const int d = std::abs(a - b);
    return std::min(d, commdlg::HslMax - d);
}

struct Pair {
    COLORREF rgb;
    Hsl hsl;
};

// Both directions hold exactly for these.
const Pair Exact[] = {
    {RGB(255, 0, 0), {0, 240, 120}},     {RGB(255, 255, 0), {40, 240, 120}},
    {RGB(0, 255, 0), {80, 240, 120}},    {RGB(0, 255, 255), {120, 240, 120}},
    {RGB(0, 0, 255), {160, 240, 120}},   {RGB(255, 0, 255), {200, 240, 120}},
    {RGB(128, 128, 128), {160, 0, 120}}, {RGB(255, 255, 255), {160, 0, 240}},
    {RGB(0, 0, 0), {160, 0, 0}},         {RGB(128, 0, 0), {0, 240, 60}},
    {RGB(128, 128, 0), {40, 240, 60}},   {RGB(255, 128, 128), {0, 240, 180}},
};

TEST(ColorConvert, KnownColoursBothWays) {
    for (const Pair& p : Exact) {
        SCOPED_TRACE(rgbText(p.rgb));
        EXPECT_EQ(hslText(hslFromRgb(p.rgb)), hslText(p.hsl));
        EXPECT_EQ(rgbText(rgbFromHsl(p.hsl)), rgbText(p.rgb));
    }
}

TEST(ColorConvert, RoundsAsTheIntegerRulesSay) {
    // Worked by hand: the luminosity rounds down from 120.97 for grey, the saturation from
    // 240.5 and 81.3, the hue distances from 13.8 and 40.5.
    const Pair cases[] = {
        {RGB(192, 192, 192), {160, 0, 181}},
        {RGB(0, 128, 192), {133, 240, 90}},
        {RGB(128, 128, 192), {160, 81, 151}},
    };
    for (const Pair& p : cases) {
        SCOPED_TRACE(rgbText(p.rgb));
        EXPECT_EQ(hslText(hslFromRgb(p.rgb)), hslText(p.hsl));
    }
    // And back: (0,128,192) comes back as (0,130,191), the green channel from 122 of 240.
    EXPECT_EQ(rgbText(rgbFromHsl({133, 240, 90})), rgbText(RGB(0, 130, 191)));
}

TEST(ColorConvert, GreysHaveHue160AndNoSaturation) {
    for (int v = 0; v <= 255; ++v) {
        const Hsl h = hslFromRgb(RGB(v, v, v));
        EXPECT_EQ(h.hue, 160) << v;
        EXPECT_EQ(h.sat, 0) << v;
        // Every luminosity of a grey comes back as itself.
        EXPECT_EQ(hslFromRgb(rgbFromHsl({160, 0, h.lum})).lum, h.lum) << v;
    }
}

TEST(ColorConvert, ValuesOutsideTheirRangesAreHeldToThem) {
    struct Case {
        const char* name;
        Hsl in;
        COLORREF out;
    };
    const Case cases[] = {
        {"hue 240 is hue 0", {240, 240, 120}, RGB(255, 0, 0)},
        {"hue -1 is hue 239", {-1, 240, 120}, rgbFromHsl({239, 240, 120})},
        {"saturation above 240", {80, 500, 120}, RGB(0, 255, 0)},
        {"luminosity above 240", {80, 240, 999}, RGB(255, 255, 255)},
        {"negative luminosity", {80, 240, -5}, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rgbText(rgbFromHsl(c.in)), rgbText(c.out));
    }
}

TEST(ColorConvert, EveryColourGivesValuesInRange) {
    for (int r = 0; r <= 255; r += 5)
        for (int g = 0; g <= 255; g += 5)
            for (int b = 0; b <= 255; b += 5) {
                const Hsl h = hslFromRgb(RGB(r, g, b));
                ASSERT_TRUE(h.hue >= 0 && h.hue <= commdlg::HueMax && h.sat >= 0 &&
                            h.sat <= commdlg::HslMax && h.lum >= 0 && h.lum <= commdlg::HslMax)
                    << rgbText(RGB(r, g, b)) << " -> " << hslText(h);
            }
}

TEST(ColorConvert, BasicColoursSurviveTheRoundTrip) {
    // Five of the 48 lie between the colours the 240 scale can name and come back a
    // channel step or two off; the others come back exactly.
    const std::set<COLORREF> nearly = {RGB(255, 128, 192), RGB(0, 128, 192), RGB(128, 128, 192),
                                       RGB(255, 128, 64), RGB(0, 0, 160)};
    for (COLORREF c : commdlg::BasicColors) {
        const COLORREF back = rgbFromHsl(hslFromRgb(c));
        SCOPED_TRACE(rgbText(c) + " -> " + hslText(hslFromRgb(c)) + " -> " + rgbText(back));
        if (nearly.count(c)) {
            EXPECT_NE(back, c);
            EXPECT_LE(channelDistance(back, c), 2);
        } else {
            EXPECT_EQ(back, c);
        }
    }
}

TEST(ColorConvert, HslSurvivesTheRoundTripWhereRgbCanHoldIt) {
    // Luminosity always comes back; hue and saturation lose a little to RGB's rounding
    // once the colour has some saturation and is neither nearly black nor nearly white.
    for (int hue = 0; hue < 240; hue += 10)
        for (int sat = 60; sat <= 240; sat += 20)
            for (int lum = 40; lum <= 200; lum += 20) {
                const Hsl in{hue, sat, lum};
                const Hsl back = hslFromRgb(rgbFromHsl(in));
                SCOPED_TRACE(hslText(in) + " -> " + hslText(back));
                EXPECT_EQ(back.lum, lum);
                EXPECT_LE(hueDistance(back.hue, hue), 1);
                EXPECT_LE(std::abs(back.sat - sat), 4);
            }
}

TEST(ColorConvert, AColourShownAsHslIsTheSameColourAgain) {
    // What the fields show for a colour gives that colour back within two channel steps.
    for (int hue = 0; hue < 240; hue += 7)
        for (int sat = 0; sat <= 240; sat += 8)
            for (int lum = 0; lum <= 240; lum += 8) {
                const COLORREF c = rgbFromHsl({hue, sat, lum});
                const COLORREF again = rgbFromHsl(hslFromRgb(c));
                ASSERT_LE(channelDistance(c, again), 2)
                    << hslText({hue, sat, lum}) << " " << rgbText(c) << " -> " << rgbText(again);
            }
}

} // namespace
