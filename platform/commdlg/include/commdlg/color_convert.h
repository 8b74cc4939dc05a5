// color_convert.h: the colour chooser's hue, saturation and luminosity, and RGB.
//
// The chooser works in integers on a scale whose maximum is 240: hue 0..239 (it wraps, so
// 240 is 0 again), saturation and luminosity 0..240. The conversions round exactly as the
// fields of the chooser show them, so a value typed into one field gives the same numbers
// in the others every time.
#pragma once

#include "windef.h"

namespace commdlg {

inline constexpr int HslMax = 240;
inline constexpr int HueMax = 239; // the largest hue; 240 wraps to 0

struct Hsl {
    int hue = 0; // 0..239
    int sat = 0; // 0..240
    int lum = 0; // 0..240
    bool operator==(const Hsl&) const = default;
};

// A grey (no saturation) shows hue 160, so that moving the saturation up from a grey
// starts at blue, as the chooser always did.
Hsl hslFromRgb(COLORREF rgb);

// Values outside their ranges are clamped first (the hue is wrapped).
COLORREF rgbFromHsl(Hsl hsl);

} // namespace commdlg
