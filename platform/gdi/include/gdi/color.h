// color.h: COLORREF values (0x00BBGGRR) and surface pixels (0x00RRGGBB) into each other.
#pragma once

#include <array>

#include "gdi/surface.h"
#include "windef.h"

namespace gdi {

// The 20 entries of the default palette: the 16 colours of the VGA and the four reserved
// colours of a 256-colour display.
inline constexpr std::array<COLORREF, 20> DefaultPalette = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

// The surfaces are true colour, so an explicit or palette-relative RGB value is drawn
// exactly; a palette index (high byte 1) takes the default palette's entry, and an index
// beyond it the first entry.
constexpr Pixel pixelFromColor(COLORREF color) {
    if ((color >> 24) == 1) {
        const unsigned index = color & 0xFFFF;
        color = index < DefaultPalette.size() ? DefaultPalette[index] : DefaultPalette[0];
    }
    return (Pixel{GetRValue(color)} << 16) | (Pixel{GetGValue(color)} << 8) | GetBValue(color);
}

constexpr COLORREF colorFromPixel(Pixel pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

} // namespace gdi
