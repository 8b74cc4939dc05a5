// text_render.h: putting the system font's glyphs on a surface.
#pragma once

#include "gdi/system_font.h"
#include "raster.h"

namespace gdi {

// Draws one glyph whose cell has its top-left corner at (penX, cellTop), surface pixels.
inline void drawGlyph(const Canvas& canvas, int penX, int cellTop, const Glyph& glyph, Pixel p) {
    const int left = penX + glyph.left;
    const int top = cellTop + SystemFontAscent - glyph.top;
    canvas.drawBits(left, top, glyph.width, glyph.rows, glyph.bits, p);
}

} // namespace gdi
