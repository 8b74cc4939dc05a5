// scale_fit.h: how far a display may enlarge the program's windows and still show them whole.
//
// A HiDPI desktop asks for a whole scale (each window-system pixel shown as scale x scale
// device pixels); a user may ask for an absurd one. Whatever is asked, the windows the
// program needs must lie inside the screen's work area (the screen less its panels), or
// its buttons end up where nobody can click them. Every display backend applies this one
// rule.
#pragma once

#include "windef.h"

namespace display {

// The largest whole scale from 1 to wanted at which an area of needed window-system pixels,
// counted from the screen's top-left corner (a window's right and bottom edges), fits into
// workArea device pixels; 1 when not even that fits, or when wanted is below 1. A needed or
// workArea of 0 on an axis leaves that axis unconstrained (nothing to fit, or a desktop
// that did not say).
constexpr int fittingScale(int wanted, SIZE needed, SIZE workArea) {
    int scale = wanted < 1 ? 1 : wanted;
    const auto fits = [&](int s) {
        const bool across = needed.cx <= 0 || workArea.cx <= 0 || needed.cx * s <= workArea.cx;
        const bool down = needed.cy <= 0 || workArea.cy <= 0 || needed.cy * s <= workArea.cy;
        return across && down;
    };
    while (scale > 1 && !fits(scale)) --scale;
    return scale;
}

} // namespace display
