// color_convert.cpp: RGB and the chooser's hue, saturation and luminosity, in integers.
#include "commdlg/color_convert.h"

#include <algorithm>

namespace commdlg {
namespace {

constexpr int RgbMax = 255;

// How far a channel lies below the largest one, in sixths of the hue circle (40 hue units
// each), rounded to nearest.
int hueDistance(int channel, int mx, int mn) {
    return ((mx - channel) * 40 + (mx - mn) / 2) / (mx - mn);
}

// One channel of the colour on the hue circle: rising over the first sixth, at the top for
// the next two, falling over the fourth, at the bottom for the last two.
int channelAt(int hue, int m1, int m2) {
    hue = ((hue % HslMax) + HslMax) % HslMax;
    if (hue < 40) return m1 + ((m2 - m1) * hue + 20) / 40;
    if (hue < 120) return m2;
    if (hue < 160) return m1 + ((m2 - m1) * (160 - hue) + 20) / 40;
    return m1;
}

int toRgbScale(int v) {
    return std::clamp((v * RgbMax + HslMax / 2) / HslMax, 0, RgbMax);
}

} // namespace

Hsl hslFromRgb(COLORREF rgb) {
    const int r = GetRValue(rgb);
    const int g = GetGValue(rgb);
    const int b = GetBValue(rgb);
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    const int sum = mx + mn;
    Hsl hsl;
    hsl.lum = (sum * HslMax + RgbMax) / (2 * RgbMax);
    if (mx == mn) {
        hsl.sat = 0;
        hsl.hue = 160;
        return hsl;
    }
    const int range = mx - mn;
    if (hsl.lum <= HslMax / 2)
        hsl.sat = (range * HslMax + sum / 2) / sum;
    else
        hsl.sat = (range * HslMax + (2 * RgbMax - sum) / 2) / (2 * RgbMax - sum);
    int hue = 0;
    if (r == mx)
        hue = hueDistance(b, mx, mn) - hueDistance(g, mx, mn);
    else if (g == mx)
        hue = 80 + hueDistance(r, mx, mn) - hueDistance(b, mx, mn);
    else
        hue = 160 + hueDistance(g, mx, mn) - hueDistance(r, mx, mn);
    if (hue < 0) hue += HslMax;
    if (hue >= HslMax) hue -= HslMax;
    hsl.hue = hue;
    return hsl;
}

COLORREF rgbFromHsl(Hsl hsl) {
    const int hue = ((hsl.hue % HslMax) + HslMax) % HslMax;
    const int sat = std::clamp(hsl.sat, 0, HslMax);
    const int lum = std::clamp(hsl.lum, 0, HslMax);
    if (sat == 0) {
        const int grey = toRgbScale(lum);
        return RGB(grey, grey, grey);
    }
    const int m2 = lum <= HslMax / 2 ? (lum * (HslMax + sat) + HslMax / 2) / HslMax
                                     : lum + sat - (lum * sat + HslMax / 2) / HslMax;
    const int m1 = 2 * lum - m2;
    return RGB(toRgbScale(channelAt(hue + 80, m1, m2)), toRgbScale(channelAt(hue, m1, m2)),
               toRgbScale(channelAt(hue - 80, m1, m2)));
}

} // namespace commdlg
